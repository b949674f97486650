// Opening a 10 MB page in the real program: quire97 started on a generated
// file (many lines; one line) in a virtual display, CPU time until the main
// window is shown and the process is idle (its CPU time stops growing), then
// the CPU time per typed character. Beside Geany on the same file in the same
// display. Needs Xvfb, xdotool and geany (bench/packages.txt).

#include "BenchPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using BenchPage::kSize;
using BenchPage::makeHtml;

// User plus system CPU seconds of a running process, -1 once it is gone.
double cpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

QString run(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Waits until the process has been quiet for a second (under 20 ms of CPU);
// gives its CPU seconds then, -1 when it ended or took over `limitMs`.
double waitIdle(qint64 pid, int limitMs = 300000)
{
    QElapsedTimer t;
    t.start();
    double last = cpuSeconds(pid);
    int quiet = 0;
    while (quiet < 4) {
        QThread::msleep(250);
        const double now = cpuSeconds(pid);
        if (now < 0 || t.elapsed() > limitMs)
            return -1;
        quiet = now - last < 0.02 ? quiet + 1 : 0;
        last = now;
    }
    return last;
}

struct Figures {
    double openCpu = -1, openWall = -1, typeMs = -1;
};

// One run: starts the program, waits for its window and for idle, types
// `chars` characters into it and waits for idle again.
Figures measure(const QString &program, const QStringList &args, const QProcessEnvironment &env, int chars)
{
    Figures f;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return f;
    const qint64 pid = p.processId();
    const QString pidText = QString::number(pid);
    QString window;
    while (window.isEmpty() && t.elapsed() < 120000 && p.state() == QProcess::Running) {
        window = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--pid"), pidText}, env)
                     .split(QLatin1Char('\n'))
                     .last();
        if (window.isEmpty())
            QThread::msleep(50);
    }
    const double open = window.isEmpty() ? -1 : waitIdle(pid);
    if (open >= 0) {
        f.openCpu = open;
        f.openWall = (t.nsecsElapsed() / 1e9) - 1.0; // less the quiet second
        run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, env);
        const double before = waitIdle(pid, 60000);
        run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
                                        QString(chars, QLatin1Char('x'))},
            env);
        const double after = waitIdle(pid, 60000);
        if (before >= 0 && after >= 0)
            f.typeMs = (after - before) * 1000.0 / chars;
    }
    p.kill();
    p.waitForFinished(10000);
    return f;
}

double median(std::vector<double> v)
{
    v.erase(std::remove(v.begin(), v.end(), -1.0), v.end());
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A virtual display of its own; its number is returned, -1 if none started.
int startDisplay(QProcess &xvfb)
{
    for (int n = 70 + int(getpid() % 20); n < 130; ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        xvfb.waitForStarted(5000);
        for (int i = 0; i < 100 && xvfb.state() == QProcess::Running; ++i) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                return n;
            QThread::msleep(50);
        }
        xvfb.kill();
        xvfb.waitForFinished();
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    for (const char *tool : {"Xvfb", "xdotool", "geany"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("open_file: %s is missing (scripts/bench installs it)\n", tool);
            return 1;
        }
    QProcess xvfb;
    const int display = startDisplay(xvfb);
    if (display < 0) {
        std::printf("open_file: no virtual display\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    // QUIRE97_BENCH_BIN measures another build of the program (an older one, say).
    const QString program = qEnvironmentVariable("QUIRE97_BENCH_BIN", QStringLiteral(QUIRE97_BIN));
    QTemporaryDir dir;
    std::printf("opening a 10 MB page in a virtual display, CPU until idle; median of %d runs\n", runs);
    for (bool oneLine : {false, true}) {
        const QString file = dir.filePath(oneLine ? QStringLiteral("oneline.html") : QStringLiteral("lines.html"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(makeHtml(oneLine));
        out.close();
        // A key in a single 10 MB line costs seconds in either program: a few suffice.
        const int chars = oneLine ? 3 : 20;
        std::vector<double> qOpen, qWall, qType, gOpen, gWall, gType;
        for (int i = 0; i < runs; ++i) {
            // Fresh settings each run; prompts are answered at once.
            QTemporaryDir home;
            QProcessEnvironment e = env;
            e.insert(QStringLiteral("HOME"), home.path());
            e.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
            e.insert(QStringLiteral("QUIRE97_HOME"), home.path());
            e.insert(QStringLiteral("QUIRE97_PROMPT_LOG"), home.path() + QStringLiteral("/prompts.log"));
            const Figures q = measure(program, {file}, e, chars);
            const Figures g = measure(QStringLiteral("geany"),
                                      {QStringLiteral("-c"), home.path() + QStringLiteral("/geany"), QStringLiteral("-i"), file},
                                      e, chars);
            qOpen.push_back(q.openCpu);
            qWall.push_back(q.openWall);
            qType.push_back(q.typeMs);
            gOpen.push_back(g.openCpu);
            gWall.push_back(g.openWall);
            gType.push_back(g.typeMs);
        }
        const double qo = median(qOpen), go = median(gOpen), qt = median(qType), gt = median(gType);
        std::printf("%s:\n", oneLine ? "one line" : "many lines");
        std::printf("  open to idle  quire97 %6.2f s CPU (%5.2f s wall)   geany %6.2f s CPU (%5.2f s wall)   ratio %.2f (goal: at most 1.0)\n",
                    qo, median(qWall), go, median(gWall), qo / go);
        // -1: the program never went idle with the window focused.
        std::printf("  typing        quire97 %8.1f ms CPU a key           geany %8.1f ms CPU a key           ratio %.2f (goal: at most 1.5)%s\n",
                    qt, gt, qt / gt, qt < 0 || gt < 0 ? "  (-1: not idle within a minute once focused)" : "");
        std::fflush(stdout);
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return 0;
}
