#pragma once
// Reading and writing URL list files, with the program's messages. The formats
// themselves are in UrlListFormats.h.

#include "UrlItems.h"
#include "UrlListFormats.h"

#include <optional>

// The entries of a URL file, one per line; nothing after an error box.
// `format` gets the file's encoding, to write it back the same way.
std::optional<QList<UrlEntry>> ReadUrlFile(const QString &path, TextFormat *format = nullptr);
// The page of links (EntriesLinkPageText) of the URL file's entries, in
// UTF-8; nothing after an error box.
std::optional<QByteArray> ReadUrlFileLinkPage(const QString &path);

enum class UrlWriteResult { Written, Cancelled, Failed };
// Writes row-parallel URL and comment lists as a URL file. An empty list is
// written only when the user confirms. A failed write is reported and leaves the
// old file whole.
// A list is written back in the format it was read in.
UrlWriteResult WriteUrlFile(const QString &path, const QStringList &urls, const QStringList &comments,
                            const TextFormat &format = NewUrlListFormat);

// Appends every non-empty line of the file to `items`; returns how many.
// `format` gets the file's encoding, to write it back the same way.
int LoadUrlListFile(const QString &path, UrlItems &items, TextFormat *format = nullptr);
// Writes the items as a URL file; false after an error box.
bool SaveUrlListFile(const QString &path, const UrlItems &items, const TextFormat &format = NewUrlListFormat);

// The records of a bookmark file; nothing after an error box.
std::optional<QList<CelloBookmarkRecord>> ReadCelloBookmarks(const QString &path);
// Replaces the file by the records; false after an error box.
bool WriteCelloBookmarks(const QList<CelloBookmarkRecord> &records, const QString &path);
// BuildCelloRecords that tells the user when it refuses.
std::optional<QList<CelloBookmarkRecord>> BuildCelloRecordsChecked(const QStringList &comments,
                                                                   const QStringList &urls);
// Appends "URL,description" per record to `items`; returns the number of records.
int CelloFileToList(const QString &path, QStringList &items);

// The entries of an old browser INI list; nothing after an error box.
std::optional<QList<UrlEntry>> ReadMosaicIni(const QString &path);
// Appends "URL" or "URL,title" per entry to `items`; returns how many.
int MosaicFileToList(const QString &path, QStringList &items);

// "No URLs found in file, <path>."
void ShowNoUrlsFound(const QString &path);
