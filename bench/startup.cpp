// Start-up time: from process start to the main window shown, painted and idle, for the
// editor started on a small page (as users mostly start it) and started blank
// (less the second its splash window stays), and for a bare Qt MDI program
// built in the same tree. Prints the medians of several runs and the ratios.

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

static double runOnce(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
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

    QTemporaryDir pages;
    const QString page = pages.filePath(QStringLiteral("page.html"));
    {
        QFile f(page);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("<HTML>\r\n<HEAD><TITLE>A page</TITLE></HEAD>\r\n<BODY>\r\n")
                + QByteArray("<P>Some <B>text</B> with <A HREF=\"x.htm\">a link</A>.</P>\r\n").repeated(40)
                + "</BODY>\r\n</HTML>\r\n");
    }
    // The splash window of a blank start stays this long by design.
    constexpr double kSplashMs = 1000;
    std::vector<double> withFile, blank, bare;
    for (int i = 0; i < runs; ++i) {
        // A fresh program folder each run; prompts are answered at once.
        for (bool file : {true, false}) {
            QTemporaryDir home;
            QProcessEnvironment e = env;
            e.insert(QStringLiteral("QUIRE97_HOME"), home.path());
            e.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
            e.insert(QStringLiteral("QUIRE97_PROMPT_LOG"), home.path() + QStringLiteral("/prompts.log"));
            const double ms = runOnce(QStringLiteral(QUIRE97_BIN), file ? QStringList{page} : QStringList{}, e);
            (file ? withFile : blank).push_back(ms);
        }
        bare.push_back(runOnce(QStringLiteral(BARE_BIN), {}, env));
    }
    const double mf = median(withFile), mbl = median(blank), mb = median(bare);
    std::printf("startup to idle main window, median of %d runs (offscreen):\n", runs);
    std::printf("  quire97 with a page      %8.1f ms   ratio %5.2f (goal: at most 1.5)\n", mf, mf / mb);
    // The splash is up while the main window is built: the blank start's own
    // work is what it takes beyond the splash's second.
    std::printf("  quire97 blank            %8.1f ms, less the splash's %.0f ms: %.1f ms   ratio %5.2f\n", mbl, kSplashMs,
                mbl - kSplashMs, (mbl - kSplashMs) / mb);
    std::printf("  bare Qt MDI              %8.1f ms\n", mb);
    return 0;
}
