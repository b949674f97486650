// Offsets in a 10 MB document: setting and reading the caret and the
// selection, colouring runs, inserting near the end, a find at the far end,
// reading the whole text and a replace-all, on the document window's control
// and on the widget-free buffer (the peer: plain QString indices). Prints the
// milliseconds of each step and the ratio.

#include "QsciEditorControl.h"
#include "TextBuffer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Repeats the markup line until the text holds at least `bytes` UTF-16 units, so it may overshoot
// by under one line. The é, € and the surrogate pair make the UTF-16 count differ from the UTF-8
// byte count that main prints.
QString makeDocument(qsizetype bytes)
{
    // Markup lines with some non-ASCII text and a surrogate pair now and then.
    const QString line = QStringLiteral("<P><B>Caf\u00e9</B> \u20ac 42 <A HREF=\"x.htm\">link</A> \U0001F600 text text text</P>\r\n");
    QString text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text += line;
    return text;
}

double timeMs(const std::function<void()> &step)
{
    QElapsedTimer t;
    t.start();
    step();
    return double(t.nsecsElapsed()) / 1e6;
}

struct Figures {
    double load, caret, selection, colour, insert, find, textAll, replaceAll;
};

// Runs the same steps in the same order on either control. Loading comes first because every later
// step works on that text. The generator's fixed seed gives both controls the same sequence of
// random offsets and lines.
Figures run(EditorControl &e, const QString &text)
{
    Figures f{};
    const int length = int(text.size());
    // Line numbers here are 1-based, so a text ending in "\r\n" counts its empty last line too.
    const int lines = int(text.count(u'\n')) + 1;
    constexpr int kSteps = 20000;
    QRandomGenerator rng(97);
    // Collects every value read. The check below prints only when `sink` equals 42, so the reads
    // cannot be dropped as unused.
    long long sink = 0;

    f.load = timeMs([&] { e.setTextAll(text); });
    f.caret = timeMs([&] {
        for (int i = 0; i < kSteps; ++i) {
            e.setCaretOffset(int(rng.bounded(length)));
            sink += e.CaretOffset() + e.CaretX() + e.CaretY();
        }
    });
    f.selection = timeMs([&] {
        for (int i = 0; i < kSteps; ++i) {
            const int line = 1 + int(rng.bounded(lines));
            e.setSelStartY(line);
            e.setSelStartX(3);
            e.setSelEndY(line);
            e.setSelEndX(9);
            sink += e.SelStartOffset() + e.SelEndOffset() + e.SelText().size();
        }
    });
    f.colour = timeMs([&] {
        for (int i = 0; i < kSteps; ++i) {
            // Keeping `at` below length - 10 leaves room for the five-unit run that ends at at +
            // 5.
            const int at = int(rng.bounded(length - 10));
            e.setSelStartOffset(at);
            e.setSelEndOffset(at + 5);
            e.setSelColorType(1);
            // Alternating the two colours makes each run differ from what the previous round set.
            e.setCharacterForeColor(i % 2 ? 0x8000FE : 0xFF0000);
        }
    });
    f.insert = timeMs([&] {
        for (int i = 0; i < 200; ++i) {
            // `length` is the length before any insertion. Each of the 200 insertions adds 7
            // units, so offset length - 100 stays inside the text.
            e.setCaretOffset(length - 100);
            e.setSelText(QStringLiteral("<B></B>"));
        }
    });
    f.find = timeMs([&] {
        // A target that never occurs makes the find go through the whole document.
        e.setSearchTarget(QStringLiteral("no such text"));
        e.setSearchOrigin(1);
        e.setSearchTo(1);
        e.action(EditorControl::Find);
        sink += e.SearchResult();
    });
    f.textAll = timeMs([&] { sink += e.TextAll().size(); });
    f.replaceAll = timeMs([&] {
        e.setSearchTarget(QStringLiteral("link"));
        e.setSearchReplacement(QStringLiteral("LINK"));
        e.setSearchOrigin(1);
        e.setSearchTo(1);
        e.action(EditorControl::ReplaceAll);
        sink += e.SearchResult();
    });
    if (sink == 42)
        std::puts("");
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    // Sets the offscreen platform unconditionally, replacing any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString text = makeDocument(10 * 1024 * 1024);
    std::printf("document: %lld UTF-16 units, %lld UTF-8 bytes, 20000 steps each\n",
                (long long)text.size(), (long long)text.toUtf8().size());

    TextBuffer buffer;
    // The buffer runs first, then the widget. Each gets the same text and its own fresh generator.
    const Figures b = run(buffer, text);
    QsciEditorControl widget;
    widget.widget()->resize(800, 600);
    const Figures w = run(widget, text);

    // Prints the widget's time, the buffer's time and their ratio, for example 12 ms against 4 ms
    // giving 3.0x. When the buffer took 0 ms the ratio is shown as 0.
    const auto row = [](const char *name, double peer, double ours) {
        std::printf("%-34s %10.1f ms %10.1f ms %8.1fx\n", name, ours, peer, peer > 0 ? ours / peer : 0.0);
    };
    std::printf("%-34s %13s %13s %9s\n", "step", "widget", "buffer", "ratio");
    row("set whole text", b.load, w.load);
    row("set caret offset, read line/col", b.caret, w.caret);
    row("select by line/col, read offsets", b.selection, w.selection);
    row("colour a run", b.colour, w.colour);
    row("insert near the end (200 times)", b.insert, w.insert);
    row("find (no match)", b.find, w.find);
    row("read whole text", b.textAll, w.textAll);
    row("replace all (one per line)", b.replaceAll, w.replaceAll);
    return 0;
}
