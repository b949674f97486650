#pragma once
// Link extraction: the anchors with an address in an HTML text, each as the
// entry "address" or "address,link text".

#include "modTextFilters.h"

#include <QString>
#include <QStringList>

// An entry's address and link text are each cut to this many characters, the
// field size of the URL list formats (CelloFieldSize is this one): anchors without their own "</A>" each
// take the text up to the one that follows, and a page of many would
// otherwise give entries of the whole page each.
constexpr int LinkFieldSize = 1024;

// Searches `text` from `start` (0-based) for the next "<A HREF" anchor (one
// blank between A and HREF, any case) with a ">" and a "</A>" after it.
// Returns 0 when there is none (`entry` is then empty); else sets `entry` and
// returns the position to search on from. A link whose address and text are
// both empty gives an empty entry with a result above 0.
int FindNextLink(const QString &text, QString &entry, int start);

// Every link's entry, in order. Nothing when the progress says stop; then
// `list` holds the entries found so far.
std::optional<int> CollectLinks(const QString &text, QStringList &list, FilterProgress *progress = nullptr);

// The entries of the trimmed text, each followed by "\r\n" (the filter
// "ExtractLinks"). Nothing when the progress says stop.
FilterOutput ExtractLinksText(const QString &text, FilterProgress *progress = nullptr);

// Hands on the entries of a file's links, each cleaned of control characters,
// tabs and line ends, pumping events once per block of the text. A link
// across blocks is found like any other. Returns false when the file can't be read.
class LinkSink {
public:
    virtual ~LinkSink() = default;
    // One link's entry; `total` counts the links so far.
    virtual void link(const QString &entry, int total) = 0;
};
constexpr int LinkBlockSize = 30000;
bool ExtractLinksFromText(const QString &text, LinkSink &sink, int blockSize = LinkBlockSize);

// The address as the first field of an "address,text" entry: each comma in it
// written %2C, so the entry splits back at its first comma into the same two fields.
QString EntryAddress(const QString &address);

// The text cut before its first NUL (and trimmed); unchanged without a NUL.
QString TrimAtNul(const QString &text);

// Reads `path` and puts its links into new document windows of about 29696
// characters each, counting them in the progress window. Returns the total.
int ExtractLinksFromFile(const QString &path);

// Registers the filter and the command that extracts the links of a file.
void RegisterLinkExtraction();
