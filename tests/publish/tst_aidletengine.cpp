// The Site Aidlet's recursive operations against an in-memory site and real
// local folders: what they send, fetch and delete, and where both sides end.
#include "AidletEngine.h"
#include "FakeAidletRemote.h"
#include "ListingParser.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Makes any missing parent folders and replaces the file's bytes; a failed open fails the test
// but, being in a helper, returns only from this function, so the caller goes on.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives "<missing>" for a file that can't be opened, so a comparison shows a clear value instead
// of empty bytes; the rename tests use the same text for a remote file that is gone.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

// init and cleanup run around each test function and each data row, so every row starts with a new
// temporary folder, a fake site holding only "/" and "/www", and a new engine.
class TestAidletEngine : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // QTest calls each _data slot to build the rows for the slot of the same name, which reads
    // them through QFETCH.
    void remoteRootFolder_data();
    void remoteRootFolder();
    void localListingOrder();
    void uploadTreeLowerCasedReturnsBothSides();
    void downloadTreeReusesFoldersAndReturns();
    void failureMidUploadStopsWhereItHappened();
    void downloadGoesOnPastFailuresAndNamesThem();
    void hostileListingStaysInTheTargetFolder();
    void remoteDeleteRemovesLinksNotTheirTargets();
    void remoteDeleteWithoutListingDeletesNothing();
    void localDeleteRemovesLinksNotTheirTargets();
    void uploadNeverFollowsALinkToItsParent();
    void renameNeverReplacesAnEntry_data();
    void renameNeverReplacesAnEntry();
    void remoteRenameNeedsTheServersWordThatTheNameIsFree_data();
    void remoteRenameNeedsTheServersWordThatTheNameIsFree();
    void selectionGoesOnPastWhatIsPassedOver_data();
    void selectionGoesOnPastWhatIsPassedOver();
    void failedUploadNamesWhatItLeftUnsent();
    void twoNamesThatBecomeOneAreNeverWrittenOverEachOther_data();
    void twoNamesThatBecomeOneAreNeverWrittenOverEachOther();
    void downloadLeavesAReadOnlyFileAlone();
    void downloadOntoAFolderSaysWhy();
    void cancelStopsTheCommand();
    void cancelledTreeEndsWhereItStarted_data();
    void cancelledTreeEndsWhereItStarted();
    void nothingGoesToTheSiteAfterACancel_data();
    void nothingGoesToTheSiteAfterACancel();
    void everyRequestShowsTheCancelRow_data();
    void everyRequestShowsTheCancelRow();
    void uploadPassesOverFoldersTooDeep();
    void uploadOfANameWithAControlCharacterSaysWhy();
    void namesGoWholeOrNotAtAll_data();
    void namesGoWholeOrNotAtAll();
    void selfListingFolderStopsAtTheDepthLimit_data();
    void selfListingFolderStopsAtTheDepthLimit();

private:
    // An empty rel gives the local folder itself. The path is joined, not cleaned, so tests
    // compare the engine's folder with QDir::cleanPath(local()).
    QString local(const QString &rel = QString()) const
    {
        return rel.isEmpty() ? m_dir->filePath(QStringLiteral("local")) : m_dir->filePath(QStringLiteral("local/") + rel);
    }

    // Members are destroyed in reverse order, so the engine goes before the fake site it holds a
    // raw pointer to, and both before the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeAidletRemote> m_remote;
    std::unique_ptr<AidletEngine> m_engine;
    // Every status line in the order the engine sent it; most tests check last(), the line that
    // ends a command.
    QStringList m_status;
};

// The engine starts with the fake site in /www and an empty local folder; stripWebRoot is turned
// off for every test, and the status hook fills m_status.
void TestAidletEngine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(local());
    m_remote = std::make_unique<FakeAidletRemote>();
    m_remote->addFolder(QStringLiteral("/www"));
    m_remote->folder = QStringLiteral("/www");
    m_engine = std::make_unique<AidletEngine>(m_remote.get());
    m_engine->setLocalFolder(local());
    m_engine->options.stripWebRoot = false;
    m_status.clear();
    m_engine->status = [this](const QString &s) { m_status << s; };
}

void TestAidletEngine::cleanup()
{
    // The engine goes first, as it was given m_remote.get() and must not outlive it.
    m_engine.reset();
    m_remote.reset();
    m_dir.reset();
}

// login is the folder after logging in and root the configured one: a relative root joins the
// login folder, an absolute one stands alone, an empty one keeps the login folder, and blanks and
// a trailing slash are dropped, so "/home/u/" with " www/ " gives "/home/u/www".
void TestAidletEngine::remoteRootFolder_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("folder");
    QTest::newRow("relative") << "/home/u" << "www" << "/home/u/www";
    QTest::newRow("login at the top") << "/" << "www" << "/www";
    QTest::newRow("absolute") << "/home/u" << "/pub" << "/pub";
    QTest::newRow("empty") << "/home/u" << "" << "/home/u";
    QTest::newRow("blanks and slash") << "/home/u/" << " www/ " << "/home/u/www";
}

void TestAidletEngine::remoteRootFolder()
{
    QFETCH(QString, login);
    QFETCH(QString, root);
    QFETCH(QString, folder);
    QCOMPARE(AidletEngine::RemoteRootFolder(login, root), folder);
}

// Expects folders before files and, within each, order by character code: ".git" before "Alpha" as
// '.' is below 'A', and "A.htm" before "a.htm" as 'A' is below 'a'. Dot entries are listed too.
void TestAidletEngine::localListingOrder()
{
    for (const char *f : {"b.htm", "A.htm", ".hidden", "a.htm"})
        write(local(QString::fromLatin1(f)), "x");
    for (const char *d : {"zeta", "Alpha", ".git"})
        QVERIFY(QDir().mkpath(local(QString::fromLatin1(d))));
    const QList<AidletEntry> expected{
        {QStringLiteral(".git"), AidletEntry::Folder}, {QStringLiteral("Alpha"), AidletEntry::Folder},
        {QStringLiteral("zeta"), AidletEntry::Folder}, {QStringLiteral(".hidden"), AidletEntry::File},
        {QStringLiteral("A.htm"), AidletEntry::File},  {QStringLiteral("a.htm"), AidletEntry::File},
        {QStringLiteral("b.htm"), AidletEntry::File}};
    QCOMPARE(AidletEngine::ListLocalDir(local()), expected);
}

// With convertToLower set, "Images/Sub/Page.HTM" lands at "/www/images/sub/page.htm"; the status
// names the sent file as it is locally ("Logo.GIF") but the made folder by its remote name
// ("images").
void TestAidletEngine::uploadTreeLowerCasedReturnsBothSides()
{
    write(local(QStringLiteral("Images/Logo.GIF")), "GIF");
    write(local(QStringLiteral("Images/Sub/Page.HTM")), "<p>");
    m_engine->options.convertToLower = true;
    // Fills the local pane first, so the check at the end shows it was listed again from the
    // starting folder.
    m_engine->ShowLocalDir();
    QVERIFY(m_engine->PutLocalDir(QStringLiteral("Images")));
    QCOMPARE(m_remote->files.value(QStringLiteral("/www/images/logo.gif")), QByteArray("GIF"));
    QCOMPARE(m_remote->files.value(QStringLiteral("/www/images/sub/page.htm")), QByteArray("<p>"));
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
    QVERIFY(m_status.contains(QStringLiteral("Transfer of Logo.GIF complete")));
    QVERIFY(m_status.contains(QStringLiteral("Make dir images succeeded")));
    // The local pane shows the starting folder again.
    QCOMPARE(m_engine->localEntries().value(0).name, QStringLiteral("Images"));
}

// An existing local "site" folder is entered, not refused: index.htm takes the site's bytes,
// keep.txt, which the site lacks, is left alone, and the empty remote folder is still made
// locally.
void TestAidletEngine::downloadTreeReusesFoldersAndReturns()
{
    m_remote->addFile(QStringLiteral("/www/site/index.htm"), "new index");
    m_remote->addFile(QStringLiteral("/www/site/img/a.gif"), "A");
    m_remote->addFolder(QStringLiteral("/www/site/empty"));
    write(local(QStringLiteral("site/index.htm")), "old index");
    write(local(QStringLiteral("site/keep.txt")), "mine");
    // Lists /www first, so the remote pane has entries to compare with after the walk.
    QVERIFY(m_engine->ListRemoteDir());
    QVERIFY(m_engine->GetRemoteDir(QStringLiteral("site")));
    QCOMPARE(read(local(QStringLiteral("site/index.htm"))), QByteArray("new index"));
    QCOMPARE(read(local(QStringLiteral("site/img/a.gif"))), QByteArray("A"));
    QCOMPARE(read(local(QStringLiteral("site/keep.txt"))), QByteArray("mine"));
    QVERIFY(QFileInfo(local(QStringLiteral("site/empty"))).isDir());
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
    QCOMPARE(m_engine->remoteEntries().value(0).name, QStringLiteral("site"));
}

// An upload stops at its first failure and stays where it happened: 2.htm in the same folder and
// z.htm, which comes after the sub folder, are never sent, and both sides remain in t/sub.
void TestAidletEngine::failureMidUploadStopsWhereItHappened()
{
    m_engine->options.convertToLower = false;
    write(local(QStringLiteral("t/sub/1.htm")), "1");
    write(local(QStringLiteral("t/sub/2.htm")), "2");
    write(local(QStringLiteral("t/z.htm")), "z");
    // The fake fails STOR for this exact remote path.
    m_remote->failing.insert(QStringLiteral("/www/t/sub/1.htm"));
    QVERIFY(!m_engine->PutLocalDir(QStringLiteral("t")));
    QVERIFY(m_status.contains(QStringLiteral("Error while transferring 1.htm")));
    QVERIFY(!m_remote->files.contains(QStringLiteral("/www/t/z.htm")));
    QVERIFY(!m_status.contains(QStringLiteral("Transfer of 2.htm complete")));
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local(QStringLiteral("t/sub"))));
    QCOMPARE(m_remote->folder, QStringLiteral("/www/t/sub"));
}

// A download, unlike an upload, goes on past failures, collects them and returns both sides to
// where it started.
void TestAidletEngine::downloadGoesOnPastFailuresAndNamesThem()
{
    m_remote->addFile(QStringLiteral("/www/t/sub/1.htm"), "1");
    m_remote->addFile(QStringLiteral("/www/t/sub/2.htm"), "2");
    m_remote->addFile(QStringLiteral("/www/t/bad/x.htm"), "x");
    m_remote->addFile(QStringLiteral("/www/t/z.htm"), "z");
    m_remote->failing.insert(QStringLiteral("/www/t/sub/1.htm"));
    // A plain folder path in failing makes the fake's CWD fail, so this folder can't be entered at
    // all.
    m_remote->failing.insert(QStringLiteral("/www/t/bad"));
    QVERIFY(m_engine->ListRemoteDir());
    QVERIFY(!m_engine->GetRemoteDir(QStringLiteral("t")));
    QCOMPARE(read(local(QStringLiteral("t/sub/2.htm"))), QByteArray("2"));
    QCOMPARE(read(local(QStringLiteral("t/z.htm"))), QByteArray("z"));
    QVERIFY(!QFile::exists(local(QStringLiteral("t/sub/1.htm"))));
    QVERIFY(m_status.contains(QStringLiteral("Error during transfer of 1.htm")));
    QVERIFY(m_status.contains(QStringLiteral("Cannot change remote directory to bad")));
    const QString prefix = QStringLiteral("Not transferred from t: ");
    QVERIFY(m_status.last().startsWith(prefix));
    // The failed names follow the prefix relative to the starting folder, split on ", "; sorting
    // leaves their order unchecked.
    QStringList failed = m_status.last().mid(prefix.size()).split(QStringLiteral(", "));
    failed.sort();
    QCOMPARE(failed, QStringList({"t/bad", "t/sub/1.htm"}));
    // Both sides are back where the command started.
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
    QCOMPARE(m_engine->remoteEntries().value(0).name, QStringLiteral("t"));
}

// The canned listing stands in for /www/t and names entries with "..", absolute paths, a slash
// inside a name and a link to /etc; only good.htm may be fetched, and nothing else made locally.
void TestAidletEngine::hostileListingStaysInTheTargetFolder()
{
    m_remote->addFile(QStringLiteral("/www/t/good.htm"), "good");
    m_remote->canned.insert(QStringLiteral("/www/t"),
                            "-rw-r--r-- 1 u g 4 Jan 01 00:00 good.htm\r\n"
                            "-rw-r--r-- 1 u g 4 Jan 01 00:00 ../escape.htm\r\n"
                            "-rw-r--r-- 1 u g 4 Jan 01 00:00 /tmp/abs.htm\r\n"
                            "drwxr-xr-x 2 u g 4 Jan 01 00:00 ..\r\n"
                            "drwxr-xr-x 2 u g 4 Jan 01 00:00 a/b\r\n"
                            "lrwxrwxrwx 1 u g 4 Jan 01 00:00 etc -> /etc\r\n");
    // No ListRemoteDir first: the command lists /www/t itself.
    QVERIFY(m_engine->GetRemoteDir(QStringLiteral("t")));
    QCOMPARE(read(local(QStringLiteral("t/good.htm"))), QByteArray("good"));
    // With Hidden and NoDotAndDotDot, this finds any dot entry made, but not "." and "..".
    QCOMPARE(QDir(local()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"t"});
    QCOMPARE(QDir(local(QStringLiteral("t"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"good.htm"});
    // Only the safe file was ever asked for.
    QCOMPARE(m_remote->log.filter(QStringLiteral("RETR")), QStringList{"RETR /www/t/good.htm"});
    QVERIFY(m_remote->log.filter(QStringLiteral("CWD /etc")).isEmpty());
    // A single file named from outside is refused too.
    QVERIFY(!m_engine->GetRemoteFile(QStringLiteral("..")));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("escape.htm"))));
}

// priv is a link out of the tree to /private; emptying and then removing old must delete the link
// entry itself, keep /private/secret, and never change folder into the link.
void TestAidletEngine::remoteDeleteRemovesLinksNotTheirTargets()
{
    m_remote->addFile(QStringLiteral("/private/secret"), "keep");
    m_remote->addFile(QStringLiteral("/www/old/a.htm"), "a");
    m_remote->addFile(QStringLiteral("/www/old/deep/b.htm"), "b");
    m_remote->links.insert(QStringLiteral("/www/old/priv"), QStringLiteral("/private"));
    QVERIFY(m_engine->ListRemoteDir());
    QVERIFY(m_engine->DeleteRemoteDir(QStringLiteral("old")));
    QVERIFY(m_engine->RemoveRemoteDir(QStringLiteral("old")));
    // The fake's DELE removes a link's own entry before looking at files, so the link is gone
    // while the file it leads to stays.
    QCOMPARE(m_remote->files.keys(), QStringList{"/private/secret"});
    QVERIFY(m_remote->links.isEmpty());
    QVERIFY(!m_remote->folders.contains(QStringLiteral("/www/old")));
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
    QVERIFY(m_remote->log.filter(QStringLiteral("CWD /www/old/priv")).isEmpty());
}

// If a folder can't be listed, nothing in it is deleted: DeleteRemoteDir returns false and no DELE
// is sent.
void TestAidletEngine::remoteDeleteWithoutListingDeletesNothing()
{
    m_remote->addFile(QStringLiteral("/www/a.htm"), "a");
    m_remote->addFile(QStringLiteral("/www/old/b.htm"), "b");
    QVERIFY(m_engine->ListRemoteDir());
    // Set after the pane is listed, and keyed by the absolute path, since the fake matches "LIST "
    // plus the path it is given.
    m_remote->failing.insert(QStringLiteral("LIST /www/old"));
    QVERIFY(!m_engine->DeleteRemoteDir(QStringLiteral("old")));
    QCOMPARE(m_remote->files.size(), 2);
    QVERIFY(m_remote->log.filter(QStringLiteral("DELE")).isEmpty());
}

// A local tree holding a hidden file, a link to a folder outside and a link to a file outside:
// deleting it removes the links and everything in the tree, while keep.txt outside keeps its
// bytes.
void TestAidletEngine::localDeleteRemovesLinksNotTheirTargets()
{
    write(m_dir->filePath(QStringLiteral("outside/keep.txt")), "keep");
    write(local(QStringLiteral("old/a.htm")), "a");
    write(local(QStringLiteral("old/.hidden")), "h");
    write(local(QStringLiteral("old/deep/b.htm")), "b");
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("outside")), local(QStringLiteral("old/out"))));
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("outside/keep.txt")), local(QStringLiteral("old/file-link"))));
    QVERIFY(m_engine->DeleteLocalDir(QStringLiteral("old")));
    QVERIFY(m_engine->RemoveLocalDir(QStringLiteral("old")));
    QVERIFY(!QFileInfo::exists(local(QStringLiteral("old"))));
    QCOMPARE(read(m_dir->filePath(QStringLiteral("outside/keep.txt"))), QByteArray("keep"));
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
    // A link chosen itself goes alone.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("outside")), local(QStringLiteral("dirlink"))));
    // A link chosen as the folder is not walked: DeleteLocalDir refuses it, and RemoveLocalDir
    // then removes the link alone.
    QVERIFY(!m_engine->DeleteLocalDir(QStringLiteral("dirlink")));
    QVERIFY(m_engine->RemoveLocalDir(QStringLiteral("dirlink")));
    QCOMPARE(read(m_dir->filePath(QStringLiteral("outside/keep.txt"))), QByteArray("keep"));
}

// tree/loop leads back to tree itself; following it would send a.htm again under loop, so exactly
// one file is expected on the site.
void TestAidletEngine::uploadNeverFollowsALinkToItsParent()
{
    write(local(QStringLiteral("tree/a.htm")), "a");
    QVERIFY(QFile::link(local(QStringLiteral("tree")), local(QStringLiteral("tree/loop"))));
    m_engine->options.convertToLower = false;
    QVERIFY(m_engine->PutLocalDir(QStringLiteral("tree")));
    QCOMPARE(m_remote->files.keys(), QStringList{"/www/tree/a.htm"});
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
}

// Both sides get the same rows, told apart by their "local: " or "remote: " prefix; only "new.htm"
// is a free name.
void TestAidletEngine::renameNeverReplacesAnEntry_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("said"); // the status line that ends the rename
    for (const bool remote : {false, true}) {
        const char *side = remote ? "remote: " : "local: ";
        QTest::addRow("%sa file", side) << remote << "b.htm" << "Rename a.htm to b.htm failed: b.htm exists already";
        QTest::addRow("%sa folder", side) << remote << "sub" << "Rename a.htm to sub failed: sub exists already";
        // Hidden from the pane, but there all the same.
        QTest::addRow("%sa dot file", side) << remote << ".b.htm" << "Rename a.htm to .b.htm failed: .b.htm exists already";
        QTest::addRow("%sa link that leads nowhere", side)
            << remote << "gone.htm" << "Rename a.htm to gone.htm failed: gone.htm exists already";
        QTest::addRow("%sin another folder", side)
            << remote << "sub/c.htm" << "Rename a.htm to sub/c.htm failed: sub/c.htm exists already";
        QTest::addRow("%sa free name", side) << remote << "new.htm" << "Rename a.htm to new.htm succeeded";
    }
}

// The same files are made on both sides, each holding its own path as bytes, so a replaced file
// shows up as changed bytes.
void TestAidletEngine::renameNeverReplacesAnEntry()
{
    QFETCH(bool, remote);
    QFETCH(QString, to);
    QFETCH(QString, said);
    const QStringList files{"a.htm", "b.htm", ".b.htm", "sub/c.htm"};
    for (const QString &f : files) {
        write(local(f), f.toUtf8());
        m_remote->addFile(QStringLiteral("/www/") + f, f.toUtf8());
    }
    // gone.htm is a link to nowhere.htm, which does not exist, yet it still takes the name; the
    // fake site gets the same link.
    QVERIFY(QFile::link(local(QStringLiteral("nowhere.htm")), local(QStringLiteral("gone.htm"))));
    m_remote->links.insert(QStringLiteral("/www/gone.htm"), QStringLiteral("/www/nowhere.htm"));
    // Hides .b.htm from the pane, so the check for a taken name must not rely on the pane's
    // entries.
    m_engine->options.hideDotFiles = true;
    const bool free = to == QLatin1String("new.htm");
    QCOMPARE(remote ? m_engine->RenameRemoteFile(QStringLiteral("a.htm"), to) : m_engine->RenameLocal(QStringLiteral("a.htm"), to), free);
    QCOMPARE(m_status.last(), said);
    // Every file keeps its bytes; only a free name takes the renamed one.
    for (const QString &f : files) {
        const QByteArray now = remote ? m_remote->files.value(QStringLiteral("/www/") + f, "<missing>") : read(local(f));
        QCOMPARE(now, f == QLatin1String("a.htm") && free ? QByteArray("<missing>") : f.toUtf8());
    }
    // The fake's rename replaces any file at the target, so a refused remote rename must send no
    // RNFR at all.
    if (remote)
        QCOMPARE(m_remote->log.filter(QStringLiteral("RNFR")).size(), free ? 1 : 0);
    if (free)
        QCOMPARE(remote ? m_remote->files.value(QStringLiteral("/www/new.htm")) : read(local(QStringLiteral("new.htm"))),
                 QByteArray("a.htm"));
}

// Each row makes the fake server act in one way that keeps the engine from knowing the new name is
// free; only the last row has a free name and a plain server.
void TestAidletEngine::remoteRenameNeedsTheServersWordThatTheNameIsFree_data()
{
    QTest::addColumn<QString>("server"); // how the server differs
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("said");
    const QString unlisted = QStringLiteral("Rename a.htm to new.htm failed: /www can't be listed to check that new.htm is free");
    QTest::newRow("a dot file its listing leaves out")
        << "hides dot files" << ".b.htm" << "Rename a.htm to .b.htm failed: .b.htm exists already";
    QTest::newRow("no answer for the name")
        << "can't answer" << "new.htm" << "Rename a.htm to new.htm failed: the server does not say whether new.htm is free";
    QTest::newRow("listing cut at its size") << "cut by size" << "new.htm" << unlisted;
    QTest::newRow("listing cut at its entries") << "cut by entries" << "new.htm" << unlisted;
    QTest::newRow("listing refused") << "refuses listing" << "new.htm" << unlisted;
    QTest::newRow("a free name") << "" << "new.htm" << "Rename a.htm to new.htm succeeded";
}

// In the "hides dot files" row the listing leaves out .b.htm, yet answersNames stays true, so
// asking for the name still finds it.
void TestAidletEngine::remoteRenameNeedsTheServersWordThatTheNameIsFree()
{
    QFETCH(QString, server);
    QFETCH(QString, to);
    QFETCH(QString, said);
    m_remote->addFile(QStringLiteral("/www/a.htm"), "a");
    m_remote->addFile(QStringLiteral("/www/.b.htm"), "hidden");
    m_remote->listsDotFiles = server != QLatin1String("hides dot files");
    m_remote->answersNames = server != QLatin1String("can't answer");
    if (server == QLatin1String("cut by size"))
        m_remote->cutListings.insert(QStringLiteral("/www"));
    if (server == QLatin1String("refuses listing"))
        m_remote->failing.insert(QStringLiteral("LIST /www"));
    if (server == QLatin1String("cut by entries")) {
        QByteArray many;
        // k runs from 0 through MaxListingEntries, one entry more than the limit; the canned
        // listing returns Ok, so only its length marks it as cut.
        for (int k = 0; k <= MaxListingEntries; ++k)
            many += "-rw-r--r-- 1 u g 1 Jan 01 00:00 f" + QByteArray::number(k) + ".htm\r\n";
        m_remote->canned.insert(QStringLiteral("/www"), many);
    }
    // In every row .b.htm keeps its bytes, a.htm's bytes stay at a.htm unless the rename went
    // through, and RNFR is sent only then.
    const bool free = server.isEmpty();
    QCOMPARE(m_engine->RenameRemoteFile(QStringLiteral("a.htm"), to), free);
    QCOMPARE(m_status.last(), said);
    QCOMPARE(m_remote->files.value(QStringLiteral("/www/.b.htm")), QByteArray("hidden"));
    QCOMPARE(m_remote->files.value(free ? QStringLiteral("/www/new.htm") : QStringLiteral("/www/a.htm")), QByteArray("a"));
    QCOMPARE(m_remote->log.filter(QStringLiteral("RNFR")).size(), free ? 1 : 0);
}

// For an upload a name holding a backslash is passed over, for a download a failing RETR. In the
// last line, %1 is the local folder for an upload and /www for a download.
void TestAidletEngine::selectionGoesOnPastWhatIsPassedOver_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("last"); // the line that ends the command ("%1": the folder it started in)
    QTest::newRow("upload") << true << "Not transferred from %1: fold/a\\b.html";
    QTest::newRow("download") << false << "Not transferred from %1: fold/bad.html";
}

// Chosen are a folder and a file after it; the file must still be moved after an entry inside the
// folder is passed over.
void TestAidletEngine::selectionGoesOnPastWhatIsPassedOver()
{
    QFETCH(bool, upload);
    QFETCH(QString, last);
    m_engine->options.convertToLower = false;
    const QList<AidletEntry> chosen{{QStringLiteral("fold"), AidletEntry::Folder}, {QStringLiteral("z.html"), AidletEntry::File}};
    if (upload) {
        for (const char *f : {"fold/ok.html", "fold/a\\b.html", "z.html"})
            write(local(QString::fromLatin1(f)), f);
        QVERIFY(!m_engine->PutEntries(chosen));
        QCOMPARE(m_remote->files.value(QStringLiteral("/www/z.html")), QByteArray("z.html"));
        QCOMPARE(m_remote->files.value(QStringLiteral("/www/fold/ok.html")), QByteArray("fold/ok.html"));
        // Two files on the site: the name with the backslash never reached it.
        QCOMPARE(m_remote->files.size(), 2);
        QCOMPARE(m_status.last(), last.arg(QDir::cleanPath(local())));
    } else {
        for (const char *f : {"fold/ok.html", "fold/bad.html", "z.html"})
            m_remote->addFile(QStringLiteral("/www/") + QString::fromLatin1(f), f);
        m_remote->failing.insert(QStringLiteral("/www/fold/bad.html"));
        QVERIFY(!m_engine->GetEntries(chosen));
        QCOMPARE(read(local(QStringLiteral("z.html"))), QByteArray("z.html"));
        QCOMPARE(read(local(QStringLiteral("fold/ok.html"))), QByteArray("fold/ok.html"));
        QCOMPARE(m_status.last(), last.arg(QStringLiteral("/www")));
    }
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
}

// A failed STOR, unlike a passed-over name, stops the whole selection: c.htm is never sent, and
// the last line names both b.htm and c.htm as not transferred.
void TestAidletEngine::failedUploadNamesWhatItLeftUnsent()
{
    m_engine->options.convertToLower = false;
    for (const char *f : {"a.htm", "b.htm", "c.htm"})
        write(local(QString::fromLatin1(f)), f);
    m_remote->failing.insert(QStringLiteral("/www/b.htm"));
    const QList<AidletEntry> chosen{{QStringLiteral("a.htm"), AidletEntry::File},
                                    {QStringLiteral("b.htm"), AidletEntry::File},
                                    {QStringLiteral("c.htm"), AidletEntry::File}};
    QVERIFY(!m_engine->PutEntries(chosen));
    // The first failure stops the upload.
    QCOMPARE(m_remote->files.keys(), QStringList{"/www/a.htm"});
    QVERIFY(m_status.contains(QStringLiteral("Error while transferring b.htm")));
    QCOMPARE(m_status.last(), QStringLiteral("Not transferred from ") + QDir::cleanPath(local()) + QStringLiteral(": b.htm, c.htm"));
}

// Each row has two sources that land on one target name, by lower-casing on an upload or by the
// shown name on a download; the first chosen is written and the second refused, as "Index.HTML"
// and "index.html" both become "index.html".
void TestAidletEngine::twoNamesThatBecomeOneAreNeverWrittenOverEachOther_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QStringList>("files");   // on the sending side, each holding its own path
    QTest::addColumn<QStringList>("entries"); // chosen in this order; a "/" ends a folder's name
    QTest::addColumn<QString>("kept");        // the one file both would land on, with the first one's bytes
    QTest::addColumn<QString>("said");
    QTest::newRow("two files, lower-cased")
        << true << QStringList{"Index.HTML", "index.html"} << QStringList{"Index.HTML", "index.html"} << "Index.HTML"
        << "Error while transferring index.html: the same remote name as Index.HTML, sent before it";
    QTest::newRow("two folders, lower-cased")
        << true << QStringList{"Images/a.gif", "images/a.gif"} << QStringList{"Images/", "images/"} << "Images/a.gif"
        << "Error while transferring images: the same remote name as Images, sent before it";
    QTest::newRow("in a tree, lower-cased")
        << true << QStringList{"t/A.GIF", "t/a.gif"} << QStringList{"t/"} << "t/A.GIF"
        << "Error while transferring a.gif: the same remote name as t/A.GIF, sent before it";
    // The Latin-1 name is shown, and kept here, as the UTF-8 one is.
    const QString latin = FtpSession::nameFromBytes("caf\xe9.html"), utf = QStringLiteral("caf\u00E9.html");
    QTest::newRow("a name not UTF-8 and its twin")
        << false << QStringList{latin, utf} << QStringList{latin, utf} << latin
        << "Error during transfer of " + utf + ": the same local name as " + latin + ", fetched before it";
    const QString latinFolder = FtpSession::nameFromBytes("d\xe9"), utfFolder = QStringLiteral("d\u00E9");
    QTest::newRow("folders in a download")
        << false << QStringList{latinFolder + "/p.htm", utfFolder + "/p.htm"} << QStringList{latinFolder + "/", utfFolder + "/"}
        << latinFolder + "/p.htm" << "Error during transfer of " + utfFolder + ": the same local name as " + latinFolder + ", fetched before it";
}

// An entry ending in "/" becomes a folder with the slash dropped: "Images/" gives the folder
// Images.
void TestAidletEngine::twoNamesThatBecomeOneAreNeverWrittenOverEachOther()
{
    QFETCH(bool, upload);
    QFETCH(QStringList, files);
    QFETCH(QStringList, entries);
    QFETCH(QString, kept);
    QFETCH(QString, said);
    m_engine->options.convertToLower = upload;
    QList<AidletEntry> chosen;
    for (const QString &e : entries) {
        const bool folder = e.endsWith(QLatin1Char('/'));
        chosen << AidletEntry{folder ? e.chopped(1) : e, folder ? AidletEntry::Folder : AidletEntry::File};
    }
    for (const QString &f : files) {
        if (upload)
            write(local(f), f.toUtf8());
        else
            m_remote->addFile(QStringLiteral("/www/") + f, f.toUtf8());
    }
    QVERIFY(!(upload ? m_engine->PutEntries(chosen) : m_engine->GetEntries(chosen)));
    // An upload leaves one remote file, at kept lower-cased ("/www/index.html" for the first row),
    // holding the bytes of the file sent first.
    if (upload) {
        QCOMPARE(m_remote->files.keys(), QStringList{QStringLiteral("/www/") + kept.toLower()});
        QCOMPARE(m_remote->files.first(), kept.toUtf8());
    } else {
        // A download is checked at the shown form of kept, and the local folder must hold only one
        // top entry, so the second name made nothing beside it.
        const QString here = FtpSession::displayName(kept);
        QCOMPARE(read(local(here)), kept.toUtf8());
        QCOMPARE(QDir(local()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{here.section(QLatin1Char('/'), 0, 0)});
    }
    QVERIFY2(m_status.contains(said), qPrintable(m_status.join(QLatin1Char('\n'))));
    QVERIFY2(m_status.last().startsWith(QStringLiteral("Not transferred from ")), qPrintable(m_status.last()));
}

// A read-only local file is refused before any request: its bytes stay and no RETR is sent. Once
// owner-writable again, the same download replaces it.
void TestAidletEngine::downloadLeavesAReadOnlyFileAlone()
{
    m_remote->addFile(QStringLiteral("/www/page.htm"), "from the site");
    write(local(QStringLiteral("page.htm")), "mine");
    QVERIFY(QFile::setPermissions(local(QStringLiteral("page.htm")), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(!m_engine->GetRemoteFile(QStringLiteral("page.htm")));
    QCOMPARE(read(local(QStringLiteral("page.htm"))), QByteArray("mine"));
    QCOMPARE(m_status.last(), QStringLiteral("Error during transfer of page.htm: the local file page.htm is read-only"));
    QVERIFY(m_remote->log.filter(QStringLiteral("RETR")).isEmpty());
    // Made writable again, it takes what comes.
    QVERIFY(QFile::setPermissions(local(QStringLiteral("page.htm")), QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(m_engine->GetRemoteFile(QStringLiteral("page.htm")));
    QCOMPARE(read(local(QStringLiteral("page.htm"))), QByteArray("from the site"));
}

// A local folder where the file would go is refused with a reason, and the file inside it keeps
// its bytes.
void TestAidletEngine::downloadOntoAFolderSaysWhy()
{
    m_remote->addFile(QStringLiteral("/www/page.htm"), "from the site");
    write(local(QStringLiteral("page.htm/inside.htm")), "mine");
    QVERIFY(!m_engine->GetRemoteFile(QStringLiteral("page.htm")));
    QCOMPARE(m_status.last(), QStringLiteral("Error during transfer of page.htm: the local page.htm is a folder"));
    QCOMPARE(read(local(QStringLiteral("page.htm/inside.htm"))), QByteArray("mine"));
}

// The hooks stand in for the progress row: transferStarts gives the name, transferEnds asks to
// cancel just after 1.htm, so only one STOR is expected.
void TestAidletEngine::cancelStopsTheCommand()
{
    write(local(QStringLiteral("t/1.htm")), "1");
    write(local(QStringLiteral("t/2.htm")), "2");
    m_engine->options.convertToLower = false;
    // The cancel comes as the first file's transfer ends.
    QString moving;
    m_engine->transferStarts = [&](const QString &name) { moving = name; };
    m_engine->transferEnds = [&] {
        if (moving == QLatin1String("1.htm"))
            m_engine->requestCancel();
    };
    QVERIFY(!m_engine->PutLocalDir(QStringLiteral("t")));
    QCOMPARE(m_remote->log.filter(QStringLiteral("STOR")).size(), 1);
    QVERIFY(m_status.contains(QStringLiteral("Transfer of 1.htm cancelled")));
}

// after is compared with the name given to transferStarts; in the last row it is a folder's path,
// as listings report themselves there, so no file is fetched by the time of the cancel.
void TestAidletEngine::cancelledTreeEndsWhereItStarted_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("after"); // the cancel comes as this transfer or listing ends
    QTest::addColumn<int>("moved");     // files sent or fetched by then
    QTest::newRow("download, two folders down") << false << "1.htm" << 1;
    QTest::newRow("upload, two folders down") << true << "1.htm" << 1;
    QTest::newRow("download, listing its way down") << false << "/www/t/a" << 0;
}

// Both sides get t/a/b with two files; for a download the local copy is removed so all of it must
// come from the site. Wherever the cancel comes, both sides must end where the command began.
void TestAidletEngine::cancelledTreeEndsWhereItStarted()
{
    QFETCH(bool, upload);
    QFETCH(QString, after);
    QFETCH(int, moved);
    m_engine->options.convertToLower = false;
    for (const QString &file : {QStringLiteral("t/a/b/1.htm"), QStringLiteral("t/a/b/2.htm")}) {
        m_remote->addFile(QStringLiteral("/www/") + file, "r");
        write(local(file), "l");
    }
    if (!upload)
        QVERIFY(QDir(local(QStringLiteral("t"))).removeRecursively());
    // Listings on the way show as transfers do, and can be cancelled as they can.
    QString moving;
    m_engine->transferStarts = [&](const QString &name) { moving = name; };
    m_engine->transferEnds = [&] {
        if (moving == after)
            m_engine->requestCancel();
    };
    QVERIFY(!(upload ? m_engine->PutLocalDir(QStringLiteral("t")) : m_engine->GetRemoteDir(QStringLiteral("t"))));
    // Counts the requests of the moving kind against the row's moved.
    QCOMPARE(m_remote->log.filter(upload ? QStringLiteral("STOR") : QStringLiteral("RETR")).size(), moved);
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
}

void TestAidletEngine::nothingGoesToTheSiteAfterACancel_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("cancelIn"); // the request the cancel comes in
    QTest::newRow("upload of two files") << "put" << "STOR /www/1.htm";
    QTest::newRow("upload of a tree") << "put tree" << "STOR /www/t/1.htm";
    QTest::newRow("download of two files") << "get" << "RETR /www/1.htm";
    QTest::newRow("download of a tree") << "get tree" << "RETR /www/t/1.htm";
    QTest::newRow("delete of a tree") << "delete tree" << "DELE /www/t/1.htm";
}

void TestAidletEngine::nothingGoesToTheSiteAfterACancel()
{
    // The connection is gone after a cancel, and on a dead network a new one
    // would hold the command for the connect limit: the command ends where
    // it started without another request, the pane listed by the next one.
    QFETCH(QString, command);
    QFETCH(QString, cancelIn);
    m_engine->options.convertToLower = false;
    for (const QString &file : {QStringLiteral("1.htm"), QStringLiteral("2.htm"), QStringLiteral("t/1.htm"), QStringLiteral("t/2.htm")}) {
        m_remote->addFile(QStringLiteral("/www/") + file, "r");
        write(local(file), "l");
    }
    // sent stays -1 until the row's request ends; then it takes the log's length and the cancel is
    // asked once.
    qsizetype sent = -1;
    m_engine->transferEnds = [&] {
        if (sent < 0 && !m_remote->log.isEmpty() && m_remote->log.last() == cancelIn) {
            sent = m_remote->log.size();
            m_engine->requestCancel();
        }
    };
    const QList<AidletEntry> files{{QStringLiteral("1.htm"), AidletEntry::File}, {QStringLiteral("2.htm"), AidletEntry::File}};
    if (command == QLatin1String("put"))
        QVERIFY(!m_engine->PutEntries(files));
    else if (command == QLatin1String("put tree"))
        QVERIFY(!m_engine->PutLocalDir(QStringLiteral("t")));
    else if (command == QLatin1String("get"))
        QVERIFY(!m_engine->GetEntries(files));
    else if (command == QLatin1String("get tree"))
        QVERIFY(!m_engine->GetRemoteDir(QStringLiteral("t")));
    else
        QVERIFY(!m_engine->DeleteRemoteDir(QStringLiteral("t")));
    // sent > 0 shows the cancel point was reached; every log line after it would be a request made
    // after the cancel.
    QVERIFY(sent > 0);
    QCOMPARE(m_remote->log.mid(sent), QStringList());
    // The fake's returnTo moves its folder without a log line, so the engine can be back in /www
    // while the log stays empty after sent.
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
}

// Each row runs one command that sends at least one request.
void TestAidletEngine::everyRequestShowsTheCancelRow_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("make folder") << "mkdir";
    QTest::newRow("delete file") << "delete";
    QTest::newRow("remove folder") << "rmdir";
    QTest::newRow("rename") << "rename";
    QTest::newRow("change folder") << "cd";
    QTest::newRow("delete a tree") << "delete tree";
    QTest::newRow("upload a tree") << "put tree";
    QTest::newRow("download a tree") << "get tree";
}

// shown and hidden take the log's length each time the row appears and goes; every log index k
// must fall inside some span, as shown 0 and hidden 2 cover the requests at 0 and 1.
void TestAidletEngine::everyRequestShowsTheCancelRow()
{
    // A server may take a minute to answer any request: each one can be cancelled.
    QFETCH(QString, command);
    m_engine->options.convertToLower = false;
    for (const QString &file : {QStringLiteral("1.htm"), QStringLiteral("t/a/1.htm"), QStringLiteral("t/2.htm")}) {
        m_remote->addFile(QStringLiteral("/www/") + file, "r");
        write(local(file), "l");
    }
    m_remote->addFolder(QStringLiteral("/www/empty"));
    // Where the site's log stood as the row came up and as it went.
    QList<qsizetype> shown, hidden;
    m_engine->transferStarts = [&](const QString &) { shown << m_remote->log.size(); };
    m_engine->transferEnds = [&] { hidden << m_remote->log.size(); };
    bool done = false;
    if (command == QLatin1String("mkdir"))
        done = m_engine->MakeRemoteDir(QStringLiteral("new"));
    else if (command == QLatin1String("delete"))
        done = m_engine->DeleteRemoteFile(QStringLiteral("1.htm"));
    else if (command == QLatin1String("rmdir"))
        done = m_engine->RemoveRemoteDir(QStringLiteral("empty"));
    else if (command == QLatin1String("rename"))
        done = m_engine->RenameRemoteFile(QStringLiteral("1.htm"), QStringLiteral("3.htm"));
    else if (command == QLatin1String("cd"))
        done = m_engine->ChangeRemoteDir(QStringLiteral("t"));
    else if (command == QLatin1String("delete tree"))
        done = m_engine->DeleteRemoteDir(QStringLiteral("t"));
    else if (command == QLatin1String("put tree"))
        done = m_engine->PutLocalDir(QStringLiteral("t"));
    else
        done = QDir(local(QStringLiteral("t"))).removeRecursively() && m_engine->GetRemoteDir(QStringLiteral("t"));
    QVERIFY(done);
    QVERIFY(!m_remote->log.isEmpty());
    // Each appearance of the row must be matched by its going.
    QCOMPARE(shown.size(), hidden.size());
    for (qsizetype k = 0; k < m_remote->log.size(); ++k) {
        bool within = false;
        for (qsizetype r = 0; r < shown.size(); ++r)
            within = within || (shown.at(r) <= k && k < hidden.at(r));
        QVERIFY2(within, qPrintable(m_remote->log.at(k)));
    }
}

// Builds t/f.htm, t/s/f.htm and so on, one level per depth, each file holding its depth: with a
// limit of 3, files sit at depths 1 to 4 and path ends as "t/s/s/s".
void TestAidletEngine::uploadPassesOverFoldersTooDeep()
{
    // One folder more than a tree transfer enters, a file at every level.
    QString path = QStringLiteral("t");
    for (int depth = 1; depth <= AidletEngine::MaxTreeDepth + 1; ++depth) {
        write(local(path + QStringLiteral("/f.htm")), QByteArray::number(depth));
        if (depth <= AidletEngine::MaxTreeDepth)
            path += QStringLiteral("/s");
    }
    write(local(QStringLiteral("t/z.htm")), "z");
    QVERIFY(!m_engine->PutLocalDir(QStringLiteral("t")));
    // The deepest folder sent: "/www/t" with MaxTreeDepth - 1 "/s" parts, holding the file of
    // depth MaxTreeDepth; its own "s" is never made.
    const QString deepest = QStringLiteral("/www/t") + QStringLiteral("/s").repeated(AidletEngine::MaxTreeDepth - 1);
    QCOMPARE(m_remote->files.value(deepest + QStringLiteral("/f.htm")), QByteArray::number(AidletEngine::MaxTreeDepth));
    QVERIFY(!m_remote->folders.contains(deepest + QStringLiteral("/s")));
    QCOMPARE(m_remote->files.value(QStringLiteral("/www/t/z.htm")), QByteArray("z"));
    // MaxTreeDepth files, one per level sent, plus z.htm.
    QCOMPARE(m_remote->files.size(), AidletEngine::MaxTreeDepth + 1);
    QVERIFY(m_status.contains(QDir::cleanPath(local(path)) + QStringLiteral(" not transferred: it lies more than 100 folders deep")));
    // The last line names the passed-over folder relative to where the command started.
    QCOMPARE(m_status.last(), QStringLiteral("Not transferred from t: ") + path);
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
}

// A tab in the name is refused before anything reaches the site: the fake's log stays empty.
void TestAidletEngine::uploadOfANameWithAControlCharacterSaysWhy()
{
    write(local(QStringLiteral("tab\there.htm")), "t");
    m_engine->options.convertToLower = false;
    QVERIFY(!m_engine->PutLocalFile(QStringLiteral("tab\there.htm")));
    QCOMPARE(m_status.last(), QStringLiteral("Error while transferring tab\there.htm: its name can't be transferred (a control "
                                             "character, \"/\" or \"\\\" in the name, or a name of more than 255 bytes)"));
    QVERIFY(m_remote->log.isEmpty());
}

// Rows check that a name the site can't take is refused whole, never cut down: "z\b.htm" must not
// become "b.htm" and replace the site's own b.htm, which keeps "server" in every row.
void TestAidletEngine::namesGoWholeOrNotAtAll_data()
{
    QTest::addColumn<QStringList>("local"); // each file holds its own path
    QTest::addColumn<bool>("tree");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("remote"); // every remote file afterwards, as path=bytes
    QTest::addColumn<QString>("said");
    const QString refused = QStringLiteral(": its name can't be transferred (a control character, \"/\" or \"\\\" in the "
                                           "name, or a name of more than 255 bytes)");
    QTest::newRow("a file beside its namesake")
        << QStringList{"b.htm", "z\\b.htm"} << false << "z\\b.htm" << QStringList{"/www/b.htm=server"}
        << "Error while transferring z\\b.htm" + refused;
    QTest::newRow("in a tree, the rest goes on")
        << QStringList{"t/b.htm", "t/z\\b.htm"} << true << "t" << QStringList{"/www/b.htm=server", "/www/t/b.htm=t/b.htm"}
        << "Not transferred from t: t/z\\b.htm";
    QTest::newRow("a folder in a tree")
        << QStringList{"t/a.htm", "t/z\\s/b.htm"} << true << "t" << QStringList{"/www/b.htm=server", "/www/t/a.htm=t/a.htm"}
        << "Not transferred from t: t/z\\s";
    QTest::newRow("the tree itself") << QStringList{"z\\t/b.htm"} << true << "z\\t" << QStringList{"/www/b.htm=server"}
                                     << "Error while transferring z\\t" + refused;
    // "\u023A" takes 2 bytes, its lower case 3: 244 bytes here, 364 on the site.
    QTest::newRow("too long once lower-cased") << QStringList{QString(120, QChar(0x23A)) + ".htm"} << false
                                               << QString(120, QChar(0x23A)) + ".htm" << QStringList{"/www/b.htm=server"}
                                               << "Error while transferring " + QString(120, QChar(0x23A)) + ".htm" + refused;
}

void TestAidletEngine::namesGoWholeOrNotAtAll()
{
    QFETCH(QStringList, local);
    QFETCH(bool, tree);
    QFETCH(QString, chosen);
    QFETCH(QStringList, remote);
    QFETCH(QString, said);
    // The site's own b.htm is what a cut name would replace. Below, this->local is needed since
    // the fetched list named local hides the member function.
    m_remote->addFile(QStringLiteral("/www/b.htm"), "server");
    for (const QString &file : local)
        write(this->local(file), file.toUtf8());
    // Lower case only where a row's name needs it to grow past the limit.
    m_engine->options.convertToLower = QTest::currentDataTag() == QLatin1String("too long once lower-cased");
    // A tree goes by PutLocalDir, a single file by PutLocalFile; either way the command must
    // report failure.
    QVERIFY(!(tree ? m_engine->PutLocalDir(chosen) : m_engine->PutLocalFile(chosen)));
    // got is built in QMap key order, so each row lists its remote files sorted by path.
    QStringList got;
    for (auto it = m_remote->files.cbegin(); it != m_remote->files.cend(); ++it)
        got << it.key() + QLatin1Char('=') + QString::fromUtf8(it.value());
    QCOMPARE(got, remote);
    QVERIFY2(m_status.contains(said), qPrintable(m_status.join(QLatin1Char('\n'))));
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
}

// A download names the folder relative to where it started, 101 "d"s in all; a remote delete names
// the absolute path, "/www" and 101 "/d" parts.
void TestAidletEngine::selfListingFolderStopsAtTheDepthLimit_data()
{
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("said");
    const QString depth = QStringLiteral(": it lies more than 100 folders deep");
    QTest::newRow("download") << false << QStringLiteral("d/").repeated(100) + "d not transferred" + depth;
    QTest::newRow("remote delete") << true << "/www" + QStringLiteral("/d").repeated(101) + " not deleted" + depth;
}

// selfListing makes /www/d list a "d" inside itself at every depth, and real() maps each deeper
// path back, so the walk could go on without end; it must stop at the depth limit.
void TestAidletEngine::selfListingFolderStopsAtTheDepthLimit()
{
    QFETCH(bool, remove);
    QFETCH(QString, said);
    m_remote->addFile(QStringLiteral("/www/d/page.htm"), "page");
    m_remote->selfListing = QStringLiteral("/www/d");
    QVERIFY(m_engine->ListRemoteDir());
    QVERIFY(!(remove ? m_engine->DeleteRemoteDir(QStringLiteral("d")) : m_engine->GetRemoteDir(QStringLiteral("d"))));
    QVERIFY2(m_status.contains(said), qPrintable(m_status.mid(m_status.size() - 5).join(QLatin1Char('\n'))));
    // Nothing went from the site, and both sides are back where the command started.
    QCOMPARE(m_remote->files.keys(), QStringList{"/www/d/page.htm"});
    // Neither DELE nor RMD is sent: reaching the limit must stop a remote delete before anything
    // is removed.
    QVERIFY(m_remote->log.filter(QRegularExpression(QStringLiteral("^(DELE|RMD) "))).isEmpty());
    QCOMPARE(m_remote->folder, QStringLiteral("/www"));
    QCOMPARE(m_engine->localFolder(), QDir::cleanPath(local()));
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestAidletEngine)
#include "tst_aidletengine.moc"
