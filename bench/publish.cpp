// Site Aidlet transfers against one loopback FTP server (the tests' server
// script): a tree of 2 000 files of 1-20 KB in 100 folders sent into an empty
// folder beside `lftp mirror -R --parallel=1`, and one 256 MB file beside
// `curl -T`. Prints wall-clock seconds and our time over the peer's.
// Needs lftp and curl (bench/packages.txt); a missing peer is reported and skipped.

#include "AidletEngine.h"
#include "FtpSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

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

// Wall seconds of a peer command, or -1 when it is missing or failed.
double runPeer(const QString &program, const QStringList &args)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        std::printf("  %s is not installed: skipped\n", qPrintable(program));
        return -1;
    }
    QProcess p;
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

void report(const char *what, double ours, double peer, const char *peerName)
{
    std::printf("%-34s ours %8.2f s", what, ours);
    if (peer > 0)
        std::printf("   %s %8.2f s   ratio %.2f", peerName, peer, ours / peer);
    std::printf("\n");
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString served = work.filePath(QStringLiteral("served"));
    const QString src = work.filePath(QStringLiteral("local/src"));
    QDir().mkpath(served + QStringLiteral("/ours"));
    QDir().mkpath(served + QStringLiteral("/lftp"));
    QDir().mkpath(served + QStringLiteral("/big"));
    if (!makeTree(src) || !makeBigFile(work.filePath(QStringLiteral("local/big.bin")), qint64(256) << 20)) {
        std::printf("could not make the local files\n");
        return 1;
    }

    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(FTP_SERVER_SCRIPT), QStringLiteral("--root"), served});
    if (!server.waitForStarted() || !server.waitForReadyRead(10000)) {
        std::printf("the FTP server did not start\n");
        return 1;
    }
    const int port = server.readLine().trimmed().toInt();
    const QString address = QStringLiteral("127.0.0.1:%1").arg(port);

    FtpSession session;
    FtpAidletRemote remote(session);
    AidletEngine engine(&remote);
    engine.options.convertToLower = false;
    engine.options.stripWebRoot = false;
    engine.options.mode = TransferMode::Binary;
    if (session.connectTo(address, QStringLiteral("rw"), Password) != FtpSession::Ok) {
        std::printf("could not log in\n");
        return 1;
    }

    std::printf("2 000 files of 1-20 KB in 100 folders, 256 MB file; pyftpdlib on 127.0.0.1\n");
    engine.setLocalFolder(work.filePath(QStringLiteral("local")));
    engine.ChangeRemoteDir(QStringLiteral("/ours"));
    QElapsedTimer t;
    t.start();
    const bool treeOk = engine.PutLocalDir(QStringLiteral("src"));
    const double oursTree = t.nsecsElapsed() / 1e9;
    const double lftpTree = runPeer(QStringLiteral("lftp"),
                                    {QStringLiteral("-u"), QStringLiteral("rw,") + Password, QStringLiteral("-p"),
                                     QString::number(port), QStringLiteral("127.0.0.1"), QStringLiteral("-e"),
                                     QStringLiteral("mirror -R --parallel=1 %1 /lftp/src; quit").arg(src)});
    report(treeOk ? "tree upload" : "tree upload (FAILED)", oursTree, lftpTree, "lftp");

    engine.ChangeRemoteDir(QStringLiteral("/big"));
    t.restart();
    const bool bigOk = engine.PutLocalFile(QStringLiteral("big.bin"));
    const double oursBig = t.nsecsElapsed() / 1e9;
    const double curlBig = runPeer(QStringLiteral("curl"),
                                   {QStringLiteral("-s"), QStringLiteral("-u"), QStringLiteral("rw:") + Password,
                                    QStringLiteral("-T"), work.filePath(QStringLiteral("local/big.bin")),
                                    QStringLiteral("ftp://%1/big/curl.bin").arg(address)});
    report(bigOk ? "256 MB upload" : "256 MB upload (FAILED)", oursBig, curlBig, "curl");

    session.disconnectFromHost();
    server.closeWriteChannel();
    server.waitForFinished(3000);
    return treeOk && bigOk ? 0 : 1;
}
