// Opening a 10 MB page in the real program: quire97 started on a generated
// file (many lines; one line) in a virtual display, CPU time until the main
// window is shown and the process is idle (its CPU time stops growing), then
// the CPU time per typed character at the start and at the end of the page,
// and in the middle (the end of a page of half the size: neither program has
// a key that goes to the middle). On the single line also the CPU time per
// caret key (Shift+Right, Right), and the CPU time per typed character at
// the start after deleting from there to the end and undoing that (the text
// put back by the undo), beside the fresh figure. Beside Geany on the same
// file in the same display. Needs Xvfb, xdotool and geany (bench/packages.txt).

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
    double openCpu = -1, openWall = -1, typeMs = -1, caretMs = -1;
};

// What is done once the window is idle: a key that places the caret, then
// `chars` typed characters, or with `caretKeys` that many caret keys.
struct Plan {
    const char *place;
    int chars;
    int caretKeys = 0;
    std::vector<const char *> first = {}; // keys before the typing, each waited for
};

// CPU milliseconds a key for `keys` sent with xdotool, -1 if the program did
// not go idle.
double perKey(qint64 pid, const QProcessEnvironment &env, const QStringList &xdotoolArgs, int keys)
{
    const double before = waitIdle(pid, 60000);
    run(QStringLiteral("xdotool"), xdotoolArgs, env);
    const double after = waitIdle(pid, 120000);
    return before >= 0 && after >= 0 ? (after - before) * 1000.0 / keys : -1;
}

// One run: starts the program, waits for its window and for idle, then
// follows the plan, waiting for idle around each step.
Figures measure(const QString &program, const QStringList &args, const QProcessEnvironment &env, const Plan &plan)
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
        waitIdle(pid, 60000);
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(plan.place)}, env);
        for (const char *key : plan.first) {
            waitIdle(pid, 120000);
            run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)}, env);
        }
        if (plan.chars > 0)
            f.typeMs = perKey(pid, env,
                              {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
                               QString(plan.chars, QLatin1Char('x'))},
                              plan.chars);
        if (plan.caretKeys > 0) {
            const QString n = QString::number(plan.caretKeys);
            const double extend = perKey(pid, env,
                                         {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"),
                                          QStringLiteral("--repeat"), n, QStringLiteral("shift+Right")},
                                         plan.caretKeys);
            const double move = perKey(pid, env,
                                       {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"),
                                        QStringLiteral("--repeat"), n, QStringLiteral("Right")},
                                       plan.caretKeys);
            f.caretMs = extend < 0 || move < 0 ? -1 : (extend + move) / 2;
        }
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
    const auto median2 = [](const std::vector<Figures> &all, double Figures::*field) {
        std::vector<double> v;
        for (const Figures &f : all)
            v.push_back(f.*field);
        return median(v);
    };
    const auto ratioRow = [](const char *what, double q, double g, const char *unit, double goal) {
        std::printf("  %-24s quire97 %8.1f %s   geany %8.1f %s   ratio %5.2f (goal: at most %.1f)%s\n", what, q, unit, g,
                    unit, q / g, goal, q < 0 || g < 0 ? "  (-1: not idle within two minutes)" : "");
    };
    // A second argument "one-line" measures the single line only.
    const bool oneLineOnly = argc > 2 && QByteArray(argv[2]) == "one-line";
    for (bool oneLine : {false, true}) {
        if (oneLineOnly && !oneLine)
            continue;
        const QByteArray page = makeHtml(oneLine);
        const QString file = dir.filePath(oneLine ? QStringLiteral("oneline.html") : QStringLiteral("lines.html"));
        const QString half = dir.filePath(oneLine ? QStringLiteral("oneline-half.html") : QStringLiteral("lines-half.html"));
        for (const auto &[path, bytes] : {std::pair{file, page}, std::pair{half, page.left(page.size() / 2)}}) {
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        }
        // A key in a single 10 MB line costs a second or so in either program: a few suffice.
        const int chars = oneLine ? 3 : 20;
        struct Step {
            const char *what;
            QString path;
            Plan plan;
        };
        std::vector<Step> steps = {{"typing at the start", file, {"ctrl+Home", chars}},
                                   {"typing in the middle", half, {"ctrl+End", chars}},
                                   {"typing at the end", file, {"ctrl+End", chars}}};
        if (oneLine) {
            steps.push_back({"caret keys", file, {"ctrl+Home", 0, 10}});
            steps.push_back({"typing after an undo", file,
                             {"ctrl+Home", chars, 0, {"shift+ctrl+End", "Delete", "ctrl+z", "ctrl+Home"}}});
        }
        double freshStart = -1; // typing at the start, quire97
        std::printf("%s:\n", oneLine ? "one line" : "many lines");
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const Step &step = steps[k];
            std::vector<Figures> q, g;
            for (int i = 0; i < runs; ++i) {
                // Fresh settings each run.
                QTemporaryDir home;
                QProcessEnvironment e = env;
                e.insert(QStringLiteral("HOME"), home.path());
                e.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
                e.insert(QStringLiteral("QUIRE97_HOME"), home.path());
                q.push_back(measure(program, {step.path}, e, step.plan));
                g.push_back(measure(QStringLiteral("geany"),
                                    {QStringLiteral("-c"), home.path() + QStringLiteral("/geany"), QStringLiteral("-i"), step.path},
                                    e, step.plan));
            }
            if (k == 0) {
                const double qo = median2(q, &Figures::openCpu), go = median2(g, &Figures::openCpu);
                std::printf("  open to idle             quire97 %6.2f s CPU (%5.2f s wall)   geany %6.2f s CPU (%5.2f s wall)   ratio %.2f (goal: at most 1.0)\n",
                            qo, median2(q, &Figures::openWall), go, median2(g, &Figures::openWall), qo / go);
            }
            if (k == 0)
                freshStart = median2(q, &Figures::typeMs);
            if (!step.plan.first.empty()) {
                const double after = median2(q, &Figures::typeMs);
                ratioRow(step.what, after, median2(g, &Figures::typeMs), "ms CPU a key", 1.5);
                std::printf("  %-24s quire97 %8.1f ms CPU a key, fresh %8.1f   ratio %5.2f (goal: at most 1.5x fresh)\n",
                            "  ... beside fresh typing", after, freshStart, after / freshStart);
            } else if (step.plan.chars > 0)
                ratioRow(step.what, median2(q, &Figures::typeMs), median2(g, &Figures::typeMs), "ms CPU a key", 1.5);
            else
                ratioRow(step.what, median2(q, &Figures::caretMs), median2(g, &Figures::caretMs), "ms CPU a key", 1.5);
            std::fflush(stdout);
        }
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return 0;
}
