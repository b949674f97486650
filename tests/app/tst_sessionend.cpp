// The session's end: SIGTERM, which a logout or a shutdown sends, SIGHUP (the
// terminal closed under the program) and SIGINT (Ctrl+C in it) close the
// program as File > Exit does, asking about each changed page.

#include "EditorProgram.h"
#include "AppContext.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "SessionEnd.h"
#include "modFileOps.h"
#include "modIniRegistry.h"

#include <QDialog>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <csignal>

namespace {

const QByteArray kPage = "<P>page</P>\r\n";

QString closedByUser(const EditorProgram &p)
{
    return ReadIni(QStringLiteral("Close Mode"), QStringLiteral("ClosedByUser"), QStringLiteral("<missing>"),
                   p.f.ctx.IniPath);
}

// What a logout sends; raised in this thread, so its byte is written when it returns.
void endSession(int signal = SIGTERM) { QCOMPARE(::raise(signal), 0); }

void typeAtEnd(Document *doc, const QString &text)
{
    doc->Editor()->setCaretOffset(doc->Editor()->length());
    QTest::keyClicks(static_cast<QsciEditorControl *>(doc->Editor())->widget(), text);
}

// A page on disk, opened and typed into.
Document *changedPage(EditorProgram &p, const QString &name)
{
    const QString file = p.f.tempPath(name);
    writeBytes(file, kPage);
    if (!OpenDocument(file))
        return nullptr;
    Document *doc = ActiveDocument();
    typeAtEnd(doc, QStringLiteral("MINE"));
    return doc;
}

// The scripted answers, with a second SIGTERM coming while a real modal box
// stands for the question, as it does on the screen.
class SignalWhileAsking : public ScriptedPrompter {
public:
    Answer message(MsgIcon icon, MsgButtons buttons, const QString &title, const QString &text,
                   std::optional<Answer> defaultAnswer) override
    {
        QDialog box;
        QTimer::singleShot(0, &box, [&] {
            endSession();
            readWhileAsking = QTest::qWaitFor([] { return !SessionEndSignalUnread(); }, 30000);
            box.reject();
        });
        box.exec();
        return ScriptedPrompter::message(icon, buttons, title, text, defaultAnswer);
    }
    bool readWhileAsking = false;
};

// Notes what the INI says about the run while each question is shown.
class IniWhileAsking : public ScriptedPrompter {
public:
    Answer message(MsgIcon icon, MsgButtons buttons, const QString &title, const QString &text,
                   std::optional<Answer> defaultAnswer) override
    {
        closedByUser << ReadIni(QStringLiteral("Close Mode"), QStringLiteral("ClosedByUser"), QStringLiteral("<missing>"),
                                app().IniPath);
        return ScriptedPrompter::message(icon, buttons, title, text, defaultAnswer);
    }
    QStringList closedByUser;
};

void signalRows()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM, a logout") << SIGTERM;
    QTest::newRow("SIGHUP, the terminal closed") << SIGHUP;
    QTest::newRow("SIGINT, Ctrl+C in the terminal") << SIGINT;
}

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void endsAsFileExit_data() { signalRows(); }
    void endsAsFileExit();
    void asksAboutAChangedPage_data();
    void asksAboutAChangedPage();
    void secondSignalWhileAskingAsksNothingMore();
    void waitsForAModalWindowOrANestedLoop_data();
    void waitsForAModalWindowOrANestedLoop();
    void signalKeepsItsDefaultAfterTheRun_data() { signalRows(); }
    void signalKeepsItsDefaultAfterTheRun();
    void sessionManagerRequest_data();
    void sessionManagerRequest();
};

void TestSessionEnd::endsAsFileExit()
{
    QFETCH(int, signal);
    EditorProgram p;
    QCOMPARE(closedByUser(p), QStringLiteral("False"));
    endSession(signal);
    QTRY_VERIFY_WITH_TIMEOUT(!p.main->isVisible(), 30000);
    QCOMPARE(closedByUser(p), QStringLiteral("True"));
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
}

void TestSessionEnd::asksAboutAChangedPage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("closedByUser");
    QTest::newRow("Cancel keeps the program running") << int(Answer::Cancel) << false << kPage << "False";
    QTest::newRow("No ends, the page as it was") << int(Answer::No) << true << kPage << "True";
    QTest::newRow("Yes saves and ends") << int(Answer::Yes) << true << kPage + "MINE" << "True";
}

void TestSessionEnd::asksAboutAChangedPage()
{
    QFETCH(int, answer);
    QFETCH(bool, ends);
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, closedByUser);
    IniWhileAsking prompter;
    EditorProgram p;
    p.f.ctx.services.prompter = &prompter;
    Document *doc = changedPage(p, QStringLiteral("page.html"));
    QVERIFY(doc && doc->Changed());
    prompter.expectMessage(QStringLiteral("The text in [") + p.f.tempPath("page.html") + QStringLiteral("] has changed."),
                           Answer(answer));
    endSession();
    QTRY_COMPARE_WITH_TIMEOUT(prompter.pending(), 0, 30000);
    QCOMPARE(p.main->isVisible(), !ends);
    QCOMPARE(p.windows(), ends ? 0 : 1);
    QCOMPARE(readBytes(p.f.tempPath("page.html")), onDisk);
    // Until the question is answered the run is not closed: a crash under it is reported.
    QCOMPARE(prompter.closedByUser, QStringList{QStringLiteral("False")});
    QCOMPARE(::closedByUser(p), closedByUser);
    QCOMPARE(prompter.unexpected(), QStringList());
    p.f.ctx.services.prompter = &p.f.prompter;
}

// A logout repeated while the question is shown asks nothing more: the answer
// to the question stands, and a Cancel keeps the program running.
void TestSessionEnd::secondSignalWhileAskingAsksNothingMore()
{
    EditorProgram p;
    SignalWhileAsking prompter;
    p.f.ctx.services.prompter = &prompter;
    Document *doc = changedPage(p, QStringLiteral("page.html"));
    QVERIFY(doc);
    prompter.expectMessage(QStringLiteral("] has changed."), Answer::Cancel);
    endSession();
    QTRY_COMPARE_WITH_TIMEOUT(prompter.pending(), 0, 30000);
    QVERIFY(prompter.readWhileAsking);
    // Whatever the request left queued runs now.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!SessionEndSignalUnread());
    QVERIFY(!SessionEndWaiting());
    QCOMPARE(prompter.asked().size(), 1);
    QVERIFY(p.main->isVisible());
    QCOMPARE(p.windows(), 1);
    QCOMPARE(closedByUser(p), QStringLiteral("False"));
    QCOMPARE(prompter.unexpected(), QStringList());
    p.f.ctx.services.prompter = &p.f.prompter;
}

// While a modal window is open, or a nested event loop runs (a context menu's),
// the main window can't be closed: the request waits and is carried out once
// the window or the loop has gone.
void TestSessionEnd::waitsForAModalWindowOrANestedLoop_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("a modal dialog") << false;
    QTest::newRow("a context menu's loop") << true;
}

void TestSessionEnd::waitsForAModalWindowOrANestedLoop()
{
    QFETCH(bool, menu);
    EditorProgram p;
    QDialog dialog(p.main);
    QMenu contextMenu(p.main);
    contextMenu.addAction(QStringLiteral("Copy"));
    bool heldWhileOpen = false, mainShownWhileOpen = false, ended = false;
    // The program's own loop, as main() runs it: the dialog's or the menu's runs inside it.
    QEventLoop programLoop;
    QTimer::singleShot(0, &programLoop, [&] {
        QTimer::singleShot(0, &dialog, [&] {
            endSession();
            heldWhileOpen = QTest::qWaitFor([] { return !SessionEndSignalUnread(); }, 30000) && SessionEndWaiting();
            mainShownWhileOpen = p.main->isVisible();
            if (menu)
                contextMenu.close();
            else
                dialog.reject();
        });
        if (menu)
            contextMenu.exec(p.main->mapToGlobal(QPoint(20, 20)));
        else
            dialog.exec();
        ended = QTest::qWaitFor([&] { return !p.main->isVisible(); }, 30000);
        programLoop.quit();
    });
    programLoop.exec();
    QVERIFY(heldWhileOpen);
    QVERIFY(mainShownWhileOpen);
    QVERIFY(ended);
    QVERIFY(!SessionEndWaiting());
    QCOMPARE(closedByUser(p), QStringLiteral("True"));
}

void TestSessionEnd::signalKeepsItsDefaultAfterTheRun()
{
    QFETCH(int, signal);
    struct sigaction before {}, during {}, after {};
    QCOMPARE(::sigaction(signal, nullptr, &before), 0);
    {
        EditorProgram p;
        QCOMPARE(::sigaction(signal, nullptr, &during), 0);
        QVERIFY(during.sa_handler != before.sa_handler);
    }
    QCOMPARE(::sigaction(signal, nullptr, &after), 0);
    QVERIFY(after.sa_handler == before.sa_handler);
}

// The session manager's request to save, with leave to ask: the session may end
// only when the program has closed; otherwise its logout is cancelled.
void TestSessionEnd::sessionManagerRequest_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("mayEnd");
    QTest::addColumn<int>("questions");
    QTest::newRow("nothing changed") << "unchanged" << true << 0;
    QTest::newRow("a changed page, No") << "No" << true << 1;
    QTest::newRow("a changed page, Cancel") << "Cancel" << false << 1;
    QTest::newRow("a modal window open") << "modal" << false << 0;
}

void TestSessionEnd::sessionManagerRequest()
{
    QFETCH(QString, state);
    QFETCH(bool, mayEnd);
    QFETCH(int, questions);
    EditorProgram p;
    if (state == "No" || state == "Cancel") {
        QVERIFY(changedPage(p, QStringLiteral("page.html")));
        p.f.prompter.expectMessage(QStringLiteral("] has changed."), state == "No" ? Answer::No : Answer::Cancel);
    }
    bool answer = false;
    if (state == "modal") {
        QDialog dialog(p.main);
        QTimer::singleShot(0, &dialog, [&] {
            answer = SessionMayEnd();
            dialog.reject();
        });
        dialog.exec();
    } else {
        answer = SessionMayEnd();
    }
    QCOMPARE(answer, mayEnd);
    QCOMPARE(p.main->isVisible(), !mayEnd);
    QCOMPARE(p.f.prompter.asked().size(), questions);
    QCOMPARE(closedByUser(p), mayEnd ? QStringLiteral("True") : QStringLiteral("False"));
    QVERIFY(!SessionEndWaiting());
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
}

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
