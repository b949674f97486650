// Saving: every save path writes through one routine that brings the other
// windows on the file up to date; a save never writes silently over a file
// that changed on disk since its window read it; what the program tells on
// the status line by itself stays there until the user does something else.

#include "EditorProgram.h"
#include "CommandIds.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "modFileOps.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QSignalSpy>
#include <QtTest>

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
    for (const char *writer : {"a tool", "the other window", "another program"})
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
    } else {
        theirs = "<P>written by another program</P>\r\n";
        writeBytes(file, theirs);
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

QTEST_MAIN(TestSaving)
#include "tst_saving.moc"
