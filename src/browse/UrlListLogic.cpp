/*
 * Turns entry items ("URL,comment") into HTML link tags, link pages, transfer text and search
 * results. Each item is split at its first comma with SplitUrlLine, and appendLinkTag writes every
 * anchor for MakeLinkTag, UrlLineToLinkTag, LinkPageText and the entry pages. The search runs one
 * TextMatcher per text over a UrlItems list, and RunUrlSearch joins two such passes by And or Or.
 * AppendUrlLineLink builds the same link as appendEntryLink, but over UTF-8 bytes, for very large
 * pages.
 */
#include "UrlListLogic.h"

#include "AttributeText.h"
#include "TextMatcher.h"
#include "UrlListFormats.h"
#include "modLinkExtract.h"
#include "modTextFilters.h"

#include <algorithm>
#include <cstring>

namespace {

void appendLinkTag(QString &out, QStringView url, QStringView text)
{
    // Each trailing CR or LF that is chopped is followed by a trim, so "text \r\n \r" loses every
    // trailing line end and blank; the trim after the loop covers a text with no line end and its
    // leading blanks.
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
        text = TrimBlanks(text);
    }
    text = TrimBlanks(text);
    out += QStringView(u"<a href=\"");
    // Only the URL is escaped; the text goes into the tag as it stands.
    AppendAttributeValue(out, url);
    out += QStringView(u"\">");
    out += text;
    out += QStringView(u"</a>");
}

} // namespace

QString MakeLinkTag(const QString &url, const QString &text)
{
    QString tag;
    appendLinkTag(tag, url, text);
    return tag;
}

QString UrlLineToLinkTag(const QString &item)
{
    QStringView url, comment;
    SplitUrlLine(QStringView(item), url, comment);
    QString tag;
    appendLinkTag(tag, url, comment);
    return tag;
}

QStringView UrlViewPart(QStringView item, UrlView view)
{
    if (view == UrlView::Both)
        return item;
    QStringView url, comment;
    SplitUrlLine(item, url, comment);
    return view == UrlView::Urls ? url : comment;
}

QString TransferTextOfItem(const QString &item, const TransferOptions &o, const QString &selection)
{
    QString line = item, url, comment;
    SplitUrlLine(line, url, comment);
    // The URL as split, kept for the selection link; the cases below clear the part they leave
    // out, so with convertToHtml CommentOnly gives an empty href and UrlOnly an empty link text.
    const QString asideUrl = url;
    QString text;
    switch (o.part) {
    case TransferPart::UrlOnly:
        text = url;
        comment.clear();
        break;
    case TransferPart::CommentOnly:
        text = comment;
        url.clear();
        break;
    case TransferPart::Both:
    case TransferPart::SelectionAsComment:
        text = line;
        break;
    }
    // The selection link takes neither convertToHtml nor addNewline: its text is the item's URL
    // and the selection as one tag, with no line end.
    if (o.part == TransferPart::SelectionAsComment)
        return MakeLinkTag(asideUrl, selection);
    if (o.convertToHtml)
        text = MakeLinkTag(url, comment);
    if (o.addNewline)
        text += QLatin1String("\r\n");
    return text;
}

QString BuildTransferText(const UrlItems &items, QList<int> rows, const TransferOptions &options,
                          const QString &selection)
{
    // The copy is sorted so the text follows row order whatever the selection order was; rows out
    // of range are skipped, and a row given twice is written twice.
    std::sort(rows.begin(), rows.end());
    QString text;
    for (int row : rows)
        if (row >= 0 && row < items.size())
            text += TransferTextOfItem(items.at(row), options, selection);
    return text;
}

UrlItems UrlSearchMatch(const UrlItems &items, UrlView part, const QString &text, Qt::CaseSensitivity cs,
                        bool containing)
{
    UrlItems result;
    // One matcher for all items: no case folding or table set-up per item;
    // one buffer for the item being read.
    const TextMatcher matcher(text, cs);
    QString buffer;
    for (qsizetype k = 0; k < items.size(); ++k)
        if ((matcher.indexIn(UrlViewPart(items.at(k, buffer), part)) >= 0) == containing)
            result.appendFrom(items, k);
    return result;
}

UrlSearchResult RunUrlSearch(const UrlItems &received, const UrlSearchQuery &q)
{
    UrlSearchResult r;
    // A blank first text searches nothing: every received item comes back, with Text1 reported
    // missing.
    if (TrimBlanks(q.text1).isEmpty()) {
        r.missing = UrlSearchResult::Missing::Text1;
        r.items = received;
        return r;
    }
    const Qt::CaseSensitivity cs = q.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const UrlView part = q.field == UrlSearchQuery::Field::Urls       ? UrlView::Urls
                         : q.field == UrlSearchQuery::Field::Comments ? UrlView::Comments
                                                                      : UrlView::Both;
    r.items = UrlSearchMatch(received, part, q.text1, cs, q.containing1);
    if (q.logic == UrlSearchQuery::Logic::Ignore)
        return r;
    // Only checked when a second text is in use; the first text's result is kept and Text2 is
    // reported missing.
    if (TrimBlanks(q.text2).isEmpty()) {
        r.missing = UrlSearchResult::Missing::Text2;
        return r;
    }
    // And narrows the first result, skipped when it is already empty; Or searches the received
    // items again and appends to the first result.
    if (q.logic == UrlSearchQuery::Logic::And) {
        if (!r.items.isEmpty())
            r.items = UrlSearchMatch(r.items, part, q.text2, cs, q.containing2);
    } else {
        r.items.append(UrlSearchMatch(received, part, q.text2, cs, q.containing2));
    }
    return r;
}

namespace {

QString trimEnd(const QString &text)
{
    qsizetype n = text.size();
    // Only the space character is removed, not other blanks.
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

} // namespace

QStringList UrlEntriesToItems(const QList<UrlEntry> &entries)
{
    QStringList items;
    items.reserve(entries.size());
    for (const UrlEntry &e : entries) {
        const QString url = TrimmedBlanks(e.URL);
        const QString comment = TrimmedBlanks(e.Comment);
        if (!url.isEmpty())
            items.append(UrlEntryItem(url, comment.isEmpty() ? url : comment, false));
    }
    return items;
}

namespace {

void appendEntryLink(QString &page, QStringView url, QStringView comment)
{
    url = TrimBlanks(url);
    comment = TrimBlanks(comment);
    if (url.isEmpty())
        return;
    // Commas in the URL are written %2C by EntryAddress so the href matches the item; a URL
    // without commas skips the conversion and the copy.
    if (url.contains(QLatin1Char(',')))
        appendLinkTag(page, EntryAddress(url.toString()), comment.isEmpty() ? url : comment);
    else
        appendLinkTag(page, url, comment.isEmpty() ? url : comment);
    page += QStringView(u"<P>\r\n");
}

} // namespace

QString EntriesLinkPageText(const QList<UrlEntry> &entries)
{
    qsizetype size = 0;
    for (const UrlEntry &e : entries)
        size += e.URL.size() + e.Comment.size() + 20;
    QString text;
    text.reserve(size);
    for (const UrlEntry &e : entries)
        appendEntryLink(text, e.URL, e.Comment);
    return text;
}

namespace {

QByteArrayView trimSpaces(QByteArrayView text)
{
    // Only space bytes are trimmed, matching trimEnd rather than TrimBlanks.
    while (text.startsWith(' '))
        text = text.sliced(1);
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

// Appends the parts with one growth and plain copies: appended one by one,
// each part costs more than its bytes in a page of a hundred thousand links.
void appendParts(QByteArray &out, std::initializer_list<QByteArrayView> parts)
{
    qsizetype size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    qsizetype at = out.size();
    // One resize for all parts; data() is taken after it, so the copies land in the grown buffer.
    out.resize(at + size);
    char *to = out.data();
    for (const QByteArrayView part : parts) {
        std::memcpy(to + at, part.data(), size_t(part.size()));
        at += part.size();
    }
}

} // namespace

void AppendUrlLineLink(QByteArray &page, QByteArrayView line)
{
    // appendEntryLink's steps over the bytes. A line has no line end in it and
    // its URL ends at the first comma, so it never takes EntryAddress.
    line = trimSpaces(line);
    const qsizetype comma = line.indexOf(',');
    // As in SplitUrlLine, a line without a comma is both the URL and the comment.
    const QByteArrayView url = trimSpaces(comma >= 0 ? line.first(comma) : line);
    const QByteArrayView comment = trimSpaces(comma >= 0 ? line.sliced(comma + 1) : line);
    if (url.isEmpty())
        return;
    const QByteArrayView text = comment.isEmpty() ? url : comment;
    // Nearly every URL is copied as it is: without a string made for the
    // rare one that changes, a page of a hundred thousand links is made in
    // under a third of the time.
    if (std::none_of(url.begin(), url.end(), [](char c) { return c == '"' || c == '&'; })) {
        appendParts(page, {"<a href=\"", url, "\">", text, "</a><P>\r\n"});
        return;
    }
    // The URL takes a round trip through UTF-16 for escaping, and only when it holds '"' or '&';
    // the text is copied unescaped, as appendLinkTag does.
    const QByteArray escaped = EscapeAttributeValue(QString::fromUtf8(url)).toUtf8();
    appendParts(page, {"<a href=\"", escaped, "\">", text, "</a><P>\r\n"});
}

QStringList CelloRecordsToItems(const QList<CelloBookmarkRecord> &records)
{
    QStringList items;
    items.reserve(records.size());
    for (const CelloBookmarkRecord &r : records)
        items.append(UrlEntryItem(trimEnd(r.URL), trimEnd(r.Description), false));
    return items;
}

QString LinkPageText(const QStringList &items, const QString &separator)
{
    // One string, grown once: a tag is its item and a few characters more.
    qsizetype size = 0;
    for (const QString &item : items)
        size += item.size() + 20 + separator.size();
    QString text;
    text.reserve(size);
    for (const QString &item : items) {
        QStringView url, comment;
        SplitUrlLine(QStringView(item), url, comment);
        appendLinkTag(text, url, comment);
        // With the default separator each tag ends "</a><P>\r\n".
        text += separator;
        text += QLatin1String("\r\n");
    }
    return text;
}
