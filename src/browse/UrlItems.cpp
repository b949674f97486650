#include "UrlItems.h"

#include "UrlListFormats.h"

#include <algorithm>

UrlItems::UrlItems(const QStringList &items)
{
    qsizetype units = 0;
    for (const QString &item : items)
        units += item.size();
    m_text.reserve(units);
    m_spans.reserve(items.size());
    for (const QString &item : items)
        append(item);
}

void UrlItems::append(QStringView item)
{
    m_spans.append({m_text.size(), item.size()});
    m_text.append(item);
}

void UrlItems::appendLines(QByteArrayView bytes, TextEncoding encoding, bool keepEmpty)
{
    // Decoded straight into the text, whole; its lines are places in it.
    const qsizetype base = m_text.size();
    m_text.resize(base + bytes.size());
    m_text.truncate(base + TextCodec::decodeInto(bytes, encoding, m_text.data() + base));
    const QStringView text = QStringView(m_text).sliced(base);
    const QChar *start = text.data();
    ForEachUrlFileLine(text, keepEmpty,
                       [&](QStringView line) { m_spans.append({base + (line.data() - start), line.size()}); });
}

void UrlItems::append(const UrlItems &other)
{
    if (isEmpty()) {
        *this = other;
        return;
    }
    if (m_text.constData() == other.m_text.constData()) {
        m_spans.append(other.m_spans);
        return;
    }
    m_spans.reserve(m_spans.size() + other.size());
    for (qsizetype k = 0; k < other.size(); ++k)
        append(other.at(k));
}

void UrlItems::appendFrom(const UrlItems &source, qsizetype row)
{
    if (isEmpty() && m_text.constData() != source.m_text.constData())
        m_text = source.m_text;
    if (m_text.constData() == source.m_text.constData())
        m_spans.append(source.m_spans.at(row));
    else
        append(source.at(row));
}

void UrlItems::clear()
{
    m_text.clear();
    m_spans.clear();
}

void UrlItems::removeRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // One pass keeps the removal of many rows from a long list quick.
    qsizetype kept = 0, next = 0;
    for (qsizetype k = 0; k < m_spans.size(); ++k) {
        while (next < rows.size() && rows.at(next) < k)
            ++next;
        if (next < rows.size() && rows.at(next) == k)
            continue;
        m_spans[kept++] = m_spans.at(k);
    }
    m_spans.resize(kept);
}

QStringList UrlItems::toStringList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype k = 0; k < size(); ++k)
        list.append(at(k).toString());
    return list;
}

bool UrlItems::operator==(const UrlItems &other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype k = 0; k < size(); ++k)
        if (at(k) != other.at(k))
            return false;
    return true;
}
