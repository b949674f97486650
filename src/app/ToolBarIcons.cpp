/*
 * Draws the tool-bar pictures and the logo in code, with no image files. drawing() maps a button
 * name to a painting function that works on a 24 x 24 grid, and render() scales that grid to any
 * square pixmap. ToolBarIcon wraps the function in DrawnIconEngine, which paints only when a size
 * is first asked for and keeps one pixmap per side length. LogoPicture renders once at the
 * requested size and keeps no cache.
 */
#include "ToolBarIcons.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Colours shared by every picture, so the buttons match one another.
const QColor kInk(0x20, 0x20, 0x20);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kBlue(0x1f, 0x5f, 0xbf);
const QColor kFolder(0xe8, 0xb8, 0x3a);
const QColor kGreen(0x2e, 0x8b, 0x3e);
const QColor kRed(0xc0, 0x30, 0x30);

using Drawing = std::function<void(QPainter &)>;

// Draws on a 24 x 24 grid, scaled to the pixmap.
QPixmap render(int size, const Drawing &draw)
{
    // The pixmap is cleared to transparent first, so any part the drawing leaves unpainted shows
    // the tool bar behind it.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling maps the 24-unit grid onto the pixmap: at size 48 the factor is 2, so the grid point
    // (12, 12) lands on pixel (24, 24).
    p.scale(size / 24.0, size / 24.0);
    draw(p);
    return pm;
}

// Centres one character in the whole 24 x 24 square; the pixel size of 19 is in grid units, so the
// character scales with the icon.
void letter(QPainter &p, const QString &text, bool bold, bool italic, bool underline, const QColor &color = kInk)
{
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(19);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, text);
}

// A sheet whose top-right corner is cut off by `fold`; the two extra lines draw the crease. For r
// = (5, 2.5, 14, 19) the cut runs from (14, 2.5) to (19, 7.5).
void page(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    const qreal fold = 5;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// Grey ruled lines, `step` apart, starting at `top`: with top 9, count 3 and step 3.5 they fall at
// y 9, 12.5 and 16.
void textLines(QPainter &p, qreal left, qreal right, qreal top, int count, qreal step = 3.5)
{
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.2));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(right, top + i * step));
}

// Returns an empty function for a name it does not know, which ToolBarIcon turns into a null icon.
Drawing drawing(const QString &name)
{
    if (name == QLatin1String("new"))
        return [](QPainter &p) {
            page(p, QRectF(5, 2.5, 14, 19));
            p.setPen(QPen(kGreen, 2));
            // The green plus sign is centred at (17, 19) with arms 4 units long, so it reaches
            // below the page's bottom edge at 21.5.
            p.drawLine(QPointF(17, 15), QPointF(17, 23));
            p.drawLine(QPointF(13, 19), QPointF(21, 19));
        };
    if (name == QLatin1String("open"))
        return [](QPainter &p) {
            p.setPen(QPen(kInk, 1.2));
            // The back of the folder and its tab are drawn darker, and the skewed front panel is
            // drawn over them in the plain folder colour.
            p.setBrush(kFolder.darker(115));
            p.drawRect(QRectF(2.5, 6, 17, 13));
            p.drawRect(QRectF(2.5, 4, 7, 2.5));
            QPolygonF front;
            front << QPointF(5, 10) << QPointF(22, 10) << QPointF(19.5, 19) << QPointF(2.5, 19);
            p.setBrush(kFolder);
            p.drawPolygon(front);
        };
    if (name == QLatin1String("bold"))
        return [](QPainter &p) { letter(p, QStringLiteral("B"), true, false, false); };
    if (name == QLatin1String("italic"))
        return [](QPainter &p) { letter(p, QStringLiteral("I"), false, true, false); };
    if (name == QLatin1String("underline"))
        return [](QPainter &p) { letter(p, QStringLiteral("U"), false, false, true); };
    if (name == QLatin1String("styles"))
        return [](QPainter &p) {
            QFont f(QStringLiteral("Serif"));
            f.setPixelSize(13);
            f.setBold(true);
            p.setFont(f);
            p.setPen(kInk);
            // A bold "A" sits in the left 16 units, with an italic "a" overlapping it, and a small
            // downward triangle at the right.
            p.drawText(QRectF(0, 0, 16, 24), Qt::AlignCenter, QStringLiteral("A"));
            f.setBold(false);
            f.setItalic(true);
            p.setFont(f);
            p.drawText(QRectF(7, 0, 12, 24), Qt::AlignCenter, QStringLiteral("a"));
            QPolygonF arrow;
            arrow << QPointF(18, 10) << QPointF(23, 10) << QPointF(20.5, 14);
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawPolygon(arrow);
        };
    if (name == QLatin1String("numbered") || name == QLatin1String("bulleted"))
        return [numbered = name == QLatin1String("numbered")](QPainter &p) {
            QFont f(QStringLiteral("Sans"));
            f.setPixelSize(7);
            f.setBold(true);
            p.setFont(f);
            for (int i = 0; i < 3; ++i) {
                const qreal y = 5 + i * 7;
                if (numbered) {
                    p.setPen(kBlue);
                    p.drawText(QRectF(1, y - 4, 7, 8), Qt::AlignCenter, QString::number(i + 1));
                } else {
                    p.setPen(Qt::NoPen);
                    p.setBrush(kBlue);
                    p.drawEllipse(QPointF(4.5, y), 2, 2);
                }
                p.setPen(QPen(kInk, 1.6));
                p.drawLine(QPointF(9, y), QPointF(22, y));
            }
        };
    if (name == QLatin1String("paragraph"))
        return [](QPainter &p) { letter(p, QString(QChar(0x00B6)), true, false, false, kBlue); };
    if (name == QLatin1String("forms"))
        return [](QPainter &p) {
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(0xe8, 0xe8, 0xe8));
            p.drawRect(QRectF(2, 3, 20, 18));
            p.setBrush(kPaper);
            p.drawRect(QRectF(5, 6, 14, 4));
            p.drawRect(QRectF(5, 12, 4, 4));
            p.setPen(QPen(kGreen, 1.4));
            p.drawLine(QPointF(5.8, 14), QPointF(7, 15.3));
            p.drawLine(QPointF(7, 15.3), QPointF(8.5, 12.5));
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(0xc8, 0xc8, 0xc8));
            p.drawRect(QRectF(11, 12, 8, 5));
        };
    if (name == QLatin1String("tables"))
        return [](QPainter &p) {
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(kPaper);
            p.drawRect(QRectF(2.5, 4, 19, 16));
            // The header row is tinted inside the border, and then two vertical and two horizontal
            // lines split the frame into three by three cells.
            p.fillRect(QRectF(3, 4.5, 18, 4.5), QColor(0xbf, 0xd4, 0xf0));
            for (qreal x : {8.8, 15.2})
                p.drawLine(QPointF(x, 4), QPointF(x, 20));
            for (qreal y : {9.0, 14.5})
                p.drawLine(QPointF(2.5, y), QPointF(21.5, y));
        };
    if (name == QLatin1String("usertools"))
        return [](QPainter &p) {
            // A wrench over a tag.
            p.setPen(QPen(kBlue, 1.5));
            QFont f(QStringLiteral("Sans"));
            f.setPixelSize(8);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRectF(0, 14, 24, 10), Qt::AlignCenter, QStringLiteral("<U>"));
            p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6, 13), QPointF(15, 4.5));
            p.setPen(QPen(kInk, 1.6));
            p.setBrush(Qt::NoBrush);
            // Qt takes arc angles in sixteenths of a degree: the arc starts at 200° and sweeps
            // 270°, leaving a gap as the wrench jaw.
            p.drawArc(QRectF(13, 1, 8, 8), 200 * 16, 270 * 16);
        };
    if (name == QLatin1String("pagecreator"))
        return [](QPainter &p) {
            page(p, QRectF(3, 2.5, 13, 17));
            textLines(p, 5.5, 13.5, 9, 3);
            p.setPen(QPen(kBlue, 1.3));
            p.setBrush(QColor(0xd8, 0xe6, 0xfa));
            p.drawEllipse(QPointF(16.5, 16.5), 6, 6);
            p.drawLine(QPointF(10.5, 16.5), QPointF(22.5, 16.5));
            p.drawEllipse(QPointF(16.5, 16.5), 2.6, 6);
        };
    if (name == QLatin1String("showlower") || name == QLatin1String("hidelower"))
        return [show = name == QLatin1String("showlower")](QPainter &p) {
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(0xd0, 0xd0, 0xd0));
            p.drawRect(QRectF(3, show ? 3 : 15, 18, 5));
            QPolygonF arrow;
            if (show)
                arrow << QPointF(7, 12) << QPointF(17, 12) << QPointF(12, 20);
            else
                arrow << QPointF(7, 12) << QPointF(17, 12) << QPointF(12, 4);
            p.setPen(Qt::NoPen);
            p.setBrush(show ? kGreen : kRed);
            p.drawPolygon(arrow);
        };
    return {};
}

} // namespace

namespace {

// Draws the picture when it is first shown, at the size shown: drawing every
// button's picture at several sizes up front held up the first paint.
class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(Drawing draw) : m_draw(std::move(draw)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // The picture is square, so the smaller side is used and held at 1 or more: a request of
        // 32 x 24 gives a 24-pixel picture.
        const int side = std::max(1, std::min(size.width(), size.height()));
        QPixmap &normal = m_cache[side];
        if (normal.isNull())
            normal = render(side, m_draw);
        // Normal and Active share the cached picture. Other modes, such as Disabled, are derived
        // from it by the style on each call and are not cached.
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return normal;
        QStyleOption option;
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rect is in logical units, so it is scaled by the device's pixel ratio: a 16 x 16
        // rect at ratio 2 asks for a 32-pixel picture, which is then tagged with ratio 2 so it
        // paints at 16 logical units.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        const QSize shown = pm.deviceIndependentSize().toSize();
        // The square is centred in a non-square rect: for a 20 x 16 rect at ratio 1 the 16-pixel
        // picture is drawn 2 units in from the left.
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                          (rect.height() - shown.height()) / 2),
                                  shown),
                            pm);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Unlike pixmap(), this does not raise the side to 1, so a zero width or height gives an
        // empty size.
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }
    // The copy shares the drawing function but starts with an empty cache.
    QIconEngine *clone() const override { return new DrawnIconEngine(m_draw); }

private:
    Drawing m_draw;
    // Keyed by side length in device pixels, and filled only on first use of each size.
    std::map<int, QPixmap> m_cache;
};

} // namespace

QIcon ToolBarIcon(const QString &name)
{
    Drawing draw = drawing(name);
    if (!draw)
        return {};
    // QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(std::move(draw)));
}

QPixmap LogoPicture(int size)
{
    return render(size, [](QPainter &p) {
        // A sheet with a quill pen across it.
        page(p, QRectF(3, 2, 14, 19));
        textLines(p, 5.5, 13, 7, 4, 3);
        QPainterPath feather;
        feather.moveTo(8, 21);
        // Two cubic curves run from (8, 21) to the tip at (22, 1.5) and back by a different path,
        // enclosing the feather's shape.
        feather.cubicTo(12, 14, 17, 6, 22, 1.5);
        feather.cubicTo(20, 8, 15, 14, 8, 21);
        p.setPen(QPen(kBlue.darker(130), 0.8));
        p.setBrush(kBlue);
        p.drawPath(feather);
        p.setPen(QPen(kInk, 1));
        // A short stroke beyond the feather's base forms the nib.
        p.drawLine(QPointF(8, 21), QPointF(6.5, 22.5));
    });
}
