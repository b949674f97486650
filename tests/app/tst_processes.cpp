// The program as real processes: one copy at a time, the abnormal-end report
// after a killed run, and the workstation set-up of a network installation.
// uses: quire97

#include "AppFixture.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

// What a second copy says, naming the copy that runs.
QString alreadyRunning(qint64 pid)
{
    return QStringLiteral(
               "message|Markwell Quire 97|Markwell Quire 97 is already running. Only one copy may be open at the same "
               "time.\\r\\n\\r\\nNote: If this message appears to be inaccurate, open your desktop's system "
               "monitor, or type \"ps -u $USER\" in a terminal, to view your current task list (the other copy is "
               "process %1).\\r\\nYou should see another instance of this program in that list. Terminate that "
               "process then\\r\\nlaunch Markwell Quire 97 again.")
        .arg(pid);
}

class Program {
public:
    Program(const QString &home, const QString &config, const QString &log)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIRE97_HOME", home);
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("QUIRE97_PROMPT_LOG", log);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUIRE97_REPORT_IDLE", "1");
        process.setProcessEnvironment(env);
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    void start(const QStringList &arguments = {}) { process.start(QStringLiteral(QUIRE97_BIN), arguments); }
    // Waits until the program reports its main window idle.
    bool waitIdle()
    {
        QByteArray out;
        for (int i = 0; i < 200 && !out.contains("idle"); ++i) {
            if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning)
                return false;
            out += process.readAllStandardOutput();
        }
        return out.contains("idle");
    }
    QProcess process;
};

// The message boxes a process showed (its log also names its windows).
QStringList logLines(const QString &path)
{
    const QString text = QString::fromUtf8(readBytes(path));
    return text.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^message\\|"));
}

} // namespace

class TestProcesses : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefused();
    void killedRunIsReportedAndDoesNotBlock();
    void networkWorkstationSetup();
};

void TestProcesses::secondCopyIsRefused()
{
    QTemporaryDir dir;
    const QString home = dir.path() + "/program", config = dir.path() + "/config";
    QDir().mkpath(home);
    Program first(home, config, dir.path() + "/first.log");
    first.start();
    QVERIFY(first.waitIdle());

    Program second(home, config, dir.path() + "/second.log");
    second.start();
    QVERIFY(second.process.waitForFinished(20000));
    QCOMPARE(second.process.exitCode(), 0);
    QCOMPARE(logLines(dir.path() + "/second.log"), QStringList{alreadyRunning(first.process.processId())});
    // The first copy runs on.
    QCOMPARE(first.process.state(), QProcess::Running);
}

void TestProcesses::killedRunIsReportedAndDoesNotBlock()
{
    QTemporaryDir dir;
    const QString home = dir.path() + "/program", config = dir.path() + "/config";
    QDir().mkpath(home);
    {
        Program first(home, config, dir.path() + "/first.log");
        first.start();
        QVERIFY(first.waitIdle());
        ::kill(pid_t(first.process.processId()), SIGKILL);
        QVERIFY(first.process.waitForFinished(5000));
        QVERIFY(logLines(dir.path() + "/first.log").isEmpty());
    }
    Program next(home, config, dir.path() + "/next.log");
    next.start();
    QVERIFY(next.waitIdle());
    const QStringList lines = logLines(dir.path() + "/next.log");
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains("caused this program to close abnormally"), qPrintable(lines.first()));
}

void TestProcesses::networkWorkstationSetup()
{
    QTemporaryDir dir;
    const QString home = dir.path() + "/program", config = dir.path() + "/config";
    QDir().mkpath(home);
    writeBytes(home + "/Quire97.ini", "[Network Options]\r\nNetwork=True\r\n[Display]\r\nToolTips=False\r\n");
    QVERIFY(QFile::link(QStringLiteral(WSSETUP_BIN), home + "/WS-Setup"));

    // The file named at the very first start is handed on through the set-up.
    const QString page = dir.path() + "/page.html";
    writeBytes(page, "<P>x\r\n");
    Program first(home, config, dir.path() + "/first.log");
    first.start({page});
    QVERIFY(first.process.waitForFinished(20000));

    // The set-up copied the settings for this user and started the editor again.
    const QString userIni = config + "/Quire97/Quire97.ini";
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(userIni), 10000);
    QVERIFY(readBytes(userIni).startsWith("[Network Options]\r\nNetwork=True\r\n[Display]\r\nToolTips=False\r\n"));
    // The editor started by the set-up marks its run open in the user's file.
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(userIni).contains("ClosedByUser=False"), 20000);

    // End it through the lock file's process id.
    SingleInstance probe(QDir(home).canonicalPath() + "|" + QDir(home).absolutePath() + "/");
    const QList<QByteArray> lockInfo = readBytes(probe.lockPath()).split('\n');
    QVERIFY(!lockInfo.isEmpty());
    const qint64 pid = lockInfo.first().toLongLong();
    QVERIFY(pid > 0);
    const QList<QByteArray> editorArguments = readBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
    QVERIFY2(editorArguments.contains(page.toLocal8Bit()), editorArguments.join(' ').constData());
    ::kill(pid_t(pid), SIGKILL);
    QVERIFY(logLines(dir.path() + "/first.log").isEmpty());
}

QTEST_MAIN(TestProcesses)
#include "tst_processes.moc"
