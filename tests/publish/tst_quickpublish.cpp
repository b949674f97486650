// Quick Publish in the running program against a real FTP server on loopback.
#include "CommandTable.h"
#include "EditorProgram.h"
#include "DocumentRegistry.h"
#include "FtpTestServer.h"
#include "frmQuickPublish.h"
#include "frmSelectWebRoot.h"
#include "frmSiteDef.h"
#include "modFileOps.h"
#include "modSiteDefs.h"
#include "modWebRoot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace {
// Returns the whole file, or the marker "<missing>" when it can't be opened, so an absent remote
// file can be checked with one QCOMPARE.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first, so a path deep under the web root or the server tree needs one
// call; a failed open is ignored, and a later read then gives "<missing>".
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Keeps the list's own order, so comparisons with a QStringList also check the order in which the
// form filled the list.
QStringList selected(const QListWidget *list)
{
    QStringList out;
    for (int k = 0; k < list->count(); ++k)
        if (list->item(k)->isSelected())
            out << list->item(k)->text();
    return out;
}
} // namespace

// The FTP server and its command log live for the whole test case, while each test gets a fresh
// EditorProgram that is made in init and destroyed in cleanup.
class TestQuickPublish : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Started once for all tests, with its commands logged to commandLog(), which the last
        // test hands to QuitWhileServerHolds.
        START_FTP_SERVER(server, {QStringLiteral("--rate"), QStringLiteral("50000"), QStringLiteral("--log"), commandLog()});
    }
    void init();
    void cleanup();

    void firstPublishEndToEnd();
    void changedDocumentIsOfferedForSaving_data();
    void changedDocumentIsOfferedForSaving();
    void missingInputsStopBeforeConnecting_data();
    void missingInputsStopBeforeConnecting();
    void wrongPasswordCannotConnect();
    void askedPasswordIsNotKept();
    void deniedPageLeavesReferencesSelected();
    void pageWithCrLineEndsArrivesWithCrLf();
    void missingReferenceIsSkippedAndKeepsTheWindowOpen();
    void cancelOnASlowServerKeepsTheOldPage();
    void closingDuringATransferCancelsThenCloses();
    void twoFilesForOneRemoteNameAreReported_data();
    void twoFilesForOneRemoteNameAreReported();
    void optionsAreKeptBetweenOpenings();
    void longPageNameIsSentWithoutWideningTheWindow();
    void backslashInANameIsRefusedNeverSplit();
    void quitDuringAnUploadEndsTheProgram();
    void quitWhileTheServerHoldsItsReplyEndsTheProgram();

private:
    frmQuickPublish *openOn(const QString &page, const QString &user, const QString &password = FtpTestServer::Password,
                            qint16 savePassword = -1);
    // Taken from the current program p, so it is only usable between init and cleanup; the
    // trailing slash lets the callers append relative paths directly.
    QString webRoot() const { return p->f.tempPath(QStringLiteral("WebRoot/")); }
    // Maps a path relative to the site's remote web root "www" (the one openOn stores) to the
    // server's local copy of that file.
    QString remote(const QString &rel) const { return server.remote(QStringLiteral("www/") + rel); }
    QString page() const { return webRoot() + QStringLiteral("docs/page.htm"); }
    QString commandLog() const { return logDir.filePath(QStringLiteral("commands")); }

    // Declared before server, so it already exists when initTestCase builds the log path inside
    // it.
    QTemporaryDir logDir;
    FtpTestServer server;
    // Held by pointer so that cleanup can destroy each test's program and init can build a new
    // one.
    std::unique_ptr<EditorProgram> p;
};

// Empties the server tree and recreates "www" so every upload has a target. The flags set below
// keep the web root from being asked for, and only firstPublishEndToEnd turns that question back
// on.
void TestQuickPublish::init()
{
    QDir(server.root()).removeRecursively();
    QDir().mkpath(server.remote(QStringLiteral("www")));
    p = std::make_unique<EditorProgram>();
    Settings &s = p->f.ctx.settings;
    s.WebRoot = webRoot();
    s.WebRootQueryPending = false;
    s.ShowAllFiles = true;
    write(page(), "<html><body background=\"file://" + webRoot().toUtf8() + "img/bg.gif\">\r\n"
                  "<img src=\"img/a.gif\"> <a href=\"/b.htm#top\">b</a> <a href=\"" + webRoot().toUtf8() + "index.htm\">i</a>\r\n"
                  "<a href=\"http://example.org/\">x</a></body></html>\r\n");
    write(webRoot() + QStringLiteral("docs/img/a.gif"), QByteArray(3000, 'a'));
    write(webRoot() + QStringLiteral("img/bg.gif"), "GIF89a-bg");
    write(webRoot() + QStringLiteral("b.htm"), "<p>b</p>");
}

// Runs before p.reset() because the record of prompts belongs to the program being destroyed;
// every prompt of every test is checked this way.
void TestQuickPublish::cleanup()
{
    // Nothing the program showed holds the password.
    for (const auto &a : p->f.prompter.asked())
        QVERIFY2(!(a.title + a.text + a.detail).contains(FtpTestServer::Password), qPrintable(a.text));
    p.reset();
}

// Replaces the site list with the single site "Loopback" on the test server, with the remote web
// root "www", and saves it before the window opens. An empty pagePath opens no document, which the
// "no document" row relies on. Returns nullptr if saving or opening fails. A missingFileWaitMs of
// zero lets a missing reference be skipped without a pause.
frmQuickPublish *TestQuickPublish::openOn(const QString &pagePath, const QString &user, const QString &password, qint16 save)
{
    SiteDefsState &st = siteDefs();
    SiteRecord site;
    site.SiteName = QStringLiteral("Loopback");
    site.Address = server.address();
    site.UserName = user;
    site.Password = password;
    site.SavePassword = save;
    site.WebRoot = QStringLiteral("www");
    st.Sites = {site};
    st.SiteCount = 1;
    st.CurrentSite = 0;
    if (!SaveSiteDefs())
        return nullptr;
    if (!pagePath.isEmpty() && !OpenDocument(pagePath))
        return nullptr;
    frmQuickPublish *w = frmQuickPublish::Open();
    w->missingFileWaitMs = 0;
    return w;
}

// Starts with no site file and a pending web-root question, so the command has to walk through
// both first-use dialogs before the publish window appears.
void TestQuickPublish::firstPublishEndToEnd()
{
    // A fresh installation: the web root is asked for, then a site defined.
    Settings &s = p->f.ctx.settings;
    s.WebRoot = QDir::homePath() + QStringLiteral("/WebRoot/");
    s.WebRootQueryPending = true;
    QFile::remove(SiteDefs::filePath());
    QVERIFY(OpenDocument(page()));
    ScriptedPrompter &asks = p->f.prompter;
    asks.expectMessage(QStringLiteral("first time"), Answer::Yes);
    // The handler fills in the dialog and clicks OK, then returns d.result(), so the dialog's own
    // OK handling decides whether it counts as accepted.
    asks.expectDialog(QStringLiteral("frmSelectWebRoot"), [this](QDialog &d) -> int {
        auto &w = static_cast<frmSelectWebRoot &>(d);
        w.showFolder(webRoot());
        w.cmdOK->click();
        return d.result();
    });
    asks.expectMessage(QStringLiteral("not yet defined any remote sites"), Answer::Yes);
    asks.expectDialog(QStringLiteral("frmSiteDef"), [this](QDialog &d) -> int {
        auto &w = static_cast<frmSiteDef &>(d);
        w.txtSiteName->setText(QStringLiteral("Home"));
        w.txtAddress->setText(server.address());
        w.txtUserName->setText(QStringLiteral("rw"));
        w.txtPassword->setText(FtpTestServer::Password);
        w.txtWebRoot->setText(QStringLiteral("www"));
        w.cmdOK->click();
        return d.result();
    });
    // Every expected prompt is registered before the command runs, and any prompt nobody expected
    // shows up in unexpected().
    QVERIFY(RunCommand(QStringLiteral("mnuQuickPublish")));
    QVERIFY2(asks.unexpected().isEmpty(), qPrintable(asks.unexpected().join('\n')));
    QCOMPARE(s.WebRoot, webRoot());
    QPointer<frmQuickPublish> w = frmQuickPublish::Open();
    QCOMPARE(w->txtSourceFile->text(), page());
    // Site root "www" plus the path below the local web root, "docs/page.htm", because "Use full
    // path" is on by default.
    QCOMPARE(w->txtDestFile->text(), QStringLiteral("www/docs/page.htm"));
    // The referenced files under the web root, each once; the other server is not listed.
    QCOMPARE(selected(w->lstRfiles), QStringList({webRoot() + "img/bg.gif", webRoot() + "docs/img/a.gif", webRoot() + "b.htm",
                                                  webRoot() + "index.htm"}));
    // The only missing file is deselected so the publish succeeds completely, which closes the
    // window; compare missingReferenceIsSkippedAndKeepsTheWindowOpen, where the window stays open.
    w->lstRfiles->item(3)->setSelected(false); // index.htm does not exist
    // This window came from the command rather than from openOn, so the wait is set to zero here
    // as well.
    w->missingFileWaitMs = 0;
    w->cmdPublish->click();
    QVERIFY2(asks.unexpected().isEmpty(), qPrintable(asks.unexpected().join('\n')));
    // The QPointer becomes null only once the window object is deleted, so this checks deletion
    // and not just hiding.
    QTRY_VERIFY(!w); // closed after a full success
    const QByteArray sent = read(remote(QStringLiteral("docs/page.htm")));
    QVERIFY2(sent.contains("background=\"/img/bg.gif\""), sent.constData());
    QVERIFY(sent.contains("<a href=\"/index.htm\">"));
    QVERIFY(sent.contains("<img src=\"img/a.gif\">"));
    QCOMPARE(read(remote(QStringLiteral("docs/img/a.gif"))), QByteArray(3000, 'a'));
    QCOMPARE(read(remote(QStringLiteral("img/bg.gif"))), QByteArray("GIF89a-bg"));
    QCOMPARE(read(remote(QStringLiteral("b.htm"))), QByteArray("<p>b</p>"));
    // The local page is as it was.
    QVERIFY(read(page()).contains("file://" + webRoot().toUtf8() + "img/bg.gif"));
}

// Each row gives the answer to the save prompt, whether publishing may go on, whether the edited
// text reached the disk, and whether the file was overwritten outside the program first.
void TestQuickPublish::changedDocumentIsOfferedForSaving_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("changedOnDisk"); // by another program; its overwrite is declined
    QTest::newRow("cancel") << int(Answer::Cancel) << false << false << false;
    QTest::newRow("no") << int(Answer::No) << true << false << false;
    QTest::newRow("yes") << int(Answer::Yes) << true << true << false;
    // What was to be published was not written: nothing is published.
    QTest::newRow("yes, not written") << int(Answer::Yes) << false << false << true;
}

// The window that openOn opened is closed at once, so only PublishFirstUseCheck's prompts are
// exercised; pending() of zero proves that each expected prompt was actually shown.
void TestQuickPublish::changedDocumentIsOfferedForSaving()
{
    QFETCH(int, answer);
    QFETCH(bool, opens);
    QFETCH(bool, saved);
    QFETCH(bool, changedOnDisk);
    QVERIFY(openOn(page(), QStringLiteral("rw")));
    frmQuickPublish::Open()->close();
    Document *doc = ActiveDocument();
    QVERIFY(doc);
    doc->Editor()->setTextAll(QStringLiteral("<p>edited</p>"));
    QVERIFY(doc->Changed());
    const QByteArray outside = "<p>written by another program</p>";
    // The outside write makes the save hit a changed-on-disk question, which is declined, so the
    // edit is never written and publishing stops.
    if (changedOnDisk) {
        QFile file(page());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(outside) == outside.size());
    }
    p->f.prompter.expectMessage(QStringLiteral("Your file has changed."), Answer(answer));
    if (changedOnDisk)
        p->f.prompter.expectMessage(QStringLiteral("has been changed on disk since it was opened"), Answer::No);
    QCOMPARE(PublishFirstUseCheck(), opens);
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QCOMPARE(p->f.prompter.pending(), 0);
    QCOMPARE(read(page()) == "<p>edited</p>", saved);
    if (changedOnDisk)
        QCOMPARE(read(page()), outside);
}

// Each row removes one required input: a site still named "<Unnamed>", a site with an empty user
// name, or no open document. The message given is the one expected.
void TestQuickPublish::missingInputsStopBeforeConnecting_data()
{
    QTest::addColumn<QString>("siteName");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<QString>("message");
    QTest::newRow("no sites yet") << "<Unnamed>" << "" << true << "You haven't defined any sites yet.";
    QTest::newRow("incomplete site") << "Loopback" << "" << true << "The site you have selected is incomplete.";
    QTest::newRow("no document") << "Loopback" << "rw" << false << "You must supply a source file";
}

// Renames both the stored site and the combo entry, so the form sees the name wherever it looks;
// the check runs before any connection, which the final assertion confirms.
void TestQuickPublish::missingInputsStopBeforeConnecting()
{
    QFETCH(QString, siteName);
    QFETCH(QString, user);
    QFETCH(bool, withPage);
    QFETCH(QString, message);
    frmQuickPublish *w = openOn(withPage ? page() : QString(), user);
    QVERIFY(w);
    siteDefs().Sites[0].SiteName = siteName;
    w->lstSites->setItemText(0, siteName);
    p->f.prompter.expectMessage(message);
    w->cmdPublish->click();
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QCOMPARE(p->f.prompter.pending(), 0);
    QVERIFY(!w->ftp().isConnected());
}

// After the failed login the form is back in its idle state: still shown, button text restored to
// "&Publish", Close enabled, and nothing on the server.
void TestQuickPublish::wrongPasswordCannotConnect()
{
    frmQuickPublish *w = openOn(page(), QStringLiteral("rw"), QStringLiteral("not-the-password"));
    p->f.prompter.expectMessage(QStringLiteral("Cannot connect to remote site:\r\n530 Authentication failed."));
    w->cmdPublish->click();
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QVERIFY(w->isVisible());
    QCOMPARE(w->cmdPublish->text(), QStringLiteral("&Publish"));
    QVERIFY(w->cmdClose->isEnabled());
    QCOMPARE(read(remote(QStringLiteral("docs/page.htm"))), QByteArray("<missing>"));
}

// SavePassword 0: the password may be used but not written. Closing and reloading the site file
// imitates a new start, where the site comes back without a password.
void TestQuickPublish::askedPasswordIsNotKept()
{
    QPointer<frmQuickPublish> w = openOn(page(), QStringLiteral("rw"), FtpTestServer::Password, 0);
    QVERIFY(!read(SiteDefs::filePath()).contains(FtpTestServer::Password.toUtf8()));
    // As on the next start: the site comes from the file, without its password.
    w->close();
    QTRY_VERIFY(!w);
    LoadSiteDefs();
    QCOMPARE(siteDefs().Sites.value(0).Password, QString());
    w = frmQuickPublish::Open();
    w->missingFileWaitMs = 0;
    // Every reference is deselected so that only the page is sent.
    for (int k = 0; k < w->lstRfiles->count(); ++k)
        w->lstRfiles->item(k)->setSelected(false);
    QString site;
    // The handler does not run the dialog: it reads the site name from its label, types the
    // password and reports Accepted.
    p->f.prompter.expectDialog(QStringLiteral("frmAskPassword"), [&site](QDialog &d) -> int {
        site = d.findChild<QLabel *>()->text();
        d.findChild<QLineEdit *>()->setText(FtpTestServer::Password);
        return QDialog::Accepted;
    });
    w->cmdPublish->click();
    QVERIFY(site.contains(QStringLiteral("Loopback")));
    QTRY_VERIFY(!w);
    QVERIFY(read(remote(QStringLiteral("docs/page.htm"))).contains("<img src=\"img/a.gif\">"));
    QVERIFY(!read(SiteDefs::filePath()).contains(FtpTestServer::Password.toUtf8()));

    // Not kept for the run either: the next publish asks again (Cancel: nothing is sent).
    QFile::remove(remote(QStringLiteral("docs/page.htm")));
    // A second publish in the same run must ask again. Rejecting the dialog leaves the window open
    // and sends nothing.
    w = frmQuickPublish::Open();
    w->missingFileWaitMs = 0;
    p->f.prompter.expectDialog(QStringLiteral("frmAskPassword"), [](QDialog &) { return int(QDialog::Rejected); });
    w->cmdPublish->click();
    QVERIFY(w->isVisible());
    QVERIFY(!QFile::exists(remote(QStringLiteral("docs/page.htm"))));
    w->close();
}

// For the user "ro" the page upload fails. The references must stay selected as they were, and
// "www" must be left completely empty, with no partial or hidden file.
void TestQuickPublish::deniedPageLeavesReferencesSelected()
{
    frmQuickPublish *w = openOn(page(), QStringLiteral("ro"));
    const QStringList before = selected(w->lstRfiles);
    QVERIFY(!before.isEmpty());
    p->f.prompter.expectMessage(QStringLiteral("Error during transfer"));
    w->cmdPublish->click();
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QCOMPARE(selected(w->lstRfiles), before);
    QVERIFY(w->isVisible());
    QVERIFY(w->cmdPublish->isEnabled());
    QCOMPARE(QDir(server.remote(QStringLiteral("www"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// Each lone CR on the way out becomes CRLF, and the web-root link is rewritten to "/b.htm", while
// the local bytes stay exactly as written.
void TestQuickPublish::pageWithCrLineEndsArrivesWithCrLf()
{
    // Line ends as an old Mac wrote them, with a link that is rewritten on the way.
    const QByteArray mac = "<p>a</p>\r<a href=\"" + webRoot().toUtf8() + "b.htm\">b</a>\r<p>c</p>\r";
    write(page(), mac);
    QPointer<frmQuickPublish> w = openOn(page(), QStringLiteral("rw"));
    QVERIFY(w);
    w->lstRfiles->clearSelection();
    w->cmdPublish->click();
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QCOMPARE(read(remote(QStringLiteral("docs/page.htm"))), QByteArray("<p>a</p>\r\n<a href=\"/b.htm\">b</a>\r\n<p>c</p>\r\n"));
    QCOMPARE(read(page()), mac);
}

// The bytes label shows the skip message only for a moment, so a zero-interval timer samples it
// each time the event loop runs during the publish and records every distinct text.
void TestQuickPublish::missingReferenceIsSkippedAndKeepsTheWindowOpen()
{
    frmQuickPublish *w = openOn(page(), QStringLiteral("rw"));
    QStringList shown;
    QTimer spy;
    connect(&spy, &QTimer::timeout, this, [&] {
        if (!shown.contains(w->lblBytes->text()))
            shown << w->lblBytes->text();
    });
    spy.start(0);
    // A nonzero wait keeps the skip message on screen long enough for the sampling timer to see
    // it.
    w->missingFileWaitMs = 100;
    w->cmdPublish->click();
    spy.stop();
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QVERIFY(shown.contains(QStringLiteral("Unable to open file index.htm, skipping...")));
    QVERIFY(w->isVisible());
    // Files that were sent are deselected, and only the missing index.htm stays selected. The
    // session stays connected for a retry.
    QCOMPARE(selected(w->lstRfiles), QStringList{webRoot() + "index.htm"});
    QCOMPARE(read(remote(QStringLiteral("b.htm"))), QByteArray("<p>b</p>"));
    QVERIFY(w->ftp().isConnected());
}

// The server copy "the good page" has to survive a cancelled upload, so a partial transfer never
// replaces the remote file.
void TestQuickPublish::cancelOnASlowServerKeepsTheOldPage()
{
    const QString big = webRoot() + QStringLiteral("big.html");
    write(big, QByteArray("<p>xxxxxxxxxxxxxxxxxxxxxxxxxx</p>\n").repeated(12000));
    write(remote(QStringLiteral("big.html")), "the good page");
    frmQuickPublish *w = openOn(page(), QStringLiteral("slow"));
    w->txtSourceFile->setText(big);
    // Called explicitly so the destination follows the source set by code before Publish is
    // clicked.
    w->ComputeRemotePath();
    bool clicked = false;
    // Runs on the first progress with bytes copied: it checks that Close is disabled and the bytes
    // label is shown mid-transfer, then cancels once, guarded by clicked.
    connect(&w->ftp(), &FtpSession::progress, this, [&](qint64 copied) {
        if (copied > 0 && !clicked) {
            clicked = true;
            QVERIFY(!w->cmdClose->isEnabled());
            QVERIFY(!w->lblBytes->isHidden());
            w->cmdCancelXfer->click();
        }
    });
    p->f.prompter.expectMessage(QStringLiteral("Transfer cancelled"));
    QElapsedTimer t;
    t.start();
    w->cmdPublish->click();
    QVERIFY(clicked);
    // The cancel has to take effect promptly, well before the big upload could finish.
    QVERIFY(t.elapsed() < 5000);
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QCOMPARE(read(remote(QStringLiteral("big.html"))), QByteArray("the good page"));
    QVERIFY(w->isVisible());
}

// Closing mid-transfer must cancel the upload first and then delete the window; the guard on w and
// its visibility makes sure close is called only once.
void TestQuickPublish::closingDuringATransferCancelsThenCloses()
{
    const QString big = webRoot() + QStringLiteral("big.html");
    write(big, QByteArray("<p>xxxxxxxxxxxxxxxxxxxxxxxxxx</p>\n").repeated(12000));
    write(remote(QStringLiteral("big.html")), "the good page");
    QPointer<frmQuickPublish> w = openOn(page(), QStringLiteral("slow"));
    w->txtSourceFile->setText(big);
    w->ComputeRemotePath();
    connect(&w->ftp(), &FtpSession::progress, this, [&] {
        if (w && w->isVisible())
            w->close();
    });
    w->cmdPublish->click();
    QTRY_VERIFY(!w);
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QCOMPARE(read(remote(QStringLiteral("big.html"))), QByteArray("the good page"));
}

// In each row the two files differ only in a way that the current options erase. The advice lists
// exactly the option changes that would give each file its own remote name.
void TestQuickPublish::twoFilesForOneRemoteNameAreReported_data()
{
    QTest::addColumn<QStringList>("files"); // below the web root, both referenced by the page
    QTest::addColumn<bool>("fullPath");
    QTest::addColumn<QString>("remote");    // where both would go
    QTest::addColumn<QString>("advice");    // only what would give each its own name
    // Without the folders, a/logo.gif and b/logo.gif both become "logo.gif", and ticking "Use full
    // path" alone separates them.
    QTest::newRow("folders left out") << QStringList{"a/logo.gif", "b/logo.gif"} << false << "logo.gif"
                                      << "Tick \"Use full path\" or deselect one of them; nothing was sent.";
    // With full path on, lower-casing turns a/Logo.GIF into a/logo.gif, which clashes with the
    // other file. Only unticking lower case helps.
    QTest::newRow("full path, lower-cased") << QStringList{"a/Logo.GIF", "a/logo.gif"} << true << "a/logo.gif"
                                            << "Untick \"Force lower case file names\" or deselect one of them; nothing was sent.";
    // Apart only with both: the folders differ by case alone.
    QTest::newRow("folders left out, lower-cased")
        << QStringList{"a/logo.gif", "A/logo.gif"} << false << "logo.gif"
        << "Tick \"Use full path\", untick \"Force lower case file names\" or deselect one of them; nothing was sent.";
}

// The markup uses root-relative sources, so both files resolve under the web root. The clash is
// reported before any connection and nothing is sent.
void TestQuickPublish::twoFilesForOneRemoteNameAreReported()
{
    QFETCH(QStringList, files);
    QFETCH(bool, fullPath);
    QFETCH(QString, remote);
    QFETCH(QString, advice);
    QByteArray markup;
    for (const QString &f : files) {
        write(webRoot() + f, f.toUtf8());
        markup += "<img src=\"/" + f.toUtf8() + "\">";
    }
    write(page(), markup);
    frmQuickPublish *w = openOn(page(), QStringLiteral("rw"));
    // click() rather than setChecked, so the form's own handler recomputes the names.
    if (w->chkUseFullPath->isChecked() != fullPath)
        w->chkUseFullPath->click();
    QVERIFY(w->chkConvertToLower->isChecked());
    p->f.prompter.expectMessage(QStringLiteral("Two files would be sent to the same remote file www/") + remote);
    w->cmdPublish->click();
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    const auto asked = p->f.prompter.asked();
    QVERIFY(!asked.isEmpty());
    QVERIFY2(asked.last().text.endsWith(QStringLiteral("\r\n") + advice), qPrintable(asked.last().text));
    QVERIFY(!w->ftp().isConnected());
    // this-> is needed because the local QString named remote hides the member function.
    QCOMPARE(read(this->remote(remote)), QByteArray("<missing>"));
}

// Checks the defaults first: three boxes ticked, optMode[2], options panel hidden. It then changes
// each one, closes and reopens, and expects all the changes back.
void TestQuickPublish::optionsAreKeptBetweenOpenings()
{
    QPointer<frmQuickPublish> w = openOn(page(), QStringLiteral("rw"));
    QVERIFY(w->chkStripWebroot->isChecked() && w->chkUseFullPath->isChecked() && w->chkConvertToLower->isChecked());
    QVERIFY(w->optMode[2]->isChecked());
    QVERIFY(w->pnlOptions->isHidden());
    w->chkUseFullPath->click();
    QCOMPARE(w->txtDestFile->text(), QStringLiteral("www/page.htm"));
    w->optMode[1]->click();
    w->cmdResize->click();
    // A double-clicked file becomes the source; the list stays as it was.
    const int before = w->lstRfiles->count();
    // Item 1 is docs/img/a.gif. With full path now off, its destination is "www/a.gif", and the
    // list keeps its entries but that item is deselected.
    emit w->lstRfiles->itemDoubleClicked(w->lstRfiles->item(1));
    QCOMPARE(w->txtSourceFile->text(), webRoot() + QStringLiteral("docs/img/a.gif"));
    QCOMPARE(w->txtDestFile->text(), QStringLiteral("www/a.gif"));
    QCOMPARE(w->lstRfiles->count(), before);
    QVERIFY(!w->lstRfiles->item(1)->isSelected());
    w->cmdClose->click();
    QTRY_VERIFY(!w);
    w = frmQuickPublish::Open();
    QVERIFY(!w->chkUseFullPath->isChecked());
    QVERIFY(w->optMode[1]->isChecked());
    QVERIFY(!w->pnlOptions->isHidden());
    w->close();
}

// U+6587 takes 3 UTF-8 bytes, so 83 of them plus ".htm" come to 249 + 4 = 253 bytes.
void TestQuickPublish::longPageNameIsSentWithoutWideningTheWindow()
{
    // 253 bytes: its partial file on the server may be no longer than the system allows.
    const QString name = QString(83, QChar(0x6587)) + QStringLiteral(".htm");
    const QString path = webRoot() + QStringLiteral("docs/") + name;
    const QByteArray text = QByteArray("<p>a page with a long name</p>\r\n").repeated(3000);
    write(path, text);
    QPointer<frmQuickPublish> w = openOn(path, QStringLiteral("slow"));
    QVERIFY(w);
    const int screen = w->screen()->availableGeometry().width();
    int widest = 0;
    bool named = false;
    // Samples the width at every progress step and notes whether the bytes label showed the name
    // while visible, so the check covers the window during the transfer and not only afterwards.
    connect(&w->ftp(), &FtpSession::progress, this, [&] {
        widest = std::max({widest, w->frameGeometry().width(), w->sizeHint().width()});
        named = named || (w->lblBytes->isVisible() && w->lblBytes->text().contains(name));
    });
    w->cmdPublish->click();
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QVERIFY(named);
    QVERIFY2(widest <= screen, qPrintable(QStringLiteral("%1 wide on a screen of %2").arg(widest).arg(screen)));
    QCOMPARE(read(remote(QStringLiteral("docs/") + name)), text);
}

// The local file system allows "\" in a name, so this page and z/b.html are distinct files here.
// The upload must be refused rather than sent as a path on the server.
void TestQuickPublish::backslashInANameIsRefusedNeverSplit()
{
    // "z\b.html" is one page here; on the site "z/b.html" is another one.
    write(webRoot() + QStringLiteral("z/b.html"), "the real one");
    write(remote(QStringLiteral("z/b.html")), "the real one");
    const QString page = webRoot() + QStringLiteral("z\\b.html");
    write(page, "<p>another page</p>");
    QPointer<frmQuickPublish> w = openOn(page, QStringLiteral("rw"));
    QVERIFY(w);
    QCOMPARE(w->txtDestFile->text(), QStringLiteral("www/z\\b.html"));
    p->f.prompter.expectMessage(QStringLiteral("Error during transfer of z\\b.html: its name can't be transferred (a control "
                                               "character, \"/\" or \"\\\" in the name, or a name of more than 255 bytes)"));
    w->cmdPublish->click();
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QCOMPARE(read(remote(QStringLiteral("z/b.html"))), QByteArray("the real one"));
    // The server tree must hold exactly the directory z containing b.html: no new file, no partial
    // file and no other directory.
    QCOMPARE(QDir(remote(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"z"});
    QCOMPARE(QDir(remote(QStringLiteral("z"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"b.html"});
    QVERIFY(w && w->isVisible());
}

// The main window is closed from inside the upload's progress callback, and the whole program has
// to wind down normally.
void TestQuickPublish::quitDuringAnUploadEndsTheProgram()
{
    const QString big = webRoot() + QStringLiteral("big.html");
    write(big, QByteArray("<p>xxxxxxxxxxxxxxxxxxxxxxxxxx</p>\n").repeated(12000));
    write(remote(QStringLiteral("big.html")), "the good page");
    QPointer<frmQuickPublish> w = openOn(page(), QStringLiteral("slow"));
    w->txtSourceFile->setText(big);
    w->ComputeRemotePath();
    // The quit comes as the main window's close does (Alt+F4, File > Exit), under the upload's event pump.
    bool quitAsked = false;
    connect(&w->ftp(), &FtpSession::progress, this, [&](qint64 copied) {
        if (copied > 0 && !quitAsked) {
            quitAsked = true;
            p->main->close();
        }
    });
    // Queued so the click runs inside the exec() below. With w as context, the call is dropped if
    // the window has already gone.
    QTimer::singleShot(0, w, [w] { w->cmdPublish->click(); });
    // Well past the time the cancelled upload takes to unwind: a program still running is ended here.
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(quitAsked);
    QVERIFY(!w);
    QVERIFY(!p->main->isVisible());
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QCOMPARE(read(remote(QStringLiteral("big.html"))), QByteArray("the good page"));
    // The program records a user-initiated close in its ini file even when the close came during
    // an upload.
    QSettings ini(p->f.ctx.IniPath, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Close Mode/ClosedByUser")).toString(), QStringLiteral("True"));
}

void TestQuickPublish::quitWhileTheServerHoldsItsReplyEndsTheProgram()
{
    // The server goes silent once the page's data are in (no 226), as a
    // connection that a router dropped looks.
    write(remote(QStringLiteral("docs/page.htm")), "the good page");
    // For the user "hold", the server never sends its final reply. The helper quits during that
    // silence and returns how long the quit took in milliseconds, with a negative value counted as
    // a failure.
    QPointer<frmQuickPublish> w = openOn(page(), QStringLiteral("hold"));
    const qint64 took = QuitWhileServerHolds(p->main, commandLog(), w, [w] { w->cmdPublish->click(); });
    // Within a second as a rule; the bound only tells that from the minute.
    QVERIFY2(took >= 0 && took < 10000, qPrintable(QString::number(took)));
    QVERIFY(!w);
    QVERIFY(!p->main->isVisible());
    QVERIFY(p->f.prompter.unexpected().isEmpty());
    QCOMPARE(read(remote(QStringLiteral("docs/page.htm"))), QByteArray("the good page"));
    QSettings ini(p->f.ctx.IniPath, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Close Mode/ClosedByUser")).toString(), QStringLiteral("True"));
}

QTEST_MAIN(TestQuickPublish)
#include "tst_quickpublish.moc"
