#pragma once
// The loopback FTP server of ftpserver.py, for one test: started on a free
// port over a folder, stopped by closing its input.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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

// Starts the server or ends the test (skipped only when pyftpdlib is not installed).
#define START_FTP_SERVER(server, ...)                                                                 \
    do {                                                                                              \
        if (!(server).start(__VA_ARGS__)) {                                                           \
            if ((server).missingLibrary)                                                              \
                QSKIP("python3-pyftpdlib is not installed");                                          \
            QFAIL(qPrintable(QStringLiteral("FTP server did not start: ") + (server).error));         \
        }                                                                                             \
    } while (0)
