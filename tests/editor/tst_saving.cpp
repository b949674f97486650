// Saving: every save path writes through one routine that brings the other
// windows on the file up to date; a save never writes silently over a file
// that changed on disk since its window read it, nor does Enter make it; the
// timed save never asks; closing never traps the user; what the program tells
// on the status line by itself stays there until the user does something else.

#include "EditorProgram.h"
#include "CommandIds.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "modFileOps.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QByteArray kPage = "<P>page</P>\r\n";

QWidget *editorWidget(const Document *doc)
{
    return static_cast<QsciEditorControl *>(doc->Editor())->widget();
}

// Types at the end of the document, as a user does after Ctrl+End.
void typeAtEnd(Document *doc, const QString &text)
{
    doc->Editor()->setCaretOffset(doc->Editor()->length());
    QTest::keyClicks(editorWidget(doc), text);
}

bool saveByMenu(const Document *doc) { return chooseDocumentCommand(doc, Cmd::Doc::mnuFSave); }

QString overwriteQuestion(const QString &path)
{
    return path + QStringLiteral(" has been changed on disk since it was opened. Overwrite it?");
}

QString closeAnywayQuestion(const QString &path)
{
    return path + QStringLiteral(" was not saved, as it has been changed on disk.\r\n\r\n"
                                 "Close its window without saving your changes?");
}

// Rewrites the file as another program would, keeping its size and putting
// its modification time back (as `touch -d` does).
void rewriteBehindTheClock(const QString &path, const QByteArray &bytes)
{
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    QCOMPARE(qint64(bytes.size()), qint64(before.st_size));
    QTest::qSleep(20); // past the file system clock's grain
    writeBytes(path, bytes);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Five minutes of the main window's autosave timer, tick by tick.
void runAutosaveTimer(QMainWindow *main)
{
    auto *timer = main->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    timer->start();
    for (int tick = 0; tick < 10; ++tick)
        QVERIFY(QMetaObject::invokeMethod(main, "Timer1_Timer"));
}

// A Windows-1252 page in its window, a character outside that code page typed into it.
Document *pageOutsideItsCodePage(const QString &file)
{
    writeBytes(file, "caf\xE9");
    if (!OpenDocument(file))
        return nullptr;
    Document *doc = ActiveDocument();
    doc->Editor()->setCaretOffset(doc->Editor()->length());
    doc->Editor()->setSelText(QString::fromUtf8(" \u2192"));
    return doc;
}

} // namespace

class TestSaving : public QObject {
    Q_OBJECT

private slots:
    void everySavePathUpdatesTheOtherWindow_data();
    void everySavePathUpdatesTheOtherWindow();
    void saveAsksBeforeWritingOverAChangedFile_data();
    void saveAsksBeforeWritingOverAChangedFile();
    void quitSaysWhyTextOutsideTheCodePageKeepsItOpen();
    void largeDocumentNoticeOutlastsActivation();
    void timedSaveNeverAsks_data();
    void timedSaveNeverAsks();
    void closingAFileChangedOnDisk_data();
    void closingAFileChangedOnDisk();
    void pageWrittenByACancelledQuitCountsAsSaved();
    void failedSaveAtClosingNamesTheFile();
    void noticeComesBackWhenTheHoverHelpGoes();
};

void TestSaving::everySavePathUpdatesTheOtherWindow_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("viaLink"); // the second window opened the file by a symbolic link
    for (const char *path : {"Ctrl+S", "close answered Yes", "save on close", "timed autosave", "quit"}) {
        QTest::newRow(path) << QString(path) << false;
        QTest::newRow((QByteArray(path) + ", by a link").constData()) << QString(path) << true;
    }
}

// One file in two windows: whichever way the first saves, the second shows
// what was saved, so that its own next save keeps it.
void TestSaving::everySavePathUpdatesTheOtherWindow()
{
    QFETCH(QString, path);
    QFETCH(bool, viaLink);
    EditorProgram p;
    ScriptedPrompter &prompter = p.f.prompter;
    const QString file = p.f.tempPath("page.html");
    writeBytes(file, kPage);
    const QString link = p.f.tempPath("link.html");
    QVERIFY(QFile::link(file, link));
    p.f.ctx.settings.SaveOnClose = path == "save on close" || path == "quit";

    QVERIFY(OpenDocument(file));
    Document *first = ActiveDocument();
    QVERIFY(OpenDocument(viaLink ? link : file));
    Document *second = ActiveDocument();
    QVERIFY(first && second && first != second);
    typeAtEnd(first, "EDITA");
    QVERIFY(first->Changed());

    QSignalSpy saved(&documentEvents(), &DocumentEvents::saved);
    if (path == "Ctrl+S") {
        QVERIFY(saveByMenu(first));
    } else if (path == "close answered Yes") {
        prompter.expectMessage("has changed.", Answer::Yes);
        QVERIFY(closeDocument(first));
    } else if (path == "save on close") {
        QVERIFY(closeDocument(first));
    } else if (path == "timed autosave") {
        AutosaveAllDocuments();
    } else {
        // An exit cancelled at a later window: the first has been saved on the way.
        Document *untitled = NewDocument();
        typeAtEnd(untitled, "draft");
        prompter.expectMessage("has changed.", Answer::Cancel);
        QVERIFY(!p.main->close());
        QCOMPARE(p.windows(), 3);
    }
    QCOMPARE(prompter.pending(), 0);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().value<Document *>(), first);
    const QByteArray edited = kPage + "EDITA";
    QCOMPARE(readBytes(file), edited);
    QCOMPARE(second->Editor()->TextAll().toUtf8(), edited);
    QVERIFY(!second->Changed());

    // The second window's save asks nothing and keeps both edits.
    typeAtEnd(second, "EDITB");
    QVERIFY(saveByMenu(second));
    QCOMPARE(readBytes(file), edited + "EDITB");
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(prompter.unexpected(), QStringList());
}

void TestSaving::saveAsksBeforeWritingOverAChangedFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("save"); // "Yes", "No": the user's save and answer; "autosave": the timed save
    for (const char *writer : {"a tool", "the other window", "another program", "another program, behind the clock"})
        for (const char *save : {"Yes", "No", "autosave"})
            QTest::newRow((QByteArray(writer) + ", " + save).constData()) << QString(writer) << QString(save);
}

// The file a window with unsaved edits shows is written by someone else: the
// window's next save asks, No writes nothing, Yes writes; the timed save
// leaves the file alone and says so, and the next save asks.
void TestSaving::saveAsksBeforeWritingOverAChangedFile()
{
    QFETCH(QString, writer);
    QFETCH(QString, save);
    EditorProgram p;
    ScriptedPrompter &prompter = p.f.prompter;
    // A backup copy, so that a tool of the program (the backup) rewrites it.
    const QString page = p.f.tempPath("page.html");
    const QString file = p.f.tempPath("page.BAK");
    writeBytes(page, kPage);
    writeBytes(file, kPage);
    Document *other = nullptr;
    if (writer == "the other window") {
        QVERIFY(OpenDocument(file));
        other = ActiveDocument();
    }
    QVERIFY(OpenDocument(file));
    Document *mine = ActiveDocument();
    typeAtEnd(mine, "MINE");

    QByteArray theirs;
    if (writer == "a tool") {
        theirs = "<P>page, as the backup took it</P>\r\n";
        writeBytes(page, theirs);
        prompter.expectMessage(file + " was rewritten on disk while a window shows it with unsaved changes.");
        QVERIFY(MakeBackupCopy(page, QString()));
    } else if (writer == "the other window") {
        typeAtEnd(other, "OTHER");
        QVERIFY(saveByMenu(other));
        theirs = kPage + "OTHER";
    } else if (writer == "another program") {
        theirs = "<P>written by another program</P>\r\n";
        writeBytes(file, theirs);
    } else {
        theirs = "<Q>pagf</Q>\r\n"; // the same size, its time set back
        rewriteBehindTheClock(file, theirs);
    }
    QCOMPARE(prompter.pending(), 0);
    QCOMPARE(readBytes(file), theirs);
    QCOMPARE(mine->Editor()->TextAll().toUtf8(), kPage + "MINE");

    if (save == "autosave") {
        p.f.ctx.settings.SaveEveryFive = true;
        AutosaveAllDocuments();
        QCOMPARE(readBytes(file), theirs);
        QVERIFY(p.statusLine().contains(file + " has been changed on disk since it was opened"));
        QVERIFY(mine->Changed());
        QVERIFY(p.f.ctx.settings.SaveEveryFive); // a file left alone is no failed save
    }
    const bool yes = save != "No";
    prompter.expectMessage(overwriteQuestion(file), yes ? Answer::Yes : Answer::No);
    QVERIFY(saveByMenu(mine));
    QCOMPARE(prompter.pending(), 0);
    QCOMPARE(prompter.asked().constLast().buttons, MsgButtons::YesNo);
    // A reflexive Enter writes nothing over someone else's work.
    QCOMPARE(prompter.asked().constLast().defaultAnswer, std::optional<Answer>(Answer::No));
    if (!yes) {
        QCOMPARE(readBytes(file), theirs);
        QVERIFY(mine->Changed());
        QCOMPARE(mine->Editor()->TextAll().toUtf8(), kPage + "MINE");
    } else {
        QCOMPARE(readBytes(file), kPage + "MINE");
        QVERIFY(!mine->Changed());
        // Written now: the next save has nothing to ask.
        typeAtEnd(mine, "2");
        QVERIFY(saveByMenu(mine));
        QCOMPARE(readBytes(file), kPage + "MINE2");
    }
    QCOMPARE(prompter.unexpected(), QStringList());
}

// With "Automatically save when closing", a Windows-1252 page holding a
// character outside that code page: No to UTF-8 at exit keeps the program
// open, and the user is told why.
void TestSaving::quitSaysWhyTextOutsideTheCodePageKeepsItOpen()
{
    EditorProgram p;
    ScriptedPrompter &prompter = p.f.prompter;
    p.f.ctx.settings.SaveOnClose = true;
    const QString file = p.f.tempPath("latin.html");
    writeBytes(file, "caf\xE9");
    QVERIFY(OpenDocument(file));
    Document *doc = ActiveDocument();
    doc->Editor()->setCaretOffset(4);
    doc->Editor()->setSelText(QString::fromUtf8(" \u2192"));
    QVERIFY(doc->Changed());

    prompter.expectMessage("Save it as UTF-8?", Answer::No);
    prompter.expectMessage(file + " was not saved: its text could not be written in its code page (Windows-1252). "
                                  "Its window stays open.");
    QVERIFY(!p.main->close());
    QCOMPARE(prompter.pending(), 0);
    QCOMPARE(p.windows(), 1);
    QCOMPARE(readBytes(file), QByteArray("caf\xE9"));
    QVERIFY(doc->Changed());
    QCOMPARE(prompter.unexpected(), QStringList());
}

// Opening a large document says on the status line that it is shown
// unwrapped; the window's activation and the focus moving that follow the
// open under a window manager must not take that away, a key of the user's does.
void TestSaving::largeDocumentNoticeOutlastsActivation()
{
    EditorProgram p;
    const QString file = p.f.tempPath("big.html");
    writeBytes(file, QByteArray("<P>text text</P>\r\n").repeated(WrapDocumentLimit / 18 + 1));
    QVERIFY(OpenDocument(file));
    Document *doc = ActiveDocument();
    QVERIFY(!doc->Editor()->WrapAutomatically());
    const QString notice = QStringLiteral("Large document: shown without word wrap");
    QVERIFY(p.statusLine().startsWith(notice));

    // Another window takes the keyboard, then the program gets it back.
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(p.main);
    editorWidget(doc)->setFocus();
    QCoreApplication::processEvents();
    QVERIFY2(p.statusLine().startsWith(notice), qPrintable(p.statusLine()));

    // The user does something else: the notice is done, the line clears as before.
    QTest::keyClick(editorWidget(doc), Qt::Key_Right);
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(p.main);
    QCoreApplication::processEvents();
    QCOMPARE(p.statusLine(), QString());
}

void TestSaving::timedSaveNeverAsks_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("told");    // on the status line, after the file's name
    QTest::addColumn<bool>("staysOn");
    QTest::newRow("text outside the code page") << "code page" << " holds characters its code page (Windows-1252)" << true;
    QTest::newRow("changed on disk") << "changed on disk" << " has been changed on disk since it was opened" << true;
    QTest::newRow("write fails") << "read-only" << " (" << false;
}

// The timer fires while the user types: a page whose save would need a
// question (or whose write fails) is left as it is and named on the status
// line, no window comes up to take the keys, and the other pages are saved.
void TestSaving::timedSaveNeverAsks()
{
    QFETCH(QString, trouble);
    QFETCH(QString, told);
    QFETCH(bool, staysOn);
    EditorProgram p;
    ScriptedPrompter &prompter = p.f.prompter;
    prompter.record(); // whatever were asked is answered by default, and seen
    p.f.ctx.settings.SaveEveryFive = true;
    const QString plain = p.f.tempPath("plain.html");
    writeBytes(plain, kPage);
    QVERIFY(OpenDocument(plain));
    Document *other = ActiveDocument();
    typeAtEnd(other, "OTHER");

    const QString file = p.f.tempPath("latin.html");
    Document *doc = nullptr;
    QByteArray onDisk = "caf\xE9";
    if (trouble == "code page") {
        doc = pageOutsideItsCodePage(file);
        QVERIFY(doc);
    } else {
        writeBytes(file, onDisk);
        if (trouble == "read-only") // before the page is opened: a change of mode is a change on disk
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0444), 0);
        QVERIFY(OpenDocument(file));
        doc = ActiveDocument();
        typeAtEnd(doc, "MINE");
        if (trouble == "changed on disk") {
            onDisk = "written by another program";
            writeBytes(file, onDisk);
        }
    }
    const QString text = doc->Editor()->TextAll();

    runAutosaveTimer(p.main);
    QCOMPARE(prompter.asked().size(), 0);
    QCOMPARE(readBytes(file), onDisk);
    QCOMPARE(doc->Editor()->TextAll(), text);
    QCOMPARE(doc->Encoding().encoding, TextEncoding::Windows1252);
    QVERIFY(doc->Changed());
    QVERIFY2(p.statusLine().contains(file + told), qPrintable(p.statusLine()));
    // The other page was saved in the same round.
    QCOMPARE(readBytes(plain), kPage + "OTHER");
    QCOMPARE(p.f.ctx.settings.SaveEveryFive, staysOn);
    QCOMPARE(p.main->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive(), staysOn);
    if (staysOn) {
        // The next round again asks nothing; the user's own save asks as before.
        runAutosaveTimer(p.main);
        QCOMPARE(prompter.asked().size(), 0);
        QVERIFY(saveByMenu(doc));
        QCOMPARE(prompter.asked().size(), 1);
        QCOMPARE(readBytes(file), onDisk); // answered by default: No
    }
}

void TestSaving::closingAFileChangedOnDisk_data()
{
    QTest::addColumn<QString>("how");         // "close", "quit"
    QTest::addColumn<int>("overwrite");       // the answer to the overwrite question
    QTest::addColumn<int>("closeAnyway");     // to closing without saving; -1: not asked
    QTest::addColumn<bool>("closes");
    const int yes = int(Answer::Yes), no = int(Answer::No);
    for (const char *how : {"close", "quit"}) {
        const QByteArray h(how);
        QTest::newRow(h + ", overwrite") << QString(how) << yes << -1 << true;
        QTest::newRow(h + ", close without saving") << QString(how) << no << yes << true;
        QTest::newRow(h + ", stay open") << QString(how) << no << no << false;
    }
}

// With "Automatically save when closing", a page changed on disk: the user
// may write over it, close without writing, or keep the window open; Enter
// at each question writes nothing and keeps the window.
void TestSaving::closingAFileChangedOnDisk()
{
    QFETCH(QString, how);
    QFETCH(int, overwrite);
    QFETCH(int, closeAnyway);
    QFETCH(bool, closes);
    EditorProgram p;
    ScriptedPrompter &prompter = p.f.prompter;
    p.f.ctx.settings.SaveOnClose = true;
    const QString file = p.f.tempPath("page.html");
    writeBytes(file, kPage);
    QVERIFY(OpenDocument(file));
    Document *doc = ActiveDocument();
    typeAtEnd(doc, "MINE");
    const QByteArray theirs = "written by another program";
    writeBytes(file, theirs);

    prompter.expectMessage(overwriteQuestion(file), Answer(overwrite));
    if (closeAnyway >= 0)
        prompter.expectMessage(closeAnywayQuestion(file), Answer(closeAnyway));
    const bool closed = how == "close" ? closeDocument(doc) : p.main->close();
    QCOMPARE(prompter.pending(), 0);
    QCOMPARE(closed, closes);
    QCOMPARE(p.windows(), closes ? 0 : 1);
    QCOMPARE(readBytes(file), overwrite == int(Answer::Yes) ? kPage + "MINE" : theirs);
    for (const auto &asked : prompter.asked())
        QCOMPARE(asked.defaultAnswer, std::optional<Answer>(Answer::No));
    if (!closes) {
        QVERIFY(doc->Changed());
        QCOMPARE(doc->Editor()->TextAll().toUtf8(), kPage + "MINE");
    }
    QCOMPARE(prompter.unexpected(), QStringList());
}

// An exit cancelled at a later window: a page written on the way counts as
// saved, so neither closing it nor the next exit asks about it again.
void TestSaving::pageWrittenByACancelledQuitCountsAsSaved()
{
    EditorProgram p;
    ScriptedPrompter &prompter = p.f.prompter;
    const QString index = p.f.tempPath("index.html"), form = p.f.tempPath("form.html");
    writeBytes(index, kPage);
    writeBytes(form, kPage);
    QVERIFY(OpenDocument(index));
    Document *first = ActiveDocument();
    typeAtEnd(first, "INDEX");
    QVERIFY(OpenDocument(form));
    Document *second = ActiveDocument();
    typeAtEnd(second, "FORM");
    writeBytes(form, "written by another program");

    prompter.expectMessage("The text in [" + index + "] has changed.", Answer::Yes);
    prompter.expectMessage("The text in [" + form + "] has changed.", Answer::Yes);
    prompter.expectMessage(overwriteQuestion(form), Answer::No);
    prompter.expectMessage(closeAnywayQuestion(form), Answer::No);
    QVERIFY(!p.main->close());
    QCOMPARE(prompter.pending(), 0);
    QCOMPARE(readBytes(index), kPage + "INDEX");
    QVERIFY(!first->Changed());
    QCOMPARE(first->Caption(), index);

    // The next exit asks about the page that was not written only.
    prompter.expectMessage("The text in [" + form + "] has changed.", Answer::No);
    QVERIFY(p.main->close());
    QCOMPARE(prompter.pending(), 0);
    QCOMPARE(p.windows(), 0);
    QCOMPARE(prompter.unexpected(), QStringList());
}

void TestSaving::failedSaveAtClosingNamesTheFile()
{
    EditorProgram p;
    ScriptedPrompter &prompter = p.f.prompter;
    p.f.ctx.settings.SaveOnClose = true;
    const QString file = p.f.tempPath("page.html");
    writeBytes(file, kPage);
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    QVERIFY(OpenDocument(file));
    typeAtEnd(ActiveDocument(), "MINE");

    prompter.expectMessage("Error: Problem saving file " + file + ": ");
    QVERIFY(!p.main->close());
    QCOMPARE(prompter.pending(), 0);
    QCOMPARE(p.windows(), 1);
    QCOMPARE(readBytes(file), kPage);
    QCOMPARE(prompter.unexpected(), QStringList());
}

// The pointer crossing a page writes its hover help over a lasting notice;
// the notice comes back once the pointer has left, until the user acts.
void TestSaving::noticeComesBackWhenTheHoverHelpGoes()
{
    EditorProgram p;
    const QString file = p.f.tempPath("page.html");
    Document *doc = pageOutsideItsCodePage(file);
    QVERIFY(doc);
    p.f.ctx.settings.SaveEveryFive = true;
    runAutosaveTimer(p.main);
    const QString notice = file + QStringLiteral(" holds characters");
    QVERIFY2(p.statusLine().startsWith(notice), qPrintable(p.statusLine()));

    QWidget *viewport = static_cast<QAbstractScrollArea *>(editorWidget(doc))->viewport();
    const auto crossAndLeave = [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(p.statusLine(), QStringLiteral("Click the right mousebutton to see a menu"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(viewport, &leave);
    };
    crossAndLeave();
    QTRY_VERIFY2(p.statusLine().startsWith(notice), qPrintable(p.statusLine()));
    crossAndLeave();
    QTRY_VERIFY2(p.statusLine().startsWith(notice), qPrintable(p.statusLine()));

    // A key of the user's: the notice is done, the hover help stays.
    QTest::keyClick(editorWidget(doc), Qt::Key_Right);
    crossAndLeave();
    QTest::qWait(50);
    QCOMPARE(p.statusLine(), QStringLiteral("Click the right mousebutton to see a menu"));
}

QTEST_MAIN(TestSaving)
#include "tst_saving.moc"
