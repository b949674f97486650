#pragma once
// The loopback FTP server of ftpserver.py, for one test: started on a free
// port over a folder, stopped by closing its input.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>

class FtpTestServer {
public:
    inline static const QString Password = QStringLiteral("secret-pw");

    // False (with the reason in `error`) when the server could not start.
    bool start(const QStringList &extra = {})
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(QStringList{QStringLiteral(FTP_SERVER_SCRIPT), QStringLiteral("--root"), root()} + extra);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(5000)) {
            error = m_process.errorString();
            return false;
        }
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000)) {
                missingLibrary = m_process.state() == QProcess::NotRunning && m_process.exitCode() == 77;
                error = QString::fromUtf8(m_process.readAllStandardError());
                return false;
            }
        }
        port = m_process.readLine().trimmed().toInt();
        return port > 0;
    }
    ~FtpTestServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }
    QString root() const { return m_root.path(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
    QString remote(const QString &relative) const { return root() + QLatin1Char('/') + relative; }

    int port = 0;
    QString error;
    bool missingLibrary = false;

private:
    QTemporaryDir m_root;
    QProcess m_process;
};

// Acts once, when the command log of a server started with "--log FILE" gains
// the line `line` (a connection going silent notes HELD).
class WhenServerLogs {
public:
    WhenServerLogs(const QString &log, const QByteArray &line, std::function<void()> act)
        : m_log(log), m_line(line + '\n'), m_act(std::move(act))
    {
        QFile made(m_log);
        (void)made.open(QIODevice::Append);
        made.close();
        m_before = count();
        QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_watcher, [this] {
            if (!done && count() > m_before) {
                done = true;
                m_act();
            }
        });
        m_watcher.addPath(m_log);
    }
    bool done = false;

private:
    qsizetype count() const
    {
        QFile f(m_log);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count(m_line) : 0;
    }
    QString m_log;
    QByteArray m_line;
    std::function<void()> m_act;
    qsizetype m_before = 0;
    QFileSystemWatcher m_watcher;
};

// How many new connections the server of "--log FILE" saw after a connection
// went silent (each notes CONNECT); -1 when none went silent.
inline qsizetype ConnectionsAfterHeld(const QString &log)
{
    QFile f(log);
    const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const qsizetype held = text.indexOf("HELD\n");
    return held < 0 ? -1 : text.sliced(held).count("\nCONNECT\n");
}

// Runs `start` (a command that reaches a server that goes silent) in the event
// loop, and once the server logs HELD closes `main` as Alt+F4 and File > Exit do.
// How long the program took to end after that, in ms; -1 when it did not end
// within the library's own minute of waiting for a reply.
inline qint64 QuitWhileServerHolds(QWidget *main, const QString &log, QObject *context, std::function<void()> start)
{
    QElapsedTimer sinceQuit;
    WhenServerLogs quit(log, "HELD", [&] {
        sinceQuit.start();
        main->close();
    });
    QTimer::singleShot(0, context, std::move(start));
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    if (QCoreApplication::exec() != 0 || !quit.done)
        return -1;
    return sinceQuit.elapsed();
}

// Starts the server or ends the test (skipped only when pyftpdlib is not installed).
#define START_FTP_SERVER(server, ...)                                                                 \
    do {                                                                                              \
        if (!(server).start(__VA_ARGS__)) {                                                           \
            if ((server).missingLibrary)                                                              \
                QSKIP("python3-pyftpdlib is not installed");                                          \
            QFAIL(qPrintable(QStringLiteral("FTP server did not start: ") + (server).error));         \
        }                                                                                             \
    } while (0)
