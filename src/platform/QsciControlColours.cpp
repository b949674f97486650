#include "QsciEditorControl.h"

#include "QsciControlParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

using namespace QsciParts;

namespace {

// Styles of colour-0 text, given a part at a time: a new piece at each word
// (a blank after a non-blank) and after kPlainPiece bytes (at a character's start).
class PlainStyles
{
public:
    explicit PlainStyles(bool twinFirst = false) : m_style(twinFirst ? char(kPlainTwin) : 0) {}
    void operator()(const char *bytes, long n, char *styles)
    {
        for (long i = 0; i < n; ++i) {
            const auto c = uchar(bytes[i]);
            if ((c == ' ' && m_previous != ' ' && m_previous >= 0) || (m_run >= kPlainPiece && (c & 0xC0) != 0x80)) {
                m_style = m_style ? 0 : char(kPlainTwin);
                m_run = 0;
            }
            styles[i] = m_style;
            ++m_run;
            m_previous = c;
        }
    }

private:
    char m_style;
    int m_run = 0;
    int m_previous = -1; // the byte before, none at the start
};

} // namespace

// The start of the first line at or after `start` (a line's start) with more
// than `limit` bytes before its line feed, or -1. Lines are not read through:
// the last line feed within the next limit + 1 bytes is sought from their end.
qsizetype QsciParts::nextLongLine(const char *bytes, qsizetype start, qsizetype length, qsizetype limit)
{
    while (length - start > limit) {
        qsizetype k = limit;
        while (k >= 0 && bytes[start + k] != '\n')
            --k;
        if (k < 0)
            return start;
        start += k + 1;
    }
    return -1;
}

void QsciEditorControl::stylePlain(long position, long length)
{
    if (length <= 0)
        return;
    QByteArray bytes(length + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, position, position + length, bytes.data());
    stylePlain(position, bytes.constData(), length);
}

void QsciEditorControl::stylePlain(long position, const char *bytes, long length, bool keepColours,
                                   bool twinFirst)
{
    // Only a long stretch without a line break needs it: the widget measures
    // the short lines it shows, and styling every byte of a text of many
    // megabytes costs as much as inserting it.
    // Through a small buffer: one as long as a line of many megabytes would
    // be a copy of it beside the text, the styles and the line's layout.
    std::array<char, 1 << 16> styles;
    QByteArray styled; // characters and their styles, for keepColours
    for (qsizetype start = nextLongLine(bytes, 0, length, kPlainLine); start >= 0;) {
        const auto *lf = static_cast<const char *>(std::memchr(bytes + start, '\n', size_t(length - start)));
        const long end = lf ? long(lf - bytes) : length;
        PlainStyles plain(start == 0 && twinFirst);
        sci(Sci::SCI_STARTSTYLING, position + long(start), 0);
        for (long from = long(start); from < end;) {
            const long n = std::min(end - from, long(styles.size()));
            plain(bytes + from, n, styles.data());
            if (keepColours) {
                styled.resize(2 * n + 2);
                m_sci->SendScintilla(Sci::SCI_GETSTYLEDTEXT, position + from, position + from + n, styled.data());
                for (long i = 0; i < n; ++i)
                    if (const char was = styled.at(2 * i + 1); was != 0 && was != char(kPlainTwin))
                        styles[size_t(i)] = was;
            }
            m_sci->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(n), styles.data());
            from += n;
        }
        start = end < length ? nextLongLine(bytes, end + 1, length, kPlainLine) : -1;
    }
    markStyled();
}

void QsciEditorControl::restylePutBack(long from, long to)
{
    if (to - from <= kPlainPiece)
        return;
    QByteArray bytes(to - from + 1, Qt::Uninitialized);
    m_sci->SendScintilla(Sci::SCI_GETTEXTRANGE, from, to, bytes.data());
    // Its first piece takes turns with plain text before it.
    const bool twinFirst = from > 0 && sci(Sci::SCI_GETSTYLEAT, from - 1) == 0;
    stylePlain(from, bytes.constData(), to - from, m_colourStyle.size() > 1, twinFirst);
}

void QsciEditorControl::markStyled()
{
    // Without a lexer nothing styles the text to its end, so every paint
    // asks for styling and the widget, not knowing what changed, compares
    // each line it lays out with its cached layout, character by character:
    // in a line of millions of characters a caret key took a fifth of a
    // second. The colours are ours and always current, so the whole text
    // counts as styled.
    const long length = sci(Sci::SCI_GETLENGTH);
    if (sci(Sci::SCI_GETENDSTYLED) < length)
        sci(Sci::SCI_STARTSTYLING, length, 0);
}

int QsciEditorControl::styleFor(quint32 colour)
{
    const auto it = m_colourStyle.constFind(colour);
    if (it != m_colourStyle.cend())
        return *it;
    // Styles 32-39 are the widget's own.
    if (m_nextStyle == Sci::STYLE_DEFAULT)
        m_nextStyle = Sci::STYLE_LASTPREDEFINED + 1;
    if (m_nextStyle > 255)
        return 0; // out of styles: further colours show as colour 0
    const int style = m_nextStyle++;
    m_colourStyle.insert(colour, style);
    m_styleColour[style] = colour;
    sci(Sci::SCI_STYLESETFORE, style, long(colour));
    sci(Sci::SCI_STYLESETBACK, style, 0xFFFFFF);
    applyFont(style);
    return style;
}

void QsciEditorControl::colourRange(int from, int to, quint32 colour)
{
    const int style = styleFor(colour);
    const long b1 = toBytes(from), b2 = toBytes(to);
    if (b2 <= b1)
        return;
    sci(Sci::SCI_STARTSTYLING, b1, 0);
    sci(Sci::SCI_SETSTYLING, b2 - b1, style);
    if (style == 0 && b2 - b1 > kPlainLine)
        stylePlain(b1, b2 - b1);
    markStyled();
}

void QsciEditorControl::applyColourRuns(int base, QStringView text, const quint8 *classes,
                                        std::span<const quint32> table)
{
    const int n = int(text.size());
    if (n <= 0)
        return;
    std::array<char, 256> styleOfClass{};
    std::array<bool, 256> known{};
    const auto styleOf = [&](quint8 k) {
        if (!known[k]) {
            styleOfClass[k] = char(styleFor(k < table.size() ? table[k] & 0xFFFFFF : 0u));
            known[k] = true;
        }
        return styleOfClass[k];
    };
    // One style byte per UTF-8 byte of the text, as the widget keeps it: a
    // unit below 0x80 is one byte, below 0x800 two, a surrogate pair four
    // (two for each half), anything else three, a lone surrogate too (it is
    // stored as U+FFFD).
    const char16_t *units = reinterpret_cast<const char16_t *>(text.data());
    const auto bytesOf = [units, n](int i) {
        const char16_t c = units[i];
        if (c < 0x80)
            return 1;
        if (c < 0x800)
            return 2;
        if (QChar::isHighSurrogate(c))
            return i + 1 < n && QChar::isLowSurrogate(units[i + 1]) ? 2 : 3;
        if (QChar::isLowSurrogate(c))
            return i > 0 && QChar::isHighSurrogate(units[i - 1]) ? 2 : 3;
        return 3;
    };
    long total = 0;
    for (int i = 0; i < n; ++i)
        total += bytesOf(i);
    const long b1 = toBytes(base), b2 = toBytes(base + n);
    if (b2 - b1 != total) {
        // The text is not what the widget holds there: colour run by run.
        EditorControl::applyColourRuns(base, text, classes, table);
        return;
    }
    // In pieces through a small buffer: a buffer as large as the text costs
    // more in fresh memory than the styling itself.
    sci(Sci::SCI_STARTSTYLING, b1, 0);
    std::array<char, 1 << 16> buffer;
    int used = 0;
    char plain = 0; // the twin taking its turn in colour-0 text, as PlainStyles
    int run = 0;
    for (int i = 0; i < n; ++i) {
        if (used > int(buffer.size()) - 3) {
            m_sci->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(used), buffer.data());
            used = 0;
        }
        char style = styleOf(classes[i]);
        const int bytes = bytesOf(i);
        if (style == 0) {
            const char16_t c = units[i];
            if (run > 0 && ((c == u' ' && units[i - 1] != u' ') || (run >= kPlainPiece && !QChar::isLowSurrogate(c)))) {
                plain = plain ? 0 : char(kPlainTwin);
                run = 0;
            }
            style = plain;
            run += bytes;
        } else {
            run = 0;
        }
        buffer[used] = style;
        buffer[used + 1] = style;
        buffer[used + 2] = style;
        used += bytes;
    }
    if (used > 0)
        m_sci->SendScintilla(Sci::SCI_SETSTYLINGEX, uintptr_t(used), buffer.data());
    markStyled();
}

quint32 QsciEditorControl::colourAt(int offset) const
{
    const long b = toBytes(offset);
    if (b >= sci(Sci::SCI_GETLENGTH))
        return 0;
    return m_styleColour[std::clamp(int(sci(Sci::SCI_GETSTYLEAT, b)), 0, 255)];
}

void QsciEditorControl::applyFont(int style)
{
    const QByteArray family = m_font.family().toUtf8();
    m_sci->SendScintilla(Sci::SCI_STYLESETFONT, uintptr_t(style), family.constData());
    const double points = m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 10.0;
    sci(Sci::SCI_STYLESETSIZEFRACTIONAL, style, long(std::lround(points * 100)));
    sci(Sci::SCI_STYLESETBOLD, style, m_font.bold() ? 1 : 0);
    sci(Sci::SCI_STYLESETITALIC, style, m_font.italic() ? 1 : 0);
}

void QsciEditorControl::setFont(const QFont &font)
{
    m_font = font;
    applyFont(Sci::STYLE_DEFAULT);
    applyFont(kPlainTwin);
    for (int style : std::as_const(m_colourStyle))
        applyFont(style);
}
