#include "TextChange.h"

#include <algorithm>

namespace {

// Whether unit i of `text` ends a hard line: an LF, or a CR not before an LF.
bool endsHardLine(QStringView text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    return c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text.at(i + 1) != u'\n'));
}

// The offset where hard line `line` (from 1) of `text` starts; the text's end
// for a line past its last.
qsizetype startOfHardLine(QStringView text, int line)
{
    for (qsizetype i = 0, n = 1; n < line; ++i) {
        if (i == text.size())
            return i;
        if (endsHardLine(text, i) && ++n == line)
            return i + 1;
    }
    return 0;
}

// The hard line (from 1) that holds offset `at` of `text`.
int hardLineHolding(QStringView text, qsizetype at)
{
    int line = 1;
    for (qsizetype i = 0; i < at && i < text.size(); ++i)
        line += endsHardLine(text, i) ? 1 : 0;
    return line;
}

} // namespace

TextChange::TextChange(QStringView before, QStringView after) : m_before(before), m_after(after)
{
    const qsizetype shortest = std::min(before.size(), after.size());
    while (m_start < shortest && before.at(m_start) == after.at(m_start))
        ++m_start;
    qsizetype shared = 0;
    while (shared < shortest - m_start && before.at(before.size() - 1 - shared) == after.at(after.size() - 1 - shared))
        ++shared;
    m_oldEnd = before.size() - shared;
    m_newEnd = after.size() - shared;
}

int TextChange::offset(int before) const
{
    const qsizetype at = std::clamp<qsizetype>(before, 0, m_before.size());
    if (at <= m_start)
        return int(at);
    if (at >= m_oldEnd)
        return int(at - m_oldEnd + m_newEnd);
    qsizetype mapped = std::min(at, m_newEnd);
    // Inside the part replaced: before the character it would split.
    if (mapped > 0 && mapped < m_after.size()
        && ((m_after.at(mapped - 1) == u'\r' && m_after.at(mapped) == u'\n')
            || (m_after.at(mapped - 1).isHighSurrogate() && m_after.at(mapped).isLowSurrogate())))
        --mapped;
    return int(mapped);
}

int TextChange::line(int before) const
{
    return hardLineHolding(m_after, offset(int(startOfHardLine(m_before, before))));
}
