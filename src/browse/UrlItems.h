#pragma once
// The entry items of a URL list ("URL,comment"), kept as one UTF-8 text with
// each item's place in it: a file of 100 000 links is one block of about the
// file's size, not 100 000 strings, and a narrowed list (a search result)
// shares the text of the list it came from. An item is decoded when it is used.

#include "TextCodec.h"

#include <QByteArray>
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
    QString at(qsizetype row) const;
    // The item decoded into `buffer`, whose room serves the next call too: a
    // pass over many items makes no string per item. Valid until `buffer` changes.
    QStringView at(qsizetype row, QString &buffer) const;
    // The item's length in UTF-8 bytes, at least its length in characters.
    qsizetype byteLength(qsizetype row) const { return m_spans.at(row).length; }

    void append(QStringView item);
    // The lines of a piece of a list file in `encoding` (see TextCodec::decodeAs),
    // cut as ForEachUrlFileLine cuts them; empty lines only with `keepEmpty`.
    void appendLines(QByteArrayView bytes, TextEncoding encoding, bool keepEmpty);
    // The other list's items; an empty list takes them over without copying.
    void append(const UrlItems &other);
    // One item of `source`, sharing its text where this list has no text of its own.
    void appendFrom(const UrlItems &source, qsizetype row);
    // Room for items of `bytes` UTF-8 bytes in all, and for as many rows as
    // such a list may have. Room not filled costs no memory.
    void reserve(qsizetype bytes);
    void clear();
    // Removes the rows (any order, duplicates allowed).
    void removeRows(QList<int> rows);

    QStringList toStringList() const;
    bool operator==(const UrlItems &other) const;

private:
    struct Span {
        qsizetype start, length;
    };
    QByteArrayView bytes(qsizetype row) const
    {
        const Span s = m_spans.at(row);
        return QByteArrayView(m_text).sliced(s.start, s.length);
    }
    void appendBytes(QByteArrayView item);

    QByteArray m_text;
    QList<Span> m_spans;
};
