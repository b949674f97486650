// Documents between disk and windows: open, save, save as, automatic saving,
// imports, inserting a file, backups and the backup folder, the start template.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "FileSizeLimit.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "MenuBuilder.h"
#include "StatusLine.h"
#include "TextBuffer.h"
#include "modFileOps.h"
#include "modSettings.h"
#include "modStartTemplate.h"
#include "modTagInsert.h"
#include "DocumentRegistry.h"

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Also keeps the proposed file name of every save dialog.
class RecordingPrompter : public ScriptedPrompter {
public:
    // Every request handed to saveFile, in call order; the tests read the last one to check the
    // proposed name, the start folder, the filter and the overwrite flag.
    QList<FileDialogRequest> saveRequests;
    // The request is recorded before the scripted answer is taken, so it is kept even when the
    // script answers with an empty name, which cancels the dialog.
    QString saveFile(const FileDialogRequest &r) override
    {
        saveRequests << r;
        return ScriptedPrompter::saveFile(r);
    }
};

// The program started with the recording prompter.
struct Env {
    // Declared before program, so it is built first and destroyed last; the pointer installed in
    // the constructor stays valid for the program's whole life.
    RecordingPrompter prompter;
    // Constructed with Later and started only in the constructor body, after the recording
    // prompter is installed, so anything asked while starting already goes to it.
    EditorProgram program{EditorProgram::Later};
    // A reference into program, so it lives exactly as long as program.
    AppFixture &f = program.f;
    QString root;

    Env()
    {
        f.ctx.services.prompter = &prompter;
        program.start();
        // The root ends with a slash, so path() can just append a name: path("a.html") is root +
        // "a.html".
        root = f.tempPath("files/");
        QDir().mkpath(root);
    }
    // Runs before any member is destroyed, so the windows go while the program and prompter still
    // exist.
    ~Env() { closeAll(); }
    QString path(const QString &name) const { return root + name; }
    // Deletes every document window as it is (no questions).
    static void closeAll()
    {
        // Slots are counted from 1, as DocumentOf(1) is the first document in every test below;
        // deleting the view directly skips all save questions.
        for (int slot = 1; slot < DocumentSlotCount(); ++slot)
            if (Document *doc = DocumentOf(slot))
                delete doc->View();
    }
    // Temp files the program left in its folder.
    QStringList strayTempFiles() const
    {
        // Only names starting with "~html" in the program's ini folder count, which is where the
        // open and import tests look for left-over temp files.
        return QDir(app().IniDir).entryList({"~html*"}, QDir::Files);
    }
};

// The paths the main window's visible recent-file items stand for, in order.
QStringList recentFileItems(const EditorProgram &p)
{
    // Entries 1 to 4 of the recent-file list; a missing or hidden item is skipped, so the result
    // can be shorter than four.
    QStringList paths;
    for (int k = 1; k <= 4; ++k) {
        QAction *a = p.menuItem(QString::fromLatin1(Cmd::Main::mnuRecentFile[k]));
        if (a && a->isVisible())
            paths << RecentFilePath(a);
    }
    return paths;
}

QStringList filesIn(const QString &dir)
{
    // Hidden files count too, so a dot-file left beside a save shows up; sorting by name lets the
    // tests compare with a fixed list.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name without it runs once each.
class TestFileOps : public QObject {
    Q_OBJECT

private slots:
    void registration();
    void fileFilter_data();
    void fileFilter();
    void openShowsTheFile();
    void commandLineOpenSkipsRecentFiles();
    void failedOpenLeavesNoWindow_data();
    void failedOpenLeavesNoWindow();
    void largeDocumentOpensUnwrapped_data();
    void largeDocumentOpensUnwrapped();
    void largeInsertionUnwrapsLikeOpening_data();
    void largeInsertionUnwrapsLikeOpening();
    void openAndImportDialogs();
    void openConvertsUnixFiles();
    void rewrittenFileIsReloaded();
    void reloadKeepsPlaceInText_data();
    void reloadKeepsPlaceInText();
    void windows1252RoundTrip();
    void saveAsProposals();
    void saveAsRemembersFolderAndExtension();
    void saveAsCancelled();
    void failedSaveKeepsDocumentUnsaved();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void needsUtf8_data();
    void needsUtf8();
    void saveOnClose();
    void autosaveUntitledAndNamed();
    void autosaveFailureTurnsItOff();
    void importRtf();
    void importRtfErrors();
    void importText();
    void insertFile();
    void clearBackupDirectoryRefuses_data();
    void clearBackupDirectoryRefuses();
    void clearBackupDirectoryCounts();
    void clearBackupDirectoryReportsUndeletable();
    void backupCopies();
    void backupKeepsPageMode_data();
    void backupKeepsPageMode();
    void makeDirectoryPath();
    void startTemplate_data();
    void startTemplate();
    void startTemplateHook();
};

// Checks that each file command is wired up after registration and that New opens the first
// untitled window.
void TestFileOps::registration()
{
    Env e;
    RegisterFileOps();
    for (const char *name : {"mnuFnew", "mnuFopen", "mnuFileImportRTF", "mnuImportTextFile",
                             "mnuclearBackupDirectory", "cmdNew", "cmdOpen"}) {
        // An item in the menu must also be known to the command table; a name with no menu item is
        // checked as a toolbar button on the next line.
        QVERIFY2(!e.program.menuItem(name) || Commands().isAvailable(name), name);
        QVERIFY2(e.program.menuItem(name) ? e.program.menuItem(name)->isEnabled() : e.program.toolButton(name)->isEnabled(), name);
    }
    QVERIFY(RunCommand(Cmd::Main::mnuFnew));
    QCOMPARE(ActiveDocument()->Caption(), QString("Untitled:1"));
}

// The expected filter for each last-used extension: the groups that match it come first, and the
// order of the rest differs from row to row as listed.
void TestFileOps::fileFilter_data()
{
    const QString html = "html files (*.html;*.htm;*.shtml)|*.html;*.htm;*.shtml";
    const QString templ = "startup templates (*.templ)|*.templ";
    const QString cgi = "cgi files (*.cgi;*.pl)|*.cgi;*.pl";
    const QString url = "url files (*.url)|*.url";
    const QString text = "text files (*.txt)|*.txt";
    const QString webDb = "web database files (*.dbm;*.dbml;*.cfm;*.cfml)|*.dbm;*.dbml;*.cfm;*.cfml";
    const QString dbHtml = "database+html files (*.*m;*.*ml)|*.*m;*.*ml";
    const QString common = "(*.html;*.htm;*.url;*.txt)|*.html;*.htm;*.url;*.txt";
    const QString all = "all files (*.*)|*.*";
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow(".html") << ".html" << QStringList{html, templ, cgi, url, text, webDb, dbHtml, common, all};
    // Upper-case extension gives the same order as ".html", so the match ignores case.
    QTest::newRow(".SHTML") << ".SHTML" << QStringList{html, templ, cgi, url, text, webDb, dbHtml, common, all};
    QTest::newRow(".templ") << ".templ" << QStringList{templ, html, cgi, url, text, webDb, dbHtml, common, all};
    QTest::newRow(".url") << ".url" << QStringList{url, html, templ, cgi, text, webDb, dbHtml, common, all};
    QTest::newRow(".txt") << ".txt" << QStringList{text, html, templ, cgi, webDb, dbHtml, url, common, all};
    QTest::newRow(".cfml") << ".cfml" << QStringList{webDb, dbHtml, text, html, templ, cgi, url, common, all};
    QTest::newRow(".pl") << ".pl" << QStringList{cgi, html, templ, url, text, webDb, dbHtml, common, all};
    // An extension no group knows gets a group of its own built from it, placed first, ahead of
    // the common group.
    QTest::newRow(".asp") << ".asp"
                          << QStringList{".asp files (*.asp)|*.asp", common, html, templ, cgi, url, text, webDb, dbHtml, all};
    // With no extension, or only a dot, the common group leads.
    QTest::newRow("none") << "" << QStringList{common, html, templ, cgi, url, text, webDb, dbHtml, all};
    QTest::newRow("dot only") << "." << QStringList{common, html, templ, cgi, url, text, webDb, dbHtml, all};
}

void TestFileOps::fileFilter()
{
    AppFixture f;
    QFETCH(QString, ext);
    QFETCH(QStringList, groups);
    // Each group is "description|patterns", and the groups are joined with '|', so the whole
    // filter reads like "text files (*.txt)|*.txt|html files ...".
    QCOMPARE(BuildFileFilter(ext), groups.join('|'));
}

void TestFileOps::openShowsTheFile()
{
    Env e;
    const QString file = e.path("Page.html");
    writeBytes(file, "<P>hello</P>\r\n");
    QVERIFY(OpenDocument(file));
    Document *w = ActiveDocument();
    QVERIFY(w);
    QCOMPARE(w->Caption(), file);
    QCOMPARE(w->Editor()->TextAll(), QString("<P>hello</P>\r\n"));
    // A freshly opened file is not counted as changed, and its text matches the bytes on disk,
    // CRLF included.
    QVERIFY(!DocStateOf(w->Slot()).Changed);
    QCOMPARE(StoredRecentFiles().first(), file);
    QCOMPARE(recentFileItems(e.program).first(), file);
    // A name differing only in case is another file.
    QVERIFY(!IsInRecentFiles(e.path("page.html")));
    // Opening a readable file asks nothing.
    QVERIFY(e.prompter.asked().isEmpty());
}

void TestFileOps::commandLineOpenSkipsRecentFiles()
{
    Env e;
    const QString file = e.path("a.htm");
    writeBytes(file, "x");
    // The flag holds for one open only: the first open clears it and leaves the file out of the
    // recent list, and the next open adds it.
    app().CommandLineOpen = true;
    QVERIFY(OpenDocument(file));
    QVERIFY(!app().CommandLineOpen);
    QVERIFY(!IsInRecentFiles(file));
    QVERIFY(OpenDocument(file)); // later from the File menu
    QVERIFY(IsInRecentFiles(file));
}

void TestFileOps::failedOpenLeavesNoWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    // Reading a FIFO would wait for a writer for ever.
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
}

// Each kind of unreadable path must end in the same two error messages and leave no window, slot,
// recent entry or temp file behind.
void TestFileOps::failedOpenLeavesNoWindow()
{
    QFETCH(QString, kind);
    Env e;
    // With UNIX conversion on, the open first runs the line-end test, which fails on its own,
    // hence the first "Error: " message.
    app().settings.ConvertUnixFlag = true;
    const QString missing = e.path("gone.html");
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(missing).constData(), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(missing));
    e.prompter.expectMessage("Error: ");                 // the UNIX test can't read it either
    e.prompter.expectMessage("Unable to continue.");
    QVERIFY(!OpenDocument(missing));
    QCOMPARE(e.prompter.pending(), 0);
    // Only the last message is checked for title and icon: it is the critical "File Error" box.
    QCOMPARE(e.prompter.asked().last().title, QString("File Error"));
    QCOMPARE(e.prompter.asked().last().icon, MsgIcon::Critical);
    // The slot taken for the attempt is freed again.
    QVERIFY(DocStateOf(1).Free);
    QVERIFY(!AnyDocumentOpen());
    QVERIFY(e.program.mdiArea()->subWindowList().isEmpty());
    QVERIFY(!IsInRecentFiles(missing));
    // The failed open creates no regular file at the path; for the FIFO and folder rows the path
    // stays what the test made it.
    QVERIFY(!QFileInfo(missing).isFile());
    QVERIFY(e.strayTempFiles().isEmpty());
}

void TestFileOps::largeDocumentOpensUnwrapped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("wrapped");
    // 3 + 9 + 4 + 2 characters; both limits below are counted in units of this line.
    const QByteArray line = "<P>text text</P>\r\n"; // 18 characters
    QTest::newRow("small page") << line.repeated(100) << true;
    // Whole lines plus a tail of x's add up to exactly WrapDocumentLimit; with a limit of 100 that
    // is 5 lines (90) plus 10 x's, and the next row's extra x makes 101, which unwraps.
    QTest::newRow("at the document limit")
        << line.repeated(WrapDocumentLimit / line.size()) + QByteArray(WrapDocumentLimit % line.size(), 'x') << true;
    QTest::newRow("one past the document limit")
        << line.repeated(WrapDocumentLimit / line.size()) + QByteArray(WrapDocumentLimit % line.size() + 1, 'x') << false;
    // A line of WrapLineLimit characters counting its CRLF still wraps; the next row's
    // WrapLineLimit letters plus CRLF do not.
    QTest::newRow("line at the line limit") << QByteArray(WrapLineLimit - 2, 'x') + "\r\n" + line << true;
    QTest::newRow("line past the line limit in the middle")
        << line + QByteArray(WrapLineLimit, 'x') + "\r\n" + line << false;
    // A last line with no break is measured too.
    QTest::newRow("long last line without a break") << line + QByteArray(WrapLineLimit + 1, 'x') << false;
    // Characters, not bytes: 60000 two-byte letters are 60000 characters.
    QTest::newRow("multi-byte line under the limit") << QByteArray("\xc3\xa9").repeated(60000) << true;
}

void TestFileOps::largeDocumentOpensUnwrapped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, wrapped);
    Env e;
    const QString file = e.path("big.html");
    writeBytes(file, bytes);
    QVERIFY(OpenDocument(file));
    Document *w = ActiveDocument();
    QVERIFY(w);
    // The editor's wrap state, the menu check mark and the status line message all agree; the
    // message appears only when the file opened unwrapped.
    QCOMPARE(w->Editor()->WrapAutomatically(), wrapped);
    QAction *check = documentMenuItem(w, QStringLiteral("mnuWordWrap"));
    QVERIFY(check);
    QCOMPARE(check->isChecked(), wrapped);
    QCOMPARE(e.program.statusLine().contains(QStringLiteral("without word wrap")), !wrapped);
    // The text reads back as the same UTF-8 bytes, so the two-byte row was decoded as UTF-8 and
    // not cut.
    QCOMPARE(w->Editor()->TextAll().toUtf8(), bytes);
    QVERIFY(!DocStateOf(w->Slot()).Changed);
    if (!wrapped) {
        // Wrapped on request, with its check mark.
        w->setWordWrap(true);
        QVERIFY(w->Editor()->WrapAutomatically());
        QVERIFY(check->isChecked());
    }
}

void TestFileOps::largeInsertionUnwrapsLikeOpening_data()
{
    QTest::addColumn<int>("before");   // characters in the document first
    QTest::addColumn<bool>("wrapFirst"); // the user wrapped it on request
    QTest::addColumn<int>("inserted");
    QTest::addColumn<bool>("wrapped");
    // Length of the line used in the test body, so limit / line is the largest line count that
    // stays within WrapDocumentLimit.
    const int line = 18;
    // With a limit of 100, 5 lines make 90 characters and stay wrapped; the next row's 6 lines
    // make 108 and unwrap.
    QTest::newRow("large, within the limit") << 0 << true << WrapDocumentLimit / line << true;
    QTest::newRow("large, past the limit") << 0 << true << WrapDocumentLimit / line + 1 << false;
    // The document is already past the limit and the user wrapped it; a one-line insertion leaves
    // that wrap on although the total is over the limit.
    QTest::newRow("small, into a large document wrapped on request") << WrapDocumentLimit / line + 1 << true << 1 << true;
    // An already unwrapped document stays so, and no status message is shown because nothing
    // changed.
    QTest::newRow("large, unwrapped before") << 0 << false << WrapDocumentLimit / line + 1 << false;
}

void TestFileOps::largeInsertionUnwrapsLikeOpening()
{
    // A table template or a converted URL list of millions of characters
    // must not leave the document wrapped where the same text from a file
    // opens unwrapped.
    QFETCH(int, before);
    QFETCH(bool, wrapFirst);
    QFETCH(int, inserted);
    QFETCH(bool, wrapped);
    Env e;
    Document *w = NewDocument();
    const QString line = QStringLiteral("<P>text text</P>\r\n");
    w->Editor()->setTextAll(line.repeated(before));
    w->setWordWrap(wrapFirst);
    // Cleared first so the check below sees only what the insertion wrote.
    ShowMainStatusLine(QString());
    InsertTextColored(w->Editor(), line.repeated(inserted));
    // The insertion replaced nothing: the length is 18 times all lines, before and inserted.
    QCOMPARE(w->Editor()->length(), int(line.size()) * (before + inserted));
    QCOMPARE(w->Editor()->WrapAutomatically(), wrapped);
    QCOMPARE(documentMenuItem(w, QStringLiteral("mnuWordWrap"))->isChecked(), wrapped);
    // The message appears only when the insertion turns off a wrap that was on.
    QCOMPARE(e.program.statusLine().contains(QStringLiteral("without word wrap")), wrapFirst && !wrapped);
    QVERIFY(DocStateOf(w->Slot()).Changed);
}

void TestFileOps::openAndImportDialogs()
{
    Env e;
    Settings &s = app().settings;
    // The web root need not exist; it is only handed to the dialog as the start folder.
    s.WebRoot = e.path("web");
    const QString sub = e.path("sub/");
    writeBytes(sub + "p.txt", "p");
    writeBytes(sub + "n.txt", "n");

    // Open starts in the web root while nothing was opened yet.
    e.prompter.expectOpenFile(sub + "p.txt");
    OpenFileCommand();
    // The dialog request carries the start folder in detail and the filter in text.
    QCOMPARE(e.prompter.asked().last().detail, e.path("web"));
    QVERIFY(e.prompter.asked().last().text.startsWith("(*.html;*.htm;*.url;*.txt)|"));
    QCOMPARE(DocumentOf(1)->Caption(), sub + "p.txt");
    // After a successful open the folder is kept without its trailing slash, and the extension is
    // kept to order the next filter.
    QCOMPARE(s.OpenDirectory, e.path("sub"));
    QCOMPARE(fileOps().LastDirectories.OpenExt, QString(".txt"));

    // Then in that folder, the text group first; Cancel opens nothing.
    e.prompter.expectOpenFile(QString());
    OpenFileCommand();
    QCOMPARE(e.prompter.asked().last().detail, e.path("sub"));
    QVERIFY(e.prompter.asked().last().text.startsWith("text files (*.txt)|*.txt|"));
    // A count of two slots means still only one document: Cancel opened nothing.
    QCOMPARE(DocumentSlotCount(), 2);

    // The imports start in OpenDirectory until they have a folder of their own.
    e.prompter.expectOpenFile(QString());
    ImportRtfCommand();
    // The RTF import has no folder of its own yet, so it starts where Open last went.
    QCOMPARE(e.prompter.asked().last().detail, e.path("sub"));
    QCOMPARE(e.prompter.asked().last().text, QString("RTF Files (*.rtf)|*.rtf|All files (*.*)|*.*"));
    e.prompter.expectOpenFile(sub + "n.txt");
    ImportTextCommand();
    QCOMPARE(e.prompter.asked().last().text, QString("Text Files (*.txt)|*.txt|All files (*.*)|*.*"));
    // The text import ends each line with "<BR>" and a CRLF, adding one to a last line that had no
    // break.
    QCOMPARE(DocumentOf(2)->Editor()->TextAll(), QString("n<BR>\r\n"));
    // The text import now has its own folder, used by the next text import instead of
    // OpenDirectory.
    QCOMPARE(fileOps().LastDirectories.TextDir, e.path("sub"));
    QCOMPARE(e.prompter.pending(), 0);
    QVERIFY(e.prompter.unexpected().isEmpty());
}

void TestFileOps::openConvertsUnixFiles()
{
    Env e;
    const QString file = e.path("unix.html");
    writeBytes(file, "a\nb\n");
    app().settings.ConvertUnixFlag = true;
    e.prompter.expectMessage("UNIX text converted to DOS text.");
    QVERIFY(OpenDocument(file));
    QCOMPARE(e.prompter.pending(), 0);
    // The conversion notice is the only question, with the title "Load File".
    QCOMPARE(e.prompter.asked().first().title, QString("Load File"));
    Document *w = DocumentOf(1);
    QCOMPARE(w->Editor()->TextAll(), QString("a\r\nb\r\n"));
    QCOMPARE(w->Caption(), file);
    // Converting on load does not count as an edit, both in the document state and in the editor.
    QVERIFY(!DocStateOf(1).Changed);
    QVERIFY(!w->Editor()->IsDirty());
    // The conversion happens only in memory.
    QCOMPARE(readBytes(file), QByteArray("a\nb\n")); // the file itself is untouched
    QVERIFY(e.strayTempFiles().isEmpty());

    // With the option off the text is loaded as it is.
    app().settings.ConvertUnixFlag = false;
    QVERIFY(OpenDocument(file));
    QCOMPARE(DocumentOf(2)->Editor()->TextAll(), QString("a\nb\n"));
    // With the option off no notice is shown; the count stays at the one from before.
    QCOMPARE(e.prompter.asked().size(), 1);
}

// A file the program rewrote comes back into every window that shows it
// without unsaved edits, so that window's next save keeps the new text.
void TestFileOps::rewrittenFileIsReloaded()
{
    Env e;
    const QString file = e.path("a.html");
    writeBytes(file, "one\r\ntwo\r\nthree\r\n");
    // A symbolic link, so the third window shows the same file under another name.
    QVERIFY(QFile::link(file, e.path("link.html")));
    QVERIFY(OpenDocument(file));                 // 1: unchanged
    QVERIFY(OpenDocument(file));                 // 2: with unsaved edits
    QVERIFY(OpenDocument(e.path("link.html")));  // 3: the same file by another name
    // Three windows on the file plus one untitled window whose text matches the old file, which
    // must not be touched by a reload.
    Document *plain = DocumentOf(1), *edited = DocumentOf(2), *linked = DocumentOf(3);
    Document *untitled = NewDocument();
    untitled->Editor()->setTextAll("one\r\ntwo\r\n");
    edited->Editor()->setTextAll("mine");
    QVERIFY(edited->Changed());
    // Offsets 5 to 8 select "two", since "one\r\n" takes 5 characters.
    plain->Editor()->setSelStartOffset(5);
    plain->Editor()->setSelEndOffset(8);

    writeBytes(file, "one\r\nTWO\r\nthree \xE9\r\n"); // Windows-1252 now
    // The window with unsaved edits keeps them; the user hears of it once.
    e.prompter.expectMessage(file + " was rewritten on disk while a window shows it with unsaved changes.");
    // The 2 matches the two windows that reload, plain and linked; the edited window keeps its
    // text and triggers the one message.
    QCOMPARE(ReloadRewrittenFile(file), 2);
    QCOMPARE(e.prompter.pending(), 0);
    // The file is now read as Windows-1252, as the comparison with U+00E9 shows.
    QCOMPARE(plain->Editor()->TextAll(), QString("one\r\nTWO\r\nthree \u00E9\r\n"));
    QCOMPARE(linked->Editor()->TextAll(), plain->Editor()->TextAll());
    QCOMPARE(edited->Editor()->TextAll(), QString("mine"));
    QVERIFY(edited->Changed());
    QCOMPARE(untitled->Editor()->TextAll(), QString("one\r\ntwo\r\n"));
    QVERIFY(!plain->Changed() && !plain->Editor()->IsDirty());
    // The selection keeps its offsets 5 to 8, which now hold "TWO".
    QCOMPARE(plain->Editor()->SelText(), QString("TWO"));

    // An edit and a save keep the new text, in the file's own encoding.
    plain->Editor()->setCaretOffset(0);
    plain->Editor()->setSelText("0 ");
    QVERIFY(SaveDocument(plain, file));
    // The save writes é back as the single byte the file was read with.
    QCOMPARE(readBytes(file), QByteArray("0 one\r\nTWO\r\nthree \xE9\r\n"));
    // That save is shown by the other unchanged window too, not by the edited one.
    QCOMPARE(linked->Editor()->TextAll(), plain->Editor()->TextAll());
    QCOMPARE(edited->Editor()->TextAll(), QString("mine"));

    // A shorter text: the caret stays inside it.
    writeBytes(file, "x");
    QCOMPARE(ReloadRewrittenFile(file), 2);
    QCOMPARE(plain->Editor()->TextAll(), QString("x"));
    // The old caret lay past the new end; after the reload it is within the one character.
    QVERIFY(plain->Editor()->CaretOffset() <= 1);

    // Saved while closing: the other windows show what the closing one wrote
    // (after the question that the file changed since that window read it).
    e.prompter.expectMessage(QStringLiteral("has changed."), Answer::Yes);
    e.prompter.expectMessage(file + " has been changed on disk since it was opened. Overwrite it?", Answer::Yes);
    QVERIFY(closeDocument(edited));
    QCOMPARE(readBytes(file), QByteArray("mine"));
    // After the close writes the file, both unchanged windows reload what it wrote.
    QCOMPARE(plain->Editor()->TextAll(), QString("mine"));
    QCOMPARE(linked->Editor()->TextAll(), QString("mine"));
    QVERIFY(e.prompter.unexpected().isEmpty());
}

void TestFileOps::reloadKeepsPlaceInText_data()
{
    // What another window on the file does before its save.
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("linesMoved");
    // Two CRLFs add two lines; the last character is outside the BMP and takes two QString units,
    // which inserted.size() counts.
    QTest::newRow("lines added above") << 0 << QString("<P>new</P>\r\n\u00e9\U0001F600\r\n") << 2;
    QTest::newRow("lines taken above") << 3 * 12 << QString() << -3;
    QTest::newRow("a line joined above") << 2 << QString() << -1;
}

// A window the save of another reloads keeps its selection on the same text,
// and shows it from the same line of text.
void TestFileOps::reloadKeepsPlaceInText()
{
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(int, linesMoved);
    Env e;
    const QString file = e.path("page.html");
    QByteArray text;
    // 200 lines numbered 100 to 299.
    for (int i = 100; i < 300; ++i)
        text += "<P>" + QByteArray::number(i) + "</P>\r\n"; // 12 bytes a line
    writeBytes(file, text);
    QVERIFY(OpenDocument(file));
    QVERIFY(OpenDocument(file));
    Document *saving = DocumentOf(1), *shown = DocumentOf(2);
    EditorControl *editor = shown->Editor();
    const int at = 12 * 150 + 3; // "250" on line 151
    // The start is set after the end, so the anchor lies after the text and the caret before it.
    editor->setSelStartOffset(at + 3);
    editor->setSelEndOffset(at);
    editor->setTopY(140);
    QCOMPARE(editor->TopY(), 140);

    // At the end of line 1, before its line end.
    saving->Editor()->setSelStartOffset(10);
    saving->Editor()->setSelEndOffset(10 + removed);
    saving->Editor()->setSelText(inserted);
    QVERIFY(SaveDocument(saving, file));

    QCOMPARE(editor->TextAll(), saving->Editor()->TextAll());
    QCOMPARE(editor->SelText(), QString("250"));
    // The caret moves by what changed above it; for "a line joined above" that is 1803 + 0 - 2 =
    // 1801.
    QCOMPARE(editor->SelEndOffset(), at + int(inserted.size()) - removed); // the caret where it was, before the anchor
    // The shown window keeps the same text at its top line, so TopY moves by the lines added or
    // taken above.
    QCOMPARE(editor->TopY(), 140 + linesMoved);
    QVERIFY(!shown->Changed());
}

void TestFileOps::windows1252RoundTrip()
{
    Env e;
    const QString file = e.path("latin.html");
    // Mixed line ends (CRLF, lone LF, lone CR) and bytes outside ASCII must come back byte for
    // byte.
    const QByteArray bytes("caf\xE9 \x80 \x81 \x9F\r\nna\xEFve\nend\r");
    writeBytes(file, bytes);
    QVERIFY(OpenDocument(file));
    Document *w = DocumentOf(1);
    // The comparison shows how the first high bytes are read, as é and €.
    QVERIFY(w->Editor()->TextAll().startsWith(QString::fromUtf8("café €")));
    QVERIFY(SaveDocument(w, file));
    QCOMPARE(readBytes(file), bytes);
    const QString copy = e.path("copy.html");
    // Saving under another name makes that name the window's caption.
    QVERIFY(SaveDocument(w, copy));
    QCOMPARE(readBytes(copy), bytes);
    QCOMPARE(w->Caption(), copy);
    // The whole round trip asks nothing.
    QVERIFY(e.prompter.asked().isEmpty());
}

void TestFileOps::saveAsProposals()
{
    Env e;
    LastDirectoriesRecord &ld = fileOps().LastDirectories;
    // Set without a trailing slash; the dialog's start folder below has one added.
    app().WorkDir = e.path("work");

    // An untitled document: no name proposed, in SaveDir (WorkDir at first).
    Document *untitled = NewDocument();
    e.prompter.expectSaveFile(QString());
    QCOMPARE(SaveDocumentAs(untitled), QString());
    QCOMPARE(e.prompter.saveRequests.last().fileName, QString());
    // An untitled document starts where SaveDir points, which at first is WorkDir.
    QCOMPARE(e.prompter.saveRequests.last().initialDir, e.path("work/"));
    // The dialog is asked to confirm before replacing an existing file.
    QVERIFY(e.prompter.saveRequests.last().overwritePrompt);

    const QString pages = e.path("pages/");
    QDir().mkpath(pages);
    writeBytes(pages + "a.htm", "x");
    QVERIFY(OpenDocument(pages + "a.htm"));
    Document *w = DocumentOf(2);
    // When SaveDir is the file's own folder, only the bare name is proposed, with that folder as
    // the start.
    ld.SaveDir = e.path("pages");
    e.prompter.expectSaveFile(QString());
    SaveDocumentAs(w);
    QCOMPARE(e.prompter.saveRequests.last().fileName, QString("a.htm"));
    QCOMPARE(e.prompter.saveRequests.last().initialDir, pages);
    // A SaveDir elsewhere makes the proposal the full path of the file.
    ld.SaveDir = e.path("other");
    e.prompter.expectSaveFile(QString());
    SaveDocumentAs(w);
    QCOMPARE(e.prompter.saveRequests.last().fileName, pages + "a.htm");
    // Folders are file names: one differing in case is another folder.
    ld.SaveDir = e.path("Pages");
    e.prompter.expectSaveFile(QString());
    SaveDocumentAs(w);
    QCOMPARE(e.prompter.saveRequests.last().fileName, pages + "a.htm");
    QCOMPARE(e.prompter.pending(), 0);
}

void TestFileOps::saveAsRemembersFolderAndExtension()
{
    Env e;
    const QString file = e.path("a.htm");
    writeBytes(file, "text");
    QVERIFY(OpenDocument(file));
    Document *w = DocumentOf(1);
    const QString target = e.path("new/b.txt");
    QDir().mkpath(e.path("new"));
    e.prompter.expectSaveFile(target);
    SaveAsCommand(w);
    QCOMPARE(readBytes(target), QByteArray("text"));
    QCOMPARE(w->Caption(), target);
    QVERIFY(IsInRecentFiles(target));
    // Save As keeps the target folder, without its slash, as the next save folder.
    QCOMPARE(app().settings.SaveDirectory, e.path("new"));

    e.prompter.expectSaveFile(QString());
    SaveAsCommand(w);
    const FileDialogRequest &r = e.prompter.saveRequests.last();
    // The last extension saved was .txt, so the text group now leads the filter.
    QVERIFY(r.filter.startsWith("text files (*.txt)|*.txt|html files"));
    QCOMPARE(r.initialDir, e.path("new/"));
    // The start folder is the file's own folder, so again only its bare name is proposed.
    QCOMPARE(r.fileName, QString("b.txt"));
    QCOMPARE(e.prompter.pending(), 0);
}

void TestFileOps::saveAsCancelled()
{
    Env e;
    Document *w = NewDocument();
    w->Editor()->setTextAll("abc");
    e.prompter.expectSaveFile(QString());
    SaveCommand(w); // untitled: Save is Save As
    // Cancelling sets the document's flag and changes neither its caption nor its changed state.
    QVERIFY(w->SaveAsCancelled);
    QCOMPARE(w->Caption(), QString("Untitled:1"));
    QVERIFY(DocStateOf(1).Changed);
    QCOMPARE(e.prompter.pending(), 0);
}

void TestFileOps::failedSaveKeepsDocumentUnsaved()
{
    Env e;
    Document *w = NewDocument();
    w->Editor()->setTextAll("abc");
    QVERIFY(DocStateOf(1).Changed);
    // The folder does not exist, so the write cannot start.
    const QString bad = e.path("missing/folder/x.html");
    e.prompter.expectMessage("Error: Problem saving file " + bad);
    // A failed save renames nothing and keeps the document counted as changed.
    QVERIFY(!SaveDocument(w, bad));
    QCOMPARE(e.prompter.pending(), 0);
    QCOMPARE(w->Caption(), QString("Untitled:1"));
    QVERIFY(DocStateOf(1).Changed);

    // Publishing's Save As reports the failure too.
    Document *active = NewDocument();
    e.prompter.expectSaveFile(bad);
    e.prompter.expectMessage("Problem saving file");
    // Here the dialog is answered with the bad path; the write fails, the message is shown and the
    // path is not added to the recent files.
    QVERIFY(!SaveActiveDocumentAs());
    QVERIFY(!IsInRecentFiles(bad));
    QCOMPARE(active->Caption(), QString("Untitled:2"));
}

void TestFileOps::fullDiskKeepsOldFile_data()
{
    // Whether the document save or the backup copy runs into the limit.
    QTest::addColumn<QString>("what");
    // The file size limit in bytes: 0 lets nothing be written, 5 lets part of the text be written.
    QTest::addColumn<int>("room");
    QTest::newRow("save, no room") << "save" << 0;
    QTest::newRow("save, part fits") << "save" << 5;
    QTest::newRow("backup copy") << "backup" << 0;
}

// A full disk must not empty the file and then count the document as saved
// (the program would then quit without asking).
void TestFileOps::fullDiskKeepsOldFile()
{
    QFETCH(QString, what);
    QFETCH(int, room);
    Env e;
    const QString page = e.path("page.html");
    const QByteArray old = "<P>the old page</P>\r\n";
    writeBytes(page, old);
    const QString bak = e.path("page.BAK");
    writeBytes(bak, "older backup");
    Document *w = NewDocument();
    w->Editor()->setTextAll("<P>the new page</P>");
    QVERIFY(DocStateOf(1).Changed);

    // A backup copy failure is checked only for the "Error: " start of its message.
    e.prompter.expectMessage(what == "save" ? "Error: Problem saving file " + page : QString("Error: "));
    bool ok = true;
    {
        // The limit object lives only in this block, so the reads and the listing below run after
        // it is gone.
        FileSizeLimit full{rlim_t(room)};
        // With an empty folder the backup goes beside the page as page.BAK, the file the next
        // checks compare.
        ok = what == "save" ? SaveDocument(w, page) : MakeBackupCopy(page, QString());
    }
    QVERIFY(!ok);
    QCOMPARE(e.prompter.pending(), 0);
    // Neither the page nor its older backup was emptied or cut short.
    QCOMPARE(readBytes(page), old);
    QCOMPARE(readBytes(bak), QByteArray("older backup"));
    QVERIFY(DocStateOf(1).Changed);
    // Exactly the two files remain: no partly written or temp file is left beside them.
    QCOMPARE(filesIn(e.root), (QStringList{"page.BAK", "page.html"}));
}

void TestFileOps::needsUtf8_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestFileOps::needsUtf8()
{
    QFETCH(bool, yes);
    Env e;
    const QString file = e.path("latin.html");
    // A four-byte file in a single-byte code page; the characters added next are beyond it, as the
    // message on 686 says.
    const QByteArray old("caf\xE9");
    writeBytes(file, old);
    QVERIFY(OpenDocument(file));
    Document *w = DocumentOf(1);
    // The caret at 4 is the end of the text, so the insertion is appended.
    w->Editor()->setCaretOffset(4);
    w->Editor()->setSelText(QString::fromUtf8(" \u2192 \u65E5"));
    QVERIFY(DocStateOf(1).Changed);
    // The answer decides the outcome: Yes writes UTF-8 and the save succeeds, No writes nothing
    // and it fails.
    e.prompter.expectMessage("Save it as UTF-8?", yes ? Answer::Yes : Answer::No);
    QCOMPARE(SaveDocument(w, file), yes);
    QCOMPARE(e.prompter.pending(), 0);
    // A Yes/No question with the question icon.
    QCOMPARE(e.prompter.asked().first().buttons, MsgButtons::YesNo);
    QCOMPARE(e.prompter.asked().first().icon, MsgIcon::Question);
    if (yes) {
        QCOMPARE(readBytes(file), QString::fromUtf8("café \u2192 \u65E5").toUtf8());
        QVERIFY(!DocStateOf(1).Changed);
    } else {
        QCOMPARE(readBytes(file), old);
        QVERIFY(DocStateOf(1).Changed);
        // Closing with automatic saving: nothing written, the window stays, and says why.
        e.prompter.expectMessage("Save it as UTF-8?", Answer::No);
        e.prompter.expectMessage(file + " was not saved: its text could not be written in its code page "
                                        "(Windows-1252). Its window stays open.");
        QVERIFY(!SaveOnCloseDocument(w));
        QCOMPARE(readBytes(file), old);
    }
    QVERIFY(e.prompter.unexpected().isEmpty());
}

void TestFileOps::saveOnClose()
{
    Env e;
    const QString file = e.path("a.html");
    writeBytes(file, "old");
    QVERIFY(OpenDocument(file));
    Document *w = DocumentOf(1);
    // An unchanged document counts as saved on close without writing.
    QVERIFY(SaveOnCloseDocument(w)); // not changed: nothing to do
    QCOMPARE(readBytes(file), QByteArray("old"));
    w->Editor()->setTextAll("new");
    QVERIFY(SaveOnCloseDocument(w));
    QCOMPARE(readBytes(file), QByteArray("new"));
    QVERIFY(!DocStateOf(1).Changed); // written: should the close be cancelled later, nothing is left to ask

    // A write error keeps the window open.
    w->Editor()->setTextAll("newer");
    // A caption inside a missing folder makes the write fail.
    w->setCaption(e.path("nowhere/a.html"));
    e.prompter.expectMessage("Error: ");
    QVERIFY(!SaveOnCloseDocument(w));
    QCOMPARE(e.prompter.pending(), 0);

    // An untitled document has no file to go to.
    Document *u = NewDocument();
    u->Editor()->setTextAll("x");
    // An untitled document cannot be saved on close, and no file named after its caption appears.
    QVERIFY(!SaveOnCloseDocument(u));
    QVERIFY(!QFile::exists("Untitled:2"));
}

void TestFileOps::autosaveUntitledAndNamed()
{
    Env e;
    const QString backup = e.f.tempPath("backup");
    QDir().mkpath(backup);
    // A .SAV file that the program did not write must survive every automatic save below.
    writeBytes(backup + "/old.SAV", "keep me");
    app().settings.BackupDirectory = backup;

    Document *w = NewDocument();
    w->Editor()->setTextAll("draft 1");
    AutosaveAllDocuments();
    QVERIFY(DocStateOf(1).Changed); // an automatic save is not a save
    // The automatic save file is kept in the document's state; it lies in the backup folder and
    // ends in .SAV.
    const QString sav = DocStateOf(1).AutoSaveFile;
    QVERIFY(sav.startsWith(backup + "/"));
    QVERIFY(sav.endsWith(".SAV"));
    QCOMPARE(readBytes(sav), QByteArray("draft 1"));
    // Two files: the old one and this document's; no temp file is left beside them.
    QCOMPARE(filesIn(backup).size(), 2); // no stray temp file beside it
    QCOMPARE(readBytes(backup + "/old.SAV"), QByteArray("keep me"));

    w->Editor()->setTextAll("draft 2");
    AutosaveAllDocuments();
    // A later round reuses the document's own file and overwrites it.
    QCOMPARE(DocStateOf(1).AutoSaveFile, sav); // the same file again
    QCOMPARE(readBytes(sav), QByteArray("draft 2"));
    QCOMPARE(filesIn(backup).size(), 2);

    // Two untitled documents never share a file.
    Document *other = NewDocument();
    other->Editor()->setTextAll("other");
    AutosaveAllDocuments();
    // The second untitled document gets a file of its own.
    QVERIFY(DocStateOf(2).AutoSaveFile != sav);
    QCOMPARE(filesIn(backup).size(), 3);

    // Once named, the next automatic save drops the .SAV and writes the file.
    const QString named = e.path("x.htm");
    // Naming the document switches it from its .SAV file to the real file.
    QVERIFY(SaveDocument(w, named));
    w->Editor()->setTextAll("draft 3");
    AutosaveAllDocuments();
    // The next automatic save removes the old .SAV and writes the named file, while the document
    // still counts as changed.
    QVERIFY(!QFile::exists(sav));
    QCOMPARE(readBytes(named), QByteArray("draft 3"));
    QVERIFY(DocStateOf(1).Changed);
    QCOMPARE(readBytes(backup + "/old.SAV"), QByteArray("keep me"));
    // Only the named file is in the root folder: nothing else was written beside it.
    QCOMPARE(filesIn(e.root), QStringList{"x.htm"});
    QVERIFY(e.prompter.asked().isEmpty());
}

void TestFileOps::autosaveFailureTurnsItOff()
{
    Env e;
    // Switched on here so the test can see a failure switch it off.
    app().settings.SaveEveryFive = true;
    const QString file = e.path("a.html");
    writeBytes(file, "a");
    QVERIFY(OpenDocument(file));
    QVERIFY(OpenDocument(file));
    // Both windows show the same file; the first now points into a missing folder so its automatic
    // save fails, while the second's still works.
    DocumentOf(1)->setCaption(e.path("gone/a.html"));
    DocumentOf(1)->Editor()->setTextAll("one");
    DocumentOf(2)->Editor()->setTextAll("two");
    // Said on the status line, where no key of a typing user answers it.
    AutosaveAllDocuments();
    QVERIFY(e.prompter.asked().isEmpty());
    QVERIFY2(e.program.statusLine().startsWith("Unable to autosave file, turning autosave off: " + e.path("gone/a.html")),
             qPrintable(e.program.statusLine()));
    QVERIFY(!app().settings.SaveEveryFive);
    // The second window's save still ran after the first one failed.
    QCOMPARE(readBytes(file), QByteArray("two")); // the rest of the round still ran
    QVERIFY(DocStateOf(1).Changed);

    // No backup folder set: an untitled document has nowhere to go.
    app().settings.SaveEveryFive = true;
    // With no backup folder set, an untitled document has no place for its file.
    app().settings.BackupDirectory.clear();
    const QStringList here = QDir::current().entryList(QDir::Files);
    NewDocument()->Editor()->setTextAll("draft");
    // Both named windows are marked unchanged, so only the new untitled document is autosaved.
    DocStateOf(1).Changed = false;
    DocStateOf(2).Changed = false;
    AutosaveAllDocuments();
    QVERIFY(e.prompter.asked().isEmpty());
    QVERIFY2(e.program.statusLine().startsWith("Unable to autosave file, turning autosave off: no autosave file"),
             qPrintable(e.program.statusLine()));
    QVERIFY(!app().settings.SaveEveryFive);
    // Nothing is written into the current folder as a fallback.
    QCOMPARE(QDir::current().entryList(QDir::Files), here);
    QVERIFY(e.prompter.unexpected().isEmpty());
}

void TestFileOps::importRtf()
{
    Env e;
    Settings &s = app().settings;
    s.InsertTemplateOnNew = true;
    // "~~" in the head marks where the caret goes; the marker itself is removed.
    s.TemplateHead = "<HTML><BODY>~~";
    s.TemplateTail = "</BODY></HTML>";
    // Tags are lower-cased on import, template included, as the expected text shows.
    s.LowerCaseFlag = true;
    const QString rtf = e.path("letter.rtf");
    writeBytes(rtf, "{\\rtf1\\ansi Hello \\b world\\b0\\par}");
    QVERIFY(ImportRtfFile(rtf));
    Document *w = DocumentOf(1);
    QCOMPARE(w->Caption(), QString("Untitled:1"));
    QVERIFY(DocStateOf(1).Changed);
    const QString text = w->Editor()->TextAll();
    QVERIFY2(text.startsWith("<html><body><p>Hello <b>world</b></p>"), qPrintable(text));
    QVERIFY(text.endsWith("</body></html>"));
    // 12 is the length of "<html><body>", where the marker stood.
    QCOMPARE(w->Editor()->CaretOffset(), 12);
    QVERIFY(e.strayTempFiles().isEmpty());
    QVERIFY(e.prompter.asked().isEmpty());
}

void TestFileOps::importRtfErrors()
{
    Env e;
    // Not RTF: the converter's error is reported and its output still opened.
    const QString notRtf = e.path("plain.rtf");
    writeBytes(notRtf, "just text");
    // A converter error is reported with its number, but the output is still opened in a new
    // untitled window.
    e.prompter.expectMessage("Error 2 in converting RTF file, results may be incomplete");
    QVERIFY(ImportRtfFile(notRtf));
    QCOMPARE(e.prompter.pending(), 0);
    QCOMPARE(DocumentOf(1)->Caption(), QString("Untitled:1"));
    QVERIFY(e.strayTempFiles().isEmpty());

    // No temp file to be had: nothing is opened.
    app().IniDir = e.f.tempPath("no/such/folder/");
    e.prompter.expectMessage("Error: ");
    e.prompter.expectMessage("Unable to create temporary file for import.");
    QVERIFY(!ImportRtfFile(notRtf));
    QCOMPARE(e.prompter.pending(), 0);
    // No new window: slot 1 is still in use and there is still only one document.
    QVERIFY(DocStateOf(1).Free == false && DocumentSlotCount() == 2);
    QVERIFY(e.prompter.unexpected().isEmpty());
}

void TestFileOps::importText()
{
    Env e;
    Settings &s = app().settings;
    s.InsertTemplateOnNew = true;
    // Head and tail carry CRLFs of their own, kept as they are in the result.
    s.TemplateHead = "<HTML>\r\n<BODY>\r\n~~";
    s.TemplateTail = "</BODY>\r\n</HTML>";
    const QString txt = e.path("notes.txt");
    writeBytes(txt, "one\r\n\r\ntwo\nthree");
    QVERIFY(ImportTextFile(txt));
    Document *w = DocumentOf(1);
    QCOMPARE(w->Caption(), QString("Untitled:1"));
    QCOMPARE(w->Editor()->TextAll(),
             QString("<HTML>\r\n<BODY>\r\none<BR>\r\n<BR>\r\ntwo<BR>\r\nthree<BR>\r\n</BODY>\r\n</HTML>"));
    // 16 is the length of "<HTML>\r\n<BODY>\r\n", where the marker stood.
    QCOMPARE(w->Editor()->CaretOffset(), 16);
    QVERIFY(DocStateOf(1).Changed);

    s.InsertTemplateOnNew = false;
    s.LowerCaseFlag = true;
    e.prompter.expectMessage("Error: Problems detected while importing TXT file, results may be incomplete");
    // A missing file still opens an empty window and returns true, with a warning that the result
    // may be incomplete.
    QVERIFY(ImportTextFile(e.path("missing.txt")));
    QCOMPARE(e.prompter.pending(), 0);
    QCOMPARE(DocumentOf(2)->Editor()->TextAll(), QString());
    // With lower case on the break tag is "<br>", and the last line gets its CRLF added.
    QCOMPARE(TextWithBreaks("a\r\nb"), QString("a<br>\r\nb<br>\r\n"));
}

void TestFileOps::insertFile()
{
    Env e;
    Document *w = NewDocument();
    w->Editor()->setTextAll("abcd");
    // Offsets 1 to 3 select "bc", which the inserted file replaces.
    w->Editor()->setSelStartOffset(1);
    w->Editor()->setSelEndOffset(3);
    const QString part = e.path("part.html");
    writeBytes(part, "<B>x</B>");
    e.prompter.expectOpenFile(part);
    InsertFileCommand(w);
    QCOMPARE(w->Editor()->TextAll(), QString("a<B>x</B>d"));
    QCOMPARE(e.prompter.asked().first().title, QString("Select File to Insert"));
    QCOMPARE(e.prompter.asked().first().text,
             QString("HTML Files (*.html;*.htm)|*.html;*.htm|URL Files (*.url)|*.url|Text Files (*.txt)|*.txt|All files (*.*)|*.*"));

    // An unreadable file: the error box, and the selection stays.
    w->Editor()->setSelStartOffset(0);
    w->Editor()->setSelEndOffset(1);
    e.prompter.expectMessage("Error: ");
    // A missing file shows the error box and leaves both text and selection as they were.
    InsertFileAtCursor(w->Editor(), e.path("missing.html"));
    QCOMPARE(w->Editor()->TextAll(), QString("a<B>x</B>d"));
    QCOMPARE(e.prompter.pending(), 0);
}

void TestFileOps::clearBackupDirectoryRefuses_data()
{
    // An empty, a relative, the root and the home folder are all refused.
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << "";
    QTest::newRow("relative") << "backup";
    QTest::newRow("root") << "/";
    QTest::newRow("home") << QDir::homePath();
}

void TestFileOps::clearBackupDirectoryRefuses()
{
    QFETCH(QString, folder);
    AppFixture f;
    app().settings.BackupDirectory = folder;
    f.prompter.expectMessage("Error: ");
    ClearBackupDirectory();
    QCOMPARE(f.prompter.pending(), 0);
    // Only the error is shown; no confirmation is asked, so nothing can be deleted.
    QCOMPARE(f.prompter.asked().size(), 1); // refused before asking anything
}

void TestFileOps::clearBackupDirectoryCounts()
{
    AppFixture f;
    const QString backup = f.tempPath("backup");
    QDir().mkpath(backup + "/sub");
    app().settings.BackupDirectory = backup;

    // Every clearing starts with an OK/Cancel confirmation naming the folder.
    f.prompter.expectMessage("Are you sure you want to delete all the files in Markwell Quire 97's backup directory, " +
                             backup + "?", Answer::OK);
    // A folder holding only a subfolder counts as empty.
    f.prompter.expectMessage("The backup directory is already empty. There are no files to delete.");
    ClearBackupDirectory();
    QCOMPARE(f.prompter.asked().first().buttons, MsgButtons::OKCancel);

    writeBytes(backup + "/a.SAV", "a");
    // Cancel deletes nothing.
    f.prompter.expectMessage("Are you sure", Answer::Cancel);
    ClearBackupDirectory();
    QVERIFY(QFile::exists(backup + "/a.SAV"));

    f.prompter.expectMessage("Are you sure", Answer::OK);
    // One file is reported with singular wording.
    f.prompter.expectMessage("One file has been deleted from Markwell Quire 97's backup directory.");
    ClearBackupDirectory();

    for (const char *name : {"a.SAV", "b.BAK", "c"})
        writeBytes(backup + "/" + name, "x");
    f.prompter.expectMessage("Are you sure", Answer::OK);
    // Every file is deleted and counted, whatever its extension.
    f.prompter.expectMessage("3 files have been deleted from Markwell Quire 97's backup directory.");
    ClearBackupDirectory();
    QCOMPARE(f.prompter.pending(), 0);
    QVERIFY(f.prompter.unexpected().isEmpty());
    // Subfolders are left alone.
    QVERIFY(QFileInfo(backup + "/sub").isDir()); // only files go
}

void TestFileOps::clearBackupDirectoryReportsUndeletable()
{
    AppFixture f;
    const QString backup = f.tempPath("backup");
    QDir().mkpath(backup);
    writeBytes(backup + "/a.SAV", "a");
    writeBytes(backup + "/stuck.SAV", "s");
    const QString stuck = backup + "/stuck.SAV";
    // Root may delete anything in a read-only folder; an immutable file it may not.
    bool locked = false;
    // As root, the file is made immutable with chattr; otherwise the folder is made read-only, and
    // the check that a.SAV really cannot be removed confirms the lock works here.
    if (geteuid() == 0)
        locked = QProcess::execute("chattr", {"+i", stuck}) == 0;
    else
        locked = QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::ExeOwner) &&
                 QFile::remove(backup + "/a.SAV") == false;
    // Undone on every exit, the skip included, so the temp folder can be removed afterwards.
    const auto unlock = qScopeGuard([&] {
        if (geteuid() == 0)
            QProcess::execute("chattr", {"-i", stuck});
        else
            QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (!locked)
        QSKIP("no way to make a file undeletable here");
    app().settings.BackupDirectory = backup;
    f.prompter.expectMessage("Are you sure", Answer::OK);
    // As root only stuck.SAV is locked, so a.SAV goes first and is reported; otherwise nothing can
    // be deleted and only the error follows.
    if (geteuid() == 0)
        f.prompter.expectMessage("One file has been deleted");
    f.prompter.expectMessage("Error: Could not delete these files from the backup directory:");
    ClearBackupDirectory(); // must end although stuck.SAV stays
    QCOMPARE(f.prompter.pending(), 0);
    QVERIFY(f.prompter.unexpected().isEmpty());
    QVERIFY(f.prompter.asked().last().text.contains("stuck.SAV"));
    // The stuck file is listed once in the error, not once per attempt.
    QCOMPARE(f.prompter.asked().last().text.count("stuck.SAV"), 1);
}

void TestFileOps::backupCopies()
{
    AppFixture f;
    const QString site = f.tempPath("site/");
    writeBytes(site + "index.html", "index");
    // With no folder given, the copy goes beside the file, its extension replaced by .BAK.
    QVERIFY(MakeBackupCopy(site + "index.html", QString()));
    QCOMPARE(readBytes(site + "index.BAK"), QByteArray("index"));
    // Into a given folder, with or without its separator; an old backup is replaced.
    const QString bak = f.tempPath("bak");
    QDir().mkpath(bak);
    writeBytes(bak + "/index.BAK", "older");
    // The folder is given without its separator; the older backup there is overwritten.
    QVERIFY(MakeBackupCopy(site + "index.html", bak));
    QCOMPARE(readBytes(bak + "/index.BAK"), QByteArray("index"));

    // page.html and page.htm beside each other keep a backup each.
    writeBytes(site + "page.html", "html");
    writeBytes(site + "page.htm", "htm");
    QVERIFY(MakeBackupCopy(site + "page.html", QString()));
    QVERIFY(MakeBackupCopy(site + "page.htm", QString()));
    // When two files share a base name, each backup keeps its full name plus .BAK, and no plain
    // page.BAK is made.
    QCOMPARE(readBytes(site + "page.html.BAK"), QByteArray("html"));
    QCOMPARE(readBytes(site + "page.htm.BAK"), QByteArray("htm"));
    QVERIFY(!QFile::exists(site + "page.BAK"));
    // A name differing only in case is not the same base name.
    writeBytes(site + "Other.htm", "O");
    writeBytes(site + "other.txt", "o");
    // other.txt differs in case only, so there is no clash and the short name Other.BAK is used.
    QCOMPARE(BackupCopyName(site + "Other.htm", QString()), site + "Other.BAK");

    f.prompter.expectMessage("Error: ");
    // A missing source shows the error and makes no copy.
    QVERIFY(!MakeBackupCopy(site + "missing.html", QString()));
    QCOMPARE(f.prompter.pending(), 0);
}

void TestFileOps::backupKeepsPageMode_data()
{
    QTest::addColumn<bool>("oldBackup");
    QTest::newRow("first backup") << false;
    QTest::newRow("older shared backup replaced") << true;
}

// A private page never gets a backup others can read.
void TestFileOps::backupKeepsPageMode()
{
    QFETCH(bool, oldBackup);
    AppFixture f;
    const QString site = f.tempPath("site/");
    writeBytes(site + "diary.html", "private");
    QCOMPARE(::chmod(QFile::encodeName(site + "diary.html").constData(), 0600), 0);
    if (oldBackup) {
        writeBytes(site + "diary.BAK", "old");
        // An older backup readable by others must not keep that mode when it is replaced.
        QCOMPARE(::chmod(QFile::encodeName(site + "diary.BAK").constData(), 0644), 0);
    }
    QVERIFY(MakeBackupCopy(site + "diary.html", QString()));
    QCOMPARE(readBytes(site + "diary.BAK"), QByteArray("private"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(site + "diary.BAK").constData(), &st), 0);
    // The backup gets the page's permission bits, 0600, in both rows.
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
}

void TestFileOps::makeDirectoryPath()
{
    AppFixture f;
    // The path is trimmed of spaces and given a trailing slash in place, since it is passed by
    // reference.
    QString path = "  " + f.tempPath("logs/old") + " ";
    QVERIFY(MakeDirectoryPath(path));
    QCOMPARE(path, f.tempPath("logs/old/"));
    QVERIFY(QFileInfo(f.tempPath("logs/old")).isDir());
    // An existing folder still counts as success.
    QVERIFY(MakeDirectoryPath(path)); // exists already
    QString relative = "logs/old";
    // A relative path is refused.
    QVERIFY(!MakeDirectoryPath(relative));
    QString file = f.tempPath("plain");
    writeBytes(file, "x");
    // A path naming an existing plain file is refused.
    QVERIFY(!MakeDirectoryPath(file));
}

void TestFileOps::startTemplate_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    // The text goes after the whole head and the caret where the marker stood: 12 is the length of
    // "<HTML><BODY>".
    QTest::newRow("marker") << "<HTML><BODY>~~" << "</BODY></HTML>" << "" << "<HTML><BODY></BODY></HTML>" << 12;
    // A marker inside the head still puts the text after the whole head; the caret goes to offset
    // 6, where the marker was.
    QTest::newRow("marker mid-head") << "<HTML>~~<BODY>" << "</HTML>" << "x" << "<HTML><BODY>x</HTML>" << 6;
    // Without a marker the caret goes to the start of the old text, just after the head.
    QTest::newRow("tail, no marker") << "<HTML>" << "</HTML>" << "abc" << "<HTML>abc</HTML>" << 6;
    // With neither marker nor tail the caret goes to 0.
    QTest::newRow("no marker, no tail") << "<HTML>" << "" << "abc" << "<HTML>abc" << 0;
}

void TestFileOps::startTemplate()
{
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(int, caret);
    AppFixture f;
    app().settings.TemplateHead = head;
    app().settings.TemplateTail = tail;
    TextBuffer editor;
    editor.setTextAll(text);
    editor.setIsDirty(false);
    InsertStartTemplate(&editor);
    QCOMPARE(editor.TextAll(), result);
    QCOMPARE(editor.CaretOffset(), caret);
    QCOMPARE(editor.TopY(), 1);
    // A single undo removes the whole template, so it was added as one step.
    editor.action(EditorControl::Undo); // one step
    QCOMPARE(editor.TextAll(), text);
}

void TestFileOps::startTemplateHook()
{
    AppFixture f;
    app().settings.TemplateHead = "<html>~~";
    app().settings.TemplateTail = "</html>";
    TextBuffer editor;
    // Three window lines and six text lines, so the view could scroll.
    editor.setWindowLines(3);
    editor.setTextAll("1\r\n2\r\n3\r\n4\r\n5\r\n6");
    EditorControl *seen = nullptr;
    ::startTemplate().ConvertTagCase = [&seen](EditorControl *ed, bool) {
        seen = ed;
        ed->setSelStartOffset(0);
        ed->setSelEndOffset(6);
        ed->setSelText("<HTML>");
    };
    InsertStartTemplate(&editor);
    QCOMPARE(seen, &editor);
    QVERIFY(editor.TextAll().startsWith("<HTML>1\r\n"));
    // The caret stays at offset 6, where the marker stood, after the hook's edit.
    QCOMPARE(editor.CaretOffset(), 6);
    // A caret below the last full line scrolls into view; here line 1 is shown.
    QCOMPARE(editor.TopY(), 1);
}

// QTEST_MAIN supplies main, which runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestFileOps)
#include "tst_fileops.moc"
