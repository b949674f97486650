// The "Basic Tags" palette: its buttons, its grip and where it is kept.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "TestPictures.h"
#include "DocumentMenus.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "frmToolBar2.h"
#include "modEditor.h"
#include "modTagInsert.h"
#include "modToolWindows.h"

#include <QMdiArea>
#include <QMouseEvent>
#include <QtTest>
#include <QMainWindow>

namespace {

// An editor started only after the fixture's home holds a Quire97.ini with the palette's stored
// visibility and place, so start-up loads the palette from those values.
struct Program : EditorProgram {
    // The palette's place and visibility as the last run left them.
    explicit Program(bool paletteVisible = true, double top = 0, double left = 0) : EditorProgram(Later)
    {
        // Top and left are stored as 15 times the pixel position: storedPlace passes 1500 and 3000
        // and expects the palette at 200, 100.
        writeBytes(f.home() + QStringLiteral("Quire97.ini"),
                   QStringLiteral("[Display]\r\nBasicToolsVisible=%1\r\nBasicToolsTop=%2\r\nBasicToolsLeft=%3\r\n")
                       .arg(paletteVisible ? QStringLiteral("True") : QStringLiteral("False"))
                       .arg(top)
                       .arg(left)
                       .toUtf8());
        start();
    }

    // Looked up by name on every call, so it yields null once the palette is unloaded, as toggles
    // checks.
    frmToolBar2 *palette() const { return qobject_cast<frmToolBar2 *>(ToolWindow(QStringLiteral("frmToolBar2"))); }
};

// Each event names both the button that changed and the buttons held, so a move can be sent with
// or without the left button down.
void sendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Each slot builds its own Program, so settings, documents and the palette's place start fresh in
// every test.
class TestBasicTags : public QObject {
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void layout();
    void ruleButton();
    void noDocument();
    void gripDrag();
    void closeBox_data();
    void closeBox();
    void storedPlace();
    void toggles();
    void grab();
};

void TestBasicTags::buttons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("inserted");

    // Columns: the palette's array index, the mouse button, the lower-case setting and the text
    // expected between ab and cd.
    QTest::newRow("BR") << 1 << int(Qt::LeftButton) << false << QStringLiteral("<BR>\r\n");
    QTest::newRow("BR lower") << 1 << int(Qt::LeftButton) << true << QStringLiteral("<br>\r\n");
    QTest::newRow("end DL lower") << 9 << int(Qt::LeftButton) << true << QStringLiteral("</dl>");
    // Array order is not screen order: index 7 inserts DD and index 9 the end of DL, and the right
    // and middle buttons insert just as the left does.
    QTest::newRow("DD right button") << 7 << int(Qt::RightButton) << false << QStringLiteral("<DD>");
    QTest::newRow("end DIR middle button") << 12 << int(Qt::MiddleButton) << false << QStringLiteral("</DIR>");
    QTest::newRow("OL lower right") << 2 << int(Qt::RightButton) << true << QStringLiteral("<ol>");
}

void TestBasicTags::buttons()
{
    QFETCH(int, index);
    QFETCH(int, button);
    QFETCH(bool, lower);
    QFETCH(QString, inserted);

    Program p;
    p.f.ctx.settings.LowerCaseFlag = lower;
    // The caret starts at offset 2, between ab and cd, where the tag goes.
    Document *w = p.open(QStringLiteral("abcd"), 2);
    QTest::mouseClick(p.palette()->cmdTag[index], Qt::MouseButton(button));
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("ab") + inserted + QStringLiteral("cd"));
    // The caret ends just after the tag, with nothing selected: for <BR> and its line break, 2 + 6
    // = 8.
    QCOMPARE(w->Editor()->SelStartOffset(), 2 + int(inserted.size()));
    QCOMPARE(w->Editor()->SelEndOffset(), 2 + int(inserted.size()));

    // A release away from the button puts nothing in.
    QTest::mousePress(p.palette()->cmdTag[index], Qt::MouseButton(button));
    // Released at -5, -5, outside the button, so no click completes.
    QTest::mouseRelease(p.palette()->cmdTag[index], Qt::MouseButton(button), {}, QPoint(-5, -5));
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("ab") + inserted + QStringLiteral("cd"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestBasicTags::layout()
{
    Program p;
    frmToolBar2 *t = p.palette();
    QVERIFY(t);
    QCOMPARE(t->windowTitle(), QStringLiteral("Basic Tags"));
    // A fixed 577 by 19 strip; every button must end inside it and start right of the grip.
    QCOMPARE(t->size(), QSize(577, 19));
    // Left to right: "<DD>" sits after "<DT>".
    QList<QToolButton *> buttons(std::begin(t->cmdTag), std::end(t->cmdTag));
    // Sorting by x gives the screen order, which differs from the array order the buttons test
    // uses.
    std::sort(buttons.begin(), buttons.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    QStringList captions;
    for (QToolButton *b : buttons) {
        captions << b->text();
        QVERIFY(b->geometry().right() < t->width());
        QVERIFY(b->x() >= t->imgTitleBar->width());
    }
    QCOMPARE(captions.join(QLatin1Char(' ')),
             QStringLiteral("<HR> <BR> <OL> </OL> <UL> </UL> <LI> <DL> </DL> <DT> <DD> <DIR> </DIR>"));
    QCOMPARE(t->cmdTag[11]->width(), 46);
    QCOMPARE(t->cmdTag[0]->toolTip(), QStringLiteral("Horizontal rule; Right button: Set rule attributes"));
    QCOMPARE(t->cmdTag[7]->toolTip(), QStringLiteral("Definition description"));

    // Moving over a button explains it on the status line.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), t->cmdTag[10]->mapToGlobal(QPointF(2, 2)));
    // An enter event alone, with no click, sets the status line.
    QCoreApplication::sendEvent(t->cmdTag[10], &enter);
    QCOMPARE(p.statusLine(),
             QStringLiteral("Mark the beginning of the term (in a definition list or glossary) to be defined"));
}

void TestBasicTags::ruleButton()
{
    Program p;
    Document *w = p.open(QStringLiteral("x"), 1);
    // The rule button hands each mouse button to its own routine.
    QList<bool> calls;
    // The first routine answers the left button, the second the right: a right click then a left
    // one records true, then false.
    QVERIFY(RegisterCommand(Cmd::Palette::cmdTag[0], [&calls] { calls << false; }, [&calls] { calls << true; }));
    QVERIFY(p.palette()->cmdTag[0]->isEnabled());
    QTest::mouseClick(p.palette()->cmdTag[0], Qt::RightButton);
    QTest::mouseClick(p.palette()->cmdTag[0], Qt::LeftButton);
    QCOMPARE(calls, QList<bool>({true, false}));
    // The dialog does the inserting; the button itself puts nothing in.
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("x"));
}

void TestBasicTags::noDocument()
{
    Program p;
    // Cancel: no window.
    p.f.prompter.expectMessage("must be open", Answer::Cancel);
    // The prompter answers the message that a document must be open; Cancel leaves no document
    // window.
    QTest::mouseClick(p.palette()->cmdTag[6], Qt::LeftButton);
    QCOMPARE(p.windows(), 0);
    // OK: a new window, still empty.
    p.f.prompter.expectMessage("must be open", Answer::OK);
    // OK opens one new, empty window, and the tag is not put into it.
    QTest::mouseClick(p.palette()->cmdTag[6], Qt::LeftButton);
    QCOMPARE(p.windows(), 1);
    QVERIFY(ActiveDocument());
    QCOMPARE(ActiveDocument()->Editor()->TextAll(), QString());
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestBasicTags::gripDrag()
{
    // By these numbers the palette moves by the pointer's travel from the press point, clamped at
    // zero on each axis: 100 + (14 - 4) = 110, 50 + (2 - 12) = 40; 10 - 24 = -14 clamps to 0 while
    // 5 + 28 = 33 stays.
    QCOMPARE(frmToolBar2::DraggedPosition({100, 50}, {4, 12}, {14, 2}), QPoint(110, 40));
    QCOMPARE(frmToolBar2::DraggedPosition({10, 5}, {4, 12}, {-20, -30}), QPoint(0, 0));
    QCOMPARE(frmToolBar2::DraggedPosition({10, 5}, {4, 12}, {-20, 40}), QPoint(0, 33));

    Program p;
    frmToolBar2 *t = p.palette();
    t->move(100, 80);
    QWidget *grip = t->imgTitleBar;
    sendMouse(grip, QEvent::MouseButtonPress, {4, 12}, Qt::LeftButton, Qt::LeftButton);
    // From 100, 80 the pointer travels 20 right and 10 up from the press at 4, 12, so the palette
    // lands at 120, 70.
    sendMouse(grip, QEvent::MouseMove, {24, 2}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(t->pos(), QPoint(120, 70));
    // Moving without the button held does nothing.
    sendMouse(grip, QEvent::MouseMove, {30, 30}, Qt::NoButton, Qt::NoButton);
    QCOMPARE(t->pos(), QPoint(120, 70));
    // Past the top left corner it stops at 0, 0.
    sendMouse(grip, QEvent::MouseMove, {-500, -500}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(t->pos(), QPoint(0, 0));
    sendMouse(grip, QEvent::MouseButtonRelease, {-500, -500}, Qt::LeftButton, Qt::NoButton);
    QVERIFY(t->isVisible());
    // The release stores the place reached, 0, 0, in the settings.
    QCOMPARE(p.f.ctx.settings.BasicToolsLeft, 0.0);
    QCOMPARE(p.f.ctx.settings.BasicToolsTop, 0.0);
}

void TestBasicTags::closeBox_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("hides");

    // A hide needs press and release both in the small box at the grip's top: y 3 and 5 count, y
    // 6, 10 and 15 do not.
    QTest::newRow("in the box") << QPoint(4, 3) << QPoint(5, 5) << true;
    QTest::newRow("pressed below") << QPoint(4, 10) << QPoint(4, 3) << false;
    QTest::newRow("released below") << QPoint(4, 3) << QPoint(4, 6) << false;
    QTest::newRow("bar") << QPoint(4, 15) << QPoint(4, 15) << false;
}

void TestBasicTags::closeBox()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, hides);

    Program p;
    frmToolBar2 *t = p.palette();
    QVERIFY(t->isVisible());
    QTest::mousePress(t->imgTitleBar, Qt::LeftButton, {}, press);
    QTest::mouseRelease(t->imgTitleBar, Qt::LeftButton, {}, release);
    QCOMPARE(t->isVisible(), !hides);
    QCOMPARE(p.f.ctx.settings.BasicToolsVisible, !hides);
    // Hidden by its box, the palette stays loaded.
    QVERIFY(IsToolWindowOpen(QStringLiteral("frmToolBar2")));
}

void TestBasicTags::storedPlace()
{
    {
        // Loaded at start-up, hidden, at the stored place.
        Program p(false, 1500, 3000);
        frmToolBar2 *t = p.palette();
        QVERIFY(t);
        QVERIFY(!t->isVisible());
        // 3000 / 15 = 200 and 1500 / 15 = 100; the palette is also a child of the main window.
        QCOMPARE(t->pos(), QPoint(200, 100));
        QCOMPARE(t->parentWidget(), p.main);

        // Moved and unloaded: the place is kept, the open flag cleared.
        t->move(300, 40);
        UnloadAllForms();
        QVERIFY(!IsToolWindowOpen(QStringLiteral("frmToolBar2")));
        // Unloading stores 300 * 15 = 4500 and 40 * 15 = 600, and the hidden state as not visible.
        QCOMPARE(p.f.ctx.settings.BasicToolsLeft, 4500.0);
        QCOMPARE(p.f.ctx.settings.BasicToolsTop, 600.0);
        QCOMPARE(p.f.ctx.settings.BasicToolsVisible, false);
    }
    {
        // Visible at start-up; hidden with the minimised main window, the choice stays.
        Program p(true);
        frmToolBar2 *t = p.palette();
        QVERIFY(t->isVisible());
        // Minimising the main window hides its child palette without touching the stored choice.
        p.main->setWindowState(Qt::WindowMinimized);
        QVERIFY(!t->isVisible());
        QCOMPARE(p.f.ctx.settings.BasicToolsVisible, true);
        p.main->setWindowState(Qt::WindowNoState);
        QVERIFY(t->isVisible());
        t->move(45, 30);
        // Storing by hand gives left 45 * 15 = 675 and keeps the visible flag.
        StoreBasicToolsSettings();
        QCOMPARE(p.f.ctx.settings.BasicToolsLeft, 675.0);
        QCOMPARE(p.f.ctx.settings.BasicToolsVisible, true);
        // Unloading keeps the visibility it had.
        UnloadAllForms();
        QCOMPARE(p.f.ctx.settings.BasicToolsVisible, true);
    }
}

void TestBasicTags::toggles()
{
    Program p(false);
    frmToolBar2 *t = p.palette();
    QVERIFY(!t->isVisible());
    QVERIFY(Commands().isAvailable(QStringLiteral("cmdToggleToolBar2")));
    QVERIFY(RunCommand(QStringLiteral("cmdToggleToolBar2")));
    QVERIFY(t->isVisible());
    QCOMPARE(p.f.ctx.settings.BasicToolsVisible, true);
    // This menu command acts as a toggle: here it hides the shown palette, and from the document
    // window's menu it shows it again.
    QVERIFY(RunCommand(QStringLiteral("mnuOptHideLowerToolBar")));
    QVERIFY(!t->isVisible());
    QCOMPARE(p.f.ctx.settings.BasicToolsVisible, false);
    // The document window's Options item.
    Document *w = p.open();
    QVERIFY(chooseDocumentCommand(w, Cmd::Main::mnuOptHideLowerToolBar));
    QVERIFY(t->isVisible());
    QCOMPARE(p.f.ctx.settings.BasicToolsVisible, true);

    // Not loaded: the button loads it, shown.
    UnloadAllForms();
    QVERIFY(!p.palette());
    QVERIFY(RunCommand(QStringLiteral("cmdToggleToolBar2")));
    QVERIFY(p.palette() && p.palette()->isVisible());
}

void TestBasicTags::grab()
{
    Program p;
    // The rule button gets routines of its own, as in ruleButton, where it is then enabled.
    QVERIFY(RegisterCommand(Cmd::Palette::cmdTag[0], [] {}, [] {}));
    frmToolBar2 *palette = p.palette();
    palette->hide();
    palette->show();
    // Shown again, every button is there and drawn with its caption.
    QVERIFY(palette->isVisible());
    for (TagButton *b : palette->cmdTag) {
        QVERIFY2(b->isVisible(), qPrintable(b->text()));
        QVERIFY2(showsSomething(palette, b), qPrintable(b->text()));
    }
}

QTEST_MAIN(TestBasicTags)
#include "tst_basictags.moc"
