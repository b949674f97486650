// A screen reader's questions about a 10 MB page, asked of the document
// window's editor through the accessible text interface a reader uses: on a
// page that is one line (a minified page), on one of many lines, on one
// holding a 10 MB picture as a data: URL, and on one 10 MB word. Each
// question is timed the first time it is asked after the page is loaded, and
// again after a character is typed in the middle. A range megabytes long is
// set beside the price of making that piece from the page's UTF-8 bytes.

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

enum class Page { OneLine, Lines, DataUrl, OneWord };

QByteArray makePage(Page kind)
{
    if (kind == Page::OneWord)
        return QByteArray(kSize, 'x'); // no break of any kind: one word, one sentence, one line
    if (kind == Page::DataUrl) {
        // A page of a few lines, one of them a 10 MB picture written into it.
        const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        QByteArray bytes = "<HTML>\r\n<BODY>\r\n<P>A picture.</P>\r\n<IMG SRC=\"data:image/png;base64,";
        bytes.reserve(kSize + 200);
        quint32 x = 2463534242u;
        while (bytes.size() < kSize) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            bytes += digits[x % 64];
        }
        bytes += "\">\r\n</BODY>\r\n</HTML>\r\n";
        return bytes;
    }
    // Markup with non-ASCII text and a character outside the BMP now and then.
    const QByteArray piece = QStringLiteral("<P><B>Caf\u00e9</B> \u20ac 42 <A HREF=\"x.htm\">link</A> \U0001F600 text. Text? text</P>")
                                 .toUtf8();
    const QByteArray end = kind == Page::OneLine ? QByteArray(" ") : QByteArray("\r\n");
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

const char *typeName(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary: return "character";
    case QAccessible::WordBoundary: return "word";
    case QAccessible::SentenceBoundary: return "sentence";
    case QAccessible::LineBoundary: return "line";
    case QAccessible::ParagraphBoundary: return "paragraph";
    default: return "?";
    }
}

void run(const char *name, Page kind)
{
    const QByteArray page = makePage(kind);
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
        for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
            std::snprintf(question, sizeof question, "%s at the %s", typeName(type), place.where);
            row(name, question, timeMs([&] { g_sink += t->textAtOffset(place.offset, type, &start, &end).size(); }),
                kGoalMs);
        }
    }
    // A reader walks on from the middle: next and previous line, sentence and word.
    for (const auto type : {QAccessible::LineBoundary, QAccessible::SentenceBoundary, QAccessible::WordBoundary}) {
        std::snprintf(question, sizeof question, "next %s from the middle", typeName(type));
        row(name, question, timeMs([&] { g_sink += t->textAfterOffset(length / 2, type, &start, &end).size(); }),
            kGoalMs);
        std::snprintf(question, sizeof question, "previous %s from the middle", typeName(type));
        row(name, question, timeMs([&] { g_sink += t->textBeforeOffset(length / 2, type, &start, &end).size(); }),
            kGoalMs);
    }
    // Typed in the middle: the reader asks about the caret.
    control.setCaretOffset(length / 2);
    control.setSelText(QStringLiteral("x"));
    row(name, "after typing: length", timeMs([&] { g_sink += t->characterCount(); }), kGoalMs);
    row(name, "after typing: character before the caret",
        timeMs([&] { g_sink += t->textBeforeOffset(-2, QAccessible::CharBoundary, &start, &end).size(); }), kGoalMs);
    row(name, "after typing: line at the caret",
        timeMs([&] { g_sink += t->textAtOffset(-2, QAccessible::LineBoundary, &start, &end).size(); }), kGoalMs);
    row(name, "after typing: sentence at the caret",
        timeMs([&] { g_sink += t->textAtOffset(-2, QAccessible::SentenceBoundary, &start, &end).size(); }), kGoalMs);
    row(name, "after typing: word at the end",
        timeMs([&] { g_sink += t->textAtOffset(t->characterCount() - 3, QAccessible::WordBoundary, &start, &end).size(); }),
        kGoalMs);

    // A piece of megabytes: 4 MB of the page read as a range.
    const int from = length / 4;
    const int to = from + 4 * 1024 * 1024;
    // The best of three runs each: copies this large are at the mercy of the
    // memory they get.
    QString piece;
    double pieceMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        piece.clear();
        pieceMs = std::min(pieceMs, timeMs([&] { piece = t->text(from, to); }));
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
    std::snprintf(question, sizeof question, "range of 4 M units (%.1f MB)", double(pieceBytes.size()) / (1024 * 1024));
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
    run("one line", Page::OneLine);
    run("lines", Page::Lines);
    run("data: URL", Page::DataUrl);
    run("one word", Page::OneWord);
    if (g_sink == 42)
        std::puts("");
    return 0;
}
