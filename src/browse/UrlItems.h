#pragma once
// The entry items of a URL list ("URL,comment"), kept as one text with each
// item's place in it: a file of 100 000 links is one string, not 100 000, and a
// narrowed list (a search result) shares the text of the list it came from.

#include "TextCodec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class UrlItems {
public:
    UrlItems() = default;
    UrlItems(const QStringList &items);

    qsizetype size() const { return m_spans.size(); }
    bool isEmpty() const { return m_spans.isEmpty(); }
    // Valid while this list lives unchanged.
    QStringView at(qsizetype row) const
    {
        const Span s = m_spans.at(row);
        return QStringView(m_text).sliced(s.start, s.length);
    }

    void append(QStringView item);
    // The lines of a piece of a list file in `encoding` (see TextCodec::decodeAs),
    // cut as UrlFileLines cuts them; empty lines only with `keepEmpty`.
    void appendLines(QByteArrayView bytes, TextEncoding encoding, bool keepEmpty);
    // The other list's items; an empty list takes them over without copying.
    void append(const UrlItems &other);
    // One item of `source`, sharing its text where this list has no text of its own.
    void appendFrom(const UrlItems &source, qsizetype row);
    // Room for items of `units` characters in all.
    void reserve(qsizetype units) { m_text.reserve(units); }
    void clear();
    // Removes the rows (any order, duplicates allowed).
    void removeRows(QList<int> rows);

    QStringList toStringList() const;
    bool operator==(const UrlItems &other) const;

private:
    struct Span {
        qsizetype start, length;
    };
    QString m_text;
    QList<Span> m_spans;
};
