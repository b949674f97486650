// The text search and file search windows in the running program: results
// and notes, Stop, opening hits with the match selected, values kept.

#include "EditorProgram.h"
#include "ShownText.h"
#include "FileIO.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "frmFindFile.h"
#include "frmFindText.h"
#include "modFindReplace.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>

class TestDiskSearchWindows : public QObject {
    Q_OBJECT
private slots:
    void textSearchListsAndOpens();
    void textSearchMessages();
    void textSearchStops();
    void fileSearchWalksAndKeepsFolder();
    void modalFromDocumentWindow();
    void valuesOutliveEveryWayOut_data();
    void valuesOutliveEveryWayOut();
    void patternIsWhatWasTyped_data();
    void patternIsWhatWasTyped();
    void namesNotUtf8AreNamed_data();
    void namesNotUtf8AreNamed();
};

// Four files, one search: with the pattern shown at first and case ignored, only the two pages
// hold the word. other.txt holds it but fails the pattern, and miss.htm passes the pattern but
// lacks the word.
void TestDiskSearchWindows::textSearchListsAndOpens()
{
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    // The word sits after a CRLF on the second line, so the selection checked at the end must land
    // past the line break, on "NEEDLE" exactly.
    writeBytes(d + "/Hit.htm", "<p>one\r\ntwo NEEDLE three</p>");
    writeBytes(d + "/miss.htm", "nothing");
    writeBytes(d + "/other.txt", "needle");
    writeBytes(d + "/page.html", "<P>NEEDLE</P>");
    // The main window's menu item runs through the command table first; ShowTextSearch(false) then
    // hands back the window, whose controls the test sets directly instead of typing.
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnuFileUseTextSearch)));
    frmFindText *w = ShowTextSearch(false);
    QVERIFY(w);
    w->txtFind->setPlainText("needle");
    w->folderBox->setText(d);
    // The pattern shown at first, "*.htm", finds the ".html" page too.
    QCOMPARE(w->cmbPattern->currentText(), QString("*.htm"));
    // Command1[0] starts the search, and the list is checked as soon as click() returns, so the
    // whole search runs inside the click.
    w->Command1[0]->click();
    QCOMPARE(shownItems(w->lstFiles), (QStringList{d + "/Hit.htm", d + "/page.html"}));
    w->chkCaseSensitive->setChecked(true);
    w->Command1[0]->click();
    // Case-sensitive, "needle" matches neither "NEEDLE" page, and the only lowercase copy is in
    // other.txt, which the pattern leaves out; the list then holds a single note.
    QCOMPARE(shownItems(w->lstFiles), QStringList{"No matches found"});
    // The note row can't be selected, so Open file(s) has nothing from it to open.
    QVERIFY(!(w->lstFiles->item(0)->flags() & Qt::ItemIsSelectable));
    w->chkCaseSensitive->setChecked(false);
    w->Command1[0]->click();
    // Row 0 is Hit.htm again, after the search that ignores case.
    w->lstFiles->item(0)->setSelected(true);
    w->cmdOpenFiles->click();
    Document *doc = ActiveDocument();
    QVERIFY(doc);
    QCOMPARE(doc->Caption(), d + "/Hit.htm");
    // The match is selected as it is written in the file, in capitals, although "needle" was
    // searched.
    QCOMPARE(doc->Editor()->SelText(), QString("NEEDLE"));
    // After the opening, OpenFilesSearchText is left empty.
    QVERIFY(findReplace().OpenFilesSearchText.isEmpty());
    // unexpected() lists message boxes that no expectMessage or expectDialog asked for; empty
    // means the flow raised none.
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestDiskSearchWindows::textSearchMessages()
{
    EditorProgram p;
    QTemporaryDir dir;
    frmFindText *w = ShowTextSearch(false);
    w->folderBox->setText(dir.path());
    w->txtFind->clear();
    // Each expectMessage is queued before the click that should raise it; pending() at zero
    // afterwards proves that every queued message was shown.
    p.f.prompter.expectMessage("No search text specified.");
    w->Command1[0]->click();
    w->txtFind->setPlainText("x");
    p.f.prompter.expectMessage("No matching files.");
    // The folder is still empty, so with text given there is no file to read.
    w->Command1[0]->click();
    // A pattern that names another folder is no pattern.
    writeBytes(dir.path() + "/sub/a.htm", "x");
    // writeBytes made the subfolder; the folder is set again so that only the pattern differs from
    // a search that could reach sub/a.htm.
    w->folderBox->setText(dir.path());
    w->cmbPattern->setEditText("sub/*.htm");
    p.f.prompter.expectMessage("No matching files.");
    w->Command1[0]->click();
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    // The text, the pattern and the folder come back at the next opening.
    w->cmbPattern->setEditText("*.txt");
    w->close();
    // QTRY_VERIFY keeps the event loop turning until a fresh ShowTextSearch shows the text again,
    // so whatever the close left queued is done before the values are read.
    QTRY_VERIFY(!ShowTextSearch(false)->txtFind->toPlainText().isEmpty());
    w = ShowTextSearch(false);
    QCOMPARE(w->txtFind->toPlainText(), QString("x"));
    QCOMPARE(w->cmbPattern->currentText(), QString("*.txt"));
    QCOMPARE(w->folder(), dir.path());
    w->close();
}

void TestDiskSearchWindows::textSearchStops()
{
    EditorProgram p;
    QTemporaryDir dir;
    // Forty files of 200000 bytes each, with the word at the very end, make a search long enough
    // to stop midway; width 2 with a zero fill names them f00 to f39.
    for (int i = 0; i < 40; ++i)
        writeBytes(dir.path() + QStringLiteral("/f%1.htm").arg(i, 2, 10, QChar('0')), QByteArray(200000, 'a') + "needle");
    frmFindText *w = ShowTextSearch(false);
    w->txtFind->setPlainText("needle");
    w->folderBox->setText(dir.path());
    // The test sets PumpIntervalMs to zero before it relies on the poll timer firing during the
    // click, while the search is still running.
    w->PumpIntervalMs = 0;
    // Stop as soon as the first hit shows.
    QTimer poll;
    // With interval 0 the timer fires on each pass of the event loop; it clicks Stop (Command1[1])
    // once a hit is listed and Stop is enabled.
    connect(&poll, &QTimer::timeout, w, [w] {
        if (w->lstFiles->count() > 0 && w->Command1[1]->isEnabled())
            w->Command1[1]->click();
    });
    poll.start(0);
    w->Command1[0]->click();
    poll.stop();
    const QStringList got = shownItems(w->lstFiles);
    // All forty hits plus the note would make 41 rows, so fewer rows prove that files were left
    // unread.
    QVERIFY(got.size() < 41);
    QCOMPARE(got.last(), QString("May be incomplete; user interrupt"));
    // After stopping, Search (Command1[0]) can be used again and Stop can't.
    QVERIFY(w->Command1[0]->isEnabled());
    QVERIFY(!w->Command1[1]->isEnabled());
}

void TestDiskSearchWindows::fileSearchWalksAndKeepsFolder()
{
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    // writeBytes creates the missing folders along the way.
    writeBytes(d + "/b/x.htm", "x");
    writeBytes(d + "/a/deep/y.htm", "x");
    writeBytes(d + "/a/z.htm", "x");
    writeBytes(d + "/top.htm", "x");
    writeBytes(d + "/top.txt", "x");
    // a/loop links back to the top folder; the expected list holds each file once, so the walk
    // does not go down through the link.
    QVERIFY(QFile::link(d, d + "/a/loop"));
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnufileusefilesearch)));
    frmFindFile *w = ShowFileSearch(false);
    QCOMPARE(w->cmbPattern->currentText(), QString("*.htm"));
    w->folderBox->setText(d);
    // Order: the top folder's own files first, then each subfolder in name order (a before b), and
    // within a its file z.htm before its subfolder deep; top.txt fails "*.htm".
    const QStringList expected{d + "/top.htm", d + "/a/z.htm", d + "/a/deep/y.htm", d + "/b/x.htm"};
    w->Command1[0]->click();
    QCOMPARE(shownItems(w->lstFiles), expected);
    // A second search replaces the list rather than adding to it, so the same four rows come back.
    w->Command1[0]->click();
    QCOMPARE(shownItems(w->lstFiles), expected);
    w->lstFiles->item(1)->setSelected(true);
    w->cmdOpenFiles->click();
    QCOMPARE(ActiveDocument()->Caption(), d + "/a/z.htm");
    // The file search has no text to match, so the opened file has nothing selected.
    QCOMPARE(ActiveDocument()->Editor()->SelText(), QString());
    w->close();
    // close() only hides the window; the same object w is still used below.
    QVERIFY(w->isHidden());
    w = ShowFileSearch(false);
    QCOMPARE(w->folder(), d);
    // The text search starts in the same folder.
    QCOMPARE(ShowTextSearch(false)->folder(), d);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// Both search items of a document window must open their windows application-modal.
void TestDiskSearchWindows::modalFromDocumentWindow()
{
    EditorProgram p;
    Document *doc = p.open("text");
    // The item names are spelled as the document menu has them, which differs in case from the
    // main window's Cmd ids.
    for (const char *name : {"mnufileUseTextSearch", "mnuFileUseFileSearch"}) {
        QAction *item = documentMenuItem(doc, QString::fromLatin1(name));
        QVERIFY2(item, name);
        // expectDialog catches the named dialog when it is shown and lets the handler answer in
        // its place.
        p.f.prompter.expectDialog(QString::fromLatin1(name).contains("Text") ? "frmFindText" : "frmFindFile",
                                  [](QDialog &d) {
                                      // QCOMPARE leaves its function with a plain return on
                                      // failure, so it is wrapped in a void lambda inside a
                                      // handler that must return an int.
                                      [&] { QCOMPARE(d.windowModality(), Qt::ApplicationModal); }();
                                      return int(QDialog::Rejected);
                                  });
        item->trigger();
    }
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// Sixteen rows: two windows, two ways of opening, four ways of leaving.
void TestDiskSearchWindows::valuesOutliveEveryWayOut_data()
{
    QTest::addColumn<bool>("text");  // the text search, else the file search
    QTest::addColumn<bool>("modal"); // from a document window, else from the main window
    QTest::addColumn<QString>("way");
    for (const bool text : {true, false})
        for (const bool modal : {true, false})
            for (const char *way : {"Open file(s)", "Close", "Esc", "close box"})
                QTest::addRow("%s, %s, %s", text ? "text" : "file", modal ? "modal" : "main window", way)
                    << text << modal << QString::fromLatin1(way);
}

// Filled, searched and left by any way, a search window comes back with the
// text, the pattern, the folder and the list as the user left them.
void TestDiskSearchWindows::valuesOutliveEveryWayOut()
{
    QFETCH(bool, text);
    QFETCH(bool, modal);
    QFETCH(QString, way);
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    // Both files hold the word, but only hit.txt passes "*.txt", so the kept list has a single
    // row.
    writeBytes(d + "/hit.txt", "a needle");
    writeBytes(d + "/miss.htm", "a needle");
    // A document window opens the windows modally.
    Document *doc = modal ? p.open("text") : nullptr;
    const QString dialogName = text ? "frmFindText" : "frmFindFile";
    const auto open = [&] {
        if (modal)
            documentMenuItem(doc, text ? "mnufileUseTextSearch" : "mnuFileUseFileSearch")->trigger();
        else if (text) // as the main window's item does, also once a document is open
            ShowTextSearch(false);
        else
            ShowFileSearch(false);
    };
    // use fills the window and searches, then selects the first hit and focuses the list so that
    // Esc reaches it, and leaves by way; Command1[2] is the Close button.
    const auto use = [&](DiskSearchWindow &w) {
        if (auto *t = qobject_cast<frmFindText *>(&w))
            t->txtFind->setPlainText("needle");
        w.cmbPattern->setEditText("*.txt");
        w.folderBox->setText(d);
        w.Command1[0]->click();
        w.lstFiles->item(0)->setSelected(true);
        w.lstFiles->setFocus();
        if (way == "Open file(s)")
            w.cmdOpenFiles->click();
        else if (way == "Close")
            w.Command1[2]->click();
        else if (way == "Esc")
            QTest::keyClick(w.lstFiles, Qt::Key_Escape);
        else
            w.close();
    };
    // The window count before, so the check after leaving can tell whether a document opened.
    const int documents = p.windows();
    if (modal) {
        // Opened modally, the dialog's exec() blocks inside open(); the handler queues use on a
        // zero timer, which fires within that exec loop, and returns exec()'s result.
        p.f.prompter.expectDialog(dialogName, [&](QDialog &dialog) {
            QTimer::singleShot(0, &dialog, [&] {
                use(static_cast<DiskSearchWindow &>(dialog));
                // done(-1) ends the loop if the way out left the dialog shown, so open() can
                // return.
                if (dialog.isVisible())
                    dialog.done(-1);
            });
            return dialog.exec();
        });
        open();
    } else {
        open();
        use(text ? static_cast<DiskSearchWindow &>(*ShowTextSearch(false)) : *ShowFileSearch(false));
    }
    // Only Open file(s) adds a window, because the selected hit.txt opens as a document; the other
    // three ways leave the count as it was.
    QCOMPARE(p.windows(), documents + (way == "Open file(s)" ? 1 : 0));
    QTest::qWait(1); // what a window leaves for later is done before it comes back

    QString searched, pattern, folder;
    QStringList found;
    // look reads the values back; the file search has no text box, so searched stays empty there.
    const auto look = [&](DiskSearchWindow &w) {
        if (auto *t = qobject_cast<frmFindText *>(&w))
            searched = t->txtFind->toPlainText();
        pattern = w.cmbPattern->currentText();
        folder = w.folder();
        found = shownItems(w.lstFiles);
    };
    if (modal) {
        // This time the handler only reads the values and rejects the dialog at once.
        p.f.prompter.expectDialog(dialogName, [&](QDialog &dialog) {
            look(static_cast<DiskSearchWindow &>(dialog));
            return int(QDialog::Rejected);
        });
        open();
    } else {
        open();
        look(text ? static_cast<DiskSearchWindow &>(*ShowTextSearch(false)) : *ShowFileSearch(false));
    }
    QCOMPARE(p.f.prompter.pending(), 0);
    QCOMPARE(searched, text ? QString("needle") : QString());
    QCOMPARE(pattern, QString("*.txt"));
    QCOMPARE(folder, d);
    QCOMPARE(found, QStringList{d + "/hit.txt"});
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestDiskSearchWindows::patternIsWhatWasTyped_data()
{
    QTest::addColumn<bool>("text"); // the text search, else the file search
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    for (const bool text : {true, false}) {
        const char *window = text ? "text" : "file";
        // Each typed pattern is the start of a longer one that also matches files here: "*.h" of
        // "*.htm" for a.htm, and "*.t" of "*.txt" for n.txt; only the exact match may be found.
        QTest::addRow("%s, *.h", window) << text << "*.h" << "a.h";
        QTest::addRow("%s, *.t", window) << text << "*.t" << "n.t";
    }
}

// Typed and ended with Enter, a pattern searches as typed: the list of the
// box offers choices and completes nothing.
void TestDiskSearchWindows::patternIsWhatWasTyped()
{
    QFETCH(bool, text);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    // Every file holds the word, so only the pattern decides which files are listed.
    for (const char *name : {"a.h", "a.htm", "a.html", "n.t", "n.txt"})
        writeBytes(d + u'/' + QString::fromLatin1(name), "needle");
    DiskSearchWindow *w = text ? static_cast<DiskSearchWindow *>(ShowTextSearch(false)) : ShowFileSearch(false);
    if (text)
        static_cast<frmFindText *>(w)->txtFind->setPlainText("needle");
    w->folderBox->setText(d);
    // Keys go to the combo box's line edit, the widget that actually takes the typing.
    QLineEdit *box = w->cmbPattern->lineEdit();
    // Keys as a person types them: the box has the focus of the active window.
    QVERIFY(QTest::qWaitForWindowActive(w, 30000));
    box->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 30000);
    // Selecting all makes the typed pattern replace the "*.htm" shown at first.
    box->selectAll();
    QTest::keyClicks(box, typed);
    // Enter alone starts the search; no button is clicked before the list is checked.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(w->cmbPattern->currentText(), typed);
    QStringList expected;
    // found may name several files separated by spaces; each gets the folder in front.
    for (const QString &name : found.split(u' '))
        expected << d + u'/' + name;
    QCOMPARE(shownItems(w->lstFiles), expected);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestDiskSearchWindows::namesNotUtf8AreNamed_data()
{
    QTest::addColumn<bool>("text");
    QTest::newRow("text search") << true;
    QTest::newRow("file search") << false;
}

// A file the search passes over, as its name is not UTF-8, is named after the
// results, its stray bytes shown as Latin-1; the note opens nothing.
void TestDiskSearchWindows::namesNotUtf8AreNamed()
{
    QFETCH(bool, text);
    EditorProgram p;
    QTemporaryDir dir;
    const QString d = dir.path();
    writeBytes(d + "/good.htm", "needle");
    // fopen creates the file under the native name built through FileIO, so the name on disk
    // carries the byte 0xFF, which is not valid UTF-8.
    FILE *f = std::fopen(FileIO::nativePath(d + u'/' + FileIO::pathFromNative("bad\xFF.htm")).constData(), "wb");
    QVERIFY(f);
    std::fputs("needle", f);
    std::fclose(f);
    DiskSearchWindow *w = text ? static_cast<DiskSearchWindow *>(ShowTextSearch(false)) : ShowFileSearch(false);
    if (text)
        static_cast<frmFindText *>(w)->txtFind->setPlainText("needle");
    w->folderBox->setText(d);
    w->Command1[0]->click();
    // Rows: the readable hit, the heading, then the left-out name with its 0xFF byte shown as
    // U+00FF.
    const QStringList shown{d + "/good.htm", "Left out (names not UTF-8):", d + u"/bad\u00FF.htm"_qs};
    QCOMPARE(shownItems(w->lstFiles), shown);
    // The name row can't be selected and pathOf gives it no path, so Open file(s) can't open it.
    QVERIFY(!(w->lstFiles->item(2)->flags() & Qt::ItemIsSelectable));
    QCOMPARE(DiskSearchWindow::pathOf(w->lstFiles->item(2)), QString());
    // Alone, it is still named.
    QVERIFY(QFile::remove(d + "/good.htm"));
    if (text)
        p.f.prompter.expectMessage("No matching files.");
    w->Command1[0]->click();
    // mid(1) drops the hit and keeps the heading and the name.
    QCOMPARE(shownItems(w->lstFiles), shown.mid(1));
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

// QTEST_MAIN creates the application object and runs the slots; the .moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestDiskSearchWindows)
#include "tst_disksearchwindows.moc"
