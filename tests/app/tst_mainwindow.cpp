// The main window: its command table, menus, tool bars, timers and geometry.

#include "AppFixture.h"
#include "CommandTable.h"
#include "DocumentMenuProvider.h"
#include "GatedButton.h"
#include "FontList.h"
#include "MDIfrmMainForm.h"
#include "MainCommands.h"
#include "ShownText.h"
#include "TestPictures.h"
#include "frmSplashScreen.h"
#include "modToolWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

namespace {

// The rows of the main window's menus and tool bars.
QList<CommandRow> mainRows()
{
    // Menu rows come before tool bar rows, and the loops below walk them in that order.
    return Commands().rows(Surface::MainMenu) + Commands().rows(Surface::MainToolBar);
}

// The commands this window runs itself; every other row waits for its subsystem.
const QStringList kBuiltIn = {
    "mnuFileDelete",      "mnuFExit",           "mnuRecentFile(1)",      "mnuRecentFile(2)",
    "mnuRecentFile(3)",   "mnuRecentFile(4)",   "mnuInsertStartTemplateonOpen", "mnuAutosave",
    "mnuSaveOnClose",     "mnuSaveEveryFive",   "mnulinebreaks(0)",      "mnulinebreaks(1)",
    "mnulinebreaks(2)",   "mnulinebreaks(3)",   "mnuPTagOnly",           "mnuBracketParagraphs(0)",
    "mnuBracketParagraphs(1)", "mnuBracketParagraphs(2)", "mnuBracketParagraphs(3)", "mnuOptAutoConvert",
    "mnuOptUseLowerCase", "mnuOptUseColoredTags", "MnuOptHideToolBar",     "mnuOptToolTips",
    "mnuDefaultfont",     "HTMLHelp",           "mnuAboutMarkwell",      "cmdQuit",
    "cmdResize",
};

// Takes any mouse button and sends a real press and release at the centre, which gated buttons
// need because they ignore click().
void leftClick(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(w, button, Qt::NoModifier, w->rect().center());
    QTest::mouseRelease(w, button, Qt::NoModifier, w->rect().center());
}

// A sub-window that offers its own two menus through DocumentMenuProvider, so the main window can
// show them in place of its own while it is active.
class DocumentWindow : public QMdiSubWindow, public DocumentMenuProvider {
public:
    DocumentWindow()
    {
        file = new QMenu(QStringLiteral("&File"), this);
        edit = new QMenu(QStringLiteral("&Edit"), this);
        setWidget(new QWidget);
    }
    // The order given here is the order ShownMenus must report.
    QList<QMenu *> documentMenus() const override { return {file, edit}; }
    QMenu *file;
    QMenu *edit;
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void commandTableMatchesMenusAndButtons();
    void buttonPicturesAtTheSizeShown();
    void unbuiltCommandsAreDisabledUntilRegistered();
    void everyCommandReachesItsRoutine();
    void paragraphSubmenu_data();
    void paragraphSubmenu();
    void lineBreakItems();
    void optionChecksFollowSettings();
    void toolTipSwitch();
    void autosaveTicks();
    void autosaveStartsAtLoadOnlyWithBackupFolder();
    void saveEveryFive_data();
    void saveEveryFive();
    void fontLister();
    void geometryRestoredAndStored();
    void maximisedKeepsNormalGeometry();
    void gatedButtons();
    void statusLineHelp();
    void lowerToolBarToggle();
    void recentFileItems();
    void menuBarSwapsWithDocumentWindow();
    void tabKeyGoesToDocument();
    void aboutAndSplash();
    void unknownCommandIdFailsLoudly();
    void screenshot();
};

void TestMainWindow::commandTableMatchesMenusAndButtons()
{
    AppFixture f;
    f.usePlainFolders();
    MDIfrmMainForm w;
    // Each row is checked against the built widget according to its kind.
    for (const CommandRow &row : mainRows()) {
        const QByteArray tag = row.name.toUtf8();
        switch (row.kind) {
        case CommandKind::Menu: {
            QMenu *m = w.Menu(row.name);
            QVERIFY2(m, tag);
            QCOMPARE(m->title(), row.caption);
            // The help context is kept as the dynamic property "HelpContextID" on the menu's
            // action.
            QCOMPARE(m->menuAction()->property("HelpContextID").toInt(), row.helpId);
            break;
        }
        case CommandKind::Item:
        case CommandKind::Separator: {
            QAction *a = w.MenuItem(row.name);
            QVERIFY2(a, tag);
            QCOMPARE(a->isSeparator(), row.kind == CommandKind::Separator);
            if (row.kind == CommandKind::Item) {
                QCOMPARE(a->text(), row.caption);
                QCOMPARE(a->shortcut(), row.shortcut);
                QCOMPARE(a->isCheckable(), row.checkable);
                QCOMPARE(a->property("HelpContextID").toInt(), row.helpId);
            }
            // Hidden rows and the recent files stay hidden until filled.
            QCOMPARE(a->isVisible(), !row.hidden);
            // An item counts as under its parent menu either as that menu's child or as one of its
            // actions.
            QVERIFY2(a->parent() == w.Menu(row.parent) || w.Menu(row.parent)->actions().contains(a), tag);
            break;
        }
        case CommandKind::Button: {
            QAbstractButton *b = w.ToolButton(row.name);
            QVERIFY2(b, tag);
            // A button must sit on the panel that the row names as its parent.
            QVERIFY2(b->parentWidget()->objectName() == row.parent, tag);
            if (row.icon.isEmpty())
                QCOMPARE(b->text(), row.caption);
            else
                QVERIFY2(!b->icon().isNull(), tag);
            // cmdResize is skipped because its tooltip changes with the lower tool bar's state
            // (see lowerToolBarToggle).
            if (row.name != QLatin1String("cmdResize"))
                QCOMPARE(shownToolTip(b), row.toolTip); // as the user reads it
            // A GatedButton is used exactly for the rows that have a gate.
            QCOMPARE(qobject_cast<GatedButton *>(b) != nullptr, row.gate != ButtonGate::None);
            break;
        }
        case CommandKind::Place:
            QFAIL(tag); // a layout's place is never a row of the table
        }
    }
    // Some texts as the program shows them.
    QCOMPARE(w.windowTitle(), QStringLiteral("Markwell Quire 97"));
    QCOMPARE(w.MenuItem("mnuFExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(w.MenuItem("mnuOptUseColoredTags")->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(w.ToolButton("cmdUserTools")->toolTip(), QStringLiteral("Display user tools (Right button: edit user tools)"));
    QCOMPARE(Commands().find(Surface::MainToolBar, "cmdUserTools")->statusText,
             QStringLiteral("Left button: display User Tools   Right button: edit User Tools"));
    // Six top-level menus are shown, with Help last.
    QCOMPARE(w.ShownMenus().size(), 6);
    QCOMPARE(w.ShownMenus().last()->title(), QStringLiteral("&Help"));
    QCOMPARE(w.CMDialog1.filter,
             QStringLiteral("HTML Files (*.html;*.htm) | *.html;*.htm |URL Files (*.url) | *.url|Text Files (*.txt) | "
                            "*.txt|All Files (*.*) | *.*"));
    QVERIFY(w.CMDialog1.overwritePrompt);
}

void TestMainWindow::buttonPicturesAtTheSizeShown()
{
    AppFixture f;
    f.usePlainFolders();
    MDIfrmMainForm w;
    int drawn = 0;
    for (const CommandRow &row : mainRows()) {
        if (row.kind != CommandKind::Button || row.icon.isEmpty())
            continue;
        QAbstractButton *b = w.ToolButton(row.name);
        QVERIFY2(b, qPrintable(row.name));
        // Both sizes must come back at exactly that size, not scaled down from a smaller picture.
        for (int side : {20, 40}) {
            const QImage normal = b->icon().pixmap(side, side).toImage();
            const QImage disabled = b->icon().pixmap(side, side, QIcon::Disabled).toImage();
            QCOMPARE(normal.size(), QSize(side, side));
            QCOMPARE(disabled.size(), QSize(side, side));
            // Drawn, not blank; and greyed when disabled.
            bool painted = false;
            // The scan stops at the first pixel with non-zero alpha.
            for (int y = 0; y < side && !painted; ++y)
                for (int x = 0; x < side && !painted; ++x)
                    painted = qAlpha(normal.pixel(x, y)) > 0;
            QVERIFY2(painted, qPrintable(row.name));
            QVERIFY2(normal != disabled, qPrintable(row.name));
        }
        ++drawn;
    }
    // Guards against a table with no pictured buttons passing without checking anything.
    QVERIFY(drawn > 0);
}

void TestMainWindow::unbuiltCommandsAreDisabledUntilRegistered()
{
    AppFixture f;
    f.usePlainFolders();
    f.fakeDocuments().onOpen = [](const QString &) { return true; };
    MDIfrmMainForm w;
    for (const CommandRow &row : mainRows()) {
        QAction *a = row.kind == CommandKind::Item ? w.MenuItem(row.name) : nullptr;
        QAbstractButton *b = row.kind == CommandKind::Button ? w.ToolButton(row.name) : nullptr;
        if (!a && !b)
            continue;
        if (a)
            a->setVisible(true); // a hidden item also reads as disabled
        const bool enabled = a ? a->isEnabled() : b->isEnabled();
        // Enabled exactly when the row's name is in kBuiltIn.
        QVERIFY2(enabled == kBuiltIn.contains(row.name), row.name.toUtf8());
    }
    // A subsystem that registers later enables its item and the buttons that share the routine.
    int runs = 0;
    // Registering mnuFnew enables both the menu item and the cmdNew button, because both rows run
    // that command.
    QVERIFY(RegisterCommand(Cmd::Main::mnuFnew, [&] { ++runs; }));
    QVERIFY(w.MenuItem("mnuFnew")->isEnabled());
    QVERIFY(w.ToolButton("cmdNew")->isEnabled());
    leftClick(w.ToolButton("cmdNew"));
    QCOMPARE(runs, 1);
}

// Registering under an id no row runs is refused, in every build: it is
// reported and nothing is registered.
void TestMainWindow::unknownCommandIdFailsLoudly()
{
    AppFixture f;
    f.usePlainFolders();
    // ignoreMessage must come before the call; if the critical message is not emitted, the test
    // fails.
    QTest::ignoreMessage(QtCriticalMsg, "RegisterCommand: no row runs the command \"noSuchCommand\"");
    QVERIFY(!RegisterCommand(QStringLiteral("noSuchCommand"), [] {}));
    QVERIFY(!Commands().hasRoutine(QStringLiteral("noSuchCommand")));
    QVERIFY(!Commands().hasCommand(QStringLiteral("noSuchCommand")));
    // A row's object name is not an id when the row runs another command.
    QTest::ignoreMessage(QtCriticalMsg, "RegisterCommand: no row runs the command \"cmdNew\"");
    // cmdNew names a row whose command is mnuFnew, so the name itself is not accepted as an id.
    QVERIFY(!RegisterCommand(QStringLiteral("cmdNew"), [] {}));
    QVERIFY(!Commands().hasRoutine(QStringLiteral("cmdNew")));

    // A later subsystem's command is known only once it declares its rows.
    QVERIFY(!Commands().hasCommand(Cmd::Main::mnuQuickPublish));
    QTest::ignoreMessage(QtCriticalMsg, "RegisterCommand: no row runs the command \"mnuQuickPublish\"");
    QVERIFY(!RegisterCommand(Cmd::Main::mnuQuickPublish, [] {}));
}

void TestMainWindow::everyCommandReachesItsRoutine()
{
    AppFixture f;
    f.usePlainFolders();
    f.fakeDocuments().onOpen = [](const QString &) { return true; };
    f.fakeDocuments().onEnsureEditWindow = [] { return true; };
    MDIfrmMainForm w;
    QStringList ran;
    for (const CommandRow &row : mainRows()) {
        if (row.kind != CommandKind::Item && row.kind != CommandKind::Button)
            continue;
        const QString id = row.command;
        // Registers a left and a right routine for each command; rows that share a command
        // register it again, and that must also succeed.
        QVERIFY(RegisterCommand(id, [&ran, id] { ran << id; }, [&ran, id] { ran << id + "/right"; }));
    }
    for (const CommandRow &row : mainRows()) {
        // Cleared for each row, so every trigger must run exactly one routine.
        ran.clear();
        if (row.kind == CommandKind::Item) {
            QAction *a = w.MenuItem(row.name);
            a->setVisible(true); // hidden items are reached the same way once shown
            QVERIFY2(a->isEnabled(), row.name.toUtf8());
            a->trigger();
            QCOMPARE(ran, QStringList{row.command});
        } else if (row.kind == CommandKind::Button) {
            QAbstractButton *b = w.ToolButton(row.name);
            QVERIFY2(b->isEnabled(), row.name.toUtf8());
            leftClick(b);
            const QString expected = row.command;
            QCOMPARE(ran, QStringList{expected});
            if (row.gate == ButtonGate::Release) {
                ran.clear();
                leftClick(b, Qt::RightButton);
                // On a right click, anyButton rows run the same command, rows with a rightCommand
                // run that, and the rest run the command's own right routine, tagged "/right".
                const QString right = row.anyButton ? expected
                                      : !row.rightCommand.isEmpty() ? row.rightCommand
                                                                    : row.command + "/right";
                QCOMPARE(ran, QStringList{right});
            }
        }
    }
}

void TestMainWindow::paragraphSubmenu_data()
{
    QTest::addColumn<bool>("bracket");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("click"); // -1: "Insert <P> tag only"; 0..3 a bracket item
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<bool>("bracketAfter");
    QTest::addColumn<int>("styleAfter");
    QTest::addColumn<QString>("checksAfter"); // "P" or "B<n>"

    // Clicking the checked "P" keeps it; a bracket item with another style switches style; the
    // same style switches bracketing off but keeps the style; "P" while bracketing switches it
    // off.
    QTest::newRow("tag only clicked again") << false << 1 << -1 << "P" << false << 1 << "P";
    QTest::newRow("bracketing switched on") << false << 1 << 2 << "P" << true << 2 << "B2";
    QTest::newRow("other style") << true << 2 << 1 << "B2" << true << 1 << "B1";
    QTest::newRow("same style switches off") << true << 2 << 2 << "B2" << false << 2 << "P";
    QTest::newRow("tag only while bracketing") << true << 3 << -1 << "B3" << false << 3 << "P";
}

// Joins the labels of the checked items with commas, so a stale mark left over would show as for
// example "P,B0" instead of "P".
static QString paragraphChecks(MDIfrmMainForm &w)
{
    QStringList checked;
    if (w.MenuItem("mnuPTagOnly")->isChecked())
        checked << "P";
    for (int i = 0; i < 4; ++i)
        if (w.MenuItem(QStringLiteral("mnuBracketParagraphs(%1)").arg(i))->isChecked())
            checked << QStringLiteral("B%1").arg(i);
    return checked.join(',');
}

void TestMainWindow::paragraphSubmenu()
{
    QFETCH(bool, bracket);
    QFETCH(int, style);
    QFETCH(int, click);
    QFETCH(QString, shownBefore);
    QFETCH(bool, bracketAfter);
    QFETCH(int, styleAfter);
    QFETCH(QString, checksAfter);

    AppFixture f;
    f.usePlainFolders();
    MDIfrmMainForm w;
    // Marks left over from an earlier state must not survive the opening.
    w.MenuItem("mnuBracketParagraphs(0)")->setChecked(true);
    f.ctx.settings.BracketParagraphs = bracket;
    f.ctx.settings.BracketParagraphsStyle = style;
    // The submenu sets its checks from the settings when it is about to be shown.
    emit w.Menu("mnuConfigureParaBut")->aboutToShow();
    QCOMPARE(paragraphChecks(w), shownBefore);

    QAction *item = click < 0 ? w.MenuItem("mnuPTagOnly")
                              : w.MenuItem(QStringLiteral("mnuBracketParagraphs(%1)").arg(click));
    item->trigger();
    QCOMPARE(f.ctx.settings.BracketParagraphs, bracketAfter);
    QCOMPARE(f.ctx.settings.BracketParagraphsStyle, styleAfter);
    QCOMPARE(paragraphChecks(w), checksAfter);

    // While the marks are being set, clicks are ignored.
    {
        // The guard lasts only for this block; triggers inside it must change neither the settings
        // nor the marks.
        SettingChecksGuard guard;
        w.MenuItem("mnuBracketParagraphs(0)")->trigger();
        w.MenuItem("mnuPTagOnly")->trigger();
    }
    QCOMPARE(f.ctx.settings.BracketParagraphs, bracketAfter);
    QCOMPARE(paragraphChecks(w), checksAfter);
}

void TestMainWindow::lineBreakItems()
{
    AppFixture f;
    f.usePlainFolders();
    // The ini file is written with CRLF line ends; LineBreaks is read when the window is built.
    writeBytes(f.ctx.IniPath, "[Paragraph Button]\r\nLineBreaks=3\r\n");
    MDIfrmMainForm w;
    QCOMPARE(f.ctx.settings.LineBreaks, 3);
    QVERIFY(w.MenuItem("mnulinebreaks(3)")->isChecked());
    w.MenuItem("mnulinebreaks(1)")->trigger();
    w.MenuItem("mnulinebreaks(1)")->trigger(); // clicking the checked one keeps it
    QCOMPARE(f.ctx.settings.LineBreaks, 1);
    // Exactly one line-break item stays checked.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.MenuItem(QStringLiteral("mnulinebreaks(%1)").arg(i))->isChecked(), i == 1);
}

void TestMainWindow::optionChecksFollowSettings()
{
    AppFixture f;
    f.usePlainFolders();
    MDIfrmMainForm w;
    Settings &s = f.ctx.settings;
    s.AutoSaveFlag = true;
    s.LowerCaseFlag = true;
    s.UseColoredTags = false;
    s.ConvertUnixFlag = true;
    s.ToolTips = false;
    s.SaveEveryFive = true;
    s.SaveOnClose = true;
    s.InsertTemplateOnNew = false;
    QWidget basicTools;
    // frmToolBar2 is registered and shown, so the "hide lower tool bar" item starts unchecked; it
    // becomes checked once that window is hidden.
    SetToolWindowOpen("frmToolBar2", &basicTools);
    basicTools.show();
    emit w.Menu("MnuOptions")->aboutToShow();
    const auto checked = [&](const char *n) { return w.MenuItem(n)->isChecked(); };
    QVERIFY(checked("mnuAutosave"));
    QVERIFY(checked("mnuOptUseLowerCase"));
    QVERIFY(!checked("mnuOptUseColoredTags"));
    QVERIFY(checked("mnuOptAutoConvert"));
    QVERIFY(!checked("mnuOptToolTips"));
    QVERIFY(checked("mnuSaveEveryFive"));
    QVERIFY(checked("mnuSaveOnClose"));
    QVERIFY(!checked("mnuInsertStartTemplateonOpen"));
    QVERIFY(!checked("MnuOptHideToolBar"));
    QVERIFY(!checked("mnuOptHideLowerToolBar"));
    basicTools.hide();
    emit w.Menu("MnuOptions")->aboutToShow();
    QVERIFY(checked("mnuOptHideLowerToolBar"));

    // Each toggle inverts its option and shows it.
    struct Toggle {
        const char *item;
        bool *flag;
    };
    // Each option is toggled once from its current value, so the check on both its flag and its
    // item covers both directions across the list.
    for (const Toggle &t : {Toggle{"mnuAutosave", &s.AutoSaveFlag}, Toggle{"mnuOptUseLowerCase", &s.LowerCaseFlag},
                            Toggle{"mnuOptUseColoredTags", &s.UseColoredTags},
                            Toggle{"mnuOptAutoConvert", &s.ConvertUnixFlag}, Toggle{"mnuSaveOnClose", &s.SaveOnClose},
                            Toggle{"mnuInsertStartTemplateonOpen", &s.InsertTemplateOnNew}}) {
        const bool before = *t.flag;
        w.MenuItem(t.item)->trigger();
        QCOMPARE(*t.flag, !before);
        QCOMPARE(w.MenuItem(t.item)->isChecked(), !before);
    }
    // The hidden item hides the upper tool bar.
    w.MenuItem("MnuOptHideToolBar")->trigger();
    QVERIFY(w.picToolBar->isHidden());
    emit w.Menu("MnuOptions")->aboutToShow();
    QVERIFY(checked("MnuOptHideToolBar"));
    // Unregisters the stack widget so that no pointer to it outlives this function.
    SetToolWindowOpen("frmToolBar2", nullptr);
}

void TestMainWindow::toolTipSwitch()
{
    AppFixture f;
    f.usePlainFolders();
    // Set before construction so that the window's Tip starts disabled.
    f.ctx.settings.ToolTips = false;
    MDIfrmMainForm w;
    w.show();
    QVERIFY(!w.Tip->isEnabled());
    QWidget palette(&w, Qt::Tool);
    // A palette registered as a tool window; the option switches its ToolTipSwitch too.
    auto *paletteTip = new ToolTipSwitch(&palette);
    SetToolWindowOpen("frmTableAidlet", &palette);

    QAbstractButton *bold = w.ToolButton("cmdBold");
    const auto tipShown = [&] {
        // Sends the tooltip event directly and hides the tip again, so the next check starts with
        // none shown.
        QHelpEvent e(QEvent::ToolTip, bold->rect().center(), bold->mapToGlobal(bold->rect().center()));
        QApplication::sendEvent(bold, &e);
        const bool shown = QToolTip::isVisible();
        QToolTip::hideText();
        return shown;
    };
    QVERIFY(!tipShown());
    w.MenuItem("mnuOptToolTips")->trigger();
    QVERIFY(f.ctx.settings.ToolTips);
    QVERIFY(w.Tip->isEnabled());
    QVERIFY(paletteTip->isEnabled());
    QVERIFY(tipShown());
    w.MenuItem("mnuOptToolTips")->trigger();
    QVERIFY(!paletteTip->isEnabled());
    SetToolWindowOpen("frmTableAidlet", nullptr);
}

void TestMainWindow::autosaveTicks()
{
    AppFixture f;
    f.usePlainFolders();
    int rounds = 0;
    f.fakeDocuments().onAutosaveAll = [&] { ++rounds; };
    MDIfrmMainForm w;
    f.ctx.settings.SaveEveryFive = true;
    w.Timer1->start();
    // Ticks are driven directly instead of waited for; with the 30000 ms interval checked at the
    // end, ten ticks make 300000 ms, five minutes, so nine ticks save nothing and the tenth saves
    // and resets the count.
    for (int i = 0; i < 9; ++i)
        w.Timer1_Timer();
    QCOMPARE(rounds, 0);
    w.Timer1_Timer();
    QCOMPARE(rounds, 1);
    QCOMPARE(w.AutosaveTicks, qint16(0));
    QVERIFY(w.Timer1->isActive());
    for (int i = 0; i < 10; ++i)
        w.Timer1_Timer();
    QCOMPARE(rounds, 2);

    // A failed autosave switches the option off: the timer stays off.
    f.fakeDocuments().onAutosaveAll = [&] { ++rounds; f.ctx.settings.SaveEveryFive = false; };
    for (int i = 0; i < 10; ++i)
        w.Timer1_Timer();
    QCOMPARE(rounds, 3);
    QVERIFY(!w.Timer1->isActive());

    // Turned off: the next tick stops the timer without saving.
    f.ctx.settings.SaveEveryFive = true;
    w.Timer1->start();
    for (int i = 0; i < 5; ++i)
        w.Timer1_Timer();
    // Switched off after 5 of 10 ticks: the next tick saves nothing, resets the count to 0 and
    // stops the timer.
    f.ctx.settings.SaveEveryFive = false;
    w.Timer1_Timer();
    QCOMPARE(rounds, 3);
    QCOMPARE(w.AutosaveTicks, qint16(0));
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.Timer1->interval(), 30000);
}

void TestMainWindow::autosaveStartsAtLoadOnlyWithBackupFolder()
{
    AppFixture f;
    f.usePlainFolders();
    f.ctx.settings.SaveEveryFive = true;
    // A backup folder plus SaveEveryFive starts the timer at construction.
    f.ctx.settings.BackupDirectory = f.tempPath("back/");
    {
        MDIfrmMainForm w;
        QVERIFY(w.Timer1->isActive());
    }
    f.ctx.settings.BackupDirectory.clear();
    MDIfrmMainForm w;
    // Without a folder the timer stays off and the option is cleared.
    QVERIFY(!w.Timer1->isActive());
    QVERIFY(!f.ctx.settings.SaveEveryFive);
}

void TestMainWindow::saveEveryFive_data()
{
    QTest::addColumn<QString>("backup");   // "" = none set yet
    QTest::addColumn<bool>("canCreate");
    QTest::newRow("creatable folder") << "back/" << true;
    // An empty BackupDirectory makes the handler use the folder QuireBack/ under IniDir.
    QTest::newRow("empty folder: IniDir/QuireBack/") << "" << true;
    QTest::newRow("uncreatable folder") << "back/" << false;
}

void TestMainWindow::saveEveryFive()
{
    QFETCH(QString, backup);
    QFETCH(bool, canCreate);
    AppFixture f;
    f.usePlainFolders();
    MDIfrmMainForm w;
    Settings &s = f.ctx.settings;
    s.SaveEveryFive = false;
    s.BackupDirectory = backup.isEmpty() ? QString() : f.tempPath(backup);
    const QString expectedFolder = backup.isEmpty() ? f.ctx.IniDir + "QuireBack/" : f.tempPath(backup);
    QStringList made;
    f.fakeDocuments().onMakeDirectory = [&](const QString &folder) {
        made << folder;
        // The hook really creates the folder when creation is allowed and reports the result.
        return canCreate && QDir().mkpath(folder);
    };
    if (!canCreate)
        f.prompter.expectMessage("Can't create backup directory");

    // With the option off, the handler makes the folder first; the option, the check mark and the
    // timer are switched on only if that succeeds.
    w.mnuSaveEveryFive_Click();
    QCOMPARE(made, QStringList{expectedFolder});
    QCOMPARE(s.BackupDirectory, expectedFolder);
    QCOMPARE(s.SaveEveryFive, canCreate);
    QCOMPARE(w.MenuItem("mnuSaveEveryFive")->isChecked(), canCreate);
    QCOMPARE(w.Timer1->isActive(), canCreate);
    if (!canCreate) {
        QCOMPARE(f.prompter.messages().size(), 1);
        // The folder follows "Error: Can't create backup directory" directly, with no separator.
        QVERIFY(f.prompter.messages().first().endsWith("Error: Can't create backup directory" + expectedFolder));
    }
    QVERIFY(f.prompter.unexpected().isEmpty());

    // Turning it off does nothing more: the timer stops at its next tick.
    if (canCreate) {
        w.MenuItem("mnuSaveEveryFive")->trigger();
        QVERIFY(!s.SaveEveryFive);
        QVERIFY(w.Timer1->isActive());
        w.Timer1_Timer();
        QVERIFY(!w.Timer1->isActive());
    }
}

void TestMainWindow::fontLister()
{
    AppFixture f;
    f.usePlainFolders();
    f.printer.installed = true;
    f.printer.fonts = {"Courier", "Helvetica", "Times"};
    MDIfrmMainForm w;
    // The lister adds one font per 50 ms tick and stops on the tick that adds the last: three
    // fonts take three ticks, and the timer is still on after two.
    QCOMPARE(w.Timer2->interval(), 50);
    QVERIFY(!w.Timer2->isActive());
    w.StartFontLister();
    QVERIFY(w.Timer2->isActive());
    w.Timer2_Timer();
    w.Timer2_Timer();
    QVERIFY(w.Timer2->isActive());
    w.Timer2_Timer();
    QVERIFY(!w.Timer2->isActive());
    QCOMPARE(w.lstFontList->count(), 3);
    QCOMPARE(w.lstFontList->item(2)->text(), QStringLiteral("Times"));
    QVERIFY(w.lstFontList->isHidden());
    // The font dialogs read the list through the service, never the widget.
    const FontList *fonts = app().service<FontList>();
    QVERIFY(fonts);
    QCOMPARE(fonts->names(), QStringList({"Courier", "Helvetica", "Times"}));
    QCOMPARE(fonts->current(), QString());
    w.lstFontList->setCurrentRow(1);
    QCOMPARE(fonts->current(), QStringLiteral("Helvetica"));

    // No fonts: the first tick stops it.
    f.printer.fonts.clear();
    w.lstFontList->clear();
    w.StartFontLister();
    w.Timer2_Timer();
    QVERIFY(!w.Timer2->isActive());
    QCOMPARE(w.lstFontList->count(), 0);
}

void TestMainWindow::geometryRestoredAndStored()
{
    AppFixture f;
    f.usePlainFolders();
    Settings &s = f.ctx.settings;
    // State 0 is normal; the tests below store 1 when minimised and read 2 as maximised.
    s.MainWindowState = 0;
    // Geometry is kept at 15 units per pixel: 40 * 15 = 600 places the window at x 40.
    s.MainWindowLeft = 40 * 15;
    s.MainWindowTop = 30 * 15;
    s.MainWindowWidth = 700 * 15; // within the 800x600 screen
    s.MainWindowHeight = 500 * 15;
    s.LowerToolBarVisible = true;
    MDIfrmMainForm w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(700, 500));
    QCOMPARE(w.pos(), QPoint(40, 30));
    QVERIFY(w.LowerToolBarVisible());

    w.move(70, 50);
    w.resize(1000, 700);
    w.SetLowerToolBarVisible(false);
    // Stores the current geometry in settings units: x 70 becomes 70 * 15 = 1050.
    w.StoreWindowSettings();
    QCOMPARE(s.MainWindowState, 0);
    QCOMPARE(s.MainWindowLeft, 70 * 15);
    QCOMPARE(s.MainWindowTop, 50 * 15);
    QCOMPARE(s.MainWindowWidth, 1000 * 15);
    QCOMPARE(s.MainWindowHeight, 700 * 15);
    QVERIFY(!s.LowerToolBarVisible);

    // Minimised: the state says so and the normal geometry stays as it was.
    w.showMinimized();
    w.StoreWindowSettings();
    QCOMPARE(s.MainWindowState, 1);
    // Minimising changes the state but keeps the stored width at 1000 * 15 = 15000.
    QCOMPARE(s.MainWindowWidth, 1000 * 15);
}

void TestMainWindow::maximisedKeepsNormalGeometry()
{
    AppFixture f;
    f.usePlainFolders();
    Settings &s = f.ctx.settings;
    s.MainWindowState = 2;
    s.MainWindowLeft = 15 * 15;
    s.MainWindowTop = 15 * 15;
    s.MainWindowWidth = 700 * 15;
    s.MainWindowHeight = 500 * 15;
    MDIfrmMainForm w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isMaximized());
    // While maximised, the normal geometry keeps the 700x500 read from the settings, and those are
    // the values stored back.
    QCOMPARE(w.normalGeometry().size(), QSize(700, 500));
    w.StoreWindowSettings();
    QCOMPARE(s.MainWindowState, 2);
    QCOMPARE(s.MainWindowWidth, 700 * 15);
    QCOMPARE(s.MainWindowHeight, 500 * 15);
    w.showNormal();
    // QTRY because the return to normal size arrives asynchronously.
    QTRY_COMPARE(w.size(), QSize(700, 500));
}

void TestMainWindow::gatedButtons()
{
    AppFixture f;
    f.usePlainFolders();
    bool documentActive = true;
    int offers = 0;
    // The hook runs before a gated button's command and decides whether a document is there to act
    // on.
    f.fakeDocuments().onEnsureEditWindow = [&] { ++offers; return documentActive; };
    MDIfrmMainForm w;
    w.show();
    QStringList ran;
    RegisterCommand(Cmd::Main::cmdBold, [&] { ran << "bold"; });
    RegisterCommand(Cmd::Main::cmdUserTools, [&] { ran << "user tools"; });
    RegisterCommand(Cmd::Main::mnuoptEditUserTools, [&] { ran << "edit user tools"; });
    RegisterCommand(Cmd::Main::cmdLink, [&] { ran << "link"; });

    QAbstractButton *bold = w.ToolButton("cmdBold");
    // Keyboard and code clicks do nothing on a gated button.
    bold->setFocus();
    // Space, click() and animateClick must all do nothing; the 200 ms wait lets animateClick's
    // delayed release happen.
    QTest::keyClick(bold, Qt::Key_Space);
    bold->click();
    bold->animateClick();
    QTest::qWait(200);
    QVERIFY(ran.isEmpty());
    // A right click does nothing on a left-click button; a left mouse click acts.
    leftClick(bold, Qt::RightButton);
    QVERIFY(ran.isEmpty());
    leftClick(bold);
    QCOMPARE(ran, QStringList{"bold"});
    // Only the left mouse click asked for an edit window; the keyboard and right clicks did not.
    QCOMPARE(offers, 1);
    // Released outside: no click.
    ran.clear();
    QTest::mousePress(bold, Qt::LeftButton, {}, bold->rect().center());
    // The press arms the button, but a release outside it cancels the click.
    QTest::mouseRelease(bold, Qt::LeftButton, {}, bold->rect().bottomRight() + QPoint(20, 20));
    QVERIFY(ran.isEmpty());
    // ...and that press does not arm a later keyboard click.
    bold->click();
    QVERIFY(ran.isEmpty());
    // Without a document (and the offer declined) nothing is inserted.
    documentActive = false;
    leftClick(bold);
    QVERIFY(ran.isEmpty());
    documentActive = true;

    // A release button answers left and right, also when released outside.
    QAbstractButton *tools = w.ToolButton("cmdUserTools");
    tools->click();
    QVERIFY(ran.isEmpty());
    leftClick(tools);
    leftClick(tools, Qt::RightButton);
    QTest::mousePress(tools, Qt::LeftButton, {}, tools->rect().center());
    QTest::mouseRelease(tools, Qt::LeftButton, {}, tools->rect().bottomRight() + QPoint(30, 30));
    QCOMPARE(ran, (QStringList{"user tools", "edit user tools", "user tools"}));

    // An ordinary button also answers the keyboard.
    ran.clear();
    QAbstractButton *link = w.ToolButton("cmdLink");
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    QCOMPARE(ran, QStringList{"link"});
}

void TestMainWindow::statusLineHelp()
{
    AppFixture f;
    f.usePlainFolders();
    MDIfrmMainForm w;
    w.show();
    // Sends the Enter event directly, which sets the status line without moving the real pointer.
    const auto enter = [](QWidget *target) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), target->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(target, &e);
    };
    enter(w.ToolButton("cmdOpen"));
    QCOMPARE(w.statusLine(), QStringLiteral("Open a file and display it in an edit window"));
    // Moving over panel p3d[2] clears the status line.
    QTest::mouseMove(w.p3d[2], QPoint(1, 1));
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), w.p3d[2]->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.p3d[2], &move);
    QCOMPARE(w.statusLine(), QString());
    enter(w.ToolButton("cmdParagraph"));
    QCOMPARE(w.statusLine(), QStringLiteral("Insert 'Begin new paragraph' (<P>) tag at cursor"));
    // The paragraph button's help text follows BracketParagraphs at the time the pointer enters.
    f.ctx.settings.BracketParagraphs = true;
    enter(w.ToolButton("cmdParagraph"));
    QCOMPARE(w.statusLine(), QStringLiteral("Bracket selected text with paragraph (<P></P>) tags"));
    // The index in cmdHeader(3) starts at 0, so the text names heading style 4.
    enter(w.ToolButton("cmdHeader(3)"));
    QCOMPARE(w.statusLine(), QStringLiteral("Set text as heading style 4"));
    // Other windows write their help lines here too.
    w.SetStatusLine("Palette help");
    QCOMPARE(w.p3dStatus->text(), QStringLiteral("Palette help"));
}

void TestMainWindow::lowerToolBarToggle()
{
    AppFixture f;
    f.usePlainFolders();
    f.ctx.settings.LowerToolBarVisible = false;
    MDIfrmMainForm w;
    w.show();
    QAbstractButton *resize = w.ToolButton("cmdResize");
    QVERIFY(!w.LowerToolBarVisible());
    QCOMPARE(resize->toolTip(), QStringLiteral("Display lower tool bar"));
    resize->click();
    QVERIFY(w.LowerToolBarVisible());
    QCOMPARE(resize->toolTip(), QStringLiteral("Hide lower tool bar"));
    // The User buttons span the upper panels 0 to 4.
    QTRY_COMPARE(w.p3dTB2[0]->width(), w.p3d[5]->x() - w.p3d[0]->x() - 2);
    QCOMPARE(w.ToolButton("cmdUser(0)")->text(), QStringLiteral("User 1"));
    QCOMPARE(w.ToolButton("cmdUser(4)")->toolTip(),
             QStringLiteral("Apply user defined button text (Right button: Set button text)"));
    // Index 2 sets cmdUser(2)'s text and tooltip together.
    w.SetUserButton(2, "Sig", "Insert my signature");
    QCOMPARE(w.ToolButton("cmdUser(2)")->text(), QStringLiteral("Sig"));
    QCOMPARE(w.ToolButton("cmdUser(2)")->toolTip(), QStringLiteral("Insert my signature"));
    resize->click();
    QVERIFY(!w.LowerToolBarVisible());
}

void TestMainWindow::recentFileItems()
{
    AppFixture f;
    f.usePlainFolders();
    // RecentFileN fills mnuRecentFile(N); "Not Used" hides mnuRecentFile(2).
    writeBytes(f.ctx.IniPath, "[Recent Files]\r\nRecentFile1=/web/a&b.htm\r\nRecentFile2=Not Used\r\n"
                              "RecentFile3=/web/c.htm\r\n");
    QStringList opened;
    f.fakeDocuments().onOpen = [&](const QString &p) { opened << p; return true; };
    MDIfrmMainForm w;
    QVERIFY(w.MenuItem("mnuRecentFile(0)")->isVisible());
    QVERIFY(w.MenuItem("mnuRecentFile(1)")->isVisible());
    QVERIFY(!w.MenuItem("mnuRecentFile(2)")->isVisible());
    QVERIFY(w.MenuItem("mnuRecentFile(3)")->isVisible());
    // The & is doubled so the menu shows it rather than taking it as a mnemonic; RecentFileItems
    // gives the raw paths and skips the unused entry.
    QCOMPARE(w.MenuItem("mnuRecentFile(1)")->text(), QStringLiteral("/web/a&&b.htm"));
    QCOMPARE(w.RecentFileItems(), (QStringList{"/web/a&b.htm", "/web/c.htm"}));
    w.MenuItem("mnuRecentFile(1)")->trigger();
    QCOMPARE(opened, QStringList{"/web/a&b.htm"});
}

void TestMainWindow::menuBarSwapsWithDocumentWindow()
{
    AppFixture f;
    f.usePlainFolders();
    MDIfrmMainForm w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QMenuBar *bar = w.menuBar();
    const QList<QMenu *> own = w.ShownMenus();
    // After addSubWindow the MDI area owns the window and deletes it.
    auto *doc = new DocumentWindow;
    w.mdiArea()->addSubWindow(doc);
    doc->show();
    w.mdiArea()->setActiveSubWindow(doc);
    // The document's menus replace the main ones in the same menu bar object, which is never
    // recreated.
    QTRY_COMPARE(w.ShownMenus(), (QList<QMenu *>{doc->file, doc->edit}));
    QCOMPARE(w.menuBar(), bar);
    // A window without menus of its own shows the main menus.
    auto *plain = w.mdiArea()->addSubWindow(new QWidget);
    plain->show();
    w.mdiArea()->setActiveSubWindow(plain);
    QTRY_COMPARE(w.ShownMenus(), own);
    w.mdiArea()->setActiveSubWindow(doc);
    QTRY_COMPARE(w.ShownMenus().size(), 2);
    // The last document closed: the main menus come back, intact.
    delete plain;
    delete doc;
    // After the last document goes, the original menus return, still with their items.
    QTRY_COMPARE(w.ShownMenus(), own);
    QCOMPARE(w.menuBar(), bar);
    QVERIFY(w.MenuItem("mnuFExit"));
    // A document still open when the window goes takes nothing with it.
    auto *last = new DocumentWindow;
    w.mdiArea()->addSubWindow(last);
    last->show();
    w.mdiArea()->setActiveSubWindow(last);
}

void TestMainWindow::tabKeyGoesToDocument()
{
    AppFixture f;
    f.usePlainFolders();
    bool documentActive = true;
    int tabs = 0;
    f.fakeDocuments().onInsertTab = [&] {
        if (documentActive)
            ++tabs;
        return documentActive;
    };
    MDIfrmMainForm w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget *target = w.mdiArea()->viewport();
    // Sends Tab straight to the MDI viewport and returns whether it was accepted.
    const auto press = [&](Qt::KeyboardModifiers mods, bool repeat = false) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Tab, mods, QStringLiteral("\t"), repeat);
        QApplication::sendEvent(target, &e);
        return e.isAccepted();
    };
    press(Qt::NoModifier);
    QCOMPARE(tabs, 1);
    // Repeats, Alt+Tab and Ctrl+Tab never reach onInsertTab; only a plain, first Tab does.
    press(Qt::NoModifier, true);  // held down: repeats are not taken
    press(Qt::AltModifier);
    press(Qt::ControlModifier);   // Ctrl+Tab stays with the windows
    QCOMPARE(tabs, 1);
    documentActive = false;
    // With no document the hook declines, and the count stays at 1.
    press(Qt::NoModifier);
    QCOMPARE(tabs, 1);
}

void TestMainWindow::aboutAndSplash()
{
    AppFixture f;
    f.usePlainFolders();
    MDIfrmMainForm w;
    int aboutWidth = 0;
    f.prompter.expectDialog("frmSplashScreen", [&](QDialog &d) {
        auto &about = static_cast<frmSplashScreen &>(d);
        aboutWidth = about.width();
        // QCOMPARE returns with no value on failure, which the int-returning callback cannot use,
        // so the checks run inside a void lambda.
        [&] {
            QCOMPARE(about.mode(), SplashMode::About);
            QCOMPARE(about.windowTitle(), QStringLiteral("Fernhollow presents...."));
            QCOMPARE(about.lblVersion->text(), QStringLiteral("Version 1.0.5  3/25/97"));
            QCOMPARE(about.cmdOK->text(), QStringLiteral("&Continue"));
        }();
        // Continue closes it; it never goes by itself.
        QTimer::singleShot(1500, about.cmdOK, &QPushButton::click);
        QElapsedTimer t;
        t.start();
        const int result = about.exec();
        // Wrapped in a lambda for the same reason as the QCOMPAREs above.
        [&] { QVERIFY(t.elapsed() >= 1400); }();
        return result;
    });
    w.MenuItem("mnuAboutMarkwell")->trigger();
    QCOMPARE(f.prompter.pending(), 0);
    // The about box is 9525 / 15 = 635 pixels wide.
    QCOMPARE(aboutWidth, 9525 / 15);

    // The splash shows only its left half and goes after a second.
    int splashWidth = 0;
    qint64 shownFor = 0;
    f.prompter.expectDialog("frmSplashScreen", [&](QDialog &d) {
        splashWidth = d.width();
        QElapsedTimer t;
        t.start();
        QTimer::singleShot(5000, &d, &QDialog::reject); // a safety net only
        const int result = d.exec();
        shownFor = t.elapsed();
        return result;
    });
    MDIfrmMainForm::ShowSplash();
    // With integer division: 9525 / 15 / 2 = 317, plus 100 / 15 = 6, gives 323 pixels.
    QCOMPARE(splashWidth, 9525 / 15 / 2 + 100 / 15);
    // It must last close to a second and go well before the 5000 ms reject.
    QVERIFY2(shownFor >= 900 && shownFor < 4000, QByteArray::number(shownFor));
    QVERIFY(f.prompter.unexpected().isEmpty());
}

void TestMainWindow::screenshot()
{
    AppFixture f;
    f.usePlainFolders();
    f.ctx.settings.LowerToolBarVisible = true;
    MDIfrmMainForm w;
    w.resize(1024, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Fills the status line with cmdOpen's help text, so its panel has something to show.
    w.SetStatusLine(Commands().find(Surface::MainToolBar, "cmdOpen")->statusText);
    QApplication::processEvents();
    // Every panel fits on a 1024-pixel-wide screen.
    QVERIFY(w.p3d[8]->geometry().right() <= w.width());
    QVERIFY(w.picToolBar->minimumSizeHint().width() <= 1024);
    QVERIFY(showsSomething(&w, w.p3d[8]));
    QVERIFY(showsSomething(&w, w.p3dStatus));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
