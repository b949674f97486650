#include "TextBoundaries.h"

#include "EditorControl.h"

#include <algorithm>

namespace TextBoundaries {

namespace {

using Type = QAccessible::TextBoundaryType;

// Units [from, to) of a source, read a stretch at a time around the unit
// asked for: a piece costs its own length, not the text's. Each stretch
// reaches twice as far as the one before, so a long piece takes a few reads:
// the editor's read of a range walks its line from the start.
class PieceReader
{
public:
    PieceReader(const Source &source, int from, int to) : m_source(source), m_from(from), m_to(to) {}

    char16_t at(int i)
    {
        if (i < m_start || i >= m_start + m_stretch.size()) {
            m_start = std::max(m_from, i - m_half);
            m_stretch = m_source.text(m_start, std::min(m_to, i + m_half));
            if (m_half < (1 << 29))
                m_half *= 2;
        }
        return i - m_start < m_stretch.size() ? m_stretch.at(i - m_start).unicode() : u'\0';
    }
    // The code point that starts at `i`, or ends at `i`, and its units.
    std::pair<char32_t, int> codePointAt(int i)
    {
        const char16_t u = at(i);
        if (QChar::isHighSurrogate(u) && i + 1 < m_to) {
            const char16_t low = at(i + 1);
            if (QChar::isLowSurrogate(low))
                return {QChar::surrogateToUcs4(u, low), 2};
        }
        return {u, 1};
    }
    std::pair<char32_t, int> codePointBefore(int i)
    {
        const char16_t u = at(i - 1);
        if (QChar::isLowSurrogate(u) && i - 2 >= m_from) {
            const char16_t high = at(i - 2);
            if (QChar::isHighSurrogate(high))
                return {QChar::surrogateToUcs4(high, u), 2};
        }
        return {u, 1};
    }

private:
    const Source &m_source;
    int m_from, m_to;
    int m_start = 0;
    int m_half = 2048;
    QString m_stretch;
};

bool isBlank(char16_t c)
{
    return QChar::isSpace(c);
}

bool endsSentence(char16_t c)
{
    switch (c) {
    case u'.': case u'!': case u'?': case u'\u2026': case u'\u203C': case u'\u3002': case u'\uFF01': case u'\uFF1F':
        return true;
    default:
        return false;
    }
}

bool closesSentence(char16_t c)
{
    switch (c) {
    case u')': case u']': case u'}': case u'"': case u'\'': case u'\u00BB': case u'\u2019': case u'\u201D': case u'\u203A':
        return true;
    default:
        return false;
    }
}

// The offset itself, or the start of the surrogate pair it falls within.
int pairStart(const Source &source, int offset)
{
    if (offset <= 0 || offset >= source.length())
        return offset;
    const QString two = source.text(offset - 1, offset + 1);
    return two.size() == 2 && two.at(0).isHighSurrogate() && two.at(1).isLowSurrogate() ? offset - 1 : offset;
}

// Where the line's text ends, before its line end.
int contentEndOf(const Source &source, int lineStart, int lineEnd)
{
    const int from = std::max(lineStart, lineEnd - 2);
    QString last = source.text(from, lineEnd);
    if (last.endsWith(u'\n'))
        last.chop(1);
    if (last.endsWith(u'\r'))
        last.chop(1);
    return from + int(last.size());
}

// Whether a code point is a word character, by its units.
bool isWordAt(QStringView s, qsizetype i)
{
    const char16_t u = s.at(i).unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return EditorControl::isWordCharacter(QChar::surrogateToUcs4(u, s.at(i + 1).unicode()));
    if (QChar::isLowSurrogate(u) && i > 0 && s.at(i - 1).isHighSurrogate())
        return EditorControl::isWordCharacter(QChar::surrogateToUcs4(s.at(i - 1).unicode(), u));
    return EditorControl::isWordCharacter(u);
}

// The start of piece k (k >= 1) of a long line, or the line's end when the
// line has no such piece. See kLinePiece.
int cutOfLine(const Source &source, int lineStart, int contentEnd, int lineEnd, int k)
{
    const qint64 nominal = lineStart + qint64(k) * kLinePiece;
    if (nominal >= contentEnd)
        return lineEnd;
    const int from = int(nominal), to = std::min(contentEnd, from + kCutReach);
    // Two units either side: the code points around each place looked at.
    const int readFrom = std::max(lineStart, from - 2);
    const QString s = source.text(readFrom, std::min(source.length(), to + 2));
    const auto unit = [&](int p) { return p - readFrom < s.size() ? s.at(p - readFrom) : QChar(); };
    int wordEdge = -1, pointEdge = -1;
    for (int p = from; p < to; ++p) {
        const QChar before = unit(p - 1), at = unit(p);
        if (before.isHighSurrogate() && at.isLowSurrogate())
            continue;
        if (pointEdge < 0)
            pointEdge = p;
        if (before.isSpace() && !at.isSpace())
            return p;
        if (wordEdge < 0 && isWordAt(s, p - 1 - readFrom) != isWordAt(s, p - readFrom))
            wordEdge = p;
    }
    if (wordEdge >= 0)
        return wordEdge;
    return pointEdge >= 0 ? pointEdge : to;
}

// The piece of the hard line [lineStart, lineEnd) that holds `o`: the whole
// line, or on a long line the piece between its cuts.
std::pair<int, int> linePiece(const Source &source, int lineStart, int lineEnd, int o)
{
    if (lineEnd - lineStart <= kLinePiece)
        return {lineStart, lineEnd};
    const int contentEnd = contentEndOf(source, lineStart, lineEnd);
    const int k = (o - lineStart) / kLinePiece;
    const auto cut = [&](int i) { return i == 0 ? lineStart : cutOfLine(source, lineStart, contentEnd, lineEnd, i); };
    const int start = cut(k);
    if (o < start)
        return {cut(k - 1), start};
    return {start, cut(k + 1)};
}

// The piece that holds offset `o` (0 <= o < length, at a code point's start).
std::pair<int, int> pieceHolding(const Source &source, int o, Type type)
{
    if (type == QAccessible::CharBoundary) {
        PieceReader r(source, o, std::min(source.length(), o + 2));
        return {o, o + r.codePointAt(o).second};
    }
    const std::pair<int, int> hardLine = source.lineAt(o);
    if (type != QAccessible::WordBoundary && type != QAccessible::SentenceBoundary)
        return linePiece(source, hardLine.first, hardLine.second, o);
    // A word or sentence is sought within the piece of its line: a run of
    // megabytes without a break is answered a piece at a time.
    // Plain names, not a structured binding: the lambda below captures them.
    const std::pair<int, int> line = linePiece(source, hardLine.first, hardLine.second, o);
    const int lineStart = line.first, lineEnd = line.second;
    PieceReader r(source, lineStart, lineEnd);
    int contentEnd = lineEnd;
    if (lineEnd == hardLine.second) {
        if (contentEnd > lineStart && r.at(contentEnd - 1) == u'\n')
            --contentEnd;
        if (contentEnd > lineStart && r.at(contentEnd - 1) == u'\r')
            --contentEnd;
    }

    if (type == QAccessible::WordBoundary) {
        if (o >= contentEnd)
            return {contentEnd, lineEnd};
        const auto [c, width] = r.codePointAt(o);
        const bool word = EditorControl::isWordCharacter(c);
        int from = o, to = o + width;
        while (from > lineStart) {
            const auto [before, w] = r.codePointBefore(from);
            if (EditorControl::isWordCharacter(before) != word)
                break;
            from -= w;
        }
        while (to < contentEnd) {
            const auto [after, w] = r.codePointAt(to);
            if (EditorControl::isWordCharacter(after) != word)
                break;
            to += w;
        }
        return {from, to};
    }

    if (contentEnd == lineStart)
        return {lineStart, lineEnd};
    // A sentence starts at the first non-blank after the blanks that follow
    // its predecessor's end mark.
    const auto startsSentence = [&](int p) {
        if (isBlank(r.at(p)) || !isBlank(r.at(p - 1)))
            return false;
        int k = p - 1;
        while (k >= lineStart && isBlank(r.at(k)))
            --k;
        while (k >= lineStart && closesSentence(r.at(k)))
            --k;
        return k >= lineStart && endsSentence(r.at(k));
    };
    const int inside = std::min(o, contentEnd - 1); // the line end belongs to the line's last sentence
    int from = inside, to = inside + 1;
    while (from > lineStart && !startsSentence(from))
        --from;
    while (to < contentEnd && !startsSentence(to))
        ++to;
    return {from, to < contentEnd ? to : lineEnd};
}

// The piece at an offset of the text (0 <= o <= length).
std::pair<int, int> pieceAt(const Source &source, int o, Type type)
{
    const int length = source.length();
    if (o < length)
        return pieceHolding(source, o, type);
    if (length == 0 || type == QAccessible::CharBoundary)
        return {length, length};
    const QString last = source.text(length - 1, length);
    if (last == u"\n" || last == u"\r")
        return {length, length}; // the empty line after the last line end
    return pieceHolding(source, pairStart(source, length - 1), type);
}

} // namespace

std::pair<int, int> StringSource::lineAt(int offset) const
{
    const qsizetype n = m_text.size();
    qsizetype from = std::clamp<qsizetype>(offset, 0, n);
    qsizetype to = from;
    while (from > 0) {
        const QChar c = m_text.at(from - 1);
        if (c == u'\n' || (c == u'\r' && (from == n || m_text.at(from) != u'\n')))
            break;
        --from;
    }
    while (to < n) {
        const QChar c = m_text.at(to++);
        if (c == u'\n')
            break;
        if (c == u'\r') {
            if (to < n && m_text.at(to) == u'\n')
                ++to;
            break;
        }
    }
    return {int(from), int(to)};
}

QString piece(const Source &source, int offset, QAccessible::TextBoundaryType type, Side side, int *start,
              int *end)
{
    *start = *end = -1;
    const int length = source.length();
    if (offset == -2)
        offset = source.caret();
    else if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return QString();
    if (type == QAccessible::NoBoundary) {
        if (side != Side::At)
            return QString();
        *start = 0;
        *end = length;
        return source.text(0, length);
    }
    std::pair<int, int> p = pieceAt(source, pairStart(source, offset), type);
    if (side == Side::Before) {
        if (p.first <= 0)
            return QString();
        p = pieceHolding(source, pairStart(source, p.first - 1), type);
    } else if (side == Side::After) {
        if (p.second >= length)
            return QString();
        p = pieceHolding(source, p.second, type);
    }
    *start = p.first;
    *end = p.second;
    return source.text(p.first, p.second);
}

} // namespace TextBoundaries
