/*
 * Implements the three image-map hot-spot shapes and the helpers they share. Rectangles and
 * circles keep two corners and reuse one set of eight box handles, while a polygon keeps a 1-based
 * vertex list and reports its vertices as negative codes. An editor calls TestPoint to pick a
 * handle and passes that code to Move, with a SpotDrag that both sides update. It then calls
 * Correct to order and clamp corners after a drag, and asks Draw and CreateAreaTag for display and
 * markup. Every shape is painted through drawShape, as a navy line under white dots.
 */
#include "HotSpots.h"

#include "AttributeText.h"
#include "modUtilities.h"

#include <QPainter>
#include <QPolygon>

#include <array>

#include <cstdlib>

namespace {

const QColor kNavy(0, 0, 128);

QPen outlinePen() { return QPen(kNavy, 1, Qt::SolidLine); }
QPen dottedPen() { return QPen(Qt::white, 1, Qt::DotLine); }

// The eight handle points of a box, in handle order.
std::array<QPoint, 8> boxHandles(int x1, int y1, int x2, int y2)
{
    // Midpoints use integer division, so on a box from 0 to 5 the middle handles sit at 2.
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    return {QPoint(x1, y1), QPoint(cx, y1), QPoint(x2, y1), QPoint(x2, cy),
            QPoint(x2, y2), QPoint(cx, y2), QPoint(x1, y2), QPoint(x1, cy)};
}

int boxHandleAt(int tx, int ty, int x1, int y1, int x2, int y2)
{
    const auto handles = boxHandles(x1, y1, x2, y2);
    // Handles are tried in order and the first match wins. On a box only a few pixels wide several
    // handles overlap, so a point at (1, 1) on box 0,0,2,2 answers handle 1. Returns 0 for no
    // handle, which callers read as false.
    for (int i = 0; i < 8; ++i)
        if (HandleHit(tx, ty, handles[size_t(i)].x(), handles[size_t(i)].y()))
            return i + 1;
    return 0;
}

// Orders the corners top-left to bottom-right and clamps them at 0.
void correctBox(int &x1, int &y1, int &x2, int &y2)
{
    // Corners given as x1 = 50, x2 = 10 come out as x1 = 10, x2 = 50 before the clamp.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::max(x2, 0);
    y2 = std::max(y2, 0);
}

void DrawHandle(QPainter &p, int x, int y)
{
    // QRect from two points is inclusive, so each handle is 6 x 6 pixels, from x - 3 to x + 2.
    p.drawRect(QRect(QPoint(x - 3, y - 3), QPoint(x + 2, y + 2)));
}

// GDI boxes leave out their right and bottom edges.
QRect gdiBox(int x1, int y1, int x2, int y2, QPoint scroll)
{
    // Corners 10 and 20 give a QRect from 10 to 19, ten pixels wide, whichever order the corners
    // come in.
    const QPoint a(std::min(x1, x2), std::min(y1, y2)), b(std::max(x1, x2) - 1, std::max(y1, y2) - 1);
    return QRect(a - scroll, b - scroll);
}

// Outline, then the white dots over it; highlighted, the shape hatched and
// its handles drawn.
template <class Shape>
void drawShape(QPainter &p, bool hilite, const Shape &shape, const QList<QPoint> &handles)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen());
    // First pass draws a solid navy outline; the dotted white pen then draws the same shape over
    // it.
    shape();
    p.setPen(dottedPen());
    if (!hilite) {
        shape();
    } else {
        // When highlighted, the dotted pass also fills the shape with a navy cross-hatch.
        p.setBrush(QBrush(kNavy, Qt::DiagCrossPattern));
        shape();
        // Handles are drawn white with a navy outline, on top of the hatched shape.
        p.setBrush(Qt::white);
        p.setPen(outlinePen());
        for (const QPoint &h : handles)
            DrawHandle(p, h.x(), h.y());
    }
    // Restoring keeps the caller's pen and brush unchanged.
    p.restore();
}

QList<QPoint> shifted(const std::array<QPoint, 8> &points, QPoint scroll)
{
    QList<QPoint> out;
    for (const QPoint &pt : points)
        out << pt - scroll;
    return out;
}

QString areaStart(const char *shape)
{
    // TagCase covers the shape name too; the coordinates are appended afterward, untouched.
    return TagCase(QStringLiteral("<AREA SHAPE=") + QLatin1String(shape) + QStringLiteral(" COORDS=\""));
}

QString areaEnd(const QString &url)
{
    // Only the URL is escaped, and it is kept out of TagCase.
    return TagCase(QStringLiteral("\" HREF=\"")) + EscapeAttributeValue(url) + QStringLiteral("\">\r\n");
}

} // namespace

int MinInt(int a, int b) { return a < b ? a : b; }

bool IsNear(int a, int b) { return a - 2 <= b && b <= a + 2; }

bool HandleHit(int tx, int ty, int hx, int hy)
{
    // A 5 x 5 square: up to two pixels either side of the handle on each axis.
    return tx >= hx - 2 && tx <= hx + 2 && ty >= hy - 2 && ty <= hy + 2;
}

Qt::CursorShape PointerForHit(int code)
{
    switch (code) {
    // Opposite handles share a pointer: 1 and 5 lie on one diagonal, 3 and 7 on the other.
    case 1: case 5: return Qt::SizeFDiagCursor;
    case 2: case 6: return Qt::SizeVerCursor;
    case 3: case 7: return Qt::SizeBDiagCursor;
    case 4: case 8: return Qt::SizeHorCursor;
    case HitCode::Inside: return Qt::SizeAllCursor;
    case HitCode::None: return Qt::CrossCursor;
    default: return Qt::ArrowCursor; // a polygon's vertex
    }
}

// --- rectangle --------------------------------------------------------------

void cRectSpot::Init(int ix1, int iy1, std::optional<int> ix2, std::optional<int> iy2)
{
    x1 = ix1;
    y1 = iy1;
    // An omitted far corner makes a zero-size box at the first point, which later handle drags
    // widen.
    x2 = ix2.value_or(ix1);
    y2 = iy2.value_or(iy1);
}

int cRectSpot::TestPoint(int tx, int ty) const
{
    // Handles are tested before the inside, so a handle on the edge wins over Inside.
    if (const int h = boxHandleAt(tx, ty, x1, y1, x2, y2))
        return h;
    // The inside test needs x1 <= x2 and y1 <= y2, as Correct leaves them.
    return (x1 <= tx && tx <= x2 && y1 <= ty && ty <= y2) ? HitCode::Inside : HitCode::None;
}

std::optional<Qt::CursorShape> cRectSpot::Move(int target, int X, int Y, SpotDrag &d)
{
    switch (target) {
    // Handle drags set corner coordinates straight from the point, with no clamping or ordering. A
    // drag past the opposite edge leaves the corners reversed until Correct runs. These cases do
    // not update the drag start.
    case 1: x1 = X; y1 = Y; return Qt::SizeFDiagCursor;
    case 2: y1 = Y; return Qt::SizeVerCursor;
    case 3: x2 = X; y1 = Y; return Qt::SizeBDiagCursor;
    case 4: x2 = X; return Qt::SizeHorCursor;
    case 5: x2 = X; y2 = Y; return Qt::SizeFDiagCursor;
    case 6: y2 = Y; return Qt::SizeVerCursor;
    case 7: x1 = X; y2 = Y; return Qt::SizeBDiagCursor;
    case 8: x1 = X; return Qt::SizeHorCursor;
    case HitCode::Inside: {
        // Stopped at the picture's edges, keeping its size.
        const int dx = X - d.DragStartX, dy = Y - d.DragStartY;
        // With x1 = 5, x2 = 25 and dx = -10, the box stops at x1 = 0, x2 = 20, keeping its width
        // of 20.
        if (x1 + dx < 0) {
            x2 -= x1;
            x1 = 0;
        } else if (x2 + dx > d.PicMaxX) {
            x1 = d.PicMaxX - (x2 - x1);
            x2 = d.PicMaxX;
        } else {
            x1 += dx;
            x2 += dx;
        }
        if (y1 + dy < 0) {
            y2 -= y1;
            y1 = 0;
        } else if (y2 + dy > d.PicMaxY) {
            y1 = d.PicMaxY - (y2 - y1);
            y2 = d.PicMaxY;
        } else {
            y1 += dy;
            y2 += dy;
        }
        // The start moves to the current point, so the next call adds only the new motion.
        d.DragStartX = X;
        d.DragStartY = Y;
        return Qt::SizeAllCursor;
    }
    default:
        // None, a polygon-style negative code or any other value leaves the box as it is.
        return std::nullopt;
    }
}

void cRectSpot::Correct() { correctBox(x1, y1, x2, y2); }

QString cRectSpot::CreateAreaTag() const
{
    return areaStart("RECT") + QStringLiteral("%1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2) + areaEnd(URL);
}

void cRectSpot::Draw(QPainter &p, QPoint scroll, bool hilite) const
{
    const QRect box = gdiBox(x1, y1, x2, y2, scroll);
    drawShape(p, hilite, [&] { p.drawRect(box); }, shifted(boxHandles(x1, y1, x2, y2), scroll));
}

// --- circle -----------------------------------------------------------------

void cCircleSpot::Init(int ix1, int iy1, std::optional<int> ix2, std::optional<int> iy2)
{
    x1 = ix1;
    y1 = iy1;
    x2 = ix2.value_or(ix1);
    y2 = iy2.value_or(iy1);
}

int cCircleSpot::TestPoint(int tx, int ty) const
{
    if (const int h = boxHandleAt(tx, ty, x1, y1, x2, y2))
        return h;
    // qint64 keeps the squares from overflowing int, and the radius comes from the width alone.
    // Box 0,0,20,20 has centre (10, 10) and r = 10, so (17, 17) gives 49 + 49 = 98 <= 100, which
    // is Inside.
    const qint64 cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, r = (x2 - x1) / 2;
    const qint64 ex = tx - cx, ey = ty - cy;
    return ex * ex + ey * ey <= r * r ? HitCode::Inside : HitCode::None;
}

void cCircleSpot::SetBox(int nx1, int ny1, int nx2, int ny2, const SpotDrag &d)
{
    const auto inX = [&](int v) { return v >= 0 && v <= d.PicMaxX; };
    const auto inY = [&](int v) { return v >= 0 && v <= d.PicMaxY; };
    // Any corner off the picture refuses the whole change, so a drag at the edge leaves the box as
    // it was rather than clipping it.
    if (!inX(nx1) || !inX(nx2) || !inY(ny1) || !inY(ny2))
        return;
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
}

std::optional<Qt::CursorShape> cCircleSpot::Move(int target, int X, int Y, SpotDrag &d)
{
    // The drag start is taken up before the switch, so even a refused or ignored move uses up that
    // motion.
    const int dx = X - d.DragStartX, dy = Y - d.DragStartY;
    d.DragStartX = X;
    d.DragStartY = Y;
    // Corner handles move both axes by the larger motion, keeping the box square, with the sign
    // taken from dx alone. For example, dx = 3 and dy = -5 give m = 5 and s = 1, so handle 1 moves
    // x1 and y1 by +5. With dx = 0, s is 0 and a corner drag changes nothing.
    const int m = MaxInt(std::abs(dx), std::abs(dy));
    const int s = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    // Flipped on every call, whatever the target.
    m_oddSide = !m_oddSide;
    const bool odd = m_oddSide;
    switch (target) {
    case 1: SetBox(x1 + m * s, y1 + m * s, x2, y2, d); break;
    case 3: SetBox(x1, y1 - m * s, x2 + m * s, y2, d); break;
    case 5: SetBox(x1, y1, x2 + m * s, y2 + m * s, d); break;
    case 7: SetBox(x1 + m * s, y1, x2, y2 - m * s, d); break;
    // A side handle moves its edge by the motion and pulls the two sides across from it inward by
    // the same total, split in halves. dy = 5 splits as 2 and 3, and odd picks which side takes
    // the 3, alternating between calls. Division truncates toward zero, so dy = -5 splits as -2
    // and -3.
    case 2:
        if (odd)
            SetBox(x1 + dy / 2, y1 + dy, x2 - (dy - dy / 2), y2, d);
        else
            SetBox(x1 + (dy - dy / 2), y1 + dy, x2 - dy / 2, y2, d);
        break;
    case 6:
        if (odd)
            SetBox(x1 - dy / 2, y1, x2 + (dy - dy / 2), y2 + dy, d);
        else
            SetBox(x1 - (dy - dy / 2), y1, x2 + dy / 2, y2 + dy, d);
        break;
    case 4:
        if (odd)
            SetBox(x1, y1 - dx / 2, x2 + dx, y2 + (dx - dx / 2), d);
        else
            SetBox(x1, y1 - (dx - dx / 2), x2 + dx, y2 + dx / 2, d);
        break;
    case 8:
        if (odd)
            SetBox(x1 + dx, y1 + dx / 2, x2, y2 - (dx - dx / 2), d);
        else
            SetBox(x1 + dx, y1 + (dx - dx / 2), x2, y2 - dx / 2, d);
        break;
    case HitCode::Inside: SetBox(x1 + dx, y1 + dy, x2 + dx, y2 + dy, d); break;
    default: break;
    }
    // No pointer is returned, so the caller keeps its own.
    return std::nullopt;
}

void cCircleSpot::Correct() { correctBox(x1, y1, x2, y2); }

QString cCircleSpot::CreateAreaTag() const
{
    // Box 10,10,31,31 gives centre (20, 20) and radius 10, with integer division dropping the odd
    // pixel.
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, r = Radius();
    return areaStart("CIRCLE") + QStringLiteral("%1,%2,%3").arg(cx).arg(cy).arg(r) + areaEnd(URL);
}

void cCircleSpot::Draw(QPainter &p, QPoint scroll, bool hilite) const
{
    const QRect box = gdiBox(x1, y1, x2, y2, scroll);
    drawShape(p, hilite, [&] { p.drawEllipse(box); }, shifted(boxHandles(x1, y1, x2, y2), scroll));
}

// --- polygon ----------------------------------------------------------------

void cPolySpot::grow(int upper)
{
    // Only ever grows, making index upper valid while existing vertices stay.
    if (m_points.size() < upper + 1)
        m_points.resize(upper + 1);
}

// Index 0 and anything past the storage read as 0.
int cPolySpot::X(int i) const { return i >= 1 && i < m_points.size() ? m_points.at(i).x() : 0; }
int cPolySpot::Y(int i) const { return i >= 1 && i < m_points.size() ? m_points.at(i).y() : 0; }

void cPolySpot::setX(int i, int value)
{
    if (i < 1)
        return;
    // Writing into the last slot or beyond grows storage to hold i and sets the count to i; writes
    // below that leave the count unchanged.
    if (i >= m_points.size() - 1) {
        grow(i);
        m_n = i;
    }
    m_points[i].setX(value);
}

void cPolySpot::setY(int i, int value)
{
    if (i < 1)
        return;
    if (i >= m_points.size() - 1) {
        grow(i);
        m_n = i;
    }
    m_points[i].setY(value);
}

void cPolySpot::AddPoint(int ix, int iy)
{
    ++m_n;
    // Always one spare element past the last vertex.
    if (m_n >= m_points.size() - 1)
        grow(m_n + 5);
    // Starting from six slots, the fifth vertex lands at index 5, which equals size - 1, so
    // storage grows to 11 slots.
    m_points[m_n] = QPoint(ix, iy);
}

void cPolySpot::DelPoint()
{
    // Only the count drops; the storage is kept.
    if (m_n > 1)
        --m_n;
}

int cPolySpot::TestPoint(int tx, int ty) const
{
    // Vertex handles come first, answering -i for vertex i, so a vertex wins over Inside.
    for (int i = 1; i <= m_n; ++i)
        if (HandleHit(tx, ty, X(i), Y(i)))
            return -i;
    if (m_n < 1)
        return HitCode::None;
    bool inside = true;
    // Walks each edge, closing from the last vertex back to vertex 1, and clears inside when the
    // point lies on the negative side of that edge's cross product. The products are 64-bit.
    for (int i = 2; i <= m_n + 1 && inside; ++i) {
        const int k = i > m_n ? 1 : i;
        const qint64 xi = X(k), yi = Y(k), xp = X(i - 1), yp = Y(i - 1);
        if ((xi - xp) * (ty - yp) - (yi - yp) * (tx - xp) < 0)
            inside = false;
    }
    if (inside)
        return HitCode::Inside;
    // When the edge test fails, any point inside the vertices' bounding box still counts as
    // Inside.
    int minX = X(1), maxX = X(1), minY = Y(1), maxY = Y(1);
    for (int i = 2; i <= m_n; ++i) {
        minX = MinInt(minX, X(i));
        maxX = MaxInt(maxX, X(i));
        minY = MinInt(minY, Y(i));
        maxY = MaxInt(maxY, Y(i));
    }
    return (tx >= minX && tx <= maxX && ty >= minY && ty <= maxY) ? HitCode::Inside : HitCode::None;
}

std::optional<Qt::CursorShape> cPolySpot::Move(int target, int X, int Y, SpotDrag &d)
{
    // A point off the picture is refused before any change, so the drag start stays where it was.
    if (X < 0 || X > d.PicMaxX || Y < 0 || Y > d.PicMaxY)
        return std::nullopt;
    // Negative targets move one vertex; a vertex number past the count is refused.
    if (target < 0) {
        if (-target > m_n)
            return std::nullopt;
        m_points[-target] = QPoint(X, Y);
    } else {
        // Any other target moves the whole polygon. Every vertex is checked first, so the move is
        // all or nothing.
        const int dx = X - d.DragStartX, dy = Y - d.DragStartY;
        for (int i = 1; i <= m_n; ++i) {
            const int nx = m_points.at(i).x() + dx, ny = m_points.at(i).y() + dy;
            if (nx < 0 || nx > d.PicMaxX || ny < 0 || ny > d.PicMaxY)
                return std::nullopt; // the whole move is refused
        }
        for (int i = 1; i <= m_n; ++i)
            m_points[i] += QPoint(dx, dy);
    }
    d.DragStartX = X;
    d.DragStartY = Y;
    // Always returns no pointer; only the drag start changes besides the vertices.
    return std::nullopt;
}

QString cPolySpot::CreateAreaTag() const
{
    // Vertices (1, 2) and (3, 4) give COORDS="1,2,3,4".
    QStringList numbers;
    for (int i = 1; i <= m_n; ++i)
        numbers << QString::number(X(i)) << QString::number(Y(i));
    return areaStart("POLY") + numbers.join(QLatin1Char(',')) + areaEnd(URL);
}

void cPolySpot::Draw(QPainter &p, QPoint scroll, bool hilite) const
{
    QPolygon poly;
    QList<QPoint> handles;
    for (int i = 1; i <= m_n; ++i) {
        poly << QPoint(X(i), Y(i)) - scroll;
        handles << QPoint(X(i), Y(i)) - scroll;
    }
    // drawPolygon closes the shape from the last vertex back to the first.
    drawShape(p, hilite, [&] { p.drawPolygon(poly); }, handles);
}

void cPolySpot::ODraw(QPainter &p, QPoint scroll) const
{
    // Draws the vertices as an open polyline in the same two passes, with no hatch and no handles.
    QPolygon line;
    for (int i = 1; i <= m_n; ++i)
        line << QPoint(X(i), Y(i)) - scroll;
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen());
    p.drawPolyline(line);
    p.setPen(dottedPen());
    p.drawPolyline(line);
    p.restore();
}
