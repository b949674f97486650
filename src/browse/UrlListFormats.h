#pragma once
// The three URL list formats as pure functions over bytes:
// - URL files: one "URL,comment" entry a line, CR LF line ends, an empty line at the end;
// - bookmark files: headerless 2048-byte records (description, then URL, 1024 bytes
//   each, NUL-padded);
// - the old browser INI lists, read only (ITEMn=title,URL and URLn=URL lines).
// Text is the single-byte Windows code page unless the bytes are valid UTF-8,
// or UTF-16 (LE or BE) when they start with its byte order mark (the reading
// is modUrlFiles'). A writer keeps the encoding it is given while the text
// fits it and falls back to UTF-8, so no character is ever dropped; and it
// writes bytes that read back as the same text: where the encoding's bytes
// would be taken for another one (a code page text that starts like a UTF-16
// mark or is valid UTF-8, a text that starts with U+FEFF without a mark), the
// list goes out as UTF-8 with its mark. In "URL,comment" the URL's own commas
// are written %2C and a line break inside a field is written as a blank, so each
// entry is one line that splits back into the same two fields.

#include "TextCodec.h"
#include "modLinkExtract.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct UrlEntry {
    QString URL;
    QString Comment;
    bool operator==(const UrlEntry &) const = default;
};

struct CelloBookmarkRecord {
    QString Description;
    QString URL;
    bool operator==(const CelloBookmarkRecord &) const = default;
};

// One field size for the records and for the links extracted from a page.
constexpr int CelloFieldSize = LinkFieldSize;
constexpr int CelloRecordSize = 2 * CelloFieldSize;

// Trims the line of blanks in place and splits it at its first comma: the text
// before it is the URL, the text after it the comment; without a comma both are
// the whole line. Neither part is trimmed further.
void SplitUrlLine(QString &line, QString &url, QString &comment);
// The same over a view, copying nothing.
void SplitUrlLine(QStringView line, QStringView &url, QStringView &comment);

// The lines of a text known to be in `encoding` (without BOM), handed one by
// one to `line`, valid for the call only: a line ends at CR, CR LF or LF, or
// at the end of the text; a line end at the very end starts no further line;
// empty lines are left out unless `keepEmpty`.
void ForEachUrlFileLine(QByteArrayView text, TextEncoding encoding, bool keepEmpty,
                        const std::function<void(QStringView)> &line);
// The same for a text already decoded: each line a view into `text`.
void ForEachUrlFileLine(QStringView text, bool keepEmpty, const std::function<void(QStringView)> &line);
// The same over the bytes of a UTF-8 or code page text, undecoded: line ends
// are the same bytes in either.
void ForEachUrlFileLineBytes(QByteArrayView text, bool keepEmpty, const std::function<void(QByteArrayView)> &line);

// One entry per line, empty lines included.
QList<UrlEntry> UrlEntriesFromLines(QStringList lines);
// The code page, for a list that was not read from a file.
constexpr TextFormat NewUrlListFormat{TextEncoding::Windows1252, false};

// Each row "URL,comment\r\n", then one more "\r\n". `urls` and `comments` are
// row-parallel (a missing comment is empty). Written in `format` when the
// text fits it, else in UTF-8.
QByteArray UrlFileBytes(const QStringList &urls, const QStringList &comments,
                        const TextFormat &format = NewUrlListFormat);

// Each item followed by "\r\n", then one more "\r\n".
QByteArray UrlListBytes(const QStringList &items, const TextFormat &format = NewUrlListFormat);

// Number of records a file of `size` bytes holds: size / 2048 rounded to the
// nearest whole number, a half to the even one (1024 -> 0, 3072 -> 2).
qint64 CelloRecordCount(qint64 size);
// The records of a bookmark file; a record that lies partly past the end is read
// as if NUL-filled. A field's text is what stands before its first NUL.
QList<CelloBookmarkRecord> CelloRecordsFromBytes(const QByteArray &bytes);
// The records as the file's bytes; each field is cut to 1024 bytes (on a
// character boundary) and padded with NUL bytes.
QByteArray CelloBytes(const QList<CelloBookmarkRecord> &records);
// Records from two row-parallel lists; nothing when their lengths differ.
std::optional<QList<CelloBookmarkRecord>> BuildCelloRecords(const QStringList &comments, const QStringList &urls);

// The INI list's lines: "ITEMn=title,URL" and "URLn=URL", any case.
void ParseMosaicItem(QString &line, QString &url, QString &title);
void ParseMosaicUrl(QString &line, QString &url, QString &title);
// The entries of the file's lines with a URL (title in Comment).
QList<UrlEntry> MosaicEntriesFromLines(const QStringList &lines);

// The entry item "URL,comment" (the URL's commas written %2C); a comment-less
// entry gives the URL alone when `commaOnlyWithComment`, else "URL,".
QString UrlEntryItem(const QString &url, const QString &comment, bool commaOnlyWithComment);
