/*
 * Draws the sixteen frame-set layouts on a 4 x 4 grid and lets the user pick one. DrawFrameBox and
 * DrawLayout paint a layout into any rectangle, and the frame settings window uses them too.
 * FrameChooserPicture paints in fixed grid units scaled to its size and turns mouse points back
 * into those units with toUnits. It reports a pick through its chosen callback, and frmFrames then
 * stores the column, row and layout in frameSets() and accepts.
 */
#include "frmFrames.h"

#include "FrameSets.h"
#include "PlainText.h"
#include "modUtilities.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// The picture's size in pixels. The window is 40 pixels wider and 110 taller, to hold the two
// labels and the Exit button.
constexpr int kPictureWidth = 384, kPictureHeight = 288;

} // namespace

void DrawFrameBox(QPainter &p, const QRectF &r)
{
    // save and restore leave the caller's pen and brush as they were.
    p.save();
    // A zero-width pen is cosmetic and stays one pixel wide under any scale, so thumbnails drawn
    // under the chooser's scaling keep thin outlines.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.restore();
}

void DrawLayout(QPainter &p, int layout, const QRectF &r)
{
    p.save();
    p.setPen(QPen(Qt::black, 0));
    for (const QLineF &line : LayoutDividers(layout, r))
        p.drawLine(line);
    p.restore();
}

FrameChooserPicture::FrameChooserPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    // Mouse tracking lets mouseMoveEvent change the cursor over a thumbnail while no button is
    // held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPointF FrameChooserPicture::toUnits(QPointF p) const
{
    // Each axis is scaled by grid units over widget pixels; fromUnits does the reverse.
    return QPointF(p.x() * ChooserWidth / width(), p.y() * ChooserHeight / height());
}

QPointF FrameChooserPicture::fromUnits(QPointF p) const
{
    return QPointF(p.x() * width() / ChooserWidth, p.y() * height() / ChooserHeight);
}

void FrameChooserPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192));
    // Thumbnails are drawn in grid units. resetTransform returns to pixels for the lines drawn
    // after the grid.
    p.scale(width() / ChooserWidth, height() / ChooserHeight);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            const QRectF thumb(ThumbnailCorner(c, r), QSizeF(ThumbWidth, ThumbHeight));
            DrawFrameBox(p, thumb);
            DrawLayout(p, LayoutAt(c, r), thumb);
        }
    p.resetTransform();
    // An etched cross cuts the grid into quarters inside a raised frame.
    const int w = width(), h = height();
    // A black line with a white one a pixel further on gives the etched look. White top and left
    // edges with dark grey right and bottom edges make the raised frame.
    p.setPen(Qt::black);
    p.drawLine(w / 2 - 1, 0, w / 2 - 1, h);
    p.drawLine(0, h / 2 - 1, w, h / 2 - 1);
    p.setPen(Qt::white);
    p.drawLine(w / 2, 0, w / 2, h);
    p.drawLine(0, h / 2, w, h / 2);
    p.drawLine(0, 0, w, 0);
    p.drawLine(0, 0, 0, h);
    p.setPen(Qt::darkGray);
    p.drawLine(w - 1, 0, w - 1, h);
    p.drawLine(0, h - 1, w, h - 1);
    // The keyboard's place, drawn in the margin around its thumbnail.
    if (hasFocus()) {
        const QPointF corner = ThumbnailCorner(m_column, m_row);
        // The focus rectangle is 4 units larger than the thumbnail on every side. It is turned
        // back into pixels because the transform has been reset.
        const QRectF around(fromUnits(corner - QPointF(4, 4)),
                            fromUnits(corner + QPointF(ThumbWidth + 4, ThumbHeight + 4)));
        p.setPen(QPen(palette().color(QPalette::Highlight), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(around);
    }
}

void FrameChooserPicture::setCurrent(int column, int row)
{
    // Out-of-range values are clamped, so the arrow keys stop at the grid's edge rather than
    // wrapping. The initial column and row of -1 make the first call always take effect.
    column = std::clamp(column, 0, 3);
    row = std::clamp(row, 0, 3);
    if (column == m_column && row == m_row)
        return;
    m_column = column;
    m_row = row;
    // Screen readers hear the layout under the keyboard's place, plus its column and row.
    setAccessibleName(QStringLiteral("Frame set: ") + LayoutDescription(LayoutAt(column, row)));
    setAccessibleDescription(QStringLiteral("Column %1, row %2 of four by four. The arrow keys move, Enter chooses.")
                                 .arg(column + 1)
                                 .arg(row + 1));
    update();
}

void FrameChooserPicture::keyPressEvent(QKeyEvent *event)
{
    // A key with any modifier but the keypad goes on to QWidget, so a shortcut such as Alt+X still
    // reaches the Exit button.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: setCurrent(m_column - 1, m_row); break;
    case Qt::Key_Right: setCurrent(m_column + 1, m_row); break;
    case Qt::Key_Up: setCurrent(m_column, m_row - 1); break;
    case Qt::Key_Down: setCurrent(m_column, m_row + 1); break;
    // Not Space: the chooser opens with the keys here, and a space typed at
    // once must choose nothing.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (chosen)
            chosen(m_column, m_row);
        break;
    default: QWidget::keyPressEvent(event); return;
    }
    // Only the arrows, Return and Enter get this far. Other keys have already gone to QWidget.
    event->accept();
}

void FrameChooserPicture::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void FrameChooserPicture::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void FrameChooserPicture::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF u = toUnits(event->position());
    int c = 0, r = 0;
    // Only whether the point lies on a thumbnail matters here; the column and row found are not
    // used.
    setCursor(HitTestLayout(u.x(), u.y(), c, r) ? Qt::CrossCursor : Qt::ArrowCursor);
}

void FrameChooserPicture::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF u = toUnits(event->position());
    int c = 0, r = 0;
    if (!HitTestLayout(u.x(), u.y(), c, r))
        return;
    // The keyboard's place moves to the clicked thumbnail before chosen accepts the dialog.
    setCurrent(c, r);
    if (chosen)
        chosen(c, r);
}

frmFrames::frmFrames(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFrames"));
    setWindowTitle(QStringLiteral("QuickFrames"));
    setModal(true);
    const int width = kPictureWidth + 40;
    setFixedSize(width, kPictureHeight + 110);

    Label3 = PlainLabel(QStringLiteral("Select Frame Set"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    Label3->setFont(bold);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(0, 8, width, 24);
    Label2 = PlainLabel(QStringLiteral("Click on the frame set of your choice"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(0, 32, width, 20);

    Picture1 = new FrameChooserPicture(this);
    Picture1->setGeometry(20, 58, kPictureWidth, kPictureHeight);
    // The keyboard waits on the picture: a key typed at once presses no button.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    // The chooser opens on the last chosen thumbnail; setCurrent clamps stored values that are out
    // of range.
    Picture1->setCurrent(frameSets().ChosenColumn, frameSets().ChosenRow);
    cmdClose = new QPushButton(QStringLiteral("E&xit"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    cmdClose->setGeometry((width - 90) / 2, 58 + kPictureHeight + 14, 90, 26);

    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // The choice and its layout are kept in the shared state. The next opening starts from them,
    // and the frame settings window draws FrameSetLayout.
    Picture1->chosen = [this](int column, int row) {
        FrameSetState &st = frameSets();
        st.ChosenColumn = column;
        st.ChosenRow = row;
        st.FrameSetLayout = LayoutAt(column, row);
        accept();
    };
    CenterForm(this);
}
