// The browser list window: adding, renaming and removing browsers, what Close
// makes of the edits, and the list's way through the INI file.

#include "EditorProgram.h"

#include "frmBrowsers.h"
#include "frmPopUpMenus.h"
#include "modBrowserMenus.h"
#include "modPreview.h"
#include "modSettings.h"
#include "Document.h"
#include "CommandTable.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

struct Program : EditorProgram {
    Program()
    {
        Settings &s = f.ctx.settings;
        // Each entry is given path first and name second, while names() prints name before path,
        // so the expected strings read "Alpha,/opt/web/alpha".
        s.Browsers = {{QStringLiteral("/opt/web/alpha"), QStringLiteral("Alpha")},
                      {QStringLiteral("/opt/web/beta"), QStringLiteral("Beta")}};
        // SelectBrowser counts from 1: 1 makes Alpha current here, and focusAloneChoosesNothing's
        // SelectBrowser(2) yields Beta. The popup menu is built after the list is set, so it
        // starts with both browsers.
        SelectBrowser(1);
        PopUpMenus()->SetBrowserMenu();
    }
};

// Row texts in list order, so both list boxes of the window can be compared as plain string lists.
QStringList rows(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Only visible actions count and each separator becomes "-", so a Test menu with two browsers
// reads {"Alpha", "Beta", "-", "Internal viewer"}.
QStringList captions(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        if (a->isVisible())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// Renders each entry as "name,path", the stored form, so a stray comma or untrimmed space in a
// name shows in the comparison.
QStringList names(const QList<BrowserEntry> &list)
{
    QStringList texts;
    for (const BrowserEntry &e : list)
        texts << e.Name + QLatin1Char(',') + e.Path;
    return texts;
}

} // namespace

// Each test builds its own Program, so every one starts from Alpha and Beta with Alpha current and
// sees no edits from earlier tests.
class TestBrowserWindow : public QObject {
    Q_OBJECT
private slots:
    void add_data();
    void add();
    void rename_data();
    void rename();
    void remove();
    void listsStayInStep();
    void focusAloneChoosesNothing();
    void closeMakesTheSelectionCurrent();
    void closeWithEmptyList();
    void everyWayOfClosingIsClose();
    void menuOpensTheWindow();
    void testMenuFollowsTheList();
    void roundTripThroughIni();
};

void TestBrowserWindow::add_data()
{
    QTest::addColumn<QString>("chosen");            // "" = the file dialog is cancelled
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("added");             // "name,path" or ""

    // Spaces around both the chosen path and the typed name must be trimmed before the entry is
    // stored.
    QTest::newRow("program and name") << " /usr/bin/navigator " << std::optional<QString>(" Navigator ")
                                      << "Navigator,/usr/bin/navigator";
    // A name of spaces trims to empty, and an empty name is treated like a cancelled prompt.
    QTest::newRow("blank name adds nothing") << "/usr/bin/navigator" << std::optional<QString>("  ") << "";
    QTest::newRow("name cancelled") << "/usr/bin/navigator" << std::optional<QString>() << "";
    // With the file dialog cancelled the name prompt is never shown, which is why add() queues no
    // input answer in this row.
    QTest::newRow("no program") << "" << std::optional<QString>() << "";
    // The list is stored as "name,path": a comma may not end the name early.
    QTest::newRow("comma in the name") << "/usr/bin/w" << std::optional<QString>("Web, beta") << "Web beta,/usr/bin/w";
}

void TestBrowserWindow::add()
{
    QFETCH(QString, chosen);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, added);

    Program p;
    // Answers are queued in the order the window asks; pending() == 0 afterwards proves every
    // queued prompt was really shown, so the name prompt appears exactly when a program was
    // chosen.
    p.f.prompter.expectOpenFile(chosen);
    if (!chosen.isEmpty())
        p.f.prompter.expectInput(QStringLiteral("Enter an identifying name for this browser"), answer);
    frmBrowsers list;
    list.cmdAddBrowser->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    const auto &asked = p.f.prompter.asked();
    QCOMPARE(asked.first().title, QStringLiteral("Select a browser to use as an HTML test program"));
    if (!chosen.isEmpty())
        QCOMPARE(asked.at(1).title, QStringLiteral("Browser name"));
    // The window edits only its own rows; settings and menus take the result on Close, so all
    // checks come after this click.
    list.cmdClose->click();

    QStringList expected{QStringLiteral("Alpha,/opt/web/alpha"), QStringLiteral("Beta,/opt/web/beta")};
    if (!added.isEmpty())
        expected << added;
    QCOMPARE(names(p.f.ctx.settings.Browsers), expected);
    // The popup menu is rebuilt on Close, so its browser item count tracks the stored list: 2 when
    // nothing is added, 3 when one is.
    QCOMPARE(PopUpMenus()->BrowserItemCount, int(expected.size()));
}

void TestBrowserWindow::rename_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("name");
    QTest::newRow("new name") << std::optional<QString>(" Beta 2 ") << "Beta 2";
    QTest::newRow("blank keeps the old") << std::optional<QString>(" ") << "Beta";
    QTest::newRow("cancel keeps the old") << std::optional<QString>() << "Beta";
}

void TestBrowserWindow::rename()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, name);
    Program p;
    p.f.prompter.expectInput(QStringLiteral("Enter a new name for this browser"), answer);
    frmBrowsers list;
    // Row 1 is Beta (rows count from 0); the double-click also makes the same row current in the
    // paths list.
    list.lstBrowserNames_DblClick(1);
    QCOMPARE(p.f.prompter.asked().first().title, QStringLiteral("Browser name"));
    QCOMPARE(list.lstBrowserPaths->currentRow(), 1);
    QCOMPARE(rows(list.lstBrowserNames), QStringList({"Alpha", name}));
    // Renaming touches only the name; the path column keeps its text.
    QCOMPARE(rows(list.lstBrowserPaths), QStringList({"/opt/web/alpha", "/opt/web/beta"}));
}

void TestBrowserWindow::remove()
{
    Program p;
    frmBrowsers list;
    // Nothing selected: nothing goes.
    list.cmdRemove->click();
    QCOMPARE(list.lstBrowserNames->count(), 2);
    list.lstBrowserNames->setCurrentRow(0);
    list.cmdRemove->click();
    QCOMPARE(rows(list.lstBrowserNames), QStringList{"Beta"});
    QCOMPARE(rows(list.lstBrowserPaths), QStringList{"/opt/web/beta"});
    // Nothing changes outside before Close.
    QCOMPARE(p.f.ctx.settings.BrowserCount(), 2);
    // With no row selected when Close runs, the current browser is left alone, which the Alpha
    // check below depends on.
    list.lstBrowserPaths->clearSelection();
    list.cmdClose->click();
    QCOMPARE(names(p.f.ctx.settings.Browsers), QStringList{"Beta,/opt/web/beta"});
    // Without a selection the current browser stays, even when removed.
    QCOMPARE(p.f.ctx.settings.BrowserPath, QStringLiteral("/opt/web/alpha"));
    // The popup menu drops Alpha even though Alpha stays the current path setting.
    QCOMPARE(captions(PopUpMenus()->mnuBrowsers), QStringList({"Beta", "-", "Internal viewer"}));
}

void TestBrowserWindow::listsStayInStep()
{
    Program p;
    // Forty extra entries make 42 rows, enough that both lists can scroll to 12 and 20; the window
    // is shown so the scroll bars get real ranges.
    for (int i = 0; i < 40; ++i)
        p.f.ctx.settings.Browsers.append({QStringLiteral("/opt/b%1").arg(i), QStringLiteral("B%1").arg(i)});
    frmBrowsers list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Selecting or scrolling either list must move the other to the same row or scroll value, in
    // both directions.
    list.lstBrowserPaths->setCurrentRow(7);
    QCOMPARE(list.lstBrowserNames->currentRow(), 7);
    list.lstBrowserNames->setCurrentRow(3);
    QCOMPARE(list.lstBrowserPaths->currentRow(), 3);
    list.lstBrowserPaths->verticalScrollBar()->setValue(12);
    QCOMPARE(list.lstBrowserNames->verticalScrollBar()->value(), 12);
    list.lstBrowserNames->verticalScrollBar()->setValue(20);
    QCOMPARE(list.lstBrowserPaths->verticalScrollBar()->value(), 20);
    list.cmdClose->click();
}

void TestBrowserWindow::focusAloneChoosesNothing()
{
    Program p;
    // Beta becomes current, so a focus event that wrongly picked a row would show up as Alpha
    // after Close.
    SelectBrowser(2);
    frmBrowsers list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (QListWidget *box : {list.lstBrowserNames, list.lstBrowserPaths}) {
        box->setFocus();
        // A tab-reason FocusIn is sent by hand as well, since setFocus alone may not deliver the
        // event while the window is inactive.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
    }
    list.cmdClose->click();
    QCOMPARE(p.f.ctx.settings.BrowserPath, QStringLiteral("/opt/web/beta"));
    QCOMPARE(p.f.ctx.settings.BrowserName, QStringLiteral("Beta"));
}

void TestBrowserWindow::closeMakesTheSelectionCurrent()
{
    Program p;
    Document *w = p.open(QStringLiteral("x"));
    Settings &s = p.f.ctx.settings;
    // Starting with the internal viewer on shows that choosing a browser on Close turns it off.
    s.UseInternalViewer = true;
    p.f.prompter.expectOpenFile(QStringLiteral("/usr/local/bin/gamma"));
    p.f.prompter.expectInput(QString(), QStringLiteral("Gamma"));
    frmBrowsers list;
    list.cmdAddBrowser->click();
    // Row 2 is Gamma, appended after Alpha and Beta by the click above.
    list.lstBrowserNames->setCurrentRow(2);
    list.cmdClose->click();

    QVERIFY(!s.UseInternalViewer);
    QCOMPARE(s.BrowserPath, QStringLiteral("/usr/local/bin/gamma"));
    QCOMPARE(s.BrowserName, QStringLiteral("Gamma"));
    // For this path and name the service name comes out as "gamma".
    QCOMPARE(s.BrowserServiceName, QStringLiteral("gamma"));
    // An already open document's Test button tooltip is updated on Close to name the new browser.
    QCOMPARE(documentButton(w, QStringLiteral("cmdTest"))->toolTip(), QStringLiteral("Preview using Gamma; Right button: Select alternate browser"));
    // The menus follow the list.
    QCOMPARE(captions(PopUpMenus()->mnuBrowsers), QStringList({"Alpha", "Beta", "Gamma", "-", "Internal viewer"}));
    // Document menu items are numbered from 1, so mnuBrowser(3) is the third browser.
    QAction *third = documentMenuItem(w, QStringLiteral("mnuBrowser(3)"));
    QVERIFY(third);
    QCOMPARE(third->text(), QStringLiteral("Gamma"));
}

void TestBrowserWindow::closeWithEmptyList()
{
    Program p;
    Document *w = p.open(QStringLiteral("x"));
    Document *other = p.open(QStringLiteral("y"));
    frmBrowsers list;
    for (int i = 0; i < 2; ++i) {
        // Row 0 is removed twice because Beta moves up to row 0 once Alpha goes.
        list.lstBrowserPaths->setCurrentRow(0);
        list.cmdRemove->click();
    }
    p.f.prompter.expectMessage(QStringLiteral("No browsers have been selected. You will need to select at least one "
                                              "browser before you can test your work."));
    list.cmdClose->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    // The empty-list warning is informational and is shown on Close, not at each removal.
    QCOMPARE(p.f.prompter.asked().first().icon, MsgIcon::Information);
    QCOMPARE(p.f.ctx.settings.BrowserCount(), 0);
    // No menu keeps an item for a browser that is gone.
    QCOMPARE(captions(PopUpMenus()->mnuBrowsers), QStringList{"Internal viewer"});
    // Every open document loses its browser items, not only the one opened last.
    for (Document *window : {w, other})
        QVERIFY(!documentMenuItem(window, QStringLiteral("mnuBrowser(1)")));
}

void TestBrowserWindow::everyWayOfClosingIsClose()
{
    Program p;
    {
        frmBrowsers list;
        list.lstBrowserPaths->setCurrentRow(0);
        list.cmdRemove->click();
        // reject() takes the same path as Close: the removal reaches settings and the popup menu
        // at once.
        list.reject(); // Esc, or the title bar's close box
        QCOMPARE(names(p.f.ctx.settings.Browsers), QStringList{"Beta,/opt/web/beta"});
        QCOMPARE(PopUpMenus()->BrowserItemCount, 1);
    }
    {
        frmBrowsers list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // This window is rebuilt from the stored list, which now holds only Beta, so row 0 is Beta
        // and close() must make it current.
        list.lstBrowserPaths->setCurrentRow(0);
        list.close();
        QCOMPARE(p.f.ctx.settings.BrowserPath, QStringLiteral("/opt/web/beta"));
    }
}

void TestBrowserWindow::menuOpensTheWindow()
{
    Program p;
    p.f.prompter.expectDialog(QStringLiteral("frmBrowsers"), [](QDialog &d) {
        auto &list = static_cast<frmBrowsers &>(d);
        const QString label = list.lblInstructions->text();
        // On a wrong label or title the handler rejects without choosing a row, so BrowserName
        // stays Alpha and the check below fails.
        if (!label.startsWith(QLatin1String("Use the \"Add browser...\" button")) || d.windowTitle() != "Browser list")
            return int(QDialog::Rejected);
        // Row 1 is Beta; accepting closes the window the same way Close does.
        list.lstBrowserPaths->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    // With no document window open.
    QVERIFY(RunCommand(QStringLiteral("mnuEnterTestProgramName")));
    QCOMPARE(p.f.prompter.pending(), 0);
    QCOMPARE(p.f.ctx.settings.BrowserName, QStringLiteral("Beta"));
}

// Each document's Test submenu lists the browsers above the internal viewer:
// a new document from its creation on, every open one when the list changes.
void TestBrowserWindow::testMenuFollowsTheList()
{
    Program p;
    Document *w = p.open();
    const auto shown = [](Document *window) {
        return captions(documentMenu(window, QStringLiteral("mnuTest")));
    };
    QCOMPARE(shown(w), QStringList({"Alpha", "Beta", "-", "Internal viewer"}));
    Settings &s = p.f.ctx.settings;
    // The list is edited directly, past the window, so RefreshBrowserMenus is called to rebuild
    // the menus of open documents.
    s.Browsers.removeFirst();
    RefreshBrowserMenus();
    QCOMPARE(shown(w), QStringList({"Beta", "-", "Internal viewer"}));
    QCOMPARE(documentMenuItem(w, QStringLiteral("mnuBrowser(1)"))->text(), QStringLiteral("Beta"));
    // Shrinking the list must remove surplus items, not just rename them, so mnuBrowser(2) is
    // gone.
    QVERIFY(!documentMenuItem(w, QStringLiteral("mnuBrowser(2)")));
    s.Browsers.append({QStringLiteral("/opt/web/gamma"), QStringLiteral("Gamma")});
    // A document opened later builds its Test menu from the current list without any refresh call.
    Document *later = p.open();
    QCOMPARE(shown(later), QStringList({"Beta", "Gamma", "-", "Internal viewer"}));
    s.Browsers.clear();
    RefreshBrowserMenus();
    for (Document *window : {w, later})
        QCOMPARE(shown(window), QStringList({"Internal viewer"}));
}

void TestBrowserWindow::roundTripThroughIni()
{
    Program p;
    // A path with a space checks that the saved "name,path" text survives reading back whole.
    p.f.prompter.expectOpenFile(QStringLiteral("/opt/web/gamma browser"));
    p.f.prompter.expectInput(QString(), QStringLiteral("Gamma"));
    p.f.prompter.expectInput(QString(), QStringLiteral("First"));
    {
        frmBrowsers list;
        // Steps: Gamma is added as row 2, row 0 Alpha is renamed First, row 1 Beta is removed, and
        // row 1, now Gamma, is chosen, giving First and Gamma with Gamma current.
        list.cmdAddBrowser->click();
        list.lstBrowserNames_DblClick(0);
        list.lstBrowserPaths->setCurrentRow(1);
        list.cmdRemove->click();
        list.lstBrowserPaths->setCurrentRow(1);
        list.cmdClose->click();
    }
    SaveSettings();
    // The in-memory list and current path are cleared so the checks below can only pass on values
    // read back from the INI file.
    p.f.ctx.settings.Browsers.clear();
    p.f.ctx.settings.BrowserPath.clear();
    // LoadTesterOptions restores the current browser path; LoadBrowserList restores the entries,
    // and the current name Gamma must match that path.
    LoadTesterOptions();
    LoadBrowserList();
    QCOMPARE(names(p.f.ctx.settings.Browsers), QStringList({"First,/opt/web/alpha", "Gamma,/opt/web/gamma browser"}));
    QCOMPARE(p.f.ctx.settings.BrowserPath, QStringLiteral("/opt/web/gamma browser"));
    QCOMPARE(p.f.ctx.settings.BrowserName, QStringLiteral("Gamma"));

    // An emptied list stays empty.
    {
        frmBrowsers list;
        for (int i = 0; i < 2; ++i) {
            list.lstBrowserPaths->setCurrentRow(0);
            list.cmdRemove->click();
        }
        p.f.prompter.expectMessage(QStringLiteral("No browsers have been selected"));
        list.cmdClose->click();
    }
    SaveSettings();
    // The file still held First and Gamma from the earlier save; reading back zero entries shows
    // the emptied list was written over them.
    LoadBrowserList();
    QCOMPARE(p.f.ctx.settings.BrowserCount(), 0);
}

QTEST_MAIN(TestBrowserWindow)
#include "tst_browserwindow.moc"
