#include "Utf8Matcher.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The characters beyond ASCII that Qt's case folding turns into ASCII.
constexpr char kKelvin[] = "\xE2\x84\xAA"; // folds to "k"
constexpr char kLongS[] = "\xC5\xBF";      // folds to "s"

} // namespace

Utf8Matcher::Utf8Matcher(const QString &pattern, Qt::CaseSensitivity cs)
{
    if (pattern.isEmpty())
        return;
    const bool ascii = std::all_of(pattern.cbegin(), pattern.cend(), [](QChar c) { return c.unicode() < 128; });
    if (cs == Qt::CaseInsensitive) {
        if (!ascii)
            return;
        m_folded = true;
        m_pattern = pattern.toLatin1();
        m_pattern = m_pattern.toLower();
    } else {
        // A lone surrogate has no UTF-8 form to look for.
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern.at(i);
            if (c.isHighSurrogate() && i + 1 < pattern.size() && pattern.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                return;
        }
        m_pattern = pattern.toUtf8();
    }
    m_usable = true;
    // A letter of a folded pattern also matches its capital: OR-ing 0x20
    // into a byte turns exactly the capital into it.
    const auto isLower = [this](char c) { return m_folded && c >= 'a' && c <= 'z'; };
    m_or = QByteArray(m_pattern.size(), '\0');
    for (qsizetype j = 0; j < m_pattern.size(); ++j)
        m_or[j] = char(isLower(m_pattern.at(j)) ? 0x20 : 0);
    m_first = uchar(m_pattern.front());
    m_last = uchar(m_pattern.back());
    m_firstOr = isLower(m_pattern.front()) ? 0x20 : 0;
    m_lastOr = isLower(m_pattern.back()) ? 0x20 : 0;
}

bool Utf8Matcher::matchesAt(const unsigned char *at) const
{
    // Eight bytes at a time, the last eight overlapping the ones before.
    const qsizetype m = m_pattern.size();
    const char *p = m_pattern.constData();
    const char *mask = m_or.constData();
    if (m < 8) {
        for (qsizetype j = 0; j < m; ++j)
            if ((at[j] | uchar(mask[j])) != uchar(p[j]))
                return false;
        return true;
    }
    const auto differs = [&](qsizetype j) {
        quint64 t, q, o;
        std::memcpy(&t, at + j, 8);
        std::memcpy(&q, p + j, 8);
        std::memcpy(&o, mask + j, 8);
        return (t | o) != q;
    };
    for (qsizetype j = 0; j + 8 < m; j += 8)
        if (differs(j))
            return false;
    return !differs(m - 8);
}

bool Utf8Matcher::searches(QByteArrayView text) const
{
    if (!m_usable)
        return false;
    if (!m_folded)
        return true;
    if (m_pattern.contains('k') && text.indexOf(QByteArrayView(kKelvin)) >= 0)
        return false;
    return !(m_pattern.contains('s') && text.indexOf(QByteArrayView(kLongS)) >= 0);
}

#ifdef __SSE2__
qsizetype Utf8Matcher::scanBlocks(const unsigned char *h, qsizetype i, qsizetype lastStart, quint32 *candidates) const
{
    // Nothing here outlives a call, so the loop keeps its registers.
    const qsizetype m = m_pattern.size();
    const __m128i first = _mm_set1_epi8(char(m_first)), last = _mm_set1_epi8(char(m_last));
    const __m128i firstOr = _mm_set1_epi8(char(m_firstOr)), lastOr = _mm_set1_epi8(char(m_lastOr));
    const auto fits = [&](const unsigned char *at) {
        const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at)), firstOr);
        const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at + m - 1)), lastOr);
        return quint32(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    };
    for (; i + 31 <= lastStart; i += 32) {
        *candidates = fits(h + i) | (fits(h + i + 16) << 16);
        if (*candidates)
            return i;
    }
    *candidates = 0;
    return i;
}
#endif

qsizetype Utf8Matcher::indexIn(QByteArrayView text, qsizetype from) const
{
    const qsizetype m = m_pattern.size();
    from = std::max<qsizetype>(from, 0);
    if (m == 0 || from > text.size() - m)
        return -1;
    const auto *h = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype lastStart = text.size() - m;
    qsizetype i = from;
    // 32 starts at a time: those whose first and last bytes fit are checked
    // whole.
#ifdef __SSE2__
    for (;;) {
        quint32 candidates = 0;
        i = scanBlocks(h, i, lastStart, &candidates);
        if (!candidates)
            break;
        do {
            const int bit = __builtin_ctz(candidates);
            if (matchesAt(h + i + bit))
                return i + bit;
            candidates &= candidates - 1;
        } while (candidates);
        i += 32;
    }
#endif
    for (; i <= lastStart; ++i)
        if ((h[i] | m_firstOr) == m_first && matchesAt(h + i))
            return i;
    return -1;
}
