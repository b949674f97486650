// The tool-window registry: owned windows that hide and come back with the main window.

#include "AppFixture.h"
#include "BarCaptions.h"
#include "FileIO.h"
#include "EditorProgram.h"
#include "MainCommands.h"
#include "modSettings.h"
#include "modToolWindows.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMenu>
#include <QToolButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// A palette that may refuse to close.
class Palette : public QWidget {
public:
    explicit Palette(const QString &name) { setObjectName(name); resize(160, 90); }
    bool refuse = false;
    QStringList *log = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (log)
            *log << objectName();
        if (refuse)
            e->ignore();
    }
};

// A document window that notes which palettes were still open when it was asked.
class AskingWindow : public QMdiSubWindow {
public:
    QStringList *openAtPrompt = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        for (const QString &name : ToolWindowNames())
            if (IsToolWindowOpen(name))
                *openAtPrompt << name;
        QMdiSubWindow::closeEvent(e);
    }
};

Palette *openPalette(const QString &name, bool visible)
{
    auto *p = new Palette(name);
    SetToolWindowOpen(name, p);
    MakeOwnedWindow(p);
    p->move(300, 200);
    p->setVisible(visible);
    return p;
}

void minimise(QWidget &w)
{
    w.showMinimized();
    QVERIFY2(ToolWindows().ToolWindowsHidden, "no state change");
}

void restore(QWidget &w)
{
    w.showNormal();
    QVERIFY2(!ToolWindows().ToolWindowsHidden, "no state change");
}

} // namespace

class TestToolWindows : public QObject {
    Q_OBJECT

private slots:
    void registryOrder();
    void hiddenWithMinimiseAndBackAsTheyWere();
    void secondMinimiseKeepsFirstVisibility();
    void ownedWindowKeepsPlace();
    void paletteKeepsPlaceAndNeverTakesTheKeyboard();
    void unloadAllFormsBeforeDocumentsAreAsked();
    void refusingWindowIsSkipped();
    void paletteIconifiedWithItsOwnerComesBackNormal();
    void restoreGivesTheDocumentBack();
    void defaultMainWindowShowsItsWholeUpperToolBar();
    void narrowestMainWindowShowsWholeButtons();
    void shortenedCaptionKeepsItsLetter_data();
    void shortenedCaptionKeepsItsLetter();
    void maximisedWindowWithSmallNormalSizeStaysMaximised();
    void placeNoWindowCanHaveIsNone_data();
    void placeNoWindowCanHaveIsNone();
};

void TestToolWindows::registryOrder()
{
    AppFixture f;
    const QStringList expected = {
        "frmISOList",   "frmListBox",   "frmEditUserTools", "frmFind", "frmReplace", "frmFormTools",
        "frmTableAidlet", "frmToolBar2", "frmAddCommandButton", "frmAddSubmitButton", "frmCheckBoxTags",
        "frmRadioButtonTags", "frmFormInput", "frmTextInput", "frmSelectionListInput", "frmUserTools",
        "frmFonts", "frmMarquee", "frmAutoPageCreate", "frmMultiFile", "frmMFProgress"};
    QCOMPARE(ToolWindowNames(), expected);
    for (const ToolWindowEntry &e : ToolWindows().entries) {
        const int row = int(expected.indexOf(e.name));
        QCOMPARE(e.hideWithMain, row < 18);
        QCOMPARE(e.unloadAtExit, row < 17);
    }
    QVERIFY(!SetToolWindowOpen("frmNoSuchWindow", nullptr));
    QVERIFY(!IsToolWindowOpen("frmFind"));
}

void TestToolWindows::hiddenWithMinimiseAndBackAsTheyWere()
{
    EditorProgram program;
    int focused = 0;
    program.f.fakeDocuments().onFocusEditor = [&] { ++focused; };
    QMainWindow &w = *program.main;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(ToolWindows().MainHwnd.data(), &w);

    Palette *table = openPalette("frmTableAidlet", true);
    Palette *list = openPalette("frmListBox", false);
    Palette *marquee = openPalette("frmMarquee", true);
    Palette *flagOnly = openPalette("frmMultiFile", true); // not one of the hidden ones
    for (Palette *p : {table, list, marquee}) {
        QCOMPARE(p->parentWidget(), &w);
        QCOMPARE(p->windowType(), Qt::Tool);
    }

    minimise(w);
    QVERIFY(ToolWindows().ToolWindowsHidden);
    QVERIFY(!table->isVisible());
    QVERIFY(!list->isVisible());
    QVERIFY(!marquee->isVisible());
    QVERIFY(flagOnly->isVisible());

    focused = 0;
    restore(w);
    QVERIFY(!ToolWindows().ToolWindowsHidden);
    QVERIFY(table->isVisible());
    QVERIFY(!list->isVisible());
    QVERIFY(marquee->isVisible());
    for (Palette *p : {table, list, marquee}) {
        QCOMPARE(p->parentWidget(), &w);
        QCOMPARE(p->windowType(), Qt::Tool);
    }
    QVERIFY(focused >= 1); // the active document's editor gets the focus back
}

void TestToolWindows::secondMinimiseKeepsFirstVisibility()
{
    AppFixture f;
    QWidget main;
    RegisterToolWindowHooks(&main);
    main.show();
    Palette *find = openPalette("frmFind", true);
    HideToolWindows();
    HideToolWindows(); // the windows are hidden now; this must not remember that
    QVERIFY(!find->isVisible());
    ShowToolWindows();
    QVERIFY(find->isVisible());
    ShowToolWindows(); // not hidden: nothing changes
    QVERIFY(find->isVisible());
    delete find;
    QVERIFY(!IsToolWindowOpen("frmFind")); // a window that is gone is not open
}

void TestToolWindows::ownedWindowKeepsPlace()
{
    AppFixture f;
    QWidget main;
    main.show();
    Palette p("frmFonts");
    p.setGeometry(120, 140, 200, 100);
    p.show();
    MakeOwnedWindow(&p); // no main window yet: nothing happens
    QCOMPARE(p.parentWidget(), nullptr);
    RegisterToolWindowHooks(&main);
    MakeOwnedWindow(&p);
    QCOMPARE(p.parentWidget(), &main);
    QCOMPARE(p.windowType(), Qt::Tool);
    QCOMPARE(p.geometry(), QRect(120, 140, 200, 100));
    QVERIFY(p.isVisible());
    p.setParent(nullptr);
}

void TestToolWindows::paletteKeepsPlaceAndNeverTakesTheKeyboard()
{
    AppFixture f;
    QWidget main;
    main.show();
    RegisterToolWindowHooks(&main);
    Palette p("frmToolBar2");
    auto *button = new QPushButton(QStringLiteral("<BR>"), &p);
    p.move(120, 140);
    p.show();
    MakeOwnedPalette(&p);
    QCOMPARE(p.parentWidget(), &main);
    QCOMPARE(p.windowType(), Qt::Tool);
    QCOMPARE(p.pos(), QPoint(120, 140));
    QVERIFY(p.isVisible());
    QVERIFY(p.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(p.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // Made owned again (the main window restored): still a palette.
    MakeOwnedWindow(&p);
    QVERIFY(p.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QCOMPARE(p.pos(), QPoint(120, 140));
    p.setParent(nullptr);
}

void TestToolWindows::unloadAllFormsBeforeDocumentsAreAsked()
{
    EditorProgram program;
    QMainWindow *w = program.main;
    QPointer<Palette> find = openPalette("frmFind", true);
    QPointer<Palette> forms = openPalette("frmFormTools", false);
    QPointer<Palette> marquee = openPalette("frmMarquee", true);
    QStringList openAtPrompt;
    auto *doc = new AskingWindow;
    doc->openAtPrompt = &openAtPrompt;
    doc->setWidget(new QWidget);
    program.mdiArea()->addSubWindow(doc);
    doc->show();

    w->close();
    QVERIFY(!find);
    QVERIFY(!forms);
    QVERIFY(marquee); // the marquee dialog is not unloaded
    QCOMPARE(openAtPrompt, QStringList{"frmMarquee"});
    delete w;
    QVERIFY(!program.f.ctx.mainWindow);
}

void TestToolWindows::refusingWindowIsSkipped()
{
    AppFixture f;
    QWidget main;
    RegisterToolWindowHooks(&main);
    QStringList closed;
    QPointer<Palette> iso = openPalette("frmISOList", true);
    QPointer<Palette> replace = openPalette("frmReplace", true);
    QPointer<Palette> fonts = openPalette("frmFonts", false);
    for (Palette *p : {iso.data(), replace.data(), fonts.data()})
        p->log = &closed;
    replace->refuse = true;
    UnloadAllForms();
    QCOMPARE(closed, (QStringList{"frmISOList", "frmReplace", "frmFonts"}));
    QVERIFY(!iso);
    QVERIFY(replace);
    QVERIFY(!fonts);
    QVERIFY(IsToolWindowOpen("frmReplace"));
}

void TestToolWindows::paletteIconifiedWithItsOwnerComesBackNormal()
{
    // A window manager iconifies an owner's transient windows with it, and the toolkit keeps
    // that state on the hidden palette; shown again that way, it would ask to start iconic
    // and take the main window down with it.
    EditorProgram program;
    QMainWindow &w = *program.main;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Palette *basic = openPalette("frmToolBar2", true);
    Palette *hidden = openPalette("frmFind", false);

    basic->setWindowState(Qt::WindowMinimized); // what the manager reports
    hidden->setWindowState(Qt::WindowMinimized);
    minimise(w);
    QVERIFY(!basic->isVisible());
    restore(w);
    QVERIFY(basic->isVisible());
    QVERIFY(!(basic->windowState() & Qt::WindowMinimized));

    // One hidden at the time is not left iconic for its next showing either.
    QVERIFY(!hidden->isVisible());
    QVERIFY(!(hidden->windowState() & Qt::WindowMinimized));
}

void TestToolWindows::restoreGivesTheDocumentBack()
{
    // Minimising takes the active document from the area; restored, the same document is
    // active again (its menus and its editor's focus follow that).
    EditorProgram program;
    QMainWindow &w = *program.main;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QMdiArea *mdi = program.mdiArea();
    QVERIFY(mdi);
    QMdiSubWindow *first = mdi->addSubWindow(new QWidget);
    QMdiSubWindow *second = mdi->addSubWindow(new QWidget);
    first->show();
    second->show();
    mdi->setActiveSubWindow(first);
    QCOMPARE(mdi->activeSubWindow(), first);

    minimise(w);
    mdi->setActiveSubWindow(nullptr); // what the area does while the window is away
    restore(w);
    QCOMPARE(mdi->activeSubWindow(), first);
}

void TestToolWindows::defaultMainWindowShowsItsWholeUpperToolBar()
{
    EditorProgram program; // no INI: the default size
    QMainWindow &w = *program.main;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(w.width() <= std::max(640, area.width()));
    // The right end of the bar: Quit, the palette toggle and the lower-bar button (with
    // every subsystem's buttons: tests/editor/tst_program).
    for (const char *name : {"cmdQuit", "cmdToggleToolBar2", "cmdResize"}) {
        auto *b = w.findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
        QVERIFY2(r.left() >= 0 && r.right() < w.width(), name);
    }
}

// As narrow as the window goes, with both bars: every button shown is whole
// in the window, each caption read from its start (shortened with "…" at its
// end when its button is narrower), and the upper bar's buttons that are off
// the bar are in its arrow's menu, where they act.
void TestToolWindows::narrowestMainWindowShowsWholeButtons()
{
    EditorProgram program;
    QMainWindow &w = *program.main;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *upper = w.findChild<QWidget *>(QStringLiteral("picToolBar"));
    auto *lower = w.findChild<QWidget *>(QStringLiteral("picToolBar2"));
    QVERIFY(upper && lower);
    if (lower->isHidden())
        program.toolButton(QStringLiteral("cmdResize"))->click();
    QVERIFY(lower->isVisible());
    w.resize(1, w.height());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTRY_COMPARE(w.width(), w.minimumSizeHint().width());
    QStringList faults, off;
    for (QWidget *bar : {upper, lower}) {
        for (QAbstractButton *b : bar->findChildren<QAbstractButton *>()) {
            if (b->objectName().isEmpty())
                continue;
            if (!b->isVisibleTo(&w)) {
                if (bar == upper)
                    off << b->objectName();
                continue;
            }
            const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
            if (r.left() < 0 || r.right() >= w.width() || !b->visibleRegion().boundingRect().contains(b->rect()))
                faults << b->objectName() + QLatin1String(" not whole");
            const QString shown = QString(b->text()).remove(QLatin1Char('&'));
            if (shown.isEmpty())
                continue;
            const QString whole = b->accessibleName().isEmpty() ? shown : b->accessibleName();
            const bool shortened = shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1));
            if (shown != whole && !shortened)
                faults << b->objectName() + QLatin1String(" shows ") + shown;
            if (b->fontMetrics().horizontalAdvance(shown) > b->width() - 4)
                faults << b->objectName() + QLatin1String(" cuts ") + shown;
            // A caption cut before its Alt letter keeps the letter's key.
            if (b->shortcut() != QKeySequence::mnemonic(NarrowingCaption(b)))
                faults << b->objectName() + QLatin1String(" lost its key ")
                              + QKeySequence::mnemonic(NarrowingCaption(b)).toString();
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(", "))));
    QVERIFY(off.contains(QStringLiteral("cmdQuit")));
    QVERIFY(off.contains(QStringLiteral("cmdToggleToolBar2")));
    auto *more = upper->findChild<QToolButton *>(QStringLiteral("cmdMoreButtons"));
    QVERIFY(more && more->isVisible() && more->menu());
    Q_EMIT more->menu()->aboutToShow();
    QStringList listed;
    QString hide;
    for (QAction *a : more->menu()->actions()) {
        listed << a->objectName();
        // A menu item tells what it does now, and of no right button.
        QVERIFY2(!a->text().contains(QLatin1String("Right button"), Qt::CaseInsensitive), qPrintable(a->text()));
        if (a->objectName() == QLatin1String("cmdResize"))
            hide = a->text();
    }
    QCOMPARE(listed, off);
    QCOMPARE(hide, QStringLiteral("Hide lower tool bar"));
    // The palette toggle acts from the menu as from its button.
    QVERIFY(!IsToolWindowOpen(QStringLiteral("frmToolBar2")) || !ToolWindow(QStringLiteral("frmToolBar2"))->isVisible());
    more->menu()->actions().at(int(listed.indexOf(QStringLiteral("cmdToggleToolBar2"))))->trigger();
    QTRY_VERIFY(ToolWindow(QStringLiteral("frmToolBar2")) && ToolWindow(QStringLiteral("frmToolBar2"))->isVisible());
    // Wide again: every panel back on the bar, no arrow.
    w.resize(1000, w.height());
    QTRY_VERIFY(!more->isVisible());
    QVERIFY(program.toolButton(QStringLiteral("cmdQuit"))->isVisibleTo(&w));
}

// A caption shortened to its button's width, the "…" in place of its Alt
// letter, keeps the letter's key.
void TestToolWindows::shortenedCaptionKeepsItsLetter_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("later"); // set while narrow ("" for none)
    QTest::newRow("letter at the end") << "Save &all files" << "";
    QTest::newRow("letter at the start") << "&Wrap the whole text" << "";
    QTest::newRow("new caption while narrow") << "&Wrap the whole text" << "Publish to the &Net";
}

void TestToolWindows::shortenedCaptionKeepsItsLetter()
{
    QFETCH(QString, caption);
    QFETCH(QString, later);
    QWidget bar;
    auto *b = new QPushButton(caption, &bar);
    LetCaptionNarrow(b, 8);
    bar.show();
    b->resize(b->fontMetrics().horizontalAdvance(QStringLiteral("Save")) + 12, b->height());
    if (!later.isEmpty())
        SetNarrowingCaption(b, later);
    const QString whole = later.isEmpty() ? caption : later;
    QVERIFY2(b->text().endsWith(QChar(0x2026)), qPrintable(b->text()));
    QCOMPARE(b->shortcut(), QKeySequence::mnemonic(whole));
}

void TestToolWindows::maximisedWindowWithSmallNormalSizeStaysMaximised()
{
    EditorProgram program(EditorProgram::Later);
    writeBytes(program.f.home() + QStringLiteral("Quire97.ini"),
               QStringLiteral("[Display]\r\nWindowState=2\r\nWindowWidth=%1\r\nWindowHeight=%2\r\n")
                   .arg(200 * TwipsPerPixel())
                   .arg(150 * TwipsPerPixel())
                   .toUtf8());
    program.start();
    Settings &s = app().settings;
    QCOMPARE(s.MainWindowState, 2);
    QMainWindow &w = *program.main;
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.isMaximized());
    s.MainWindowState = 0;
    QVERIFY(w.close()); // closing stores the window's state and its normal size
    QCOMPARE(s.MainWindowState, 2);
    QCOMPARE(s.MainWindowWidth, 200 * TwipsPerPixel()); // the normal size is left as it was
}

// A place in the settings that no window can have (edited by hand, a broken
// file) counts as none: each palette goes where it goes without one.
void TestToolWindows::placeNoWindowCanHaveIsNone_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("top");
    QTest::newRow("far right") << QByteArray("1e12") << QByteArray("1500");
    QTest::newRow("far down") << QByteArray("1500") << QByteArray("1e12");
    QTest::newRow("just past what a pixel count holds") << QByteArray("32212254720") << QByteArray("1500");
    QTest::newRow("far left, far down") << QByteArray("-1e12") << QByteArray("1e300");
}

void TestToolWindows::placeNoWindowCanHaveIsNone()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, top);
    const char *const palettes[][2] = {{"BasicTools", "frmToolBar2"}, {"UserTools", "frmUserTools"},
                                       {"FormTools", "frmFormTools"}, {"TableAidlet", "frmTableAidlet"}};
    const auto framesWith = [&](const QByteArray &leftText, const QByteArray &topText) {
        EditorProgram p(EditorProgram::Later);
        QByteArray ini = "[Display]\r\nWindowState=0\r\n";
        for (const auto &palette : palettes) {
            const QByteArray key(palette[0]);
            ini += key + "Visible=True\r\n";
            if (!leftText.isEmpty())
                ini += key + "Left=" + leftText + "\r\n" + key + "Top=" + topText + "\r\n";
        }
        if (!FileIO::writeAll(p.f.home() + QStringLiteral("Quire97.ini"), ini))
            return QList<QRect>();
        p.start();
        QList<QRect> frames;
        for (const auto &palette : palettes) {
            QWidget *w = ToolWindow(QString::fromLatin1(palette[1]));
            frames << (w && w->isVisible() ? w->frameGeometry() : QRect());
        }
        return frames;
    };
    const QList<QRect> none = framesWith({}, {});
    QCOMPARE(none.size(), 4);
    for (const QRect &r : none)
        QVERIFY(!r.isNull());
    QCOMPARE(framesWith(left, top), none);
}

QTEST_MAIN(TestToolWindows)
#include "tst_toolwindows.moc"
