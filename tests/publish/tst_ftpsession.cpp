// The FTP session against a real server on loopback.
#include "FileIO.h"
#include "FileSizeLimit.h"
#include "FtpSession.h"
#include "FtpTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {
// Drives FtpSession against a real FTP test server on loopback, one Qt Test slot per behaviour:
// login, text and binary sends, replacement through hidden partial files, server refusals reported
// word for word, cancellation, local file modes, name length limits, listing limits and wiping the
// password from memory. One FtpTestServer, started in initTestCase, serves the whole run, and init
// gives each test a fresh session. A few tests start their own server with a command log, so they
// can act when it holds a reply. The user name chosen at login picks how the server behaves (rw,
// ro, drop, full, slow, hold, endless and others). Helpers in the anonymous namespace read and
// write files directly, both locally and under the server's root, to set up and check what the
// session did.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Truncates so a shorter new content never keeps the tail of an older file. QVERIFY returns from
// this helper only, so a failed open ends this call but not the calling test.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Builds a test pattern with a long period. The i / 251 term shifts the step-7 sequence once every
// 251 bytes, so the data does not simply repeat every 256 bytes. For example, i = 1 gives 7 and i
// = 251 gives 1758 mod 256 = 222. A truncated or misordered transfer therefore compares unequal.
QByteArray bigBytes(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 7 + i / 251);
    return b;
}

// Whether the process's writable memory holds `text` (as UTF-8 or UTF-16).
// The text is kept masked here, and memory is read through one buffer of its
// own that is wiped after, so the search finds no copy it made itself.
bool inMemory(const QByteArray &masked)
{
    // Unmasks one byte at a time on demand, so the plain text never exists as a whole inside this
    // function.
    const auto plain = [&](qsizetype i) { return char(masked[i] ^ 0x5A); };
    QFile maps(QStringLiteral("/proc/self/maps"));
    // With no map to read, the answer is true, so a "not in memory" check fails instead of passing
    // without looking.
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    constexpr size_t chunk = 1 << 20;
    // A private anonymous mapping serves as the one read buffer, so no heap buffer of QByteArray
    // holds a copy of the scanned bytes.
    auto *buffer = static_cast<char *>(::mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (mem < 0 || buffer == MAP_FAILED)
        return true;
    // Two bytes per character covers the UTF-16 form, the longer of the two. Chunks overlap by
    // this much, so a match that straddles a chunk boundary is found whole in the next chunk.
    const qsizetype overlap = masked.size() * 2;
    bool found = false;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // Skips entries that are not writable and those whose line contains "[v". Once a match is
        // found, the remaining lines are passed over.
        if (found || f.size() < 2 || !f[1].startsWith("rw") || line.contains("[v"))
            continue;
        const QList<QByteArray> range = f[0].split('-');
        const quint64 from = range[0].toULongLong(nullptr, 16), to = range.value(1).toULongLong(nullptr, 16);
        // Each step advances by a chunk less the overlap. For an 8-byte text the overlap is 16, so
        // reads start at from, from + 1048560, and so on.
        for (quint64 at = from; !found && at < to; at += chunk - size_t(overlap)) {
            // The last read of a region is clamped to its end. A failed pread gives -1, so the
            // inner scan does not run and the break below ends the region.
            const ssize_t got = ::pread(mem, buffer, size_t(std::min<quint64>(chunk, to - at)), off_t(at));
            // Stops where fewer than overlap bytes remain. This keeps buffer[i + 2k + 1] inside
            // what was read for the UTF-16 test.
            for (ssize_t i = 0; !found && i + overlap <= got; ++i) {
                if (buffer[i] != plain(0))
                    continue;
                bool asUtf8 = true, asUtf16 = true;
                for (qsizetype k = 0; k < masked.size() && (asUtf8 || asUtf16); ++k) {
                    asUtf8 = asUtf8 && buffer[i + k] == plain(k);
                    // Matches UTF-16LE only when each character is one byte followed by a zero
                    // byte, which covers text that fits in one byte per character.
                    asUtf16 = asUtf16 && buffer[i + 2 * k] == plain(k) && buffer[i + 2 * k + 1] == 0;
                }
                found = asUtf8 || asUtf16;
            }
            if (got < ssize_t(chunk))
                break;
        }
    }
    // Wipes the buffer before unmapping, so any match copied into it does not linger for later
    // scans.
    explicit_bzero(buffer, chunk);
    ::munmap(buffer, chunk);
    ::close(mem);
    return found;
}

QStringList leftovers(const QString &folder)
{
    // Partial transfers are hidden files that start with a dot and end in ".quire-part" (see the
    // short-name check in partialNameFitsTheSystemsLimit). Listing them shows whether a transfer
    // left anything behind.
    return QDir(folder).entryList(QStringList{QStringLiteral(".*.quire-part")}, QDir::Files | QDir::Hidden);
}
} // namespace

class TestFtpSession : public QObject {
    Q_OBJECT
private slots:
    // Started once for the whole run, so files written under server.root() by one test stay there
    // for later ones. Tests therefore use file names of their own.
    void initTestCase() { START_FTP_SERVER(server, {QStringLiteral("--rate"), QStringLiteral("40000")}); }
    void init()
    {
        // Each test gets a new session, so a cancel, an error or a connection from one test cannot
        // carry into the next.
        session = std::make_unique<FtpSession>();
        session->setTimeouts({5, 5});
    }
    void cleanup() { session.reset(); }

    void loginNeedsTheRightPassword();
    void sendsWholeFilesInEitherType();
    void sendsOneCrLfPerLineEndInText_data();
    void sendsOneCrLfPerLineEndInText();
    void failedSendsLeaveTheOldFileWhole_data();
    void failedSendsLeaveTheOldFileWhole();
    void refusedRenameLeavesNothingHalfSent();
    void serverRefusalIsTold_data();
    void serverRefusalIsTold();
    void partLeftByAnInterruptedSendGoesWithTheNextSend();
    void usersOwnPartFilesAreLeftAlone();
    void hiddenEntriesAreListedAndAnsweredFor_data();
    void hiddenEntriesAreListedAndAnsweredFor();
    void cancelStopsASlowSendAndLeavesTheOldFile();
    void cancelAnswersWhileTheServerHoldsItsReply_data();
    void cancelAnswersWhileTheServerHoldsItsReply();
    void cancelOnADeadNetworkGivesTheRemovalASecond_data();
    void cancelOnADeadNetworkGivesTheRemovalASecond();
    void refusedCommandSaysWhy_data();
    void refusedCommandSaysWhy();
    void earlierRefusalIsNotTheReasonForABrokenConnection();
    void fetchesIntoPlaceOnlyWhenComplete();
    void downloadsGetTheModeOfANewFile();
    void downloadReplacesWhatAnInterruptedOneLeft();
    void downloadOnAFullDiskSaysWhy();
    void foldersAndNames();
    void refusesLineBreaksInArguments();
    void partialNameFitsTheSystemsLimit_data();
    void partialNameFitsTheSystemsLimit();
    void namesAtTheSystemsLimitGoBothWays_data();
    void namesAtTheSystemsLimitGoBothWays();
    void endlessListingStopsAtItsLimit();
    void cancelEndsAListingAtOnce();
    void passwordLeavesMemoryWithTheSession();

private:
    // Shared by every test. The local temporary folder below is shared as well and lasts for the
    // whole run.
    FtpTestServer server;
    std::unique_ptr<FtpSession> session;
    QTemporaryDir local;
};

void TestFtpSession::loginNeedsTheRightPassword()
{
    // A wrong password gives Failed, not ConnectionFailed, because the server was reached.
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), QStringLiteral("wrong")), int(FtpSession::Failed));
    QVERIFY(!session->isConnected());
    // Nothing listens on loopback port 1, so the connect itself is refused and the result is
    // ConnectionFailed.
    QCOMPARE(session->connectTo(QStringLiteral("127.0.0.1:1"), QStringLiteral("rw"), FtpTestServer::Password),
             int(FtpSession::ConnectionFailed));
    // Spaces around the address are accepted, so the session trims it before connecting.
    QCOMPARE(session->connectTo(QStringLiteral(" ") + server.address() + QStringLiteral(" "), QStringLiteral("rw"),
                                FtpTestServer::Password),
             int(FtpSession::Ok));
    QVERIFY(session->isConnected());
    QCOMPARE(session->currentFolder(), QStringLiteral("/"));
}

void TestFtpSession::sendsWholeFilesInEitherType()
{
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    // 70000 bytes, more than one read of a typical buffer, so several progress reports are made.
    const QByteArray binary = bigBytes(70000);
    write(local.filePath(QStringLiteral("logo.gif")), binary);
    QSignalSpy progress(session.get(), &FtpSession::progress);
    QCOMPARE(session->put(local.filePath(QStringLiteral("logo.gif")), QStringLiteral("logo.gif"), FtpSession::Type::Binary),
             int(FtpSession::Ok));
    QCOMPARE(read(server.remote(QStringLiteral("logo.gif"))), binary);
    QVERIFY(!progress.isEmpty());
    // The first argument of the last progress report is the bytes sent so far, which must reach
    // the full size.
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(binary.size()));
    QVERIFY(leftovers(server.root()).isEmpty());
}

void TestFtpSession::sendsOneCrLfPerLineEndInText_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("wire");
    // In text type every line end becomes CR LF on the wire: a lone LF, a lone CR or an existing
    // CR LF. For example, "a\nb\nc\n" (6 bytes) is sent as 9 bytes. A final line without an end
    // gets none.
    QTest::newRow("text, LF") << true << QByteArray("a\nb\nc\n") << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("text, CR LF") << true << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("text, mixed, no last end") << true << QByteArray("#!/usr/bin/perl\r\nx\ny")
                                              << QByteArray("#!/usr/bin/perl\r\nx\r\ny");
    QTest::newRow("text, CR alone") << true << QByteArray("a\rb\rc\r") << QByteArray("a\r\nb\r\nc\r\n");
    // "\r\r\n" is a lone CR followed by a CR LF, so it becomes two line ends, "\r\n\r\n". The
    // trailing lone CR also becomes CR LF.
    QTest::newRow("text, a CR alone among the others") << true << QByteArray("a\r\nb\rc\nd\r\r\ne\r")
                                                       << QByteArray("a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
    // Binary type sends the bytes unchanged, including a stray LF CR pair.
    QTest::newRow("binary, CR LF") << false << QByteArray("a\r\nb\n\r") << QByteArray("a\r\nb\n\r");
    QTest::newRow("binary, LF") << false << QByteArray("a\nb\n") << QByteArray("a\nb\n");
}

void TestFtpSession::sendsOneCrLfPerLineEndInText()
{
    // The server stores the bytes as they came over the wire.
    QFETCH(bool, text);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, wire);
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    write(local.filePath(QStringLiteral("page.cgi")), file);
    QSignalSpy progress(session.get(), &FtpSession::progress);
    QCOMPARE(session->put(local.filePath(QStringLiteral("page.cgi")), QStringLiteral("page.cgi"),
                          text ? FtpSession::Type::Text : FtpSession::Type::Binary),
             int(FtpSession::Ok));
    QCOMPARE(read(server.remote(QStringLiteral("page.cgi"))), wire);
    // The local file is only read and must not be rewritten by the conversion.
    QCOMPARE(read(local.filePath(QStringLiteral("page.cgi"))), file);
    // The progress counts the bytes sent against the bytes to send: it ends at 100%.
    QVERIFY(!progress.isEmpty());
    for (const QList<QVariant> &report : progress)
        QVERIFY2(report.at(0).toLongLong() <= report.at(1).toLongLong() && report.at(2).toInt() <= 100,
                 qPrintable(QStringLiteral("%1 of %2").arg(report.at(0).toLongLong()).arg(report.at(1).toLongLong())));
    // The total to send is the converted wire size, not the file size. For "a\nb\nc\n", both
    // copied and total end at 9, not 6.
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(wire.size()));
    QCOMPARE(progress.last().at(1).toLongLong(), qint64(wire.size()));
}

void TestFtpSession::failedSendsLeaveTheOldFileWhole_data()
{
    QTest::addColumn<QString>("user");
    // Each user makes the server fail in a different way: permission refused, data connection cut,
    // or no room left.
    QTest::newRow("read only") << "ro";
    QTest::newRow("data connection dropped") << "drop";
    QTest::newRow("server disk full") << "full";
}

void TestFtpSession::failedSendsLeaveTheOldFileWhole()
{
    QFETCH(QString, user);
    const QString name = QStringLiteral("keep-") + user + QStringLiteral(".gif");
    write(server.remote(name), "the good page");
    write(local.filePath(name), bigBytes(50000));
    QCOMPARE(session->connectTo(server.address(), user, FtpTestServer::Password), int(FtpSession::Ok));
    const int r = session->put(local.filePath(name), name, FtpSession::Type::Binary);
    // Only the outcome matters here; the kind of failure differs by row.
    QVERIFY(r != FtpSession::Ok);
    // The old content stays because the new data go to a partial name first. The partial is
    // removed when the send fails, so there are no leftovers.
    QCOMPARE(read(server.remote(name)), QByteArray("the good page"));
    QVERIFY(leftovers(server.root()).isEmpty());
}

void TestFtpSession::refusedRenameLeavesNothingHalfSent()
{
    // The data all arrive, but the server won't put them in place: a folder has the name.
    QVERIFY(QDir().mkpath(server.remote(QStringLiteral("taken/inside"))));
    write(local.filePath(QStringLiteral("taken")), bigBytes(30000));
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    QCOMPARE(session->put(local.filePath(QStringLiteral("taken")), QStringLiteral("taken"), FtpSession::Type::Binary),
             int(FtpSession::Failed));
    // The folder survives and the removed partial file leaves nothing behind.
    QVERIFY(QFileInfo(server.remote(QStringLiteral("taken/inside"))).isDir());
    QVERIFY(leftovers(server.root()).isEmpty());
    // The connection is still good for the next send.
    write(local.filePath(QStringLiteral("next.gif")), "next");
    QCOMPARE(session->put(local.filePath(QStringLiteral("next.gif")), QStringLiteral("next.gif"), FtpSession::Type::Binary),
             int(FtpSession::Ok));
    QCOMPARE(read(server.remote(QStringLiteral("next.gif"))), QByteArray("next"));
}

void TestFtpSession::serverRefusalIsTold_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("reply"); // the server's own words
    // The expected error is the server's full reply line, code included.
    QTest::newRow("send to a read-only site") << "ro" << "put" << "550 Not enough privileges.";
    QTest::newRow("fetch of a missing file") << "rw" << "get" << "550 No such file or directory.";
    QTest::newRow("listing of a missing folder") << "rw" << "list" << "550 No such file or directory.";
}

void TestFtpSession::serverRefusalIsTold()
{
    QFETCH(QString, user);
    QFETCH(QString, request);
    QFETCH(QString, reply);
    write(local.filePath(QStringLiteral("page.htm")), "page");
    QCOMPARE(session->connectTo(server.address(), user, FtpTestServer::Password), int(FtpSession::Ok));
    QByteArray listing;
    // Picks one of three requests per row. A get into a missing source and a list of a missing
    // folder must fail like a refused put.
    const int r = request == QLatin1String("put")
                      ? session->put(local.filePath(QStringLiteral("page.htm")), QStringLiteral("page.htm"), FtpSession::Type::Text)
                  : request == QLatin1String("get")
                      ? session->get(QStringLiteral("missing.htm"), local.filePath(QStringLiteral("missing.htm")),
                                     FtpSession::Type::Binary)
                      : session->list(QStringLiteral("/missing"), listing);
    QCOMPARE(r, int(FtpSession::Failed));
    QCOMPARE(session->lastError(), reply);
}

void TestFtpSession::partLeftByAnInterruptedSendGoesWithTheNextSend()
{
    // As a send cut off with the program or the server leaves it.
    write(server.remote(FtpSession::partialName(QStringLiteral("again.htm"))), bigBytes(3000));
    write(local.filePath(QStringLiteral("again.htm")), "<p>whole</p>");
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    QCOMPARE(session->put(local.filePath(QStringLiteral("again.htm")), QStringLiteral("again.htm"), FtpSession::Type::Binary),
             int(FtpSession::Ok));
    // The result is exactly the new 12 bytes, so the old partial was replaced or truncated, not
    // appended to.
    QCOMPARE(read(server.remote(QStringLiteral("again.htm"))), QByteArray("<p>whole</p>"));
    QVERIFY(leftovers(server.root()).isEmpty());
}

void TestFtpSession::usersOwnPartFilesAreLeftAlone()
{
    // Files of the user's that look like a transfer's leftovers, on both sides.
    QVERIFY(QDir().mkpath(server.remote(QStringLiteral("own"))));
    QVERIFY(QDir().mkpath(local.filePath(QStringLiteral("own"))));
    // ".part" without the "quire" prefix does not match the session's partial-name pattern, so
    // these files belong to the user and must survive both directions.
    write(server.remote(QStringLiteral("own/.mine.htm.part")), "the site's own");
    write(local.filePath(QStringLiteral("own/.mine.htm.part")), "the user's own");
    write(local.filePath(QStringLiteral("own/mine.htm")), "<p>mine</p>");
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    // The remote path is absolute, while the current folder stays "/".
    QCOMPARE(session->put(local.filePath(QStringLiteral("own/mine.htm")), QStringLiteral("/own/mine.htm"), FtpSession::Type::Binary),
             int(FtpSession::Ok));
    // Changes the remote copy, so the get below has to fetch something new.
    write(server.remote(QStringLiteral("own/mine.htm")), "<p>changed there</p>");
    QCOMPARE(session->get(QStringLiteral("/own/mine.htm"), local.filePath(QStringLiteral("own/mine.htm")), FtpSession::Type::Binary),
             int(FtpSession::Ok));
    QCOMPARE(read(local.filePath(QStringLiteral("own/mine.htm"))), QByteArray("<p>changed there</p>"));
    QCOMPARE(read(server.remote(QStringLiteral("own/.mine.htm.part"))), QByteArray("the site's own"));
    QCOMPARE(read(local.filePath(QStringLiteral("own/.mine.htm.part"))), QByteArray("the user's own"));
    // Checked per folder, because leftovers lists only one folder and "own" is not the root.
    QCOMPARE(leftovers(server.remote(QStringLiteral("own"))), QStringList());
    QCOMPARE(leftovers(local.filePath(QStringLiteral("own"))), QStringList());
}

void TestFtpSession::hiddenEntriesAreListedAndAnsweredFor_data()
{
    // A server that lists dot files only when asked, and knows no MLST; a stock one.
    QTest::addColumn<QString>("user");
    // askdots lists dot files only when asked and has no MLST. The session must still show them
    // and answer for them.
    QTest::newRow("dot files when asked") << "askdots";
    QTest::newRow("dot files always") << "rw";
}

void TestFtpSession::hiddenEntriesAreListedAndAnsweredFor()
{
    QFETCH(QString, user);
    QVERIFY(QDir().mkpath(server.remote(QStringLiteral("shown/.hidden"))));
    write(server.remote(QStringLiteral("shown/.htaccess")), "deny");
    write(server.remote(QStringLiteral("shown/index.htm")), "home");
    QCOMPARE(session->connectTo(server.address(), user, FtpTestServer::Password), int(FtpSession::Ok));
    // Moves into the folder before listing by absolute path, which checks that the listing does
    // not depend on the current folder.
    QCOMPARE(session->changeFolder(QStringLiteral("/shown")), int(FtpSession::Ok));
    // Lists twice, so the second listing on the same connection must agree with the first.
    for (int turn = 0; turn < 2; ++turn) {
        QByteArray listing;
        QCOMPARE(session->list(QStringLiteral("/shown"), listing), int(FtpSession::Ok));
        QStringList names;
        for (const QByteArray &line : listing.trimmed().split('\n'))
            names << QString::fromUtf8(line.trimmed()).section(QLatin1Char(' '), -1);
        names.sort();
        QCOMPARE(names, QStringList({".hidden", ".htaccess", "index.htm"}));
    }
    const std::pair<const char *, bool> names[] = {
        {".htaccess", true}, {"/shown/.hidden", true}, {"index.htm", true}, {".htaccess.old", false}, {"/shown/.hidden/none", false}};
    for (const auto &[path, there] : names) {
        FtpSession::Entry entry = FtpSession::Entry::Unknown;
        // Asking is Ok for a present entry and an absent one alike. Absence is reported in entry,
        // not as a failure.
        QCOMPARE(session->askEntry(QString::fromLatin1(path), entry), int(FtpSession::Ok));
        QVERIFY2(entry == (there ? FtpSession::Entry::Present : FtpSession::Entry::Absent), path);
    }
}

void TestFtpSession::cancelStopsASlowSendAndLeavesTheOldFile()
{
    write(server.remote(QStringLiteral("slow.gif")), "the good page");
    write(local.filePath(QStringLiteral("slow.gif")), bigBytes(400000));
    // The slow user makes the server accept data slowly, so 400000 bytes take long enough for the
    // cancel to land mid-transfer.
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("slow"), FtpTestServer::Password), int(FtpSession::Ok));
    // Cancel once bytes are moving, as the Cancel button would.
    connect(session.get(), &FtpSession::progress, session.get(), [this](qint64 copied) {
        if (copied > 0)
            session->cancel();
    });
    QElapsedTimer t;
    t.start();
    QCOMPARE(session->put(local.filePath(QStringLiteral("slow.gif")), QStringLiteral("slow.gif"), FtpSession::Type::Binary),
             int(FtpSession::Cancelled));
    // The 5-second bound separates a real stop from a transfer that simply ran to its end at the
    // slow rate.
    QVERIFY2(t.elapsed() < 5000, "the cancel did not stop the transfer");
    QCOMPARE(read(server.remote(QStringLiteral("slow.gif"))), QByteArray("the good page"));
    // QTRY_VERIFY polls, because removing the partial file on the server may finish after put has
    // returned.
    QTRY_VERIFY(leftovers(server.root()).isEmpty());
    // The cancel was for that send only.
    QObject::disconnect(session.get(), &FtpSession::progress, nullptr, nullptr);
    write(local.filePath(QStringLiteral("small.gif")), "small");
    QCOMPARE(session->put(local.filePath(QStringLiteral("small.gif")), QStringLiteral("slow.gif"), FtpSession::Type::Binary),
             int(FtpSession::Ok));
    QCOMPARE(read(server.remote(QStringLiteral("slow.gif"))), QByteArray("small"));
}

void TestFtpSession::cancelAnswersWhileTheServerHoldsItsReply_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("send"); // else a rename
    // hold keeps back the reply after the data. holdrename keeps back the reply to RNFR. The
    // rename row needs no data at all.
    QTest::newRow("send: no 226 after the data") << "hold" << true;
    QTest::newRow("send: no reply to the RNFR after the data") << "holdrename" << true;
    QTest::newRow("rename: no reply to the RNFR") << "holdrename" << false;
}

void TestFtpSession::cancelAnswersWhileTheServerHoldsItsReply()
{
    // The command connection goes silent, as one that a router dropped looks;
    // a new connection is still answered.
    QFETCH(QString, user);
    QFETCH(bool, send);
    QTemporaryDir logDir;
    const QString log = logDir.filePath(QStringLiteral("commands"));
    FtpTestServer holding;
    // The log lets the test see, from another connection, the moment the server starts holding its
    // reply.
    START_FTP_SERVER(holding, {QStringLiteral("--log"), log});
    write(holding.remote(QStringLiteral("held.gif")), "the good page");
    write(local.filePath(QStringLiteral("held.gif")), bigBytes(20000));
    // The program's own limits: the library would wait a minute for the reply.
    session->setTimeouts({20, 60, 30000});
    QCOMPARE(session->connectTo(holding.address(), user, FtpTestServer::Password), int(FtpSession::Ok));
    // Cancel once the server holds its reply, as the Cancel button would.
    WhenServerLogs cancel(log, "HELD", [this] { session->cancel(); });
    QElapsedTimer t;
    t.start();
    const int r = send ? session->put(local.filePath(QStringLiteral("held.gif")), QStringLiteral("held.gif"),
                                      FtpSession::Type::Binary)
                       : session->rename(QStringLiteral("held.gif"), QStringLiteral("moved.gif"));
    QCOMPARE(r, int(FtpSession::Cancelled));
    // Proves the cancel really happened during the call and did not happen too late to matter.
    QVERIFY(cancel.done);
    // Within a second as a rule; the bound only tells that from the library's minute.
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(read(holding.remote(QStringLiteral("held.gif"))), QByteArray("the good page"));
    // The half-sent file went over a new connection, and the session goes on with one.
    QVERIFY(leftovers(holding.root()).isEmpty());
    // The session must have replaced the silent command connection to answer this at all.
    QCOMPARE(session->changeFolder(QStringLiteral("/")), int(FtpSession::Ok));
}

void TestFtpSession::cancelOnADeadNetworkGivesTheRemovalASecond_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("no 226 after the data") << "hold";
    QTest::newRow("no reply to the RNFR after the data") << "holdrename";
}

void TestFtpSession::cancelOnADeadNetworkGivesTheRemovalASecond()
{
    // Once it holds its reply the server answers nothing more, and a new
    // connection gets no greeting, as a network that dropped looks.
    QFETCH(QString, user);
    QTemporaryDir logDir;
    const QString log = logDir.filePath(QStringLiteral("commands"));
    FtpTestServer dead;
    // --dead also stops the server greeting new connections, so the cleanup connection never gets
    // going.
    START_FTP_SERVER(dead, {QStringLiteral("--log"), log, QStringLiteral("--dead")});
    write(local.filePath(QStringLiteral("held.gif")), bigBytes(20000));
    // The program's own limits: a new connection may take 20 s, the removal a second.
    session->setTimeouts({});
    QCOMPARE(session->connectTo(dead.address(), user, FtpTestServer::Password), int(FtpSession::Ok));
    WhenServerLogs cancel(log, "HELD", [this] { session->cancel(); });
    QElapsedTimer t;
    t.start();
    QCOMPARE(session->put(local.filePath(QStringLiteral("held.gif")), QStringLiteral("held.gif"), FtpSession::Type::Binary),
             int(FtpSession::Cancelled));
    QVERIFY(cancel.done);
    // The half-sent file's removal was tried over a new connection that never
    // came. About a second; the bound only tells that from the connect limit.
    QCOMPARE(ConnectionsAfterHeld(log), 1);
    // The 10-second bound sits below the 20-second connect limit, so passing shows the removal
    // gave up after its own short limit.
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
}

void TestFtpSession::refusedCommandSaysWhy_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reply"); // the server's own words
    QTest::newRow("log-in with a wrong password") << "rw" << "login" << "530 Authentication failed.";
    QTest::newRow("DELE of a missing file") << "rw" << "DELE" << "550 No such file or directory.";
    QTest::newRow("RMD of a missing folder") << "rw" << "RMD" << "550 No such file or directory.";
    QTest::newRow("MKD on a read-only site") << "ro" << "MKD" << "550 Not enough privileges.";
    QTest::newRow("RNFR of a missing file") << "rw" << "RNFR" << "550 No such file or directory.";
    // RNFR of an existing file succeeds here, so only the RNTO into a missing folder can fail.
    // This checks that the second reply is the one reported.
    QTest::newRow("RNTO to a missing folder") << "rw" << "RNTO" << "550 No such file or directory.";
}

void TestFtpSession::refusedCommandSaysWhy()
{
    QFETCH(QString, user);
    QFETCH(QString, command);
    QFETCH(QString, reply);
    write(server.remote(QStringLiteral("there.htm")), "x");
    // A failed login is reported through lastError as well, and nothing after it applies.
    if (command == QLatin1String("login")) {
        QCOMPARE(session->connectTo(server.address(), user, QStringLiteral("wrong")), int(FtpSession::Failed));
        QCOMPARE(session->lastError(), reply);
        return;
    }
    QCOMPARE(session->connectTo(server.address(), user, FtpTestServer::Password), int(FtpSession::Ok));
    const int r = command == QLatin1String("DELE")  ? session->deleteFile(QStringLiteral("gone.htm"))
                  : command == QLatin1String("RMD") ? session->removeFolder(QStringLiteral("gone"))
                  : command == QLatin1String("MKD") ? session->makeFolder(QStringLiteral("new"))
                  : command == QLatin1String("RNFR")
                      ? session->rename(QStringLiteral("gone.htm"), QStringLiteral("new.htm"))
                      : session->rename(QStringLiteral("there.htm"), QStringLiteral("gone/new.htm"));
    QCOMPARE(r, int(FtpSession::Failed));
    QCOMPARE(session->lastError(), reply);
    // A call that works says nothing.
    QCOMPARE(session->changeFolder(QStringLiteral("/")), int(FtpSession::Ok));
    QCOMPARE(session->lastError(), QString());
}

void TestFtpSession::earlierRefusalIsNotTheReasonForABrokenConnection()
{
    // EPSV refused with 500, PASV taken, then the connection breaks as the
    // upload starts: that 500 is not why the send failed.
    write(local.filePath(QStringLiteral("late.gif")), "late");
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("noepsv"), FtpTestServer::Password), int(FtpSession::Ok));
    const int r = session->put(local.filePath(QStringLiteral("late.gif")), QStringLiteral("late.gif"), FtpSession::Type::Binary);
    QVERIFY(r == FtpSession::Failed || r == FtpSession::ConnectionFailed);
    // lastError stays empty because the refused EPSV was answered by the PASV fallback and is not
    // the cause of this failure.
    QCOMPARE(session->lastError(), QString());
}

void TestFtpSession::fetchesIntoPlaceOnlyWhenComplete()
{
    write(server.remote(QStringLiteral("remote.htm")), "<p>a</p>\n");
    write(local.filePath(QStringLiteral("mine.htm")), "local copy");
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    // A fetch of a missing file must not touch the existing target, so the download lands in place
    // only when it is whole.
    QVERIFY(session->get(QStringLiteral("nothere.htm"), local.filePath(QStringLiteral("mine.htm")), FtpSession::Type::Binary)
            != FtpSession::Ok);
    QCOMPARE(read(local.filePath(QStringLiteral("mine.htm"))), QByteArray("local copy"));
    QCOMPARE(session->get(QStringLiteral("remote.htm"), local.filePath(QStringLiteral("mine.htm")), FtpSession::Type::Text),
             int(FtpSession::Ok));
    // In text type the single LF comes back unchanged.
    QCOMPARE(read(local.filePath(QStringLiteral("mine.htm"))), QByteArray("<p>a</p>\n"));
    QVERIFY(leftovers(local.path()).isEmpty());
}

void TestFtpSession::downloadsGetTheModeOfANewFile()
{
    // A local web server must be able to read what was fetched.
    write(server.remote(QStringLiteral("shared.htm")), "x");
    write(local.filePath(QStringLiteral("kept.htm")), "old");
    // Starts kept.htm at 0640 (owner read-write, group read), to see what mode a replaced file
    // ends up with.
    QVERIFY(QFile::setPermissions(local.filePath(QStringLiteral("kept.htm")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    // umask 022 leaves 0666 & ~022 = 0644 for a new file. Under 027 it is 0640. The downloads must
    // honour the umask in effect at the time.
    const mode_t before = ::umask(022);
    const int fresh = session->get(QStringLiteral("shared.htm"), local.filePath(QStringLiteral("new.htm")), FtpSession::Type::Binary);
    ::umask(027);
    const int again = session->get(QStringLiteral("shared.htm"), local.filePath(QStringLiteral("other.htm")), FtpSession::Type::Binary);
    const int replaced = session->get(QStringLiteral("shared.htm"), local.filePath(QStringLiteral("kept.htm")), FtpSession::Type::Binary);
    ::umask(before);
    QCOMPARE(fresh, int(FtpSession::Ok));
    QCOMPARE(again, int(FtpSession::Ok));
    QCOMPARE(replaced, int(FtpSession::Ok));
    const auto mode = [&](const char *name) {
        // Only the permission bits are compared. -1 stands for a stat that failed.
        struct stat st {};
        return ::stat(QFile::encodeName(local.filePath(QString::fromLatin1(name))).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    QCOMPARE(mode("new.htm"), 0644);
    QCOMPARE(mode("other.htm"), 0640);
    QCOMPARE(mode("kept.htm"), 0640);
    // The content was replaced while the mode shown above stayed 0640.
    QCOMPARE(read(local.filePath(QStringLiteral("kept.htm"))), QByteArray("x"));
}

void TestFtpSession::downloadReplacesWhatAnInterruptedOneLeft()
{
    // As downloads cut off with the program leave them: one beside each target,
    // one of them a link to a file elsewhere, which must stay as it is.
    write(server.remote(QStringLiteral("again.htm")), "<p>whole</p>");
    write(server.remote(QStringLiteral("linked.htm")), "<p>linked</p>");
    QTemporaryDir elsewhere;
    write(elsewhere.filePath(QStringLiteral("mine")), "not to be touched");
    // A 30000-byte partial, much longer than the 12-byte result, so any part of it kept would show
    // up.
    write(local.filePath(FtpSession::partialName(QStringLiteral("again.htm"))), bigBytes(30000));
    // The partial name of linked.htm is a symbolic link. Writing through it would overwrite the
    // file elsewhere, which the checks below forbid.
    QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("mine")), local.filePath(FtpSession::partialName(QStringLiteral("linked.htm")))));
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    // Two rounds: the first with the leftovers in place, the second with nothing left over.
    for (int turn = 0; turn < 2; ++turn) {
        QCOMPARE(session->get(QStringLiteral("again.htm"), local.filePath(QStringLiteral("again.htm")), FtpSession::Type::Binary),
                 int(FtpSession::Ok));
        QCOMPARE(session->get(QStringLiteral("linked.htm"), local.filePath(QStringLiteral("linked.htm")), FtpSession::Type::Binary),
                 int(FtpSession::Ok));
    }
    QCOMPARE(read(local.filePath(QStringLiteral("again.htm"))), QByteArray("<p>whole</p>"));
    QCOMPARE(read(local.filePath(QStringLiteral("linked.htm"))), QByteArray("<p>linked</p>"));
    QCOMPARE(read(elsewhere.filePath(QStringLiteral("mine"))), QByteArray("not to be touched"));
    QCOMPARE(leftovers(local.path()), QStringList());
}

void TestFtpSession::downloadOnAFullDiskSaysWhy()
{
    write(server.remote(QStringLiteral("large.gif")), bigBytes(200000));
    write(local.filePath(QStringLiteral("large.gif")), "old");
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    int r = FtpSession::Ok;
    {
        // The file size limit applies only while this object lives. The block ends it before the
        // checks and before the next download.
        FileSizeLimit full(50000);
        QVERIFY(full.active());
        r = session->get(QStringLiteral("large.gif"), local.filePath(QStringLiteral("large.gif")), FtpSession::Type::Binary);
    }
    QCOMPARE(r, int(FtpSession::Failed));
    // The reason is the system's text for EFBIG, the error for writing past the file size limit,
    // rather than a reply from the server.
    QCOMPARE(session->lastError(), qt_error_string(EFBIG));
    // The 200000 bytes could not be written past 50000, so the target keeps its old content and
    // the partial is removed.
    QCOMPARE(read(local.filePath(QStringLiteral("large.gif"))), QByteArray("old"));
    QCOMPARE(leftovers(local.path()), QStringList());
    // The next transfer starts without the old reason.
    QCOMPARE(session->get(QStringLiteral("large.gif"), local.filePath(QStringLiteral("large.gif")), FtpSession::Type::Binary),
             int(FtpSession::Ok));
    QCOMPARE(session->lastError(), QString());
}

void TestFtpSession::passwordLeavesMemoryWithTheSession()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("The address sanitizer maps terabytes of shadow memory; a scan of it would not end in time.");
#endif
    // The test holds the password only XOR-masked with 0x5A, so its own copy can never be what the
    // scan finds.
    QByteArray masked = FtpTestServer::Password.toUtf8();
    for (char &c : masked)
        c = char(c ^ 0x5A);
    // Before any connection the password must not be in writable memory at all. This gives a
    // baseline for the later checks.
    QVERIFY(!inMemory(masked));
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    QByteArray listing;
    QCOMPARE(session->list(QStringLiteral("/"), listing), int(FtpSession::Ok));
    // While connected the scan must find it. This shows the scan can see the session's copy, so
    // the two negative checks that follow mean something.
    QVERIFY(inMemory(masked));
    session->disconnectFromHost();
    QVERIFY(!inMemory(masked));
    // And when the session goes without a disconnect.
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    // Destroying the session must wipe the password just as disconnectFromHost does.
    session.reset();
    QVERIFY(!inMemory(masked));
}

void TestFtpSession::foldersAndNames()
{
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    // "site/My Docs" needs "site" first. Making "site" again fails because it exists.
    QCOMPARE(session->makeFolder(QStringLiteral("site")), int(FtpSession::Ok));
    QCOMPARE(session->makeFolder(QStringLiteral("site/My Docs")), int(FtpSession::Ok));
    QVERIFY(session->makeFolder(QStringLiteral("site")) != FtpSession::Ok);
    QCOMPARE(session->changeFolder(QStringLiteral("site")), int(FtpSession::Ok));
    QCOMPARE(session->currentFolder(), QStringLiteral("/site"));
    // A failed change of folder keeps the previous current folder.
    QVERIFY(session->changeFolder(QStringLiteral("nowhere")) != FtpSession::Ok);
    QCOMPARE(session->currentFolder(), QStringLiteral("/site"));
    write(local.filePath(QStringLiteral("a b.txt")), "x");
    // The remote path is relative to /site and holds spaces, so it must reach the server as one
    // argument.
    QCOMPARE(session->put(local.filePath(QStringLiteral("a b.txt")), QStringLiteral("My Docs/a b.txt"), FtpSession::Type::Binary),
             int(FtpSession::Ok));
    QCOMPARE(read(server.remote(QStringLiteral("site/My Docs/a b.txt"))), QByteArray("x"));
    QByteArray listing;
    QCOMPARE(session->list(QStringLiteral("My Docs"), listing), int(FtpSession::Ok));
    // The leading space keeps the match on the name field of the listing line.
    QVERIFY2(listing.contains(" a b.txt"), listing.constData());
    // Renames from a relative path to an absolute one. The delete then finds c.txt relative to
    // /site.
    QCOMPARE(session->rename(QStringLiteral("My Docs/a b.txt"), QStringLiteral("/site/c.txt")), int(FtpSession::Ok));
    QCOMPARE(session->deleteFile(QStringLiteral("c.txt")), int(FtpSession::Ok));
    QCOMPARE(session->removeFolder(QStringLiteral("My Docs")), int(FtpSession::Ok));
    QVERIFY(!QFileInfo::exists(server.remote(QStringLiteral("site/c.txt"))));
    QVERIFY(!QFileInfo::exists(server.remote(QStringLiteral("site/My Docs"))));
}

void TestFtpSession::refusesLineBreaksInArguments()
{
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    // A CR LF inside an argument would end the command and start another on the same connection,
    // so such arguments are refused with Failed.
    QCOMPARE(session->makeFolder(QStringLiteral("x\r\nDELE victim")), int(FtpSession::Failed));
    QCOMPARE(session->deleteFile(QStringLiteral("a\nb")), int(FtpSession::Failed));
    // Line breaks in the user name are refused as well, before the login.
    QVERIFY(session->connectTo(server.address(), QStringLiteral("rw\r\nSITE x"), FtpTestServer::Password) != FtpSession::Ok);
    // An address with user information before "@" is not accepted. Credentials come only through
    // the user and password arguments.
    QVERIFY(session->connectTo(QStringLiteral("user:pw@127.0.0.1"), QStringLiteral("rw"), FtpTestServer::Password)
            != FtpSession::Ok);
}

namespace {
// Names of 250 to 255 bytes: ASCII, CJK (3 bytes each), emoji (4 bytes), and
// Latin-1 bytes that are not UTF-8; some cut where a character is under way.
QString longName(const QString &kind)
{
    // 246 + 4 = 250 bytes.
    if (kind == QLatin1String("ascii 250"))
        return QString(246, QLatin1Char('a')) + QStringLiteral(".htm");
    // 251 + 4 = 255 bytes.
    if (kind == QLatin1String("ascii 255"))
        return QString(251, QLatin1Char('b')) + QStringLiteral(".htm");
    // 85 three-byte characters, 255 bytes.
    if (kind == QLatin1String("cjk 255"))
        return QString(85, QChar(0x6587));
    // 2 + 83 × 3 + 4 = 255 bytes. Keeping any fixed byte count from the start would cut through a
    // character.
    if (kind == QLatin1String("cjk 255, cut inside a character"))
        return QStringLiteral("ab") + QString(83, QChar(0x6587)) + QStringLiteral(".htm");
    // 1 + 63 × 4 = 253 bytes of four-byte characters. The leading byte puts every character
    // boundary off a multiple of four.
    if (kind == QLatin1String("emoji 253, cut inside a character"))
        return QString::fromUtf8("a" + QByteArray("\xf0\x9f\x98\x80").repeated(63));
    // 63 × 4 + 3 = 255 bytes that are not valid UTF-8, turned into a name the way the session
    // turns names it reads.
    return FtpSession::nameFromBytes(QByteArray("caf\xe9").repeated(63) + "\xe9\xe9\xe9");
}

// A file by its name as the program reads names (bytes that are not UTF-8 included).
void writeNative(const QString &path, const QByteArray &bytes)
{
    // Goes through the program's own name encoding, so names whose bytes are not UTF-8 reach the
    // file system unchanged.
    FILE *f = std::fopen(FileIO::nativePath(path).constData(), "wb");
    QVERIFY(f);
    QCOMPARE(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f), size_t(bytes.size()));
    QCOMPARE(std::fclose(f), 0);
}

QByteArray readNative(const QString &path)
{
    // "<missing>" marks a file that could not be opened. It is cleared as soon as one is.
    QByteArray out("<missing>");
    if (FILE *f = std::fopen(FileIO::nativePath(path).constData(), "rb")) {
        out.clear();
        char buffer[4096];
        // Reads until fread returns 0, at end of file or on error.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            out.append(buffer, qsizetype(n));
        std::fclose(f);
    }
    return out;
}
} // namespace

void TestFtpSession::partialNameFitsTheSystemsLimit_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"ascii 250", "ascii 255", "cjk 255", "cjk 255, cut inside a character",
                             "emoji 253, cut inside a character", "latin-1 255"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestFtpSession::partialNameFitsTheSystemsLimit()
{
    QFETCH(QString, kind);
    const QString name = longName(kind);
    const QByteArray bytes = FtpSession::bytesOfName(name);
    // Confirms each row really is within the few bytes below NAME_MAX, where adding a dot and a
    // suffix cannot fit.
    QVERIFY(bytes.size() >= 250 && bytes.size() <= 255);
    const QString partial = FtpSession::partialName(name);
    const QByteArray partialBytes = FtpSession::bytesOfName(partial);
    QVERIFY2(partialBytes.size() <= NAME_MAX, partialBytes.constData());
    // At most 3 bytes are lost, as much as a four-byte character cut back to its start.
    QVERIFY(partialBytes.size() >= NAME_MAX - 3);
    QVERIFY(partial.startsWith(QLatin1Char('.')) && partial.endsWith(QStringLiteral(".quire-part")));
    // The start of the name, never a character cut in two.
    const qsizetype head = partialBytes.indexOf('~');
    // The kept bytes are an exact prefix of the original, so cutting never splits or changes a
    // character.
    QVERIFY(head > 1 && bytes.startsWith(partialBytes.mid(1, head - 1)));
    if (QUtf8StringView(bytes).isValidUtf8())
        QVERIFY(QUtf8StringView(partialBytes).isValidUtf8());
    // The same name always gives the same partial name; a name that differs only at its end, another one.
    QCOMPARE(FtpSession::partialName(name), partial);
    QString other = name;
    // Changing only the last character, which is dropped when the name is shortened, must still
    // give another partial name. Two long names with the same start then never share a partial
    // file.
    other[other.size() - 1] = QLatin1Char('z');
    QVERIFY(FtpSession::partialName(other) != partial);
    // A short name keeps the plain form.
    QCOMPARE(FtpSession::partialName(QStringLiteral("page.htm")), QStringLiteral(".page.htm.quire-part"));
}

void TestFtpSession::namesAtTheSystemsLimitGoBothWays_data()
{
    // Same rows as the partial-name test, so every long kind also goes through a real upload and
    // download.
    partialNameFitsTheSystemsLimit_data();
}

void TestFtpSession::namesAtTheSystemsLimitGoBothWays()
{
    QFETCH(QString, kind);
    const QString name = longName(kind);
    const QByteArray bytes = bigBytes(20000);
    writeNative(local.filePath(name), bytes);
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("rw"), FtpTestServer::Password), int(FtpSession::Ok));
    // What interrupted transfers left on both sides goes with the next ones.
    writeNative(server.remote(FtpSession::partialName(name)), "left by an upload cut off");
    QCOMPARE(session->put(local.filePath(name), name, FtpSession::Type::Binary), int(FtpSession::Ok));
    QCOMPARE(readNative(server.remote(name)), bytes);
    QCOMPARE(leftovers(server.root()), QStringList());

    const QString back = local.filePath(QStringLiteral("back"));
    QVERIFY(QDir().mkpath(back));
    writeNative(back + QLatin1Char('/') + FtpSession::partialName(name), "left by a download cut off");
    QCOMPARE(session->get(name, back + QLatin1Char('/') + name, FtpSession::Type::Binary), int(FtpSession::Ok));
    QCOMPARE(readNative(back + QLatin1Char('/') + name), bytes);
    QCOMPARE(leftovers(back), QStringList());
    // By their bytes: a temporary folder can't remove a name that is not UTF-8.
    for (const QString &path : {local.filePath(name), back + QLatin1Char('/') + name, server.remote(name)})
        QCOMPARE(::unlink(FileIO::nativePath(path).constData()), 0);
}

void TestFtpSession::endlessListingStopsAtItsLimit()
{
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("endless"), FtpTestServer::Password), int(FtpSession::Ok));
    // Well past the limit, the listing would never end: stopped here, the test fails.
    connect(session.get(), &FtpSession::progress, session.get(), [this](qint64 copied) {
        if (copied > 2 * FtpSession::MaxListingBytes)
            session->cancel();
    });
    QByteArray listing;
    QCOMPARE(session->list(QStringLiteral("/"), listing), int(FtpSession::ListingCut));
    // The result is cut to exactly the limit, not to whatever was in the last read.
    QCOMPARE(listing.size(), FtpSession::MaxListingBytes);
    QVERIFY(listing.startsWith("-rw-r--r--   1 owner group 4096 Jan 01 00:00 entry000000000.htm"));
    // Capacity checks that the buffer never grew past the limit, not only that it was shrunk at
    // the end.
    QVERIFY(listing.capacity() <= FtpSession::MaxListingBytes);
    // The session goes on.
    QCOMPARE(session->changeFolder(QStringLiteral("/")), int(FtpSession::Ok));
}

void TestFtpSession::cancelEndsAListingAtOnce()
{
    QCOMPARE(session->connectTo(server.address(), QStringLiteral("endless"), FtpTestServer::Password), int(FtpSession::Ok));
    QElapsedTimer sinceCancel;
    // Starts the clock and cancels on the first report with data, once only: isValid stays true
    // after the first start.
    connect(session.get(), &FtpSession::progress, session.get(), [&](qint64 copied) {
        if (copied > 0 && !sinceCancel.isValid()) {
            sinceCancel.start();
            session->cancel();
        }
    });
    QByteArray listing;
    QCOMPARE(session->list(QStringLiteral("/"), listing), int(FtpSession::Cancelled));
    QVERIFY(sinceCancel.isValid());
    // Within a second of the cancel, while the endless listing would otherwise keep running.
    QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
    // Stopping below the limit shows the cancel, not the listing limit, ended it.
    QVERIFY(listing.size() < FtpSession::MaxListingBytes);
    QCOMPARE(session->changeFolder(QStringLiteral("/")), int(FtpSession::Ok));
}

// Generates main for this test class. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestFtpSession)
#include "tst_ftpsession.moc"
