#include "UrlListLogic.h"

#include "AttributeText.h"
#include "TextMatcher.h"
#include "UrlListFormats.h"
#include "modTextFilters.h"

#include <algorithm>

QString MakeLinkTag(const QString &url, const QString &text)
{
    QString t = text;
    while (t.endsWith(QLatin1Char('\r')) || t.endsWith(QLatin1Char('\n'))) {
        t.chop(1);
        t = TrimBlanks(t).toString();
    }
    t = TrimBlanks(t).toString();
    return QStringLiteral("<a href=\"") + EscapeAttributeValue(url) + QStringLiteral("\">") + t + QStringLiteral("</a>");
}

QString UrlLineToLinkTag(const QString &item)
{
    QString line = item, url, comment;
    SplitUrlLine(line, url, comment);
    return MakeLinkTag(url, comment);
}

QStringList UrlViewRows(const QStringList &items, UrlView view)
{
    if (view == UrlView::Both)
        return items;
    QStringList rows;
    rows.reserve(items.size());
    for (QString line : items) {
        QString url, comment;
        SplitUrlLine(line, url, comment);
        rows.append(view == UrlView::Urls ? url : comment);
    }
    return rows;
}

QString TransferTextOfItem(const QString &item, const TransferOptions &o, const QString &selection)
{
    QString line = item, url, comment;
    SplitUrlLine(line, url, comment);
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
    if (o.part == TransferPart::SelectionAsComment)
        return MakeLinkTag(asideUrl, selection);
    if (o.convertToHtml)
        text = MakeLinkTag(url, comment);
    if (o.addNewline)
        text += QLatin1String("\r\n");
    return text;
}

QString BuildTransferText(const QStringList &items, QList<int> rows, const TransferOptions &options,
                          const QString &selection)
{
    std::sort(rows.begin(), rows.end());
    QString text;
    for (int row : rows)
        if (row >= 0 && row < items.size())
            text += TransferTextOfItem(items.at(row), options, selection);
    return text;
}

QStringList UrlSearchMatch(const QStringList &parts, const QStringList &full, const QString &text,
                           Qt::CaseSensitivity cs, bool containing)
{
    QStringList result;
    // One matcher for all items: no case folding or table set-up per item.
    const TextMatcher matcher(text, cs);
    const qsizetype n = std::min(parts.size(), full.size());
    for (qsizetype k = 0; k < n; ++k)
        if ((matcher.indexIn(QStringView(parts.at(k))) >= 0) == containing)
            result.append(full.at(k));
    return result;
}

namespace {

QStringList searchParts(const QStringList &items, UrlSearchQuery::Field field)
{
    switch (field) {
    case UrlSearchQuery::Field::Urls:
        return UrlViewRows(items, UrlView::Urls);
    case UrlSearchQuery::Field::Comments:
        return UrlViewRows(items, UrlView::Comments);
    case UrlSearchQuery::Field::Either:
        break;
    }
    return items;
}

} // namespace

UrlSearchResult RunUrlSearch(const QStringList &received, const UrlSearchQuery &q)
{
    UrlSearchResult r;
    if (TrimBlanks(q.text1).isEmpty()) {
        r.missing = UrlSearchResult::Missing::Text1;
        r.items = received;
        return r;
    }
    const Qt::CaseSensitivity cs = q.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    r.items = UrlSearchMatch(searchParts(received, q.field), received, q.text1, cs, q.containing1);
    if (q.logic == UrlSearchQuery::Logic::Ignore)
        return r;
    if (TrimBlanks(q.text2).isEmpty()) {
        r.missing = UrlSearchResult::Missing::Text2;
        return r;
    }
    if (q.logic == UrlSearchQuery::Logic::And) {
        if (!r.items.isEmpty())
            r.items = UrlSearchMatch(searchParts(r.items, q.field), r.items, q.text2, cs, q.containing2);
    } else {
        r.items += UrlSearchMatch(searchParts(received, q.field), received, q.text2, cs, q.containing2);
    }
    return r;
}

void AppendItems(QStringList &list, const QStringList &added)
{
    if (list.isEmpty())
        list = added;
    else
        list += added;
}

void RemoveRows(QStringList &list, QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // One pass keeps the removal of many rows from a long list quick.
    QStringList kept;
    kept.reserve(list.size() - rows.size());
    qsizetype next = 0;
    for (qsizetype k = 0; k < list.size(); ++k) {
        if (next < rows.size() && rows.at(next) == k) {
            ++next;
            continue;
        }
        kept.append(list.at(k));
    }
    list = kept;
}

namespace {

QString trimEnd(const QString &text)
{
    qsizetype n = text.size();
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
        const QString url = TrimBlanks(e.URL).toString();
        QString comment = TrimBlanks(e.Comment).toString();
        if (comment.isEmpty())
            comment = url;
        if (!url.isEmpty())
            items.append(UrlEntryItem(url, comment, false));
    }
    return items;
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
    QString text;
    for (const QString &item : items)
        text += UrlLineToLinkTag(item) + separator + QStringLiteral("\r\n");
    return text;
}
