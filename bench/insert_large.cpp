// Large insertions into a new, wrapped document of the program: the 999 x 999
// table template (Table Aidlet) and a URL file of 100 000 entries converted to
// a page, each beside opening the same text from a file. CPU until the program
// is idle again (background wrapping included). Each run is a child process
// started as main() starts the program.

#include "BenchChild.h"
#include "EditorProgram.h"
#include "TableSpinBox.h"
#include "frmTableTemplate.h"
#include "modFileOps.h"
#include "modTableTemplate.h"
#include "modUrlConvert.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop until a quarter second passes with under 10 ms of CPU;
// gives the CPU seconds at the start of that quiet spell.
double untilIdle()
{
    for (;;) {
        const double before = cpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(250, &loop, &QEventLoop::quit);
        loop.exec();
        if (cpuSeconds() - before < 0.01)
            return before;
    }
}

Document *newWrappedDocument(EditorProgram &p)
{
    Document *doc = p.open();
    doc->Editor()->setWrapAutomatically(true);
    QCoreApplication::processEvents();
    return doc;
}

bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

// One measurement in this process: prints "cpu_s wall_s wrapped".
int child(const QString &mode, const QString &in, const QString &out)
{
    EditorProgram p;
    p.main->resize(1024, 768);
    QCoreApplication::processEvents();
    Document *w = nullptr;
    untilIdle();
    QElapsedTimer wall;
    wall.start();
    const double start = cpuSeconds();
    if (mode == QLatin1String("template")) {
        w = newWrappedDocument(p);
        p.f.prompter.expectDialog(QStringLiteral("frmTableTemplate"), [](QDialog &d) {
            auto &t = static_cast<frmTableTemplate &>(d);
            t.txtNumberOfColumns->setValue(QStringLiteral("999"));
            t.txtNumberOfRows->setValue(QStringLiteral("999"));
            t.cmdOK_Click();
            return int(QDialog::Accepted);
        });
        RunTableTemplate();
    } else if (mode == QLatin1String("convert")) {
        p.f.prompter.expectOpenFile(in);
        ConvertUrlListToHtml(UrlListKind::UrlFile);
        w = DocumentOf(1);
    } else {
        OpenDocument(in);
        w = DocumentOf(1);
    }
    const double idle = untilIdle();
    const double cpu = idle - start, seconds = wall.nsecsElapsed() / 1e9 - 0.25;
    const bool wrapped = w && w->Editor()->WrapAutomatically();
    if (w && !out.isEmpty())
        writeText(out, w->Editor()->TextAll());
    std::printf("%.3f %.3f %d\n", cpu, seconds, wrapped ? 1 : 0);
    return 0;
}

struct Figures {
    double cpu = -1, wall = -1;
    bool wrapped = false;
};

Figures measure(const QString &mode, const QString &in, const QString &out)
{
    const QList<QByteArray> parts = BenchChild::run(mode, in, out, 900000);
    Figures f;
    if (parts.size() == 3) {
        f.cpu = parts[0].toDouble();
        f.wall = parts[1].toDouble();
        f.wrapped = parts[2] == "1";
    }
    return f;
}

Figures median(std::vector<Figures> all)
{
    std::sort(all.begin(), all.end(), [](const Figures &a, const Figures &b) { return a.cpu < b.cpu; });
    return all[all.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--child"))
        return child(args[2], args[3], args[4]);

    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;
    QTemporaryDir dir;
    const QString urls = dir.filePath(QStringLiteral("big.url"));
    {
        QByteArray bytes;
        for (int k = 0; k < 100000; ++k)
            bytes += "http://www.example.org/section" + QByteArray::number(k % 97) + "/page" + QByteArray::number(k)
                     + ".html,Page " + QByteArray::number(k) + " of the list\r\n";
        QFile f(urls);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    std::printf("large insertions into a new wrapped document (offscreen), CPU until idle, median of %d runs,"
                " each insertion run followed by an open\n",
                runs);
    struct Case {
        const char *what, *mode;
        QString in;
    };
    const Case cases[] = {{"table template 999 x 999", "template", QString()},
                          {"URL file of 100 000 entries to a page", "convert", urls}};
    for (const Case &c : cases) {
        const QString result = dir.filePath(QString::fromLatin1(c.mode) + QStringLiteral(".html"));
        // Taking turns, so both sides see the same spells of a busy machine;
        // the first insertion writes the text the opens read.
        std::vector<Figures> inserts, opens;
        for (int i = 0; i < runs; ++i) {
            inserts.push_back(measure(QString::fromLatin1(c.mode), c.in, i == 0 ? result : QString()));
            opens.push_back(measure(QStringLiteral("open"), result, QString()));
        }
        const Figures insert = median(inserts), open = median(opens);
        std::printf("  %-38s %7.2f s CPU (%6.2f s wall, %s)   open the same text %6.2f s CPU (%6.2f s wall)   ratio %5.2f (goal: at most 1.5)\n",
                    c.what, insert.cpu, insert.wall, insert.wrapped ? "wrapped" : "NOT wrapped", open.cpu, open.wall,
                    insert.cpu / open.cpu);
        std::fflush(stdout);
    }
    return 0;
}
