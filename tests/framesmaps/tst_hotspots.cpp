// Hot spots: their AREA lines, hit tests, moves, resizes and corrections, and
// the map text around them; the quoted values of map and frame tags.

#include "AppFixture.h"
#include "FrameSets.h"
#include "HostileValues.h"
#include "HotSpots.h"
#include "ImageMapMarkup.h"

#include <QtTest>

namespace {

cRectSpot rect(int x1, int y1, int x2, int y2, const QString &url = QString())
{
    // Init is given the four coordinates in the order passed; the URL is set afterwards.
    cRectSpot r;
    r.Init(x1, y1, x2, y2);
    r.URL = url;
    return r;
}

cCircleSpot circle(int x1, int y1, int x2, int y2)
{
    cCircleSpot c;
    c.Init(x1, y1, x2, y2);
    return c;
}

cPolySpot poly(const QList<QPoint> &points)
{
    // Vertices are added in list order and numbered from 1, as X(1) and Y(1) read them.
    cPolySpot p;
    for (const QPoint &pt : points)
        p.AddPoint(pt.x(), pt.y());
    return p;
}

SpotDrag dragFrom(int x, int y, int maxX = 100, int maxY = 80)
{
    // Sets where the drag started and the largest coordinates a move may reach, 100 × 80 unless
    // given.
    SpotDrag d;
    d.DragStartX = x;
    d.DragStartY = y;
    d.PicMaxX = maxX;
    d.PicMaxY = maxY;
    return d;
}

// Lists the corners as x1, y1, x2, y2 so a whole box compares in one QCOMPARE.
QList<int> box(const cRectSpot &r) { return {r.x1, r.y1, r.x2, r.y2}; }
QList<int> box(const cCircleSpot &c) { return {c.x1, c.y1, c.x2, c.y2}; }

} // namespace

class TestHotSpots : public QObject {
    Q_OBJECT

private slots:
    void areaLines_data()
    {
        QTest::addColumn<bool>("lower");
        QTest::addColumn<QString>("rectLine");
        QTest::addColumn<QString>("circleLine");
        QTest::addColumn<QString>("polyLine");
        QTest::newRow("upper") << false << QStringLiteral("<AREA SHAPE=RECT COORDS=\"10,20,50,60\" HREF=\"a.htm\">\r\n")
                               << QStringLiteral("<AREA SHAPE=CIRCLE COORDS=\"20,15,10\" HREF=\"A.htm\">\r\n")
                               << QStringLiteral("<AREA SHAPE=POLY COORDS=\"1,2,30,4,5,60\" HREF=\"p.htm\">\r\n");
        // Lower case applies to the tag and attribute names only; HREF values keep their case, as
        // "A.htm" shows.
        QTest::newRow("lower spares the URL")
            << true << QStringLiteral("<area shape=rect coords=\"10,20,50,60\" href=\"a.htm\">\r\n")
            << QStringLiteral("<area shape=circle coords=\"20,15,10\" href=\"A.htm\">\r\n")
            << QStringLiteral("<area shape=poly coords=\"1,2,30,4,5,60\" href=\"p.htm\">\r\n");
    }

    void areaLines()
    {
        QFETCH(bool, lower);
        QFETCH(QString, rectLine);
        QFETCH(QString, circleLine);
        QFETCH(QString, polyLine);
        AppFixture f;
        f.ctx.settings.LowerCaseFlag = lower;
        QCOMPARE(rect(10, 20, 50, 60, QStringLiteral("a.htm")).CreateAreaTag(), rectLine);
        cCircleSpot c = circle(10, 5, 31, 26); // r = 21 \ 2 = 10, cx = 41 \ 2 = 20
        c.URL = QStringLiteral("A.htm");
        QCOMPARE(c.CreateAreaTag(), circleLine);
        cPolySpot p = poly({{1, 2}, {30, 4}, {5, 60}});
        p.URL = QStringLiteral("p.htm");
        QCOMPARE(p.CreateAreaTag(), polyLine);
    }

    void quotedValues_data()
    {
        // The shared rows add the value and written columns that the rows below extend.
        addHostileValueRows();
        QTest::newRow("ampersand") << QStringLiteral("q?a=1&b=2") << QStringLiteral("q?a=1&amp;b=2");
        // Character references already in the value are kept, not escaped a second time.
        QTest::newRow("a reference typed stays") << QStringLiteral("q?a=1&amp;b=&#38;") << QStringLiteral("q?a=1&amp;b=&#38;");
        QTest::newRow("a lone ampersand at the end") << QStringLiteral("R&") << QStringLiteral("R&amp;");
        // The angle brackets of the placeholder pass through unescaped.
        QTest::newRow("the placeholder") << QStringLiteral("<no target defined>") << QStringLiteral("<no target defined>");
    }

    // Every quoted value of the map and frame tags goes through one rule; a
    // pasted line break never splits the tag.
    void quotedValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        AppFixture f;
        QCOMPARE(rect(1, 2, 3, 4, value).CreateAreaTag(),
                 QStringLiteral("<AREA SHAPE=RECT COORDS=\"1,2,3,4\" HREF=\"") + written + QStringLiteral("\">\r\n"));
        MapTextOptions o;
        o.GenImageTag = true;
        // The same value serves as the map name in USEMAP and in the MAP tag; with no spots the
        // MAP closes right after it opens.
        const QString map = CreateMapTags(value, QStringLiteral("/p/a.gif"), QSize(2, 1), o, {});
        QVERIFY2(map.contains(QStringLiteral(" USEMAP=\"#") + written + QStringLiteral("\">\r\n<MAP NAME=\"") +
                              written + QStringLiteral("\">\r\n</MAP>\r\n")),
                 qPrintable(map));
        FrameSettings frame;
        // Both the source and the name of the frame get the value, so both attributes are checked.
        frame.src = frame.name = value;
        const QString tag = BuildFrameTag(frame, 0);
        QVERIFY2(tag.contains(QStringLiteral("SRC=\"") + written + QStringLiteral("\" \r\n")) &&
                     tag.contains(QStringLiteral("NAME=\"") + written + QStringLiteral("\" \r\n")),
                 qPrintable(tag));
    }

    void testPoint_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("code");
        // Rectangle and circle (10, 10)-(50, 50); handles at 10, 30 and 50.
        QTest::newRow("rect handle 1 just above") << "rect" << QPoint(12, 9) << 1;
        // The handles run clockwise from 1 at the top-left: 2 top middle, 3 top right, 4 right
        // middle, 5 bottom right, 6 bottom middle, 7 bottom left and 8 left middle; 9 is inside
        // and 10 outside.
        QTest::newRow("rect handle 2") << "rect" << QPoint(30, 11) << 2;
        QTest::newRow("rect handle 4, 2 px out") << "rect" << QPoint(52, 30) << 4;
        // A handle is hit within 2 pixels: x 52 is 2 pixels past the right edge at 50 and hits
        // handle 4, while 53 hits nothing.
        QTest::newRow("rect 3 px out is no handle") << "rect" << QPoint(53, 30) << 10;
        QTest::newRow("rect handle 5") << "rect" << QPoint(50, 50) << 5;
        QTest::newRow("rect handle 7") << "rect" << QPoint(8, 52) << 7;
        QTest::newRow("rect inside") << "rect" << QPoint(30, 30) << 9;
        // A point on the edge between handles counts as inside.
        QTest::newRow("rect on its edge away from handles") << "rect" << QPoint(20, 50) << 9;
        QTest::newRow("rect outside") << "rect" << QPoint(60, 60) << 10;
        QTest::newRow("circle handle 3") << "circle" << QPoint(49, 11) << 3;
        QTest::newRow("circle inside") << "circle" << QPoint(30, 45) << 9;
        // The rim point 2 pixels above the bottom middle hits handle 6.
        QTest::newRow("circle on its rim") << "circle" << QPoint(30, 50 - 2) << 6;
        // Inside the circle's box but outside the disc counts as outside, so the circle's hit test
        // uses the disc.
        QTest::newRow("circle box corner, off the disc") << "circle" << QPoint(15, 15) << 10;
        // Concave polygon: a U open at the top.
        QTest::newRow("poly vertex 3 within 2 px") << "poly" << QPoint(22, 38) << -3;
        // Polygon vertices hit as negative numbers: (62, 58) is within 2 pixels of vertex 7 at
        // (60, 60).
        QTest::newRow("poly vertex 7") << "poly" << QPoint(62, 58) << -7;
        QTest::newRow("poly vertex 1") << "poly" << QPoint(0, 0) << -1;
        QTest::newRow("poly inside an arm") << "poly" << QPoint(10, 30) << 9;
        // (30, 10) lies in the U's notch, outside the shape itself, yet counts as inside because
        // polygons are tested by their bounding box.
        QTest::newRow("poly in the notch counts by its bounds") << "poly" << QPoint(30, 10) << 9;
        QTest::newRow("poly outside its bounds") << "poly" << QPoint(70, 30) << 10;
    }

    void testPoint()
    {
        QFETCH(QString, shape);
        QFETCH(QPoint, point);
        QFETCH(int, code);
        const cRectSpot r = rect(10, 10, 50, 50);
        const cCircleSpot c = circle(10, 10, 50, 50);
        const cPolySpot p = poly({{0, 0}, {20, 0}, {20, 40}, {40, 40}, {40, 0}, {60, 0}, {60, 60}, {0, 60}});
        // The spot is called through the cHotSpot base pointer, so each shape's own TestPoint
        // answers.
        const cHotSpot *spot = shape == QLatin1String("rect") ? static_cast<const cHotSpot *>(&r)
                               : shape == QLatin1String("circle") ? static_cast<const cHotSpot *>(&c)
                                                                  : &p;
        QCOMPARE(spot->TestPoint(point.x(), point.y()), code);
    }

    void rectMoves_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("pointer");
        // (10, 10)-(50, 50) on a 100 x 80 picture, dragged from (30, 30).
        QTest::newRow("whole, inside") << 9 << QPoint(35, 40) << QList<int>{15, 20, 55, 60} << int(Qt::SizeAllCursor);
        // Moving by (70, 0) would put x2 at 120; the box stops at the right edge, 100, keeping its
        // width of 40, so x1 becomes 60.
        QTest::newRow("whole, against the right edge keeps the width")
            << 9 << QPoint(100, 30) << QList<int>{60, 10, 100, 50} << int(Qt::SizeAllCursor);
        QTest::newRow("whole, against the left edge") << 9 << QPoint(0, 30) << QList<int>{0, 10, 40, 50}
                                                      << int(Qt::SizeAllCursor);
        // Moving down by 50 would put y2 at 100; the box stops at 80, so y1 becomes 40.
        QTest::newRow("whole, against the bottom") << 9 << QPoint(30, 80) << QList<int>{10, 40, 50, 80}
                                                   << int(Qt::SizeAllCursor);
        QTest::newRow("handle 1") << 1 << QPoint(5, 6) << QList<int>{5, 6, 50, 50} << int(Qt::SizeFDiagCursor);
        // Handle 2 changes only y1; the pointer's x is ignored.
        QTest::newRow("handle 2 only y1") << 2 << QPoint(99, 6) << QList<int>{10, 6, 50, 50} << int(Qt::SizeVerCursor);
        QTest::newRow("handle 3") << 3 << QPoint(70, 5) << QList<int>{10, 5, 70, 50} << int(Qt::SizeBDiagCursor);
        // Handle 8 sets x1 to 60 past x2 at 50, leaving the box reversed until Correct is called.
        QTest::newRow("handle 8 only x1") << 8 << QPoint(60, 1) << QList<int>{60, 10, 50, 50} << int(Qt::SizeHorCursor);
        // With no handle the box is unchanged and no pointer shape is returned, which -1 stands
        // for here.
        QTest::newRow("no handle") << 10 << QPoint(60, 1) << QList<int>{10, 10, 50, 50} << -1;
    }

    void rectMoves()
    {
        QFETCH(int, target);
        QFETCH(QPoint, to);
        QFETCH(QList<int>, after);
        QFETCH(int, pointer);
        cRectSpot r = rect(10, 10, 50, 50);
        SpotDrag d = dragFrom(30, 30);
        const auto shape = r.Move(target, to.x(), to.y(), d);
        QCOMPARE(box(r), after);
        QCOMPARE(shape ? int(*shape) : -1, pointer);
        // On a whole move the drag start follows the pointer.
        if (target == 9)
            QCOMPARE(QPoint(d.DragStartX, d.DragStartY), to);
    }

    void circleMoves_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<int>>("after");
        // (20, 20)-(40, 40) on a 100 x 80 picture, dragged from (40, 40).
        QTest::newRow("corner 5 straight down: nothing") << 5 << QPoint(40, 50) << QList<int>{20, 20, 40, 40};
        // Moving right by 5 adds 5 to both x2 and y2, keeping the circle's box square.
        QTest::newRow("corner 5 right by 5 grows both") << 5 << QPoint(45, 40) << QList<int>{20, 20, 45, 45};
        // The larger of the two moves, 7 against 2, is applied to both sides: 40 + 7 = 47.
        QTest::newRow("corner 5 by the larger move") << 5 << QPoint(42, 47) << QList<int>{20, 20, 47, 47};
        QTest::newRow("corner 5 left shrinks") << 5 << QPoint(37, 40) << QList<int>{20, 20, 37, 37};
        // Moving corner 1 right by 4 moves x1 and y1 to 24, shrinking the box.
        QTest::newRow("corner 1 right shrinks") << 1 << QPoint(44, 40) << QList<int>{24, 24, 40, 40};
        QTest::newRow("whole") << 9 << QPoint(50, 30) << QList<int>{30, 10, 50, 30};
        // Moving up by 40 would put y1 at -20, so the box stays where it was.
        QTest::newRow("whole off the picture is refused") << 9 << QPoint(40, 0) << QList<int>{20, 20, 40, 40};
        // Moving right by 60 would grow y2 to 100, past the picture's height of 80, so the box
        // stays.
        QTest::newRow("corner 5 past the edge is refused") << 5 << QPoint(100, 40) << QList<int>{20, 20, 40, 40};
        // The first Move takes the odd pixel on the far side.
        QTest::newRow("side 2 down by 3") << 2 << QPoint(40, 43) << QList<int>{21, 23, 38, 40};
        // An even change splits evenly: the height grows by 4, so y1 and y2 move 2 each.
        QTest::newRow("side 4 right by 4") << 4 << QPoint(44, 40) << QList<int>{20, 18, 44, 42};
    }

    void circleMoves()
    {
        QFETCH(int, target);
        QFETCH(QPoint, to);
        QFETCH(QList<int>, after);
        cCircleSpot c = circle(20, 20, 40, 40);
        SpotDrag d = dragFrom(40, 40);
        // Circle moves return no pointer shape.
        QVERIFY(!c.Move(target, to.x(), to.y(), d));
        QCOMPARE(box(c), after);
        // The drag start follows the pointer in every row, the refused moves included.
        QCOMPARE(QPoint(d.DragStartX, d.DragStartY), to);
    }

    void circleSideTakesTurns()
    {
        cCircleSpot c = circle(20, 20, 40, 40);
        SpotDrag d = dragFrom(30, 20);
        c.Move(2, 30, 23, d); // odd pixel on the right
        QCOMPARE(box(c), (QList<int>{21, 23, 38, 40}));
        // From y1 23 down by 3 the height falls from 17 to 14; the 3 pixels go 2 to x1 (21 to 23)
        // and 1 to x2 (38 to 37).
        c.Move(2, 30, 26, d); // then on the left
        QCOMPARE(box(c), (QList<int>{23, 26, 37, 40}));
        QCOMPARE(c.x2 - c.x1, c.y2 - c.y1);
    }

    void polygonMoves_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<int>>("after"); // x1, y1, x3, y3
        QTest::addColumn<QPoint>("dragStart");
        // (10, 10), (50, 10), (30, 40) on a 100 x 80 picture, dragged from (30, 20).
        QTest::newRow("vertex 3") << -3 << QPoint(35, 70) << QList<int>{10, 10, 35, 70} << QPoint(35, 70);
        QTest::newRow("whole") << 9 << QPoint(35, 25) << QList<int>{15, 15, 35, 45} << QPoint(35, 25);
        // Moving left by 20 would put x1 at -10, so nothing moves and the drag start stays at (30,
        // 20), unlike with circles.
        QTest::newRow("whole past the edge is refused") << 9 << QPoint(10, 20) << QList<int>{10, 10, 30, 40}
                                                        << QPoint(30, 20);
        // y 81 is past the picture's largest y of 80, so neither the vertex nor the drag start
        // moves.
        QTest::newRow("a point off the picture moves nothing") << -3 << QPoint(30, 81) << QList<int>{10, 10, 30, 40}
                                                               << QPoint(30, 20);
    }

    void polygonMoves()
    {
        QFETCH(int, target);
        QFETCH(QPoint, to);
        QFETCH(QList<int>, after);
        QFETCH(QPoint, dragStart);
        cPolySpot p = poly({{10, 10}, {50, 10}, {30, 40}});
        SpotDrag d = dragFrom(30, 20);
        p.Move(target, to.x(), to.y(), d);
        // Vertices 1 and 3 are enough to tell a single vertex move from a whole move.
        QCOMPARE((QList<int>{p.X(1), p.Y(1), p.X(3), p.Y(3)}), after);
        QCOMPARE(QPoint(d.DragStartX, d.DragStartY), dragStart);
    }

    void correct_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("drawn from bottom-right to top-left") << QList<int>{50, 40, 10, 10} << QList<int>{10, 10, 50, 40};
        QTest::newRow("only x reversed") << QList<int>{50, 10, 10, 40} << QList<int>{10, 10, 50, 40};
        // Negative coordinates become 0 and are then ordered: y1 5 and y2 -1 become 0 and 5.
        QTest::newRow("below zero becomes zero") << QList<int>{-3, 5, 20, -1} << QList<int>{0, 0, 20, 5};
    }

    void correct()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        cRectSpot r = rect(before[0], before[1], before[2], before[3]);
        r.Correct();
        QCOMPARE(box(r), after);
        // The same rows apply to circles, and Correct does not make the box square: 40 by 30
        // stays.
        cCircleSpot c = circle(before[0], before[1], before[2], before[3]);
        c.Correct();
        QCOMPARE(box(c), after);
    }

    void polygonPoints()
    {
        cPolySpot p;
        QCOMPARE(p.nPoints(), 0);
        for (int i = 1; i <= 40; ++i)
            p.AddPoint(i, 2 * i);
        QCOMPARE(p.nPoints(), 40);
        QCOMPARE(QPoint(p.X(40), p.Y(40)), QPoint(40, 80));
        // Fifty deletions leave one vertex, so DelPoint never removes the last one.
        for (int i = 0; i < 50; ++i)
            p.DelPoint();
        QCOMPARE(p.nPoints(), 1);
        QCOMPARE(QPoint(p.X1(), p.Y1()), QPoint(1, 2));
        p.setX(60, 7); // writing past the end grows the polygon to that vertex
        QCOMPARE(p.nPoints(), 60);
        QCOMPARE(p.X(60), 7);
    }

    void mapText_data()
    {
        QTest::addColumn<bool>("lower");
        QTest::addColumn<QString>("text");
        const QString areas = QStringLiteral("<AREA SHAPE=RECT COORDS=\"1,2,3,4\" HREF=\"x.htm\">\r\n");
        QTest::newRow("upper") << false
                               << QStringLiteral("<IMG SRC=\"a.gif\" WIDTH=200 HEIGHT=100 USEMAP=\"#m1\">\r\n"
                                                 "<MAP NAME=\"m1\">\r\n") + areas + QStringLiteral("</MAP>\r\n");
        QTest::newRow("lower") << true
                               << QStringLiteral("<img src=\"a.gif\" width=200 height=100 usemap=\"#m1\">\r\n"
                                                 "<map name=\"m1\">\r\n") + areas.toLower() + QStringLiteral("</map>\r\n");
    }

    void mapText()
    {
        QFETCH(bool, lower);
        QFETCH(QString, text);
        AppFixture f;
        f.ctx.settings.LowerCaseFlag = lower;
        const cRectSpot r = rect(1, 2, 3, 4, QStringLiteral("x.htm"));
        MapTextOptions o;
        o.FullPath = false;
        o.GenImageTag = true;
        QCOMPARE(CreateMapTags(QStringLiteral("m1"), QStringLiteral("/pics/A.gif"), QSize(200, 100), o, {&r}), text);
    }

    void mapPictureSource_data()
    {
        QTest::addColumn<bool>("fullPath");
        QTest::addColumn<bool>("lowerCase");
        QTest::addColumn<QString>("source");
        QTest::newRow("full path is a proper file URL") << true << false
                                                        << QStringLiteral("FILE:///home/ann/My%20Pics/A%22b%26.gif");
        QTest::newRow("name only is relative") << false << false << QStringLiteral("A%22b%26.gif");
        // The lower-case option applies to the name only.
        QTest::newRow("name only, lower case") << false << true << QStringLiteral("a%22b%26.gif");
    }

    void mapPictureSource()
    {
        QFETCH(bool, fullPath);
        QFETCH(bool, lowerCase);
        QFETCH(QString, source);
        AppFixture f;
        MapTextOptions o;
        o.FullPath = fullPath;
        o.LowerCase = lowerCase;
        QCOMPARE(MapPictureSource(QStringLiteral("/home/ann/My Pics/A\"b&.gif"), o), source);
    }

    void mapWithoutPictureOrWithQuotedName()
    {
        AppFixture f;
        MapTextOptions o;
        o.GenImageTag = true;
        // With no picture path, no IMG line is written even though GenImageTag is set, and the
        // quote in the map name becomes &quot;.
        QCOMPARE(CreateMapTags(QStringLiteral("a\"b"), QString(), QSize(), o, {}),
                 QStringLiteral("<MAP NAME=\"a&quot;b\">\r\n</MAP>\r\n"));
    }
};

QTEST_MAIN(TestHotSpots)
#include "tst_hotspots.moc"
