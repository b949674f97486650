#pragma once
// What the URL lists do with their entry items ("URL,comment"), free of widgets:
// link tags, the views of a list, the text a transfer inserts and the search.

#include "UrlItems.h"
#include "UrlListFormats.h"

#include <QList>
#include <QString>
#include <QStringList>

// <a href="URL">text</a>; line ends and blanks at the text's end go, and the
// URL is written through EscapeAttributeValue so it can't leave the attribute.
QString MakeLinkTag(const QString &url, const QString &text);
// The item split at its first comma and made a link tag.
QString UrlLineToLinkTag(const QString &item);

enum class UrlView { Urls, Comments, Both };
// The URL part, comment part or whole of the item.
QStringView UrlViewPart(QStringView item, UrlView view);

enum class TransferPart { UrlOnly, CommentOnly, Both, SelectionAsComment };
struct TransferOptions {
    TransferPart part = TransferPart::Both;
    bool convertToHtml = false;
    bool addNewline = true;
};
// The text one item gives; `selection` is the document's selected text.
QString TransferTextOfItem(const QString &item, const TransferOptions &options, const QString &selection);
// The texts of the rows, in row order.
QString BuildTransferText(const UrlItems &items, QList<int> rows, const TransferOptions &options,
                          const QString &selection);

// The items whose part (UrlViewPart) holds (or, with `containing` false,
// lacks) `text`, in order.
UrlItems UrlSearchMatch(const UrlItems &items, UrlView part, const QString &text, Qt::CaseSensitivity cs,
                        bool containing);

struct UrlSearchQuery {
    enum class Field { Urls, Comments, Either };
    enum class Logic { And, Or, Ignore };
    Field field = Field::Either;
    QString text1, text2;
    bool containing1 = true, containing2 = true;
    Logic logic = Logic::Ignore;
    bool caseSensitive = false;
};
struct UrlSearchResult {
    enum class Missing { None, Text1, Text2 };
    Missing missing = Missing::None;
    UrlItems items; // with Text2 missing: the first text's result
};
// Searches the items as received. "Or" appends the items that satisfy the second
// text after the first result, so an item satisfying both is listed twice.
UrlSearchResult RunUrlSearch(const UrlItems &received, const UrlSearchQuery &query);

// Entry items of a URL file's or INI list's entries: URL and comment trimmed of
// blanks, an empty comment replaced by the URL, entries without URL left out.
QStringList UrlEntriesToItems(const QList<UrlEntry> &entries);
// Entry items of bookmark records, one per record, trailing blanks removed.
QStringList CelloRecordsToItems(const QList<CelloBookmarkRecord> &records);
// A page of links: each item's link tag followed by the separator and a line end.
QString LinkPageText(const QStringList &items, const QString &separator = QStringLiteral("<P>"));
// The same page made straight from a list file's entries, as of their items.
QString EntriesLinkPageText(const QList<UrlEntry> &entries);
// Appends the link of one URL file line (split as SplitUrlLine does) as
// EntriesLinkPageText makes it, both in UTF-8: a page of many megabytes is
// made in the editor's own form.
void AppendUrlLineLink(QByteArray &page, QByteArrayView line);
