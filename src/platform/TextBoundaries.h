#pragma once
// The pieces of a text a screen reader asks for (a character, word, sentence,
// line or paragraph at, before or after an offset), found by reading only the
// text around the offset: the editor's accessible and the text boxes' answer
// through this one routine. Qt's own default walks boundaries over a copy of
// the whole text and never returns at a text's ends.
//
// Offsets count UTF-16 units; -1 stands for the text's end and -2 for the
// caret, as Qt's text interface has it. Pieces:
// - a character is one code point (a surrogate pair whole);
// - a word is a run of word characters (EditorControl::isWordCharacter) or a
//   run of other characters, each ending at a line end; a line end is a piece
//   of its own;
// - a sentence ends after . ! ? (closing brackets and quotes may follow)
//   and the blanks after them, or at its line's end, the line end included;
// - a line and a paragraph are both a hard line, its line end included;
// - except on a line longer than kLinePiece units (a minified page, a long
//   data: URL), where a line (and paragraph) is a piece of it: the line is
//   cut near every kLinePiece units from its start, at the first place
//   within kCutReach units after that point where a word starts after a
//   blank, else where a word begins or ends, else at that point (after a
//   surrogate pair it would split). The last piece holds the line end.
//   Cuts depend on the line alone, so pieces before and after walk the
//   whole line, and a word and a sentence end at a cut too.
// At the text's end (offset == length) the piece is the one the last
// character belongs to, except that there is no character there and none
// on the empty line after a final line end: an empty piece at the end. A
// text that is empty has an empty piece at 0. Before and after are the
// pieces next to the one at the offset. An offset outside the text, or no
// piece before or after, gives nothing, from -1 to -1.

#include <QAccessible>
#include <QString>

#include <utility>

namespace TextBoundaries {

// What is read: the text's length, ranges of it, its hard lines and caret.
class Source
{
public:
    virtual ~Source() = default;
    virtual int length() const = 0;
    // Exactly units [from, to): a surrogate pair split at either end gives
    // its half (whether an offset splits a pair is read this way).
    virtual QString text(int from, int to) const = 0;
    // Start and end of the hard line holding `offset` (0 <= offset <= length),
    // its line end included.
    virtual std::pair<int, int> lineAt(int offset) const = 0;
    virtual int caret() const = 0;
};

// A text held whole (a text box's).
class StringSource : public Source
{
public:
    StringSource(const QString &text, int caret) : m_text(text), m_caret(caret) {}
    int length() const override { return int(m_text.size()); }
    QString text(int from, int to) const override { return m_text.mid(from, to - from); }
    std::pair<int, int> lineAt(int offset) const override;
    int caret() const override { return m_caret; }

private:
    QString m_text;
    int m_caret;
};

// The size of the pieces of a long line, and how far past a piece's
// nominal end its cut looks for a word boundary.
constexpr int kLinePiece = 2048;
constexpr int kCutReach = 256;

enum class Side { At, Before, After };

// The piece of `type` on `side` of `offset`: its text, and its start and end
// in `*start` and `*end`.
QString piece(const Source &source, int offset, QAccessible::TextBoundaryType type, Side side, int *start,
              int *end);

} // namespace TextBoundaries
