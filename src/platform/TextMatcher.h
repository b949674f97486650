#pragma once
// A plain-text search made once and run over many texts, finding what
// QStringMatcher finds. A text of ASCII characters sought without regard to
// case (the usual search) goes through a skip table over folded units, which
// is several times quicker than the general folding search.

#include <QString>
#include <QStringMatcher>
#include <QStringView>

#include <array>
#include <string>

class TextMatcher {
public:
    TextMatcher(const QString &pattern, Qt::CaseSensitivity cs);
    // The first match starting at or after `from`, or -1.
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;
    qsizetype patternSize() const { return m_size; }

private:
    QStringMatcher m_general;
    qsizetype m_size;
    bool m_folded = false;         // the ASCII route
    std::u16string m_pattern;      // folded, on the ASCII route
    std::array<qsizetype, 128> m_skip{};
};
