/*
 * Finds a pattern in UTF-16 text the way QStringMatcher does. A case-insensitive pattern made only
 * of ASCII is folded once, and the scan compares folded text units against it. Any other pattern
 * goes to the wrapped QStringMatcher.
 */
#include "TextMatcher.h"

#include <algorithm>

namespace {

// Each unit folded as Qt folds it, so the Kelvin sign still finds "k".
char16_t foldUnit(char16_t c)
{
    if (c < 128)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

} // namespace

TextMatcher::TextMatcher(const QString &pattern, Qt::CaseSensitivity cs)
    : m_general(pattern, cs), m_size(pattern.size())
{
    m_folded = cs == Qt::CaseInsensitive && !pattern.isEmpty()
        && std::all_of(pattern.cbegin(), pattern.cend(), [](QChar c) { return c.unicode() < 128; });
    if (!m_folded)
        return;
    for (QChar c : pattern)
        m_pattern.push_back(foldUnit(c.unicode()));
    m_skip.fill(m_size);
    // The last unit is left out so that no skip is zero: for "abc", 'a' skips 2, 'b' skips 1, and
    // every other unit skips 3.
    for (qsizetype j = 0; j + 1 < m_size; ++j)
        m_skip[m_pattern[size_t(j)]] = m_size - 1 - j;
}

qsizetype TextMatcher::indexIn(QStringView text, qsizetype from) const
{
    if (!m_folded)
        return m_general.indexIn(text, from);
    const qsizetype m = m_size;
    const char16_t *h = text.utf16();
    const char16_t *p = m_pattern.data();
    // `end` is the text index of the window's last unit.
    for (qsizetype end = std::max<qsizetype>(from, 0) + m - 1; end < text.size();) {
        const char16_t last = foldUnit(h[end]);
        if (last == p[m - 1]) {
            qsizetype j = m - 2;
            while (j >= 0 && foldUnit(h[end - (m - 1) + j]) == p[j])
                --j;
            if (j < 0)
                return end - (m - 1);
        }
        // A folded unit of 128 or more cannot be in the all-ASCII pattern, so the whole window is
        // passed over.
        end += last < 128 ? m_skip[last] : m;
    }
    return -1;
}
