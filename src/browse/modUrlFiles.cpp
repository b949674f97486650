#include "modUrlFiles.h"

#include "FileIO.h"
#include "UrlListLogic.h"
#include "modFileOps.h"
#include "modTextFilters.h"
#include "modUtilities.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <utility>

namespace {

// Where a piece of a list file may end: after its last line end that is known to
// be whole (a CR at the very end may still have its LF to come); 0 when none.
qsizetype pieceEnd(const char *data, qsizetype size)
{
    for (qsizetype i = size - 1; i >= 0; --i)
        if (data[i] == '\n' || (data[i] == '\r' && i < size - 1))
            return i + 1;
    return 0;
}

// "<path> can't be read as text.": a list that is not text is never shown as
// rows (nor written back over itself).
void refuseNotText(const QString &path)
{
    ShowErrorText(path + QStringLiteral(" can't be read as text."));
}

// The rest of a UTF-16 list after its first `held` bytes, as UTF-8; nothing
// after an error box. Such lists are rare and small: read whole.
std::optional<QByteArray> readUtf16List(const QString &path, QFile &file, QByteArray buffer, qsizetype held,
                                        const TextFormat &format)
{
    buffer.truncate(held);
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ShowErrorMessage(file.errorString());
        return std::nullopt;
    }
    buffer += rest;
    const std::optional<QString> text = TextCodec::decodeUtf16(TextCodec::textBytes(buffer, format), format.encoding);
    if (!text || text->contains(QChar(0))) {
        refuseNotText(path);
        return std::nullopt;
    }
    return text->toUtf8();
}

// The text of a list file handed to `piece` in pieces that end after a line
// end, as they are read: no piece cuts a line or a character, and a large file
// is never held whole. `restart` drops what was handed so far when the file
// turns out not to be UTF-8 and is read again. A list with a UTF-16 byte order
// mark is handed over as UTF-8 in one piece. A file that is not text (a NUL
// byte, broken UTF-16) is refused. False after an error box.
bool forEachPiece(const QString &path, TextFormat *format,
                  const std::function<void(QByteArrayView, TextEncoding)> &piece,
                  const std::function<void()> &restart)
{
    QString error;
    QFile file(path);
    if (!FileIO::openForReading(file, &error)) {
        ShowErrorMessage(error);
        return false;
    }
    enum class Known { Nothing, Utf8, CodePage } known = Known::Nothing;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qsizetype held = 0;
    for (;;) {
        if (held == buffer.size())
            buffer.resize(buffer.size() * 2); // a line longer than the buffer
        const qint64 n = file.read(buffer.data() + held, buffer.size() - held);
        if (n < 0) {
            ShowErrorMessage(file.errorString());
            return false;
        }
        const qsizetype total = held + n;
        if (known == Known::Nothing) {
            if (const std::optional<TextFormat> utf16 = TextCodec::utf16FormatOf(QByteArrayView(buffer).first(total))) {
                const std::optional<QByteArray> text = readUtf16List(path, file, buffer, total, *utf16);
                if (!text)
                    return false;
                if (format)
                    *format = *utf16;
                piece(*text, TextEncoding::Utf8);
                return true;
            }
        }
        const qsizetype cut = n == 0 ? total : pieceEnd(buffer.constData(), total);
        if (cut == 0 && n > 0) {
            held = total;
            continue;
        }
        const QByteArray bytes = QByteArray::fromRawData(buffer.constData(), cut);
        if (bytes.contains('\0')) {
            refuseNotText(path);
            return false;
        }
        QByteArrayView text = bytes;
        if (known == Known::Nothing) {
            const TextFormat found = TextCodec::formatOf(bytes);
            known = found.encoding == TextEncoding::Utf8 ? Known::Utf8 : Known::CodePage;
            text = TextCodec::textBytes(bytes, found);
            if (format)
                *format = found;
        } else if (known == Known::Utf8 && !TextCodec::isValidUtf8(bytes)) {
            // Not UTF-8 after all: the whole file is read again in the code page.
            known = Known::CodePage;
            if (format)
                *format = TextFormat{TextEncoding::Windows1252, false};
            restart();
            held = 0;
            if (!file.seek(0)) {
                ShowErrorMessage(file.errorString());
                return false;
            }
            continue;
        }
        piece(text, known == Known::Utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252);
        if (n == 0)
            return true;
        held = total - cut;
        std::memmove(buffer.data(), buffer.constData() + cut, size_t(held));
    }
}

// The lines of a list file (ForEachUrlFileLine), handed to `line` as the file
// is read in pieces (forEachPiece).
bool forEachLine(const QString &path, bool keepEmpty, TextFormat *format, const std::function<void(QStringView)> &line,
                 const std::function<void()> &restart)
{
    return forEachPiece(
        path, format,
        [keepEmpty, &line](QByteArrayView text, TextEncoding encoding) {
            ForEachUrlFileLine(text, encoding, keepEmpty, line);
        },
        restart);
}

std::optional<QStringList> readLines(const QString &path, bool keepEmpty, TextFormat *format = nullptr)
{
    QStringList lines;
    if (!forEachLine(
            path, keepEmpty, format, [&lines](QStringView line) { lines.append(line.toString()); },
            [&lines] { lines.clear(); }))
        return std::nullopt;
    return lines;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    WaitCursor wait;
    if (!FileIO::writeAll(path, bytes, error))
        return false;
    ReloadRewrittenFile(path);
    return true;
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
    std::optional<QStringList> lines = readLines(path, true, format);
    if (!lines)
        return std::nullopt;
    return UrlEntriesFromLines(std::move(*lines));
}

std::optional<QByteArray> ReadUrlFileLinkPage(const QString &path)
{
    WaitCursor wait;
    // Straight from the file's lines to the page, in UTF-8, the editor's own
    // form: no string per line or entry, and a UTF-8 file is never decoded.
    // A link is its line and a few characters more: room for about that is
    // made at once (kept modest for a huge file).
    QByteArray page;
    page.reserve(qMin<qint64>(QFileInfo(path).size() * 3 / 2, 64 * 1024 * 1024));
    const auto piece = [&page](QByteArrayView text, TextEncoding encoding) {
        QByteArray recoded;
        if (encoding != TextEncoding::Utf8) {
            recoded = TextCodec::decodeAs(text, encoding).toUtf8();
            text = recoded;
        }
        ForEachUrlFileLineBytes(text, true, [&page](QByteArrayView line) { AppendUrlLineLink(page, line); });
    };
    if (!forEachPiece(path, nullptr, piece, [&page] { page.clear(); }))
        return std::nullopt;
    return page;
}

UrlWriteResult WriteUrlFile(const QString &path, const QStringList &urls, const QStringList &comments,
                            const TextFormat &format)
{
    if (urls.isEmpty()
        && ShowMessage(MsgIcon::Question, MsgButtons::OKCancel,
                       QStringLiteral("There are no URLs to save.  Save the empty file?"),
                       QStringLiteral("MARKWELL - ") + path)
               == Answer::Cancel)
        return UrlWriteResult::Cancelled;
    QString error;
    if (!writeBytes(path, UrlFileBytes(urls, comments, format), &error)) {
        ShowErrorMessage(error);
        return UrlWriteResult::Failed;
    }
    return UrlWriteResult::Written;
}

int LoadUrlListFile(const QString &path, UrlItems &items, TextFormat *format)
{
    WaitCursor wait;
    // The pieces go into one text, whole: no string or copy per line.
    UrlItems added;
    // A byte gives at most one character; the room made at once stays modest.
    added.reserve(qMin<qint64>(QFileInfo(path).size(), 64 * 1024 * 1024));
    if (!forEachPiece(
            path, format,
            [&added](QByteArrayView text, TextEncoding encoding) { added.appendLines(text, encoding, false); },
            [&added] { added.clear(); }))
        return 0;
    items.append(added);
    return int(added.size());
}

bool SaveUrlListFile(const QString &path, const UrlItems &items, const TextFormat &format)
{
    QString error;
    if (!writeBytes(path, UrlListBytes(items.toStringList(), format), &error)) {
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
        items.append(UrlEntryItem(TrimBlanks(r.URL).toString(), TrimBlanks(r.Description).toString(), false));
    return int(records->size());
}

std::optional<QList<UrlEntry>> ReadMosaicIni(const QString &path)
{
    WaitCursor wait;
    const std::optional<QStringList> lines = readLines(path, true);
    if (!lines)
        return std::nullopt;
    return MosaicEntriesFromLines(*lines);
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
