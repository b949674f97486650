// The URL Aidlet and its search window, in the running program: loading,
// views, delete and restore, transfer into a document, search.

#include "EditorProgram.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "frmListBox.h"
#include "frmShowText.h"
#include "frmURLSearch.h"
#include "Document.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Test fixture that opens the Aidlet through its menu command and keeps the window that
// frmListBox::Instance() returns. Dialogs and messages are answered by f.prompter from
// expectations queued beforehand, so each test queues an answer before the call that prompts.
struct Aidlet : EditorProgram {
    frmListBox *w = nullptr;
    Aidlet()
    {
        RunCommand(Cmd::Doc::mnuURLOpenURLAidlet);
        w = frmListBox::Instance();
    }
    // Writes the bytes to a temporary file and returns that same path, so the caller can hand it
    // straight to load() or to an open-file expectation.
    QString file(const QString &name, const QByteArray &bytes)
    {
        writeBytes(f.tempPath(name), bytes);
        return f.tempPath(name);
    }
    // The open-file answer must be queued before w->load, because load asks for the file while it
    // runs.
    void load(frmListBox::Source source, const QString &path)
    {
        f.prompter.expectOpenFile(path);
        w->load(source);
    }
    // Three lines and a trailing empty line give three items: the empty line is dropped. The third
    // item has a comma inside its comment, so views that split at the first comma show "C, c".
    void loadSample() { load(frmListBox::Source::UrlFile, file("s.url", "a.html,A\r\nb.html\r\nc.html,C, c\r\n\r\n")); }
    // Fails with every unexpected prompt, one per line, and then requires that each queued
    // expectation was used.
    void verifyScriptDone()
    {
        QVERIFY2(f.prompter.unexpected().isEmpty(), qPrintable(f.prompter.unexpected().join('\n')));
        QCOMPARE(f.prompter.pending(), 0);
    }
};

} // namespace

class TestUrlAidlet : public QObject {
    Q_OBJECT
private slots:
    void showsAndHidesWithF2();
    void loadsEveryFormat();
    void viewsAndCount();
    void deleteClearAndRestore();
    void appendThenRestoreListsEachOnce();
    void transferWithoutPreview();
    void transferSelectionAsText();
    void transferThroughPreviewAndRemove();
    void transferNeedsADocumentAndASelection();
    void saveList();
    void saveListKeepsItsEncoding_data();
    void saveListKeepsItsEncoding();
    void bookmarkWithACommaTransfers();
    void search();
};

// The command toggles the window. Hiding, by command or by the hide button, keeps both the list
// and the single instance.
void TestUrlAidlet::showsAndHidesWithF2()
{
    Aidlet a;
    QVERIFY(a.w);
    QVERIFY(a.w->isVisible());
    QCOMPARE(a.w->windowTitle(), QStringLiteral("URL Aidlet"));
    // Before anything is loaded, Transfer and Restore are both disabled.
    QVERIFY(!a.w->cmdTransfer->isEnabled());
    QVERIFY(!a.w->cmdRestore->isEnabled());
    a.loadSample();
    RunCommand(Cmd::Doc::mnuURLOpenURLAidlet);
    QVERIFY(!a.w->isVisible());
    RunCommand(Cmd::Doc::mnuURLOpenURLAidlet);
    QVERIFY(a.w->isVisible());
    // Hiding keeps the list.
    QCOMPARE(a.w->holdList().size(), 3);
    a.w->cmdhide->click();
    QVERIFY(!a.w->isVisible());
    // The same pointer comes back after hiding, so the window is hidden rather than rebuilt.
    QCOMPARE(frmListBox::Instance(), a.w);
    a.verifyScriptDone();
}

void TestUrlAidlet::loadsEveryFormat()
{
    Aidlet a;
    // A line of spaces is kept as an item, while a truly empty line is skipped, which gives two
    // items here.
    const QString url = a.file("l.url", "a.html,A\r\n\r\n   \r\n");
    a.load(frmListBox::Source::UrlFile, url);
    QCOMPARE(a.w->holdList(), (QStringList{"a.html,A", "   "}));
    QCOMPARE(a.w->windowTitle(), QStringLiteral("URL File: ") + url);

    // A Cello record holds two 1024-byte fields: "Home" plus 1020 zero bytes, then the URL plus
    // 1015 zero bytes. Each record becomes one "URL,description" item.
    QByteArray bmk = QByteArray("Home") + QByteArray(1020, '\0') + QByteArray("http://h/") + QByteArray(1015, '\0');
    a.load(frmListBox::Source::Cello, a.file("b.bmk", bmk));
    QCOMPARE(a.w->holdList(), QStringList{"http://h/,Home"});
    QVERIFY(a.w->windowTitle().startsWith(QStringLiteral("Cello Bookmarks: ")));

    // An ITEM line with a description and a quoted URL gives "h.html,Home". A URL line gives the
    // bare URL.
    a.load(frmListBox::Source::Mosaic, a.file("Mosaic.ini", "ITEM1=Home,\"h.html\"\r\nURL2=x.html\r\n"));
    QCOMPARE(a.w->holdList(), (QStringList{"h.html,Home", "x.html"}));
    QVERIFY(a.w->windowTitle().startsWith(QStringLiteral("From Mosaic.ini: ")));

    a.load(frmListBox::Source::Html, a.file("p.html", "<A HREF=\"one.html\">One</A>"));
    QCOMPARE(a.w->holdList(), QStringList{"one.html,One"});
    QVERIFY(a.w->windowTitle().startsWith(QStringLiteral("Extract URLS: ")));
    // Only the HTML source asks with the title "Select HTML File".
    QCOMPARE(a.f.prompter.asked().last().title, QStringLiteral("Select HTML File"));
    a.verifyScriptDone();
}

void TestUrlAidlet::viewsAndCount()
{
    Aidlet a;
    a.loadSample();
    // The status label shows the item count padded with spaces.
    QCOMPARE(a.w->lblStatus->text(), QStringLiteral(" 3  "));
    a.w->mnuViewUrls->trigger();
    QCOMPARE(a.w->viewRows(), (QStringList{"a.html", "b.html", "c.html"}));
    a.w->mnuViewComments->trigger();
    // The comments view shows the text after the first comma. An item with no comma, such as
    // "b.html", shows the whole item.
    QCOMPARE(a.w->viewRows(), (QStringList{"A", "b.html", "C, c"}));
    QVERIFY(a.w->mnuViewComments->isChecked() && !a.w->mnuViewBoth->isChecked());
    a.w->mnuViewBoth->trigger();
    QCOMPARE(a.w->viewRows(), a.w->holdList());
    a.verifyScriptDone();
}

void TestUrlAidlet::deleteClearAndRestore()
{
    Aidlet a;
    a.loadSample();
    a.w->mnuViewUrls->trigger();
    // Row numbers refer to rows of the current view. Deleting rows 0 and 2 removes their whole
    // items from the list.
    a.w->selectRows({0, 2});
    a.w->cmdDelete->click();
    QCOMPARE(a.w->holdList(), QStringList{"b.html"});
    QCOMPARE(a.w->viewRows(), QStringList{"b.html"});
    QCOMPARE(a.w->lblStatus->text(), QStringLiteral(" 1  "));

    // Clearing asks first. Cancel keeps the one remaining item, and OK empties the list.
    a.f.prompter.expectMessage(QStringLiteral("Clear all links from the list box?"), Answer::Cancel);
    a.w->clearNow();
    QCOMPARE(a.w->holdList().size(), 1);
    a.f.prompter.expectMessage(QStringLiteral("Clear all links from the list box?"), Answer::OK);
    a.w->clearNow();
    QVERIFY(a.w->holdList().isEmpty());
    QVERIFY(!a.w->cmdTransfer->isEnabled());
    // Once the list is empty, Transfer turns off and Restore turns on.
    QVERIFY(a.w->cmdRestore->isEnabled());
    // Clearing an empty list only reports it, without asking.
    a.f.prompter.expectMessage(QStringLiteral("List is empty. Nothing to clear."));
    a.w->clearNow();

    // Restore returns all three loaded items, not just the one left after the delete, so the
    // backup is taken at load time.
    a.w->cmdRestore->click();
    QCOMPARE(a.w->holdList().size(), 3);
    QCOMPARE(a.w->viewRows(), (QStringList{"a.html", "b.html", "c.html"}));

    a.w->cmdSelectAll->click();
    QCOMPARE(a.w->selectedRows(), (QList<int>{0, 1, 2}));
    a.verifyScriptDone();
}

void TestUrlAidlet::appendThenRestoreListsEachOnce()
{
    Aidlet a;
    a.loadSample();
    // In append mode a load adds to the list: 3 + 1 = 4 items.
    a.w->mnuAppend->trigger();
    a.load(frmListBox::Source::UrlFile, a.file("d.url", "d.html,D\r\n"));
    QCOMPARE(a.w->holdList().size(), 4);
    // After an append, restore gives each of the four items once.
    a.w->restore();
    QCOMPARE(a.w->holdList(), (QStringList{"a.html,A", "b.html", "c.html,C, c", "d.html,D"}));
    // A load in clear mode starts the backup afresh.
    a.w->mnuClearFirst->trigger();
    a.load(frmListBox::Source::UrlFile, a.file("e.url", "e.html\r\n"));
    a.w->restore();
    QCOMPARE(a.w->holdList(), QStringList{"e.html"});
    a.verifyScriptDone();
}

void TestUrlAidlet::transferWithoutPreview()
{
    Aidlet a;
    // The document "[]" with position 1 receives the inserted text between the brackets.
    Document *doc = a.open(QStringLiteral("[]"), 1);
    a.loadSample();
    a.w->chkPreview->setChecked(false);
    a.w->mnuConvert->setChecked(true);
    a.w->mnuRemove->setChecked(true);
    // The rows are selected as 2 then 0, yet the links come out in list order, each followed by
    // CRLF. With Remove on, only "b.html" stays in the list.
    a.w->selectRows({2, 0});
    a.w->cmdTransfer->click();
    QCOMPARE(doc->Editor()->TextAll(),
             QStringLiteral("[<a href=\"a.html\">A</a>\r\n<a href=\"c.html\">C, c</a>\r\n]"));
    QCOMPARE(a.w->holdList(), QStringList{"b.html"});
    // Restore brings back the items removed by the transfer.
    a.w->restore();
    QCOMPARE(a.w->holdList().size(), 3);
    a.verifyScriptDone();
}

void TestUrlAidlet::transferSelectionAsText()
{
    Aidlet a;
    // In "go here now", positions 3 to 7 select "here". That text becomes the link text for the
    // first selected item's URL.
    Document *doc = a.open(QStringLiteral("go here now"), 3, 7);
    a.loadSample();
    a.w->chkPreview->setChecked(false);
    a.w->mnuSelectedText->trigger();
    a.w->selectRows({0});
    a.w->transfer();
    QCOMPARE(doc->Editor()->TextAll(), QStringLiteral("go <a href=\"a.html\">here</a> now"));
    a.verifyScriptDone();
}

void TestUrlAidlet::transferThroughPreviewAndRemove()
{
    Aidlet a;
    // The preview stays on by default here, and URL-only mode sends just "b.html" plus a newline.
    Document *doc = a.open(QString());
    a.loadSample();
    a.w->mnuRemove->setChecked(true);
    a.w->mnuUrlOnly->trigger();
    a.w->selectRows({1});
    QString shown;
    // The handler records what the preview shows and then edits it. CmdCopy makes the edited text,
    // not the original, go into the document.
    a.f.prompter.expectDialog(QStringLiteral("frmShowText"), [&](QDialog &d) {
        auto &preview = static_cast<frmShowText &>(d);
        shown = preview.text1->toPlainText();
        preview.text1->setPlainText(QStringLiteral("edited"));
        preview.CmdCopy->click();
        return d.result();
    });
    a.w->transfer();
    // The preview shows an LF line end even though the list came from a CRLF file.
    QCOMPARE(shown, QStringLiteral("b.html\n"));
    QCOMPARE(doc->Editor()->TextAll(), QStringLiteral("edited"));
    QCOMPARE(a.w->holdList(), (QStringList{"a.html,A", "c.html,C, c"}));

    // Cancel in the preview inserts and removes nothing.
    a.w->selectRows({0});
    // Closing the preview leaves both the document and the list as they were, even with Remove on.
    a.f.prompter.expectDialog(QStringLiteral("frmShowText"), [](QDialog &d) {
        static_cast<frmShowText &>(d).cmdClose->click();
        return d.result();
    });
    a.w->transfer();
    QCOMPARE(doc->Editor()->TextAll(), QStringLiteral("edited"));
    QCOMPARE(a.w->holdList().size(), 2);
    a.verifyScriptDone();
}

void TestUrlAidlet::transferNeedsADocumentAndASelection()
{
    Aidlet a;
    a.loadSample();
    a.w->selectRows({0});
    // With no document open, the transfer shows no message; verifyScriptDone would catch any
    // prompt.
    a.w->transfer(); // no document: nothing, no question
    a.open(QString());
    // With a document open and no rows selected, the transfer reports that nothing was selected.
    a.w->selectRows({});
    a.f.prompter.expectMessage(QStringLiteral("Nothing selected for transfer"));
    a.w->transfer();
    a.verifyScriptDone();
}

void TestUrlAidlet::saveList()
{
    Aidlet a;
    // An empty list is reported before any save dialog is shown.
    a.f.prompter.expectMessage(QStringLiteral("List is empty. There is nothing to save."));
    a.w->saveList();
    a.loadSample();
    a.w->mnuViewUrls->trigger(); // the whole items are saved whatever the view
    const QString target = a.f.tempPath(QStringLiteral("out.url"));
    a.f.prompter.expectSaveFile(target);
    a.w->saveList();
    // The saved bytes equal the loaded sample, including CRLF line ends and the trailing empty
    // line.
    QCOMPARE(readBytes(target), QByteArray("a.html,A\r\nb.html\r\nc.html,C, c\r\n\r\n"));
    a.verifyScriptDone();
}

void TestUrlAidlet::saveListKeepsItsEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Rows cover non-ASCII UTF-8 without a BOM, UTF-8 with a BOM, single-byte code-page text, and
    // a large file.
    QTest::newRow("UTF-8 that fits the code page") << QByteArray("a.html,caf\xc3\xa9 \xe2\x82\xac\r\n\r\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf" "a.html,caf\xc3\xa9\r\n\r\n");
    QTest::newRow("code page") << QByteArray("a.html,caf\xe9\r\n\r\n");
    QByteArray many;
    for (int k = 0; k < 3000; ++k)
        many += "http://h/section/page" + QByteArray::number(k) + ".html,Page " + QByteArray::number(k) + "\r\n";
    // Three thousand ASCII lines come first, so the one non-ASCII line appears only near the end
    // of the file.
    QTest::newRow("read in pieces") << many + "last.html,caf\xc3\xa9\r\n\r\n";
}

void TestUrlAidlet::saveListKeepsItsEncoding()
{
    QFETCH(QByteArray, bytes);
    Aidlet a;
    a.load(frmListBox::Source::UrlFile, a.file("in.url", bytes));
    const QString target = a.f.tempPath(QStringLiteral("out.url"));
    a.f.prompter.expectSaveFile(target);
    a.w->saveList();
    // The file must match the input byte for byte, so the encoding, BOM and line ends all survive
    // a load and save.
    QCOMPARE(readBytes(target), bytes);
    a.verifyScriptDone();
}

void TestUrlAidlet::bookmarkWithACommaTransfers()
{
    Aidlet a;
    Document *doc = a.open(QStringLiteral("[]"), 1);
    // Both fields are 1024 bytes: 10 + 1014 and 19 + 1005. The description keeps its comma, and
    // the comma in the URL is written as %2C in the href.
    const QByteArray bmk = QByteArray("Desc, more") + QByteArray(1014, '\0') + QByteArray("http://c.com/?a=1,2")
                           + QByteArray(1005, '\0');
    a.load(frmListBox::Source::Cello, a.file("c.bmk", bmk));
    a.w->chkPreview->setChecked(false);
    a.w->mnuConvert->setChecked(true);
    a.w->selectRows({0});
    a.w->cmdTransfer->click();
    QCOMPARE(doc->Editor()->TextAll(), QStringLiteral("[<a href=\"http://c.com/?a=1%2C2\">Desc, more</a>\r\n]"));
    a.verifyScriptDone();
}

void TestUrlAidlet::search()
{
    Aidlet a;
    // "index" matches both "Index.html" and "index of news", so the search covers URL and comment
    // and ignores case: two items are found.
    a.load(frmListBox::Source::UrlFile, a.file("s.url", "Index.html,Start\r\nnews.html,index of news\r\na.html,About\r\n"));
    // Cancel leaves the list; Accept replaces it by the result.
    a.f.prompter.expectDialog(QStringLiteral("frmURLSearch"), [&](QDialog &d) {
        auto &s = static_cast<frmURLSearch &>(d);
        // Searching with the first text empty only shows a message.
        a.f.prompter.expectMessage(QStringLiteral("No text in \"SEARCH TEXT 1\""));
        s.search();
        s.txtSearch1->setPlainText(QStringLiteral("index"));
        a.f.prompter.expectMessage(QStringLiteral("Found 2 items."));
        s.search();
        s.optViewUrls->setChecked(true);
        // Returning Rejected stands for Cancel: the list keeps its three items and the Aidlet
        // stays visible.
        return int(QDialog::Rejected);
    });
    a.w->mnuSearch->trigger();
    QCOMPARE(a.w->holdList().size(), 3);
    QVERIFY(a.w->isVisible());

    a.f.prompter.expectDialog(QStringLiteral("frmURLSearch"), [&](QDialog &d) {
        auto &s = static_cast<frmURLSearch &>(d);
        s.txtSearch1->setPlainText(QStringLiteral("index"));
        // OR with "About" adds "a.html", so the count becomes 3.
        s.optOr->setChecked(true);
        s.txtSearch2->setPlainText(QStringLiteral("About"));
        a.f.prompter.expectMessage(QStringLiteral("Found 3 items."));
        s.search();
        s.optViewUrls->setChecked(true);
        // QCOMPARE returns void on failure, so it sits in its own lambda inside this int-returning
        // handler.
        [&] { QCOMPARE(s.displayed(), (QStringList{"Index.html", "news.html", "a.html"})); }();
        s.cmdAccept->click();
        return d.result();
    });
    a.w->mnuSearch->trigger();
    // Accept replaces the list with the full matching items in list order, even though the URL
    // view was chosen.
    QCOMPARE(a.w->holdList(), (QStringList{"Index.html,Start", "news.html,index of news", "a.html,About"}));
    a.f.prompter.expectDialog(QStringLiteral("frmURLSearch"), [&](QDialog &d) {
        auto &s = static_cast<frmURLSearch &>(d);
        s.txtSearch1->setPlainText(QStringLiteral("zzz"));
        a.f.prompter.expectMessage(QStringLiteral("No matching items found."));
        s.search();
        s.cmdAccept->click();
        return d.result();
    });
    a.w->mnuSearch->trigger();
    // Accepting an empty result empties the list, and Search is then disabled.
    QVERIFY(a.w->holdList().isEmpty());
    QVERIFY(!a.w->mnuSearch->isEnabled());
    a.verifyScriptDone();
}

QTEST_MAIN(TestUrlAidlet)
#include "tst_urlaidlet.moc"
