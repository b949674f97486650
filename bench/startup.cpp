// Start-up time: from process start to the main window shown and idle, for the
// editor and for a bare Qt MDI program built in the same tree. Prints the
// medians of several runs and their ratio.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

static double runOnce(const QString &program, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    while (p.state() != QProcess::NotRunning || p.bytesAvailable()) {
        p.waitForReadyRead(50);
        if (p.readAll().contains("idle"))
            break;
        if (t.elapsed() > 30000)
            break;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    p.kill();
    p.waitForFinished(5000);
    return ms;
}

static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUIRE97_REPORT_IDLE"), QStringLiteral("1"));

    std::vector<double> editor, bare;
    for (int i = 0; i < runs; ++i) {
        // A fresh program folder each run; prompts (the one-second splash among
        // them) are answered at once, so the figure is the program's own work.
        QTemporaryDir home;
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("QUIRE97_HOME"), home.path());
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        e.insert(QStringLiteral("QUIRE97_PROMPT_LOG"), home.path() + QStringLiteral("/prompts.log"));
        editor.push_back(runOnce(QStringLiteral(QUIRE97_BIN), e));
        bare.push_back(runOnce(QStringLiteral(BARE_BIN), env));
    }
    const double me = median(editor), mb = median(bare);
    std::printf("startup to idle main window, median of %d runs (offscreen):\n", runs);
    std::printf("  quire97      %8.1f ms\n", me);
    std::printf("  bare Qt MDI  %8.1f ms\n", mb);
    std::printf("  ratio        %8.2f (goal: at most 1.5)\n", me / mb);
    return 0;
}
