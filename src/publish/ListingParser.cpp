#include "ListingParser.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// Permissions, links, owner, (group,) size, month, day, time or year, then the name.
const QRegularExpression &unixLine()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^[-dlbcpsD][-rwxsStTl+.@]{9}\S*\s+\d+\s+\S+\s+(?:\S+\s+)?\d+\s+[A-Za-z]{3}\s+\d{1,2}\s+(?:\d{1,2}:\d{2}|\d{4})\s(.*)$)"));
    return re;
}
// Date, time, "<DIR>" or size, then the name.
const QRegularExpression &dosLine()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\d{2}-\d{2}-\d{2,4}\s+\d{1,2}:\d{2}(?:[AaPp][Mm])?\s+(?:<DIR>|\d+)\s+(.*)$)"));
    return re;
}

QString nameOf(const QString &line, bool link)
{
    QString name;
    if (const auto m = unixLine().match(line); m.hasMatch())
        name = m.captured(1);
    else if (const auto d = dosLine().match(line); d.hasMatch())
        name = d.captured(1);
    else {
        const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
        name = blank < 0 ? line.mid(1) : line.mid(blank + 1);
    }
    if (link) {
        const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
        if (arrow >= 0)
            name.truncate(arrow);
    }
    return name.trimmed();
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
        const QString line = QString::fromUtf8(raw);
        if (line.left(5).toLower() == QLatin1String("total") || line.trimmed().isEmpty())
            continue;
        const bool link = line.startsWith(QLatin1Char('l'));
        const bool folder = line.startsWith(QLatin1Char('d')) || line.contains(QLatin1String("<DIR>"));
        const QString name = nameOf(line, link);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (!IsSafeRemoteName(name)) {
            ++out.refused;
            continue;
        }
        if (hideDotFiles && name.startsWith(QLatin1Char('.')))
            continue;
        if (folder)
            folders.append({name, ListingEntry::Folder});
        else
            files.append({name, link ? ListingEntry::Link : ListingEntry::File});
    }
    out.entries = folders + files;
    return out;
}
