#pragma once
// The hot spots of an image map: rectangles, circles and polygons in picture
// pixels ((0, 0) at the picture's top-left corner). Each knows its handles,
// answers hit tests, moves or resizes itself by a dragged handle, draws
// itself and writes its AREA line.
//
// Hit-test codes: handles 1..8 clockwise from the top-left corner
// (1 x1,y1; 2 cx,y1; 3 x2,y1; 4 x2,cy; 5 x2,y2; 6 cx,y2; 7 x1,y2; 8 x1,cy),
// 9 inside, 10 no hit; a polygon answers -i for its vertex i.

#include <QPoint>
#include <QString>
#include <QVector>
#include <Qt>

#include <optional>

class QPainter;

// The drag shared by the editor and the spot it moves: where the drag
// started or last moved to, and the picture's size, the limit of every
// coordinate.
struct SpotDrag {
    int DragStartX = 0, DragStartY = 0;
    int PicMaxX = 0, PicMaxY = 0;
};

namespace HitCode {
constexpr int Inside = 9;
constexpr int None = 10;
}

int MinInt(int a, int b);
// a - 2 <= b <= a + 2.
bool IsNear(int a, int b);
// The 5 x 5 pixel square around a handle.
bool HandleHit(int tx, int ty, int hx, int hy);

// The pointer for a hit-test code while idle over the selected spot.
Qt::CursorShape PointerForHit(int code);

class cHotSpot {
public:
    virtual ~cHotSpot() = default;
    QString ID;
    QString URL;

    virtual int TestPoint(int tx, int ty) const = 0;
    // Moves or resizes by the target's handle (9: the whole spot) to the
    // picture point; a rectangle says which pointer the drag shows.
    virtual std::optional<Qt::CursorShape> Move(int target, int X, int Y, SpotDrag &drag) = 0;
    // Orders the corners and clamps them (a polygon has nothing to correct).
    virtual void Correct() {}
    // The AREA line, CR LF at its end.
    virtual QString CreateAreaTag() const = 0;
    // The spot drawn on the picture box, shifted by the scroll offsets.
    virtual void Draw(QPainter &p, QPoint scroll, bool hilite = false) const = 0;
    // The first corner (a polygon's first vertex).
    virtual int X1() const = 0;
    virtual int Y1() const = 0;
};

class cRectSpot : public cHotSpot {
public:
    cRectSpot() { ID = QStringLiteral("R"); }
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    void Init(int ix1, int iy1, std::optional<int> ix2 = {}, std::optional<int> iy2 = {});
    int TestPoint(int tx, int ty) const override;
    std::optional<Qt::CursorShape> Move(int target, int X, int Y, SpotDrag &drag) override;
    void Correct() override;
    QString CreateAreaTag() const override;
    void Draw(QPainter &p, QPoint scroll, bool hilite = false) const override;
    int X1() const override { return x1; }
    int Y1() const override { return y1; }
};

// Held as its bounding square.
class cCircleSpot : public cHotSpot {
public:
    cCircleSpot() { ID = QStringLiteral("C"); }
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    void Init(int ix1, int iy1, std::optional<int> ix2 = {}, std::optional<int> iy2 = {});
    int TestPoint(int tx, int ty) const override;
    std::optional<Qt::CursorShape> Move(int target, int X, int Y, SpotDrag &drag) override;
    void Correct() override;
    QString CreateAreaTag() const override;
    void Draw(QPainter &p, QPoint scroll, bool hilite = false) const override;
    int X1() const override { return x1; }
    int Y1() const override { return y1; }
    // The radius its AREA line gives.
    int Radius() const { return (x2 - x1) / 2; }

private:
    // Assigns only a box that lies wholly on the picture.
    void SetBox(int nx1, int ny1, int nx2, int ny2, const SpotDrag &drag);
    // Which side takes the odd pixel when a side handle is dragged; flips each Move.
    bool m_oddSide = false;
};

class cPolySpot : public cHotSpot {
public:
    cPolySpot() { ID = QStringLiteral("P"); }
    int nPoints() const { return m_n; }
    // Vertices are numbered from 1.
    int X(int i) const;
    int Y(int i) const;
    // Writing at or past the end grows the polygon to that vertex.
    void setX(int i, int value);
    void setY(int i, int value);
    void AddPoint(int ix, int iy);
    // Never below one vertex.
    void DelPoint();
    int TestPoint(int tx, int ty) const override;
    std::optional<Qt::CursorShape> Move(int target, int X, int Y, SpotDrag &drag) override;
    QString CreateAreaTag() const override;
    void Draw(QPainter &p, QPoint scroll, bool hilite = false) const override;
    // The open line of a polygon being drawn.
    void ODraw(QPainter &p, QPoint scroll) const;
    int X1() const override { return X(1); }
    int Y1() const override { return Y(1); }

private:
    void grow(int upper);
    QVector<QPoint> m_points = QVector<QPoint>(6); // index 0 unused
    int m_n = 0;
};
