// Loading a URL file of 100 000 entries into the URL Aidlet and searching it
// for a word, each until the program is idle, beside `grep -ciF` counting the
// same word's lines in the same file. Each run of ours is a child process; the
// runs alternate with grep's, and the medians are compared, so a busy moment
// of the machine does not decide the figure. The load's page faults are
// printed too: fresh memory costs far more a page on some machines (virtual
// ones above all) than on others, and the count says what the load asks of it.

#include "AppFixture.h"
#include "BenchChild.h"
#include "frmListBox.h"
#include "frmURLSearch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

// Counts the events delivered to any object of the program.
class EventCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *) override
    {
        ++count;
        return false;
    }
};

// Runs the event loop until one pass over it delivers no event: the list is
// laid out and painted, as a user sees it.
void untilIdle()
{
    EventCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    for (int pass = 0; pass < 1000; ++pass) {
        counter.count = 0;
        QCoreApplication::processEvents();
        if (counter.count == 0)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
}

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// One run in this process: prints "load_ms search_ms found load_faults".
int child(const QString &path)
{
    AppFixture f;
    // The window is made and shown first: the figure is the load, not the window.
    frmListBox aidlet;
    aidlet.show();
    untilIdle();
    QElapsedTimer timer;
    const long faultsBefore = minorFaults();
    timer.start();
    f.prompter.expectOpenFile(path);
    aidlet.load(frmListBox::Source::UrlFile);
    untilIdle();
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    const long loadFaults = minorFaults() - faultsBefore;
    timer.restart();
    frmURLSearch search(aidlet.holdItems());
    search.txtSearch1->setPlainText(QStringLiteral("gardens"));
    f.prompter.expectMessage(QStringLiteral("Found"));
    search.search();
    untilIdle();
    const double searchMs = double(timer.nsecsElapsed()) / 1e6;
    const QString found = f.prompter.messages().value(0).section(QLatin1Char('|'), 1).section(QLatin1Char(' '), 1, 1);
    std::printf("%.3f %.3f %s %ld\n", loadMs, searchMs, qPrintable(found.isEmpty() ? QStringLiteral("-") : found),
                loadFaults);
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--child"))
        return child(args[3]);

    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 15;
    const int entries = 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.url"));
    QByteArray bytes;
    for (int k = 0; k < entries; ++k)
        bytes += "http://www.example.org/section" + QByteArray::number(k % 97) + "/page" + QByteArray::number(k)
                 + ".html,Page " + QByteArray::number(k) + (k % 10 == 0 ? " about Gardens" : " of the list") + "\r\n";
    bytes += "\r\n";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::printf("cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    std::vector<double> load, search, total, grepMs, ratios, faults;
    QByteArray found, grepFound;
    for (int i = 0; i < runs; ++i) {
        const QList<QByteArray> figures = BenchChild::run(QStringLiteral("aidlet"), path, QString(), 120000);
        if (figures.size() == 4) {
            load.push_back(figures[0].toDouble());
            search.push_back(figures[1].toDouble());
            total.push_back(load.back() + search.back());
            found = figures[2];
            faults.push_back(figures[3].toDouble());
        }
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.start(grep, {QStringLiteral("-ciF"), QStringLiteral("gardens"), path});
        p.waitForFinished(-1);
        grepMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        grepFound = p.readAllStandardOutput().trimmed();
        if (!total.empty() && figures.size() == 4)
            ratios.push_back(total.back() / std::max(grepMs.back(), 0.001));
    }
    const double ours = median(total), theirs = median(grepMs);
    std::printf("URL Aidlet, %d entries (%lld bytes), until idle, median of %d runs: load %.1f ms (%.0f page faults), "
                "search %.1f ms, total %.1f ms (found %s)\n",
                entries, qlonglong(bytes.size()), int(total.size()), median(load), median(faults), median(search), ours,
                found.constData());
    std::printf("grep -ciF: %.1f ms (%s lines)\n", theirs, grepFound.constData());
    std::sort(ratios.begin(), ratios.end());
    std::printf("ratio %.2f (goal <= 3); run by run from %.2f to %.2f\n", ours / std::max(theirs, 0.001),
                ratios.empty() ? 0.0 : ratios.front(), ratios.empty() ? 0.0 : ratios.back());
    return 0;
}
