// The image map editor driven as a user drives it: a picture loaded, spots
// drawn with real mouse events on the picture box, given URLs, reordered and
// deleted, and the map inserted into the document.

#include "EditorProgram.h"
#include "Document.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "frmQMAP.h"
#include "modFramesMaps.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Renders a solid light-blue PNG of the given size at the fixture's temp path, and returns that
// path, or an empty string when saving fails.
QString writePicture(const AppFixture &f, const QString &name, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(200, 220, 240));
    const QString path = f.tempPath(name);
    // The name carries a subdirectory ("Pics/"), and QImage::save does not create directories, so
    // the folder is made first.
    QDir().mkpath(QFileInfo(path).path());
    return img.save(path, "PNG") ? path : QString();
}

// The pointer moving with no button down (the last polygon vertex follows it).
void hover(QWidget *w, QPoint at)
{
    // Built by hand and sent with sendEvent, so the widget gets a synchronous move with no button
    // held, at the given point.
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Hovers at the start point first, so the widget knows where the pointer is before the press. It
// then moves through the midpoint to the end and releases. For example, a drag from (50,40) to
// (10,10) passes (30,25).
void drag(QWidget *w, QPoint from, QPoint to)
{
    hover(w, from);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// Hovering first puts any vertex that follows the pointer at the click point before the click
// places it.
void click(QWidget *w, QPoint at)
{
    hover(w, at);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

// A double click as the platform reports it: press, release, double click, release.
void doubleClick(QWidget *w, QPoint at)
{
    // The hover moves a following polygon vertex to the point where the double click lands.
    hover(w, at);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// Gathers the visible text of every row of the hot-spot list, top to bottom, such as "1 R -- <no
// target defined>".
QStringList listLines(const frmQMAP &d)
{
    QStringList lines;
    for (int i = 0; i < d.lstHotSpots->count(); ++i)
        lines << d.lstHotSpots->item(i)->text();
    return lines;
}

// Flattens a spot into the integers it stores. Rectangles and circles give x1,y1,x2,y2; for a
// circle this is its bounding square. Polygons give each vertex as X,Y, counting from 1 to
// nPoints. Any other type gives an empty list.
QList<int> coords(const cHotSpot *spot)
{
    if (const auto *r = dynamic_cast<const cRectSpot *>(spot))
        return {r->x1, r->y1, r->x2, r->y2};
    if (const auto *c = dynamic_cast<const cCircleSpot *>(spot))
        return {c->x1, c->y1, c->x2, c->y2};
    QList<int> out;
    if (const auto *p = dynamic_cast<const cPolySpot *>(spot))
        for (int i = 1; i <= p->nPoints(); ++i)
            out << p->X(i) << p->Y(i);
    return out;
}

// Owns the program, the picture path and the dialog. Members are destroyed in reverse order of
// declaration, so the dialog goes before the program it runs in.
struct Mapper {
    EditorProgram p;
    QString picture;
    std::unique_ptr<frmQMAP> d;

    // The default 200 x 100 size fits inside the picture box. The drawing tests' coordinates rely
    // on box pixels being picture pixels.
    explicit Mapper(QSize size = QSize(200, 100))
    {
        picture = writePicture(p.f, QStringLiteral("Pics/A.png"), size);
        open();
    }
    // Replaces any earlier dialog with a new one. If the window never shows, QVERIFY records the
    // failure and returns from open, not from the calling test.
    void open()
    {
        d = std::make_unique<frmQMAP>();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    }
    // The answer to the open-file prompt must be queued before the click, because the Load button
    // asks for the file at once.
    void load()
    {
        p.f.prompter.expectOpenFile(picture);
        d->cmdLoad->click();
    }
    // Spots are read from the shared imageMap(), not from the dialog, so the same vector is still
    // seen after the dialog is replaced.
    const std::vector<std::unique_ptr<cHotSpot>> &spots() const { return imageMap().HotSpots; }
};

} // namespace

class TestImageMap : public QObject {
    Q_OBJECT

private slots:
    // Before any picture is loaded the hint is 4. A click on the picture box shows a message
    // titled "Image Mapper" and adds no spot.
    void drawingNeedsAPicture()
    {
        Mapper m;
        QCOMPARE(m.d->HintNumber(), 4);
        m.p.f.prompter.expectMessage(QStringLiteral("You must load a picture first"));
        click(m.d->picImage, QPoint(10, 10));
        QCOMPARE(m.p.f.prompter.messages(), QStringList{QStringLiteral("Image Mapper|You must load a picture first")});
        QVERIFY(m.spots().empty());
    }

    // Tool 0 draws rectangles and tool 1 draws circles. Each row gives one drag and the
    // coordinates that should be stored.
    void rectanglesAndCircles_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<int>>("stored"); // empty: nothing made
        // The 200 x 100 picture sits centred in its 268 x 215 area: box pixels are picture pixels.
        QTest::newRow("rectangle drawn backwards is corrected") << 0 << QPoint(50, 40) << QPoint(10, 10)
                                                                << QList<int>{10, 10, 50, 40};
        // A height of 2 is below the size kept. The next row shows that 3 px each way is enough.
        QTest::newRow("rectangle 2 px high is dropped") << 0 << QPoint(10, 10) << QPoint(80, 12) << QList<int>{};
        QTest::newRow("rectangle 3 px each way is kept") << 0 << QPoint(10, 10) << QPoint(13, 13)
                                                         << QList<int>{10, 10, 13, 13};
        // The end point (260,300) is clamped to the picture's 200 x 100 corner.
        QTest::newRow("rectangle dragged off the picture is clamped") << 0 << QPoint(150, 50) << QPoint(260, 300)
                                                                      << QList<int>{150, 50, 200, 100};
        // The move is dx 30, dy 15. The larger, 30, sets both sides, giving a box from 20,20 to
        // 50,50.
        QTest::newRow("circle grows by the larger move") << 1 << QPoint(20, 20) << QPoint(50, 35)
                                                         << QList<int>{20, 20, 50, 50};
        // A circle is judged by its radius, whatever the drag's direction.
        QTest::newRow("circle by a near-vertical drag is kept") << 1 << QPoint(20, 20) << QPoint(22, 60)
                                                                << QList<int>{20, 20, 60, 60};
        QTest::newRow("circle by a horizontal drag is kept") << 1 << QPoint(20, 20) << QPoint(60, 20)
                                                             << QList<int>{20, 20, 60, 60};
        // The move is dx -30, dy -20. The side is 30 and is taken up and left from (60,60), giving
        // a box from 30,30 to 60,60.
        QTest::newRow("circle drawn up and left") << 1 << QPoint(60, 60) << QPoint(30, 40)
                                                  << QList<int>{30, 30, 60, 60};
        // The move is dx 5, dy 1, a side of 5, which the row name calls radius 2. In the next row
        // dx 6 gives radius 3, which is kept.
        QTest::newRow("circle of radius 2 is dropped") << 1 << QPoint(20, 20) << QPoint(25, 21) << QList<int>{};
        QTest::newRow("circle of radius 3 is kept") << 1 << QPoint(20, 20) << QPoint(26, 23)
                                                    << QList<int>{20, 20, 26, 26};
        // Starting at y 95, only 5 px are left above the picture's 100 px bottom, and this row
        // expects nothing to be made.
        QTest::newRow("circle that cannot grow at the edge is dropped") << 1 << QPoint(150, 95) << QPoint(180, 99)
                                                                        << QList<int>{};
    }

    // The hint moves to 5 whether or not the shape is kept. A kept shape becomes the selected
    // first row, showing its tool letter and the placeholder target, and it enables Delete and
    // Browse.
    void rectanglesAndCircles()
    {
        QFETCH(int, tool);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<int>, stored);
        Mapper m;
        m.load();
        QCOMPARE(m.d->picImage->size(), QSize(200, 100));
        m.d->btnTool[tool]->click();
        drag(m.d->picImage, from, to);
        QCOMPARE(int(m.spots().size()), stored.isEmpty() ? 0 : 1);
        QCOMPARE(m.d->HintNumber(), 5);
        if (stored.isEmpty())
            return;
        QCOMPARE(coords(m.spots().front().get()), stored);
        QCOMPARE(listLines(*m.d), QStringList{QStringLiteral("1 %1 -- <no target defined>").arg(tool == 0 ? 'R' : 'C')});
        QCOMPARE(m.d->lstHotSpots->currentRow(), 0);
        QCOMPARE(m.d->txtHotSpot->text(), QStringLiteral("<no target defined>"));
        QVERIFY(m.d->cmdDelete[0]->isEnabled() && m.d->cmdBrowse->isEnabled());
    }

    // A polygon ends with a double click at `end`. Fewer than three vertices in all means no spot
    // is made.
    void polygons_data()
    {
        QTest::addColumn<QList<QPoint>>("clicks"); // single clicks; a double click ends at `end`
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<QList<int>>("vertices"); // empty: no polygon
        QTest::newRow("two clicks and a double click: three vertices")
            << QList<QPoint>{{10, 10}, {90, 10}} << QPoint(50, 80) << QList<int>{10, 10, 90, 10, 50, 80};
        QTest::newRow("one click and a double click: dropped") << QList<QPoint>{{10, 10}} << QPoint(50, 80)
                                                               << QList<int>{};
        QTest::newRow("a double click alone: dropped") << QList<QPoint>{} << QPoint(50, 80) << QList<int>{};
        QTest::newRow("four vertices") << QList<QPoint>{{10, 10}, {90, 10}, {90, 90}} << QPoint(10, 90)
                                       << QList<int>{10, 10, 90, 10, 90, 90, 10, 90};
    }

    // The polygon tool is tool 2. Its hint, 3, is checked before any click.
    void polygons()
    {
        QFETCH(QList<QPoint>, clicks);
        QFETCH(QPoint, end);
        QFETCH(QList<int>, vertices);
        Mapper m;
        m.load();
        m.d->btnTool[2]->click();
        QCOMPARE(m.d->HintNumber(), 3);
        for (const QPoint &at : clicks)
            click(m.d->picImage, at);
        doubleClick(m.d->picImage, end);
        QCOMPARE(int(m.spots().size()), vertices.isEmpty() ? 0 : 1);
        if (!vertices.isEmpty()) {
            QCOMPARE(coords(m.spots().front().get()), vertices);
            QCOMPARE(m.d->HintNumber(), 5);
        }
        // The next click starts a new polygon.
        click(m.d->picImage, QPoint(150, 50));
        // DragMode lives in the shared map, not in the dialog.
        QCOMPARE(imageMap().DragMode, 1);
    }

    // Choosing another tool in the middle of a polygon drops its two placed vertices and sets
    // DragMode back to 0. Only the later rectangle is stored.
    void aToolButtonAbandonsAPolygon()
    {
        Mapper m;
        m.load();
        m.d->btnTool[2]->click();
        click(m.d->picImage, QPoint(10, 10));
        click(m.d->picImage, QPoint(60, 10));
        m.d->btnTool[0]->click();
        QCOMPARE(imageMap().DragMode, 0);
        drag(m.d->picImage, QPoint(100, 20), QPoint(150, 60));
        QCOMPARE(int(m.spots().size()), 1);
        QCOMPARE(m.spots().front()->ID, QStringLiteral("R"));
    }

    // No tool is chosen, so both drags draw rectangles, and each new spot becomes the selected
    // one.
    void selectMoveAndResize()
    {
        Mapper m;
        m.load();
        drag(m.d->picImage, QPoint(10, 10), QPoint(50, 40));      // spot 1
        drag(m.d->picImage, QPoint(100, 20), QPoint(140, 60));    // spot 2, selected
        QCOMPARE(m.d->lstHotSpots->currentRow(), 1);
        // A double click on spot 1 selects it.
        doubleClick(m.d->picImage, QPoint(30, 25));
        QCOMPARE(int(m.spots().size()), 2);
        QCOMPARE(m.d->lstHotSpots->currentRow(), 0);
        // Idle over the selected spot the pointer tells what a drag would do.
        hover(m.d->picImage, QPoint(30, 25));
        // (30,25) is inside spot 1, so a drag would move it. (50,40) is its bottom-right corner,
        // so a drag would resize it. (120,40) lies in spot 2, which is not selected, so a drag
        // would draw.
        QCOMPARE(m.d->picImage->cursor().shape(), Qt::SizeAllCursor);
        hover(m.d->picImage, QPoint(50, 40));
        QCOMPARE(m.d->picImage->cursor().shape(), Qt::SizeFDiagCursor);
        hover(m.d->picImage, QPoint(120, 40));
        QCOMPARE(m.d->picImage->cursor().shape(), Qt::CrossCursor);
        // Moving it: stopped at the picture's left edge, its size kept.
        drag(m.d->picImage, QPoint(30, 25), QPoint(5, 35));
        QCOMPARE(coords(m.spots()[0].get()), (QList<int>{0, 20, 40, 50}));
        // Resizing by the bottom-right handle, past the top-left: corrected.
        drag(m.d->picImage, QPoint(40, 50), QPoint(0, 5));
        QCOMPARE(coords(m.spots()[0].get()), (QList<int>{0, 5, 0, 20}));
        QCOMPARE(int(m.spots().size()), 2);
    }

    // A URL is typed for spot 1, then a second spot is drawn and selected. The Up key in the list
    // brings back spot 1 and its URL.
    void keysMoveTheSelection()
    {
        Mapper m;
        m.load();
        drag(m.d->picImage, QPoint(10, 10), QPoint(50, 40));
        m.d->txtHotSpot->selectAll();
        QTest::keyClicks(m.d->txtHotSpot, QStringLiteral("one.htm"));
        drag(m.d->picImage, QPoint(100, 20), QPoint(140, 60));
        m.d->lstHotSpots->setFocus();
        QTest::keyClick(m.d->lstHotSpots, Qt::Key_Up);
        QCOMPARE(m.d->lstHotSpots->currentRow(), 0);
        QCOMPARE(m.d->txtHotSpot->text(), QStringLiteral("one.htm"));
        // A drag inside the spot now selected moves that one.
        drag(m.d->picImage, QPoint(30, 25), QPoint(35, 25));
        // The drag is dx +5, so spot 1 goes from 10,10 to 15,10 (and 55,40), and spot 2 is
        // untouched.
        QCOMPARE(coords(m.spots()[0].get()), (QList<int>{15, 10, 55, 40}));
        QCOMPARE(coords(m.spots()[1].get()), (QList<int>{100, 20, 140, 60}));
    }

    // A 600 x 400 picture is bigger than the box, so the box stays at 268 x 215 and scroll bars
    // appear.
    void scrolledPicture()
    {
        Mapper m(QSize(600, 400));
        m.load();
        QCOMPARE(m.d->picImage->size(), QSize(268, 215));
        QVERIFY(m.d->HScroll1->isVisibleTo(m.d.get()));
        m.d->HScroll1->setValue(100); // the right end: offset 600 - 268
        m.d->VScroll1->setValue(50);  // offset round(185 / 2) = 92 (halves to even)
        drag(m.d->picImage, QPoint(10, 10), QPoint(60, 50));
        // The box points (10,10) to (60,50), plus the offset (332,92), give 342,102 to 392,142.
        QCOMPARE(coords(m.spots().front().get()), (QList<int>{342, 102, 392, 142}));
    }

    // Four 30 px rectangles are drawn at x 10, 55, 100 and 145. Each new one is selected, so the
    // last is current.
    void urlsListAndOrder()
    {
        Mapper m;
        m.load();
        for (int i = 0; i < 4; ++i)
            drag(m.d->picImage, QPoint(10 + i * 45, 10), QPoint(40 + i * 45, 40));
        // Typing a URL for the selected (last) spot rewrites its line.
        m.d->txtHotSpot->selectAll();
        QTest::keyClicks(m.d->txtHotSpot, QStringLiteral("d.htm"));
        QCOMPARE(m.spots()[3]->URL, QStringLiteral("d.htm"));
        QCOMPARE(m.d->HintNumber(), 6);
        // Enter goes to the next spot, wrapping to the first.
        QTest::keyClick(m.d->txtHotSpot, Qt::Key_Return);
        QCOMPARE(m.d->lstHotSpots->currentRow(), 0);
        // A prefix goes in at the caret.
        m.d->txtHotSpot->selectAll();
        m.d->lstURLPrefixes->activated(1);
        QTest::keyClicks(m.d->txtHotSpot, QStringLiteral("a.example/"));
        QCOMPARE(m.spots()[0]->URL, QStringLiteral("HTTP://a.example/"));
        // Moving the first down renumbers the lines.
        m.d->cmdMoveDown->click();
        QCOMPARE(listLines(*m.d), (QStringList{QStringLiteral("1 R -- <no target defined>"),
                                                QStringLiteral("2 R -- HTTP://a.example/"),
                                                QStringLiteral("3 R -- <no target defined>"),
                                                QStringLiteral("4 R -- d.htm")}));
        QCOMPARE(m.d->lstHotSpots->currentRow(), 1);
        m.d->cmdMoveUp->click();
        QCOMPARE(m.spots()[0]->URL, QStringLiteral("HTTP://a.example/"));
        QCOMPARE(m.d->lstHotSpots->currentRow(), 0);
        m.d->cmdMoveUp->click(); // already first
        QCOMPARE(m.d->lstHotSpots->currentRow(), 0);
        // Deleting the last selects the one before it; deleting all disables the buttons.
        m.d->SelectSpot(4);
        m.d->cmdDelete[1]->click();
        QCOMPARE(m.d->lstHotSpots->currentRow(), 2);
        // After the first spot is deleted, the new first row is selected. Two more deletes empty
        // the list, which disables the buttons and clears the text.
        m.d->SelectSpot(1);
        m.d->cmdDelete[0]->click();
        QCOMPARE(m.d->lstHotSpots->currentRow(), 0);
        QCOMPARE(listLines(*m.d).first(), QStringLiteral("1 R -- <no target defined>"));
        m.d->cmdDelete[0]->click();
        m.d->cmdDelete[0]->click();
        QVERIFY(m.spots().empty());
        QVERIFY(!m.d->cmdDelete[0]->isEnabled() && !m.d->cmdBrowse->isEnabled());
        QVERIFY(m.d->txtHotSpot->text().isEmpty());
        QVERIFY(m.p.f.prompter.unexpected().isEmpty());
    }

    // Twelve 15 px rectangles, 21 px apart, need the 400 px wide picture.
    void moveDownAmongTwelve()
    {
        Mapper m(QSize(400, 100));
        m.load();
        for (int i = 0; i < 12; ++i)
            drag(m.d->picImage, QPoint(5 + i * 21, 10), QPoint(20 + i * 21, 40));
        const cHotSpot *seventh = m.spots()[6].get();
        m.d->SelectSpot(7);
        m.d->cmdMoveDown->click();
        // The same object now sits at index 7, so the spot is moved, not rebuilt. Its line is
        // renumbered to 8 and stays selected.
        QCOMPARE(m.spots()[7].get(), seventh);
        QCOMPARE(m.d->lstHotSpots->item(7)->text(), QStringLiteral("8 R -- <no target defined>"));
        QCOMPARE(m.d->lstHotSpots->currentRow(), 7);
    }

    // Clicking the disabled button does nothing. Calling the handler directly with no spot
    // selected gives the "No item selected" message.
    void browseAndNoSelection()
    {
        Mapper m;
        m.load();
        m.p.f.prompter.expectMessage(QStringLiteral("No item selected"));
        m.d->cmdBrowse->click(); // disabled: nothing happens
        m.d->cmdBrowse_Click();
        drag(m.d->picImage, QPoint(10, 10), QPoint(50, 40));
        const QString page = m.p.f.tempPath(QStringLiteral("Site/Page One.HTML"));
        writeBytes(page, "x");
        m.p.f.prompter.expectOpenFile(page);
        // With the second path option, the chosen file is stored as its bare file name in lower
        // case.
        m.d->optFullPath[1]->click();
        m.d->cmdBrowse->click();
        QCOMPARE(m.spots()[0]->URL, QStringLiteral("page one.html"));
        QCOMPARE(m.d->txtHotSpot->text(), QStringLiteral("page one.html"));
        QCOMPARE(listLines(*m.d), QStringList{QStringLiteral("1 R -- page one.html")});
        QVERIFY(m.p.f.prompter.unexpected().isEmpty());
    }

    // A picture that fails to load leaves the old picture, its spots and drawing as they were.
    void failedLoadKeepsPictureAndSpots()
    {
        Mapper m;
        m.load();
        drag(m.d->picImage, QPoint(10, 10), QPoint(50, 40));
        const QString broken = m.p.f.tempPath(QStringLiteral("broken.gif"));
        writeBytes(broken, "not a picture");
        // The chained expectations fix the order: the file answer first, then the two messages.
        m.p.f.prompter.expectOpenFile(broken)
            .expectMessage(QStringLiteral("Unsupported image format: ") + broken)
            .expectMessage(broken + QStringLiteral(" is not a valid format."));
        m.d->cmdLoad->click();
        QCOMPARE(m.p.f.prompter.messages().last(), QStringLiteral("Image Mapper|") + broken +
                                                        QStringLiteral(" is not a valid format."));
        QCOMPARE(int(m.spots().size()), 1);
        QCOMPARE(imageMap().PicViewport.PicFileName(), m.picture);
        drag(m.d->picImage, QPoint(100, 10), QPoint(150, 40));
        QCOMPARE(int(m.spots().size()), 2);
        // A picture that loads starts a new map.
        m.load();
        QVERIFY(m.spots().empty());
    }

    // Compact, the window cuts its options off: their keys and Tab stops go
    // with them. Alt+L loads a picture either way.
    void optionsCutOffTakeNoKeys()
    {
        Mapper m;
        // The window opens at its collapsed height, which hides the options.
        QCOMPARE(m.d->height(), frmQMAP::CollapsedHeight);
        m.d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m.d.get()));
        const QList<QWidget *> options{m.d->lstURLPrefixes, m.d->chkGenImageTag, m.d->chkConvertToLowerCase,
                                       m.d->chkForwardSlashes, m.d->optFullPath[0], m.d->optFullPath[1]};
        const bool imageTag = m.d->chkGenImageTag->isChecked();
        const bool fullPath = m.d->optFullPath[0]->isChecked();
        // Alt+G, U, P, F and N would reach the options if they were shown. Here none of them may
        // toggle a box or move the focus onto one.
        for (Qt::Key key : {Qt::Key_G, Qt::Key_U, Qt::Key_P, Qt::Key_F, Qt::Key_N})
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QTest::qWait(250); // a button's key clicks it after its pressed look
        QCOMPARE(m.d->chkGenImageTag->isChecked(), imageTag);
        QCOMPARE(m.d->optFullPath[0]->isChecked(), fullPath);
        // Forty Tab presses must never land on a cut-off option. The name of the widget that does
        // get focus is given if the check fails.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(!options.contains(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
        }
        m.p.f.prompter.expectOpenFile(m.picture);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        // QTRY waits, because the load happens only after the button's pressed look.
        QTRY_COMPARE(m.p.f.prompter.pending(), 0); // the button's pressed look first
        QVERIFY(imageMap().PictureLoaded);

        // Shown, they take their keys; L still loads.
        m.d->cmdResize->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        QTRY_COMPARE(m.d->chkGenImageTag->isChecked(), !imageTag);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), m.d->chkConvertToLowerCase);
        // The queued answer must be used up by Alt+L, which shows that the load key still works
        // when the window is expanded.
        m.p.f.prompter.expectOpenFile(QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        QTRY_COMPARE(m.p.f.prompter.pending(), 0);
    }

    // The map, name, options, height and picture live outside the dialog, so a new dialog opened
    // after OK shows them again, with hint 1.
    void reopeningShowsTheSameMap()
    {
        Mapper m;
        m.load();
        drag(m.d->picImage, QPoint(10, 10), QPoint(50, 40));
        m.d->txtHotSpot->selectAll();
        QTest::keyClicks(m.d->txtHotSpot, QStringLiteral("a.htm"));
        m.d->txtMapName->setText(QStringLiteral("m1"));
        m.d->chkGenImageTag->click();
        m.d->cmdResize->click();
        QCOMPARE(m.d->height(), frmQMAP::ExpandedHeight);
        m.d->cmdOK->click();
        m.open();
        QCOMPARE(listLines(*m.d), QStringList{QStringLiteral("1 R -- a.htm")});
        QCOMPARE(m.d->txtMapName->text(), QStringLiteral("m1"));
        QVERIFY(m.d->chkGenImageTag->isChecked());
        QCOMPARE(m.d->height(), frmQMAP::ExpandedHeight);
        QCOMPARE(m.d->HintNumber(), 1);
        QCOMPARE(m.d->picImage->size(), QSize(200, 100));
        // Still a picture to draw on.
        drag(m.d->picImage, QPoint(100, 10), QPoint(150, 40));
        QCOMPARE(int(m.spots().size()), 2);
    }

    // Each row sets the program's lower-case flag, which decides the case of the generated tags.
    void createMap_data()
    {
        QTest::addColumn<bool>("lower");
        QTest::newRow("upper") << false;
        QTest::newRow("lower") << true;
    }

    // The whole road: the document's menu item, a picture, a rectangle, a
    // circle and a polygon with URLs, and the map in the document.
    void createMap()
    {
        QFETCH(bool, lower);
        EditorProgram p;
        p.f.ctx.settings.LowerCaseFlag = lower;
        const QString picture = writePicture(p.f, QStringLiteral("Pics/A.png"), QSize(200, 100));
        Document *w = p.open(QStringLiteral("<BODY>\r\n\r\n</BODY>"), 8);
        // The callback runs in place of the modal dialog the command opens. Its return value is
        // taken as the dialog's result, and 0 if the window never shows.
        p.f.prompter.expectDialog(QStringLiteral("frmQMAP"), [&](QDialog &dialog) {
            auto &d = static_cast<frmQMAP &>(dialog);
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return 0;
            p.f.prompter.expectOpenFile(picture);
            d.cmdLoad->click();
            // Creating a map with no name gives a message and creates nothing; the second Create
            // below has a name.
            p.f.prompter.expectMessage(QStringLiteral("You must specify a name for this map"));
            d.cmdCreateMap->click();
            drag(d.picImage, QPoint(10, 20), QPoint(50, 60));
            d.txtHotSpot->selectAll();
            QTest::keyClicks(d.txtHotSpot, QStringLiteral("a.htm?x=1&y=\"2\""));
            d.btnTool[1]->click();
            // The circle drag (100,20) to (130,30) gives the box 100,20 to 130,50. It is written
            // as centre 115,35 and radius 15.
            drag(d.picImage, QPoint(100, 20), QPoint(130, 30));
            d.txtHotSpot->selectAll();
            QTest::keyClicks(d.txtHotSpot, QStringLiteral("c.htm"));
            d.btnTool[2]->click();
            click(d.picImage, QPoint(150, 10));
            click(d.picImage, QPoint(190, 10));
            doubleClick(d.picImage, QPoint(170, 90));
            d.txtHotSpot->selectAll();
            QTest::keyClicks(d.txtHotSpot, QStringLiteral("p.htm"));
            d.txtMapName->setText(QStringLiteral("m1"));
            d.chkGenImageTag->click();
            // The second path option makes SRC the bare "a.png".
            d.optFullPath[1]->click();
            d.cmdCreateMap->click();
            return d.result();
        });
        // The map is made through the document's menu command, found by its id, as a user would
        // make it.
        QVERIFY(Commands().run(QString::fromLatin1(Cmd::Doc::mnuQuickMap)));
        QCOMPARE(p.f.prompter.pending(), 0);
        QString map = QStringLiteral("<IMG SRC=\"a.png\" WIDTH=200 HEIGHT=100 USEMAP=\"#m1\">\r\n"
                                     "<MAP NAME=\"m1\">\r\n"
                                     "<AREA SHAPE=RECT COORDS=\"10,20,50,60\" HREF=\"");
        QString tail = QStringLiteral("\">\r\n<AREA SHAPE=CIRCLE COORDS=\"115,35,15\" HREF=\"c.htm\">\r\n"
                                      "<AREA SHAPE=POLY COORDS=\"150,10,190,10,170,90\" HREF=\"p.htm\">\r\n</MAP>\r\n");
        // Only the tags follow the case flag. The URL is appended after lowering, with & written
        // as &amp; and quotes as &quot;.
        if (lower) {
            map = map.toLower();
            tail = tail.toLower();
        }
        map += QStringLiteral("a.htm?x=1&amp;y=&quot;2&quot;") + tail;
        QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<BODY>\r\n") + map + QStringLiteral("\r\n</BODY>"));
        QVERIFY(p.f.prompter.unexpected().isEmpty());
    }
};

// QTEST_MAIN builds the application and runs every private slot as a test.
QTEST_MAIN(TestImageMap)
#include "tst_imagemap.moc"
