// One contract for both editor controls: every case of EditorContract runs on
// the widget-free TextBuffer and on the QsciScintilla control. The widget's
// own key handling is tested on its own below.

#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "ReplaceAllRounds.h"
#include "TextBoundaries.h"
#include "TextBuffer.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Runs one set of editor cases on two EditorControl implementations, the widget-free TextBuffer
// and the QsciEditorControl, with EditorContract::make building whichever one the Kind names.
// Every expected answer is worked out from the same text held as a QString, using the helpers
// here: hard lines, caret stops, and the line and line start of an offset. Offsets are UTF-16
// units throughout, so a surrogate pair counts two and a CR LF is one line end of two units.
// Further classes test the buffer's colour runs, and the widget's keys, painting, undo steps and
// screen-reader events. main runs all four objects in turn inside one QApplication.
enum class Kind { Buffer, Scintilla };

// On a failed open this returns the marker text rather than an empty array. Otherwise an
// unreadable file would compare equal to the "empty" row of fileRoundTrip and pass.
QByteArray readBytes(const QString &path)
{
    // Read-only: the file is read whole and left unchanged.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Truncate matters because one path is written more than once: hugeLineGetsSteadyCaret overwrites
// a million-byte file with a short page, and without it the old tail would remain. The result is
// true only when the open succeeds and every byte is written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The anchor goes through setSelStartOffset and the caret through setSelEndOffset. Anchor may
// exceed caret: select(e, 10, 1) makes a backwards selection whose start reports 10.
void select(EditorControl &e, int anchor, int caret)
{
    // The anchor is set first; the end setter that follows places the caret.
    e.setSelStartOffset(anchor);
    e.setSelEndOffset(caret);
}

// Reads the colour of the one unit at offset by selecting it, so the caller's selection is lost.
// Cases that call it set their selection again before relying on it.
quint32 colourAt(EditorControl &e, int offset)
{
    // On a high surrogate this selects half a pair. colourRunsInBulk skips the low half for that
    // reason.
    select(e, offset, offset + 1);
    return e.CharacterForeColor();
}

// A key whose text is `text`, as a keyboard layout or compose table gives it.
void typeKey(QWidget *w, const QString &text)
{
    // Key code 0 with text only, so the widget can find the character only in the event's text,
    // not in a Qt::Key.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text);
    // sendEvent delivers the event straight to w, synchronously, without going through focus. The
    // character is in the text when this returns.
    QCoreApplication::sendEvent(w, &typed);
}

// Keys for the widget: '<' Backspace, '>' Delete, '|' Enter, '^' Left,
// ']' Right, '{' Shift+Left; any other character (a surrogate pair whole) is
// typed by a key of its own.
void pressKeys(QWidget *w, const QString &keys)
{
    // Each character of keys becomes one key action, except a pair, which is consumed as one typed
    // key.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        switch (keys.at(i).unicode()) {
        // These six mapped characters can never be typed as text through pressKeys.
        case '<': QTest::keyClick(w, Qt::Key_Backspace); break;
        case '>': QTest::keyClick(w, Qt::Key_Delete); break;
        case '|': QTest::keyClick(w, Qt::Key_Return); break;
        case '^': QTest::keyClick(w, Qt::Key_Left); break;
        case ']': QTest::keyClick(w, Qt::Key_Right); break;
        case '{': QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier); break;
        default: {
            // n is 2 only when a high surrogate has a unit after it, so "😀" is one key. A high
            // surrogate at the very end is sent alone.
            const qsizetype n = keys.at(i).isHighSurrogate() && i + 1 < keys.size() ? 2 : 1;
            typeKey(w, keys.mid(i, n));
            // Skips the low half just sent with its high half. With n equal to 1 the loop advances
            // by one as usual.
            i += n - 1;
        }
        }
    }
}

// Hard lines of a text: CR LF, LF and CR each end one.
int lineCountOf(const QString &text)
{
    // Starts at 1, so an empty text has one line. A CR counts only when no LF follows it, so
    // "a\r\nb\rc" gives 3: the CR LF adds one and the lone CR adds one.
    int lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A CR at the very end (i + 1 == size) is a lone CR and ends a line.
        if (text.at(i) == u'\n' || (text.at(i) == u'\r' && (i + 1 == text.size() || text.at(i + 1) != u'\n')))
            ++lines;
    }
    // Counts lines, not line ends: one more than the number of breaks.
    return lines;
}

// "ab" CR LF "c" LF "é€😀f" CR "g": every kind of line end and of character width.
const QString kMixed = QStringLiteral("ab\r\nc\n\u00e9\u20ac\U0001F600f\rg");

// Offsets of `text` where a caret may stand: not inside a surrogate pair or a CR LF.
QList<int> caretStops(const QString &text)
{
    // Runs from 0 to size inclusive, skipping offsets between a pair's halves and between CR and
    // LF. For kMixed (13 units, the pair at 8–9, the CR LF at 2–3) the stops are 0, 1, 2, 4, 5, 6,
    // 7, 8, 10, 11, 12 and 13.
    QList<int> stops;
    for (int i = 0; i <= text.size(); ++i) {
        // The check looks at the unit before and the unit at i, so offsets 0 and size are always
        // stops.
        if (i > 0 && i < text.size()
            && ((text.at(i - 1).isHighSurrogate() && text.at(i).isLowSurrogate())
                || (text.at(i - 1) == u'\r' && text.at(i) == u'\n')))
            continue;
        // Stops come out in increasing order; callers index them by position.
        stops.append(i);
    }
    // Never empty: offset 0 is always included.
    return stops;
}

// The line (from 1) and the offset of its start, for an offset of `text`.
std::pair<int, int> lineOf(const QString &text, int offset)
{
    // The text before the offset decides both answers.
    const QString before = text.left(offset);
    // lastIndexOf gives -1 when there is no break, so start is 0. At offset 12 of kMixed, the last
    // CR is at 11 and the last LF at 5, so start is 12 and the line is 4, matching the "after lone
    // CR" row.
    const int start = int(std::max(before.lastIndexOf(u'\n'), before.lastIndexOf(u'\r'))) + 1;
    // Inside a CR LF the prefix ends in what looks like a lone CR and already counts the next
    // line. Callers therefore pass only caret stops or line starts.
    return {lineCountOf(before), start};
}

} // namespace

// Each slot builds a fresh control through make, so cases share no text or undo history. The few
// widget-only checks inside a contract case test m_kind first.
class EditorContract : public QObject
{
    Q_OBJECT
public:
    // The two subclasses below pass the kind, so each run gets its own name.
    explicit EditorContract(Kind kind) : m_kind(kind) {}

private:
    // Returned through the base pointer, so every case uses only the EditorControl interface.
    // setTextAll runs even for an empty text, so both kinds start from the same loaded state.
    std::unique_ptr<EditorControl> make(const QString &text = QString()) const
    {
        // Starts empty; exactly one branch below fills it.
        std::unique_ptr<EditorControl> e;
        if (m_kind == Kind::Buffer)
            e = std::make_unique<TextBuffer>();
        else
            e = std::make_unique<QsciEditorControl>();
        // Text goes in before the caller takes the control, so no case sees its default contents.
        e->setTextAll(text);
        // The caller owns the control; it is destroyed when the case returns.
        return e;
    }

    // Set once in the constructor; chooses the implementation for every make call.
    Kind m_kind;

private slots:
    void lineAndColumn_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("text start") << 0 << 1 << 1;
        QTest::newRow("before CR LF") << 2 << 1 << 3;
        QTest::newRow("after CR LF") << 4 << 2 << 1;
        QTest::newRow("before lone LF") << 5 << 2 << 2;
        QTest::newRow("after lone LF") << 6 << 3 << 1;
        QTest::newRow("after e-acute") << 7 << 3 << 2;
        QTest::newRow("after euro") << 8 << 3 << 3;
        QTest::newRow("after surrogate pair") << 10 << 3 << 5;
        QTest::newRow("before lone CR") << 11 << 3 << 6;
        QTest::newRow("after lone CR") << 12 << 4 << 1;
        // 13 is the size of kMixed, one past its last unit.
        QTest::newRow("text end") << 13 << 4 << 2;
    }
    // Each row is checked three ways: by offset, by line and column setters, and by a selection
    // built from lines and columns.
    void lineAndColumn()
    {
        QFETCH(int, offset);
        QFETCH(int, line);
        QFETCH(int, column);
        auto e = make(kMixed);
        e->setCaretOffset(offset);
        QCOMPARE(e->CaretOffset(), offset);
        QCOMPARE(e->CaretY(), line);
        QCOMPARE(e->CaretX(), column);

        // The caret is moved to 0 first, so the line and column setters must reach the offset on
        // their own rather than find the caret already there.
        e->setCaretOffset(0);
        e->setCaretY(line);
        e->setCaretX(column);
        // setCaretY comes before setCaretX, so the column is read on the right line.
        QCOMPARE(e->CaretOffset(), offset);

        // The same point reached as a selection by line and column.
        e->setSelStartY(1);
        e->setSelStartX(1);
        e->setSelEndY(line);
        e->setSelEndX(column);
        QCOMPARE(e->SelStartOffset(), 0);
        QCOMPARE(e->SelEndOffset(), offset);
        // The selected text must be exactly the prefix up to the offset, line ends and the whole
        // pair included.
        QCOMPARE(e->SelText(), kMixed.left(offset));
    }

    // Expected lines carry no line ends. "blank lines" is CR LF, LF and then a lone CR, giving
    // four empty lines, one for each ending plus the empty one after the last.
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("mixed") << kMixed << QStringList{"ab", "c", QStringLiteral("\u00e9\u20ac\U0001F600f"), "g"};
        // An empty text still has one empty line.
        QTest::newRow("empty") << QString() << QStringList{""};
        QTest::newRow("ends with CR LF") << QStringLiteral("a\r\n") << QStringList{"a", ""};
        QTest::newRow("blank lines") << QStringLiteral("\r\n\n\r") << QStringList{"", "", "", ""};
    }
    // setTextIndex picks the 1-based line that Text and IsEndOfParagraph then report on.
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        auto e = make(text);
        // The whole text must come back with its mix of line ends unchanged.
        QCOMPARE(e->TextAll(), text);
        QCOMPARE(e->count(), lines.size());
        for (int i = 1; i <= lines.size(); ++i) {
            e->setTextIndex(i);
            QCOMPARE(e->Text(), lines.at(i - 1));
            // Only the last line has no line break after it.
            QCOMPARE(e->IsEndOfParagraph(), i < lines.size());
        }
    }

    // Out-of-range and mid-pair inputs are moved to the nearest allowed place, not rejected.
    void offsetsStayOffSurrogateHalves()
    {
        auto e = make(kMixed);
        e->setCaretOffset(9); // between the halves of the pair at 8
        QCOMPARE(e->CaretOffset(), 8);
        // An offset past the end lands on the length, 13.
        e->setCaretOffset(1000);
        QCOMPARE(e->CaretOffset(), int(kMixed.size()));
        // A line past the last lands on the last line, 4 in kMixed.
        e->setCaretY(99);
        QCOMPARE(e->CaretY(), 4);
    }


    // Texts where the control's offsets and the widget's bytes differ most:
    // runs of characters outside the BMP, a byte order mark kept as text,
    // noncharacters, every kind of line end. Every answer is compared with
    // the same text held whole.
    void offsetsFollowTheWholeText_data()
    {
        // target is searched for later with Find; every row puts it several times among pairs or
        // line ends.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        // The emoji target shared by the first four rows.
        const QString e = QStringLiteral("\U0001F600");
        QTest::newRow("run of pairs") << QStringLiteral("\U0001F600\U0001F600\U0001F600 end") << e;
        QTest::newRow("pairs between letters") << QStringLiteral("a\U0001F600b\U0001F600\U0001F600c") << e;
        QTest::newRow("pairs in a tag page")
            << QStringLiteral("<P>\U0001F600\U0001F600 end</P>\r\n<P>\U0001F600</P>") << e;
        QTest::newRow("pairs at line starts and ends")
            << QStringLiteral("\U0001F600\U0001F600\r\n\U0001F600\U0001F600\r\U0001F600\n\U0001F600\U0001F600") << e;
        QTest::newRow("different pairs") << QStringLiteral("\U0001F600\U0001D11E\u00e9\U0001D11E\u20ac") << QStringLiteral("\U0001D11E");
        QTest::newRow("byte order mark first and inside")
            << QStringLiteral("\uFEFFab\uFEFF\U0001F600\r\n\uFEFF\uFEFF") << QStringLiteral("\uFEFF");
        QTest::newRow("noncharacters")
            << QStringLiteral("a\uFFFF\uFFFEb\U0001F600\uFDD0\uFDEF\r\n\uFFFFx\uFFFF") << QStringLiteral("\uFFFF");
        // Places a noncharacter at offset 0, where the load must keep it as text.
        QTest::newRow("noncharacter first") << QStringLiteral("\uFDD0\U0001F600\uFFFE\r\uFDD0") << QStringLiteral("\uFDD0");
    }
    // Every offset, selection, match and single-character replacement is compared with the
    // QString. The widget kind then goes on to the accessible text interface.
    void offsetsFollowTheWholeText()
    {
        QFETCH(QString, text);
        QFETCH(QString, target);
        auto e = make();
        // Loaded once from UTF-8 and once as a QString; both must give the same text. That
        // includes a leading U+FEFF, which must stay as text rather than be dropped as a byte
        // order mark.
        e->setTextAllUtf8(text.toUtf8());
        QCOMPARE(e->TextAll(), text);
        e->setTextAll(text);
        QCOMPARE(e->TextAll(), text);
        // length counts UTF-16 units, so each pair adds 2.
        QCOMPARE(e->length(), int(text.size()));
        // Every later loop draws its offsets from these stops.
        const QList<int> stops = caretStops(text);

        // The caret: set at every stop, it stays there; its line and column.
        for (int o : stops) {
            // Each stop is tested both ways: from an offset to line and column, and back.
            e->setCaretOffset(o);
            QCOMPARE(e->CaretOffset(), o);
            const auto [line, start] = lineOf(text, o);
            QCOMPARE(e->CaretY(), line);
            QCOMPARE(e->CaretX(), o - start + 1);
            // Reset to 0 so line and column must rebuild the offset on their own.
            e->setCaretOffset(0);
            e->setCaretY(line);
            e->setCaretX(o - start + 1);
            QCOMPARE(e->CaretOffset(), o);
        }
        // Between the halves of a pair, the caret goes to the pair's start.
        for (int o = 1; o < text.size(); ++o) {
            if (!stops.contains(o) && text.at(o).isLowSurrogate()) {
                e->setCaretOffset(o);
                QCOMPARE(e->CaretOffset(), o - 1);
            }
        }
        // Every selection, both ways.
        for (int a : stops) {
            for (int b : stops) {
                select(*e, a, b);
                QCOMPARE(e->SelStartOffset(), a);
                QCOMPARE(e->SelEndOffset(), b);
                QCOMPARE(e->SelText(), text.mid(std::min(a, b), std::abs(b - a)));
            }
        }
        // Find Next meets every match in turn, then nothing.
        QList<int> matches;
        // Matches are collected without overlap, the next search starting after the whole target,
        // as Find is expected to step.
        for (qsizetype at = text.indexOf(target); at >= 0; at = text.indexOf(target, at + target.size()))
            matches.append(int(at));
        e->setSearchTarget(target);
        e->setSearchCaseSensitive(true);
        // Searches run downward (setSearchTo(1)) and start at the caret placed at 0.
        e->setSearchTo(1);
        e->setCaretOffset(0);
        for (int i = 0; i <= matches.size(); ++i) {
            // The first Find starts from the top (origin 1); later ones continue from the current
            // selection (origin 0).
            e->setSearchOrigin(i == 0 ? 1 : 0);
            e->action(EditorControl::Find);
            // One Find more than there are matches: the last must report 0.
            if (i == matches.size()) {
                QCOMPARE(e->SearchResult(), 0);
                break;
            }
            QCOMPARE(e->SearchResult(), 1);
            QCOMPARE(e->SelStartOffset(), matches.at(i));
            QCOMPARE(e->SelEndOffset(), matches.at(i) + int(target.size()));
        }
        // Replacing each character takes that character and no other.
        for (qsizetype i = 1; i < stops.size(); ++i) {
            const int from = stops.at(i - 1), to = stops.at(i);
            // A fresh copy each time, so one replacement never shifts the next.
            e->setTextAll(text);
            select(*e, from, to);
            e->setSelText(QStringLiteral("X"));
            QCOMPARE(e->TextAll(), QString(text).replace(from, to - from, QStringLiteral("X")));
            // The caret lands just after the one-unit X, at from + 1, whatever width was replaced.
            QCOMPARE(e->CaretOffset(), from + 1);
        }
        // The accessibility checks below run on the unedited text.
        e->setTextAll(text);

        // Only the widget kind has an accessible interface; the buffer run stops here.
        if (m_kind != Kind::Scintilla)
            return;
        // A screen reader: every range (halves of pairs too) and every piece
        // at, before and after every offset, as the text held whole gives them.
        auto *control = static_cast<QsciEditorControl *>(e.get());
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control->widget());
        QVERIFY(a && a->textInterface());
        QAccessibleTextInterface *t = a->textInterface();
        // characterCount must be in UTF-16 units, as the text's size is.
        QCOMPARE(t->characterCount(), int(text.size()));
        // Every range, including ends between a pair's halves, must give exactly mid of the
        // QString.
        for (int from = 0; from <= text.size(); ++from) {
            for (int to = from; to <= text.size(); ++to)
                QCOMPARE(t->text(from, to), text.mid(from, to - from));
        }
        // The caret goes to the middle stop, and that same caret offset is given to the QString
        // source, so both sides answer from the same place.
        e->setCaretOffset(stops.at(stops.size() / 2));
        const TextBoundaries::StringSource whole(text, e->CaretOffset());
        using Side = TextBoundaries::Side;
        for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
            for (const Side side : {Side::At, Side::Before, Side::After}) {
                // From −2 to size + 1, offsets outside the text are tried as well.
                for (int o = -2; o <= text.size() + 1; ++o) {
                    // −7 marks an out-parameter that was never written, so a missing write shows
                    // up in the message.
                    int start = -7, end = -7, wantStart = -7, wantEnd = -7;
                    const QString got = side == Side::At ? t->textAtOffset(o, type, &start, &end)
                        : side == Side::Before           ? t->textBeforeOffset(o, type, &start, &end)
                                                         : t->textAfterOffset(o, type, &start, &end);
                    // TextBoundaries::piece computes the expected piece and its range from the
                    // whole text.
                    const QString want = TextBoundaries::piece(whole, o, type, side, &wantStart, &wantEnd);
                    // The message names boundary type, side and offset, and shows the range
                    // actually returned.
                    const QByteArray where = QByteArray::number(int(type)) + " side " + QByteArray::number(int(side))
                        + " at " + QByteArray::number(o);
                    QVERIFY2(start == wantStart && end == wantEnd && got == want,
                             where + ": " + QByteArray::number(start) + "," + QByteArray::number(end));
                }
            }
        }
    }


    // A line of hundreds of kilobytes, converted from marks kept along it:
    // edits in it, before and after what is asked, move the marks with them.
    void longLineFollowsEdits()
    {
        // Each repeat is 7 UTF-16 units and 11 UTF-8 bytes, so 20000 repeats and "\r\nend" give
        // one line of 140000 units and a short last line: 140005 units in all.
        QString text;
        for (int i = 0; i < 20000; ++i)
            text += QStringLiteral("ab\U0001F600c\uFFFFd");
        text += QStringLiteral("\r\nend");
        // Loaded whole; the edits below then change both the control and text, kept equal.
        auto e = make(text);
        // Every check is followed by a caret move and a 9-unit selection at offsets around the
        // marks, the middle and the end.
        const auto compare = [&](const char *step) {
            QCOMPARE(e->TextAll(), text);
            QCOMPARE(e->length(), int(text.size()));
            const int n = int(text.size());
            // An offset inside a pair is moved back to the pair's start, where the control is
            // expected to put it.
            const auto stop = [&](int o) { return o > 0 && o < n && text.at(o).isLowSurrogate() ? o - 1 : o; };
            // The line's first mark is at 10427 (its first character at or
            // after 16 KB), the next at 20852.
            for (const int o : {0, 1, 2, 3, 4, 9, 10, 10425, 10427, 10428, 10430, 15000, 20851, n / 3, n / 3 + 1,
                                n / 2, n / 2 + 1, n - 12, n - 11, n - 10, n - 5, n}) {
                e->setCaretOffset(o);
                // The end is clipped to the text's end and moved off a pair, like the start.
                const int from = stop(o), to = stop(std::min(n, o + 9));
                QVERIFY2(e->CaretOffset() == from, step);
                select(*e, from, to);
                QVERIFY2(e->SelText() == text.mid(from, to - from), step);
                QVERIFY2(e->SelStartOffset() == from && e->SelEndOffset() == to, step);
            }
        };
        compare("loaded");
        // Each edit is applied to the control and to text alike, so compare checks the two against
        // each other.
        const auto edit = [&](int from, int to, const QString &with) {
            select(*e, from, to);
            e->setSelText(with);
            text.replace(from, to - from, with);
        };
        // Unit 10427 is 7 × 1489 + 4, the fifth unit of a repeat, a "c". The next edit puts the
        // same letter back at the same place.
        edit(10427, 10428, QString());
        compare("deleted from a mark on");
        edit(10427, 10427, QStringLiteral("c"));
        compare("put back at a mark");
        // Inserts a letter, a pair and a noncharacter, so every later offset moves by 4 units.
        edit(40000, 40000, QStringLiteral("x\U0001F600\uFDD0"));
        compare("inserted in the middle");
        // Deletes 14 units, exactly two 7-unit repeats in length, somewhere after the middle.
        edit(70000, 70014, QString());
        compare("deleted after the middle");
        // Inserting at offset 1 moves every mark along the line by 3 units.
        edit(1, 1, QStringLiteral("\u00e9\U0001F600"));
        compare("inserted at the start");
        // Splits the long line in two; the undo that follows must join it again.
        edit(100000, 100000, QStringLiteral("\r\n"));
        compare("line broken");
        e->action(EditorControl::Undo);
        // Undo is applied to the mirror by hand, removing the CR LF just inserted.
        text.remove(100000, 2);
        compare("undone");
        edit(100000, 100000, QStringLiteral("\r\n"));
        // A new short line before the long ones shifts every line's number.
        edit(0, 0, QStringLiteral("x\r\n"));
        compare("line end before the long lines");
        // Takes out the CR LF just inserted and the unit after it, joining the two lines again.
        edit(1, 4, QString());
        compare("line end before the long lines taken");
    }

    void backwardsSelection()
    {
        auto e = make(kMixed);
        select(*e, 10, 1);
        QCOMPARE(e->SelStartY(), 3);
        QCOMPARE(e->SelStartX(), 5);
        QCOMPARE(e->SelEndY(), 1);
        QCOMPARE(e->SelEndX(), 2);
        // SelText is the same 9 units whichever way the selection runs.
        QCOMPARE(e->SelText(), kMixed.mid(1, 9));
        QCOMPARE(e->SelTextAll(), kMixed.mid(1, 9));
        // Replacing "b\r\nc\né€😀" with X leaves "a" + "X" + "f\rg", and the caret after the X at
        // 2.
        e->setSelText(QStringLiteral("X"));
        QCOMPARE(e->TextAll(), QStringLiteral("aXf\rg"));
        QCOMPARE(e->CaretOffset(), 2);
        QCOMPARE(e->SelText(), QString());
    }

    // Two setSelMark calls come first; the offset selection set after them must still cover the
    // whole text.
    void selectAllAndDelete()
    {
        auto e = make(kMixed);
        e->setSelMark(0);
        e->setSelMark(1);
        e->setSelStartOffset(0);
        e->setSelEndOffset(int(e->TextAll().size()));
        QCOMPARE(e->SelEndOffset(), int(kMixed.size()));
        QCOMPARE(e->SelText(), kMixed);
        // Deleting everything leaves one empty line with the caret at 0.
        e->setSelText(QString());
        QCOMPARE(e->TextAll(), QString());
        QCOMPARE(e->count(), 1);
        QCOMPARE(e->CaretOffset(), 0);
    }

    // Only an edit may emit changed: a selection is not a change.
    void changeSignal()
    {
        auto e = make(QStringLiteral("abc"));
        QSignalSpy spy(e.get(), &EditorControl::changed);
        select(*e, 1, 2);
        QCOMPARE(spy.count(), 0);
        e->setSelText(QStringLiteral("Z"));
        // At least one changed signal, since a replacement may be reported as both a removal and
        // an insertion.
        QVERIFY(spy.count() >= 1);
        QVERIFY(e->IsDirty());
        // The dirty flag can be cleared by hand after an edit.
        e->setIsDirty(false);
        QVERIFY(!e->IsDirty());
    }

    // "ab" is marked clean; typing "c" makes it dirty. Undoing back to "ab" is clean again, one
    // more undo is dirty, and redo returns to clean.
    void cleanMarkFollowsUndoAndRedo()
    {
        auto e = make(QStringLiteral("a"));
        e->setCaretOffset(1);
        e->setSelText(QStringLiteral("b"));
        e->setIsDirty(false);
        e->setSelText(QStringLiteral("c"));
        QVERIFY(e->IsDirty());
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QStringLiteral("ab"));
        QVERIFY(!e->IsDirty());
        e->action(EditorControl::Undo);
        QVERIFY(e->IsDirty());
        e->action(EditorControl::Redo);
        QVERIFY(!e->IsDirty());
        // An edit after undoing past the clean point: that point can't come back.
        e->action(EditorControl::Undo);
        e->setSelText(QStringLiteral("x"));
        QCOMPARE(e->TextAll(), QStringLiteral("ax"));
        QVERIFY(e->IsDirty());
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QStringLiteral("a"));
        // Undoing back to "a" is still dirty: the clean state was "ab", which no undo or redo can
        // now reach.
        QVERIFY(e->IsDirty());
    }

    // origin 1 starts at the text's top or end, 0 at the selection; to 1 searches down and 0 up;
    // anchor and caret give the selection before the search.
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("found"); // -1: none

        // "cat concat cat": cat at 0, "concat" from 4 with its "cat" at 7, and cat at 11.
        const QString cats = QStringLiteral("cat concat cat");
        QTest::newRow("top, whole word at text start") << cats << "cat" << true << true << 1 << 1 << 5 << 5 << 0;
        QTest::newRow("down from caret, part word") << cats << "cat" << true << false << 0 << 1 << 1 << 1 << 7;
        QTest::newRow("down from caret, whole word at text end") << cats << "cat" << true << true << 0 << 1 << 1 << 1 << 11;
        // Anchor 0 and caret 3 select the first cat; searching down from there finds the "cat"
        // inside concat at 7.
        QTest::newRow("down starts after the selection") << cats << "cat" << true << false << 0 << 1 << 0 << 3 << 7;
        // The selection runs from 14 back to 11; searching up finds the match that ends by 11, at
        // 7.
        QTest::newRow("up ends before the selection") << cats << "cat" << true << false << 0 << 0 << 14 << 11 << 7;
        QTest::newRow("up, whole word") << cats << "cat" << true << true << 0 << 0 << 11 << 14 << 0;
        // From the top, going up, the search starts at the text's end and finds the last cat at
        // 11.
        QTest::newRow("top, up: from the text end") << cats << "cat" << true << false << 1 << 0 << 0 << 0 << 11;
        QTest::newRow("whole word beside punctuation") << "x(cat)," << "cat" << true << true << 1 << 1 << 0 << 0 << 2;
        QTest::newRow("underscore is a word character") << "cat_1 cat" << "cat" << true << true << 1 << 1 << 0 << 0 << 6;
        // A word character just before it makes "cat" at 1 not a whole word, so the match is at 5.
        QTest::newRow("accented letter is a word character") << QStringLiteral("\u00e9cat cat") << "cat" << true << true << 1 << 1 << 0 << 0 << 5;
        QTest::newRow("no case, non-ASCII") << QStringLiteral("x \u00c9T\u00c9") << QStringLiteral("\u00e9t\u00e9") << false << false << 1 << 1 << 0 << 0 << 2;
        // The same letters with case respected: É does not match é.
        QTest::newRow("case, non-ASCII") << QStringLiteral("x \u00c9T\u00c9") << QStringLiteral("\u00e9t\u00e9") << true << false << 1 << 1 << 0 << 0 << -1;
        // The pair takes offsets 0 and 1, so the cat after the space starts at 3.
        QTest::newRow("after a surrogate pair") << QStringLiteral("\U0001F600 cat") << "cat" << true << true << 1 << 1 << 0 << 0 << 3;
        // The target may hold a CR LF; the match starts at 1, on the CR.
        QTest::newRow("across CR LF") << "a\r\nb" << "\r\nb" << true << false << 1 << 1 << 0 << 0 << 1;
        // No match leaves the backwards selection 9 to 2 as it was.
        QTest::newRow("no match keeps a backwards selection") << cats << "dog" << true << false << 1 << 1 << 9 << 2 << -1;
        // The caret at 12 is past concat's only place, and searching down finds nothing.
        QTest::newRow("nothing below the caret") << cats << "concat" << true << false << 0 << 1 << 12 << 12 << -1;
        // An empty target is never found and leaves the selection alone.
        QTest::newRow("empty target") << cats << "" << true << false << 1 << 1 << 2 << 4 << -1;
    }
    // On a miss, SearchResult is 0 and the selection, direction included, is unchanged. A search
    // never changes the text.
    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, target);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, wholeWords);
        QFETCH(int, origin);
        QFETCH(int, to);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(int, found);
        auto e = make(text);
        select(*e, anchor, caret);
        e->setSearchTarget(target);
        e->setSearchCaseSensitive(caseSensitive);
        e->setSearchWholeWordsOnly(wholeWords);
        e->setSearchOrigin(origin);
        e->setSearchTo(to);
        e->action(EditorControl::Find);
        // found −1 marks rows with no match.
        if (found < 0) {
            QCOMPARE(e->SearchResult(), 0);
            QCOMPARE(e->SelStartOffset(), anchor);
            QCOMPARE(e->SelEndOffset(), caret);
        } else {
            QVERIFY(e->SearchResult() != 0);
            QCOMPARE(e->SelStartOffset(), found);
            // A match selects from its start to start plus target length, anchor first.
            QCOMPARE(e->SelEndOffset(), found + int(target.size()));
        }
        QCOMPARE(e->TextAll(), text);
    }

    // The text is "a x a x a x a" with four a's. From the rows, answers run 1 replace, 2 skip, 4
    // replace the rest without asking, and 0 stop. So {2, 1, 4} skips the first, replaces the
    // second, then replaces the last two: 3 replaced, 3 asked.
    void replaceAll_data()
    {
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QList<int>>("answers"); // empty: no handler
        QTest::addColumn<bool>("handlerRenames");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("asked");

        using L = QList<int>;
        QTest::newRow("skip, replace, replace the rest") << 1 << "b" << L{2, 1, 4} << false << "a x b x b x b" << 3 << 3;
        // Replace one, then stop: the last three a's stay and only two asks are made.
        QTest::newRow("replace then stop") << 1 << "b" << L{1, 0} << false << "b x a x a x a" << 1 << 2;
        QTest::newRow("stop at once") << 1 << "b" << L{0} << false << "a x a x a x a" << 0 << 1;
        QTest::newRow("skip all") << 1 << "b" << L{2, 2, 2, 2} << false << "a x a x a x a" << 0 << 4;
        // The handler renames the replacement before answering, so each replaced match takes the
        // name set during its own ask: r1, r2, the third skipped, then r4 with the answer that
        // replaces the rest.
        QTest::newRow("handler changes the replacement") << 1 << "b" << L{1, 1, 2, 4} << true << "r1 x r2 x a x r4" << 3 << 4;
        QTest::newRow("no handler replaces everything") << 1 << "b" << L{} << false << "b x b x b x b" << 4 << 0;
        // The replacement contains the target, so searching must go on after each inserted "aa"
        // rather than find it again.
        QTest::newRow("replacement holds the target") << 1 << "aa" << L{} << false << "aa x aa x aa x aa" << 4 << 0;
        QTest::newRow("replacement holds the target, asked") << 1 << "<a>" << L{1, 1, 1, 1} << false << "<a> x <a> x <a> x <a>" << 4 << 4;
        // Going up starts from the last a: it is replaced, the third is skipped, and the answer 4
        // replaces the first two.
        QTest::newRow("up: replace, skip, the rest") << 0 << "b" << L{1, 2, 4} << false << "b x b x a x b" << 3 << 3;
        QTest::newRow("empty replacement") << 1 << "" << L{} << false << " x  x  x " << 4 << 0;
    }
    // The handler records what was selected at each ask and answers from the row's list.
    void replaceAll()
    {
        QFETCH(int, to);
        QFETCH(QString, replacement);
        QFETCH(QList<int>, answers);
        QFETCH(bool, handlerRenames);
        QFETCH(QString, result);
        QFETCH(int, count);
        QFETCH(int, asked);
        const QString text = QStringLiteral("a x a x a x a");
        auto e = make(text);
        // A backwards selection; when nothing is replaced it must survive unchanged, 3 to 1.
        select(*e, 3, 1);
        e->setSearchTarget(QStringLiteral("a"));
        e->setSearchReplacement(replacement);
        e->setSearchCaseSensitive(true);
        e->setSearchOrigin(1);
        e->setSearchTo(to);
        // calls counts the asks. answers.value(calls++, 0) answers 0, stop, once the list runs
        // out.
        int calls = 0;
        QStringList selectedWhenAsked;
        if (!answers.isEmpty()) {
            // The handler runs in the control's own thread and writes into answer by reference
            // before the control reads it.
            connect(e.get(), &EditorControl::SearchReplaceConfirm, e.get(), [&](int &answer) {
                // Each ask must come with the match being asked about selected: the single "a".
                selectedWhenAsked << e->SelText();
                if (handlerRenames)
                    e->setSearchReplacement(QStringLiteral("r%1").arg(calls + 1));
                answer = answers.value(calls++, 0);
            });
        }
        e->action(EditorControl::ReplaceAll);
        QCOMPARE(e->TextAll(), result);
        QCOMPARE(e->SearchResult(), count);
        QCOMPARE(calls, asked);
        QCOMPARE(selectedWhenAsked, QStringList(asked, QStringLiteral("a")));
        if (count == 0) {
            QCOMPARE(e->SelStartOffset(), 3);
            QCOMPARE(e->SelEndOffset(), 1);
        }
        // The whole replacement is one undo step.
        if (count > 0) {
            // One undo must bring back the whole original text, however many matches were
            // replaced.
            e->action(EditorControl::Undo);
            QCOMPARE(e->TextAll(), text);
        }
    }

    void replaceAllAmongWideCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("caseSensitive");
        QTest::newRow("between every width")
            << kMixed + QStringLiteral("x") + kMixed << QStringLiteral("f") << QStringLiteral("\u00e9\U0001F600")
            << QString(kMixed + QStringLiteral("x") + kMixed).replace(QStringLiteral("f"), QStringLiteral("\u00e9\U0001F600"))
            << true;
        QTest::newRow("wide target, narrow replacement")
            << QStringLiteral("\U0001F600a\U0001F600\u20ac\U0001F600") << QStringLiteral("\U0001F600")
            << QStringLiteral("-") << QStringLiteral("-a-\u20ac-") << true;
        QTest::newRow("line ends replaced")
            << QStringLiteral("a\r\nb\r\n\u00e9\r\n") << QStringLiteral("\r\n") << QStringLiteral("\n")
            << QStringLiteral("a\nb\n\u00e9\n") << true;
        QTest::newRow("long ASCII runs between")
            << QString(20, u'.') + QStringLiteral("\u00e9") + QString(17, u'.') + QStringLiteral("\u00e9") + QString(9, u'.')
            << QStringLiteral("\u00e9") << QStringLiteral("EE")
            << QString(20, u'.') + QStringLiteral("EE") + QString(17, u'.') + QStringLiteral("EE") + QString(9, u'.')
            << true;
        // Matches 3000 units apart and 2 apart, with one-unit é and € between.
        const QString far = QStringLiteral("x") + QString(3000, u'.') + QStringLiteral("\u00e9x\u00e9") + QString(5, u'.')
                            + QStringLiteral("x") + QString(3000, u'\u20ac') + QStringLiteral("x");
        QTest::newRow("near and far apart") << far << QStringLiteral("x") << QStringLiteral("yy")
                                            << QString(far).replace(QStringLiteral("x"), QStringLiteral("yy")) << true;
        // Matches a few bytes either side of the distance at which the widget
        // gets them as one edit, in a text long enough for edits to be the
        // cheaper way; two-byte characters between them.
        const auto gap = [](int bytes) {
            return QString(bytes / 2, u'\u00e9') + (bytes % 2 ? QStringLiteral(".") : QString());
        };
        // The last 100000 dots make the text long enough for matches to be replaced as separate
        // edits.
        const QString joins = QStringLiteral("\u00e9x") + gap(254) + QStringLiteral("x") + gap(255) + QStringLiteral("x")
                              + gap(256) + QStringLiteral("x") + gap(257) + QStringLiteral("x\u00e9") + QString(100000, u'.');
        QTest::newRow("around the joining distance") << joins << QStringLiteral("x") << QStringLiteral("\U0001F600")
                                                     << QString(joins).replace(QStringLiteral("x"), QStringLiteral("\U0001F600"))
                                                     << true;
        QTest::newRow("ASCII without regard to case")
            << QStringLiteral("\u00e9Cat\u00e9 CAT cAt\U0001F600cat") << QStringLiteral("cat") << QStringLiteral("\u20ac")
            << QStringLiteral("\u00e9\u20ac\u00e9 \u20ac \u20ac\U0001F600\u20ac") << false;
        QTest::newRow("Kelvin sign and long s found as k and s")
            << QStringLiteral("park PAR\u212A cla\u017F\u017F class") << QStringLiteral("PARK") << QStringLiteral("k")
            << QStringLiteral("k k cla\u017F\u017F class") << false;
        QTest::newRow("beyond ASCII without regard to case")
            << QStringLiteral("caf\u00e9 CAF\u00c9 caf\u00c9") << QStringLiteral("CAF\u00c9") << QStringLiteral("x")
            << QStringLiteral("x x x") << false;
    }
    // Each row checks the count, the caret, and that undo and redo come back with UTF-16 lengths.
    void replaceAllAmongWideCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, target);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QFETCH(bool, caseSensitive);
        auto e = make(text);
        e->setSearchTarget(target);
        e->setSearchReplacement(replacement);
        e->setSearchCaseSensitive(caseSensitive);
        e->setSearchOrigin(1);
        e->setSearchTo(1);
        e->action(EditorControl::ReplaceAll);
        QCOMPARE(e->TextAll(), result);
        // The expected count comes from QString::count with the same case rule, so the Kelvin row
        // counts 2.
        QCOMPARE(e->SearchResult(), int(text.count(target, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive)));
        // The caret follows the last replacement.
        QCOMPARE(e->CaretOffset(), int(result.lastIndexOf(replacement) + replacement.size()));
        // Offsets count UTF-16 units again once the text goes back and forth.
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), text);
        QCOMPARE(e->length(), int(text.size()));
        e->action(EditorControl::Redo);
        QCOMPARE(e->TextAll(), result);
        QCOMPARE(e->length(), int(result.size()));
        // Setting the caret to the last unit must stick once undo and redo have gone through.
        e->setCaretOffset(int(result.size()) - 1);
        QCOMPARE(e->CaretOffset(), int(result.size()) - 1);
    }

    // With a target, Replace All replaces every match. With none, units [at, to) are replaced by a
    // selection edit.
    void editsThatJoinCrAndLf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target"); // every match replaced (Replace All), or
        QTest::addColumn<int>("at");         // where the replacement goes when there is none,
        QTest::addColumn<int>("to");         // in place of units [at, to)
        QTest::addColumn<QString>("replacement");
        // 300 units, enough to keep matches apart.
        const QString far = QString(300, u'.');
        const auto insertion = [](const char *name, const QString &text, int at, const QString &replacement) {
            QTest::newRow(name) << text << QString() << at << at << replacement;
        };
        const auto replacing = [](const char *name, const QString &text, int at, int to, const QString &replacement) {
            QTest::newRow(name) << text << QString() << at << to << replacement;
        };
        const auto replaceAll = [](const char *name, const QString &text, const QString &target,
                                   const QString &replacement) {
            QTest::newRow(name) << text << target << 0 << 0 << replacement;
        };
        insertion("LF put after a CR", QStringLiteral("ab\rcd\r\nef"), 3, QStringLiteral("\n"));
        // Deleting X between a lone CR and an LF joins them into one CR LF: four lines become
        // three.
        replaceAll("what parts a CR and an LF deleted", QStringLiteral("ab\rX\ncd\r\n\u00e9"), QStringLiteral("X"),
                   QString());
        // Inserting X at 3 splits "ab\r\ncd" into a lone CR and a lone LF; the undo joins them
        // again.
        insertion("a CR LF parted, then joined by its undo", QStringLiteral("ab\r\ncd"), 3, QStringLiteral("X"));
        // Edits far apart go in one by one, without the widget telling of each.
        replaceAll("far apart, LFs after CRs",
                   QStringLiteral("a\rX") + far + QStringLiteral("\rX") + far + QStringLiteral("\rXb"),
                   QStringLiteral("X"), QStringLiteral("\n"));
        // A large text goes in without the line index, which is built once after it.
        insertion("a large text of every width, LF first, after a CR", QStringLiteral("ab\rcd"), 3,
                  QStringLiteral("\n") + kMixed.repeated(30000));
        // Over a megabyte of UTF-16 goes in a megabyte at a time: here a
        // surrogate pair stands across the first megabyte's end.
        insertion("a pair across a megabyte of a larger text", QStringLiteral("ab\rcd"), 3,
                  QStringLiteral("\n") + QString(12, u'.') + kMixed.repeated(80700));
        replaceAll("far apart, deleted between",
                   QStringLiteral("a\rX\n") + far + QStringLiteral("\rX\n") + far, QStringLiteral("X"), QString());

        // An edit that ends inside a CR LF parts it.
        const QString crLfCr = QStringLiteral("a\r\n\rb\r\nzz end");
        // In "a\r\n\rb…" units 2 to 4 are the LF and the next CR. Replacing them with x leaves
        // "a\rxb\r\nzz end".
        replacing("from inside a CR LF to after a CR", crLfCr, 2, 4, QStringLiteral("x"));
        const QString crLfs = QStringLiteral("one\r\ntwo\r\nthree\r\nzz end");
        replacing("from inside one CR LF to inside the next", crLfs, 4, 10, QStringLiteral("x"));
        replacing("from inside one CR LF to inside the next, deleted", crLfs, 4, 10, QString());
        replacing("from inside one CR LF to inside the last", crLfs, 4, 17, QStringLiteral("\U0001F600"));
        // "ab\r\ncd": CR at 2, LF at 3.
        const QString pair = QStringLiteral("ab\r\ncd");
        // Deletes the LF, leaving a lone CR before "cd".
        replacing("the LF of a CR LF deleted", pair, 3, 4, QString());
        // Deletes the CR, leaving a lone LF.
        replacing("the CR of a CR LF deleted", pair, 2, 3, QString());
        replacing("from inside a CR LF on", pair, 3, 5, QString());
        replacing("up to inside a CR LF", pair, 1, 3, QString());
        // Ends inside the CR LF and puts in a new CR LF, so the old LF follows a CR again.
        replacing("up to inside a CR LF, by a line end", pair, 1, 3, QStringLiteral("\r\n"));
        replacing("the LF of a CR LF by a CR", pair, 3, 4, QStringLiteral("\r"));
        // Units 3 to 5 are the LF of the first CR LF and the CR of the second. An LF then a CR in
        // their place pair up with their neighbours.
        replacing("around a CR LF's parts, by an LF and a CR", QStringLiteral("ab\r\n\r\ncd"), 3, 5,
                  QStringLiteral("\n\r"));
        // Insertions at a CR LF's ends: before its CR, after its LF.
        insertion("a CR and a letter after a CR LF", pair, 4, QStringLiteral("\rx"));
        // An LF at 2 sits before the CR LF, as a separate line end.
        insertion("an LF before a CR LF", pair, 2, QStringLiteral("\n"));
        insertion("an emoji before a CR LF", pair, 2, QStringLiteral("\U0001F600"));
        // The inserted text ends in a CR just before a bare LF, so the two form one line end.
        insertion("text ending in a CR before a bare LF", QStringLiteral("ab\ncd"), 2, QStringLiteral("x\r"));
        replaceAll("far apart, each deletion parting a CR LF",
                   QStringLiteral("a\r\nXb") + far + QStringLiteral("c\r\nX") + far + QStringLiteral("\r\nXd"),
                   QStringLiteral("\nX"), QStringLiteral("-"));
        replaceAll("far apart, each deletion ending inside a CR LF",
                   QStringLiteral("aY\r\nb") + far + QStringLiteral("cY\r\n") + far + QStringLiteral("Y\r\nd"),
                   QStringLiteral("Y\r"), QString());
        // A replacement between a lone CR and an LF joins them for a moment
        // (its deletion) and parts them again (its insertion); the last
        // match's edit goes first, then the earlier ones move what follows.
        const QString c1500(1500, u'c');
        // The CR and LF around X are joined only between deleting X and inserting Q.
        replaceAll("between a CR and an LF, far from the last match",
                   QStringLiteral("aa\rX\nbb") + c1500 + QStringLiteral("X end zz"), QStringLiteral("X"),
                   QStringLiteral("Q"));
        // The first "<P>" sits between a CR and an LF; the second is 1500 units on, near CR LF
        // endings.
        replaceAll("a tag between a CR and an LF, CR LFs at the end",
                   QStringLiteral("<HTML>\r<P>\n<BODY>") + c1500 + QStringLiteral("<P> end zz\r\n</BODY>\r\n"),
                   QStringLiteral("<P>"), QStringLiteral("<p>"));
        replaceAll("two far apart between a CR and an LF",
                   QStringLiteral("a\rX\nb") + c1500 + QStringLiteral("c\rX\nd") + c1500 + QStringLiteral("X zz"),
                   QStringLiteral("X"), QStringLiteral("Q"));
        replaceAll("deleted between a CR and an LF, the first far before",
                   QStringLiteral("aXb") + c1500 + QStringLiteral("\rX\nzz end"), QStringLiteral("X"), QString());
        // The last match's edit goes first: it is looked at before the
        // edits before it move it.
        replaceAll("an LF put after a CR at the end by the last match, the earlier grown",
                   QStringLiteral("aX\nb") + c1500 + QStringLiteral("\u00e9\n\u00e9\r\n\u00e9ccc\rX\n"),
                   QStringLiteral("X\n"), QStringLiteral("\nQQ"));
        // Lines of text edited on different systems, then Find and type.
        replaceAll("a page of mixed line ends, then Find and type",
                   QStringLiteral("<HTML>\r<P>\n<BODY>\r\n")
                       + QStringLiteral("Some text here.\n").repeated(50) + QStringLiteral("<P>\r")
                       + QStringLiteral("More text.\r\n").repeated(60) + QStringLiteral("<P> end zz\r\n</BODY>\r\n"),
                   QStringLiteral("<P>"), QStringLiteral("<p>"));
    }
    // Every row is checked after the edit, after its undo and after its redo, then once more after
    // a Find and a typed replacement.
    void editsThatJoinCrAndLf()
    {
        // Offsets and lines stay right where an edit, its undo or its redo
        // makes or parts one line end of a CR and an LF.
        QFETCH(QString, text);
        QFETCH(QString, target);
        QFETCH(int, at);
        QFETCH(int, to);
        QFETCH(QString, replacement);
        // Without a target the expected text is one splice at [at, to); with one, every match is
        // replaced.
        const QString result = target.isEmpty() ? QString(text).replace(at, to - at, replacement)
                                                : QString(text).replace(target, replacement);
        auto e = make(text);
        // check compares text, length and line count, reads the last line, and makes a one-unit
        // selection at the end.
        const auto check = [&e](const QString &want) {
            QCOMPARE(e->TextAll(), want);
            QCOMPARE(e->length(), int(want.size()));
            QCOMPARE(e->count(), lineCountOf(want));
            e->setTextIndex(e->count());
            // lastIndexOf gives −1 when the text has no CR or LF, so the last line is then the
            // whole text.
            QCOMPARE(e->Text(), want.sliced(want.lastIndexOf(QRegularExpression(QStringLiteral("[\r\n]"))) + 1));
            // A caret alone selects nothing.
            e->setCaretOffset(int(want.size()) - 1);
            QCOMPARE(e->SelText(), QString());
            select(*e, int(want.size()) - 1, int(want.size()));
            QCOMPARE(e->SelText(), want.right(1));
            // Lines start where the text says (the first and last of many).
            const int lines = lineCountOf(want);
            for (int line = 1; line <= lines; line = line == 20 ? std::max(21, lines - 2) : line + 1) {
                e->setCaretOffset(0);
                e->setCaretY(line);
                // After setCaretY the caret must sit at that line's start, so lineOf must return
                // the line and the caret itself.
                QCOMPARE(lineOf(want, e->CaretOffset()), std::make_pair(line, e->CaretOffset()));
            }
        };
        if (target.isEmpty()) {
            select(*e, at, to);
            e->setSelText(replacement);
        } else {
            e->setSearchTarget(target);
            e->setSearchReplacement(replacement);
            e->setSearchCaseSensitive(true);
            e->setSearchOrigin(1);
            e->setSearchTo(1);
            e->action(EditorControl::ReplaceAll);
        }
        check(result);
        e->action(EditorControl::Undo);
        check(text);
        e->action(EditorControl::Redo);
        check(result);
        // Find "zz" and type over it: the edit lands there.
        const qsizetype zz = result.indexOf(QStringLiteral("zz"));
        // Rows without "zz" in their result stop here.
        if (zz < 0)
            return;
        e->setSearchTarget(QStringLiteral("zz"));
        e->setSearchOrigin(1);
        e->setSearchTo(1);
        e->action(EditorControl::Find);
        // Find from the top must reach the one "zz" after all the edits, undo and redo.
        QCOMPARE(e->SearchResult(), 1);
        QCOMPARE(e->SelStartOffset(), int(zz));
        QCOMPARE(e->SelText(), QStringLiteral("zz"));
        e->setSelText(QStringLiteral("Q"));
        // Typing over the match must land where the QString puts it.
        check(QString(result).replace(zz, 2, QStringLiteral("Q")));
    }

    // Edits anywhere, ends inside CR LFs included, against the same text held
    // whole: a seeded run of small edits on a text of every kind of line end.
    void randomEditsKeepOffsetsRight()
    {
        // Letters, lone CR, lone LF, CR LF, a pair and é: joins and splits of CR and LF come up
        // often.
        const QString pieces[] = {QStringLiteral("a"), QStringLiteral("\r"), QStringLiteral("\n"),
                                  QStringLiteral("\r\n"), QStringLiteral("\U0001F600"), QStringLiteral("\u00e9")};
        // A fixed seed, so every run makes the same 400 edits and a failure repeats.
        QRandomGenerator random(4711);
        // some(most) returns between 0 and most pieces.
        const auto some = [&](int most) {
            QString s;
            for (int n = int(random.bounded(most + 1)); n > 0; --n)
                s += pieces[random.bounded(int(std::size(pieces)))];
            return s;
        };
        QString text = some(12);
        auto e = make(text);
        for (int step = 0; step < 400; ++step) {
            // Offsets inside a CR LF are kept here, unlike caretStops; only offsets inside a pair
            // are left out.
            const QList<int> stops = [&] {
                // Any offset but one inside a surrogate pair: inside a CR LF too.
                QList<int> all;
                for (int i = 0; i <= text.size(); ++i)
                    if (i == 0 || i == text.size() || !text.at(i).isLowSurrogate())
                        all.append(i);
                return all;
            }();
            int from = stops.at(random.bounded(int(stops.size())));
            int to = stops.at(random.bounded(int(stops.size())));
            if (to < from)
                std::swap(from, to);
            // One edit in three becomes a pure insertion.
            if (random.bounded(3) == 0)
                to = from;
            const QString with = some(3);
            const QString before = text;
            select(*e, from, to);
            e->setSelText(with);
            text.replace(from, to - from, with);
            // The message carries step, range, old text and inserted text, percent-encoded so CR
            // and LF show.
            const QByteArray where = "step " + QByteArray::number(step) + ": " + QByteArray::number(from) + ".."
                + QByteArray::number(to) + " of " + before.toUtf8().toPercentEncoding() + " by "
                + with.toUtf8().toPercentEncoding();
            QVERIFY2(e->TextAll() == text, where);
            QVERIFY2(e->length() == int(text.size()), where);
            QVERIFY2(e->count() == lineCountOf(text), where);
            // The caret lands after the inserted text.
            QVERIFY2(e->CaretOffset() == from + int(with.size()), where);
            for (int line = 1; line <= e->count(); ++line) {
                e->setCaretOffset(0);
                e->setCaretY(line);
                QVERIFY2(lineOf(text, e->CaretOffset()) == std::make_pair(line, e->CaretOffset()), where);
            }
            // At steps 3, 10, 17 and so on, when the edit changed anything, undo then redo is
            // checked too.
            if (step % 7 == 3 && text != before) {
                e->action(EditorControl::Undo);
                QVERIFY2(e->TextAll() == before && e->length() == int(before.size()), where + " undone");
                e->action(EditorControl::Redo);
                QVERIFY2(e->TextAll() == text && e->length() == int(text.size()), where + " redone");
            }
            // Past 40 units the text is cut to 20, or to 19 when unit 19 is a high surrogate so no
            // half pair is left. The control is reloaded to match.
            if (text.size() > 40) {
                text.truncate(text.at(19).isHighSurrogate() ? 19 : 20);
                e->setTextAll(text);
            }
        }
    }

    // Replace All on texts of mixed line ends, its undo and redo and an edit
    // after it, against the same text held whole: a seeded run (a longer one
    // is bench/replace_all_rounds).
    void replaceAllOnMixedLineEnds()
    {
        // One control for both seeds and all rounds: run loads each round's text with setTextAll.
        auto e = make();
        // 45 rounds for each of two seeds.
        for (const quint32 seed : {4, 2}) {
            const QString fault = ReplaceAllRounds::run(*e, seed, 45);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // The target is "CAT", matched without case and as whole words, starting at the caret.
    void replaceAllWholeWordsFromCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("caretAfter");
        // With the caret at 1, the cat at 0 has already begun, so only the cats at 11 and 16 are
        // replaced. The caret ends after the second dog, at 16 + 3 = 19.
        QTest::newRow("ASCII") << QStringLiteral("cat concat cat\r\ncat.") << 1
                               << QStringLiteral("cat concat dog\r\ndog.") << 2 << 19;
        // Letters and marks beyond ASCII are word characters, an emoji is not.
        QTest::newRow("beyond ASCII") << QStringLiteral("\u00e9cat cat cat\u00e9 \U0001F600cat cat_ ca\u0301cat cat\u0301")
                                      << 0 << QStringLiteral("\u00e9cat dog cat\u00e9 \U0001F600dog cat_ ca\u0301cat cat\u0301")
                                      << 2 << 19;
    }
    // Origin 0 and to 1 replace from the caret down.
    void replaceAllWholeWordsFromCaret()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, result);
        QFETCH(int, count);
        QFETCH(int, caretAfter);
        auto e = make(text);
        e->setCaretOffset(caret);
        e->setSearchTarget(QStringLiteral("CAT"));
        e->setSearchReplacement(QStringLiteral("dog"));
        e->setSearchCaseSensitive(false);
        e->setSearchWholeWordsOnly(true);
        e->setSearchOrigin(0);
        e->setSearchTo(1);
        e->action(EditorControl::ReplaceAll);
        QCOMPARE(e->TextAll(), result);
        QCOMPARE(e->SearchResult(), count);
        QCOMPARE(e->CaretOffset(), caretAfter);
    }

    // Both rows run the same matches, with and without a long tail after them.
    void replaceAllKeepsOtherColours_data()
    {
        // A short text goes in whole; behind a long one the matches are edits.
        QTest::addColumn<QString>("tail");
        QTest::newRow("whole text") << QString();
        QTest::newRow("edits") << QString(100000, u'.');
    }
    // Colours are set by offset; after replacing each "a" with "bb", each coloured character must
    // keep its colour at its new offset.
    void replaceAllKeepsOtherColours()
    {
        QFETCH(QString, tail);
        // a0 ␠1 x2 é3 a4 ␠5 x6 ␠7 a8 ␠9 x10 ␠11 a12: red goes on 2, 7 and 11, green on the a at 0,
        // blue on é.
        const QString text = QStringLiteral("a x\u00e9a x a x a") + tail;
        const QString result = QStringLiteral("bb x\u00e9bb x bb x bb") + tail;
        auto e = make(text);
        for (int at : {2, 7, 11}) {
            select(*e, at, at + 1);
            e->setCharacterForeColor(0xFF0000);
        }
        select(*e, 0, 1);
        e->setCharacterForeColor(0x00FF00);
        select(*e, 3, 4);
        e->setCharacterForeColor(0x0000FF);
        e->setSearchTarget(QStringLiteral("a"));
        e->setSearchReplacement(QStringLiteral("bb"));
        e->setSearchOrigin(1);
        e->setSearchTo(1);
        e->action(EditorControl::ReplaceAll);
        QCOMPARE(e->TextAll(), result);
        // The green a at 0 was replaced, and the new "bb" has colour 0.
        QCOMPARE(colourAt(*e, 0), 0u); // replaced text is new text
        QCOMPARE(colourAt(*e, 4), 0x0000FFu);
        // Each of the first three a's before them grew by one unit, so red x2 → 3, ␠7 → 9 and ␠11
        // → 14.
        for (int at : {3, 9, 14})
            QCOMPARE(colourAt(*e, at), 0xFF0000u);
        // 5 and 15 are the first b's of new text.
        QCOMPARE(colourAt(*e, 5), 0u);
        QCOMPARE(colourAt(*e, 15), 0u);
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), text);
        e->action(EditorControl::Redo);
        QCOMPARE(e->TextAll(), result);
    }

    // Colouring must emit no changed signal, leave the dirty flag alone and take no undo step.
    void colouringIsNoEdit()
    {
        // é0, pair 1–2, "<b>" 3–5, x6, "</b>" 7–10. A y is added at the end and that text is
        // marked clean.
        auto e = make(QStringLiteral("\u00e9\U0001F600<b>x</b>"));
        e->setCaretOffset(int(e->TextAll().size()));
        e->setSelText(QStringLiteral("y"));
        e->setIsDirty(false);
        QSignalSpy spy(e.get(), &EditorControl::changed);

        // "<b>" gets one colour; the backwards 7-to-6 selection colours the x.
        select(*e, 3, 6);
        e->setSelColorType(1);
        e->setCharacterForeColor(0x8000FE);
        select(*e, 7, 6); // backwards
        e->setCharacterForeColor(0x0000FF);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!e->IsDirty());
        QCOMPARE(colourAt(*e, 0), 0u);
        QCOMPARE(colourAt(*e, 1), 0u);
        QCOMPARE(colourAt(*e, 3), 0x8000FEu);
        QCOMPARE(colourAt(*e, 5), 0x8000FEu);
        QCOMPARE(colourAt(*e, 6), 0x0000FFu);
        QCOMPARE(colourAt(*e, 7), 0u);

        // New text gets colour 0; coloured text after it keeps its colour.
        e->setCaretOffset(4);
        e->setSelText(QStringLiteral("Z"));
        QCOMPARE(colourAt(*e, 3), 0x8000FEu);
        QCOMPARE(colourAt(*e, 4), 0u);
        QCOMPARE(colourAt(*e, 5), 0x8000FEu);
        QCOMPARE(colourAt(*e, 7), 0x0000FFu);

        // Undo takes back the edits, never a colouring.
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QStringLiteral("\u00e9\U0001F600<b>x</b>y"));
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QStringLiteral("\u00e9\U0001F600<b>x</b>"));
        e->action(EditorControl::Redo);
        QCOMPARE(e->TextAll(), QStringLiteral("\u00e9\U0001F600<b>x</b>y"));
        QVERIFY(!e->IsDirty()); // back at the point marked clean

        // Clearing: the whole text to colour 0.
        select(*e, 0, int(e->TextAll().size()));
        e->setCharacterForeColor(0);
        QCOMPARE(colourAt(*e, 3), 0u);
    }

    // applyColourRuns takes a start offset, the text from there, one class per unit, and a table
    // from class to colour.
    void colourRunsInBulk()
    {
        // Bulk colouring gives what run-by-run selection colouring gives.
        const QString text = QStringLiteral("ab\r\n\u00e9\U0001F600<b>\u20acx");
        auto e = make(text);
        // Classes for units 1 to 11: b gets 0; CR, LF and é get 1; the pair and "<" get 2; "b>€"
        // gets 3; x gets 9.
        const quint8 classes[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 9}; // class 9 is past the table
        QCOMPARE(int(std::size(classes)), int(text.size()) - 1);
        const quint32 table[] = {0x000000, 0x0000FF, 0x8000FE, 0x00FF00};
        // The caret is at 1 and must stay there; bulk colouring is not an edit.
        select(*e, 1, 1);
        e->setIsDirty(false);
        e->applyColourRuns(1, QStringView(text).mid(1), classes, table);
        QVERIFY(!e->IsDirty());
        QCOMPARE(e->SelStartOffset(), 1);
        // The x at 11 has class 9, past the four-entry table, and comes out as 0.
        const quint32 expected[] = {0, 0, 0xFF, 0xFF, 0xFF, 0x8000FE, 0x8000FE, 0x8000FE, 0x00FF00, 0x00FF00, 0x00FF00, 0};
        for (int i = 0; i < text.size(); ++i) {
            if (i == 6) // the second half of the surrogate pair
                continue;
            QCOMPARE(colourAt(*e, i), expected[i]);
        }
    }

    // Edits between beginUndoGroup and endUndoGroup form one step: "2" and "3" go together, while
    // "1" before the group is its own step.
    void undoGroups()
    {
        auto e = make(QStringLiteral("abc"));
        e->setCaretOffset(3);
        e->setSelText(QStringLiteral("1"));
        e->beginUndoGroup();
        e->setSelText(QStringLiteral("2"));
        e->setCaretOffset(0);
        e->setSelText(QStringLiteral("3"));
        e->endUndoGroup();
        QCOMPARE(e->TextAll(), QStringLiteral("3abc12"));
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QStringLiteral("abc1"));
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QStringLiteral("abc"));
    }

    // Copy fills the clipboard and leaves the text; DeleteSelection and Cut both take the
    // selection out.
    void cutAndDelete()
    {
        auto e = make(QStringLiteral("one two"));
        select(*e, 3, 7);
        e->action(EditorControl::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(" two"));
        e->action(EditorControl::DeleteSelection);
        QCOMPARE(e->TextAll(), QStringLiteral("one"));
        select(*e, 0, 2);
        e->action(EditorControl::Cut);
        QCOMPARE(e->TextAll(), QStringLiteral("e"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("on"));
    }

    void topLineAndView()
    {
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("line %1\r\n").arg(i + 1);
        auto e = make(text);
        QCOMPARE(e->TopY(), 1);
        e->setTopY(50);
        QCOMPARE(e->TopY(), 50);
        // LinesPerWindow is never smaller than FullLinesPerWindow.
        QVERIFY(e->LinesPerWindow() >= e->FullLinesPerWindow());
        e->setTextAll(QStringLiteral("x"));
        QCOMPARE(e->TopY(), 1);
    }

    // Each row's bytes must load as TextCodec::decode reads them and save back byte for byte.
    void fileRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80 \x81\r\nnext\nlast");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf" "caf\xc3\xa9\r\n\xf0\x9f\x98\x80");
        // An empty file.
        QTest::newRow("empty") << QByteArray();
        // The text goes into the widget in pieces: a pair across a piece's end stays whole.
        QTest::newRow("long, a pair at a piece's end") << QByteArray((1 << 20) - 1, 'a') + "\xf0\x9f\x98\x80" "b";
        // A file is read a megabyte at a time. Letters of 2, 3 and 4 bytes in
        // turn: the seams fall inside letters of each width.
        const QByteArray letters = QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80").repeated(300000);
        // 9 bytes per é € 😀 group. 1048576 mod 9 is 4, inside the €; 2097152 mod 9 is 8, inside
        // the emoji.
        QTest::newRow("letters across the seams") << letters;
        // The BOM moves every seam 3 bytes later: the first falls 1 byte into an é.
        QTest::newRow("BOM, letters across the seams") << "\xef\xbb\xbf" + letters;
        // Lines of four bytes: some seam falls between CR and LF.
        QTest::newRow("CR LF across the seams") << QByteArray("ab\r\n").repeated(600000) + "ab\rc\nd";
        // Not UTF-8, found only after the first megabyte went in: read again as Windows-1252.
        QTest::newRow("a cut letter, then a bad byte, at a seam")
            << QByteArray((1 << 20) + 1, 'a') + "\xe2\x82x" + letters.first(1000);
        // A lone 0xE9 byte, well past the first megabyte.
        QTest::newRow("a bad byte past the first megabyte") << QByteArray((1 << 20) + 5000, 'a') + "caf\xe9";
        // 12 bytes a line, 200000 lines.
        QTest::newRow("Windows-1252, longer than a block")
            << QByteArray("caf\xe9 \x80\x81\x9f\xff\r\n").repeated(200000);
    }
    // Open and save must keep the encoding and BOM that decode found, so the bytes written equal
    // the bytes read.
    void fileRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString in = dir.filePath("in.htm"), out = dir.filePath("out.htm");
        QVERIFY(writeBytes(in, bytes));
        // "old" must be replaced by the file, which must load clean with the caret at 0.
        auto e = make(QStringLiteral("old"));
        QString error;
        QVERIFY(e->FileOpen(in, &error));
        QVERIFY(!e->IsDirty());
        QCOMPARE(e->CaretOffset(), 0);
        // The text the whole file decodes to, with its lines and UTF-16 offsets.
        const DecodedText whole = TextCodec::decode(bytes);
        QCOMPARE(e->fileFormat().encoding, whole.format.encoding);
        QCOMPARE(e->fileFormat().bom, whole.format.bom);
        QVERIFY(e->TextAll() == whole.text);
        QCOMPARE(e->length(), int(whole.text.size()));
        QCOMPARE(e->count(), lineCountOf(whole.text));
        // With one line, the whole text already matched above.
        if (e->count() > 1) {
            e->setTextIndex(e->count());
            QCOMPARE(e->Text(), whole.text.sliced(whole.text.lastIndexOf(QRegularExpression(QStringLiteral("[\r\n]"))) + 1));
        }
        QCOMPARE(e->FileSave(out, &error), EditorControl::SaveResult::Ok);
        QCOMPARE(readBytes(out), bytes);
        // Loading leaves nothing to undo.
        e->action(EditorControl::Undo);
        QCOMPARE(e->FileSave(out, &error), EditorControl::SaveResult::Ok);
        QCOMPARE(readBytes(out), bytes);
    }

    // A failed open must keep the text, and a failed save must keep the file.
    void fileErrors()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QVERIFY(writeBytes(path, QByteArray("caf\xe9")));
        auto e = make(QStringLiteral("keep"));
        QString error;
        // A missing file fails with a message and leaves "keep" in the control.
        QVERIFY(!e->FileOpen(dir.filePath("missing.htm"), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(e->TextAll(), QStringLiteral("keep"));

        // A character Windows-1252 can't hold: nothing is written, UTF-8 may be asked for.
        QVERIFY(e->FileOpen(path, &error));
        e->setCaretOffset(4);
        // Ω goes in after é, at the end.
        e->setSelText(QStringLiteral("\u03a9"));
        // Ω cannot be written in Windows-1252: the save answers NeedsUtf8 and writes nothing.
        QCOMPARE(e->FileSave(path, &error), EditorControl::SaveResult::NeedsUtf8);
        QCOMPARE(readBytes(path), QByteArray("caf\xe9"));
        // UTF-8 without BOM: é becomes C3 A9 and Ω becomes CE A9.
        e->setFileFormat({TextEncoding::Utf8, false});
        QCOMPARE(e->FileSave(path, &error), EditorControl::SaveResult::Ok);
        QCOMPARE(readBytes(path), QByteArray("caf\xc3\xa9\xce\xa9"));

        // A read-only file stays as it was.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        e->setTextAll(QStringLiteral("new"));
        error.clear();
        QCOMPARE(e->FileSave(path, &error), EditorControl::SaveResult::Failed);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(path), QByteArray("caf\xc3\xa9\xce\xa9"));

        // An empty path empties the text and leaves it clean.
        QVERIFY(e->FileOpen(QString()));
        QCOMPARE(e->TextAll(), QString());
        QVERIFY(!e->IsDirty());
    }

    // The file's text replaces the selection, which here is "old", selected backwards.
    void fileInsert()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("part.txt");
        QVERIFY(writeBytes(path, QByteArray("<x>\r\n\xe9")));
        auto e = make(QStringLiteral("[old]"));
        select(*e, 4, 1);
        QString error;
        QVERIFY(e->FileInsert(path, &error));
        QCOMPARE(e->TextAll(), QStringLiteral("[<x>\r\n\u00e9]"));
        // Caret at 1 + 6: "<x>\r\né" is 6 units.
        QCOMPARE(e->CaretOffset(), 7);
        // A missing file fails and leaves the text as it was.
        QVERIFY(!e->FileInsert(dir.filePath("missing"), &error));
        QCOMPARE(e->TextAll(), QStringLiteral("[<x>\r\n\u00e9]"));
    }
};

// The colour record of the buffer itself: runs stay merged.
class TextBufferRuns : public QObject
{
    Q_OBJECT
private slots:
    // Each ColourRun is a start offset and a colour, kept in order. Two neighbouring runs of one
    // colour must merge into one.
    void runsMerge()
    {
        using R = TextBuffer::ColourRun;
        TextBuffer b;
        b.setTextAll(QStringLiteral("0123456789"));
        select(b, 2, 4);
        b.setCharacterForeColor(7);
        select(b, 4, 6);
        b.setCharacterForeColor(7);
        // Colour 7 on 2–4, then on 4–6, gives one run from 2 to 6.
        QCOMPARE(b.colourRuns(), (QList<R>{{0, 0}, {2, 7}, {6, 0}}));
        select(b, 0, 10);
        // Colour 0 everywhere collapses the runs to one.
        b.setCharacterForeColor(0);
        QCOMPARE(b.colourRuns(), (QList<R>{{0, 0}}));
        select(b, 8, 10);
        b.setCharacterForeColor(5);
        select(b, 3, 9); // the coloured tail loses all but its last character
        // Deleting 3 to 9 leaves "0129"; the 9, coloured 5, moves from 9 to 3.
        b.setSelText(QString());
        QCOMPARE(b.TextAll(), QStringLiteral("0129"));
        QCOMPARE(b.colourRuns(), (QList<R>{{0, 0}, {3, 5}}));
    }
};

// The same cases under a name that tells the two runs apart.
class TextBufferContract : public EditorContract
{
    Q_OBJECT
public:
    // Runs every EditorContract case on TextBuffer under this class's name.
    TextBufferContract() : EditorContract(Kind::Buffer) {}
};

class ScintillaContract : public EditorContract
{
    Q_OBJECT
public:
    // Runs the same cases on QsciEditorControl.
    ScintillaContract() : EditorContract(Kind::Scintilla) {}
};

// What only the document window's control does: keys and painting.
class ScintillaWidget : public QObject
{
    Q_OBJECT
private slots:
    // The rows set the limit between a line of exactly 1,000,000 bytes, which blinks, and one of
    // 1,000,001, which is steady. The multi-byte row has 500,001 letters but 1,000,002 bytes and
    // is steady, so bytes are what count.
    void hugeLineGetsSteadyCaret_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("steady");
        const QByteArray line = "<P>text</P>\r\n";
        QTest::newRow("short lines") << line.repeated(1000) << false;
        QTest::newRow("line of a million bytes") << QByteArray(1000000, 'x') + "\r\n" << false;
        QTest::newRow("longer first line") << QByteArray(1000001, 'x') + "\r\n" + line << true;
        // The long line may come last, with no line end after it.
        QTest::newRow("longer last line") << line + QByteArray(1000001, 'x') << true;
        // Bytes count: half a million two-byte letters and one more.
        QTest::newRow("multi-byte line") << QByteArray("\xc3\xa9").repeated(500001) << true;
    }
    // A caret period of 0 means the caret does not blink.
    void hugeLineGetsSteadyCaret()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, steady);
        QsciEditorControl e;
        // The blink period is read before any file is opened, to compare against later.
        const long blink = e.widget()->SendScintilla(QsciScintillaBase::SCI_GETCARETPERIOD);
        QVERIFY(blink > 0);
        e.setTextAll(QStringLiteral("x"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.html"));
        QVERIFY(writeBytes(path, text));
        QVERIFY(e.FileOpen(path));
        QCOMPARE(e.widget()->SendScintilla(QsciScintillaBase::SCI_GETCARETPERIOD), steady ? 0 : blink);
        // The next text of ordinary lines blinks again.
        QVERIFY(writeBytes(path, "<P>x</P>\r\n"));
        QVERIFY(e.FileOpen(path));
        QCOMPARE(e.widget()->SendScintilla(QsciScintillaBase::SCI_GETCARETPERIOD), blink);
    }
    // Enter and Shift+Enter each type a CR LF, even in a text with a bare LF. "ab\ncd" with the
    // caret at 1 becomes "a\r\n\r\nb\ncd" with the caret at 5.
    void enterTypesCrLf()
    {
        QsciEditorControl e;
        e.setTextAll(QStringLiteral("ab\ncd"));
        e.setCaretOffset(1);
        QSignalSpy changes(&e, &EditorControl::changed);
        QTest::keyClick(e.widget(), Qt::Key_Return);
        QCOMPARE(changes.count(), 1); // typing is a change too
        QTest::keyClick(e.widget(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(e.TextAll(), QStringLiteral("a\r\n\r\nb\ncd"));
        QCOMPARE(e.CaretOffset(), 5);
        // Backspace takes the whole CR LF before the caret, back to 3. Then "x" and é go in before
        // b.
        QTest::keyClick(e.widget(), Qt::Key_Backspace);
        QTest::keyClick(e.widget(), Qt::Key_X);
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00e9"));
        QCoreApplication::sendEvent(e.widget(), &typed);
        QCOMPARE(e.TextAll(), QStringLiteral("a\r\nx\u00e9b\ncd"));
    }

    // Each entry of keys is one key event's text; typed is what the page must then contain.
    void typedCharactersGoIn_data()
    {
        // The text of each key pressed, as a layout, compose table or
        // character picker gives it, and what goes into the page.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("typed");
        const auto row = [](const char *name, const QStringList &keys, const QString &typed) {
            QTest::newRow(name) << keys << typed;
        };
        row("emoji between letters",
            {QStringLiteral("x"), QStringLiteral("\U0001F600"), QStringLiteral("y"), QStringLiteral("\u20ac"),
             QStringLiteral("z")},
            QStringLiteral("x\U0001F600y\u20acz"));
        row("musical symbol", {QStringLiteral("\U0001D11E")}, QStringLiteral("\U0001D11E"));
        row("ZWNJ in a Persian word",
            {QStringLiteral("\u0645"), QStringLiteral("\u06CC"), QStringLiteral("\u200C"), QStringLiteral("\u062E")},
            QStringLiteral("\u0645\u06CC\u200C\u062E"));
        row("ZWJ between emoji",
            {QStringLiteral("\U0001F469"), QStringLiteral("\u200D"), QStringLiteral("\U0001F4BB")},
            QStringLiteral("\U0001F469\u200D\U0001F4BB"));
        row("ZWJ first", {QStringLiteral("\u200D"), QStringLiteral("a")}, QStringLiteral("\u200Da"));
        row("one key, emoji and skin tone", {QStringLiteral("\U0001F44D\U0001F3FD")},
            QStringLiteral("\U0001F44D\U0001F3FD"));
        row("private use", {QStringLiteral("\uE000")}, QStringLiteral("\uE000"));
        row("soft hyphen", {QStringLiteral("ab"), QStringLiteral("\u00AD")}, QStringLiteral("ab\u00AD"));
        // Half a pair is no character: nothing goes in.
        row("half a pair", {QString(QChar(0xD83D)), QStringLiteral("a")}, QStringLiteral("a"));
    }
    // The page is UTF-8 on disk, so typed text must save as UTF-8.
    void typedCharactersGoIn()
    {
        // Typed into a UTF-8 page, told to a reader and saved byte for byte.
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        // "<P>é</P>" with é at 3; the caret goes to 4, just after it.
        const QByteArray page = QStringLiteral("<P>\u00e9</P>\r\n").toUtf8();
        QVERIFY(writeBytes(path, page));
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        QVERIFY(e->FileOpen(path));
        QString told;
        // told collects only TextInserted events, so it must equal the typed text exactly, with no
        // half pair.
        e->setReaderListener([&](QAccessibleEvent *event) {
            if (event->type() == QAccessible::TextInserted)
                told += static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
        });
        QSignalSpy changes(e, &EditorControl::changed);
        e->setCaretOffset(4);
        for (const QString &key : keys)
            typeKey(e->widget(), key);
        const QString want = QString::fromUtf8(page).insert(4, typed);
        QCOMPARE(e->TextAll(), want);
        QCOMPARE(e->CaretOffset(), 4 + int(typed.size()));
        QCOMPARE(told, typed);
        QVERIFY(changes.count() >= 1);
        QCOMPARE(e->FileSave(path), EditorControl::SaveResult::Ok);
        QCOMPARE(readBytes(path), want.toUtf8());
        // One undo step takes the typing back.
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QString::fromUtf8(page));
    }

    // Keys are in pressKeys notation; carets gives the caret after each key.
    void caretKeysStepOverWholeCharacters_data()
    {
        // Keys as pressKeys takes them; the caret after each.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("carets");
        QTest::addColumn<QString>("result");
        // a, three BMP noncharacters and b, one unit each.
        const QString nonchars = QStringLiteral("a\uFFFF\uFDD0b\uFFFE");
        QTest::newRow("right over noncharacters")
            << nonchars << 0 << QStringLiteral("]]]]]") << QList<int>{1, 2, 3, 4, 5} << nonchars;
        QTest::newRow("left over noncharacters")
            << nonchars << 5 << QStringLiteral("^^^^^") << QList<int>{4, 3, 2, 1, 0} << nonchars;
        // Backspace at 3 takes the U+FDD0 at 2.
        QTest::newRow("backspace takes a noncharacter whole")
            << nonchars << 3 << QStringLiteral("<") << QList<int>{2} << QStringLiteral("a\uFFFFb\uFFFE");
        QTest::newRow("delete takes a noncharacter whole")
            << nonchars << 1 << QStringLiteral(">") << QList<int>{1} << QStringLiteral("a\uFDD0b\uFFFE");
        // Noncharacters outside the BMP: 4 bytes, the last two of a plane.
        const QString wide = QStringLiteral("a\U0001FFFEb\U0010FFFF");
        QTest::newRow("backspace takes a noncharacter of plane 1 whole")
            << wide << 3 << QStringLiteral("<") << QList<int>{1} << QStringLiteral("ab\U0010FFFF");
        QTest::newRow("backspace takes a noncharacter of plane 16 whole")
            << wide << 6 << QStringLiteral("<") << QList<int>{4} << QStringLiteral("a\U0001FFFEb");
        // Two pairs, four units: each Backspace takes two.
        QTest::newRow("backspace over noncharacters of two planes")
            << QStringLiteral("\U0001FFFF\U0003FFFE") << 4 << QStringLiteral("<<") << QList<int>{2, 0} << QString();
        // Right steps 0 → 1 → 3 → 4 → 6, over each pair in one step.
        QTest::newRow("right over noncharacters outside the BMP")
            << wide << 0 << QStringLiteral("]]]]") << QList<int>{1, 3, 4, 6} << wide;
        QTest::newRow("delete takes a noncharacter outside the BMP whole")
            << wide << 1 << QStringLiteral(">") << QList<int>{1} << QStringLiteral("ab\U0010FFFF");
        const QString pairs = QStringLiteral("\U0001F600\U0001F600x");
        QTest::newRow("right over a run of pairs") << pairs << 0 << QStringLiteral("]]]") << QList<int>{2, 4, 5} << pairs;
        QTest::newRow("backspace takes the second pair")
            << pairs << 4 << QStringLiteral("<") << QList<int>{2} << QStringLiteral("\U0001F600x");
    }
    // Keys are pressed one at a time, so the caret can be checked after each.
    void caretKeysStepOverWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QList<int>, carets);
        QFETCH(QString, result);
        QsciEditorControl e;
        e.setTextAll(text);
        e.setCaretOffset(caret);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            pressKeys(e.widget(), keys.mid(i, 1));
            QCOMPARE(e.CaretOffset(), carets.at(i));
            // Every text here is one line, so the column is offset + 1.
            QCOMPARE(e.CaretX(), carets.at(i) + 1);
        }
        QCOMPARE(e.TextAll(), result);
    }

    // code is what keyPress receives, 0 meaning it is not raised. keyCode and shift are what
    // keyDown receives. The rows give 2 for Ctrl and 1 for Shift, and a Ctrl+letter code equal to
    // the letter's place in the alphabet (B 2, U 21).
    void keyPressCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shift");
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << 2 << 66 << 2;
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier) << 21 << 85 << 2;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 8 << 8 << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 13 << 13 << 0;
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 13 << 13 << 1;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 27 << 27 << 0;
        // Plain "a" reports the character 'a' to keyPress and 65, the same as A, to keyDown.
        QTest::newRow("a") << int(Qt::Key_A) << 0 << int('a') << 65 << 0;
        // F6 has no character, so keyPress is not raised.
        QTest::newRow("F6") << int(Qt::Key_F6) << 0 << 0 << 117 << 0;
    }
    // "AB" is selected whole, so any key the widget acted on would change the text.
    void keyPressCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QFETCH(int, keyCode);
        QFETCH(int, shift);
        QsciEditorControl e;
        e.setTextAll(QStringLiteral("AB"));
        e.setSelStartOffset(0);
        e.setSelEndOffset(2);
        QList<int> pressed;
        QList<QPair<int, int>> down;
        // The handler sets the code to 0, swallowing the key before the widget can use it.
        connect(&e, &EditorControl::keyPress, &e, [&](int &c) { pressed << c; c = 0; });
        connect(&e, &EditorControl::keyDown, &e, [&](int k, int s) {
            if (k != 16 && k != 17) // the modifier keys' own presses
                down << qMakePair(k, s);
        });
        QTest::keyClick(e.widget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pressed, code ? QList<int>{code} : QList<int>{});
        // Exactly one keyDown other than the modifiers themselves.
        QCOMPARE(down, (QList<QPair<int, int>>{{keyCode, shift}}));
        // Swallowed, and no key of the widget's own (Ctrl+U would lower the case).
        QCOMPARE(e.TextAll(), QStringLiteral("AB"));
    }

    // No Ctrl key from this list, nor Ctrl+Shift+U, edits the text while "One" is selected; no
    // context menu is offered.
    void controlKeysAreNotBound()
    {
        QsciEditorControl e;
        e.setTextAll(QStringLiteral("One\r\nTwo"));
        e.setSelStartOffset(0);
        e.setSelEndOffset(3);
        for (Qt::Key k : {Qt::Key_U, Qt::Key_L, Qt::Key_T, Qt::Key_D, Qt::Key_Z, Qt::Key_Y, Qt::Key_X, Qt::Key_V})
            QTest::keyClick(e.widget(), k, Qt::ControlModifier);
        QTest::keyClick(e.widget(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.TextAll(), QStringLiteral("One\r\nTwo"));
        QCOMPARE(e.widget()->contextMenuPolicy(), Qt::NoContextMenu);
        // Moving keys still work.
        QTest::keyClick(e.widget(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(e.CaretOffset(), 8);
        QTest::keyClick(e.widget(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(e.SelText(), QStringLiteral("o"));
    }

    // The colour is set before showing. grab and processEvents force painting, after which the
    // colour must still be there.
    void coloursSurvivePainting()
    {
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        e->widget()->resize(300, 200);
        e->setTextAll(QStringLiteral("<b>x</b>"));
        e->setSelStartOffset(0);
        e->setSelEndOffset(3);
        e->setCharacterForeColor(0x800000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        (void)e->widget()->grab();
        QCoreApplication::processEvents();
        e->setSelStartOffset(1);
        e->setSelEndOffset(2);
        QCOMPARE(e->CharacterForeColor(), 0x800000u);
        // SCLEX_CONTAINER means the widget's own lexer does no styling, so painting cannot restyle
        // the text.
        QCOMPARE(e->widget()->SendScintilla(QsciScintillaBase::SCI_GETLEXER), long(QsciScintillaBase::SCLEX_CONTAINER));
        QVERIFY(e->FullLinesPerWindow() > 0);
    }

    // Each Ctrl shortcut on the window's actions must fire once, in order, and the text must stay
    // "text".
    void menuShortcutsReachTheWindow()
    {
        // The widget must not claim the keys that the menus own.
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        e->setTextAll(QStringLiteral("text"));
        QList<QAction *> actions;
        QList<int> triggered;
        for (Qt::Key k : {Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y, Qt::Key_A}) {
            auto *a = new QAction(&window);
            a->setShortcut(QKeySequence(Qt::CTRL | k));
            connect(a, &QAction::triggered, &window, [&triggered, k] { triggered << int(k); });
            window.addAction(a);
        }
        window.show();
        // The window is made active so its shortcuts apply to key presses in the child widget.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        e->widget()->setFocus();
        for (Qt::Key k : {Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y, Qt::Key_A})
            QTest::keyClick(e->widget(), k, Qt::ControlModifier);
        QCOMPARE(triggered, (QList<int>{Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y, Qt::Key_A}));
        QCOMPARE(e->TextAll(), QStringLiteral("text"));
    }

    // A Shift+right press on the viewport must arrive as one mouseDown with 2, 1 and the press
    // point.
    void mouseSignals()
    {
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        e->widget()->resize(200, 100);
        QSignalSpy down(e, &EditorControl::mouseDown);
        // The viewport is the child that receives the widget's mouse events.
        QTest::mousePress(e->widget()->viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(10, 12));
        QCOMPARE(down.count(), 1);
        QCOMPARE(down.at(0).at(0).toInt(), 2);
        QCOMPARE(down.at(0).at(1).toInt(), 1);
        QCOMPARE(down.at(0).at(2).toPoint(), QPoint(10, 12));
    }

    // The handler clears the dirty flag after each change; typing must still be one undo step.
    void typingMarkedCleanIsOneUndoStep()
    {
        // A change handler that marks the text clean after every edit must
        // not cut a run of typing into one undo step per character.
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        connect(e, &EditorControl::changed, e, [e] { e->setIsDirty(false); });
        QTest::keyClicks(e->widget(), QStringLiteral("hello world"));
        QCOMPARE(e->TextAll(), QStringLiteral("hello world"));
        QVERIFY(!e->IsDirty());
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QString());
        e->action(EditorControl::Redo);
        QCOMPARE(e->TextAll(), QStringLiteral("hello world"));
    }

    // endUndoStep after "abc" starts a new step: "def" is its own undo and the clean mark stays at
    // "abc".
    void endOfUndoStepStopsTheJoining()
    {
        // Typing joins characters into one step; a save ends it.
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        QTest::keyClicks(e->widget(), QStringLiteral("abc"));
        e->setIsDirty(false);
        e->endUndoStep();
        QTest::keyClicks(e->widget(), QStringLiteral("def"));
        QVERIFY(e->IsDirty());
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QStringLiteral("abc"));
        QVERIFY(!e->IsDirty());
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QString());
        e->action(EditorControl::Redo);
        QCOMPARE(e->TextAll(), QStringLiteral("abc"));
        QVERIFY(!e->IsDirty());
    }

    // From "0123456789" with the caret at 5, steps counts the undos needed to get back.
    void keysMakeTheWidgetsUndoSteps_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("steps");
        const auto row = [](const char *name, const QString &keys, const QString &typed, int steps) {
            QTest::newRow(name) << keys << typed << steps;
        };
        row("typing", QStringLiteral("abc"), QStringLiteral("01234abc56789"), 1);
        row("typing and Enter", QStringLiteral("ab|cd"), QStringLiteral("01234ab\r\ncd56789"), 1);
        // "ab" at 5 leaves the caret at 7; three Lefts go to 4, where "cd" begins a second step.
        row("typing in two places", QStringLiteral("ab^^^cd"), QStringLiteral("0123cd4ab56789"), 2);
        row("typing, then Backspace", QStringLiteral("abc<<"), QStringLiteral("01234a56789"), 2);
        // Two Backspaces take the 4 and the 3, two Deletes take the 5 and the 6: one step.
        row("Backspace, then Delete", QStringLiteral("<<>>"), QStringLiteral("012789"), 1);
        row("Delete, then typing", QStringLiteral(">x"), QStringLiteral("01234x6789"), 2);
        // Two Shift+Lefts select "34"; "xy" replaces it in a second step.
        row("over a selection", QStringLiteral("{{xy"), QStringLiteral("012xy56789"), 2);
        row("wide characters", QStringLiteral("x\u00e9\u20ac<<"), QStringLiteral("01234x56789"), 2);
        row("characters outside the BMP and joiners", QStringLiteral("x\U0001F600y\u20acz\u200C\u200D\U0001D11E"),
            QStringLiteral("01234x\U0001F600y\u20acz\u200C\u200D\U0001D11E56789"), 1);
        // Backspace after the emoji takes the whole pair, but as a second step.
        row("Backspace after an emoji", QStringLiteral("a\U0001F600<"), QStringLiteral("01234a56789"), 2);
    }
    // Undoes until the start text returns, then redoes the same number of times.
    void keysMakeTheWidgetsUndoSteps()
    {
        // The control counts the widget's undo steps from its notices before
        // each edit; undoing them all must come back to the clean text.
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(int, steps);
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        const QString start = QStringLiteral("0123456789");
        e->setTextAll(start);
        e->setIsDirty(false);
        e->setCaretOffset(5);
        pressKeys(e->widget(), keys);
        QCOMPARE(e->TextAll(), typed);
        QVERIFY(e->IsDirty());
        int undone = 0;
        // Stops at 10 undos, so a text that never returns cannot loop forever.
        while (e->TextAll() != start && undone < 10) {
            QVERIFY(e->IsDirty());
            e->action(EditorControl::Undo);
            ++undone;
        }
        QCOMPARE(undone, steps);
        QVERIFY(!e->IsDirty());
        for (int i = 0; i < steps; ++i) {
            e->action(EditorControl::Redo);
            QVERIFY(e->IsDirty());
        }
        QCOMPARE(e->TextAll(), typed);
    }

    // "many lines" is 20000 × 42 = 840000 units. "one huge line" is 1000001 x's on one line, past
    // the steady-caret limit.
    void largeInsertionGoesInUnwrapped_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("steady");
        QTest::newRow("small") << 100 << 40 << false << false;
        QTest::newRow("many lines") << 20000 << 40 << true << false;
        QTest::newRow("one huge line") << 1 << 1000001 << true << true;
    }
    // order shows whether largeInsertion came before changed; wrapSeen is the wrap mode just
    // before the insertion.
    void largeInsertionGoesInUnwrapped()
    {
        // The widget would lay out every new line of a wrapped text at once:
        // a large insertion is made with wrapping off and tells so before
        // its change; the wrap setting and the undo step stay as they were.
        QFETCH(int, lines);
        QFETCH(int, lineLength);
        QFETCH(bool, large);
        QFETCH(bool, steady);
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        e->setWrapAutomatically(true);
        e->setTextAll(QStringLiteral("ab"));
        e->setIsDirty(false);
        e->setCaretOffset(1);
        const long blink = e->widget()->SendScintilla(QsciScintillaBase::SCI_GETCARETPERIOD);
        QStringList order;
        long wrapSeen = -1;
        connect(e, &EditorControl::largeInsertion, e, [&] { order << QStringLiteral("large"); });
        connect(e, &EditorControl::changed, e, [&] { order << QStringLiteral("changed"); });
        // What the widget is asked to do while the text goes in.
        connect(e->widget(), &QsciScintillaBase::SCN_MODIFIED, e, [&](int, int type) {
            if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT)
                wrapSeen = e->widget()->SendScintilla(QsciScintillaBase::SCI_GETWRAPMODE);
        });
        const QString line = QString(lineLength, QLatin1Char('x')) + QStringLiteral("\r\n");
        const QString text = line.repeated(lines);
        e->setSelText(text);
        QCOMPARE(e->TextAll(), QStringLiteral("a") + text + QStringLiteral("b"));
        const QStringList expected = large ? QStringList{QStringLiteral("large"), QStringLiteral("changed")}
                                           : QStringList{QStringLiteral("changed")};
        // A large insertion emits largeInsertion first and changed after; a small one emits
        // changed only.
        QCOMPARE(order, expected);
        // Wrapping was off exactly for the large rows.
        QCOMPARE(wrapSeen == QsciScintillaBase::SC_WRAP_NONE, large);
        // Wrapping is back on afterwards.
        QVERIFY(e->WrapAutomatically());
        QCOMPARE(e->widget()->SendScintilla(QsciScintillaBase::SCI_GETCARETPERIOD), steady ? 0 : blink);
        QVERIFY(e->IsDirty());
        // One undo takes the whole insertion back and leaves the text clean.
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), QStringLiteral("ab"));
        QVERIFY(!e->IsDirty());
    }

    void largeReplaceAllGoesInUnwrapped_data()
    {
        QTest::addColumn<int>("matchingLines");
        QTest::addColumn<bool>("large");
        QTest::newRow("every line, the whole text anew") << 20000 << true;
        QTest::newRow("a few lines, edits") << 3 << false;
    }
    // 20000 lines of 42 units; each matching line holds one "a" between é's.
    void largeReplaceAllGoesInUnwrapped()
    {
        // Replace All puts a large text in the way a file is loaded, and
        // keeps the view where it was.
        QFETCH(int, matchingLines);
        QFETCH(bool, large);
        QWidget window;
        window.resize(400, 300);
        auto *e = new QsciEditorControl(&window);
        e->widget()->resize(400, 300);
        e->setWrapAutomatically(true);
        const QString plain = QString(40, u'x') + QStringLiteral("\r\n");
        const QString matching = QString(20, u'x') + QStringLiteral("\u00e9a\u00e9") + QString(17, u'x') + QStringLiteral("\r\n");
        const QString text = matching.repeated(matchingLines) + plain.repeated(20000 - matchingLines);
        e->setTextAll(text);
        e->setIsDirty(false);
        e->setTopY(2);
        QStringList order;
        long wrapSeen = -1;
        connect(e, &EditorControl::largeInsertion, e, [&] { order << QStringLiteral("large"); });
        connect(e, &EditorControl::changed, e, [&] { order << QStringLiteral("changed"); });
        connect(e->widget(), &QsciScintillaBase::SCN_MODIFIED, e, [&](int, int type) {
            if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT)
                wrapSeen = e->widget()->SendScintilla(QsciScintillaBase::SCI_GETWRAPMODE);
        });
        // The target "A" must match each lowercase a, since no case setting is made.
        e->setSearchTarget(QStringLiteral("A"));
        e->setSearchReplacement(QStringLiteral("bc"));
        e->setSearchOrigin(1);
        e->setSearchTo(1);
        e->action(EditorControl::ReplaceAll);
        QCOMPARE(e->SearchResult(), matchingLines);
        QCOMPARE(e->TextAll(), QString(text).replace(QStringLiteral("a"), QStringLiteral("bc")));
        const QStringList expected = large ? QStringList{QStringLiteral("large"), QStringLiteral("changed")}
                                           : QStringList{QStringLiteral("changed")};
        QCOMPARE(order, expected);
        QCOMPARE(wrapSeen == QsciScintillaBase::SC_WRAP_NONE, large);
        QVERIFY(e->WrapAutomatically());
        QVERIFY(e->IsDirty());
        // The caret after the last replacement, in view from where the view was.
        QCOMPARE(e->CaretY(), matchingLines);
        // The top line stays within max(2, matchingLines).
        QVERIFY(e->TopY() <= std::max(2, matchingLines));
        e->action(EditorControl::Undo);
        QCOMPARE(e->TextAll(), text);
        QVERIFY(!e->IsDirty());
    }

    // SCI_GETENDSTYLED equal to the length means the widget has styled every byte.
    void wholeTextCountsAsStyled()
    {
        // Text the widget takes for unstyled makes every paint re-check the
        // layout of each line it shows, character by character.
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        QsciScintilla *w = e->widget();
        const auto styledToEnd = [w] {
            return w->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED)
                == w->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        };
        e->setTextAll(QStringLiteral("<B>bold</B> text\r\nmore"));
        QVERIFY(styledToEnd());
        select(*e, 3, 7);
        e->setSelColorType(1);
        e->setCharacterForeColor(0xFF0000);
        QVERIFY(styledToEnd());
        e->setCaretOffset(1);
        // x and y go in at 1, and Backspace takes the y. "bold", coloured at 3–7, moves to 4–8, so
        // 5 is still red.
        pressKeys(w, QStringLiteral("xy<"));
        QVERIFY(styledToEnd());
        QCOMPARE(colourAt(*e, 5), 0xFF0000u);
    }

    // how picks the way the plain text arrives.
    void plainTextIsStyledInShortPieces_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("loaded") << 0;
        QTest::newRow("inserted") << 1;
        QTest::newRow("coloured 0") << 2;
        QTest::newRow("coloured in bulk") << 3;
        // Read from a file, and longer than the buffer the styles go through.
        QTest::newRow("opened") << 4;
        // Put back by the widget: deleted to the end, then undone; inserted,
        // undone and redone; among coloured text that keeps its colour.
        QTest::newRow("undone deletion") << 5;
        QTest::newRow("redone insertion") << 6;
        QTest::newRow("undone deletion beside colours") << 7;
        QTest::newRow("undone Replace All") << 8;
    }
    // After each way in, no run of one style may exceed 26 bytes, and every sampled unit keeps its
    // expected colour.
    void plainTextIsStyledInShortPieces()
    {
        // The widget measures text of one style in one piece, in time that
        // grows with the square of the piece: uncoloured text must not make
        // one piece of a whole long line.
        QFETCH(int, how);
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        QsciScintilla *w = e->widget();
        // 2000 x's, 20 units of words and 100 euro signs: 2120 units.
        QString text = QString(2000, QLatin1Char('x')) + QStringLiteral(" \u00e9\u00e9 words and words ")
            + QString(100, QChar(0x20AC));
        // The file row adds 70000 units of "text " and 2000 x's, 74120 units in all.
        if (how == 4)
            text += QStringLiteral("text ").repeated(14000) + QString(2000, QLatin1Char('x'));
        QTemporaryDir dir;
        switch (how) {
        case 0:
            e->setTextAll(text);
            break;
        case 1:
            e->setTextAll(QStringLiteral("ab"));
            e->setCaretOffset(1);
            e->setSelText(text);
            break;
        case 2:
        case 3: {
            e->setTextAll(text);
            select(*e, 0, int(text.size()));
            e->setSelColorType(1);
            e->setCharacterForeColor(0xFF);
            if (how == 2) {
                e->setCharacterForeColor(0);
            } else {
                // Class 0 for every unit and a one-entry table: all colour 0.
                const QByteArray classes(text.size(), 0);
                const quint32 table[] = {0};
                e->applyColourRuns(0, text, reinterpret_cast<const quint8 *>(classes.constData()), table);
            }
            break;
        }
        case 4: {
            const QString path = dir.filePath(QStringLiteral("long.htm"));
            QVERIFY(writeBytes(path, text.toUtf8()));
            QVERIFY(e->FileOpen(path));
            break;
        }
        case 5:
        case 7:
            e->setTextAll(text);
            if (how == 7) {
                // The first 5 units are coloured red before the deletion; after the undo they must
                // still be red.
                select(*e, 0, 5);
                e->setSelColorType(1);
                e->setCharacterForeColor(0xFF);
            }
            select(*e, 10, int(text.size()));
            e->setSelText(QString());
            e->action(EditorControl::Undo);
            break;
        case 8:
            e->setTextAll(text);
            e->setSearchTarget(QStringLiteral("x"));
            e->setSearchReplacement(QStringLiteral("y"));
            e->setSearchOrigin(1);
            // Replaces every x with y, and the undo puts the x's back.
            e->action(EditorControl::ReplaceAll);
            e->action(EditorControl::Undo);
            QCOMPARE(e->TextAll(), text);
            break;
        case 6:
            e->setTextAll(QStringLiteral("ab"));
            e->setCaretOffset(1);
            e->setSelText(text);
            e->action(EditorControl::Undo);
            e->action(EditorControl::Redo);
            break;
        }
        const long length = w->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        QVERIFY(length > 2000);
        // run counts equal styles in a row, starting again at 1 on a change.
        long run = 0, longest = 0;
        for (long i = 0; i < length; ++i) {
            const long style = w->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, i);
            run = i > 0 && style == w->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, i - 1) ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        QVERIFY2(longest <= 26, qPrintable(QString::number(longest)));
        // Each offset on one line costs a walk of the line: a sample of the long text.
        for (int i = 0; i < int(text.size()); i += how == 4 ? 101 : 1)
            QCOMPARE(colourAt(*e, i + (how == 1 || how == 6 ? 1 : 0)), how == 7 && i < 5 ? 0xFFu : 0u);
    }

    // "é😀ab\r\ncd": é0, pair 1–2, a3, b4, CR 5, LF 6, c7, d8, nine units.
    void accessibleTextCountsUtf16Units()
    {
        // A screen reader gets offsets as the program counts them.
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        e->setTextAll(QStringLiteral("\u00e9\U0001F600ab\r\ncd"));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(e->widget());
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::EditableText);
        QAccessibleTextInterface *t = a->textInterface();
        QVERIFY(t);
        QCOMPARE(t->characterCount(), 9);
        QCOMPARE(t->text(3, 5), QStringLiteral("ab"));
        t->setCursorPosition(7);
        QCOMPARE(e->CaretOffset(), 7);
        QCOMPARE(t->cursorPosition(), 7);
        QCOMPARE(t->selectionCount(), 0);
        // From 1 to 4 is the pair and a.
        t->setSelection(0, 1, 4);
        QCOMPARE(e->SelText(), QStringLiteral("\U0001F600a"));
        QCOMPARE(t->selectionCount(), 1);
        int from = -1, to = -1;
        t->selection(0, &from, &to);
        QCOMPARE(from, 1);
        QCOMPARE(to, 4);
        // Offset 8 is in "cd", which runs from 7 to 9.
        QCOMPARE(t->textAtOffset(8, QAccessible::LineBoundary, &from, &to), QStringLiteral("cd"));
        QCOMPARE(from, 7);
        QCOMPARE(to, 9);
        // Line pieces include their CR LF: offset 4's line ends at 7.
        QCOMPARE(t->textAtOffset(4, QAccessible::LineBoundary, &from, &to),
                 QStringLiteral("\u00e9\U0001F600ab\r\n"));
        QCOMPARE(to, 7);
        // Character pieces take a pair whole, from 1 to 3.
        QCOMPARE(t->textAtOffset(1, QAccessible::CharBoundary, &from, &to), QStringLiteral("\U0001F600"));
        QCOMPARE(to, 3);
    }

    // Replace All, undo and redo are each told as one TextUpdated for the whole change. Typing is
    // told through insert events.
    void readerHearsUndoRedoReplaceAllAndSelections()
    {
        // Steps taken with the widget's change notices off, told as one
        // change each; a selection told as it grows.
        QStringList heard;
        const auto listener = [&heard](QAccessibleEvent *event) {
            if (event->type() == QAccessible::TextUpdated) {
                auto *u = static_cast<QAccessibleTextUpdateEvent *>(event);
                // Records position, removed and inserted text of each update.
                heard << QStringLiteral("update %1 [%2] [%3]").arg(u->changePosition()).arg(u->textRemoved(), u->textInserted());
            } else if (event->type() == QAccessible::TextSelectionChanged) {
                auto *s = static_cast<QAccessibleTextSelectionEvent *>(event);
                heard << QStringLiteral("selection %1 %2").arg(s->selectionStart()).arg(s->selectionEnd());
            } else if (event->type() == QAccessible::TextInserted || event->type() == QAccessible::TextRemoved) {
                heard << QStringLiteral("edit");
            }
        };
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        e->setTextAll(QStringLiteral("one two one"));
        e->setReaderListener(listener);
        // Processes events and repaints, since selections are told when painted, then hands back
        // and clears what was heard.
        const auto take = [&] {
            QCoreApplication::processEvents();
            e->widget()->viewport()->repaint();
            return std::exchange(heard, {});
        };
        take();

        e->setSearchTarget(QStringLiteral("one"));
        e->setSearchReplacement(QStringLiteral("1"));
        e->setSearchOrigin(1);
        e->action(EditorControl::ReplaceAll);
        QCOMPARE(e->TextAll(), QStringLiteral("1 two 1"));
        // Replace All is one update from 0, replacing the whole old text with the new.
        QCOMPARE(take().filter(QStringLiteral("update")), QStringList{"update 0 [one two one] [1 two 1]"});
        e->action(EditorControl::Undo);
        QCOMPARE(take().filter(QStringLiteral("update")), QStringList{"update 0 [1 two 1] [one two one]"});
        e->action(EditorControl::Redo);
        QCOMPARE(take().filter(QStringLiteral("update")), QStringList{"update 0 [one two one] [1 two 1]"});

        e->setCaretOffset(7);
        take();
        QTest::keyClicks(e->widget(), QStringLiteral("xy"));
        // Typing "xy" gives no update events.
        QCOMPARE(take().filter(QStringLiteral("update")), QStringList());
        e->action(EditorControl::Undo);
        // Undoing the typing is one update at 7 that removes "xy".
        QCOMPARE(take().filter(QStringLiteral("update")), QStringList{"update 7 [xy] []"});
        e->action(EditorControl::Redo);
        QCOMPARE(take().filter(QStringLiteral("update")), QStringList{"update 7 [] [xy]"});

        e->setCaretOffset(0);
        take();
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(e->widget(), Qt::Key_Right, Qt::ShiftModifier);
            take(); // one event per key, as it is painted
        }
        QTest::keyClick(e->widget(), Qt::Key_Right, Qt::ShiftModifier);
        // After three Shift+Rights the last event is the selection 0 to 3.
        QCOMPARE(take().filter(QStringLiteral("selection")), QStringList{"selection 0 3"});
        QTest::keyClick(e->widget(), Qt::Key_Right);
        // A plain Right collapses to 3 3; one more Right tells nothing.
        QCOMPARE(take().filter(QStringLiteral("selection")), QStringList{"selection 3 3"});
        QTest::keyClick(e->widget(), Qt::Key_Right);
        QCOMPARE(take().filter(QStringLiteral("selection")), QStringList());

        // No reader (none is active here): nothing is told.
        QVERIFY(!QAccessible::isActive());
        // Without a listener and with no active reader, undo and selection changes are heard by no
        // one.
        e->setReaderListener({});
        e->action(EditorControl::Undo);
        e->action(EditorControl::Undo);
        QTest::keyClick(e->widget(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(take(), QStringList());
    }

    void readerFollowsLargeEdits_data()
    {
        // How a large text goes in past line 2, where the positions told depend
        // on the line index: over a selection or at a caret (both in pieces of
        // a million characters), as a whole new text from UTF-8, or by Replace All.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("size");
        QTest::newRow("300 KB over a selection on line 3") << QStringLiteral("insert") << 7 << 300 * 1024;
        QTest::newRow("1.1 M characters at a caret on line 3") << QStringLiteral("insert") << 0 << 1100000;
        QTest::newRow("1.1 M characters over a selection on line 3") << QStringLiteral("insert") << 7 << 1100000;
        QTest::newRow("whole new text from UTF-8") << QStringLiteral("utf8") << 0 << 300 * 1024;
        QTest::newRow("Replace All of every line") << QStringLiteral("replace all") << 0 << 300 * 1024;
    }
    // The listener applies each told change to mirror; a removal that does not match mirror is
    // recorded in wrong.
    void readerFollowsLargeEdits()
    {
        // A reader keeps its copy of the text from what it is told: after each
        // edit, undo and redo that copy is the text, and nothing aborts.
        QFETCH(QString, how);
        QFETCH(int, selected);
        QFETCH(int, size);
        const QString head = QStringLiteral("<HTML>\u00e9\U0001F600\r\n<BODY>\u20ac\r\n");
        const QString line = QStringLiteral("<P>caf\u00e9 \U0001F600 b</P>\r\n");
        // Repeats line and cuts to size; a high surrogate left at the end is dropped.
        QString big = line.repeated(size / line.size() + 1).left(size);
        if (big.back().isHighSurrogate())
            big.chop(1);
        // For Replace All the big text is already in the start text; otherwise a short body is
        // replaced later.
        const QString start = head
            + (how == QLatin1String("replace all") ? big : QStringLiteral("<P>Hello</P>\r\n</BODY>\r\n"))
            + QStringLiteral("</HTML>\r\nlast");
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        e->setTextAll(start);
        QString mirror = start;
        QStringList wrong;
        e->setReaderListener([&](QAccessibleEvent *event) {
            int at = -1;
            QString removed, inserted;
            if (event->type() == QAccessible::TextInserted) {
                auto *i = static_cast<QAccessibleTextInsertEvent *>(event);
                at = i->changePosition();
                inserted = i->textInserted();
            } else if (event->type() == QAccessible::TextRemoved) {
                auto *r = static_cast<QAccessibleTextRemoveEvent *>(event);
                at = r->changePosition();
                removed = r->textRemoved();
            } else if (event->type() == QAccessible::TextUpdated) {
                auto *u = static_cast<QAccessibleTextUpdateEvent *>(event);
                at = u->changePosition();
                removed = u->textRemoved();
                inserted = u->textInserted();
            } else {
                return;
            }
            // Told removed text must lie inside mirror and match it exactly.
            if (at < 0 || at + removed.size() > mirror.size() || QStringView(mirror).sliced(at, removed.size()) != removed) {
                wrong << QStringLiteral("%1 characters told removed at %2").arg(removed.size()).arg(at);
                return;
            }
            // Only matching changes reach mirror, so one bad event fails the later comparison too.
            mirror.replace(at, removed.size(), inserted);
        });
        // What the reader got wrong so far, or nothing.
        const auto misheard = [&] {
            // Listed errors come first; otherwise mirror must equal the text.
            if (!wrong.isEmpty())
                return wrong.join(QStringLiteral("; "));
            return mirror == e->TextAll() ? QString() : QStringLiteral("the reader's copy differs from the text");
        };

        QString after = start;
        const int line3 = int(head.size());
        if (how == QLatin1String("insert")) {
            select(*e, line3, line3 + selected);
            e->setSelText(big);
            after.replace(line3, selected, big);
            // The caret ends after the inserted text.
            QCOMPARE(e->CaretOffset(), line3 + int(big.size()));
        } else if (how == QLatin1String("utf8")) {
            after = head + big;
            e->setTextAllUtf8(after.toUtf8());
        } else {
            e->setSearchTarget(QStringLiteral("caf\u00e9"));
            e->setSearchReplacement(QStringLiteral("<B>caf\u00e9s</B>"));
            e->setSearchOrigin(1);
            e->setSearchTo(1);
            e->action(EditorControl::ReplaceAll);
            after.replace(QStringLiteral("caf\u00e9"), QStringLiteral("<B>caf\u00e9s</B>"));
        }
        QVERIFY(e->TextAll() == after);
        QVERIFY2(misheard().isEmpty(), qPrintable(QStringLiteral("the edit: ") + misheard()));
        e->action(EditorControl::Undo);
        QVERIFY(e->TextAll() == start);
        QVERIFY2(misheard().isEmpty(), qPrintable(QStringLiteral("undo: ") + misheard()));
        e->action(EditorControl::Redo);
        QVERIFY(e->TextAll() == after);
        QVERIFY2(misheard().isEmpty(), qPrintable(QStringLiteral("redo: ") + misheard()));
    }

    // A FocusOut event raises statusClear once.
    void focusOutClearsStatus()
    {
        QWidget window;
        auto *e = new QsciEditorControl(&window);
        QSignalSpy spy(e, &EditorControl::statusClear);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(e->widget(), &out);
        QCOMPARE(spy.count(), 1);
    }
};

// Each qExec returns that object's failures; their sum is the exit code.
int main(int argc, char **argv)
{
    // Widgets, the clipboard and accessibility need a QApplication.
    QApplication app(argc, argv);
    int failures = 0;
    {
        // Each object lives in its own scope and is gone before the next one starts.
        TextBufferContract buffer;
        failures += QTest::qExec(&buffer, argc, argv);
    }
    {
        ScintillaContract widget;
        failures += QTest::qExec(&widget, argc, argv);
    }
    {
        TextBufferRuns runs;
        failures += QTest::qExec(&runs, argc, argv);
    }
    {
        ScintillaWidget widget;
        failures += QTest::qExec(&widget, argc, argv);
    }
    // Zero only when all four objects passed.
    return failures;
}

#include "tst_editorcontrol.moc"
