/*
 * Shows a colour with a picture repeated over it, as a page background would look, and reports
 * left clicks and double clicks. loadTile reads a file and remembers its path. setTile takes a
 * picture directly and forgets the path when that picture is null.
 */
#include "TiledPreview.h"

#include "cPicBox.h"

#include <QMouseEvent>
#include <QPainter>

TileGrid ComputeTileGrid(QSize tile, QSize area)
{
    if (tile.isEmpty() || area.isEmpty())
        return {};
    // Counts tiles per axis, rounded up and at least one: an area 100 wide with tiles 30 wide
    // gives (100+29)/30 = 4, and an area 20 wide gives 1. An empty tile or area gives the default
    // grid.
    const auto count = [](int room, int step) { return room > step ? (room + step - 1) / step : 1; };
    return {count(area.width(), tile.width()), count(area.height(), tile.height())};
}

TiledPreview::TiledPreview(QWidget *parent)
    : QWidget(parent)
{
    // The widget paints every pixel itself, filling with the colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TiledPreview::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TiledPreview::setTile(const QImage &picture)
{
    m_tile = picture;
    if (picture.isNull())
        m_file.clear();
    update();
}

bool TiledPreview::loadTile(const QString &path, QString *error)
{
    QImage picture;
    if (!LoadPictureFile(path, picture, error))
        return false;
    setTile(picture);
    // Set after setTile, so the remembered path belongs to the loaded picture.
    m_file = path;
    return true;
}

void TiledPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    if (!m_tile.isNull()) {
        // Picture pixels are page pixels, whatever the screen's scale.
        QImage tile = m_tile;
        tile.setDevicePixelRatio(1.0);
        painter.drawTiledPixmap(rect(), QPixmap::fromImage(tile));
    }
}

void TiledPreview::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

void TiledPreview::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}
