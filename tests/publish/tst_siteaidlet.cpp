// The Site Aidlet window in the running program against a real FTP server on loopback.
#include "CommandTable.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorProgram.h"
#include "EditorControl.h"
#include "ShownWindows.h"
#include "FileSizeLimit.h"
#include "FtpTestServer.h"
#include "ListingParser.h"
#include "frmSiteAidlet.h"
#include "modFileOps.h"
#include "modSiteDefs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Returns the file's bytes, or the marker "<missing>" when it can't be opened, so a file that was
// never written never compares equal to an expected empty or short content.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first, so a relative path such as "Images/Sub/Page.HTM" can be
    // written in one call; Truncate replaces whatever an earlier write left there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // When the open fails nothing is written and nothing is reported; the test's later read then
    // sees "<missing>".
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// A file whose name is the bytes given, which need not be UTF-8.
bool writeRaw(const QByteArray &path, const QByteArray &bytes)
{
    // The path goes to fopen as raw bytes, past Qt's file-name conversion, so a Latin-1 byte such
    // as 0xE9 stays one byte in the name on disk.
    FILE *raw = std::fopen(path.constData(), "wb");
    if (!raw)
        return false;
    // True only when fwrite took every byte of the content.
    const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), raw) == size_t(bytes.size());
    // fclose is on the left of the && and so runs even after a short write; the stream is closed
    // on every path, and a failed close also makes the result false.
    return std::fclose(raw) == 0 && ok;
}

// Unlike read, a file that can't be opened gives an empty array, which
// namesNotUtf8KeepTheirBytesBothWays relies on to show a deleted file is gone.
QByteArray readRaw(const QByteArray &path)
{
    QByteArray out;
    if (FILE *raw = std::fopen(path.constData(), "rb")) {
        char buffer[4096];
        // Reads in 4096-byte blocks until fread returns 0, at end of file or on an error.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, raw)) > 0;)
            out.append(buffer, qsizetype(n));
        std::fclose(raw);
    }
    return out;
}

// Selects exactly the entries named.
void select(QListWidget *list, const QStringList &names)
{
    // Clearing first makes the selection exactly the names given; a name that no item shows is
    // skipped without error, and every item sharing a listed text gets selected.
    list->clearSelection();
    for (int k = 0; k < list->count(); ++k)
        if (names.contains(list->item(k)->text()))
            list->item(k)->setSelected(true);
}

// Returns the texts of the items whose Qt::UserRole value equals kind, in list order; the tests
// use 1 for folders, 2 for files, 3 for drives or mount points and 4 for links.
QStringList texts(const QListWidget *list, int kind)
{
    QStringList out;
    for (int k = 0; k < list->count(); ++k)
        if (list->item(k)->data(Qt::UserRole).toInt() == kind)
            out << list->item(k)->text();
    return out;
}

// Every file below `root` with its bytes, by relative path.
QMap<QString, QByteArray> tree(const QString &root)
{
    // QMap keeps its keys sorted, so two trees compare equal whatever order the folder listings
    // came in.
    QMap<QString, QByteArray> out;
    QDir dir(root);
    // Hidden entries count too; "." and ".." are left out so the recursion can't loop on them.
    const auto infos = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &i : infos) {
        if (i.isDir()) {
            // Recurses into the subfolder and prefixes each of its keys with the folder name, e.g.
            // "images/" + "sub/page.htm".
            const auto sub = tree(i.filePath());
            for (auto it = sub.cbegin(); it != sub.cend(); ++it)
                out.insert(i.fileName() + QLatin1Char('/') + it.key(), it.value());
            // Each folder also gets its own key ending in "/" with no bytes, so an empty folder
            // still shows up and a missing one makes the comparison fail.
            out.insert(i.fileName() + QLatin1Char('/'), QByteArray());
        } else {
            out.insert(i.fileName(), read(i.filePath()));
        }
    }
    return out;
}
} // namespace

// Runs `act` once, as soon as the window's Cancel shows and can be pressed
// (from the busy command's own event pump).
class WhenCancelShows {
public:
    // The timer polls every 100 ms; because a button's click() only returns when its command ends,
    // the timeout is delivered from the event pump that command runs, which is the only moment
    // Cancel is showing.
    WhenCancelShows(frmSiteAidlet *w, std::function<void()> act)
    {
        // w is the connection's context object, so the lambda stops being called once the window
        // is destroyed; the lambda holds this, so the object must live until polling ends.
        QObject::connect(&m_poll, &QTimer::timeout, w, [this, w, act = std::move(act)] {
            // Visible alone is not enough: the check also waits until Cancel is enabled, so the
            // click it makes is one the window acts on.
            if (!done && w->cmdCancelXfer->isVisible() && w->cmdCancelXfer->isEnabled()) {
                // Set before act runs, so a timeout delivered while act is still pumping events
                // does not run it a second time.
                done = true;
                act();
            }
        });
        // The timer is a member, so it stops when this object goes out of scope at the end of the
        // test function.
        m_poll.start(100);
    }
    bool done = false;

private:
    QTimer m_poll;
};

// Each test drives the real window through its buttons and lists while the shared server, or one
// of its own, answers on loopback; init and cleanup give every test a fresh program, server folder
// and web root.
class TestSiteAidlet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // One server for the whole run; its command log lies in logDir, which exists by now
        // because logDir is declared before server.
        START_FTP_SERVER(server, {QStringLiteral("--rate"), QStringLiteral("50000"), QStringLiteral("--log"), commandLog()});
    }
    // Run by Qt Test before and after every test function and every data row.
    void init();
    void cleanup();

    void opensFromTheMenuWithTheWebRootListed();
    void buttonRules_data();
    void buttonRules();
    void connectEntersTheSiteRoot_data();
    void connectEntersTheSiteRoot();
    void failedLoginAndMissingInputs();
    void clickOnTheSelectedItemRefreshesTheTransferButtons();
    void uploadDownloadRenameDeleteRoundTrip();
    void fetchedPageIsShownByItsWindow();
    void remoteSymlinksAreRemovedNotFollowed();
    void selectedRemoteLinkIsNotFetched();
    void hostileListingWritesNothingOutside();
    void listedNamesComeBackAsTheyAre();
    void namesNotUtf8KeepTheirBytesBothWays();
    void textUploadEndsEachLineWithCrLf();
    void downloadOnAFullDiskSaysWhy();
    void cancelStopsALongUploadAndOnlyCancelIsUsable();
    void longListingCanBeCancelled();
    void endlessListingIsCutAndSaysSo();
    void namesWithControlCharactersAreLeftOutAndCounted();
    void folderThatListsItselfStopsAtTheDepthLimit();
    void longNameIsElidedNeverWidensTheWindow();
    void backslashInANameNeverReplacesAnotherFile();
    void longLatin1NameArrivesWithinTheLimit();
    void connectCanBeCancelled();
    void cancelledDeleteDeletesNothingMore();
    void quitDuringASlowListingEndsTheProgram();
    void remoteRenameNeverReplacesAFile_data();
    void remoteRenameNeverReplacesAFile();
    void selectionGoesOnPastAFolderWithARefusedName();
    void twoNamesThatBecomeOneAreSentOnce();
    void twoRemoteNamesForOneLocalFileAreFetchedOnce();
    void cancelledRemoteDeleteSaysSoAndComesBack();
    void progressShowsTheBytesSentWhileTheReplyIsAwaited();
    void quitWhileTheServerHoldsItsReplyEndsTheProgram();
    void oneCancelOrAQuitStopsACommandOnADeadNetwork_data();
    void oneCancelOrAQuitStopsACommandOnADeadNetwork();
    void refusedRemoteCommandsSayTheServersReply();
    void ctrlASelectsEveryEntry_data();
    void ctrlASelectsEveryEntry();

private:
    frmSiteAidlet *openOn(const QString &user, const QString &root = QStringLiteral("www"));
    // Named connect, this member hides every QObject::connect inside the class, which is why the
    // tests write QObject::connect in full when they join signals.
    bool connect(frmSiteAidlet *w);
    // A path under the program's temporary WebRoot folder; with rel empty it is that folder
    // itself, e.g. local("a.htm") ends in "WebRoot/a.htm". Needs p, so it is usable only after
    // init has made the program.
    QString local(const QString &rel = QString()) const { return p->f.tempPath(QStringLiteral("WebRoot/") + rel); }

    // The shared server's log, which QuitWhileServerHolds reads.
    QString commandLog() const { return logDir.filePath(QStringLiteral("commands")); }
    // The window opened as `user` on a server started with deadServerArguments,
    // with a page on each side.
    frmSiteAidlet *openOnDeadServer(FtpTestServer &dead, const QString &user);
    // The log of each dead server; deadServerArguments removes it before a server starts.
    QString deadLog() const { return logDir.filePath(QStringLiteral("dead")); }
    // A server of its own that, once it holds its reply, answers nothing
    // more, a new connection included, as a network that dropped looks.
    QStringList deadServerArguments() const
    {
        // Removing the previous row's log means ConnectionsAfterHeld and the watch for "HELD" see
        // only this row's lines.
        QFile::remove(deadLog());
        return {QStringLiteral("--dead"), QStringLiteral("--log"), deadLog()};
    }
    // Starts one of the commands of the dead-network tests.
    void startCommand(frmSiteAidlet *w, const QString &command);

    // Declared before server and p, so the log folder exists before the server starts and is
    // removed only after the server and the program are gone.
    QTemporaryDir logDir;
    FtpTestServer server;
    // Rebuilt by init for each test and reset by cleanup, so no window, prompter state or setting
    // carries over from one test to the next.
    std::unique_ptr<EditorProgram> p;
};

void TestSiteAidlet::init()
{
    // By bytes: names that are not UTF-8 go too.
    std::error_code ignored;
    // std::filesystem works on the byte path, so files with non-UTF-8 names left by an earlier
    // test are removed too; the error code swallows a missing root on the first run.
    std::filesystem::remove_all(QFile::encodeName(server.root()).toStdString(), ignored);
    // Every test starts with an empty www on the server, the folder most sites here use as their
    // root.
    QDir().mkpath(server.remote(QStringLiteral("www")));
    // The program must exist before local() is called, because local() asks it for its temporary
    // path.
    p = std::make_unique<EditorProgram>();
    QDir().mkpath(local());
    Settings &s = p->f.ctx.settings;
    // The program's web root is the local folder, so the window's local pane opens there and
    // tree(local()) sees exactly what a download wrote.
    s.WebRoot = local();
    s.WebRootQueryPending = false;
}

void TestSiteAidlet::cleanup()
{
    // Nothing the program showed or logged holds the password.
    for (const auto &a : p->f.prompter.asked())
        QVERIFY2(!(a.title + a.text + a.detail).contains(FtpTestServer::Password), qPrintable(a.text));
    // A window still open is checked and closed before the program goes away.
    if (frmSiteAidlet *w = frmSiteAidlet::Open()) {
        QVERIFY(!w->statusText().contains(FtpTestServer::Password));
        w->close();
    }
    // A prompt the test did not announce with expectMessage or expectInput shows here, with its
    // text in the failure message.
    QVERIFY2(p->f.prompter.unexpected().isEmpty(), qPrintable(p->f.prompter.unexpected().join('\n')));
    // Destroying the program ends this test's windows and state before the next init builds a new
    // one.
    p.reset();
}

// Replaces the saved site list with a single record for the shared server; the user name picks how
// the server behaves, such as "slow", "loop", "endless", "ro" or one of the "hold..." users.
// Returns null when the sites can't be saved, so a window never opens on stale definitions.
frmSiteAidlet *TestSiteAidlet::openOn(const QString &user, const QString &root)
{
    SiteDefsState &st = siteDefs();
    SiteRecord site;
    site.SiteName = QStringLiteral("Loopback");
    site.Address = server.address();
    site.UserName = user;
    site.Password = FtpTestServer::Password;
    site.WebRoot = root;
    st.Sites = {site};
    st.SiteCount = 1;
    // CurrentSite 0 makes the window start on this record with its address, user and password
    // filled in.
    st.CurrentSite = 0;
    if (!SaveSiteDefs())
        return nullptr;
    return frmSiteAidlet::Open();
}

// click() returns only after the whole login has run, so the button label and the session state
// can be read straight away; both must agree for a success.
bool TestSiteAidlet::connect(frmSiteAidlet *w)
{
    w->cmdConnect->click();
    // The "&" marks the mnemonic letter in the button text.
    return w->cmdConnect->text() == QLatin1String("D&isconnect") && w->ftp().isConnected();
}

void TestSiteAidlet::opensFromTheMenuWithTheWebRootListed()
{
    write(local(QStringLiteral("b.htm")), "b");
    write(local(QStringLiteral(".hidden")), "h");
    QDir().mkpath(local(QStringLiteral("img")));
    // openOn saves the site and opens a window; closing it leaves the menu command to open a fresh
    // one below.
    openOn(QStringLiteral("rw"));
    frmSiteAidlet::Open()->close();
    QVERIFY(RunCommand(QStringLiteral("mnuSiteAidlet")));
    frmSiteAidlet *w = frmSiteAidlet::Open();
    // cleanPath drops the trailing "/" that local() ends with.
    QCOMPARE(w->txtLocalPath->text(), QDir::cleanPath(local()));
    QCOMPARE(texts(w->lstLocalFiles, 1), QStringList{"img"});
    QCOMPARE(texts(w->lstLocalFiles, 2), QStringList({".hidden", "b.htm"}));
    // The root "/" is listed as a kind-3 entry after the files.
    QVERIFY(texts(w->lstLocalFiles, 3).contains(QStringLiteral("/")));
    // Folders, then files, then the mount points.
    QCOMPARE(w->lstLocalFiles->item(0)->text(), QStringLiteral("img"));
    // With "img" at row 0 and ".hidden" and "b.htm" at rows 1 and 2, row 3 is the first mount
    // point.
    QCOMPARE(w->lstLocalFiles->item(3)->data(Qt::UserRole).toInt(), 3);
    // The last line of the site box is the temporary one, which the window shows with empty boxes.
    QCOMPARE(w->lstSites->itemText(w->lstSites->count() - 1), QStringLiteral("<-- temp -->"));
    QCOMPARE(w->txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w->cmdGetFile->toolTip(), QStringLiteral("Copy file from remote sitre to local site"));
    // Nothing remote can be used, and no transfer started, before a connection is made.
    for (QPushButton *b : {w->cmdUpDirRemote, w->cmdDirRemote, w->cmdMkRemoteDir, w->cmdGetFile, w->cmdPutFile})
        QVERIFY(!b->isEnabled());
}

void TestSiteAidlet::buttonRules_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QList<int>>("kinds");
    // Each letter stands for one of four buttons of the list under test: Ch Dir, Rename, Delete
    // and the transfer button (Put on the local side, Get on the remote side).
    QTest::addColumn<QString>("enabled"); // C Ch Dir, R Rename, D Delete, T transfer
    QTest::newRow("local nothing") << false << QList<int>{} << "";
    QTest::newRow("local drive") << false << QList<int>{3} << "C";
    QTest::newRow("local folder") << false << QList<int>{1} << "CRDT";
    QTest::newRow("local file") << false << QList<int>{2} << "RDT";
    // A file and a drive together enable all four, though the file alone would not enable Ch Dir
    // and the drive alone would enable only Ch Dir.
    QTest::newRow("local file and drive") << false << QList<int>{2, 3} << "CRDT";
    QTest::newRow("remote nothing") << true << QList<int>{} << "";
    QTest::newRow("remote folder") << true << QList<int>{1} << "CRDT";
    QTest::newRow("remote file") << true << QList<int>{2} << "RDT";
    // A remote link counts as a file: it can be renamed, deleted or fetched, but never entered.
    QTest::newRow("remote link") << true << QList<int>{4} << "RDT";
}

void TestSiteAidlet::buttonRules()
{
    QFETCH(bool, remote);
    QFETCH(QList<int>, kinds);
    QFETCH(QString, enabled);
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QListWidget *list = remote ? w->lstRemoteFiles : w->lstLocalFiles;
    // The list is refilled with four items whose text is their kind, so the kind k lives at row k
    // - 1.
    list->clear();
    for (int kind : {1, 2, 3, 4}) {
        auto *item = new QListWidgetItem(QString::number(kind), list);
        item->setData(Qt::UserRole, kind);
    }
    for (int kind : kinds)
        list->item(kind - 1)->setSelected(true);
    // Laid out in the same order as the letters "CRDT", so buttons[k] is checked against
    // letters[k].
    QPushButton *const buttons[4] = {remote ? w->cmdChgRemoteDir : w->cmdChgLocalDir,
                                     remote ? w->cmdRenameRemote : w->cmdRenameLocal,
                                     remote ? w->cmdDeleteRemote : w->cmdDeleteLocal, remote ? w->cmdGetFile : w->cmdPutFile};
    const char *letters = "CRDT";
    for (int k = 0; k < 4; ++k)
        QVERIFY2(buttons[k]->isEnabled() == enabled.contains(QLatin1Char(letters[k])), letters + k);
}

void TestSiteAidlet::connectEntersTheSiteRoot_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("folder");
    // A relative root is entered from the login folder, so "www" gives "/www".
    QTest::newRow("relative") << "www" << "/www";
    QTest::newRow("absolute") << "/pub" << "/pub";
    QTest::newRow("empty") << "" << "/";
    // A root that does not exist leaves the pane in the login folder "/".
    QTest::newRow("missing stays at login") << "nowhere" << "/";
}

void TestSiteAidlet::connectEntersTheSiteRoot()
{
    QFETCH(QString, root);
    QFETCH(QString, folder);
    // "pub" exists only so the absolute row has a folder to enter.
    QDir().mkpath(server.remote(QStringLiteral("pub")));
    write(server.remote(QStringLiteral("www/in-www.htm")), "x");
    frmSiteAidlet *w = openOn(QStringLiteral("rw"), root);
    QVERIFY(connect(w));
    QCOMPARE(w->txtRemotePath->text(), folder);
    QCOMPARE(w->engine().remoteFolder(), folder);
    QCOMPARE(texts(w->lstRemoteFiles, 2).contains(QStringLiteral("in-www.htm")), folder == QLatin1String("/www"));
    QVERIFY(w->statusText().contains(QStringLiteral("Log in successful")));
    // The status log ends with the server's ready line once the root has been entered and listed.
    QVERIFY(w->statusText().endsWith(QStringLiteral("Ready to accept commands")));
    QVERIFY(w->cmdUpDirRemote->isEnabled() && w->cmdMkRemoteDir->isEnabled() && w->cmdDirRemote->isEnabled());
    // The same button now disconnects: the label goes back to "&Connect" and the remote list is
    // cleared.
    w->cmdConnect->click();
    QCOMPARE(w->cmdConnect->text(), QStringLiteral("&Connect"));
    QCOMPARE(w->lstRemoteFiles->count(), 0);
    QVERIFY(!w->cmdUpDirRemote->isEnabled());
    QVERIFY(w->statusText().endsWith(QStringLiteral("Log out successful")));
}

void TestSiteAidlet::failedLoginAndMissingInputs()
{
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    w->txtPassword->setText(QStringLiteral("wrong"));
    QVERIFY(!connect(w));
    // The status shows the server's 530 reply word for word, and Close stays usable after the
    // failure.
    QVERIFY2(w->statusText().endsWith(QStringLiteral("Log in failed: 530 Authentication failed.")), qPrintable(w->statusText()));
    QVERIFY(w->cmdClose->isEnabled());
    // The temporary line empties the boxes; connecting then asks for all three.
    w->lstSites->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which QComboBox sends only on a user's choice, so
    // it is emitted here by hand.
    emit w->lstSites->activated(1);
    QVERIFY(w->txtAddress->text().isEmpty() && w->txtUserName->text().isEmpty() && w->txtPassword->text().isEmpty());
    // The temporary line is no saved site, shown as CurrentSite -1.
    QCOMPARE(siteDefs().CurrentSite, -1);
    // The address has leading blanks; the check below shows they are trimmed even when the login
    // is refused.
    w->txtAddress->setText(QStringLiteral("  ") + server.address());
    // With no user name and no password a message is expected before anything is sent, and it is
    // answered OK.
    p->f.prompter.expectMessage(QStringLiteral("You must provide a site address, a username and a password\r\n"), Answer::OK);
    QVERIFY(!connect(w));
    QCOMPARE(w->txtAddress->text(), server.address());
    // Typed in, it connects.
    w->txtUserName->setText(QStringLiteral("rw"));
    w->txtPassword->setText(FtpTestServer::Password);
    QVERIFY(connect(w));
}

void TestSiteAidlet::uploadDownloadRenameDeleteRoundTrip()
{
    // Ten bytes with a NUL and a CR LF in the middle: an image is copied as is, with no line-end
    // change.
    write(local(QStringLiteral("Images/Logo.GIF")), QByteArray("GIF89a\0\r\n\x01", 10));
    write(local(QStringLiteral("Images/Sub/Page.HTM")), "<img src=\"file://" + local().toUtf8() + "Images/Logo.GIF\">\r\n");
    write(local(QStringLiteral("top.htm")), "top");
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    w->ShowLocalDir();
    select(w->lstLocalFiles, {QStringLiteral("Images"), QStringLiteral("top.htm")});
    QVERIFY(w->cmdPutFile->isEnabled());
    w->cmdPutFile->click();
    // Names arrive in lower case, as the lower-case box starts checked.
    QCOMPARE(read(server.remote(QStringLiteral("www/images/logo.gif"))), QByteArray("GIF89a\0\r\n\x01", 10));
    // On the server the link becomes a path from the site root, "/Images/Logo.GIF", while its case
    // is kept.
    QCOMPARE(read(server.remote(QStringLiteral("www/images/sub/page.htm"))), QByteArray("<img src=\"/Images/Logo.GIF\">\r\n"));
    QCOMPARE(read(server.remote(QStringLiteral("www/top.htm"))), QByteArray("top"));
    QCOMPARE(w->txtLocalPath->text(), QDir::cleanPath(local()));
    QCOMPARE(w->txtRemotePath->text(), QStringLiteral("/www"));
    QCOMPARE(texts(w->lstRemoteFiles, 1), QStringList{"images"});
    // The local pages are as they were.
    QVERIFY(read(local(QStringLiteral("Images/Sub/Page.HTM"))).contains("file://"));

    // Back down into a fresh folder, byte for byte as the server has it.
    QDir().mkpath(local(QStringLiteral("copy")));
    // The engine moves the local folder; ShowLocalDir then refreshes the pane to match.
    QVERIFY(w->engine().ChangeLocalDir(local(QStringLiteral("copy"))));
    w->ShowLocalDir();
    select(w->lstRemoteFiles, {QStringLiteral("images")});
    w->cmdGetFile->click();
    // tree compares every file and folder, so the download must match the server byte for byte,
    // the page's CR LF included.
    QCOMPARE(tree(local(QStringLiteral("copy/images"))), tree(server.remote(QStringLiteral("www/images"))));
    QCOMPARE(w->txtLocalPath->text(), QDir::cleanPath(local(QStringLiteral("copy"))));
    QCOMPARE(texts(w->lstLocalFiles, 1), QStringList{"images"});

    // Rename a remote folder, then delete it: one question for the folder.
    select(w->lstRemoteFiles, {QStringLiteral("images")});
    // The prompt is answered with "pictures"; the folder keeps its contents under the new name.
    p->f.prompter.expectInput(QStringLiteral("Enter new name for images"), QStringLiteral("pictures"));
    w->cmdRenameRemote->click();
    QVERIFY(QFileInfo(server.remote(QStringLiteral("www/pictures/sub"))).isDir());
    select(w->lstRemoteFiles, {QStringLiteral("pictures"), QStringLiteral("top.htm")});
    // One question covers both items, the folder with everything in it and the file.
    p->f.prompter.expectMessage(QStringLiteral("Are you sure you want to delete the selected item(s) ?"), Answer::Yes);
    w->cmdDeleteRemote->click();
    QCOMPARE(QDir(server.remote(QStringLiteral("www"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{});
    QCOMPARE(w->txtRemotePath->text(), QStringLiteral("/www"));

    // Local: a file and a drive go without a question, and only the file goes.
    w->cmdUpDirLocal->click();
    select(w->lstLocalFiles, {QStringLiteral("top.htm"), QStringLiteral("/")});
    // No prompt is expected here; one would show as unexpected in cleanup.
    w->cmdDeleteLocal->click();
    QVERIFY(!QFile::exists(local(QStringLiteral("top.htm"))));
    // The drive is left alone: only the file is deleted, and the status says so.
    QVERIFY(w->statusText().contains(QStringLiteral("Delete top.htm succeeded")));
    // A local folder asks; No keeps it.
    select(w->lstLocalFiles, {QStringLiteral("copy")});
    // A folder's delete asks first; No leaves it with everything inside.
    p->f.prompter.expectMessage(QStringLiteral("Are you sure"), Answer::No);
    w->cmdDeleteLocal->click();
    QVERIFY(QFileInfo(local(QStringLiteral("copy/images/sub/page.htm"))).isFile());
}

// A page fetched over one that a document window shows: the window shows
// the fetched text, so that its next save does not put the old one back.
void TestSiteAidlet::fetchedPageIsShownByItsWindow()
{
    write(server.remote(QStringLiteral("www/top.htm")), "from the server");
    write(local(QStringLiteral("top.htm")), "old");
    // The page is open in an editor window before the download replaces its file.
    QVERIFY(OpenDocument(local(QStringLiteral("top.htm"))));
    Document *doc = ActiveDocument();
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    select(w->lstRemoteFiles, {QStringLiteral("top.htm")});
    w->cmdGetFile->click();
    QCOMPARE(read(local(QStringLiteral("top.htm"))), QByteArray("from the server"));
    QCOMPARE(doc->Editor()->TextAll(), QStringLiteral("from the server"));
    // The editor shows the new text and counts it as unchanged, so closing it does not ask to
    // save.
    QVERIFY(!doc->Changed());
}

void TestSiteAidlet::remoteSymlinksAreRemovedNotFollowed()
{
    write(server.remote(QStringLiteral("private/secret.txt")), "keep");
    write(server.remote(QStringLiteral("www/old/a.htm")), "a");
    // A link from inside www to the folder "private", which lies outside it.
    QVERIFY(QFile::link(server.remote(QStringLiteral("private")), server.remote(QStringLiteral("www/old/priv"))));
    // And a link straight to a file in "private".
    QVERIFY(QFile::link(server.remote(QStringLiteral("private/secret.txt")), server.remote(QStringLiteral("www/old/s.txt"))));
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    select(w->lstRemoteFiles, {QStringLiteral("old")});
    p->f.prompter.expectMessage(QStringLiteral("Are you sure"), Answer::Yes);
    w->cmdDeleteRemote->click();
    // The folder goes, with both links in it.
    QVERIFY(!QFileInfo::exists(server.remote(QStringLiteral("www/old"))));
    // The link was removed, not what it names: the file in "private" keeps its bytes.
    QCOMPARE(read(server.remote(QStringLiteral("private/secret.txt"))), QByteArray("keep"));
    // After the delete the pane is back in the folder the command started in.
    QCOMPARE(w->txtRemotePath->text(), QStringLiteral("/www"));
}

void TestSiteAidlet::selectedRemoteLinkIsNotFetched()
{
    // As inside a folder: a link is never followed to what it names.
    write(server.remote(QStringLiteral("private/secret.txt")), "keep");
    write(server.remote(QStringLiteral("www/a.htm")), "a");
    QVERIFY(QFile::link(server.remote(QStringLiteral("private/secret.txt")), server.remote(QStringLiteral("www/s.txt"))));
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    // A link is listed with the Link kind, so it is never treated as a plain file.
    QCOMPARE(w->lstRemoteFiles->findItems(QStringLiteral("s.txt"), Qt::MatchExactly).value(0)->data(Qt::UserRole).toInt(),
             int(AidletEntry::Link));
    select(w->lstRemoteFiles, {QStringLiteral("s.txt"), QStringLiteral("a.htm")});
    // The link and a plain file are fetched together; only the file arrives.
    w->cmdGetFile->click();
    select(w->lstRemoteFiles, {QStringLiteral("s.txt")});
    // Double-clicking the link does not fetch it either.
    w->lstRemoteFiles_DoubleClick();
    // The web root holds a.htm and nothing else: no s.txt and no copy of the secret.
    QCOMPARE(tree(local()), (QMap<QString, QByteArray>{{"a.htm", "a"}}));
}

// Ctrl+A in either list selects every entry there, with a page behind the
// window: the page's Select All is no key of this window.
void TestSiteAidlet::ctrlASelectsEveryEntry_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local list") << false;
    QTest::newRow("remote list") << true;
}

void TestSiteAidlet::ctrlASelectsEveryEntry()
{
    QFETCH(bool, remote);
    write(local(QStringLiteral("a.htm")), "a");
    write(local(QStringLiteral("b.htm")), "b");
    write(server.remote(QStringLiteral("www/c.htm")), "c");
    write(server.remote(QStringLiteral("www/d.htm")), "d");
    // A page with its selection from offset 3 to 7, which the key must not change.
    Document *page = p->open(QStringLiteral("<P>base</P>"), 3, 7);
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(w && connect(w));
    w->ShowLocalDir();
    w->activateWindow();
    // The window must be the active one, so the key goes to it and not to the page behind.
    QVERIFY(becomesActive(w));
    QListWidget *list = remote ? w->lstRemoteFiles : w->lstLocalFiles;
    QVERIFY(list->count() >= 2);
    list->setCurrentRow(0);
    // The key goes to the focus widget, where a real key press would go, so the window's own
    // shortcut handling is exercised.
    list->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Every entry is selected.
    QCOMPARE(list->selectedItems().size(), list->count());
    QCOMPARE(page->Editor()->SelStartOffset(), 3);
    // The page's selection is still 3 to 7, so the page's Select All did not take the key.
    QCOMPARE(page->Editor()->SelEndOffset(), 7);
}

void TestSiteAidlet::clickOnTheSelectedItemRefreshesTheTransferButtons()
{
    write(local(QStringLiteral("a.htm")), "a");
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    w->ShowLocalDir();
    select(w->lstLocalFiles, {QStringLiteral("a.htm")});
    QVERIFY(w->cmdPutFile->isEnabled());
    // Disconnected, Put is off though a.htm is still selected.
    w->cmdConnect->click(); // disconnect
    QVERIFY(!w->cmdPutFile->isEnabled());
    // After the reconnect, a.htm is still selected in the local list.
    QVERIFY(connect(w));
    QListWidgetItem *item = w->lstLocalFiles->findItems(QStringLiteral("a.htm"), Qt::MatchExactly).value(0);
    QVERIFY(item && item->isSelected());
    // A click on an item already selected changes no selection, so the button can be refreshed
    // only by the click itself.
    QTest::mouseClick(w->lstLocalFiles->viewport(), Qt::LeftButton, {}, w->lstLocalFiles->visualItemRect(item).center());
    QVERIFY(item->isSelected());
    QVERIFY(w->cmdPutFile->isEnabled());
}

void TestSiteAidlet::hostileListingWritesNothingOutside()
{
    // A second server of its own, which answers every listing with the file written below.
    FtpTestServer hostile;
    QTemporaryDir scratch;
    const QString listing = scratch.filePath(QStringLiteral("listing"));
    // Besides one plain file: a name going up a folder, an absolute name, a folder named "..", and
    // a link to "..".
    write(listing, "-rw-r--r-- 1 u g 4 Jan 01 00:00 good.htm\r\n"
                   "-rw-r--r-- 1 u g 4 Jan 01 00:00 ../escape.htm\r\n"
                   "-rw-r--r-- 1 u g 4 Jan 01 00:00 /tmp/abs.htm\r\n"
                   "drwxr-xr-x 2 u g 4 Jan 01 00:00 ..\r\n"
                   "lrwxrwxrwx 1 u g 4 Jan 01 00:00 up -> ..\r\n");
    START_FTP_SERVER(hostile, {QStringLiteral("--listing"), listing});
    write(hostile.remote(QStringLiteral("t/good.htm")), "good");
    write(hostile.remote(QStringLiteral("escape.htm")), "bad");
    // No site is saved for this server; the temporary line of the site box is chosen and filled by
    // hand.
    frmSiteAidlet *w = frmSiteAidlet::Open();
    w->lstSites->setCurrentIndex(w->lstSites->count() - 1);
    // activated is emitted by hand, as setCurrentIndex does not send it.
    emit w->lstSites->activated(w->lstSites->count() - 1);
    w->txtAddress->setText(hostile.address());
    w->txtUserName->setText(QStringLiteral("hostile"));
    w->txtPassword->setText(FtpTestServer::Password);
    QVERIFY(connect(w));
    // Of the five listed, only good.htm is shown as a file.
    QCOMPARE(texts(w->lstRemoteFiles, 2), QStringList{"good.htm"});
    // Fetching folder "t" writes only t/good.htm below the web root.
    QVERIFY(w->engine().GetRemoteDir(QStringLiteral("t")));
    QCOMPARE(tree(local()), (QMap<QString, QByteArray>{{"t/", {}}, {"t/good.htm", "good"}}));
    // "../escape.htm" from the web root would land in the temporary folder one level up; nothing
    // is written there.
    QVERIFY(!QFile::exists(p->f.tempPath(QStringLiteral("escape.htm"))));
}

void TestSiteAidlet::listedNamesComeBackAsTheyAre()
{
    // Names with a leading blank, a trailing blank, and "<DIR>" in the middle; each file holds its
    // own name as content.
    const QStringList names{QStringLiteral(" lead.htm"), QStringLiteral("trail.htm "), QStringLiteral("a <DIR> b.htm")};
    for (const QString &name : names)
        write(server.remote(QStringLiteral("www/") + name), name.toUtf8());
    // A name in Latin-1 bytes, as an older server keeps it.
    const QByteArray latin1 = QFile::encodeName(server.remote(QStringLiteral("www/"))) + "M\xe4rz.htm";
    FILE *raw = std::fopen(latin1.constData(), "wb");
    QVERIFY(raw);
    std::fputs("maerz", raw);
    std::fclose(raw);
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    QStringList shown = texts(w->lstRemoteFiles, 2);
    shown.sort();
    // Blanks and "<DIR>" stay in the names, and the Latin-1 name is shown with its "ä".
    QCOMPARE(shown, QStringList({" lead.htm", "M\u00e4rz.htm", "a <DIR> b.htm", "trail.htm "}));
    w->lstRemoteFiles->selectAll();
    w->cmdGetFile->click();
    // Each comes back under its listed name; the Latin-1 one is written here in UTF-8 with its own
    // content.
    QCOMPARE(tree(local()), (QMap<QString, QByteArray>{{" lead.htm", " lead.htm"},
                                                       {"trail.htm ", "trail.htm "},
                                                       {"a <DIR> b.htm", "a <DIR> b.htm"},
                                                       {"M\u00e4rz.htm", "maerz"}}));
}

void TestSiteAidlet::namesNotUtf8KeepTheirBytesBothWays()
{
    // Remote: a Latin-1 name with a blank beside a UTF-8 one that is its last word.
    const QByteArray remoteFolder = QFile::encodeName(server.remote(QStringLiteral("www/")));
    // "café menu.html" in Latin-1: its last word, after the blank, is the name of the other file,
    // "menu.html".
    QVERIFY(writeRaw(remoteFolder + "caf\xe9 menu.html", "latin"));
    write(server.remote(QStringLiteral("www/menu.html")), "utf");
    // Local: a name in Latin-1 bytes.
    QVERIFY(writeRaw(QFile::encodeName(local()) + "vieux caf\xe9.htm", "<p>vieux</p>"));
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    // Lower case off, so names go as they are.
    w->chkConvertToLower->setChecked(false);
    QVERIFY(connect(w));
    // Shown with its "é" in the local pane.
    QCOMPARE(texts(w->lstLocalFiles, 2), QStringList{"vieux caf\u00e9.htm"});
    QStringList shown = texts(w->lstRemoteFiles, 2);
    shown.sort();
    QCOMPARE(shown, QStringList({"caf\u00e9 menu.html", "menu.html"}));

    // Sent under its own bytes.
    select(w->lstLocalFiles, {QStringLiteral("vieux caf\u00e9.htm")});
    w->cmdPutFile->click();
    // On the server it keeps the local bytes, one 0xE9 for "é".
    QCOMPARE(readRaw(remoteFolder + "vieux caf\xe9.htm"), QByteArray("<p>vieux</p>"));
    // No UTF-8 spelling of the name was made beside it.
    QVERIFY(!QFile::exists(server.remote(QStringLiteral("www/vieux caf\u00e9.htm"))));

    // Fetched, renamed and deleted: each acts on the file listed, not on its namesake.
    select(w->lstRemoteFiles, {QStringLiteral("caf\u00e9 menu.html")});
    w->cmdGetFile->click();
    // Fetched from the Latin-1 file, not from "menu.html", and saved here under the name shown.
    QCOMPARE(read(local(QStringLiteral("caf\u00e9 menu.html"))), QByteArray("latin"));
    select(w->lstRemoteFiles, {QStringLiteral("caf\u00e9 menu.html")});
    // A single file is deleted without a question; no prompt is expected.
    w->cmdDeleteRemote->click();
    // The file is gone under both spellings: the UTF-8 one never existed, and readRaw gives empty
    // bytes for the Latin-1 one.
    QVERIFY(!QFile::exists(QFile::decodeName(remoteFolder) + QStringLiteral("caf\u00e9 menu.html")));
    QCOMPARE(readRaw(remoteFolder + "caf\xe9 menu.html"), QByteArray());
    // The namesake that matches the name's last word is untouched.
    QCOMPARE(read(server.remote(QStringLiteral("www/menu.html"))), QByteArray("utf"));
    select(w->lstRemoteFiles, {QStringLiteral("vieux caf\u00e9.htm")});
    // The uploaded Latin-1 file is renamed through its shown name.
    p->f.prompter.expectInput(QStringLiteral("Enter new name for vieux caf\u00e9.htm"), QStringLiteral("vieux.htm"));
    w->cmdRenameRemote->click();
    QCOMPARE(read(server.remote(QStringLiteral("www/vieux.htm"))), QByteArray("<p>vieux</p>"));
    shown = texts(w->lstRemoteFiles, 2);
    shown.sort();
    // The listing now shows the renamed file and the untouched namesake.
    QCOMPARE(shown, QStringList({"menu.html", "vieux.htm"}));
}

void TestSiteAidlet::textUploadEndsEachLineWithCrLf()
{
    // Line ends as an old Mac wrote them, and one of each kind.
    write(local(QStringLiteral("mac.htm")), "a\rb\rc\r");
    write(local(QStringLiteral("mixed.txt")), "a\r\nb\rc\nd");
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    select(w->lstLocalFiles, {QStringLiteral("mac.htm"), QStringLiteral("mixed.txt")});
    w->cmdPutFile->click();
    // Each lone CR becomes CR LF.
    QCOMPARE(read(server.remote(QStringLiteral("www/mac.htm"))), QByteArray("a\r\nb\r\nc\r\n"));
    // The CR LF stays single, the lone CR and LF each become CR LF, and the last line still ends
    // with no line end.
    QCOMPARE(read(server.remote(QStringLiteral("www/mixed.txt"))), QByteArray("a\r\nb\r\nc\r\nd"));
    // The local file keeps its own line ends.
    QCOMPARE(read(local(QStringLiteral("mac.htm"))), QByteArray("a\rb\rc\r"));
}

void TestSiteAidlet::downloadOnAFullDiskSaysWhy()
{
    write(server.remote(QStringLiteral("www/large.gif")), QByteArray(200000, 'g'));
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    select(w->lstRemoteFiles, {QStringLiteral("large.gif")});
    {
        // While this object lives, the download of 200000 bytes is expected to fail with EFBIG
        // once it passes 50000.
        FileSizeLimit full(50000);
        QVERIFY(full.active());
        w->cmdGetFile->click();
    }
    // The status names the file and gives the system's text for EFBIG.
    QVERIFY2(w->statusText().contains(QStringLiteral("Error during transfer of large.gif: ") + qt_error_string(EFBIG)),
             qPrintable(w->statusText()));
    // The web root is empty afterwards: the partial file was not left behind.
    QCOMPARE(QDir(local()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestSiteAidlet::cancelStopsALongUploadAndOnlyCancelIsUsable()
{
    // A file of the same name already on the server, which a cancelled upload must not touch.
    write(server.remote(QStringLiteral("www/big.bin")), "old bytes");
    write(local(QStringLiteral("big.bin")), QByteArray(400000, 'x'));
    write(local(QStringLiteral("next.bin")), "n");
    // The "slow" user's transfers take long enough for the poll to catch the upload.
    frmSiteAidlet *w = openOn(QStringLiteral("slow"));
    QVERIFY(connect(w));
    w->ShowLocalDir();
    select(w->lstLocalFiles, {QStringLiteral("big.bin"), QStringLiteral("next.bin")});
    bool checked = false;
    QTimer poll;
    // Checked once, at the first poll after Cancel is shown.
    QObject::connect(&poll, &QTimer::timeout, w, [&] {
        if (checked || !w->cmdCancelXfer->isVisible())
            return;
        checked = true;
        // While the transfer runs only Cancel can be used, and the window answers.
        QVERIFY(w->isBusy());
        QVERIFY(!w->cmdConnect->isEnabled() && !w->cmdClose->isEnabled());
        QVERIFY(!w->lstLocalFiles->isEnabled() && !w->cmdUpDirLocal->isEnabled());
        QVERIFY(w->cmdCancelXfer->isEnabled());
        w->cmdCancelXfer->click();
    });
    poll.start(50);
    // Returns after the cancelled command has ended.
    w->cmdPutFile->click();
    QVERIFY(checked);
    QVERIFY(w->statusText().contains(QStringLiteral("Transfer of big.bin cancelled")));
    // The cancel ends the whole command: next.bin is not even tried.
    QVERIFY(!w->statusText().contains(QStringLiteral("next.bin")));
    // The old file keeps its bytes: the upload never replaced it.
    QCOMPARE(read(server.remote(QStringLiteral("www/big.bin"))), QByteArray("old bytes"));
    // Only big.bin is in www, so nothing the cancelled upload left remains there.
    QCOMPARE(QDir(server.remote(QStringLiteral("www"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"big.bin"});
    // Controls come back after the cancel.
    QVERIFY(w->cmdConnect->isEnabled() && w->lstLocalFiles->isEnabled());
}

void TestSiteAidlet::longListingCanBeCancelled()
{
    // Listed at the slow user's rate, this folder takes seconds.
    for (int k = 0; k < 3000; ++k)
        write(server.remote(QStringLiteral("www/many/entry%1.html").arg(k)), QByteArray());
    frmSiteAidlet *w = openOn(QStringLiteral("slow"));
    QVERIFY(connect(w));
    // Cancel is pressed as soon as it can be, while the listing runs.
    WhenCancelShows cancel(w, [w] { w->cmdCancelXfer->click(); });
    w->txtRemotePath->setText(QStringLiteral("/www/many"));
    // returnPressed is what typing a path and pressing Enter sends; emitting it starts the
    // listing.
    emit w->txtRemotePath->returnPressed();
    QVERIFY(cancel.done);
    QVERIFY2(w->statusText().endsWith(QStringLiteral("Listing of /www/many cancelled")), qPrintable(w->statusText()));
    // A cancel is reported as a cancel and never as a listing error.
    QVERIFY(!w->statusText().contains(QStringLiteral("Error listing directory")));
    QVERIFY(!w->isBusy() && w->cmdConnect->isEnabled());
}

namespace {
// The whole text a label's tool tip shows now ("" when none).
QString toolTipOf(QWidget *w)
{
    // A ToolTip help event at (2, 2) inside the widget, sent at once, lets the widget show its
    // tool tip as it would on hover.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &help);
    // The text is taken only when a tool tip is actually showing.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

int screenWidth(const QWidget *w)
{
    // The width of the screen the widget is on, less the space the system keeps for panels.
    return w->screen()->availableGeometry().width();
}
} // namespace

void TestSiteAidlet::endlessListingIsCutAndSaysSo()
{
    // The "endless" user's listing of "/" never ends by itself.
    frmSiteAidlet *w = openOn(QStringLiteral("endless"), QStringLiteral("/"));
    // Well past the limit the listing would never end: cancelled here, the test fails.
    QObject::connect(&w->ftp(), &FtpSession::progress, w, [w](qint64 copied) {
        // Past twice MaxListingBytes the listing is cancelled, which gives a different status and
        // count, so the test fails rather than hanging.
        if (copied > 2 * FtpSession::MaxListingBytes)
            w->cmdCancelXfer->click();
    });
    QVERIFY(connect(w));
    // Exactly MaxListingEntries entries are shown, starting from the first one the server sends.
    QCOMPARE(w->lstRemoteFiles->count(), MaxListingEntries);
    QCOMPARE(w->lstRemoteFiles->item(0)->text(), QStringLiteral("entry000000000.htm"));
    // The limits in the message, 200000 entries or 32 MB, are stated to the user in full.
    QVERIFY2(w->statusText().contains(QStringLiteral("Listing of / cut short: a listing is read up to 200000 entries or 32 MB, "
                                                     "the rest of the folder is not shown")),
             qPrintable(w->statusText().right(500)));
    // Still connected and ready after the cut.
    QVERIFY(w->statusText().endsWith(QStringLiteral("Ready to accept commands")));
}

void TestSiteAidlet::namesWithControlCharactersAreLeftOutAndCounted()
{
    // Listed, none of these could ever be fetched: the transfer library refuses them in a path.
    for (const char *name : {"tab\there.htm", "bell\a.htm", "back\bspace.htm", "\x1b[31mred.htm"})
        QVERIFY(writeRaw(QFile::encodeName(server.remote(QStringLiteral("www/"))) + name, "x"));
    write(server.remote(QStringLiteral("www/plain.htm")), "plain");
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    QCOMPARE(texts(w->lstRemoteFiles, 2), QStringList{"plain.htm"});
    // All four are counted in one line, which names the folder and gives every reason a name is
    // refused.
    QVERIFY2(w->statusText().contains(QStringLiteral("4 entries of /www not shown: their names can't be transferred (a control "
                                                     "character, \"/\" or \"\\\" in the name, or a name of more than 255 bytes)")),
             qPrintable(w->statusText()));
    QVERIFY(QFile::remove(server.remote(QStringLiteral("www/bell\a.htm"))));
    // Relisting counts again from zero: with one file gone the count is 3, and that line is the
    // last one.
    w->cmdDirRemote->click();
    QVERIFY(w->statusText().endsWith(QStringLiteral("3 entries of /www not shown: their names can't be transferred (a control "
                                                    "character, \"/\" or \"\\\" in the name, or a name of more than 255 bytes)")));
}

void TestSiteAidlet::folderThatListsItselfStopsAtTheDepthLimit()
{
    // The "loop" user sees every folder "d" as the folder it is in.
    write(server.remote(QStringLiteral("www/page.htm")), "page");
    QVERIFY(QDir().mkpath(server.remote(QStringLiteral("www/d"))));
    frmSiteAidlet *w = openOn(QStringLiteral("loop"));
    QVERIFY(connect(w));
    const int width = w->frameGeometry().width();
    QDir().mkpath(local(QStringLiteral("start")));
    QVERIFY(w->engine().ChangeLocalDir(local(QStringLiteral("start"))));
    w->ShowLocalDir();
    // Far past the limit the download would go on for minutes: cancelled here, the test fails.
    const QString tooFar = local(QStringLiteral("start") + QStringLiteral("/d").repeated(AidletEngine::MaxTreeDepth + 5));
    QTimer guard;
    // Checked every 200 ms; if that folder appears, Cancel is pressed to end the download.
    QObject::connect(&guard, &QTimer::timeout, w, [&] {
        if (QFileInfo(tooFar).isDir())
            w->cmdCancelXfer->click();
    });
    guard.start(200);
    select(w->lstRemoteFiles, {QStringLiteral("d")});
    w->cmdGetFile->click();
    guard.stop();
    // The deepest folder written, MaxTreeDepth levels of "d" below start; it still gets page.htm.
    const QString deepest = local(QStringLiteral("start") + QStringLiteral("/d").repeated(AidletEngine::MaxTreeDepth));
    QCOMPARE(read(deepest + QStringLiteral("/page.htm")), QByteArray("page"));
    QVERIFY(!QFileInfo::exists(deepest + QStringLiteral("/d")));
    // The first folder passed over, one level deeper than written: with a depth of 2 it is
    // "d/d/d".
    const QString passedOver = QStringLiteral("d/").repeated(AidletEngine::MaxTreeDepth) + QLatin1Char('d');
    // One line says why that folder was left out.
    QVERIFY2(w->statusText().contains(passedOver + QStringLiteral(" not transferred: it lies more than 100 folders deep")),
             qPrintable(w->statusText().right(1000)));
    // The closing summary of the download of "d" names the same folder.
    QVERIFY(w->statusText().contains(QStringLiteral("Not transferred from d: ") + passedOver));
    // Both panes are back where the download started, and the window kept its width.
    QCOMPARE(w->txtLocalPath->text(), QDir::cleanPath(local(QStringLiteral("start"))));
    QCOMPARE(texts(w->lstLocalFiles, 1), QStringList{"d"});
    QCOMPARE(w->txtRemotePath->text(), QStringLiteral("/www"));
    QCOMPARE(texts(w->lstRemoteFiles, 2), QStringList{"page.htm"});
    // The long message paths did not make the window wider.
    QCOMPARE(w->frameGeometry().width(), width);
}

void TestSiteAidlet::longNameIsElidedNeverWidensTheWindow()
{
    // As long as a name may be, and far wider than the screen.
    const QString name = QString(251, QLatin1Char('W')) + QStringLiteral(".htm");
    // 60000 bytes at the slow user's rate give many progress steps.
    write(server.remote(QStringLiteral("www/") + name), QByteArray(60000, 'x'));
    frmSiteAidlet *w = openOn(QStringLiteral("slow"));
    QVERIFY(connect(w));
    const int width = w->frameGeometry().width();
    int widest = 0;
    QString shown, tip;
    QObject::connect(&w->ftp(), &FtpSession::progress, w, [&] {
        // At each step the widest of the window's width and its minimum size hint is kept.
        widest = std::max({widest, w->frameGeometry().width(), w->minimumSizeHint().width()});
        // At the first step whose label shows the name, the label text and its tool tip are kept.
        if (tip.isEmpty() && w->lblBytes->isVisible() && w->lblBytes->text().contains(name)) {
            shown = w->lblBytes->text();
            tip = toolTipOf(w->lblBytes);
        }
    });
    select(w->lstRemoteFiles, {name});
    w->cmdGetFile->click();
    QCOMPARE(read(local(name)), QByteArray(60000, 'x'));
    // The window keeps its width: the name alone is wider than the screen.
    QVERIFY(w->fontMetrics().horizontalAdvance(name) > screenWidth(w));
    QVERIFY2(widest <= width, qPrintable(QStringLiteral("%1 wide, was %2").arg(widest).arg(width)));
    // The label text holds the whole name, so only the drawing is shortened.
    QVERIFY(shown.startsWith(QStringLiteral("Transferring ") + name));
    // The tool tip holds the label's whole text.
    QCOMPARE(tip, shown);
    // The label asks for little width, well under a quarter of the screen.
    QVERIFY(w->lblBytes->minimumSizeHint().width() < screenWidth(w) / 4);
}

void TestSiteAidlet::backslashInANameNeverReplacesAnotherFile()
{
    // Legal local names; "z\b.html" comes after "b.html" and must not land on it.
    write(local(QStringLiteral("b.html")), "mine");
    // On this system a backslash is a plain character in a name.
    write(local(QStringLiteral("z\\b.html")), "another page");
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    w->ShowLocalDir();
    select(w->lstLocalFiles, {QStringLiteral("z\\b.html"), QStringLiteral("b.html")});
    // If the backslash acted as a separator, "z\b.html" would be sent as "b.html" and replace the
    // other file.
    w->cmdPutFile->click();
    // b.html holds its own bytes.
    QCOMPARE(read(server.remote(QStringLiteral("www/b.html"))), QByteArray("mine"));
    QCOMPARE(QDir(server.remote(QStringLiteral("www"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"b.html"});
    // The name with a backslash is refused with the reasons listed.
    QVERIFY2(w->statusText().contains(QStringLiteral("Error while transferring z\\b.html: its name can't be transferred (a "
                                                     "control character, \"/\" or \"\\\" in the name, or a name of more "
                                                     "than 255 bytes)")),
             qPrintable(w->statusText()));
    // b.html is sent once, its completion reported once.
    QCOMPARE(w->statusText().count(QStringLiteral("Transfer of b.html complete")), 1);
}

void TestSiteAidlet::longLatin1NameArrivesWithinTheLimit()
{
    // 205 bytes on the server, 405 once each "\xE9" is written as UTF-8 here;
    // a shorter name beside it comes as it is.
    const QByteArray www = QFile::encodeName(server.remote(QStringLiteral("www/")));
    // 200 times 0xE9 and ".html" is 205 bytes on the server; written here as UTF-8 each becomes
    // two bytes, 405 in all, past the 255-byte limit.
    QVERIFY(writeRaw(www + QByteArray(200, '\xE9') + ".html", "latin page"));
    // 120 times 0xE9 gives 245 bytes as UTF-8, still within the limit.
    QVERIFY(writeRaw(www + QByteArray(120, '\xE9') + ".html", "short page"));
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    w->lstRemoteFiles->selectAll();
    w->cmdGetFile->click();
    QVERIFY2(!w->statusText().contains(QStringLiteral("Error")), qPrintable(w->statusText()));
    QStringList files = QDir(local()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), 2);
    // Takes out the short name, which must arrive unchanged; the one file left is the long one
    // under the name it was given.
    files.removeOne(QString(120, QChar(0xE9)) + QStringLiteral(".html"));
    QCOMPARE(files.size(), 1);
    // The long one keeps its start and its extension, within the system's limit, and says so.
    const QString kept = files.value(0);
    // The name kept is within 255 bytes.
    QVERIFY2(QFile::encodeName(kept).size() <= 255, qPrintable(kept));
    // It starts with at least 100 "é", 200 bytes, and keeps ".html".
    QVERIFY(kept.startsWith(QString(100, QChar(0xE9))));
    QVERIFY(kept.endsWith(QStringLiteral(".html")));
    QCOMPARE(read(local(kept)), QByteArray("latin page"));
    QCOMPARE(read(local(QString(120, QChar(0xE9)) + QStringLiteral(".html"))), QByteArray("short page"));
    // The status gives the full name on the server, the name kept here and the reason.
    QVERIFY2(w->statusText().contains(QString(200, QChar(0xE9)) + QStringLiteral(".html kept here as ") + kept
                                      + QStringLiteral(": the name takes more than 255 bytes on this system")),
             qPrintable(w->statusText()));
}

void TestSiteAidlet::connectCanBeCancelled()
{
    // A server that takes the connection but never answers.
    const int silent = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(silent >= 0);
    // The socket is closed on every way out of the test, a failed check included.
    const auto closeSilent = qScopeGuard([silent] { ::close(silent); });
    // Zeroed, so the port is 0 and the system picks a free one.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    QVERIFY(::bind(silent, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0 && ::listen(silent, 4) == 0);
    // getsockname reads back the port the system picked.
    QVERIFY(::getsockname(silent, reinterpret_cast<sockaddr *>(&at), &size) == 0);
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    w->txtAddress->setText(QStringLiteral("127.0.0.1:%1").arg(ntohs(at.sin_port)));
    // Cancel is pressed while the login waits for a greeting.
    WhenCancelShows cancel(w, [w] { w->cmdCancelXfer->click(); });
    QElapsedTimer t;
    t.start();
    w->cmdConnect->click();
    QVERIFY(cancel.done);
    // Well under 10 seconds, so the login ended on the cancel and not on a timeout.
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    QVERIFY(w->statusText().endsWith(QStringLiteral("Log in cancelled")));
    QCOMPARE(w->cmdConnect->text(), QStringLiteral("&Connect"));
    // Back to a clean state: not busy, Connect usable, Cancel hidden.
    QVERIFY(!w->isBusy() && w->cmdConnect->isEnabled() && w->cmdCancelXfer->isHidden());
}

void TestSiteAidlet::cancelledDeleteDeletesNothingMore()
{
    // Listed at the slow user's rate, the folder takes seconds: the cancel comes while it lists.
    for (int k = 0; k < 3000; ++k)
        write(server.remote(QStringLiteral("www/many/entry%1.html").arg(k)), QByteArray());
    write(server.remote(QStringLiteral("www/z.htm")), "keep");
    frmSiteAidlet *w = openOn(QStringLiteral("slow"));
    QVERIFY(connect(w));
    // The folder with 3000 entries, then a file that must survive.
    select(w->lstRemoteFiles, {QStringLiteral("many"), QStringLiteral("z.htm")});
    WhenCancelShows cancel(w, [w] { w->cmdCancelXfer->click(); });
    p->f.prompter.expectMessage(QStringLiteral("Are you sure you want to delete the selected item(s)"), Answer::Yes);
    w->cmdDeleteRemote->click();
    // Cancel is pressed while the folder is being listed for the delete, before anything goes.
    QVERIFY(cancel.done);
    QCOMPARE(read(server.remote(QStringLiteral("www/z.htm"))), QByteArray("keep"));
    // 3000 entries plus "." and "..", which QDir counts by default: nothing in the folder was
    // deleted.
    QCOMPARE(QDir(server.remote(QStringLiteral("www/many"))).count(), 3002u);
    // The pane is back in /www after the cancel.
    QCOMPARE(w->txtRemotePath->text(), QStringLiteral("/www"));
}

void TestSiteAidlet::quitDuringASlowListingEndsTheProgram()
{
    // Listed at the slow user's rate, this folder takes seconds.
    for (int k = 0; k < 3000; ++k)
        write(server.remote(QStringLiteral("www/many/entry%1.html").arg(k)), QByteArray());
    // A QPointer becomes null when the window is deleted, which is checked once the program has
    // ended.
    QPointer<frmSiteAidlet> w = openOn(QStringLiteral("slow"));
    QVERIFY(connect(w));
    // The quit comes as the main window's close does (Alt+F4, File > Exit), under the listing's event pump.
    WhenCancelShows quit(w, [this] { p->main->close(); });
    // Started from inside exec, so the event loop is running when the listing begins and its end
    // can make exec return.
    QTimer::singleShot(0, w, [w] {
        w->txtRemotePath->setText(QStringLiteral("/www/many"));
        emit w->txtRemotePath->returnPressed();
    });
    // Well past the time the cancelled listing takes to unwind: a program still running is ended here.
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    // Ending normally returns 0.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(quit.done);
    QVERIFY(!w);
    QVERIFY(!p->main->isVisible());
    // The settings are written as at any other end.
    QSettings ini(p->f.ctx.IniPath, QSettings::IniFormat);
    // The settings on disk show the program was closed as by its user.
    QCOMPARE(ini.value(QStringLiteral("Close Mode/ClosedByUser")).toString(), QStringLiteral("True"));
}

void TestSiteAidlet::remoteRenameNeverReplacesAFile_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("to");
    QTest::newRow("a listed file") << "rw" << "index.html";
    // As vsftpd and many servers: a plain listing leaves dot files out.
    QTest::newRow("a hidden file, dot files listed when asked") << "askdots" << ".htaccess";
    QTest::newRow("a listed file, dot files listed when asked") << "askdots" << "index.html";
}

void TestSiteAidlet::remoteRenameNeverReplacesAFile()
{
    QFETCH(QString, user);
    QFETCH(QString, to);
    write(server.remote(QStringLiteral("www/draft.html")), "draft");
    write(server.remote(QStringLiteral("www/index.html")), "home");
    write(server.remote(QStringLiteral("www/.htaccess")), "deny from all");
    frmSiteAidlet *w = openOn(user);
    QVERIFY(connect(w));
    select(w->lstRemoteFiles, {QStringLiteral("draft.html")});
    p->f.prompter.expectInput(QStringLiteral("Enter new name for draft.html"), to);
    w->cmdRenameRemote->click();
    // Every file keeps its bytes: the rename was refused.
    QCOMPARE(read(server.remote(QStringLiteral("www/draft.html"))), QByteArray("draft"));
    QCOMPARE(read(server.remote(QStringLiteral("www/index.html"))), QByteArray("home"));
    QCOMPARE(read(server.remote(QStringLiteral("www/.htaccess"))), QByteArray("deny from all"));
    // The message names the target that exists already.
    const QString said = QStringLiteral("Rename draft.html to ") + to + QStringLiteral(" failed: ") + to + QStringLiteral(" exists already");
    QVERIFY2(w->statusText().contains(said), qPrintable(w->statusText()));
    QStringList shown = texts(w->lstRemoteFiles, 2);
    shown.sort();
    // The plain listing leaves .htaccess out, and draft.html is still listed under its own name.
    QCOMPARE(shown, QStringList({"draft.html", "index.html"}));
}

void TestSiteAidlet::selectionGoesOnPastAFolderWithARefusedName()
{
    write(local(QStringLiteral("fold/ok.html")), "ok");
    // A name with a backslash, which can't be sent, inside a folder that is sent.
    write(local(QStringLiteral("fold/a\\b.html")), "refused");
    write(local(QStringLiteral("z.html")), "last");
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    w->ShowLocalDir();
    select(w->lstLocalFiles, {QStringLiteral("fold"), QStringLiteral("z.html")});
    w->cmdPutFile->click();
    // z.html comes after the folder and is sent still.
    QCOMPARE(read(server.remote(QStringLiteral("www/z.html"))), QByteArray("last"));
    QCOMPARE(read(server.remote(QStringLiteral("www/fold/ok.html"))), QByteArray("ok"));
    // The folder holds only ok.html: the refused name left nothing behind.
    QCOMPARE(QDir(server.remote(QStringLiteral("www/fold"))).entryList(QDir::Files | QDir::Hidden), QStringList{"ok.html"});
    // The closing summary names the refused file by its path from the folder the upload started
    // in.
    QVERIFY2(w->statusText().endsWith(QStringLiteral("Not transferred from ") + QDir::cleanPath(local())
                                      + QStringLiteral(": fold/a\\b.html")),
             qPrintable(w->statusText()));
    QCOMPARE(w->txtLocalPath->text(), QDir::cleanPath(local()));
    QCOMPARE(w->txtRemotePath->text(), QStringLiteral("/www"));
}

void TestSiteAidlet::twoNamesThatBecomeOneAreSentOnce()
{
    write(local(QStringLiteral("Index.HTML")), "first");
    write(local(QStringLiteral("index.html")), "second");
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    // The lower-case box starts checked, so both names go as "index.html".
    QVERIFY(w->chkConvertToLower->isChecked());
    QVERIFY(connect(w));
    w->ShowLocalDir();
    select(w->lstLocalFiles, {QStringLiteral("Index.HTML"), QStringLiteral("index.html")});
    w->cmdPutFile->click();
    QCOMPARE(QDir(server.remote(QStringLiteral("www"))).entryList(QDir::Files | QDir::Hidden), QStringList{"index.html"});
    // Only the first one went; the second did not replace it.
    QCOMPARE(read(server.remote(QStringLiteral("www/index.html"))), QByteArray("first"));
    const QString status = w->statusText();
    // Exactly one " complete" in the whole status.
    QCOMPARE(status.count(QStringLiteral(" complete")), 1);
    // The second is refused and the message names the file that had taken its remote name.
    QVERIFY2(status.contains(QStringLiteral("Error while transferring index.html: the same remote name as Index.HTML, sent before it")),
             qPrintable(status));
    // The summary at the end names the file not sent.
    QVERIFY(status.endsWith(QStringLiteral("Not transferred from ") + QDir::cleanPath(local()) + QStringLiteral(": index.html")));
}

void TestSiteAidlet::twoRemoteNamesForOneLocalFileAreFetchedOnce()
{
    // A Latin-1 name and its UTF-8 twin: both are "caf\u00e9.html" here.
    const QByteArray www = QFile::encodeName(server.remote(QStringLiteral("www/")));
    // The same name as a Latin-1 byte and as its UTF-8 form: two files on the server.
    QVERIFY(writeRaw(www + "caf\xe9.html", "latin"));
    QVERIFY(writeRaw(www + "caf\xc3\xa9.html", "utf"));
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    // Both are listed.
    QCOMPARE(w->lstRemoteFiles->count(), 2);
    w->lstRemoteFiles->selectAll();
    w->cmdGetFile->click();
    // Here they are one name, so one file arrives.
    QCOMPARE(QDir(local()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("caf\u00e9.html")});
    const QByteArray got = read(local(QStringLiteral("caf\u00e9.html")));
    // Which of the two arrived first is not checked: either content passes.
    QVERIFY2(got == "latin" || got == "utf", got.constData());
    const QString status = w->statusText();
    QCOMPARE(status.count(QStringLiteral(" complete")), 1);
    // The second is refused, naming the file fetched before it.
    QVERIFY2(status.contains(QStringLiteral("Error during transfer of caf\u00e9.html: the same local name as caf\u00e9.html, "
                                            "fetched before it")),
             qPrintable(status));
    QVERIFY(status.endsWith(QStringLiteral("Not transferred from /www: caf\u00e9.html")));
    // A name that is not UTF-8 would stay behind the server's temporary folder.
    QVERIFY(std::remove((www + "caf\xe9.html").constData()) == 0);
}

void TestSiteAidlet::cancelledRemoteDeleteSaysSoAndComesBack()
{
    for (int k = 0; k < 3000; ++k)
        write(server.remote(QStringLiteral("www/many/entry%1.html").arg(k)), QByteArray());
    write(server.remote(QStringLiteral("www/z.htm")), "keep");
    // The "rw" user deletes quickly, so the cancel comes while the folder's files are going.
    frmSiteAidlet *w = openOn(QStringLiteral("rw"));
    QVERIFY(connect(w));
    select(w->lstRemoteFiles, {QStringLiteral("many"), QStringLiteral("z.htm")});
    // The cancel comes once the files in the folder have begun to go.
    bool cancelled = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, w, [&] {
        // With "." and "..", the folder counts 3002 at the start; a count under 3000 means at
        // least three entries are gone.
        if (!cancelled && QDir(server.remote(QStringLiteral("www/many"))).count() < 3000) {
            cancelled = true;
            w->cmdCancelXfer->click();
        }
    });
    poll.start(20);
    p->f.prompter.expectMessage(QStringLiteral("Are you sure you want to delete the selected item(s)"), Answer::Yes);
    w->cmdDeleteRemote->click();
    // Stopped, so no later timeout clicks Cancel again.
    poll.stop();
    QVERIFY(cancelled);
    const QString status = w->statusText();
    QVERIFY2(status.contains(QStringLiteral("Delete many cancelled")), qPrintable(status.right(500)));
    // No error came from trying to remove the folder that still has files.
    QVERIFY2(!status.contains(QStringLiteral("Remove dir failed")), qPrintable(status.right(500)));
    // Nothing more went, and the pane is where the command started.
    QVERIFY(QDir(server.remote(QStringLiteral("www/many"))).count() > 2u);
    QCOMPARE(read(server.remote(QStringLiteral("www/z.htm"))), QByteArray("keep"));
    QCOMPARE(w->txtRemotePath->text(), QStringLiteral("/www"));
    QCOMPARE(w->engine().remoteFolder(), QStringLiteral("/www"));
    // The folder is still listed in the pane.
    QVERIFY(texts(w->lstRemoteFiles, 1).contains(QStringLiteral("many")));
}

void TestSiteAidlet::progressShowsTheBytesSentWhileTheReplyIsAwaited()
{
    // The slow user's server reads the bytes, and so answers, long after they all left here.
    write(local(QStringLiteral("page.bin")), QByteArray(150000, 'x'));
    frmSiteAidlet *w = openOn(QStringLiteral("slow"));
    QVERIFY(connect(w));
    w->ShowLocalDir();
    select(w->lstLocalFiles, {QStringLiteral("page.bin")});
    QStringList shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, w, [&] {
        // Each label text that differs from the one before it is kept, in order.
        if (w->lblBytes->isVisible() && (shown.isEmpty() || shown.last() != w->lblBytes->text()))
            shown << w->lblBytes->text();
    });
    poll.start(20);
    w->cmdPutFile->click();
    poll.stop();
    QCOMPARE(read(server.remote(QStringLiteral("www/page.bin"))), QByteArray(150000, 'x'));
    // The full count appears while the server is still reading, before its reply arrives.
    QVERIFY2(shown.contains(QStringLiteral("Transferring page.bin: 150000 of 150000 bytes copied")), qPrintable(shown.join('\n')));
}

void TestSiteAidlet::quitWhileTheServerHoldsItsReplyEndsTheProgram()
{
    // The server goes silent at the RNFR that puts the sent file in place,
    // as a connection that a router dropped looks.
    write(server.remote(QStringLiteral("www/page.htm")), "the good page");
    write(local(QStringLiteral("page.htm")), "<p>new</p>");
    // The "holdrename" user goes silent at the RNFR that puts the upload in place.
    QPointer<frmSiteAidlet> w = openOn(QStringLiteral("holdrename"));
    QVERIFY(connect(w));
    w->ShowLocalDir();
    select(w->lstLocalFiles, {QStringLiteral("page.htm")});
    // The main window is closed while the server holds its reply; the time it took to end is
    // returned.
    const qint64 took = QuitWhileServerHolds(p->main, commandLog(), w, [w] { w->cmdPutFile->click(); });
    // Within a second as a rule; the bound only tells that from the minute.
    QVERIFY2(took >= 0 && took < 10000, qPrintable(QString::number(took)));
    // The window and the program have ended.
    QVERIFY(!w);
    QVERIFY(!p->main->isVisible());
    // The server file keeps its bytes: the upload was never put in place.
    QCOMPARE(read(server.remote(QStringLiteral("www/page.htm"))), QByteArray("the good page"));
    QSettings ini(p->f.ctx.IniPath, QSettings::IniFormat);
    // The settings show a close by the user, as at any other end.
    QCOMPARE(ini.value(QStringLiteral("Close Mode/ClosedByUser")).toString(), QStringLiteral("True"));
}

frmSiteAidlet *TestSiteAidlet::openOnDeadServer(FtpTestServer &dead, const QString &user)
{
    // An empty folder for the rmdir row, and a page on both sides for the put, get, rename and
    // delete rows.
    QDir().mkpath(dead.remote(QStringLiteral("www/empty")));
    write(dead.remote(QStringLiteral("www/page.htm")), "the good page");
    write(local(QStringLiteral("page.htm")), "<p>new</p>");
    frmSiteAidlet *w = openOn(user);
    // The address points at the dead server, whose port differs from the shared one.
    w->txtAddress->setText(dead.address());
    return w;
}

void TestSiteAidlet::startCommand(frmSiteAidlet *w, const QString &command)
{
    // Each command returns the click's result, so one ends here; click() returns only when the
    // command does.
    if (command == QLatin1String("connect"))
        return w->cmdConnect->click();
    if (command == QLatin1String("mkdir")) {
        // The folder-name prompt is answered with "new".
        p->f.prompter.expectInput(QStringLiteral("Enter name of remote directory to create"), QStringLiteral("new"));
        return w->cmdMkRemoteDir->click();
    }
    if (command == QLatin1String("put")) {
        select(w->lstLocalFiles, {QStringLiteral("page.htm")});
        return w->cmdPutFile->click();
    }
    // "empty" for rmdir, page.htm for get, rename and delete.
    select(w->lstRemoteFiles, {command == QLatin1String("rmdir") ? QStringLiteral("empty") : QStringLiteral("page.htm")});
    if (command == QLatin1String("get"))
        return w->cmdGetFile->click();
    if (command == QLatin1String("rename")) {
        p->f.prompter.expectInput(QStringLiteral("Enter new name for page.htm"), QStringLiteral("moved.htm"));
        return w->cmdRenameRemote->click();
    }
    // A folder's delete asks first; a single file's delete needs no prompt.
    if (command == QLatin1String("rmdir"))
        p->f.prompter.expectMessage(QStringLiteral("Are you sure"), Answer::Yes);
    // Reached by both "rmdir" and "delete".
    w->cmdDeleteRemote->click();
}

void TestSiteAidlet::oneCancelOrAQuitStopsACommandOnADeadNetwork_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("quit"); // else the Site Aidlet's Cancel
    // The step at which the server holds its reply, its user, the command to start, and whether
    // the quit is tested too.
    const struct {
        const char *held, *user, *command;
        bool quitToo;
    } rows[] = {{"Connect's CWD", "holdcwd", "connect", true}, {"an upload's 226", "hold", "put", true},
                {"a download's 226", "holdget", "get", true},   {"DELE", "holddele", "delete", true},
                {"RMD", "holdrmd", "rmdir", false},             {"MKD", "holdmkd", "mkdir", false},
                {"RNFR", "holdrename", "rename", false}};
    for (const auto &r : rows) {
        // A Cancel row for each of the seven, and a quit row for the four with quitToo, so eleven
        // rows.
        QTest::addRow("Cancel at %s", r.held) << QString::fromLatin1(r.user) << QString::fromLatin1(r.command) << false;
        if (r.quitToo)
            QTest::addRow("quit at %s", r.held) << QString::fromLatin1(r.user) << QString::fromLatin1(r.command) << true;
    }
}

void TestSiteAidlet::oneCancelOrAQuitStopsACommandOnADeadNetwork()
{
    QFETCH(QString, user);
    QFETCH(QString, command);
    QFETCH(bool, quit);
    FtpTestServer dead;
    // A server of its own, started for this row only.
    START_FTP_SERVER(dead, deadServerArguments());
    QPointer<frmSiteAidlet> w = openOnDeadServer(dead, user);
    // Except when the login is what is held, the window connects first.
    if (command != QLatin1String("connect"))
        QVERIFY(connect(w));
    if (quit) {
        // Alt+F4 or File > Exit while the server holds its reply.
        const qint64 took = QuitWhileServerHolds(p->main, deadLog(), w, [this, w, command] { startCommand(w, command); });
        // A second or so; the bound only tells that from the 20 s a new connection is given.
        QVERIFY2(took >= 0 && took < 10000, qPrintable(QString::number(took)));
        QVERIFY(!w);
        QVERIFY(!p->main->isVisible());
    } else {
        // While the server holds its reply the Cancel row is up, and it is pressed once.
        bool rowShown = false;
        // Cancel is pressed once, as soon as the dead server logs "HELD".
        WhenServerLogs cancel(deadLog(), "HELD", [w, &rowShown] {
            // Records whether the Cancel row was showing at that moment.
            rowShown = w->cmdCancelXfer->isVisible();
            w->cmdCancelXfer->click();
        });
        startCommand(w, command);
        QVERIFY(cancel.done);
        QVERIFY(rowShown);
        // One press ended the command and brought the window back.
        QVERIFY(!w->isBusy() && w->cmdCancelXfer->isHidden());
        // The user's own cancel, not a failure of the site.
        const QString status = w->statusText();
        QVERIFY2(status.contains(QStringLiteral(" cancelled")) && !status.contains(QStringLiteral(" failed")),
                 qPrintable(status.right(300)));
        // Where the command started, or the login folder when the first change of folder was cancelled.
        QCOMPARE(w->ftp().currentFolder(), command == QLatin1String("connect") ? QStringLiteral("/") : QStringLiteral("/www"));
    }
    // The command ended there: nothing but the half-sent file's removal tried a new connection.
    QCOMPARE(ConnectionsAfterHeld(deadLog()), command == QLatin1String("put") ? 1 : 0);
    // The server page is unchanged and so is the local one.
    QCOMPARE(read(dead.remote(QStringLiteral("www/page.htm"))), QByteArray("the good page"));
    QCOMPARE(read(local(QStringLiteral("page.htm"))), QByteArray("<p>new</p>"));
}

void TestSiteAidlet::refusedRemoteCommandsSayTheServersReply()
{
    write(server.remote(QStringLiteral("www/a.htm")), "a");
    // The "ro" user may list but not change anything.
    frmSiteAidlet *w = openOn(QStringLiteral("ro"));
    QVERIFY(connect(w));
    // The engine's calls are used directly, with no prompt.
    AidletEngine &e = w->engine();
    QVERIFY(!e.MakeRemoteDir(QStringLiteral("new")));
    QVERIFY(!e.DeleteRemoteFile(QStringLiteral("a.htm")));
    QVERIFY(!e.RemoveRemoteDir(QStringLiteral("gone")));
    QVERIFY(!e.RenameRemoteFile(QStringLiteral("a.htm"), QStringLiteral("b.htm")));
    // Each refusal's status line gives the server's 550 reply word for word.
    for (const QString line : {"Make dir new failed: 550 Not enough privileges.", "Delete a.htm failed: 550 Not enough privileges.",
                               "Remove dir gone failed: 550 Not enough privileges.",
                               "Rename a.htm to b.htm failed: 550 Not enough privileges."})
        QVERIFY2(w->statusText().contains(line), qPrintable(line));
}

// QTEST_MAIN makes the application and runs each test; the moc include is needed because the
// Q_OBJECT class lives in this file.
QTEST_MAIN(TestSiteAidlet)
#include "tst_siteaidlet.moc"
