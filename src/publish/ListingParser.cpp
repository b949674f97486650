#include "ListingParser.h"

#include "FtpSession.h"

#include <QRegularExpression>

#include <cstring>

namespace {
// The date of a listing line in the forms servers send: "Jan  5 12:00",
// "Jan  5  2023", a month in the server's language ("Mär", "1月", "janv."),
// the day first ("5. Mär 12:00"), or ISO ("2024-01-05 12:00", with seconds
// and a zone when given).
#define LISTING_TIME R"((?:\d{1,2}:\d{2}(?::\d{2})?|\d{4}))"
#define LISTING_DATE                                                                                                   \
    R"((?:\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?(?: [+-]\d{4})?|)"                                     \
    R"([^\s\d]\S*\s+\d{1,2}\.?\s+)" LISTING_TIME R"(|)"                                                                 \
    R"(\d{1,2}\S*\s+\d{1,2}\.?\s+)" LISTING_TIME R"(|)"                                                                 \
    R"(\d{1,2}\.?\s+\S+\s+)" LISTING_TIME R"())"

// The fields before the name; the name is the rest of the line, as it is.
// Permissions, links, owner, (group,) size, date, one blank.
const QRegularExpression &unixFields()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^[-dlbcpsD][-rwxsStTl+.@]{9}\S*\s+\d+\s+\S+\s+(?:\S+\s+)?\d+\s+)" LISTING_DATE R"(\s)"));
    return re;
}
// Date, time, then "<DIR>" and the blanks that pad it to the name's column,
// or the size and one blank.
const QRegularExpression &dosFields()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:\d{2}-\d{2}-\d{2,4}|\d{4}-\d{2}-\d{2}|\d{2}/\d{2}/\d{2,4})\s+\d{1,2}:\d{2}(?::\d{2})?(?:\s?[AaPp][Mm])?\s+(?:(<DIR>)(?: {10}|\s+)|\d+\s))"));
    return re;
}
#undef LISTING_DATE
#undef LISTING_TIME

// Listings are bytes in no declared encoding. The fields are matched on a
// view that maps each byte to one character (Latin-1), so a name that is
// not UTF-8 reads as well as one that is; only the name becomes a string.
// Fields before a name never run this long: a longer line is still matched
// on its start alone, so no line costs more than this to match.
constexpr qsizetype FieldsWindow = 512;

struct ParsedLine {
    QByteArrayView name;
    bool folder = false;
    bool link = false;
};

ParsedLine parseLine(QByteArrayView line)
{
    ParsedLine out;
    const QString fields = QString::fromLatin1(line.first(std::min(line.size(), FieldsWindow)));
    if (const auto m = unixFields().match(fields); m.hasMatch()) {
        out.name = line.sliced(m.capturedEnd(0));
        out.folder = line.front() == 'd';
        out.link = line.front() == 'l';
        if (out.link) {
            const qsizetype arrow = out.name.indexOf(QByteArrayView(" -> "));
            if (arrow >= 0)
                out.name.truncate(arrow);
        }
    } else if (const auto d = dosFields().match(fields); d.hasMatch()) {
        out.name = line.sliced(d.capturedEnd(0));
        out.folder = d.hasCaptured(1);
    } else {
        // A form we don't know: the last word, as the oldest servers list.
        const qsizetype blank = line.lastIndexOf(' ');
        out.name = (blank < 0 ? line.sliced(1) : line.sliced(blank + 1)).trimmed();
        out.folder = line.front() == 'd' || line.indexOf(QByteArrayView("<DIR>")) >= 0;
    }
    return out;
}
} // namespace

bool IsSafeRemoteName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            return false;
    // A code unit is at most 3 bytes: only a long name needs counting.
    return name.size() * 3 <= MaxRemoteNameBytes || FtpSession::bytesOfName(name).size() <= MaxRemoteNameBytes;
}

QString UnsafeNameReasons()
{
    return QStringLiteral(" (a control character, \"/\" or \"\\\" in the name, or a name of more than %1 bytes)")
        .arg(MaxRemoteNameBytes);
}

RemoteListing ParseListing(const QByteArray &listing, bool hideDotFiles)
{
    RemoteListing out;
    QList<ListingEntry> files;
    const char *const data = listing.constData();
    const qsizetype size = listing.size();
    int entriesRead = 0;
    for (qsizetype start = 0; start < size;) {
        const auto *lf = static_cast<const char *>(std::memchr(data + start, '\n', size_t(size - start)));
        if (!lf)
            break;
        const qsizetype end = lf - data;
        QByteArrayView line(data + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || (line.size() >= 5 && qstrnicmp(line.data(), "total", 5) == 0))
            continue;
        // Each entry read counts, whether it is shown, hidden or refused.
        if (entriesRead++ == MaxListingEntries) {
            out.cut = true;
            break;
        }
        const ParsedLine parsed = parseLine(line);
        if (parsed.name == QByteArrayView(".") || parsed.name == QByteArrayView(".."))
            continue;
        // Longer than any file system allows: refused before it becomes a string.
        if (parsed.name.size() > MaxRemoteNameBytes) {
            ++out.refused;
            continue;
        }
        // Bytes that are not UTF-8 stay recoverable, so the file can be fetched back.
        const QString name = FtpSession::nameFromBytes(parsed.name);
        if (!IsSafeRemoteName(name)) {
            ++out.refused;
            continue;
        }
        if (hideDotFiles && name.startsWith(QLatin1Char('.')))
            continue;
        if (parsed.folder)
            out.entries.append({name, ListingEntry::Folder});
        else
            files.append({name, parsed.link ? ListingEntry::Link : ListingEntry::File});
    }
    out.entries += files;
    return out;
}
