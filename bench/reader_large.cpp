// A screen reader's questions about a 10 MB page, asked of the document
// window's editor through the accessible text interface a reader uses: on a
// page that is one line (a minified page) and on one of many lines. Each
// question is timed the first time it is asked after the page is loaded,
// and again after a character is typed in the middle. A piece megabytes long
// is set beside the price of making that piece from the page's UTF-8 bytes.

#include "QsciEditorControl.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr qsizetype kSize = 10 * 1024 * 1024;
constexpr double kGoalMs = 5.0;

QByteArray makePage(bool oneLine)
{
    // Markup with non-ASCII text and a character outside the BMP now and then.
    const QByteArray piece = QStringLiteral("<P><B>Caf\u00e9</B> \u20ac 42 <A HREF=\"x.htm\">link</A> \U0001F600 text text text</P>")
                                 .toUtf8();
    const QByteArray end = oneLine ? QByteArray(" ") : QByteArray("\r\n");
    QByteArray bytes;
    bytes.reserve(kSize + 200);
    while (bytes.size() < kSize)
        bytes += piece + end;
    return bytes;
}

double timeMs(const std::function<void()> &step)
{
    QElapsedTimer t;
    t.start();
    step();
    return double(t.nsecsElapsed()) / 1e6;
}

long long g_sink = 0;

void row(const char *page, const char *question, double ms, double goal, const char *goalText = nullptr)
{
    char goalBuf[64];
    if (!goalText) {
        std::snprintf(goalBuf, sizeof goalBuf, "<= %.1f ms", goal);
        goalText = goalBuf;
    }
    std::printf("%-10s %-44s %9.2f ms   goal %-22s %s\n", page, question, ms, goalText, ms <= goal ? "ok" : "OVER");
}

void run(const char *name, bool oneLine)
{
    const QByteArray page = makePage(oneLine);
    QsciEditorControl control;
    control.widget()->resize(800, 600);
    control.setTextAllUtf8(page);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control.widget());
    QAccessibleTextInterface *t = a ? a->textInterface() : nullptr;
    if (!t) {
        std::printf("%s: no text interface\n", name);
        return;
    }
    int length = 0;
    row(name, "length (first question)", timeMs([&] { length = t->characterCount(); }), kGoalMs);
    row(name, "length (again)", timeMs([&] { g_sink += t->characterCount(); }), kGoalMs);
    const struct {
        const char *where;
        int offset;
    } places[] = {{"start", 1}, {"middle", length / 2}, {"end", length - 3}};
    int start = 0, end = 0;
    char question[96];
    for (const auto &place : places) {
        std::snprintf(question, sizeof question, "character at the %s", place.where);
        row(name, question, timeMs([&] { g_sink += t->textAtOffset(place.offset, QAccessible::CharBoundary, &start, &end).size(); }),
            kGoalMs);
        std::snprintf(question, sizeof question, "word at the %s", place.where);
        row(name, question, timeMs([&] { g_sink += t->textAtOffset(place.offset, QAccessible::WordBoundary, &start, &end).size(); }),
            kGoalMs);
    }
    // Typed in the middle: the reader asks about the caret.
    control.setCaretOffset(length / 2);
    control.setSelText(QStringLiteral("x"));
    row(name, "after typing: length", timeMs([&] { g_sink += t->characterCount(); }), kGoalMs);
    row(name, "after typing: character before the caret",
        timeMs([&] { g_sink += t->textBeforeOffset(-2, QAccessible::CharBoundary, &start, &end).size(); }), kGoalMs);
    row(name, "after typing: word at the end",
        timeMs([&] { g_sink += t->textAtOffset(t->characterCount() - 3, QAccessible::WordBoundary, &start, &end).size(); }),
        kGoalMs);

    // A piece of megabytes: the one-line page's line (the whole page), or
    // 4 MB of the many-line page read as a range.
    const int from = oneLine ? 0 : length / 4;
    const int to = oneLine ? t->characterCount() : from + 4 * 1024 * 1024;
    // The best of three runs each: copies this large are at the mercy of the
    // memory they get.
    QString piece;
    double pieceMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        piece.clear();
        pieceMs = std::min(pieceMs, oneLine ? timeMs([&] {
            piece = t->textAtOffset(length / 2, QAccessible::LineBoundary, &start, &end);
        })
                                            : timeMs([&] { piece = t->text(from, to); }));
    }
    // The price of making the same piece: its UTF-8 bytes copied and decoded.
    const QByteArray pieceBytes = piece.toUtf8();
    double copyMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        QString copy;
        copyMs = std::min(copyMs, timeMs([&] {
            copy = QString::fromUtf8(QByteArray(pieceBytes.constData(), pieceBytes.size()));
        }));
        g_sink += copy.size();
    }
    g_sink += piece.size();
    std::snprintf(question, sizeof question, "%s (%.1f MB)", oneLine ? "line at the middle" : "range of 4 M units",
                  double(pieceBytes.size()) / (1024 * 1024));
    char goal[48];
    std::snprintf(goal, sizeof goal, "<= 2x copy (%.2f ms)", copyMs);
    row(name, question, pieceMs, 2 * copyMs, goal);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("%-10s %-44s %12s   %-27s\n", "page", "question", "time", "goal");
    run("one line", true);
    run("lines", false);
    if (g_sink == 42)
        std::puts("");
    return 0;
}
