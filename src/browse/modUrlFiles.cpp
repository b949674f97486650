#include "modUrlFiles.h"

#include "FileIO.h"
#include "UrlListLogic.h"
#include "modTextFilters.h"
#include "modUtilities.h"

#include <QFileInfo>

namespace {

std::optional<QByteArray> readBytes(const QString &path)
{
    QString error;
    std::optional<QByteArray> bytes = FileIO::readAll(path, &error);
    if (!bytes)
        ShowErrorMessage(error);
    return bytes;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    WaitCursor wait;
    return FileIO::writeAll(path, bytes, error);
}

} // namespace

void ShowNoUrlsFound(const QString &path)
{
    ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("No URLs found in file, ") + path + QLatin1Char('.'),
                QStringLiteral("MARKWELL"));
}

std::optional<QList<UrlEntry>> ReadUrlFile(const QString &path, TextFormat *format)
{
    WaitCursor wait;
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return std::nullopt;
    return UrlEntriesFromBytes(*bytes, format);
}

UrlWriteResult WriteUrlFile(const QString &path, const QStringList &urls, const QStringList &comments,
                            TextEncoding preferred)
{
    if (urls.isEmpty()
        && ShowMessage(MsgIcon::Question, MsgButtons::OKCancel,
                       QStringLiteral("There are no URLs to save.  Save the empty file?"),
                       QStringLiteral("MARKWELL - ") + path)
               == Answer::Cancel)
        return UrlWriteResult::Cancelled;
    QString error;
    if (!writeBytes(path, UrlFileBytes(urls, comments, preferred), &error)) {
        ShowErrorMessage(error);
        return UrlWriteResult::Failed;
    }
    return UrlWriteResult::Written;
}

int LoadUrlListFile(const QString &path, QStringList &items)
{
    WaitCursor wait;
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return 0;
    const QStringList added = UrlListItemsFromBytes(*bytes);
    AppendItems(items, added);
    return int(added.size());
}

bool SaveUrlListFile(const QString &path, const QStringList &items)
{
    QString error;
    if (!writeBytes(path, UrlListBytes(items), &error)) {
        ShowErrorMessage(error);
        return false;
    }
    return true;
}

std::optional<QList<CelloBookmarkRecord>> ReadCelloBookmarks(const QString &path)
{
    QString error;
    std::optional<QByteArray> bytes;
    {
        WaitCursor wait;
        bytes = FileIO::readAll(path, &error);
    }
    if (!bytes) {
        ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("Can't open file: ") + path, ProductTitle);
        return std::nullopt;
    }
    return CelloRecordsFromBytes(*bytes);
}

bool WriteCelloBookmarks(const QList<CelloBookmarkRecord> &records, const QString &path)
{
    QString error;
    if (writeBytes(path, CelloBytes(records), &error))
        return true;
    ShowMessage(MsgIcon::Critical, MsgButtons::OK,
                QStringLiteral("Error: ") + error + QStringLiteral("\r\n\r\nUnable to continue."),
                QStringLiteral("Save Cello Bookmark - File Error"));
    return false;
}

std::optional<QList<CelloBookmarkRecord>> BuildCelloRecordsChecked(const QStringList &comments,
                                                                   const QStringList &urls)
{
    std::optional<QList<CelloBookmarkRecord>> records = BuildCelloRecords(comments, urls);
    if (!records)
        ShowMessage(MsgIcon::Question, MsgButtons::OK, QStringLiteral("Unable to connect URLs and descriptions."),
                    QStringLiteral("Markwell Error"));
    return records;
}

int CelloFileToList(const QString &path, QStringList &items)
{
    const std::optional<QList<CelloBookmarkRecord>> records = ReadCelloBookmarks(path);
    if (!records)
        return 0;
    if (records->isEmpty()) {
        // An empty file is no news.
        if (QFileInfo(path).size() > 0)
            ShowNoUrlsFound(path);
        return 0;
    }
    WaitCursor wait;
    for (const CelloBookmarkRecord &r : *records)
        items.append(TrimBlanks(r.URL).toString() + QLatin1Char(',') + TrimBlanks(r.Description).toString());
    return int(records->size());
}

std::optional<QList<UrlEntry>> ReadMosaicIni(const QString &path)
{
    WaitCursor wait;
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return std::nullopt;
    return MosaicEntriesFromBytes(*bytes);
}

int MosaicFileToList(const QString &path, QStringList &items)
{
    const std::optional<QList<UrlEntry>> entries = ReadMosaicIni(path);
    if (!entries)
        return 0;
    WaitCursor wait;
    for (const UrlEntry &e : *entries)
        items.append(UrlEntryItem(e.URL, e.Comment, true));
    return int(entries->size());
}
