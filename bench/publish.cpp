// The Site Aidlet as a user drives it, against one loopback FTP server (the
// tests' server script): the window's own upload and download commands with
// its default options (Auto mode, web root stripping), pane refreshes
// included, on a tree of 2 000 files of 1-20 KB in 100 folders, beside
// `lftp mirror -R --parallel=1` and `lftp mirror`; entering a folder of
// 10 000 entries beside lftp `cls`; Refresh of a folder of 50 000 entries
// beside `curl` listing it, and one 256 MB file beside `curl -T`, three
// times each. First, a server that sends a listing without end: the peak
// memory while the window reads and shows it, above what the program held
// before, and how long a Cancel pressed during such a listing takes to end it.
// Prints wall-clock seconds, our time over the peer's, and the goal.
// Needs lftp and curl (bench/packages.txt); a missing peer is reported and skipped.

#include "AppContext.h"
#include "EditorProgram.h"
#include "ListingParser.h"
#include "frmSiteAidlet.h"
#include "modSiteDefs.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const QString Password = QStringLiteral("secret-pw");

bool makeTree(const QString &root)
{
    QRandomGenerator random(97);
    for (int d = 0; d < 100; ++d) {
        const QString folder = root + QStringLiteral("/dir%1").arg(d, 3, 10, QLatin1Char('0'));
        if (!QDir().mkpath(folder))
            return false;
        for (int f = 0; f < 20; ++f) {
            QFile file(folder + QStringLiteral("/page%1.htm").arg(f, 2, 10, QLatin1Char('0')));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            QByteArray bytes(1024 + int(random.bounded(19 * 1024)), 'x');
            for (qsizetype k = 0; k < bytes.size(); k += 61)
                bytes[k] = '\n';
            file.write(bytes);
        }
    }
    return true;
}

bool makeWideFolder(const QString &folder, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int k = 0; k < count; ++k) {
        QFile file(folder + QStringLiteral("/entry%1.html").arg(k, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

bool makeBigFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, '\0');
    for (qsizetype k = 0; k < block.size(); ++k)
        block[k] = char(k * 131 % 251);
    for (qint64 done = 0; done < size; done += block.size())
        if (file.write(block) != block.size())
            return false;
    return file.flush();
}

int filesBelow(const QString &root)
{
    int n = 0;
    for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++n;
    return n;
}

// Wall seconds of a peer command, or -1 when it is missing or failed.
double runPeer(const QString &program, const QStringList &args)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        std::printf("  %s is not installed: skipped\n", qPrintable(program));
        return -1;
    }
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::printf("  %s failed (exit %d)\n", qPrintable(program), p.exitCode());
        return -1;
    }
    return t.nsecsElapsed() / 1e9;
}

double lftp(int port, const QString &commands)
{
    return runPeer(QStringLiteral("lftp"), {QStringLiteral("-u"), QStringLiteral("rw,") + Password, QStringLiteral("-p"),
                                            QString::number(port), QStringLiteral("127.0.0.1"), QStringLiteral("-e"),
                                            commands + QStringLiteral("; quit")});
}

void report(const char *what, bool ok, double ours, double peer, const char *peerName, double goal)
{
    std::printf("%-30s%s ours %7.2f s", what, ok ? "" : " (FAILED)", ours);
    if (peer > 0)
        std::printf("   %-10s %7.2f s   ratio %5.2f   goal <= %.1f", peerName, peer, ours / peer, goal);
    std::printf("\n");
}

void selectOnly(QListWidget *list, const QString &name)
{
    list->clearSelection();
    for (int k = 0; k < list->count(); ++k)
        if (list->item(k)->text() == name)
            list->item(k)->setSelected(true);
}

// A figure of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Starts the peak memory afresh from what the process holds now.
bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Seconds one user action takes.
template <typename Action>
double timed(Action action)
{
    QElapsedTimer t;
    t.start();
    action();
    return t.nsecsElapsed() / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir work;
    const QString served = work.filePath(QStringLiteral("served"));
    const QString local = work.filePath(QStringLiteral("local"));
    const QString src = local + QStringLiteral("/src");
    const QString down = work.filePath(QStringLiteral("down"));
    const QString downLftp = work.filePath(QStringLiteral("down-lftp"));
    for (const QString &folder : {served + QStringLiteral("/ours"), served + QStringLiteral("/lftp"),
                                  served + QStringLiteral("/big"), down, downLftp})
        QDir().mkpath(folder);
    if (!makeTree(src) || !makeWideFolder(served + QStringLiteral("/wide"), 10000)
        || !makeWideFolder(served + QStringLiteral("/huge"), 50000)
        || !makeBigFile(local + QStringLiteral("/big.bin"), qint64(256) << 20)) {
        std::printf("could not make the files\n");
        return 1;
    }

    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(FTP_SERVER_SCRIPT), QStringLiteral("--root"), served});
    if (!server.waitForStarted() || !server.waitForReadyRead(10000)) {
        std::printf("the FTP server did not start\n");
        return 1;
    }
    const int port = server.readLine().trimmed().toInt();

    // The program as main() starts it, with one site whose root is /ours.
    EditorProgram program;
    program.f.ctx.settings.WebRoot = local + QLatin1Char('/');
    program.f.ctx.settings.WebRootQueryPending = false;
    SiteRecord site;
    site.SiteName = QStringLiteral("Loopback");
    site.Address = QStringLiteral("127.0.0.1:%1").arg(port);
    site.UserName = QStringLiteral("rw");
    site.Password = Password;
    site.WebRoot = QStringLiteral("/ours");
    siteDefs().Sites = {site};
    siteDefs().SiteCount = 1;
    siteDefs().CurrentSite = 0;
    SaveSiteDefs();
    frmSiteAidlet *w = frmSiteAidlet::Open();
    w->cmdConnect->click();
    if (!w->ftp().isConnected()) {
        std::printf("could not log in\n");
        return 1;
    }

    std::printf("Site Aidlet window, default options; pyftpdlib on 127.0.0.1\n");
    // A listing without end, as the server's "endless" user sends it: logging
    // in lists the site's root, which is read until the window's limit.
    // First, while the program holds no more than after its start.
    w->cmdConnect->click();
    w->txtUserName->setText(QStringLiteral("endless"));
    const double idle = statusMb("VmRSS:");
    const bool reset = resetPeakMemory();
    const double endless = timed([&] { w->cmdConnect->click(); });
    const double peak = statusMb("VmHWM:") - idle;
    const bool endlessOk = reset && w->ftp().isConnected() && w->lstRemoteFiles->count() == MaxListingEntries
                           && w->statusText().contains(QStringLiteral(" cut short: "));
    std::printf("%-30s%s ours %7.2f s   peak %5.0f MB above idle   goal < 512 MB\n", "listing without end",
                endlessOk ? "" : " (FAILED)", endless, peak);
    // Cancel pressed as the listing starts to come in.
    QElapsedTimer sinceCancel;
    QMetaObject::Connection pressCancel = QObject::connect(&w->ftp(), &FtpSession::progress, w, [&](qint64 copied) {
        if (copied > 0 && !sinceCancel.isValid()) {
            sinceCancel.start();
            w->cmdCancelXfer->click();
        }
    });
    w->cmdDirRemote->click();
    const double toCancel = sinceCancel.isValid() ? sinceCancel.nsecsElapsed() / 1e9 : -1;
    QObject::disconnect(pressCancel);
    const bool cancelOk = toCancel >= 0 && w->statusText().endsWith(QStringLiteral(" cancelled"));
    std::printf("%-30s%s ours %7.3f s   goal: at once\n", "Cancel during that listing", cancelOk ? "" : " (FAILED)", toCancel);

    w->cmdConnect->click();
    w->txtUserName->setText(QStringLiteral("rw"));
    w->cmdConnect->click();
    if (!w->ftp().isConnected()) {
        std::printf("could not log in again\n");
        return 1;
    }

    selectOnly(w->lstLocalFiles, QStringLiteral("src"));
    const double upTree = timed([&] { w->cmdPutFile->click(); });
    const bool upOk = filesBelow(served + QStringLiteral("/ours/src")) == 2000;
    const double lftpUp = lftp(port, QStringLiteral("mirror -R --parallel=1 %1 /lftp/src").arg(src));
    report("tree upload, 2 000 files", upOk, upTree, lftpUp, "lftp", 1.5);

    w->engine().setLocalFolder(down);
    w->ShowLocalDir();
    selectOnly(w->lstRemoteFiles, QStringLiteral("src"));
    const double downTree = timed([&] { w->cmdGetFile->click(); });
    const bool downOk = filesBelow(down + QStringLiteral("/src")) == 2000;
    const double lftpDown = lftp(port, QStringLiteral("mirror --parallel=1 /lftp/src %1/src").arg(downLftp));
    report("tree download, 2 000 files", downOk, downTree, lftpDown, "lftp", 1.5);

    w->txtRemotePath->setText(QStringLiteral("/wide"));
    const double list = timed([&] { emit w->txtRemotePath->returnPressed(); });
    const bool listOk = w->lstRemoteFiles->count() == 10000;
    const double lftpList = lftp(port, QStringLiteral("cls -1 /wide"));
    report("folder of 10 000 entries", listOk, list, lftpList, "lftp cls", 2.0);

    // Refresh of a large folder, taking turns with curl listing it.
    w->txtRemotePath->setText(QStringLiteral("/huge"));
    emit w->txtRemotePath->returnPressed();
    std::vector<double> refreshes, curlLists;
    bool refreshOk = true;
    for (int turn = 0; turn < 3; ++turn) {
        // Until the list is laid out and shown, as the user waits.
        refreshes.push_back(timed([&] {
            w->cmdDirRemote->click();
            QCoreApplication::processEvents();
        }));
        refreshOk = refreshOk && w->lstRemoteFiles->count() == 50000;
        curlLists.push_back(runPeer(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-u"), QStringLiteral("rw:") + Password,
                                                             QStringLiteral("ftp://127.0.0.1:%1/huge/").arg(port)}));
    }
    std::sort(refreshes.begin(), refreshes.end());
    std::sort(curlLists.begin(), curlLists.end());
    report("Refresh of 50 000, median of 3", refreshOk, refreshes[1], curlLists[1], "curl", 1.5);

    w->txtRemotePath->setText(QStringLiteral("/big"));
    emit w->txtRemotePath->returnPressed();
    w->engine().setLocalFolder(local);
    w->ShowLocalDir();
    selectOnly(w->lstLocalFiles, QStringLiteral("big.bin"));
    // A third of a second each, so three turns each, taking turns: one
    // spell of a busy machine or server decides no figure.
    std::vector<double> bigs, curlBigs;
    bool bigOk = true;
    for (int turn = 0; turn < 3; ++turn) {
        bigs.push_back(timed([&] { w->cmdPutFile->click(); }));
        bigOk = bigOk && QFileInfo(served + QStringLiteral("/big/big.bin")).size() == (qint64(256) << 20);
        curlBigs.push_back(runPeer(QStringLiteral("curl"),
                                   {QStringLiteral("-s"), QStringLiteral("-u"), QStringLiteral("rw:") + Password,
                                    QStringLiteral("-T"), local + QStringLiteral("/big.bin"),
                                    QStringLiteral("ftp://127.0.0.1:%1/big/curl.bin").arg(port)}));
    }
    std::sort(bigs.begin(), bigs.end());
    std::sort(curlBigs.begin(), curlBigs.end());
    report("256 MB upload, median of 3", bigOk, bigs[1], curlBigs[1], "curl", 1.2);

    w->close();
    server.closeWriteChannel();
    server.waitForFinished(3000);
    return upOk && downOk && listOk && refreshOk && bigOk && endlessOk && cancelOk ? 0 : 1;
}
