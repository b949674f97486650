#pragma once
// The search of TextMatcher run over UTF-8 bytes where it can be: a text kept
// in UTF-8 (the editor widget's) is searched in place instead of through a
// UTF-16 copy. Bytes alone decide a match of a pattern sought with regard to
// case, and of an ASCII pattern sought without; a pattern beyond ASCII sought
// without regard to case needs the UTF-16 search.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>


class Utf8Matcher {
public:
    Utf8Matcher(const QString &pattern, Qt::CaseSensitivity cs);
    // Whether indexIn finds in `text` what QStringMatcher finds in its UTF-16
    // form: not for a pattern this search can't take, nor in a text holding
    // a character beyond ASCII that folds into the pattern (the Kelvin sign
    // is a "k", the long s an "s").
    bool searches(QByteArrayView text) const;
    // The first match starting at or after byte `from`, or -1.
    qsizetype indexIn(QByteArrayView text, qsizetype from = 0) const;
    qsizetype patternSize() const { return m_pattern.size(); } // bytes

private:
    bool matchesAt(const unsigned char *at) const;
    // From start `i`, 32 starts at a time, the first block where a start's
    // first and last bytes fit the pattern's; its start, with a bit for each
    // start that fits (none once past `lastStart` - 31).
    qsizetype scanBlocks(const unsigned char *h, qsizetype i, qsizetype lastStart, quint32 *candidates) const;

    QByteArray m_pattern;  // UTF-8; folded when case is ignored
    bool m_usable = false;
    bool m_folded = false; // ASCII sought without regard to case
    // The pattern's first and last bytes, and what to OR into a text byte
    // before comparing it with them.
    unsigned char m_first = 0, m_last = 0, m_firstOr = 0, m_lastOr = 0;
    QByteArray m_or; // the same for every byte of the pattern
};
