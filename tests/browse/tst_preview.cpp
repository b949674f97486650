// Previewing a document: which file the browser gets, how the browser is
// started, the requests to a running browser and the preview copies.

#include "EditorProgram.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "DocumentMenus.h"
#include "DdeChannel.h"
#include "EditorControl.h"
#include "StartupServices.h"
#include "frmPopUpMenus.h"
#include "frmWebster.h"
#include "modFileOps.h"
#include "modPreview.h"
#include "modPreviewStart.h"
#include "modShutdown.h"
#include "DocumentRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QDialog>
#include <QToolButton>
#include <QtTest>

namespace {

// A scripted DDE channel: it records every request in order and replies from `answers`, so a test
// can count retries and check what was asked.
class ScriptedDde : public DdeChannel {
public:
    struct Request {
        QString service, topic, item;
    };
    QList<Result> answers; // taken in order; Ok when used up
    QList<Request> requests;
    Result request(const QString &service, const QString &topic, const QString &item, QString *error) override
    {
        requests.append({service, topic, item});
        const Result r = answers.isEmpty() ? Result::Ok : answers.takeFirst();
        // Error text is written only for a Failed reply, and only when the caller supplied
        // somewhere to put it.
        if (r == Result::Failed && error)
            *error = QStringLiteral("The link was refused.");
        return r;
    }
};

// Fixture for the preview tests: a site folder, two configured browsers, auto-save off, the first
// browser selected, and the browser popup menu built from that list.
struct Program : EditorProgram {
    QString folder;
    Program()
    {
        // The trailing slash lets `folder + name` form paths and matches absolutePath() + '/' in
        // the checks.
        folder = f.tempPath(QStringLiteral("site/"));
        QDir().mkpath(folder);
        Settings &s = f.ctx.settings;
        s.Browsers = {{QStringLiteral("/opt/web/navigator"), QStringLiteral("Navigator")},
                      {QStringLiteral("/opt/web/iexplore.exe"), QStringLiteral("Explorer")}};
        // With auto-save off, a changed document gets the save question unless a row turns
        // auto-save on.
        s.AutoSaveFlag = false;
        // Browser numbers start at 1: 1 is the first entry (navigator). One past the last entry, 3
        // here, is the internal viewer, as internalViewer and viewerKeepsPageOfRemovedCopy use it.
        SelectBrowser(1);
        // Rebuilt after the list is set, so that items such as mnuBrowser(2) exist for the menu
        // tests.
        PopUpMenus()->SetBrowserMenu();
    }
    // A document opened from a file of the site folder.
    Document *openFile(const QString &name, const QByteArray &bytes)
    {
        writeBytes(folder + name, bytes);
        // A failed open gives nullptr; the callers check for it with QVERIFY.
        if (!OpenDocument(folder + name))
            return nullptr;
        return ActiveDocument();
    }
    // Test pressed on a changed document, which is not saved first.
    void testUnsaved(Document *w)
    {
        // Answering No leaves the document unsaved, so the browser gets a copy: a temporary file
        // beside a named document, or the test file for an untitled one.
        f.prompter.expectMessage(QStringLiteral("save it before testing"), Answer::No);
        cmdTest_MouseUp(w, Qt::LeftButton);
    }
    QStringList started() const
    {
        QStringList files;
        // Collects the arguments of every recorded launch, in launch order.
        for (const auto &s : f.launcher.starts)
            files << s.arguments;
        return files;
    }
};

// A right-button click on the window's Test button.
void rightClickTest(Document *w)
{
    QAbstractButton *test = documentButton(w, QStringLiteral("cmdTest"));
    // A failure here returns only from this helper.
    QVERIFY(test);
    QTest::mouseClick(test, Qt::RightButton);
}

void change(Document *w, const QString &text)
{
    w->Editor()->setTextAll(text);
    // The changed flag is set explicitly so that Test treats the document as unsaved.
    w->setChanged(true);
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void fileChoice_data();
    void fileChoice();
    void commandLine_data();
    void commandLine();
    void startFailures_data();
    void startFailures();
    void realBrowserGetsOneArgument();
    void dde_data();
    void dde();
    void ddeFailureSticksForTheRun();
    void tempCopies();
    void copyThatCannotBeWrittenShowsNothing();
    void copiesLeftByAKilledRunGoAtTheNextStart();
    void emptyDocumentShowsNothing();
    void noBrowserChosenOffersTheList();
    void rightButtonOffersTheBrowsers();
    void documentClosedUnderThePopupIsNotShown();
    void testSubmenuItems();
    void internalViewer();
    void viewerKeepsPageOfRemovedCopy();
};

void TestPreview::fileChoice_data()
{
    QTest::addColumn<QString>("document"); // untitled, changed, changed on disk (by another program), unchanged
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<int>("answer");        // -1: no question expected
    QTest::addColumn<bool>("saveAsChosen"); // untitled + Yes: a name is chosen
    QTest::addColumn<QString>("shown");     // own, saved, temp, test, none

    // Answers are stored as plain ints so that -1 can mark rows where no question is expected.
    const int yes = int(Answer::Yes), no = int(Answer::No), cancel = int(Answer::Cancel);
    QTest::newRow("untitled, yes") << "untitled" << false << yes << true << "saved";
    QTest::newRow("untitled, yes, name cancelled") << "untitled" << false << yes << false << "none";
    QTest::newRow("untitled, no") << "untitled" << false << no << false << "test";
    QTest::newRow("untitled, cancel") << "untitled" << false << cancel << false << "none";
    QTest::newRow("untitled, autosave") << "untitled" << true << -1 << true << "saved";
    // The chosen name could not be written: nothing is shown, as for a cancelled name.
    QTest::newRow("untitled, yes, write fails") << "untitled, unwritable" << false << yes << true << "none";
    QTest::newRow("untitled, autosave, write fails") << "untitled, unwritable" << true << -1 << true << "none";
    QTest::newRow("changed, yes") << "changed" << false << yes << false << "own";
    QTest::newRow("changed, no") << "changed" << false << no << false << "temp";
    QTest::newRow("changed, cancel") << "changed" << false << cancel << false << "none";
    QTest::newRow("changed, autosave") << "changed" << true << -1 << false << "own";
    // Its overwrite declined: the page was not saved, so nothing is shown.
    QTest::newRow("changed on disk, yes") << "changed on disk" << false << yes << false << "none";
    // An unchanged document is shown from its own file without any question, whatever the
    // auto-save setting.
    QTest::newRow("unchanged") << "unchanged" << false << -1 << false << "own";
    QTest::newRow("unchanged, autosave") << "unchanged" << true << -1 << false << "own";
}

void TestPreview::fileChoice()
{
    QFETCH(QString, document);
    QFETCH(bool, autoSave);
    QFETCH(int, answer);
    QFETCH(bool, saveAsChosen);
    QFETCH(QString, shown);

    Program p;
    p.f.ctx.settings.AutoSaveFlag = autoSave;
    const QString text = QStringLiteral("<P>now</P>\r\n");
    Document *w = nullptr;
    // The document kind is parsed by prefix and suffix, so "untitled, unwritable" counts as both
    // untitled and unwritable.
    const bool untitled = document.startsWith(QLatin1String("untitled"));
    const bool unwritable = document.endsWith(QLatin1String("unwritable"));
    if (untitled) {
        w = p.open(text);
    } else {
        // The saved content differs from `text`, so the final check can tell which version the
        // browser got.
        w = p.openFile(QStringLiteral("page.html"), "<P>before</P>");
        QVERIFY(w);
        if (document != QLatin1String("unchanged"))
            change(w, text);
        if (document == QLatin1String("changed on disk")) {
            QFile file(p.folder + QStringLiteral("page.html"));
            // Rewrites the file behind the document's back; 16 is the length of
            // "<P>elsewhere</P>".
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<P>elsewhere</P>") == 16);
        }
    }
    if (answer >= 0)
        p.f.prompter.expectMessage(QStringLiteral("Do you want to save it before testing?"), Answer(answer));
    if (document == QLatin1String("changed on disk"))
        p.f.prompter.expectMessage(QStringLiteral("has been changed on disk since it was opened"), Answer::No);
    const QString savedAs = p.folder + (unwritable ? QStringLiteral("gone/") : QString()) + QStringLiteral("new page.html");
    // The save-file dialog is expected only for an untitled document when the answer is Yes or
    // auto-save is on. An empty name stands for a cancelled dialog.
    if (untitled && (answer == int(Answer::Yes) || autoSave))
        p.f.prompter.expectSaveFile(saveAsChosen ? savedAs : QString());
    if (unwritable)
        p.f.prompter.expectMessage(QStringLiteral("Error: Problem saving file ") + savedAs);

    cmdTest_MouseUp(w, Qt::LeftButton);

    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join('\n')));
    // Every expected prompt was used, so no expected question was skipped.
    QCOMPARE(p.f.prompter.pending(), 0);
    const QStringList started = p.started();
    if (shown == QLatin1String("none")) {
        QVERIFY(started.isEmpty());
        return;
    }
    QCOMPARE(started.size(), 1);
    const QString file = started.first();
    // The navigator, from SelectBrowser(1) in the fixture.
    QCOMPARE(p.f.launcher.starts.first().program, QStringLiteral("/opt/web/navigator"));
    if (shown == QLatin1String("saved")) {
        QCOMPARE(file, savedAs);
        // After Save As, the window caption becomes the new path.
        QCOMPARE(w->Caption(), savedAs);
    } else if (shown == QLatin1String("own")) {
        QCOMPARE(file, p.folder + QStringLiteral("page.html"));
    } else if (shown == QLatin1String("temp")) {
        // The temporary copy sits in the document's own folder, is named "~html….tmp.html", and is
        // remembered as PreviewTempCopy.
        QCOMPARE(QFileInfo(file).absolutePath() + '/', p.folder);
        QVERIFY2(QFileInfo(file).fileName().startsWith(QLatin1String("~html")), qPrintable(file));
        QVERIFY(file.endsWith(QLatin1String(".tmp.html")));
        QCOMPARE(preview().PreviewTempCopy, file);
        // The document's own file keeps what was saved.
        QCOMPARE(readBytes(p.folder + QStringLiteral("page.html")), QByteArray("<P>before</P>"));
        // Previewing from a copy leaves the document marked as changed.
        QVERIFY(w->Changed());
    } else {
        QCOMPARE(file, PreviewTestFile());
    }
    // Whatever the browser gets holds the text of now.
    QCOMPARE(QString::fromUtf8(readBytes(file)), document == QLatin1String("unchanged") ? "<P>before</P>" : text);
}

void TestPreview::commandLine_data()
{
    QTest::addColumn<QString>("browser");
    QTest::addColumn<bool>("useUrl");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("argument");

    const QString plain = QStringLiteral("/web/site/index.html");
    QTest::newRow("path") << "/usr/bin/navigator" << false << plain << plain;
    QTest::newRow("url") << "/usr/bin/navigator" << true << plain << "file:///web/site/index.html";
    // A browser whose name is "iexplore" gets the plain path even with the URL option; the match
    // ignores case and does not need ".exe".
    QTest::newRow("iexplore keeps the path") << "/opt/IEXPLORE.EXE" << true << plain << plain;
    QTest::newRow("iexplore any case") << "/opt/iExplore" << false << plain << plain;
    const QString odd = QStringLiteral("/web/my site/-x \"q\".html");
    // Blanks, quotes and a leading dash stay inside a single argument unchanged, because the
    // argument is passed in a list and not through a shell line.
    QTest::newRow("blanks, quote, dash") << "/usr/bin/navigator" << false << odd << odd;
    // In URL form, the blank becomes %20 and the quote becomes %22.
    QTest::newRow("blanks as url") << "/usr/bin/navigator" << true << odd << "file:///web/my%20site/-x%20%22q%22.html";
    // A relative name is made absolute against the current folder, so a leading dash no longer
    // starts the argument.
    QTest::newRow("relative made absolute") << "/usr/bin/navigator" << false << "-page.html"
                                            << QDir::current().absoluteFilePath("-page.html");
}

void TestPreview::commandLine()
{
    QFETCH(QString, browser);
    QFETCH(bool, useUrl);
    QFETCH(QString, file);
    QFETCH(QString, argument);
    const BrowserStart start = BrowserCommandLine(browser, BrowserDisplayName(browser), file, useUrl);
    QCOMPARE(start.program, browser);
    QCOMPARE(start.arguments, QStringList{argument});
}

void TestPreview::startFailures_data()
{
    QTest::addColumn<QString>("browser");
    // The server path stored in the fake registry for the browser entry, or "" when nothing is
    // stored.
    QTest::addColumn<QString>("registered"); // class id's server
    QTest::addColumn<bool>("launches");
    QTest::addColumn<bool>("commandLineMode");
    QTest::addColumn<QString>("program");    // started ("" none)
    QTest::addColumn<QString>("message");    // "title|text" ("" none)

    const QString failed = QStringLiteral("Error starting browser. If your browser is running, close it and try again.");
    QTest::newRow("started") << "/opt/web/navigator" << "" << true << false << "/opt/web/navigator" << "";
    // The browser entry is looked up under "CLSID|…\LocalServer32", and the server path found
    // there is what gets started.
    QTest::newRow("class id resolves") << "{1A2B}" << "/opt/web/classy" << true << false << "/opt/web/classy" << "";
    // With nothing registered, nothing is started. Only the message title depends on command-line
    // mode, as the next row shows.
    QTest::newRow("class id unknown after no server") << "{1A2B}" << "" << true << false << ""
                                                       << "LINKHARROW 95|" + failed;
    QTest::newRow("class id unknown, command line") << "{1A2B}" << "" << true << true << "" << "Linkharrow|" + failed;
    // The launch is attempted but fails; the error text is followed by more text, which is why it
    // is checked as a prefix.
    QTest::newRow("program fails") << "/opt/web/navigator" << "" << false << false << "/opt/web/navigator"
                                   << "Markwell Quire 97|Error: Can't load browser--";
}

void TestPreview::startFailures()
{
    QFETCH(QString, browser);
    QFETCH(QString, registered);
    QFETCH(bool, launches);
    QFETCH(bool, commandLineMode);
    QFETCH(QString, program);
    QFETCH(QString, message);

    Program p;
    Settings &s = p.f.ctx.settings;
    s.BrowserPath = browser;
    s.BrowserServiceName = BrowserDisplayName(browser);
    if (!registered.isEmpty())
        p.f.registry.values.insert(QStringLiteral("CLSID|") + browser + QStringLiteral("\\LocalServer32"), registered);
    // A false `succeed` makes the fake launcher report a failed start.
    p.f.launcher.succeed = launches;
    preview().UseCommandLine = commandLineMode;
    Document *w = p.openFile(QStringLiteral("a.html"), "<P>a</P>");
    if (!message.isEmpty())
        p.f.prompter.expectMessage(message.section(QLatin1Char('|'), 1));

    cmdTest_MouseUp(w, Qt::LeftButton);

    // A launch is recorded exactly when the row names a program.
    QCOMPARE(p.f.launcher.starts.isEmpty(), program.isEmpty());
    if (!program.isEmpty())
        QCOMPARE(p.f.launcher.starts.first().program, program);
    const QStringList shown = p.f.prompter.messages();
    if (message.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
    } else {
        QCOMPARE(shown.size(), 1);
        // Recorded messages have the form "title|text". They are compared as a prefix because the
        // text may continue past the row's message.
        QVERIFY2(shown.first().startsWith(message), qPrintable(shown.first()));
    }
}

void TestPreview::realBrowserGetsOneArgument()
{
    Program p;
    // A real process launcher replaces the fake one, so the browser command is actually run.
    QtProcessLauncher launcher;
    p.f.ctx.services.launcher = &launcher;
    const QString out = p.f.tempPath(QStringLiteral("args.txt"));
    const QString script = p.f.tempPath(QStringLiteral("browser"));
    // Writes the count of its arguments and each on a line, then renames, so
    // the file appears whole.
    writeBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.part\"\nmv \"$0.part\" \"" + out.toUtf8() + "\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Settings &s = p.f.ctx.settings;
    s.Browsers = {{script, QStringLiteral("Script")}};
    SelectBrowser(1);

    // A dash, quotes and blanks in one file name: the output must show exactly one argument
    // holding the whole path.
    const QString name = QStringLiteral("-x \"my\" page.html");
    Document *w = p.openFile(name, "<P>a</P>");
    QVERIFY(w);
    cmdTest_MouseUp(w, Qt::LeftButton);

    // The process runs asynchronously, so the output file is polled for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QCOMPARE(QString::fromUtf8(readBytes(out)), QStringLiteral("1\n") + p.folder + name + QLatin1Char('\n'));
    QVERIFY(p.f.prompter.messages().isEmpty());

    // A program that is not there is reported with the system's reason.
    s.BrowserPath = p.f.tempPath(QStringLiteral("no such browser"));
    p.f.prompter.expectMessage(QStringLiteral("Error: Can't load browser--"));
    cmdTest_MouseUp(w, Qt::LeftButton);
    QCOMPARE(p.f.prompter.messages().size(), 1);
    QVERIFY2(p.f.prompter.messages().first().contains(QLatin1String("Error: Can't load browser--")),
             qPrintable(p.f.prompter.messages().first()));
    // Longer than the title and prefix alone, so the system's reason was appended.
    QVERIFY(p.f.prompter.messages().first().size() > QStringLiteral("Markwell Quire 97|Error: Can't load browser--").size());
}

void TestPreview::dde_data()
{
    using R = DdeChannel::Result;
    // Columns: the scripted replies, the number of requests expected, whether a browser is
    // launched, and whether the error box appears.
    QTest::addColumn<QList<DdeChannel::Result>>("answers");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("errorBox");

    // Both requests answered: an activate request and an open request, and no launch.
    QTest::newRow("answered") << QList<R>{} << 2 << false << false;
    // No server on the first request: the browser is started instead, after a single request.
    QTest::newRow("no server") << QList<R>{R::NoServer} << 1 << true << false;
    QTest::newRow("no server for the url") << QList<R>{R::Ok, R::NoServer} << 2 << true << false;
    // Three time-outs on the activate request, then a retry that succeeds (4th request), then the
    // open request (5th).
    QTest::newRow("three time-outs") << QList<R>{R::Timeout, R::Timeout, R::Timeout} << 5 << false << false;
    // Ten time-outs are still retried: request 11 activates and request 12 opens, giving 12 in
    // all.
    QTest::newRow("ten time-outs") << QList<R>(10, R::Timeout) << 12 << false << false;
    // An eleventh time-out ends it after 11 requests, with the error box and no launch.
    QTest::newRow("eleven time-outs") << QList<R>(11, R::Timeout) << 11 << false << true;
    QList<R> split(6, R::Timeout);
    split << R::Ok << QList<R>(5, R::Timeout);
    // Six time-outs, then a successful activate (7th request), then five time-outs on the open
    // request (8th to 12th). Eleven time-outs in total trip the error, so one count covers both
    // requests.
    QTest::newRow("one count for both requests") << split << 12 << false << true;
    // Any Failed reply gives the error box at once, with no retry and no launch.
    QTest::newRow("other error") << QList<R>{R::Ok, R::Failed} << 2 << false << true;
}

void TestPreview::dde()
{
    QFETCH(QList<DdeChannel::Result>, answers);
    QFETCH(int, requests);
    QFETCH(bool, started);
    QFETCH(bool, errorBox);

    Program p;
    ScriptedDde dde;
    dde.answers = answers;
    // The scripted channel is provided in place of the real one for this program.
    p.f.ctx.provide<DdeChannel>(&dde);
    Document *w = p.openFile(QStringLiteral("a.html"), "<P>a</P>");
    if (errorBox)
        p.f.prompter.expectMessage(QStringLiteral("Error while attempting DDE"));
    cmdTest_MouseUp(w, Qt::LeftButton);

    QCOMPARE(dde.requests.size(), requests);
    QCOMPARE(dde.requests.first().service, QStringLiteral("navigator"));
    QCOMPARE(dde.requests.first().topic, QStringLiteral("WWW_Activate"));
    QCOMPARE(dde.requests.first().item, QStringLiteral("0xFFFFFFFF,0"));
    for (const auto &r : std::as_const(dde.requests))
        if (r.topic == QLatin1String("WWW_OpenURL"))
            QCOMPARE(r.item, FileUrl(p.folder + QStringLiteral("a.html")) + QStringLiteral(",,0xFFFFFFFF,0x3"));
    QCOMPARE(!p.f.launcher.starts.isEmpty(), started);
    const QStringList shown = p.f.prompter.messages();
    QCOMPARE(shown.size(), errorBox ? 1 : 0);
    if (errorBox) {
        QVERIFY(shown.first().startsWith(QLatin1String("Linkharrow 95 DDE Error|Error while attempting DDE: \r\n\r\n")));
        QVERIFY(shown.first().endsWith(QLatin1String("Please close it and try again.")));
    }
    // An error box switches preview to command-line mode; every other outcome leaves that mode
    // off.
    QCOMPARE(preview().UseCommandLine, errorBox);
}

void TestPreview::ddeFailureSticksForTheRun()
{
    Program p;
    ScriptedDde dde;
    dde.answers = {DdeChannel::Result::Failed};
    p.f.ctx.provide<DdeChannel>(&dde);
    // With the URL option off, the open request carries the quoted path, as checked at the end.
    p.f.ctx.settings.DdeUseUrl = false;
    Document *w = p.openFile(QStringLiteral("my page.html"), "<P>a</P>");
    p.f.prompter.expectMessage(QStringLiteral("Error while attempting DDE"));
    cmdTest_MouseUp(w, Qt::LeftButton);
    QCOMPARE(p.f.prompter.messages().size(), 1);
    // The refused request shows only the error; no browser is started for this press.
    QVERIFY(p.f.launcher.starts.isEmpty());

    // From now on the browser is started, without asking it first.
    cmdTest_MouseUp(w, Qt::LeftButton);
    QCOMPARE(dde.requests.size(), 1);
    QCOMPARE(p.started(), QStringList{p.folder + QStringLiteral("my page.html")});

    // Without the URL option the request names the quoted path.
    preview().UseCommandLine = false;
    cmdTest_MouseUp(w, Qt::LeftButton);
    QCOMPARE(dde.requests.last().item, "\"" + p.folder + "my page.html\",,0xFFFFFFFF,0x3");
}

void TestPreview::tempCopies()
{
    Program p;
    Document *w = p.openFile(QStringLiteral("page.html"), "<P>saved</P>");
    change(w, QStringLiteral("<P>one</P>"));
    p.testUnsaved(w);
    const QString first = preview().PreviewTempCopy;
    QVERIFY(QFile::exists(first));
    // The copy is neither readable nor writable by others.
    QCOMPARE(QFile::permissions(first) & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());

    // The next release removes it before anything else, even when nothing is shown.
    w->Editor()->setTextAll(QString());
    p.f.prompter.expectMessage(QStringLiteral("nothing to test"));
    cmdTest_MouseUp(w, Qt::LeftButton);
    QVERIFY(!QFile::exists(first));

    change(w, QStringLiteral("<P>two</P>"));
    p.testUnsaved(w);
    const QString second = preview().PreviewTempCopy;
    QCOMPARE(readBytes(second), QByteArray("<P>two</P>"));
    // At exit it goes too.
    app().service<PreviewFiles>()->deleteTempCopy();
    QVERIFY(!QFile::exists(second));

    // The test copy of an untitled document is replaced by the next preview.
    Document *u = p.open(QStringLiteral("first"));
    p.testUnsaved(u);
    QCOMPARE(readBytes(PreviewTestFile()), QByteArray("first"));
    // The test file has no group or other read/write bits, both when first written and when
    // rewritten.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile::permissions(PreviewTestFile()) & others, QFile::Permissions());
    u->Editor()->setTextAll(QStringLiteral("second"));
    p.testUnsaved(u);
    QCOMPARE(readBytes(PreviewTestFile()), QByteArray("second"));
    QCOMPARE(QFile::permissions(PreviewTestFile()) & others, QFile::Permissions());
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    // Only the copies this run made are there.
    QCOMPARE(QDir(p.folder).entryList(QDir::Files), QStringList{QStringLiteral("page.html")});
}

// A run that is killed leaves its copies; the next start removes them, and
// only them: a file the program did not write keeps its place.
void TestPreview::copiesLeftByAKilledRunGoAtTheNextStart()
{
    {
        Program p;
        Document *w = p.openFile(QStringLiteral("page.html"), "<P>saved</P>");
        change(w, QStringLiteral("<P>unsaved</P>"));
        p.testUnsaved(w);
        const QString left = preview().PreviewTempCopy;
        QCOMPARE(readBytes(left), QByteArray("<P>unsaved</P>"));
        // The run loses track of it, as a killed one does; what start-up runs finds it.
        preview().PreviewTempCopy.clear();
        // A file with a copy-like name that this run never wrote must survive the removal.
        writeBytes(p.folder + QStringLiteral("~html99.tmp.html"), "not ours");
        RemoveStalePreviewCopies();
        QVERIFY(!QFile::exists(left));

        // A copy replaced since by another file of its name is that file now.
        p.testUnsaved(w);
        const QString again = preview().PreviewTempCopy;
        preview().PreviewTempCopy.clear();
        QVERIFY(QFile::remove(again));
        // Same name, new file: the removal goes by more than the name, so this file is kept.
        writeBytes(again, "<P>the user's own</P>");
        RemoveStalePreviewCopies();
        QVERIFY(QFile::exists(again));
        QVERIFY(QFile::exists(p.folder + QStringLiteral("~html99.tmp.html")));
    }

    // The start itself.
    EditorProgram q(EditorProgram::Later);
    q.f.usePlainFolders();
    const QString left = q.f.tempPath(QStringLiteral("pages/~html3.tmp.html"));
    writeBytes(left, "<P>left</P>");
    // Records the path as a copy made by an earlier run.
    RememberPreviewCopy(left);
    writeBytes(PreviewTestFile(), "<P>untitled</P>");
    // Start-up removes both the remembered copy and the leftover test file.
    q.start();
    QVERIFY(!QFile::exists(left));
    QVERIFY(!QFile::exists(PreviewTestFile()));
}

void TestPreview::copyThatCannotBeWrittenShowsNothing()
{
    Program p;
    Document *w = p.openFile(QStringLiteral("page.html"), "<P>saved</P>");
    change(w, QStringLiteral("<P>new</P>"));
    // The document's folder went away since it was opened.
    QVERIFY(QDir().rename(p.folder, p.f.tempPath(QStringLiteral("moved"))));
    p.f.prompter.expectMessage(QStringLiteral("save it before testing"), Answer::No)
        .expectMessage(QStringLiteral("Error: Can't make a preview copy of ") + p.folder + QStringLiteral("page.html"));
    cmdTest_MouseUp(w, Qt::LeftButton);
    QVERIFY(p.f.launcher.starts.isEmpty());
    // Only the save question and the copy error appear; no browser is launched.
    QCOMPARE(p.f.prompter.messages().size(), 2);

    // Nor from a test copy that could not be written: no older one is shown.
    Document *u = p.open(QStringLiteral("<P>x</P>"));
    // A folder where the test file belongs makes writing it fail, and no older test file is shown
    // instead.
    QVERIFY(QDir().mkpath(PreviewTestFile())); // a folder where the copy goes
    p.f.prompter.expectMessage(QStringLiteral("save it before testing"), Answer::No)
        .expectMessage(QStringLiteral("Error: File exists: ") + PreviewTestFile());
    cmdTest_MouseUp(u, Qt::LeftButton);
    QVERIFY(p.f.launcher.starts.isEmpty());
}

void TestPreview::emptyDocumentShowsNothing()
{
    Program p;
    Document *w = p.open(QString());
    p.f.prompter.expectMessage(QStringLiteral("Edit window is empty. There is nothing to test."));
    // The right button is refused the same way: the browser menu does not open.
    cmdTest_MouseUp(w, Qt::RightButton);
    QVERIFY(!PopUpMenus()->mnuBrowsers->isVisible());
    QVERIFY(p.f.launcher.starts.isEmpty());
    QCOMPARE(p.f.prompter.asked().first().icon, MsgIcon::Information);
}

void TestPreview::noBrowserChosenOffersTheList()
{
    Program p;
    Settings &s = p.f.ctx.settings;
    // With no browser path and no service name set, Test asks which browser to use.
    s.BrowserPath.clear();
    s.BrowserServiceName.clear();
    Document *w = p.openFile(QStringLiteral("a.html"), "<P>a</P>");
    const QString question = QStringLiteral("To begin the test you must select the name of the browser");

    p.f.prompter.expectMessage(question, Answer::Cancel);
    cmdTest_MouseUp(w, Qt::LeftButton);
    QVERIFY(p.f.launcher.starts.isEmpty());

    // The list is closed without a choice: nothing is shown.
    p.f.prompter.expectMessage(question, Answer::OK);
    p.f.prompter.expectDialog(QStringLiteral("frmBrowsers"), [](QDialog &) { return int(QDialog::Rejected); });
    cmdTest_MouseUp(w, Qt::LeftButton);
    QVERIFY(p.f.launcher.starts.isEmpty());

    // A browser chosen in the list shows the file at once.
    p.f.prompter.expectMessage(question, Answer::OK);
    p.f.prompter.expectDialog(QStringLiteral("frmBrowsers"), [](QDialog &d) {
        auto *paths = d.findChild<QListWidget *>(QStringLiteral("lstBrowserPaths"));
        // Row 1 of the list is the second browser, the Explorer entry.
        paths->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    cmdTest_MouseUp(w, Qt::LeftButton);
    QCOMPARE(p.f.launcher.starts.size(), 1);
    QCOMPARE(p.f.launcher.starts.first().program, QStringLiteral("/opt/web/iexplore.exe"));
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(p.f.prompter.unexpected().isEmpty());

    // A browser without a name part does nothing at all.
    s.BrowserPath = QStringLiteral("/opt/web/");
    s.BrowserServiceName.clear();
    p.f.launcher.starts.clear();
    cmdTest_MouseUp(w, Qt::LeftButton);
    QVERIFY(p.f.launcher.starts.isEmpty());
    QCOMPARE(p.f.prompter.unexpected().size(), 0);
}

void TestPreview::rightButtonOffersTheBrowsers()
{
    Program p;
    Document *w = p.openFile(QStringLiteral("a.html"), "<P>a</P>");
    QMenu *menu = PopUpMenus()->mnuBrowsers;
    // Menu items are keyed by their 1-based browser number.
    QAction *second = PopUpMenus()->items.value(QStringLiteral("mnuBrowser(2)"));
    QVERIFY(second && second->isEnabled());

    // Closed without a choice: no preview.
    rightClickTest(w);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    // Closing the menu clears the pending flag, which is polled because the close is handled
    // through the event loop.
    QTRY_VERIFY(!preview().BrowserPopupPending);
    QVERIFY(p.f.launcher.starts.isEmpty());

    // A browser chosen in it becomes the current one and shows the file.
    rightClickTest(w);
    QTRY_VERIFY(menu->isVisible());
    // Choosing the item makes it the current browser, updates the button's tooltip, and previews
    // at once.
    second->trigger();
    menu->close();
    QCOMPARE(p.f.launcher.starts.size(), 1);
    QCOMPARE(p.f.launcher.starts.first().program, QStringLiteral("/opt/web/iexplore.exe"));
    QCOMPARE(p.f.ctx.settings.BrowserName, QStringLiteral("Explorer"));
    QCOMPARE(documentButton(w, QStringLiteral("cmdTest"))->toolTip(), QStringLiteral("Preview using Explorer; Right button: Select alternate browser"));

    // The internal viewer chosen in it shows the file there.
    rightClickTest(w);
    QTRY_VERIFY(menu->isVisible());
    PopUpMenus()->items.value(QStringLiteral("mnuInternalBrowser"))->trigger();
    menu->close();
    QVERIFY(p.f.ctx.settings.UseInternalViewer);
    QCOMPARE(p.f.ctx.settings.BrowserName, QStringLiteral("Internal Viewer"));
    QVERIFY(preview().Viewer);
    QTRY_VERIFY(preview().Viewer->isVisible());
    // The internal viewer adds no launch, so the count stays at 1.
    QCOMPARE(p.f.launcher.starts.size(), 1);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestPreview::documentClosedUnderThePopupIsNotShown()
{
    Program p;
    Document *w = p.openFile(QStringLiteral("a.html"), "<P>a</P>");
    Document *document = w;
    QMenu *menu = PopUpMenus()->mnuBrowsers;
    rightClickTest(w);
    QTRY_VERIFY(menu->isVisible());
    // The popup keeps a guarded pointer to the document it was opened for.
    QCOMPARE(preview().PopupDocument.data(), document);
    closeDocument(w);
    // Deferred deletes are processed so the window is really destroyed and the guarded pointer
    // clears.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(preview().PopupDocument.data(), nullptr);

    // The browser is still chosen; there is nothing to show.
    PopUpMenus()->items.value(QStringLiteral("mnuBrowser(2)"))->trigger();
    menu->close();
    QCOMPARE(p.f.ctx.settings.BrowserName, QStringLiteral("Explorer"));
    QVERIFY(p.f.launcher.starts.isEmpty());
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestPreview::testSubmenuItems()
{
    Program p;
    Document *w = p.openFile(QStringLiteral("a.html"), "<P>a</P>");
    change(w, QStringLiteral("<P>b</P>"));
    QAction *second = documentMenuItem(w, QStringLiteral("mnuBrowser(2)"));
    QVERIFY(second);
    QVERIFY(second->isEnabled());
    // No save question: a changed document is shown from its copy.
    second->trigger();
    QCOMPARE(p.f.launcher.starts.size(), 1);
    QCOMPARE(p.f.launcher.starts.first().program, QStringLiteral("/opt/web/iexplore.exe"));
    QCOMPARE(p.started().first(), preview().PreviewTempCopy);
    QVERIFY(p.f.prompter.messages().isEmpty());

    // The submenu's internal viewer item shows the document there.
    documentMenuItem(w, QStringLiteral("mnuInternalBrowser"))->trigger();
    QVERIFY(p.f.ctx.settings.UseInternalViewer);
    QVERIFY(preview().Viewer);
    // Showing in the internal viewer adds no launch.
    QCOMPARE(p.f.launcher.starts.size(), 1);
}

void TestPreview::internalViewer()
{
    Program p;
    // 3 is one past the two configured browsers, which selects the internal viewer.
    SelectBrowser(3);
    QVERIFY(p.f.ctx.settings.UseInternalViewer);
    QCOMPARE(p.f.ctx.settings.BrowserPath, QStringLiteral("/opt/web/navigator")); // kept for later
    Document *w = p.open(QStringLiteral("<P>Hello <A HREF=\"b.html\">b</A></P>"));
    p.testUnsaved(w);
    frmWebster *viewer = preview().Viewer;
    QVERIFY(viewer);
    QTRY_VERIFY(viewer->isVisible());
    // Form_Activate is called by hand before Webster1 is read.
    viewer->Form_Activate();
    QVERIFY(viewer->Webster1->toPlainText().contains(QLatin1String("Hello")));
    // An untitled document is shown from the test file.
    QCOMPARE(viewer->Webster1->source(), QUrl::fromLocalFile(PreviewTestFile()));
    QVERIFY(p.f.launcher.starts.isEmpty());
}

// The copy the viewer shows is removed when the next preview is cancelled at
// the save question: no "Unable to load" for it, the page stays.
void TestPreview::viewerKeepsPageOfRemovedCopy()
{
    Program p;
    Document *w = p.openFile(QStringLiteral("page.html"), "<P>saved</P>");
    change(w, QStringLiteral("<P>changed</P>"));
    // One past the browser count picks the internal viewer, which shows the changed document from
    // its temporary copy.
    mnuBrowser_Click(w, p.f.ctx.settings.BrowserCount() + 1);
    frmWebster *viewer = preview().Viewer;
    QVERIFY(viewer);
    QTRY_VERIFY(viewer->isVisible());
    viewer->Form_Activate();
    const QString copy = preview().PreviewTempCopy;
    QCOMPARE(viewer->Webster1->source(), QUrl::fromLocalFile(copy));

    // Cancelling at the next save question shows nothing, but the earlier copy is removed all the
    // same.
    p.f.prompter.expectMessage(QStringLiteral("save it before testing"), Answer::Cancel);
    cmdTest_MouseUp(w, Qt::LeftButton);
    QVERIFY(!QFile::exists(copy));
    viewer->Form_Activate();
    // Activating the viewer again reports load status 0 and still shows the page text from the
    // removed copy.
    QCOMPARE(viewer->LoadStatus(), 0);
    QVERIFY(viewer->Webster1->toPlainText().contains(QLatin1String("changed")));
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join(QLatin1Char('|'))));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
