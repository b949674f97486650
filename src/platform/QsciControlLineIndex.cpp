#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace QsciParts;

namespace {

// Marks of a long line lie this many bytes apart: a conversion walks at most
// this far from the mark before it. Shorter lines are walked from their start.
constexpr long kMarkSpacing = 16 * 1024;
constexpr long kLongLine = 2 * kMarkSpacing;
// The widget's bytes are read this much at a time.
constexpr long kReadPiece = 1 << 20;

// UTF-16 units of whole UTF-8 characters: one for each lead byte, two for a
// four-byte one. Counted here, not by the widget, which takes each byte of
// a noncharacter (U+FFFE, U+FFFF, U+FDD0 to U+FDEF) for a character.
int unitsOfUtf8(const char *bytes, qsizetype n)
{
    int units = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = uchar(bytes[i]);
        units += int((c & 0xC0) != 0x80) + int(c >= 0xF0);
    }
    return units;
}

bool isTrailByte(long c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

QByteArray QsciEditorControl::rawBytes(long from, long to) const
{
    QByteArray bytes(std::max(to - from, 0L) + 1, Qt::Uninitialized);
    // A copy, not SCI_GETRANGEPOINTER: that moves the gap of a large document.
    if (to > from)
        m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, from, to, bytes.data());
    bytes.chop(1);
    return bytes;
}

int QsciEditorControl::unitsBetween(long from, long to) const
{
    int units = 0;
    for (long at = from; at < to; at += kReadPiece) {
        const QByteArray bytes = rawBytes(at, std::min(to, at + kReadPiece));
        units += unitsOfUtf8(bytes.constData(), bytes.size());
    }
    return units;
}

std::pair<long, long> QsciEditorControl::lineBytes(long line) const
{
    const long start = sci(Sci::SCI_POSITIONFROMLINE, line);
    const long end = line + 1 < sci(Sci::SCI_GETLINECOUNT) ? sci(Sci::SCI_POSITIONFROMLINE, line + 1)
                                                           : sci(Sci::SCI_GETLENGTH);
    return {start, end};
}

QsciEditorControl::LongLine QsciEditorControl::marksOf(const char *bytes, long n)
{
    // A mark at the first character at or after every kMarkSpacing bytes.
    LongLine line;
    line.bytes = n;
    int units = 0;
    for (long i = 0; i < n;) {
        const long next = std::min(n, i / kMarkSpacing * kMarkSpacing + kMarkSpacing);
        units += unitsOfUtf8(bytes + i, next - i);
        i = next;
        while (i < n && isTrailByte(uchar(bytes[i])))
            ++i;
        if (i < n)
            line.marks.push_back({i, units});
    }
    return line;
}

const QsciEditorControl::LongLine *QsciEditorControl::longLine(long line, long start, long end) const
{
    if (end - start < kLongLine)
        return nullptr;
    settleMarks();
    const auto found = m_longLines.find(line);
    if (found != m_longLines.end() && found->second.bytes == end - start)
        return &found->second;
    const QByteArray bytes = rawBytes(start, end);
    return &(m_longLines[line] = marksOf(bytes.constData(), long(bytes.size())));
}

void QsciEditorControl::markLongLines(QByteArrayView bytes, long at) const
{
    // Lines are sought as the widget's styling seeks them (by their line
    // feeds); each found is then taken as the widget's line there.
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype from = nextLongLine(p, 0, n, kLongLine); from >= 0;) {
        const long line = sci(Sci::SCI_LINEFROMPOSITION, at + long(from));
        const auto [start, end] = lineBytes(line);
        longLine(line, start, end);
        const auto *lf = static_cast<const char *>(std::memchr(p + from, '\n', size_t(n - from)));
        if (!lf)
            break;
        from = nextLongLine(p, lf - p + 1, n, kLongLine);
    }
}

std::pair<long, int> QsciEditorControl::markBefore(long line, long start, long end, long byte, int unit) const
{
    const LongLine *marks = longLine(line, start, end);
    if (!marks || marks->marks.empty())
        return {start, 0};
    // The last mark at or before the byte (or unit) asked for.
    const auto after = byte >= 0
        ? std::upper_bound(marks->marks.begin(), marks->marks.end(), byte - start,
                           [](long b, const UnitMark &m) { return b < m.byte; })
        : std::upper_bound(marks->marks.begin(), marks->marks.end(), unit,
                           [](int u, const UnitMark &m) { return u < m.units; });
    if (after == marks->marks.begin())
        return {start, 0};
    return {start + std::prev(after)->byte, std::prev(after)->units};
}

long QsciEditorControl::toBytes(int offset, bool *splitsPair) const
{
    if (splitsPair)
        *splitsPair = false;
    const long line = indexLineOf(offset);
    const auto [start, end] = lineBytes(line);
    const int rest = offset - int(indexLineStart(line));
    if (rest <= 0)
        return start;
    // From the last mark before the offset: a UTF-16 unit takes at most 3 bytes.
    const auto [from, fromUnits] = markBefore(line, start, end, -1, rest);
    const long n = std::min(end, from + 3L * (rest - fromUnits)) - from;
    const QByteArray bytes = rawBytes(from, from + n);
    long b = 0;
    int units = fromUnits;
    while (units < rest && b < n) {
        const auto c = uchar(bytes.at(b));
        const int length = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const int width = length == 4 ? 2 : 1;
        if (units + width > rest || b + length > n) {
            if (splitsPair && units + width > rest)
                *splitsPair = true;
            break;
        }
        units += width;
        b += length;
    }
    return from + b;
}

int QsciEditorControl::fromBytes(long position) const
{
    const long line = sci(Sci::SCI_LINEFROMPOSITION, position);
    const auto [start, end] = lineBytes(line);
    const auto [from, fromUnits] = markBefore(line, start, end, position, -1);
    return int(indexLineStart(line)) + fromUnits
        + unitsBetween(from, position);
}

namespace {

bool holdsLineEnd(const QByteArray &bytes)
{
    return bytes.contains('\r') || bytes.contains('\n');
}

} // namespace

void QsciEditorControl::noteEditForMarks(int type, long position, long length)
{
    settleMarks();
    if (m_longLines.empty() || length <= 0)
        return;
    const long line = sci(Sci::SCI_LINEFROMPOSITION, position);
    const bool afterCr = position > 0 && sci(Sci::SCI_GETCHARAT, position - 1) == '\r';
    // The widget's notice tells no inserted bytes: an insertion is taken in
    // once made, at the next notice or question.
    if (type & Sci::SC_MOD_BEFOREINSERT) {
        m_editForMarks = EditForMarks{position, length, true, line, line, sci(Sci::SCI_GETLINECOUNT)};
        return;
    }
    const QByteArray removed = rawBytes(position, position + length);
    if (!afterCr && !holdsLineEnd(removed)) {
        moveMarks(line, position, removed, false);
        return;
    }
    m_editForMarks = EditForMarks{position, length, false, line, sci(Sci::SCI_LINEFROMPOSITION, position + length),
                                  sci(Sci::SCI_GETLINECOUNT)};
}

void QsciEditorControl::settleMarks() const
{
    const std::optional<EditForMarks> edit = std::exchange(m_editForMarks, std::nullopt);
    if (!edit)
        return;
    if (edit->inserted) {
        const QByteArray bytes = rawBytes(edit->position, edit->position + edit->length);
        const bool afterCr = edit->position > 0 && sci(Sci::SCI_GETCHARAT, edit->position - 1) == '\r';
        if (!afterCr && !holdsLineEnd(bytes)) {
            moveMarks(edit->line, edit->position, bytes, true);
            return;
        }
    }
    // Line ends made or taken (or a CR next to the edit): the lines it
    // touched, and one each side for a CR and an LF joined or parted, lose
    // their marks; the lines after them keep theirs under their new numbers.
    const long moved = sci(Sci::SCI_GETLINECOUNT) - edit->lineCount;
    std::map<long, LongLine> kept;
    for (auto &[line, marks] : m_longLines) {
        if (line < edit->line - 1)
            kept.emplace(line, std::move(marks));
        else if (line > edit->lastLine + 1)
            kept.emplace(line + moved, std::move(marks));
    }
    m_longLines = std::move(kept);
}

void QsciEditorControl::moveMarks(long line, long position, const QByteArray &bytes, bool inserted) const
{
    // An edit within a line: the marks after it move by its bytes and units.
    const auto found = m_longLines.find(line);
    if (found == m_longLines.end())
        return;
    LongLine &marks = found->second;
    const long length = long(bytes.size());
    const long at = position - sci(Sci::SCI_POSITIONFROMLINE, line);
    const int units = unitsOfUtf8(bytes.constData(), bytes.size()) * (inserted ? 1 : -1);
    const long shift = inserted ? length : -length;
    std::vector<UnitMark> &m = marks.marks;
    if (!inserted) {
        m.erase(std::remove_if(m.begin(), m.end(),
                               [&](const UnitMark &mark) { return mark.byte > at && mark.byte < at + length; }),
                m.end());
    }
    for (UnitMark &mark : m) {
        if (mark.byte > at) {
            mark.byte += shift;
            mark.units += units;
        }
    }
    marks.bytes += shift;
}

void QsciEditorControl::forgetLongLines()
{
    m_longLines.clear();
    m_editForMarks.reset();
}

namespace {

// Whether a CR stands right before an LF at either end of `middle`, the
// bytes between `before` and `after` (0: the text's start or end). Only the
// first and last bytes of `middle` count.
bool crLfAtEnds(char before, QByteArrayView middle, char after)
{
    const char first = middle.isEmpty() ? after : middle.front();
    const char last = middle.isEmpty() ? before : middle.back();
    return (before == '\r' && first == '\n') || (last == '\r' && after == '\n');
}

} // namespace

void QsciEditorControl::noteEditEnds(char before, QByteArrayView removed, QByteArrayView inserted, char after,
                                     int step) const
{
    // A CR and an LF make one line end only when they meet, and an edit
    // changes nothing beyond its ends: unless they meet at one of its ends
    // in the text before it, between its deletion and its insertion, or
    // after it, the edit makes and parts no such line end. (The widget
    // counts those at an edit's far end right; the rule does not lean on it.)
    if (!crLfAtEnds(before, removed, after) && !crLfAtEnds(before, {}, after) && !crLfAtEnds(before, inserted, after))
        return;
    m_indexStale = true;
    // Its undo and redo stand between the same bytes.
    if (step > 0 && !m_crLfSteps.contains(step))
        m_crLfSteps.append(step);
}

void QsciEditorControl::noteEditEnds(int type, long position, long length)
{
    if (length <= 0)
        return;
    const auto byteAt = [this](long at) { return char(sci(Sci::SCI_GETCHARAT, at)); };
    const char before = position > 0 ? byteAt(position - 1) : '\0';
    if (type & Sci::SC_MOD_BEFOREINSERT) {
        // The notice holds no bytes: they are read once in.
        m_insertForIndex = InsertForIndex{position, length, before, byteAt(position), m_undoSteps};
        return;
    }
    // The first and last bytes of those removed stand for them all.
    const char ends[] = {byteAt(position), byteAt(position + length - 1)};
    noteEditEnds(before, QByteArrayView(ends, length > 1 ? 2 : 1), {}, byteAt(position + length), m_undoSteps);
}

void QsciEditorControl::settleInsertForIndex() const
{
    const std::optional<InsertForIndex> in = std::exchange(m_insertForIndex, std::nullopt);
    if (!in)
        return;
    const char ends[] = {char(sci(Sci::SCI_GETCHARAT, in->position)),
                         char(sci(Sci::SCI_GETCHARAT, in->position + in->length - 1))};
    noteEditEnds(in->before, {}, QByteArrayView(ends, in->length > 1 ? 2 : 1), in->after, in->step);
}

void QsciEditorControl::repairIndex() const
{
    // A dropped index is built whole when its edits are done.
    if (m_withoutIndex)
        return;
    settleInsertForIndex();
    if (!std::exchange(m_indexStale, false))
        return;
    sci(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    sci(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
}

void QsciEditorControl::dropIndex()
{
    // An insertion still to be told is placed while the index can place it.
    announceInsert();
    m_withoutIndex.emplace();
    sci(Sci::SCI_RELEASELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
}

void QsciEditorControl::buildIndex()
{
    sci(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    // Built whole: nothing left to repair.
    m_insertForIndex.reset();
    m_indexStale = false;
    tellHeldEdit();
}

long QsciEditorControl::indexLineStart(long line) const
{
    repairIndex();
    return sci(Sci::SCI_INDEXPOSITIONFROMLINE, line, Sci::SC_LINECHARACTERINDEX_UTF16);
}

long QsciEditorControl::indexLineOf(int offset) const
{
    repairIndex();
    return sci(Sci::SCI_LINEFROMINDEXPOSITION, std::max(offset, 0), Sci::SC_LINECHARACTERINDEX_UTF16);
}
