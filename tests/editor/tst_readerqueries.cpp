// A screen reader's questions about pieces of text (character, word,
// sentence, line, paragraph at, before and after an offset), asked of a
// document window's editor and of a text box of a dialog in the program as
// main() starts it. Each question runs under a watchdog: a question that
// never returns fails the test instead of hanging it.

#include "EditorProgram.h"
#include "Document.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "TextBoundaries.h"
#include "frmURLEntry.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

namespace {

using Side = int; // 0 at, 1 before, 2 after

// Ends the test program when its holder lives longer than `ms`.
class Watchdog
{
public:
    // The thread waits up to ms for the destructor to set m_over. If time runs out, it prints the
    // label to stderr and ends the process with _Exit, which runs no destructors or exit handlers,
    // while the main thread may still be stuck inside the query.
    Watchdog(int ms, QByteArray what) : m_what(std::move(what))
    {
        m_thread = std::thread([this, ms] {
            std::unique_lock lock(m_mutex);
            // The predicate form rechecks m_over under the lock. A spurious wakeup cannot end the
            // wait early, and a flag already set before the wait began is still seen.
            if (!m_done.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_over; })) {
                std::fprintf(stderr, "FAIL: no answer within %d ms: %s\n", ms, m_what.constData());
                std::_Exit(1);
            }
        });
    }
    // The flag is set under the mutex so the thread cannot miss it between its check and its
    // sleep. The join means the lambda, which captures this, never outlives the object.
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_over = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    QByteArray m_what;
    std::mutex m_mutex;
    std::condition_variable m_done;
    // Set only by the destructor, and read only under m_mutex.
    bool m_over = false;
    std::thread m_thread;
};

constexpr auto Char = QAccessible::CharBoundary;
constexpr auto Word = QAccessible::WordBoundary;
constexpr auto Sentence = QAccessible::SentenceBoundary;
constexpr auto Line = QAccessible::LineBoundary;
constexpr auto Paragraph = QAccessible::ParagraphBoundary;

// Names the boundary types in row tags, with "?" for any other type.
const char *typeName(QAccessible::TextBoundaryType t)
{
    switch (t) {
    case Char: return "char";
    case Word: return "word";
    case Sentence: return "sentence";
    case Line: return "line";
    case Paragraph: return "paragraph";
    default: return "?";
    }
}

// Rows of expected pieces: for `text`, pieces of `type` on `side` of each
// offset, written "offset=start,end ..." ("-1,-1" for none).
struct Expectation {
    const char *name;
    QString text;
    QAccessible::TextBoundaryType type;
    Side side;
    // Rows also ask offset -2 together with a caret, to get the piece around the caret. Offset -1
    // answers as the text's end, as in "-1=9,9" on the 9-unit page.
    const char *pieces;
    // Where the caret is placed before a row asks; only rows that ask at -2 set it.
    int caret = 0;
};

// One row for each "offset=start,end" of each expectation.
void addExpectationRows(std::span<const Expectation> table)
{
    // Indexed by Side: 0 is "at", 1 "before" and 2 "after".
    static const char *sideNames[] = {"at", "before", "after"};
    for (const Expectation &e : table) {
        for (const QString &item : QString::fromLatin1(e.pieces).split(u' ')) {
            // Splitting "2049=0,2050" on '=' and ',' gives the offset 2049, start 0 and end 2050.
            // "-1,-1" parses as negative, since '-' is not a separator.
            const QStringList parts = item.split(QRegularExpression(QStringLiteral("[=,]")));
            const int offset = parts.at(0).toInt();
            // One row per asked offset, tagged for example "words: line at 2049", so a failure
            // names exactly what was asked.
            QTest::addRow("%s: %s %s %d", e.name, typeName(e.type), sideNames[e.side], offset)
                << e.text << e.caret << int(e.type) << e.side << offset << parts.at(1).toInt() << parts.at(2).toInt();
        }
    }
}

// Rows for lines longer than a piece: what a reader gets as a line, a
// paragraph or a sentence on them.
void addLongLinePieceRows()
{
    // Cut after the blank at or after every 2048 units: at 2050 and 4100;
    // the last piece takes the line end.
    const QString words = QStringLiteral("word ").repeated(1000) + QStringLiteral("\r\nnext");
    // No word boundary at all: cut at every 2048.
    const QString letters = QString(5000, u'a');
    // A pair across 2048: the cut goes after it.
    const QString emoji = QString(2047, u'a') + QStringLiteral("\U0001F600").repeated(1000);
    // No blank: cut where a word ends or begins, here before a "/" (2049, 4099).
    const QString slashes = QStringLiteral("abcd/").repeated(1000);
    // Sentences of 7 units: cut at 2051 (a sentence's start) and 4098 (its
    // second word's), each the first word after a blank.
    const QString sentences = QStringLiteral("Aa bb. ").repeated(800);
    // On "words", the line with its CR LF is cut into 0..2050, 2050..4100 and 4100..5002, and
    // "next" is 5002..5006. The last row places the caret at 3000 in "letters" and asks at -2,
    // getting the piece 2048..4096 that holds it.
    const Expectation table[] = {
        {"words", words, Line, 0, "0=0,2050 2049=0,2050 2050=2050,4100 4099=2050,4100 4100=4100,5002 5001=4100,5002"},
        {"words", words, Line, 0, "5002=5002,5006 5006=5002,5006"},
        {"words", words, Line, 1, "0=-1,-1 2050=0,2050 4100=2050,4100 5003=4100,5002"},
        {"words", words, Line, 2, "0=2050,4100 2050=4100,5002 4100=5002,5006 5002=-1,-1"},
        {"words", words, Paragraph, 0, "0=0,2050 3000=2050,4100"},
        {"words", words, Paragraph, 2, "0=2050,4100"},
        {"words", words, Sentence, 0, "0=0,2050 3000=2050,4100 4500=4100,5002 5003=5002,5006"},
        {"words", words, Word, 0, "2048=2045,2049 2050=2050,2054"},
        {"letters", letters, Line, 0, "0=0,2048 2047=0,2048 2048=2048,4096 4096=4096,5000 5000=4096,5000"},
        {"letters", letters, Line, 1, "4096=2048,4096 5000=2048,4096"},
        {"letters", letters, Sentence, 0, "2048=2048,4096"},
        {"letters", letters, Word, 0, "0=0,2048 2047=0,2048 2048=2048,4096 4999=4096,5000 5000=4096,5000"},
        {"letters", letters, Word, 1, "2048=0,2048 4096=2048,4096"},
        {"letters", letters, Word, 2, "0=2048,4096 4096=-1,-1"},
        {"emoji across a cut", emoji, Line, 0, "0=0,2049 2047=0,2049 2048=0,2049 2049=2049,4047 4047=2049,4047"},
        {"emoji across a cut", emoji, Line, 2, "0=2049,4047 2048=2049,4047"},
        {"emoji across a cut", emoji, Line, 1, "2049=0,2049 2050=0,2049"},
        {"emoji across a cut", emoji, Word, 0, "0=0,2047 2047=2047,2049 2049=2049,4047"},
        {"slashes", slashes, Line, 0, "0=0,2049 2049=2049,4099 4099=4099,5000"},
        {"sentences", sentences, Line, 0, "0=0,2051 2051=2051,4098 4098=4098,5600"},
        {"sentences", sentences, Sentence, 0, "0=0,7 2047=2044,2051 2050=2044,2051 2051=2051,2058"},
        {"sentences", sentences, Sentence, 1, "2051=2044,2051 2052=2044,2051"},
        {"sentences", sentences, Sentence, 2, "2044=2051,2058 2047=2051,2058"},
        {"line at the caret", letters, Line, 0, "-2=2048,4096", 3000},
    };
    addExpectationRows(table);
}

// The same rows run against the document's editor and against the dialog's single-line box, so
// both must answer alike.
void addPieceRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const QString page = QStringLiteral("<p>Hi</p>");
    const QString letters = QStringLiteral("One. Two");
    const QString wide = QStringLiteral("\u00e9\U0001F600 ab"); // é, a pair, a blank, ab
    // The CR LF pair belongs to the first line, which spans 0..6, and "c" is the second line,
    // 6..7.
    const QString crlf = QStringLiteral("a b.\r\nc");
    const QString cr = QStringLiteral("a\rb");
    const QString endsInBreak = QStringLiteral("ab\r\n");
    const QString marks = QStringLiteral("Hi! (Yes.) No");
    const QString pairs = QStringLiteral("\U0001F600\U0001F600 b"); // a run of pairs
    const QString pairsAtLineStart = QStringLiteral("a\r\n\U0001F600\U0001F600");
    const QString bom = QStringLiteral("\uFEFFa b"); // a byte order mark is text
    // At the text's end, an offset equal to its length, a character piece is empty (9,9 on the
    // page) and larger pieces give the last one. One unit further the answer is none (-1,-1).
    const Expectation table[] = {
        {"tag page", page, Char, 0, "0=0,1 4=4,5 8=8,9 9=9,9 10=-1,-1 -1=9,9"},
        {"tag page", page, Word, 0, "0=0,1 1=1,2 4=3,5 8=8,9 9=8,9 10=-1,-1 -1=8,9"},
        {"tag page", page, Sentence, 0, "0=0,9 4=0,9 8=0,9 9=0,9 10=-1,-1"},
        {"tag page", page, Line, 0, "0=0,9 4=0,9 9=0,9 10=-1,-1"},
        {"tag page", page, Paragraph, 0, "0=0,9 8=0,9 9=0,9 10=-1,-1"},
        {"tag page", page, Char, 1, "0=-1,-1 4=3,4 9=8,9 10=-1,-1"},
        {"tag page", page, Word, 1, "0=-1,-1 4=2,3 9=7,8"},
        {"tag page", page, Word, 2, "0=1,2 4=5,7 8=-1,-1 9=-1,-1"},
        {"tag page", page, Line, 1, "0=-1,-1 9=-1,-1"},
        {"tag page", page, Line, 2, "0=-1,-1 9=-1,-1"},
        {"tag page, at the caret", page, Word, 0, "-2=3,5", 4},
        {"ends in a letter", letters, Char, 0, "0=0,1 4=4,5 7=7,8 8=8,8 9=-1,-1"},
        {"ends in a letter", letters, Word, 0, "0=0,3 3=3,5 4=3,5 5=5,8 7=5,8 8=5,8 9=-1,-1"},
        {"ends in a letter", letters, Sentence, 0, "0=0,5 4=0,5 5=5,8 7=5,8 8=5,8 9=-1,-1"},
        {"ends in a letter", letters, Line, 0, "0=0,8 7=0,8 8=0,8 9=-1,-1"},
        {"ends in a letter", letters, Word, 1, "0=-1,-1 4=0,3 8=3,5"},
        {"ends in a letter", letters, Word, 2, "0=3,5 4=5,8 7=-1,-1 8=-1,-1"},
        {"ends in a letter", letters, Sentence, 1, "0=-1,-1 6=0,5 8=0,5"},
        {"ends in a letter", letters, Sentence, 2, "0=5,8 6=-1,-1 8=-1,-1"},
        {"ends in a letter", letters, Char, 1, "8=7,8 1=0,1"},
        {"ends in a letter", letters, Char, 2, "7=-1,-1 8=-1,-1 0=1,2"},
        {"empty", QString(), Char, 0, "0=0,0 1=-1,-1 -1=0,0"},
        {"empty", QString(), Word, 0, "0=0,0 1=-1,-1"},
        {"empty", QString(), Sentence, 0, "0=0,0 1=-1,-1"},
        {"empty", QString(), Line, 0, "0=0,0 1=-1,-1"},
        {"empty", QString(), Paragraph, 0, "0=0,0"},
        {"empty", QString(), Word, 1, "0=-1,-1"},
        {"empty", QString(), Word, 2, "0=-1,-1"},
        {"one character", QStringLiteral("x"), Char, 0, "0=0,1 1=1,1 2=-1,-1"},
        {"one character", QStringLiteral("x"), Word, 0, "0=0,1 1=0,1 2=-1,-1"},
        {"one character", QStringLiteral("x"), Sentence, 0, "0=0,1 1=0,1"},
        {"one character", QStringLiteral("x"), Line, 0, "0=0,1 1=0,1"},
        {"one character", QStringLiteral("x"), Char, 1, "0=-1,-1 1=0,1"},
        {"one character", QStringLiteral("x"), Char, 2, "0=-1,-1 1=-1,-1"},
        {"wide characters", wide, Char, 0, "0=0,1 1=1,3 2=1,3 3=3,4 5=5,6 6=6,6 7=-1,-1"},
        {"wide characters", wide, Word, 0, "0=0,1 1=1,4 2=1,4 3=1,4 5=4,6 6=4,6"},
        {"wide characters", wide, Sentence, 0, "0=0,6 2=0,6 6=0,6"},
        {"wide characters", wide, Line, 0, "0=0,6 6=0,6"},
        {"wide characters", wide, Char, 1, "3=1,3 2=0,1 6=5,6"},
        {"wide characters", wide, Char, 2, "0=1,3 2=3,4 5=-1,-1"},
        {"wide characters", wide, Word, 2, "0=1,4 2=4,6"},
        {"CR LF", crlf, Char, 0, "0=0,1 4=4,5 5=5,6 6=6,7 7=7,7 8=-1,-1"},
        {"CR LF", crlf, Word, 0, "0=0,1 1=1,2 3=3,4 4=4,6 5=4,6 6=6,7 7=6,7"},
        {"CR LF", crlf, Sentence, 0, "0=0,6 3=0,6 5=0,6 6=6,7 7=6,7"},
        {"CR LF", crlf, Line, 0, "0=0,6 5=0,6 6=6,7 7=6,7 8=-1,-1"},
        {"CR LF", crlf, Paragraph, 0, "0=0,6 4=0,6 6=6,7 7=6,7"},
        {"CR LF", crlf, Line, 1, "0=-1,-1 7=0,6"},
        {"CR LF", crlf, Line, 2, "0=6,7 6=-1,-1"},
        {"CR LF", crlf, Word, 1, "6=4,6 4=3,4"},
        {"CR LF", crlf, Word, 2, "3=4,6 5=6,7"},
        {"CR", cr, Char, 0, "0=0,1 1=1,2 2=2,3 3=3,3"},
        {"CR", cr, Word, 0, "0=0,1 1=1,2 2=2,3 3=2,3"},
        {"CR", cr, Sentence, 0, "0=0,2 1=0,2 2=2,3 3=2,3"},
        {"CR", cr, Line, 0, "0=0,2 1=0,2 2=2,3 3=2,3 4=-1,-1"},
        {"CR", cr, Line, 1, "2=0,2 1=-1,-1"},
        {"CR", cr, Line, 2, "1=2,3 3=-1,-1"},
        {"ends in a line break", endsInBreak, Char, 0, "3=3,4 4=4,4"},
        {"ends in a line break", endsInBreak, Word, 0, "1=0,2 2=2,4 4=4,4"},
        {"ends in a line break", endsInBreak, Sentence, 0, "0=0,4 4=4,4"},
        {"ends in a line break", endsInBreak, Line, 0, "0=0,4 3=0,4 4=4,4 5=-1,-1"},
        {"ends in a line break", endsInBreak, Line, 1, "4=0,4"},
        {"ends in a line break", endsInBreak, Line, 2, "0=-1,-1"},
        {"sentence marks", marks, Sentence, 0, "0=0,4 3=0,4 4=4,11 10=4,11 11=11,13 13=11,13"},
        {"sentence marks", marks, Sentence, 1, "4=0,4 12=4,11"},
        {"sentence marks", marks, Sentence, 2, "0=4,11 5=11,13"},
        {"run of pairs", pairs, Char, 0, "0=0,2 1=0,2 2=2,4 3=2,4 4=4,5 5=5,6 6=6,6"},
        {"run of pairs", pairs, Char, 1, "2=0,2 3=0,2 4=2,4 0=-1,-1"},
        {"run of pairs", pairs, Char, 2, "0=2,4 1=2,4 2=4,5 3=4,5"},
        {"run of pairs", pairs, Word, 0, "0=0,5 2=0,5 3=0,5 5=5,6 6=5,6"},
        {"run of pairs", pairs, Word, 2, "2=5,6"},
        {"run of pairs", pairs, Line, 0, "2=0,6 3=0,6"},
        {"run of pairs", pairs, Word, 0, "-2=0,5", 2},
        {"pairs at a line start", pairsAtLineStart, Char, 0, "3=3,5 4=3,5 5=5,7 6=5,7 7=7,7"},
        {"pairs at a line start", pairsAtLineStart, Char, 1, "3=2,3 5=3,5 6=3,5 7=5,7"},
        {"pairs at a line start", pairsAtLineStart, Line, 0, "3=3,7 5=3,7 7=3,7"},
        {"pairs at a line start", pairsAtLineStart, Line, 1, "5=0,3"},
        {"byte order mark", bom, Char, 0, "0=0,1 1=1,2 4=4,4"},
        {"byte order mark", bom, Word, 0, "0=0,1 1=1,2 3=3,4"},
        {"byte order mark", bom, Line, 0, "0=0,4"},
    };
    addExpectationRows(table);
    // The long-line rows share the same columns and are added after the short ones.
    addLongLinePieceRows();
}

// Long lines of every kind of cut: "next line" from the start and "previous
// line" from the end, and "next sentence", must each meet the whole text; so
// must words, where a line holds long runs of one kind (a walk of thousands
// of short words tells no more and takes long).
void addLongLineWalkRows()
{
    // words marks the rows whose word walk is also run; the other rows skip it because it would be
    // slow.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("words");
    // Builds 30000 base64 digits with no blank to cut at, from a fixed seed, so every run gets the
    // same text.
    const QString base64 = [] {
        QString s;
        const QString digits = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
        quint32 x = 12345;
        for (int i = 0; i < 30000; ++i) {
            x = x * 1103515245u + 12345u;
            // Takes the index from bits 16 and up of the state, modulo 64, to pick one of the 64
            // digits.
            s += digits.at((x >> 16) % 64);
        }
        return s;
    }();
    QTest::newRow("a data URL") << QStringLiteral("<IMG SRC=\"data:image/png;base64,") + base64
            + QStringLiteral("\">\r\n</BODY>") << false;
    QTest::newRow("minified markup") << QStringLiteral("<P><B>Caf\u00e9</B> \u20ac 42 <A HREF=\"x.htm\">link</A> "
                                                       "\U0001F600 text. More text? Yes! ")
                                            .repeated(400) << false;
    QTest::newRow("runs of emoji") << (QStringLiteral("\U0001F600").repeated(1500) + QStringLiteral("ab "))
                                            .repeated(6)
            + QStringLiteral("\r") << true;
    // A surrogate pair every third unit, so any cut falls at or next to one.
    QTest::newRow("a letter and emoji") << QStringLiteral("a\U0001F600").repeated(7000) << false;
    QTest::newRow("zero width joiners") << QStringLiteral("\U0001F469\u200D\U0001F4BB\u200C").repeated(5000)
            + QStringLiteral("\n\n") + QString(9000, u'x') << true;
    QTest::newRow("letters, then a pair across a cut") << QString(2047, u'a') + QStringLiteral("\U0001F600").repeated(3000)
            + QString(5000, u'b') << true;
    // The last three rows sit at the piece size: 2047 letters plus CR LF, then 2048 letters plus
    // CR LF, then 2049 letters.
    QTest::newRow("one letter less than a piece") << QString(2047, u'a') + QStringLiteral("\r\n") << true;
    QTest::newRow("a piece and a line end") << QString(2048, u'a') + QStringLiteral("\r\n") << true;
    QTest::newRow("a piece and one more") << QString(2049, u'a') << true;
}

// Walks `text` through a reader's interface: the pieces of `type` after one
// another from the start, before one another from the end. Each must follow
// the last without a gap or overlap, split no surrogate pair, be the text it
// says, and hold no more than a piece of a long line.
void walkPieces(QAccessibleTextInterface *t, const QString &text, QAccessible::TextBoundaryType type)
{
    // A piece longer than this fails the walk: the line piece size plus kCutReach, plus two.
    const int bound = TextBoundaries::kLinePiece + TextBoundaries::kCutReach + 2;
    const int n = int(text.size());
    // An offset splits a pair when the unit there is a low surrogate. Offsets 0 and n never split
    // one.
    const auto splits = [&](int o) { return o > 0 && o < n && text.at(o).isLowSurrogate(); };
    QList<std::pair<int, int>> forward;
    int start = -1, end = -1;
    QString got = t->textAtOffset(0, type, &start, &end);
    forward.append({start, end});
    // A walk has at most n+1 pieces, so an answer that never advances stops the loop instead of
    // repeating. Each ask runs under its own 5-second watchdog.
    while (forward.size() <= n) {
        const Watchdog dog(5000, "next piece");
        // Asking after the last piece's start, not its end, means the answer must be the next
        // piece, starting exactly where the last one ended.
        const int from = forward.last().first;
        got = t->textAfterOffset(from, type, &start, &end);
        if (start < 0)
            break;
        QVERIFY2(start == forward.last().second, qPrintable(QStringLiteral("after %1 came %2").arg(from).arg(start)));
        QCOMPARE(got, text.mid(start, end - start));
        forward.append({start, end});
    }
    // Together the pieces must cover the whole text, from 0 to n.
    QCOMPARE(forward.first().first, 0);
    QCOMPARE(forward.last().second, n);
    for (const auto &[from, to] : forward) {
        QVERIFY2(!splits(from), qPrintable(QString::number(from)));
        QVERIFY2(to - from <= bound, qPrintable(QStringLiteral("%1..%2").arg(from).arg(to)));
        // Asked inside, each piece answers for itself.
        for (const int o : {from, (from + to) / 2, to - 1}) {
            t->textAtOffset(o, type, &start, &end);
            QVERIFY2(start == from && end == to, qPrintable(QStringLiteral("at %1: %2..%3").arg(o).arg(start).arg(end)));
        }
    }
    // Sentences are walked forward only.
    if (type == QAccessible::SentenceBoundary)
        return;
    QList<std::pair<int, int>> backward;
    // The backward walk starts from the piece at the very end and asks for the piece before each
    // first piece in turn.
    t->textAtOffset(n, type, &start, &end);
    backward.prepend({start, end});
    while (backward.size() <= n) {
        const Watchdog dog(5000, "previous piece");
        t->textBeforeOffset(backward.first().first, type, &start, &end);
        if (start < 0)
            break;
        backward.prepend({start, end});
    }
    // From the end, the empty line after a last line end comes first.
    if (!backward.isEmpty() && backward.last().first == n && n > 0)
        backward.removeLast();
    // The backward walk must find exactly the forward pieces, in the same order.
    QCOMPARE(backward, forward);
}

// Rows for a multi-line box, of each kind: its line breaks are '\n' (a box
// keeps no CR), and a line's piece ends after its break.
void addMultiLinePieceRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // 0 "One two.\n" 9 "Three\n" 15 "\n" 16 "Four" 20
    const QString lines = QStringLiteral("One two.\nThree\n\nFour");
    // "<p>" takes 0..3, the pairs take 3..5 and 5..7, "</p>" takes 7..11, the break is at 11 and
    // "x" is at 12.
    const QString wide = QStringLiteral("<p>\U0001F600\U0001F600</p>\nx"); // a pair at 3 and 5
    const QString endsInBreak = QStringLiteral("ab\n");
    const Expectation table[] = {
        {"lines", lines, Line, 0, "0=0,9 8=0,9 9=9,15 15=15,16 16=16,20 20=16,20 21=-1,-1"},
        {"lines", lines, Line, 1, "0=-1,-1 9=0,9 12=0,9 16=15,16 20=15,16"},
        {"lines", lines, Line, 2, "0=9,15 9=15,16 15=16,20 16=-1,-1 20=-1,-1"},
        {"lines", lines, Paragraph, 0, "3=0,9 10=9,15 15=15,16 18=16,20"},
        {"lines", lines, Paragraph, 1, "10=0,9 17=15,16"},
        {"lines", lines, Paragraph, 2, "10=15,16 17=-1,-1"},
        {"lines", lines, Word, 0, "0=0,3 3=3,4 7=7,8 8=8,9 9=9,14 14=14,15 20=16,20"},
        {"lines", lines, Word, 1, "4=3,4 9=8,9 16=15,16"},
        {"lines", lines, Word, 2, "4=7,8 8=9,14 15=16,20 16=-1,-1"},
        {"lines", lines, Sentence, 0, "0=0,9 5=0,9 9=9,15 17=16,20"},
        {"lines", lines, Sentence, 1, "9=0,9 17=15,16"},
        {"lines", lines, Sentence, 2, "0=9,15 16=-1,-1"},
        {"lines", lines, Char, 0, "8=8,9 20=20,20 21=-1,-1"},
        {"lines", lines, Char, 1, "9=8,9 0=-1,-1"},
        {"lines", lines, Char, 2, "8=9,10 19=-1,-1"},
        {"lines, at the caret", lines, Line, 0, "-2=9,15", 12},
        {"wide characters", wide, Char, 0, "3=3,5 4=3,5 5=5,7 6=5,7"},
        {"wide characters", wide, Char, 2, "3=5,7 5=7,8"},
        {"wide characters", wide, Line, 2, "4=12,13"},
        {"ends in a line break", endsInBreak, Line, 0, "0=0,3 3=3,3 4=-1,-1"},
        {"ends in a line break", endsInBreak, Line, 1, "3=0,3"},
        {"ends in a line break", endsInBreak, Line, 2, "0=-1,-1"},
        {"empty", QString(), Line, 0, "0=0,0 1=-1,-1"},
        {"empty", QString(), Line, 2, "0=-1,-1"},
    };
    static const char *sideNames[] = {"at", "before", "after"};
    // Every table row is repeated for each of the three box kinds, with the kind in the tag.
    for (const char *kind : {"plain", "rich", "browser"})
        for (const Expectation &e : table)
            for (const QString &item : QString::fromLatin1(e.pieces).split(u' ')) {
                const QStringList parts = item.split(QRegularExpression(QStringLiteral("[=,]")));
                const int offset = parts.at(0).toInt();
                QTest::addRow("%s box, %s: %s %s %d", kind, e.name, typeName(e.type), sideNames[e.side], offset)
                    << QString::fromLatin1(kind) << e.text << e.caret << int(e.type) << e.side << offset
                    << parts.at(1).toInt() << parts.at(2).toInt();
            }
}

// A multi-line box of the kind named ("plain", "rich", "browser") holding `text`.
std::unique_ptr<QWidget> multiLineBox(const QString &kind, const QString &text, int caret)
{
    QTextCursor cursor;
    if (kind == QLatin1String("plain")) {
        auto box = std::make_unique<QPlainTextEdit>();
        box->setPlainText(text);
        cursor = box->textCursor();
        // The cursor from textCursor() is a copy, so it is moved and then handed back with
        // setTextCursor to move the box's caret.
        cursor.setPosition(caret);
        box->setTextCursor(cursor);
        return box;
    }
    // QTextBrowser derives from QTextEdit, so the rich and browser kinds share this path.
    std::unique_ptr<QTextEdit> box =
        kind == QLatin1String("rich") ? std::make_unique<QTextEdit>() : std::make_unique<QTextBrowser>();
    box->setPlainText(text);
    cursor = box->textCursor();
    cursor.setPosition(caret);
    box->setTextCursor(cursor);
    return box;
}

// The text of [start, end) of `text`, or nothing for no piece.
QString pieceOf(const QString &text, int start, int end)
{
    // A start below zero means no piece, which compares as an empty string.
    return start < 0 ? QString() : text.mid(start, end - start);
}

void askAndCompare(QAccessibleTextInterface *iface, const QString &text)
{
    QFETCH(int, type);
    QFETCH(int, side);
    QFETCH(int, offset);
    QFETCH(int, start);
    QFETCH(int, end);
    // Outputs start at -7, a value no row expects, so an answer that leaves them unset fails
    // instead of matching.
    int gotStart = -7, gotEnd = -7;
    QString got;
    {
        // Only the query runs under the watchdog, labelled with the row tag. The comparisons run
        // after it has stopped.
        const Watchdog dog(5000, QTest::currentDataTag());
        const auto t = QAccessible::TextBoundaryType(type);
        got = side == 0 ? iface->textAtOffset(offset, t, &gotStart, &gotEnd)
            : side == 1 ? iface->textBeforeOffset(offset, t, &gotStart, &gotEnd)
                        : iface->textAfterOffset(offset, t, &gotStart, &gotEnd);
    }
    QCOMPARE(gotStart, start);
    QCOMPARE(gotEnd, end);
    QCOMPARE(got, pieceOf(text, start, end));
}

} // namespace

class TestReaderQueries : public QObject
{
    Q_OBJECT

private:
    // One program, one document and one dialog serve every test function, so each row sets the
    // text and caret again.
    std::unique_ptr<EditorProgram> m_program;
    Document *m_doc = nullptr;
    std::unique_ptr<frmURLEntry> m_dialog;

private slots:
    void initTestCase()
    {
        m_program = std::make_unique<EditorProgram>();
        m_doc = m_program->open();
        // The dialog's txtURL is the single-line box the text-box rows ask.
        m_dialog = std::make_unique<frmURLEntry>(m_program->main);
        m_dialog->show();
    }
    void cleanupTestCase()
    {
        // The dialog goes first. Its parent is the program's main window, and deleting that window
        // first would also delete the dialog the unique_ptr still holds.
        m_dialog.reset();
        m_program.reset();
    }

    void piecesOfTheEditorsText_data() { addPieceRows(); }
    void piecesOfTheEditorsText()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        EditorControl *editor = m_doc->Editor();
        editor->setTextAll(text);
        editor->setCaretOffset(caret);
        // The accessible interface belongs to the editor's inner widget, reached through
        // QsciEditorControl.
        QAccessibleInterface *a =
            QAccessible::queryAccessibleInterface(static_cast<QsciEditorControl *>(editor)->widget());
        QVERIFY(a && a->textInterface());
        askAndCompare(a->textInterface(), text);
    }

    void piecesOfATextBoxsText_data() { addPieceRows(); }
    void piecesOfATextBoxsText()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QLineEdit *box = m_dialog->txtURL;
        box->setText(text);
        box->setCursorPosition(caret);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(box);
        QVERIFY(a && a->textInterface());
        askAndCompare(a->textInterface(), text);
    }

    // A multi-line box answers as the editor does: "before" and "after" are
    // the pieces next to the one at the offset, and past the end is nothing.
    void piecesOfAMultiLineBoxsText_data() { addMultiLinePieceRows(); }
    void piecesOfAMultiLineBoxsText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(int, caret);
        const std::unique_ptr<QWidget> box = multiLineBox(kind, text, caret);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(box.get());
        QVERIFY(a && a->textInterface());
        // The box's character count must equal the text's length, so offsets in the rows mean the
        // same units in the box.
        QCOMPARE(a->textInterface()->characterCount(), int(text.size()));
        askAndCompare(a->textInterface(), text);
    }

    // A reader's "next line" and "previous line", asked until there is none,
    // meet each line of the box once, in order.
    void readerWalksTheLinesOfAMultiLineBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("plain") << QStringLiteral("plain");
        QTest::newRow("rich") << QStringLiteral("rich");
        QTest::newRow("browser") << QStringLiteral("browser");
    }
    void readerWalksTheLinesOfAMultiLineBox()
    {
        QFETCH(QString, kind);
        const QString text = QStringLiteral("first line\nsecond \U0001F600\n\nlast");
        // Each line's text includes its break, and the empty third line is just "\n".
        const QStringList expected{QStringLiteral("first line\n"), QStringLiteral("second \U0001F600\n"),
                                   QStringLiteral("\n"), QStringLiteral("last")};
        const std::unique_ptr<QWidget> box = multiLineBox(kind, text, 0);
        QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(box.get())->textInterface();
        QVERIFY(t);
        QStringList forward;
        int start = 0, end = 0;
        forward << t->textAtOffset(0, Line, &start, &end);
        // The walk stops at one more line than expected, so a walk that runs too long still ends
        // and fails the comparison.
        for (int offset = 0; forward.size() <= expected.size();) {
            const QString next = t->textAfterOffset(offset, Line, &start, &end);
            if (start < 0)
                break;
            // Each next line must start past the offset asked, so repeating the same line fails at
            // once.
            QVERIFY2(start > offset, qPrintable(QStringLiteral("after %1 came %2").arg(offset).arg(start)));
            forward << next;
            offset = start;
        }
        QCOMPARE(forward, expected);
        QStringList backward;
        for (int offset = int(text.size()); backward.size() <= expected.size();) {
            const QString previous = t->textBeforeOffset(offset, Line, &start, &end);
            if (start < 0)
                break;
            QVERIFY(end <= offset);
            backward.prepend(previous);
            offset = start;
        }
        // From the end, the first line found is the one before "last", so only the first three
        // lines are met.
        QCOMPARE(backward, expected.mid(0, 3));
    }

    void longPieceIsReadInFewStretches_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // A word and a sentence end where their line is cut into pieces.
        QTest::newRow("word") << int(Word) << (1 << 19) << (1 << 19) + 2048;
        QTest::newRow("sentence") << int(Sentence) << (1 << 19) << (1 << 19) + 2048;
    }
    void longPieceIsReadInFewStretches()
    {
        // The editor's read of a range walks its line from the start: a
        // piece of a line of megabytes read a few thousand units at a time
        // took minutes.
        QFETCH(int, type);
        QFETCH(int, start);
        QFETCH(int, end);
        // Overrides text() to count each read. The counter is mutable because text() is const.
        struct CountingSource : TextBoundaries::StringSource {
            using StringSource::StringSource;
            QString text(int from, int to) const override
            {
                ++reads;
                return StringSource::text(from, to);
            }
            mutable int reads = 0;
        };
        constexpr int kLength = 1 << 20;
        const CountingSource source(QString(kLength, u'a'), 0);
        int gotStart = -1, gotEnd = -1;
        TextBoundaries::piece(source, kLength / 2, QAccessible::TextBoundaryType(type), TextBoundaries::Side::At,
                              &gotStart, &gotEnd);
        QCOMPARE(gotStart, start);
        QCOMPARE(gotEnd, end);
        // Finding one piece in the middle of a megabyte line may take at most 32 reads.
        QVERIFY2(source.reads <= 32, qPrintable(QString::number(source.reads)));
    }

    void readerWalksALongLine_data() { addLongLineWalkRows(); }
    void readerWalksALongLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, words);
        EditorControl *editor = m_doc->Editor();
        editor->setTextAll(text);
        QAccessibleInterface *a =
            QAccessible::queryAccessibleInterface(static_cast<QsciEditorControl *>(editor)->widget());
        QVERIFY(a && a->textInterface());
        for (const auto type : {Line, Paragraph, Sentence, Word}) {
            if (type == Word && !words)
                continue;
            walkPieces(a->textInterface(), text, type);
            // A failed check inside walkPieces returns only from walkPieces, so this stops the
            // loop and names the boundary type that failed.
            if (QTest::currentTestFailed())
                QFAIL(typeName(type));
        }
    }

    void passwordBoxTellsNothing()
    {
        QLineEdit box;
        box.setEchoMode(QLineEdit::Password);
        box.setText(QStringLiteral("secret word"));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(a && a->textInterface());
        int start = 0, end = 0;
        // A password box gives no piece: the text is empty and the start is -1.
        QCOMPARE(a->textInterface()->textAtOffset(0, Word, &start, &end), QString());
        QCOMPARE(start, -1);
        QCOMPARE(a->textInterface()->text(0, 6), QString());
        // The value shows one star for each of the 11 characters of "secret word".
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("***********"));
        QVERIFY(a->state().passwordEdit);
    }

    void editorIsNamedByItsCaption()
    {
        QAccessibleInterface *a =
            QAccessible::queryAccessibleInterface(static_cast<QsciEditorControl *>(m_doc->Editor())->widget());
        QVERIFY(a);
        QVERIFY(!m_doc->Caption().isEmpty());
        // The editor's accessible name must be the document's caption, which is checked to be
        // non-empty first.
        QCOMPARE(a->text(QAccessible::Name), m_doc->Caption());
    }
};

QTEST_MAIN(TestReaderQueries)
#include "tst_readerqueries.moc"
