// Opening, typing in and saving large documents: a generated 10 MB HTML file
// and a 10 MB file on one line, opened into a document window of the program
// started as main() starts it, three keys typed at its start and saved, beside a
// bare QsciScintilla (unwrapped, and wrapped as a second row) with a plain write
// of the same bytes. Each run is a child process, so its peak memory is its own;
// the document's is counted above the program with no document.

#include "BenchChild.h"
#include "BenchPage.h"

#include "EditorProgram.h"
#include "QsciEditorControl.h"
#include "modFileOps.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <vector>

namespace {

using BenchPage::kSize;
using BenchPage::makeHtml;

long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Types a few characters at the start of the shown widget, each one painted;
// gives the milliseconds a key.
double typeKeys(QWidget *widget)
{
    const int keys = 3;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
        widget->repaint();
        QCoreApplication::processEvents();
    }
    return t.nsecsElapsed() / 1e6 / keys;
}

// One measurement in this process: prints "open_ms type_ms save_ms peak_kib".
// A document is opened in the program started as main() starts it, its window
// at the document window's size, so opening includes the first paint and
// typing its repaints. "program" is that program with no document.
int child(const QString &mode, const QString &in, const QString &out)
{
    double openMs = 0, typeMs = 0, saveMs = 0;
    QElapsedTimer t;
    if (mode == QLatin1String("document") || mode == QLatin1String("program")) {
        EditorProgram p;
        p.main->resize(1024, 768);
        QCoreApplication::processEvents();
        if (mode == QLatin1String("document")) {
            t.start();
            OpenDocument(in);
            Document *doc = ActiveDocument();
            if (QMdiSubWindow *sub = subWindowOf(doc))
                sub->resize(sub->size() - doc->View()->size() + QSize(640, 400));
            QCoreApplication::processEvents();
            openMs = t.nsecsElapsed() / 1e6;
            if (auto *control = doc ? dynamic_cast<QsciEditorControl *>(doc->Editor()) : nullptr) {
                control->widget()->setFocus();
                typeMs = typeKeys(control->widget());
            }
            t.start();
            if (doc)
                SaveDocument(doc, out);
            saveMs = t.nsecsElapsed() / 1e6;
        }
    } else if (mode.startsWith(QLatin1String("plain"))) {
        QsciScintilla sci;
        sci.setUtf8(true);
        sci.setWrapMode(mode == QLatin1String("plainwrap") ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
        sci.resize(640, 400);
        t.start();
        QFile f(in);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        sci.setText(QString::fromUtf8(bytes));
        sci.show();
        QCoreApplication::processEvents();
        openMs = t.nsecsElapsed() / 1e6;
        typeMs = typeKeys(&sci);
        t.start();
        QFile o(out);
        o.open(QIODevice::WriteOnly);
        o.write(sci.text().toUtf8());
        o.close();
        saveMs = t.nsecsElapsed() / 1e6;
    }
    std::printf("%.1f %.1f %.1f %ld\n", openMs, typeMs, saveMs, peakKiB());
    return 0;
}

struct Figures {
    double open = 0, type = 0, save = 0;
    long peak = 0;
};

Figures measure(const QString &mode, const QString &in, const QString &out)
{
    const QList<QByteArray> parts = BenchChild::run(mode, in, out, 600000);
    Figures f;
    if (parts.size() == 4) {
        f.open = parts[0].toDouble();
        f.type = parts[1].toDouble();
        f.save = parts[2].toDouble();
        f.peak = parts[3].toLong();
    }
    return f;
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

    QTemporaryDir dir;
    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 3;
    // Each figure is the median of `runs` child processes, taken figure by figure.
    const auto medianOf = [runs](const QString &mode, const QString &in, const QString &out) {
        std::vector<Figures> all;
        for (int i = 0; i < runs; ++i)
            all.push_back(measure(mode, in, out));
        const auto mid = [&all](auto field) {
            std::vector<std::remove_cvref_t<decltype(all[0].*field)>> v;
            for (const Figures &f : all)
                v.push_back(f.*field);
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        Figures f;
        f.open = mid(&Figures::open);
        f.type = mid(&Figures::type);
        f.save = mid(&Figures::save);
        f.peak = mid(&Figures::peak);
        return f;
    };
    const Figures empty = measure(QStringLiteral("empty"), dir.filePath("none"), dir.filePath("none.out"));
    const Figures program = measure(QStringLiteral("program"), dir.filePath("none"), dir.filePath("none.out"));
    std::printf("document files, 10 MB (offscreen), median of %d runs; peak of an empty process %.1f MB, of the "
                "program with no document %.1f MB\n",
                runs, empty.peak / 1024.0, program.peak / 1024.0);
    for (bool oneLine : {false, true}) {
        const QString in = dir.filePath(oneLine ? QStringLiteral("oneline.html") : QStringLiteral("lines.html"));
        QFile f(in);
        f.open(QIODevice::WriteOnly);
        f.write(makeHtml(oneLine));
        f.close();
        const Figures doc = medianOf(QStringLiteral("document"), in, dir.filePath("doc.out"));
        const Figures plain = medianOf(QStringLiteral("plain"), in, dir.filePath("plain.out"));
        const Figures wrapped = medianOf(QStringLiteral("plainwrap"), in, dir.filePath("plain.out"));
        const double fileMb = kSize / 1048576.0;
        const auto row = [](const char *what, double d, double p, double w) {
            std::printf("  %-9s document %9.1f ms   plain %9.1f ms   ratio %5.2f   plain wrapped %9.1f ms   ratio %5.2f\n",
                        what, d, p, d / p, w, d / w);
        };
        std::printf("%s (the document opens unwrapped, as its size asks):\n", oneLine ? "one line" : "many lines");
        row("open", doc.open, plain.open, wrapped.open);
        row("a key", doc.type, plain.type, wrapped.type);
        row("save", doc.save, plain.save, wrapped.save);
        std::printf("  peak memory above the program with no document: document %.1f MB (%.1fx the file); above the "
                    "empty process: plain %.1f MB, plain wrapped %.1f MB\n",
                    (doc.peak - program.peak) / 1024.0, (doc.peak - program.peak) / 1024.0 / fileMb,
                    (plain.peak - empty.peak) / 1024.0, (wrapped.peak - empty.peak) / 1024.0);
    }
    std::printf("goals: every row at most 1.5x plain (the unwrapped widget, as the document is shown); peak memory at most 4x the file size\n");
    return 0;
}
