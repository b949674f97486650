// The popup menus: style tags, the right-button menu and the browsers.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "StartupServices.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "frmPopUpMenus.h"
#include "modEditor.h"
#include "modTagInsert.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

namespace {

struct Program : EditorProgram {
    // Looks a popup-menu action up by name in the item table. An unknown name yields a null
    // pointer, which browsers() uses to show that "mnuBrowser(2)" is gone.
    QAction *item(const char *name) const { return PopUpMenus()->items.value(QString::fromLatin1(name)); }
    // Lists a menu as the user sees it, top to bottom. Hidden actions are skipped and each visible
    // separator becomes "-", so a whole menu can be compared as one string list.
    QStringList captions(QMenu *menu) const
    {
        QStringList out;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
};

} // namespace

class TestPopupMenus : public QObject {
    Q_OBJECT

private slots:
    // Clears the system clipboard before every test, so the copy check in rightButtonEdit cannot
    // pass on text that an earlier test left behind.
    void init() { QGuiApplication::clipboard()->clear(); }

    void styles_data();
    void styles();
    void stylesWithoutDocument_data();
    void stylesWithoutDocument();
    void rightButtonTags_data();
    void rightButtonTags();
    void rightButtonEdit();
    void rightButtonOpens();
    void mainWindowButtons();
    void browsers();
};

// Each row names an action, the lower-case setting and the text expected after the action is
// triggered on "abcd". Rows with lower set expect lower-case tags and the others expect upper-case
// tags, so both spellings are covered.
void TestPopupMenus::styles_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("result");

    // "a[bc]d" with "bc" selected.
    QTest::newRow("bold") << "mnuBold" << false << "a<B>bc</B>d";
    QTest::newRow("center lower") << "mnuCenter" << true << "a<center>bc</center>d";
    QTest::newRow("cite upper") << "mnuCite" << false << "a<CITE>bc</CITE>d";
    QTest::newRow("fixed") << "mnuFixed" << false << "a<TT>bc</TT>d";
    QTest::newRow("quote lower") << "mnuQuote" << true << "a<blockquote>bc</blockquote>d";
    QTest::newRow("sample") << "mnuSample" << false << "a<SAMP>bc</SAMP>d";
    QTest::newRow("superscript") << "mnuSuperscript" << false << "a<SUP>bc</SUP>d";
    // A comment wraps the selection in the same way but has no letters whose case could follow the
    // setting.
    QTest::newRow("comment") << "mnuComment" << false << "a<!--bc-->d";
    QTest::newRow("rmb strong") << "mnuRMBStrong" << true << "a<strong>bc</strong>d";
    QTest::newRow("rmb address") << "mnuRMBAddress" << false << "a<ADDRESS>bc</ADDRESS>d";
}

void TestPopupMenus::styles()
{
    QFETCH(QString, item);
    QFETCH(bool, lower);
    QFETCH(QString, result);

    // Each row builds a fresh program, so settings and open windows do not carry over from the row
    // before.
    Program p;
    // The case flag is set before the trigger, so the inserted tags follow it.
    p.f.ctx.settings.LowerCaseFlag = lower;
    // Opens a document holding "abcd" with offsets 1 to 3 selected, which is the "bc" that every
    // row wraps.
    Document *w = p.open(QStringLiteral("abcd"), 1, 3);
    QAction *a = PopUpMenus()->items.value(item);
    QVERIFY(a);
    a->trigger();
    QCOMPARE(w->Editor()->TextAll(), result);
    // Wrapping a selection in an open document must raise no prompt that the script did not
    // expect.
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// Rows for items triggered with no document open. Each gives the text of the new document and the
// caret offset, which lands after the first tag: 3 after "<B>" and 6 after "<SAMP>".
void TestPopupMenus::stylesWithoutDocument_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");

    QTest::newRow("bold") << "mnuBold" << "<B></B>" << 3;
    // Sample offers a new document like the others.
    QTest::newRow("sample") << "mnuSample" << "<SAMP></SAMP>" << 6;
    // The first right-button tag has no closing tag, so the caret ends after "<P>", at offset 3.
    QTest::newRow("rmb tag") << "rmb(0)" << "<P>" << 3;
}

void TestPopupMenus::stylesWithoutDocument()
{
    QFETCH(QString, item);
    QFETCH(QString, result);
    QFETCH(int, caret);

    Program p;
    QAction *a = PopUpMenus()->items.value(item);
    // The first answer is Cancel, and the item must then open no window.
    p.f.prompter.expectMessage("must be open", Answer::Cancel);
    a->trigger();
    QCOMPARE(p.windows(), 0);

    // Answered OK, the same item opens one new document holding only the tag.
    p.f.prompter.expectMessage("must be open", Answer::OK);
    a->trigger();
    QCOMPARE(p.windows(), 1);
    Document *w = ActiveDocument();
    QVERIFY(w);
    QCOMPARE(w->Editor()->TextAll(), result);
    // Start and end are both the caret, so nothing is left selected.
    QCOMPARE(w->Editor()->SelStartOffset(), caret);
    QCOMPARE(w->Editor()->SelEndOffset(), caret);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestPopupMenus::rightButtonTags_data()
{
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("captions");

    // The nine right-button captions in menu order. In the upper-case row, rmb[2] is "<BR>" and
    // rmb[8] is "</OL>".
    QTest::newRow("upper") << false << "<P> </P> <BR> <HR> <LI> <UL> </UL> <OL> </OL>";
    QTest::newRow("lower") << true << "<p> </p> <br> <hr> <li> <ul> </ul> <ol> </ol>";
}

void TestPopupMenus::rightButtonTags()
{
    QFETCH(bool, lower);
    QFETCH(QString, captions);

    Program p;
    // Opens "xy" with the caret at offset 1, between the two letters.
    Document *w = p.open(QStringLiteral("xy"), 1);
    // Re-cased on every opening.
    p.f.ctx.settings.LowerCaseFlag = !lower;
    ShowRightMouseButtonMenu(QPoint(10, 10));
    PopUpMenus()->mnuRightMouseButton->close();
    p.f.ctx.settings.LowerCaseFlag = lower;
    ShowRightMouseButtonMenu(QPoint(10, 10));
    QStringList shown;
    for (QAction *a : PopUpMenus()->rmb)
        shown << a->text();
    QCOMPARE(shown.join(QLatin1Char(' ')), captions);
    PopUpMenus()->mnuRightMouseButton->close();

    // Each trigger inserts its caption at the caret and moves the caret past it. In upper case,
    // "<BR>" then "</OL>" give "x<BR></OL>y" and a caret of 1+4+5 = 10.
    PopUpMenus()->rmb[2]->trigger();
    PopUpMenus()->rmb[8]->trigger();
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("x") + shown[2] + shown[8] + QStringLiteral("y"));
    QCOMPARE(w->Editor()->SelStartOffset(), 1 + int(shown[2].size() + shown[8].size()));
}

void TestPopupMenus::rightButtonEdit()
{
    Program p;
    // "abcdef" with "bc" selected. Copy must put "bc" on the clipboard and leave the text
    // unchanged.
    Document *w = p.open(QStringLiteral("abcdef"), 1, 3);
    p.item("mnuEditCopy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("abcdef"));
    // Cut removes "bc", leaving "adef". The caret is then put at 4, the end, so the paste gives
    // "adefbc" with the caret after the pasted text, at 6.
    p.item("mnuEditCut")->trigger();
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("adef"));
    w->Editor()->setSelStartOffset(4);
    w->Editor()->setSelEndOffset(4);
    p.item("mnuEditPaste")->trigger();
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("adefbc"));
    QCOMPARE(w->Editor()->SelStartOffset(), 6);

    p.f.ctx.settings.LowerCaseFlag = false;
    // Selects both CR LF lines whole (offsets 0 to 8). With upper case, the numbered-list item
    // must produce text starting with "<OL>" and containing "<LI>two".
    w->Editor()->setTextAll(QStringLiteral("one\r\ntwo"));
    w->Editor()->setSelStartOffset(0);
    w->Editor()->setSelEndOffset(8);
    p.item("mnuRMBNumList")->trigger();
    QVERIFY(w->Editor()->TextAll().startsWith(QLatin1String("<OL>")));
    QVERIFY(w->Editor()->TextAll().contains(QLatin1String("<LI>two")));
    // The spelling checker is plugged in.
    QVERIFY(p.item("mnuSpellCheck")->isEnabled());
}

void TestPopupMenus::rightButtonOpens()
{
    Program p;
    Document *w = p.open(QStringLiteral("x"));
    QMenu *menu = PopUpMenus()->mnuRightMouseButton;
    // A left press on the editor opens nothing.
    emit w->Editor()->mouseDown(1, 0, QPoint(3, 3));
    QVERIFY(!menu->isVisible());
    // The same press with button code 2 opens the menu, where code 1 did not.
    emit w->Editor()->mouseDown(2, 0, QPoint(3, 3));
    QVERIFY(menu->isVisible());
    menu->close();
    // A right press on the tool bar strip (not on a button).
    QWidget *strip = w->View()->findChild<QWidget *>(QStringLiteral("picButtons"));
    QVERIFY(strip);
    // A point two pixels inside the strip's lower-right corner. The next check ensures no child
    // widget sits there, so the press lands on the strip itself.
    QPoint free(strip->width() - 2, strip->height() - 2);
    QVERIFY(!strip->childAt(free));
    QTest::mousePress(strip, Qt::LeftButton, {}, free);
    QVERIFY(!menu->isVisible());
    QTest::mousePress(strip, Qt::RightButton, {}, free);
    QVERIFY(menu->isVisible());
    menu->close();
    // Not on a button of the strip.
    QTest::mousePress(documentButton(w, QStringLiteral("cmdCut")), Qt::RightButton);
    QVERIFY(!menu->isVisible());
}

void TestPopupMenus::mainWindowButtons()
{
    Program p;
    // The popup menus must be registered as a service of the program context.
    QVERIFY(p.f.ctx.service<PopupMenus>());
    QVERIFY(RunCommand(QStringLiteral("cmdStyles")));
    QVERIFY(PopUpMenus()->mnuStyles->isVisible());
    PopUpMenus()->mnuStyles->close();
    // The first five visible captions, with each shortcut text after a tab and the separator shown
    // as "-".
    QCOMPARE(p.captions(PopUpMenus()->mnuStyles).mid(0, 5),
             QStringList({"&Bold\tCtrl+B", "&Italic\tCtrl+I", "&Underline\tCtrl+U", "-", "&Center"}));
    // Twenty-two visible entries in all, separators included.
    QCOMPARE(p.captions(PopUpMenus()->mnuStyles).size(), 22);
    QCOMPARE(p.item("mnuBold")->property("HelpContextID").toInt(), 27);
    // Menu shortcut texts only: the keys belong to the document window.
    QVERIFY(p.item("mnuBold")->shortcut().isEmpty());

    // "Misc" needs a document.
    p.f.prompter.expectMessage("must be open", Answer::Cancel);
    // With no document open, the Misc button asks for one. Answered Cancel, it shows no menu.
    RunCommand(QStringLiteral("cmdTB2(2)"));
    QVERIFY(!PopUpMenus()->mnuRightMouseButton->isVisible());
    // Once a document is open, the same command shows the right-button menu.
    p.open();
    QVERIFY(RunCommand(QStringLiteral("cmdTB2(2)")));
    QVERIFY(PopUpMenus()->mnuRightMouseButton->isVisible());
    PopUpMenus()->mnuRightMouseButton->close();
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestPopupMenus::browsers()
{
    Program p;
    frmPopUpMenus *m = PopUpMenus();
    // With no browsers configured, only the internal viewer is visible and no browser items are
    // counted.
    QCOMPARE(p.captions(m->mnuBrowsers), QStringList({"Internal viewer"}));
    QCOMPARE(m->BrowserItemCount, 0);

    p.f.ctx.settings.Browsers = {{QStringLiteral("/usr/bin/a"), QStringLiteral("Alpha")},
                                 {QStringLiteral("/usr/bin/b"), QStringLiteral("Beta")}};
    // Rebuilds the menu from the settings: one item per browser, showing its caption, then a
    // separator and the internal viewer. BrowserItemCount follows the list length.
    m->SetBrowserMenu();
    QCOMPARE(p.captions(m->mnuBrowsers), QStringList({"Alpha", "Beta", "-", "Internal viewer"}));
    QCOMPARE(m->BrowserItemCount, 2);
    QVERIFY(p.item("mnuBrowser(1)")->isEnabled()); // the preview runs it

    // Shrinking the list to one browser removes the second browser's entry from the item table, as
    // the null lookup below shows.
    p.f.ctx.settings.Browsers = {{QStringLiteral("/usr/bin/c"), QStringLiteral("Gamma")}};
    m->SetBrowserMenu();
    QCOMPARE(p.captions(m->mnuBrowsers), QStringList({"Gamma", "-", "Internal viewer"}));
    QVERIFY(!p.item("mnuBrowser(2)"));

    p.f.ctx.settings.Browsers.clear();
    m->SetBrowserMenu();
    QCOMPARE(p.captions(m->mnuBrowsers), QStringList({"Internal viewer"}));
    // Emptied, the menu still holds three actions while only one is visible, so the other two stay
    // in the menu hidden.
    QCOMPARE(m->mnuBrowsers->actions().size(), 3);
}

QTEST_MAIN(TestPopupMenus)
#include "tst_popupmenus.moc"
