#include "ListingParser.h"

#include "FtpSession.h"

#include <QRegularExpression>
#include <QStringList>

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

// Permissions, links, owner, (group,) size, date, one blank, then the name as it is.
const QRegularExpression &unixLine()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^[-dlbcpsD][-rwxsStTl+.@]{9}\S*\s+\d+\s+\S+\s+(?:\S+\s+)?\d+\s+)" LISTING_DATE R"(\s(.*)$)"));
    return re;
}
// Date, time, then "<DIR>" or the size, then the name.
const QRegularExpression &dosLine()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:\d{2}-\d{2}-\d{2,4}|\d{4}-\d{2}-\d{2}|\d{2}/\d{2}/\d{2,4})\s+\d{1,2}:\d{2}(?::\d{2})?(?:\s?[AaPp][Mm])?\s+(?:(<DIR>)\s+|\d+\s)(.*)$)"));
    return re;
}
#undef LISTING_DATE
#undef LISTING_TIME

struct ParsedLine {
    QString name;
    bool folder = false;
    bool link = false;
};

ParsedLine parseLine(const QString &line)
{
    ParsedLine out;
    if (const auto m = unixLine().match(line); m.hasMatch()) {
        out.name = m.captured(1);
        out.folder = line.startsWith(QLatin1Char('d'));
        out.link = line.startsWith(QLatin1Char('l'));
        if (out.link) {
            const qsizetype arrow = out.name.indexOf(QLatin1String(" -> "));
            if (arrow >= 0)
                out.name.truncate(arrow);
        }
    } else if (const auto d = dosLine().match(line); d.hasMatch()) {
        out.name = d.captured(2);
        out.folder = d.hasCaptured(1);
    } else {
        // A form we don't know: the last word, as the oldest servers list.
        const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
        out.name = (blank < 0 ? line.mid(1) : line.mid(blank + 1)).trimmed();
        out.folder = line.startsWith(QLatin1Char('d')) || line.contains(QLatin1String("<DIR>"));
    }
    return out;
}
} // namespace

bool IsSafeRemoteName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0) || c == QLatin1Char('\r')
            || c == QLatin1Char('\n'))
            return false;
    return true;
}

RemoteListing ParseListing(const QByteArray &listing, bool hideDotFiles)
{
    RemoteListing out;
    QList<ListingEntry> folders, files;
    qsizetype start = 0;
    for (qsizetype end = listing.indexOf('\n'); end >= 0; start = end + 1, end = listing.indexOf('\n', start)) {
        QByteArray raw = listing.mid(start, end - start);
        if (raw.endsWith('\r'))
            raw.chop(1);
        // Bytes that are not UTF-8 stay recoverable, so the file can be fetched back.
        const QString line = FtpSession::nameFromBytes(raw);
        if (line.left(5).toLower() == QLatin1String("total") || line.trimmed().isEmpty())
            continue;
        const ParsedLine parsed = parseLine(line);
        if (parsed.name == QLatin1String(".") || parsed.name == QLatin1String(".."))
            continue;
        if (!IsSafeRemoteName(parsed.name)) {
            ++out.refused;
            continue;
        }
        if (hideDotFiles && parsed.name.startsWith(QLatin1Char('.')))
            continue;
        if (parsed.folder)
            folders.append({parsed.name, ListingEntry::Folder});
        else
            files.append({parsed.name, parsed.link ? ListingEntry::Link : ListingEntry::File});
    }
    out.entries = folders + files;
    return out;
}
