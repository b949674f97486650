// User tools: splitting and composing tools, picking tags from a selection,
// the ".ut" files, the User Tools window, its editor and the folder choice.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "FileSizeLimit.h"
#include "TestPictures.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "frmEditUserTools.h"
#include "frmUserTools.h"
#include "modEditor.h"
#include "modShutdown.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUserTools.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Collects the row texts of a list widget in row order.
QStringList items(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

struct Program : EditorProgram {
    // Points the tools folder and the default .ut file into the fixture's home, so every test
    // reads and writes only temporary files.
    Program()
    {
        f.ctx.settings.UserToolsPath = f.home();
        f.ctx.settings.UserToolsFile = f.home() + QStringLiteral("default.ut");
    }
    QString defaultFile() const { return f.ctx.settings.UserToolsFile; }
    // Opens the User Tools window through its command and returns it, or null if no window of that
    // name is open.
    frmUserTools *tools()
    {
        RunCommand(QStringLiteral("cmdUserTools"));
        return qobject_cast<frmUserTools *>(ToolWindow(QStringLiteral("frmUserTools")));
    }
};

} // namespace

class TestUserTools : public QObject {
    Q_OBJECT

private slots:
    void splitTool_data();
    void splitTool();
    void composeEdited_data();
    void composeEdited();
    void pickTag_data();
    void pickTag();
    void utFileRoundTrip();
    void fifoToolFileIsRefused();
    void fullDiskKeepsToolFile();
    void closingWithEmptyListKeepsFile();
    void chosenFileIsOnlyRead();
    void exitKeepsOpenWindowsPlace();
    void clickInsertsAsWritten_data();
    void clickInsertsAsWritten();
    void applyBlankOrWithoutDocument();
    void rightClickPicksTagsIntoBoxes();
    void editorActions();
    void editorOkTransfers();
    void editButtonOpensEditor();
    void selectDirectory();
    void windowGrab();
};

void TestUserTools::splitTool_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("pair") << QStringLiteral("<B>''</B>") << QStringLiteral("<B>") << QStringLiteral("</B>");
    // Only the first two-apostrophe marker splits; later markers stay in the end part.
    QTest::newRow("first marker splits") << QStringLiteral("a''b''c") << QStringLiteral("a") << QStringLiteral("b''c");
    QTest::newRow("no marker") << QStringLiteral("<HR>") << QStringLiteral("<HR>") << QString();
    // A single apostrophe is ordinary text, so the whole tool is the start.
    QTest::newRow("one apostrophe") << QStringLiteral("it's") << QStringLiteral("it's") << QString();
    // A leading marker leaves the start empty.
    QTest::newRow("marker first") << QStringLiteral("''</B>") << QString() << QStringLiteral("</B>");
}

void TestUserTools::splitTool()
{
    QFETCH(QString, tool);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const ToolParts parts = SplitToolText(tool);
    QCOMPARE(parts.start, start);
    QCOMPARE(parts.end, end);
    // Each literal backslash-n becomes CR LF, so two in a row give two line breaks.
    QCOMPARE(ExpandToolNewlines(QStringLiteral("<hr>\\n\\nx")), QStringLiteral("<hr>\r\n\r\nx"));
}

void TestUserTools::composeEdited_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("autoset");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("boxesTool");
    // With autoset, start B and end B become <B> and </B> around the marker; ComposeToolText joins
    // the boxes as typed.
    QTest::newRow("autoset pair") << QStringLiteral("B") << QStringLiteral("B") << true << QStringLiteral("<B>''</B>")
                                  << QStringLiteral("B''B");
    // A whitespace-only end counts as blank: the tool is the start alone, with no marker.
    QTest::newRow("blank end") << QStringLiteral("<HR>") << QStringLiteral("   ") << false << QStringLiteral("<HR>")
                               << QStringLiteral("<HR>");
    // A blank start with autoset still gives the marker and the closing tag, but no opening tag.
    QTest::newRow("autoset blank start") << QString() << QStringLiteral("B") << true << QStringLiteral("''</B>")
                                         << QStringLiteral("''B");
    QTest::newRow("plain pair") << QStringLiteral("<A>") << QStringLiteral("</A>") << false
                                << QStringLiteral("<A>''</A>") << QStringLiteral("<A>''</A>");
}

void TestUserTools::composeEdited()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, autoset);
    QFETCH(QString, tool);
    QFETCH(QString, boxesTool);
    QCOMPARE(ComposeEditedTool(start, end, autoset), tool);
    QCOMPARE(ComposeToolText(start, end), boxesTool);
}

void TestUserTools::pickTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("bold") << QStringLiteral("<B>bold</B>") << true << QStringLiteral("<B>") << QStringLiteral("</B>");
    QTest::newRow("anchor") << QStringLiteral("<A HREF=x>y</A>") << true << QStringLiteral("<A HREF=x>")
                            << QStringLiteral("</A>");
    QTest::newRow("one tag") << QStringLiteral("<a>x text") << false << QString() << QString();
    // Six characters with the last tag unclosed: not found.
    QTest::newRow("short") << QStringLiteral("<b></b") << false << QString() << QString();
    // Seven characters, the shortest text here that still yields a pair.
    QTest::newRow("exactly 7") << QStringLiteral("<b></b>") << true << QStringLiteral("<b>") << QStringLiteral("</b>");
    // A '>' before the first '<' is passed over.
    QTest::newRow("text before") << QStringLiteral("x > <I>y</I> z") << true << QStringLiteral("<I>")
                                 << QStringLiteral("</I>");
    // The second tag lacks its '>', so no pair is found.
    QTest::newRow("unclosed second") << QStringLiteral("<B>bold</B") << false << QString() << QString();
}

void TestUserTools::pickTag()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // Both outputs start as junk, so the test sees that a failed pick still sets them to empty
    // strings.
    QString s = QStringLiteral("junk"), e = QStringLiteral("junk");
    QCOMPARE(PickTagFromSelection(text, s, e), found);
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

void TestUserTools::utFileRoundTrip()
{
    Program p;
    // One tool a line, CR LF, empty lines kept, single-byte code page.
    const QByteArray bytes("<B>''</B>\r\n\r\n<hr>\\n\r\n&copy; caf\xe9\r\n");
    // The file is written before the window opens, because the window reads it when it opens.
    writeBytes(p.defaultFile(), bytes);
    frmUserTools *w = p.tools();
    QVERIFY(w);
    QCOMPARE(items(w->lstUserTools), (QStringList{QStringLiteral("<B>''</B>"), QString(), QStringLiteral("<hr>\\n"),
                                                   QStringLiteral("&copy; caf\u00e9")}));
    // Closing writes the list back to the default file; equal bytes show that the empty line, the
    // literal backslash-n and the code page byte all survive.
    w->close();
    QCOMPARE(readBytes(p.defaultFile()), bytes);
    // Closing also removes the window, so it is no longer reported as open.
    QVERIFY(!IsToolWindowOpen(QStringLiteral("frmUserTools")));
}

void TestUserTools::fifoToolFileIsRefused()
{
    Program p;
    writeBytes(p.defaultFile(), "<HR>\r\n");
    const QString fifo = p.f.tempPath(QStringLiteral("pipe.ut"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    frmUserTools *w = p.tools();
    // Reading it would wait for a writer for ever.
    p.f.prompter.expectOpenFile(fifo);
    p.f.prompter.expectMessage(QString());
    w->cmdFile_Click();
    // pending() of zero shows both the file choice and the message were used.
    QCOMPARE(p.f.prompter.pending(), 0);
    // The refused file leaves the list empty; the earlier tools are not kept.
    QVERIFY(items(w->lstUserTools).isEmpty());
    w->lstUserTools->addItem(QStringLiteral("<U>''</U>"));
    w->close();
    // Closing writes to the default file, never into the pipe, which stays a pipe.
    QVERIFY(!QFileInfo(fifo).isFile());
    QCOMPARE(readBytes(p.defaultFile()), QByteArray("<U>''</U>\r\n"));
}

void TestUserTools::fullDiskKeepsToolFile()
{
    Program p;
    writeBytes(p.defaultFile(), "<HR>\r\n");
    frmUserTools *w = p.tools();
    w->lstUserTools->addItem(QStringLiteral("<BLOCKQUOTE>''</BLOCKQUOTE>"));
    p.f.prompter.expectMessage(QString());
    {
        FileSizeLimit full{0};
        // The window closes while the zero FileSizeLimit is in scope, so the save on close fails
        // and shows the expected message.
        w->close();
    }
    QCOMPARE(p.f.prompter.pending(), 0);
    // The old file is left as it was.
    QCOMPARE(readBytes(p.defaultFile()), QByteArray("<HR>\r\n"));
}

void TestUserTools::closingWithEmptyListKeepsFile()
{
    Program p;
    writeBytes(p.defaultFile(), "<HR>\r\n");
    frmUserTools *w = p.tools();
    // A list emptied before closing does not wipe the tools file.
    w->lstUserTools->clear();
    w->close();
    QCOMPARE(readBytes(p.defaultFile()), QByteArray("<HR>\r\n"));
}

void TestUserTools::chosenFileIsOnlyRead()
{
    Program p;
    writeBytes(p.defaultFile(), "<HR>\r\n");
    const QString other = p.f.tempPath(QStringLiteral("other.ut"));
    // LF line ends and no final line end: a rewrite would show.
    const QByteArray otherBytes("<I>''</I>\n<B>''</B>");
    writeBytes(other, otherBytes);
    frmUserTools *w = p.tools();
    p.f.prompter.expectOpenFile(other);
    // Loading another file replaces the list but leaves that file unchanged.
    w->cmdFile_Click();
    QCOMPARE(items(w->lstUserTools), (QStringList{QStringLiteral("<I>''</I>"), QStringLiteral("<B>''</B>")}));
    w->close();
    QCOMPARE(readBytes(other), otherBytes);
    // On close the list goes to the default file with CR LF after every line, the last one
    // included.
    QCOMPARE(readBytes(p.defaultFile()), QByteArray("<I>''</I>\r\n<B>''</B>\r\n"));
    // The next opening lists them from the default file.
    w = p.tools();
    QCOMPARE(items(w->lstUserTools), (QStringList{QStringLiteral("<I>''</I>"), QStringLiteral("<B>''</B>")}));
}

void TestUserTools::exitKeepsOpenWindowsPlace()
{
    Program p;
    frmUserTools *w = p.tools();
    QVERIFY(w);
    // move takes pixels, and the ini stores fifteen times each value, so 60 and 45 become 900 and
    // 675.
    w->move(60, 45);
    // The settings are written first, then the window is unloaded.
    QVERIFY(MainFormQueryUnload());
    QVERIFY(!IsToolWindowOpen(QStringLiteral("frmUserTools")));
    const QByteArray ini = readBytes(p.f.ctx.IniPath);
    // The window was open at exit, so the ini records it as visible, with True spelled out.
    QVERIFY2(ini.contains("UserToolsVisible=True"), ini.constData());
    // The CR LF in the expected text ties the value to a whole line, so a longer number would not
    // match.
    QVERIFY2(ini.contains("UserToolsLeft=900\r\n"), ini.constData());
    QVERIFY2(ini.contains("UserToolsTop=675\r\n"), ini.constData());
}

void TestUserTools::clickInsertsAsWritten_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("selectWord");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    // Caret 13 is after </B>: 2 for "a ", 3 for <B>, 4 for word and 4 for </B>.
    QTest::newRow("bracket") << QStringLiteral("<B>''</B>") << true << QStringLiteral("a <B>word</B> b") << 13;
    // Caret 5 is between the tags, where the empty selection was.
    QTest::newRow("bracket empty") << QStringLiteral("<B>''</B>") << false << QStringLiteral("a <B></B>word b") << 5;
    // The literal backslash-n becomes CR LF and the lower-case tag is kept; the caret goes to 8,
    // after the line break.
    QTest::newRow("line break, case kept") << QStringLiteral("<hr>\\n") << false
                                           << QStringLiteral("a <hr>\r\nword b") << 8;
    // Trailing spaces after the marker make a blank end, so only <br> is inserted and the caret
    // lands after it at 6.
    QTest::newRow("blank end") << QStringLiteral("<br>''   ") << false << QStringLiteral("a <br>word b") << 6;
}

void TestUserTools::clickInsertsAsWritten()
{
    QFETCH(QString, tool);
    QFETCH(bool, selectWord);
    QFETCH(QString, result);
    QFETCH(int, caret);
    Program p;
    p.f.ctx.settings.LowerCaseFlag = false; // upper case preferred
    // Row 0 holds another tool, so the test picks row 1 and a wrong index would show.
    writeBytes(p.defaultFile(), "<I>''</I>\r\n" + tool.toUtf8() + "\r\n");
    Document *doc = p.open(QStringLiteral("a word b"), 2, selectWord ? 6 : 2);
    frmUserTools *w = p.tools();
    w->lstUserTools->setCurrentRow(1);
    w->lstUserTools_Click();
    QCOMPARE(doc->Editor()->TextAll(), result);
    QCOMPARE(doc->Editor()->SelStartOffset(), caret);
    QVERIFY(!tagInsert().VerbatimInsert);
    // The click also fills the Start box with the start part of the expanded tool.
    QCOMPARE(w->txtEditStart->text(), SplitToolText(ExpandToolNewlines(tool)).start);
}

void TestUserTools::applyBlankOrWithoutDocument()
{
    Program p;
    writeBytes(p.defaultFile(), "<HR>\r\n");
    frmUserTools *w = p.tools();
    w->lstUserTools->setCurrentRow(0);
    // With no document open the click offers to open one; Cancel stops it.
    p.f.prompter.expectMessage(QStringLiteral("edit window must be open"), Answer::Cancel);
    w->lstUserTools_Click();
    QVERIFY(w->txtEditStart->text().isEmpty()); // stopped before the boxes were filled
    QVERIFY(p.f.prompter.unexpected().isEmpty());

    Document *doc = p.open(QStringLiteral("abc"), 0, 0);
    // Whitespace-only boxes count as no text.
    w->txtEditStart->setText(QStringLiteral("  "));
    w->txtEditEnd->setText(QStringLiteral(" "));
    p.f.prompter.expectMessage(QStringLiteral("There is no User Tool text to apply."));
    w->cmdApplytags_Click();
    QCOMPARE(doc->Editor()->TextAll(), QStringLiteral("abc"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    QVERIFY(p.f.prompter.messages().last().contains(
        QStringLiteral("labelled \"Start Text\",  it will be inserted at the cursor position.\r\n\r\n")));
}

void TestUserTools::rightClickPicksTagsIntoBoxes()
{
    Program p;
    // The selection from 2 to 17 covers the fifteen characters of <A HREF=x>y</A>.
    p.open(QStringLiteral("x <A HREF=x>y</A> z"), 2, 17);
    frmUserTools *w = p.tools();
    // A right click on the Start box puts the tag pair from the selection into both boxes.
    QTest::mouseClick(w->txtEditStart, Qt::RightButton);
    QCOMPARE(w->txtEditStart->text(), QStringLiteral("<A HREF=x>"));
    QCOMPARE(w->txtEditEnd->text(), QStringLiteral("</A>"));
}

void TestUserTools::editorActions()
{
    Program p;
    writeBytes(p.defaultFile(), "one\r\ntwo\r\n");
    // The true argument opens the User Tools editor, which starts with the list read from the
    // default file.
    RunCommand(QStringLiteral("cmdUserTools"), true);
    auto *e = qobject_cast<frmEditUserTools *>(ToolWindow(QStringLiteral("frmEditUserTools")));
    QVERIFY(e);
    QCOMPARE(items(e->lstTools), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));

    // With autoset on, typing in Start copies the same text into End.
    e->chkAutosetHTMLTags->setChecked(true);
    e->txtEditStart->setText(QStringLiteral("B"));
    QCOMPARE(e->txtEditEnd->text(), QStringLiteral("B"));
    e->lstTools->setCurrentRow(1);
    // Insert puts <B>''</B> before row 1; Replace then overwrites row 0, so two equal rows come
    // before two.
    e->cmdInsert_Click();
    e->lstTools->setCurrentRow(0);
    e->cmdReplace_Click();
    e->chkAutosetHTMLTags->setChecked(false);
    e->txtEditStart->setText(QStringLiteral("<HR>"));
    e->txtEditEnd->clear();
    // Append with an empty End adds the start alone, without a marker.
    e->cmdAppend_Click();
    QCOMPARE(items(e->lstTools), (QStringList{QStringLiteral("<B>''</B>"), QStringLiteral("<B>''</B>"),
                                               QStringLiteral("two"), QStringLiteral("<HR>")}));

    p.f.prompter.expectMessage(QStringLiteral("Delete list item?"), Answer::OK);
    e->lstTools->setCurrentRow(3);
    // After the confirmed delete no row is selected, so the next delete asks for a selection
    // instead.
    e->cmdDelete_Click();
    QCOMPARE(e->lstTools->count(), 3);
    QCOMPARE(e->lstTools->currentRow(), -1);
    p.f.prompter.expectMessage(QStringLiteral("Please select a list item to delete."));
    e->cmdDelete_Click();
    e->txtEditStart->setText(QStringLiteral("  "));
    p.f.prompter.expectMessage(QStringLiteral("There is no text to append."));
    // A whitespace-only start is refused on append.
    e->cmdAppend_Click();

    e->lstTools->setCurrentRow(0);
    // A double-click splits the row back into the Start and End boxes.
    e->lstTools_DblClick();
    QCOMPARE(e->txtEditStart->text(), QStringLiteral("<B>"));
    QCOMPARE(e->txtEditEnd->text(), QStringLiteral("</B>"));

    // The load mode pair flips together.
    QVERIFY(e->mnuClearList->isChecked() && !e->mnuAppendFile->isChecked());
    // Triggering one load mode unchecks the other, so the pair behaves like radio buttons.
    e->mnuAppendFile->trigger();
    QVERIFY(!e->mnuClearList->isChecked() && e->mnuAppendFile->isChecked());
    e->mnuAppendFile->trigger();
    QVERIFY(e->mnuClearList->isChecked() && !e->mnuAppendFile->isChecked());

    const QString saved = p.f.tempPath(QStringLiteral("saved.ut"));
    p.f.prompter.expectSaveFile(saved);
    // Save writes the editor's three rows, with CR LF after each.
    e->mnuSave_Click();
    QCOMPARE(readBytes(saved), QByteArray("<B>''</B>\r\n<B>''</B>\r\ntwo\r\n"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    e->close();
    // The User Tools window is untouched by the editor without OK.
    auto *w = qobject_cast<frmUserTools *>(ToolWindow(QStringLiteral("frmUserTools")));
    QCOMPARE(items(w->lstUserTools), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

void TestUserTools::editorOkTransfers()
{
    Program p;
    writeBytes(p.defaultFile(), "one\r\n");
    ShowEditUserTools();
    auto *e = qobject_cast<frmEditUserTools *>(ToolWindow(QStringLiteral("frmEditUserTools")));
    // An emptied editor list transfers nothing; OK reports this and the User Tools list keeps its
    // one entry.
    e->lstTools->clear();
    p.f.prompter.expectMessage(QStringLiteral("No Tools transferred."));
    e->cmdOK_Click();
    auto *w = qobject_cast<frmUserTools *>(ToolWindow(QStringLiteral("frmUserTools")));
    QCOMPARE(items(w->lstUserTools), QStringList{QStringLiteral("one")});

    ShowEditUserTools();
    e = qobject_cast<frmEditUserTools *>(ToolWindow(QStringLiteral("frmEditUserTools")));
    e->lstTools->addItem(QStringLiteral("two"));
    // The message counts every transferred tool: here the original one plus the added one.
    p.f.prompter.expectMessage(QStringLiteral("2 User Tools transferred."));
    e->cmdOK_Click();
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    // OK replaces the User Tools list with the editor's list, and closing saves it to the default
    // file.
    QCOMPARE(items(w->lstUserTools), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    w->close();
    QCOMPARE(readBytes(p.defaultFile()), QByteArray("one\r\ntwo\r\n"));
}

void TestUserTools::editButtonOpensEditor()
{
    Program p;
    writeBytes(p.defaultFile(), "one\r\n");
    frmUserTools *w = p.tools();
    QVERIFY(w);
    QVERIFY(!ToolWindow(QStringLiteral("frmEditUserTools")));
    // The Edit button opens the editor, filled from the User Tools list.
    w->cmdEdit->click();
    auto *e = qobject_cast<frmEditUserTools *>(ToolWindow(QStringLiteral("frmEditUserTools")));
    QVERIFY(e);
    QCOMPARE(items(e->lstTools), QStringList{QStringLiteral("one")});
    // A second click brings back the same editor.
    w->cmdEdit->click();
    QCOMPARE(ToolWindow(QStringLiteral("frmEditUserTools")), e);
}

void TestUserTools::selectDirectory()
{
    Program p;
    const QString before = p.f.ctx.settings.UserToolsFile;
    const QString folder = p.f.tempPath(QStringLiteral("tools"));
    p.f.prompter.expectFolder(folder);
    QVERIFY(RunCommand(QStringLiteral("mnuoptDefToolsDirectory")));
    // The chosen folder is stored with a trailing slash, while the tools file name stays as it was
    // until the next start.
    QCOMPARE(p.f.ctx.settings.UserToolsPath, folder + QLatin1Char('/'));
    QCOMPARE(p.f.ctx.settings.UserToolsFile, before); // until the next start
    // Cancelling the folder choice keeps the earlier folder.
    p.f.prompter.expectFolder(QString());
    RunCommand(QStringLiteral("mnuoptDefToolsDirectory"));
    QCOMPARE(p.f.ctx.settings.UserToolsPath, folder + QLatin1Char('/'));
}

void TestUserTools::windowGrab()
{
    Program p;
    writeBytes(p.defaultFile(), "<B>''</B>\r\n<I>''</I>\r\n<hr>\\n\r\n&copy;\r\n");
    frmUserTools *w = p.tools();
    w->txtEditStart->setText(QStringLiteral("<B>"));
    w->txtEditEnd->setText(QStringLiteral("</B>"));
    QVERIFY(w->isVisible());
    QVERIFY(w->isExpanded());
    QVERIFY(w->lstUserTools->isVisible());
    QVERIFY(showsSomething(w, w->lstUserTools));
    QVERIFY(showsSomething(w, w->txtEditStart));
    // The first click collapses the window: the list hides, the size setting becomes 0 and the
    // height drops below 120 pixels.
    w->cmdResize_Click();
    QVERIFY(!w->lstUserTools->isVisible());
    QCOMPARE(p.f.ctx.settings.UserToolsSize, 0);
    QVERIFY(w->height() < 120);
    // A second click expands the window again and stores size 2.
    w->cmdResize_Click();
    QVERIFY(w->lstUserTools->isVisible());
    QCOMPARE(p.f.ctx.settings.UserToolsSize, 2);
}

QTEST_MAIN(TestUserTools)
#include "tst_usertools.moc"
