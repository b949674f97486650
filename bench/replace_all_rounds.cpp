// Many seeded rounds of Replace All on texts of mixed line ends, each with
// its undo, redo and an edit after it, every answer compared with the text
// held whole (the editor control's test runs a few of the same rounds). On
// the document window's control and on the widget-free buffer (the peer):
// prints the rounds, the milliseconds and the ratio, or the first answer
// that differed (and exits 1).
//   bench_replace_all_rounds [rounds [seed]]

#include "QsciEditorControl.h"
#include "ReplaceAllRounds.h"
#include "TextBuffer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 3000;
    const quint32 seed = argc > 2 ? QByteArray(argv[2]).toUInt() : 97;
    double ms[2] = {};
    int failed = 0;
    for (int i = 0; i < 2; ++i) {
        QsciEditorControl control;
        TextBuffer buffer;
        EditorControl &e = i == 0 ? static_cast<EditorControl &>(control) : buffer;
        QElapsedTimer t;
        t.start();
        const QString fault = ReplaceAllRounds::run(e, seed, rounds);
        ms[i] = double(t.nsecsElapsed()) / 1e6;
        const char *name = i == 0 ? "editor control" : "text buffer";
        std::printf("%-16s %6d rounds from seed %u  %10.1f ms  %s\n", name, rounds, seed, ms[i],
                    fault.isEmpty() ? "every answer right" : "WRONG");
        if (!fault.isEmpty()) {
            std::printf("  %s\n", qPrintable(fault));
            ++failed;
        }
    }
    std::printf("ratio (control / buffer): %.2f\n", ms[1] > 0 ? ms[0] / ms[1] : 0.0);
    return failed ? 1 : 0;
}
