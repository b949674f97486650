#include "UrlItems.h"

#include "UrlListFormats.h"

#include <algorithm>
#include <cstring>

#include <sys/mman.h>

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25 // Linux 6.1 and later; older kernels refuse it
#endif

namespace {

// Fresh memory is paid for a page at a time as it is first written, and on
// some machines (virtual ones above all) each page costs far more than
// filling it: a large block asks for the system's large pages, a few
// hundred times fewer.
constexpr qsizetype kLargePage = 2 << 20;
constexpr qsizetype kWorthLargePages = 2 * kLargePage;

// Room of at least `bytes` for a large block: a block that fills whole large
// pages, its bookkeeping included, is placed on a large page's boundary, so
// that its first bytes get one too.
qsizetype largePageRoom(qsizetype bytes)
{
    constexpr qsizetype kBookkeeping = 256;
    if (bytes < kWorthLargePages)
        return bytes;
    return (bytes + kBookkeeping + kLargePage - 1) / kLargePage * kLargePage - kBookkeeping;
}

void preferLargePages(const void *data, qsizetype size)
{
    constexpr quintptr kPage = 4096;
    if (size < kWorthLargePages)
        return;
    // Whole pages, the one with the block's bookkeeping too: a large page
    // is given only where its whole range has the advice.
    const quintptr from = quintptr(data) & ~(kPage - 1);
    const quintptr to = (quintptr(data) + quintptr(size) + kPage - 1) & ~(kPage - 1);
    // Advice only: failing changes nothing.
    madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    // The block's bookkeeping was written before the advice, so its first
    // large page would be filled a small page at a time (for a list's row
    // places, all of them): that one is made large now. Ranges not yet
    // written are left as they are.
    madvise(reinterpret_cast<void *>(from), to - from, MADV_COLLAPSE);
}

bool isAscii(QByteArrayView bytes)
{
    const char *p = bytes.data(), *end = p + bytes.size();
    quint64 any = 0;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        any |= word;
    }
    for (; p < end; ++p)
        any |= uchar(*p);
    return (any & 0x8080808080808080ULL) == 0;
}

} // namespace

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

QString UrlItems::at(qsizetype row) const
{
    QString item;
    at(row, item);
    return item;
}

QStringView UrlItems::at(qsizetype row, QString &buffer) const
{
    const QByteArrayView item = bytes(row);
    // A UTF-8 byte gives at most one unit.
    buffer.resize(item.size());
    if (isAscii(item)) {
        // Most links are ASCII: a unit a byte, without the decoder's set-up.
        char16_t *out = reinterpret_cast<char16_t *>(buffer.data());
        for (qsizetype i = 0; i < item.size(); ++i)
            out[i] = char16_t(uchar(item[i]));
    } else {
        buffer.truncate(TextCodec::decodeInto(item, TextEncoding::Utf8, buffer.data()));
    }
    return buffer;
}

void UrlItems::reserve(qsizetype bytes)
{
    m_text.reserve(largePageRoom(m_text.size() + bytes));
    preferLargePages(m_text.constData(), m_text.capacity());
    // URL lines are tens of bytes: room for a row each 16 bytes is ample.
    const qsizetype rows = m_spans.size() + bytes / 16;
    m_spans.reserve(largePageRoom(rows * qsizetype(sizeof(Span))) / qsizetype(sizeof(Span)));
    preferLargePages(m_spans.constData(), m_spans.capacity() * qsizetype(sizeof(Span)));
}

void UrlItems::appendBytes(QByteArrayView item)
{
    m_spans.append({m_text.size(), item.size()});
    m_text.append(item);
}

void UrlItems::append(QStringView item) { appendBytes(item.toUtf8()); }

void UrlItems::appendLines(QByteArrayView bytes, TextEncoding encoding, bool keepEmpty)
{
    // UTF-8 goes in as it is, whole; its lines are places in it. The code
    // page's line ends stay where they are in UTF-8.
    if (encoding != TextEncoding::Utf8) {
        appendLines(TextCodec::decodeAs(bytes, encoding).toUtf8(), TextEncoding::Utf8, keepEmpty);
        return;
    }
    const qsizetype base = m_text.size();
    m_text.append(bytes);
    const QByteArrayView text = QByteArrayView(m_text).sliced(base);
    const char *start = text.data();
    ForEachUrlFileLineBytes(text, keepEmpty,
                            [&](QByteArrayView line) { m_spans.append({base + (line.data() - start), line.size()}); });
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
        appendBytes(other.bytes(k));
}

void UrlItems::appendFrom(const UrlItems &source, qsizetype row)
{
    if (isEmpty() && m_text.constData() != source.m_text.constData())
        m_text = source.m_text;
    if (m_text.constData() == source.m_text.constData())
        m_spans.append(source.m_spans.at(row));
    else
        appendBytes(source.bytes(row));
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
        list.append(at(k));
    return list;
}

bool UrlItems::operator==(const UrlItems &other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype k = 0; k < size(); ++k)
        if (bytes(k) != other.bytes(k))
            return false;
    return true;
}
