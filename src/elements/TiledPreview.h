#pragma once
// A preview area that shows a page background: a plain colour, or a picture
// repeated from the top left corner over the whole area, as a browser
// tiles a BACKGROUND image. The body colours window and the table
// background selector both show their pictures in one.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

// How many copies of a tile cover an area: whole tiles plus one for a
// remainder; a tile as large as the area or larger is drawn once.
struct TileGrid {
    int columns = 0;
    int rows = 0;
    bool operator==(const TileGrid &) const = default;
};
TileGrid ComputeTileGrid(QSize tile, QSize area);

class TiledPreview : public QWidget {
    Q_OBJECT
public:
    explicit TiledPreview(QWidget *parent = nullptr);

    // The colour shown where no picture is tiled (white at first).
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    // Tiles the picture over the area; a null picture shows the colour again.
    void setTile(const QImage &picture);
    void clearTile() { setTile(QImage()); }
    bool hasTile() const { return !m_tile.isNull(); }
    const QImage &tile() const { return m_tile; }
    // The copies the current picture needs over the current size.
    TileGrid grid() const { return ComputeTileGrid(m_tile.size(), size()); }

    // Reads the picture file (a regular file only, within Qt's allocation
    // limit) and tiles it; on failure the area keeps what it showed and the
    // error says why.
    bool loadTile(const QString &path, QString *error = nullptr);
    QString tileFile() const { return m_file; }

    QSize sizeHint() const override { return {300, 140}; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QColor m_color = Qt::white;
    QImage m_tile;
    QString m_file;
};
