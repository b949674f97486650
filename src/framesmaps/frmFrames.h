#pragma once
// The frame-set chooser: the sixteen layouts as thumbnails on a 4 x 4 grid.
// A click on one, or the arrow keys and Enter, closes it accepted
// with ChosenColumn and ChosenRow set.

#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;
class QPainter;
class QPushButton;

// The thumbnail grid, drawn in its own 384 x 288 units whatever its size.
class FrameChooserPicture : public QWidget {
public:
    explicit FrameChooserPicture(QWidget *parent = nullptr);
    // A point of the widget in grid units.
    QPointF toUnits(QPointF p) const;
    // A point of the grid in widget pixels.
    QPointF fromUnits(QPointF p) const;
    std::function<void(int column, int row)> chosen;

    // The thumbnail the keys are on; the picture is named after its layout.
    void setCurrent(int column, int row);
    int currentColumn() const { return m_column; }
    int currentRow() const { return m_row; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_column = -1, m_row = -1;
};

// Draws a white box with a black outline.
void DrawFrameBox(QPainter &p, const QRectF &r);
// The layout's dividers in black inside the rectangle.
void DrawLayout(QPainter &p, int layout, const QRectF &r);

class frmFrames : public QDialog {
public:
    explicit frmFrames(QWidget *parent = nullptr);
    QLabel *Label3;
    QLabel *Label2;
    FrameChooserPicture *Picture1;
    QPushButton *cmdClose;
};
