#include "UrlListFormats.h"

#include "modLinkExtract.h"
#include "modTextFilters.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const QChar Comma = QLatin1Char(',');
const QChar Quote = QLatin1Char('"');

QByteArray encodeText(const QString &text, const TextFormat &format)
{
    if (std::optional<QByteArray> bytes = TextCodec::encode(text, format))
        return *bytes;
    // A character the code page can't hold: the whole file goes out as UTF-8.
    return text.toUtf8();
}

// Whether the reader takes the bytes, written in `format`, for that format's text.
bool readsBackAsWritten(QByteArrayView bytes, const TextFormat &format)
{
    if (TextCodec::isUtf16(format.encoding))
        return true;
    if (TextCodec::utf16FormatOf(bytes))
        return false;
    if (format.encoding == TextEncoding::Windows1252)
        return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })
            || !TextCodec::isValidUtf8(bytes);
    // A leading mark is the file's, not the text's.
    return format.bom || !bytes.startsWith("\xEF\xBB\xBF");
}

// A list file's bytes (see the header).
QByteArray listFileBytes(const QString &text, const TextFormat &format)
{
    TextFormat written = format;
    std::optional<QByteArray> bytes = TextCodec::encode(text, format);
    if (!bytes) {
        written = TextFormat{TextEncoding::Utf8, false};
        bytes = text.toUtf8();
    }
    if (readsBackAsWritten(*bytes, written))
        return *bytes;
    return TextCodec::utf8File(text.toUtf8(), TextFormat{TextEncoding::Utf8, true});
}

QString stripOneQuotePair(QString value)
{
    if (value.startsWith(Quote))
        value.remove(0, 1);
    if (value.endsWith(Quote))
        value.chop(1);
    return value;
}

// The value after the first "=" of the trimmed line, trimmed; nothing when there
// is no "=" or it ends the line.
std::optional<QString> iniValue(QString &line)
{
    line = TrimBlanks(line).toString();
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || eq == line.size() - 1)
        return std::nullopt;
    return TrimBlanks(QStringView(line).mid(eq + 1)).toString();
}

// The field's bytes up to its first NUL, cut to at most `size` bytes without
// splitting a character, then padded with NUL bytes.
QByteArray cutField(const QString &text)
{
    QByteArray bytes = encodeText(text, NewUrlListFormat);
    if (bytes.size() > CelloFieldSize) {
        qsizetype cut = CelloFieldSize;
        // A UTF-8 continuation byte never starts a character.
        if (!TextCodec::canEncode(text, TextEncoding::Windows1252))
            while (cut > 0 && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
                --cut;
        bytes.truncate(cut);
    }
    bytes.append(QByteArray(CelloFieldSize - bytes.size(), '\0'));
    return bytes;
}

// A field of a one-line entry: CR LF, CR and LF each become one blank.
void appendOneLine(QString &out, const QString &field)
{
    const qsizetype from = out.size();
    out += field;
    for (qsizetype i = from; i < out.size(); ++i) {
        if (out.at(i) == QLatin1Char('\r') && i + 1 < out.size() && out.at(i + 1) == QLatin1Char('\n'))
            out.remove(i + 1, 1);
        if (out.at(i) == QLatin1Char('\r') || out.at(i) == QLatin1Char('\n'))
            out[i] = QLatin1Char(' ');
    }
}

QString fieldText(QByteArrayView field)
{
    const qsizetype nul = field.indexOf('\0');
    return TextCodec::decode(field.first(nul < 0 ? field.size() : nul).toByteArray()).text;
}

} // namespace

void SplitUrlLine(QString &line, QString &url, QString &comment)
{
    line = TrimmedBlanks(line);
    const qsizetype comma = line.indexOf(Comma);
    if (comma >= 0) {
        url = line.left(comma);
        comment = line.mid(comma + 1);
    } else {
        url = line;
        comment = line;
    }
}

void SplitUrlLine(QStringView line, QStringView &url, QStringView &comment)
{
    line = TrimBlanks(line);
    const qsizetype comma = line.indexOf(Comma);
    url = comma >= 0 ? line.first(comma) : line;
    comment = comma >= 0 ? line.sliced(comma + 1) : line;
}

void ForEachUrlFileLine(QByteArrayView text, TextEncoding encoding, bool keepEmpty,
                        const std::function<void(QStringView)> &line)
{
    // The piece is decoded in one go (a decoder per line costs more than the
    // line) and cut at CR, CR LF and LF, which stand where they stood in the bytes.
    const QString decoded = TextCodec::decodeAs(text, encoding);
    ForEachUrlFileLine(QStringView(decoded), keepEmpty, line);
}

namespace {

// Hands `line` the bounds of each line of the units: a line ends at CR, CR LF or
// LF, or at the end; `next(from, c)` is where the next `c` stands at or after
// `from` (the size when none does).
template <typename Unit, typename Next, typename Line>
void cutLines(const Unit *units, qsizetype size, bool keepEmpty, Next next, Line line)
{
    qsizetype p = 0;
    qsizetype cr = next(0, Unit('\r')), lf = next(0, Unit('\n'));
    while (p < size) {
        const qsizetype eol = std::min(cr, lf);
        if (keepEmpty || eol > p)
            line(p, eol - p);
        if (eol == size)
            break;
        p = eol + 1;
        if (units[eol] == Unit('\r') && p < size && units[p] == Unit('\n'))
            ++p;
        if (cr < p)
            cr = next(p, Unit('\r'));
        if (lf < p)
            lf = next(p, Unit('\n'));
    }
}

} // namespace

void ForEachUrlFileLine(QStringView all, bool keepEmpty, const std::function<void(QStringView)> &line)
{
    const qsizetype size = all.size();
    // memchr over the units' bytes: far quicker than a unit at a time; a hit
    // in the high byte of another unit is passed over.
    const char *const bytes = reinterpret_cast<const char *>(all.utf16());
    const auto next = [bytes, &all, size](qsizetype from, char16_t c) {
        qsizetype at = 2 * from;
        while (at < 2 * size) {
            const void *hit = std::memchr(bytes + at, c, size_t(2 * size - at));
            if (!hit)
                break;
            const qsizetype byte = static_cast<const char *>(hit) - bytes;
            if (byte % 2 == 0 && all[byte / 2] == c)
                return byte / 2;
            at = byte + 1;
        }
        return size;
    };
    cutLines(all.utf16(), size, keepEmpty, next,
             [&](qsizetype from, qsizetype length) { line(all.sliced(from, length)); });
}

void ForEachUrlFileLineBytes(QByteArrayView text, bool keepEmpty, const std::function<void(QByteArrayView)> &line)
{
    const char *const bytes = text.data();
    const qsizetype size = text.size();
    const auto next = [bytes, size](qsizetype from, char c) {
        const void *hit = std::memchr(bytes + from, c, size_t(size - from));
        return hit ? static_cast<const char *>(hit) - bytes : size;
    };
    cutLines(bytes, size, keepEmpty, next,
             [&](qsizetype from, qsizetype length) { line(text.sliced(from, length)); });
}

QList<UrlEntry> UrlEntriesFromLines(QStringList lines)
{
    QList<UrlEntry> entries;
    entries.reserve(lines.size());
    for (QString &line : lines) {
        QStringView url, comment;
        SplitUrlLine(QStringView(line), url, comment);
        UrlEntry e;
        e.Comment = comment.size() == line.size() ? line : comment.toString();
        // The URL starts most lines: a line of our own is cut down to it
        // in place rather than copied.
        if (url.constData() == line.constData()) {
            line.truncate(url.size());
            e.URL = std::move(line);
        } else {
            e.URL = url.toString();
        }
        entries.append(std::move(e));
    }
    return entries;
}

QByteArray UrlFileBytes(const QStringList &urls, const QStringList &comments, const TextFormat &format)
{
    QString text;
    for (qsizetype k = 0; k < urls.size(); ++k) {
        appendOneLine(text, EntryAddress(urls.at(k)));
        text += Comma;
        if (k < comments.size())
            appendOneLine(text, comments.at(k));
        text += QLatin1String("\r\n");
    }
    text += QLatin1String("\r\n");
    return listFileBytes(text, format);
}

QByteArray UrlListBytes(const QStringList &items, const TextFormat &format)
{
    QString text;
    for (const QString &item : items) {
        appendOneLine(text, item);
        text += QLatin1String("\r\n");
    }
    text += QLatin1String("\r\n");
    return listFileBytes(text, format);
}

qint64 CelloRecordCount(qint64 size)
{
    const qint64 whole = size / CelloRecordSize;
    const qint64 rest = size % CelloRecordSize;
    if (rest > CelloFieldSize || (rest == CelloFieldSize && whole % 2 == 1))
        return whole + 1;
    return whole;
}

QList<CelloBookmarkRecord> CelloRecordsFromBytes(const QByteArray &bytes)
{
    const qint64 n = CelloRecordCount(bytes.size());
    QByteArray padded = bytes;
    // The record that lies partly past the end reads as NUL-filled.
    if (padded.size() < n * CelloRecordSize)
        padded.append(QByteArray(n * CelloRecordSize - padded.size(), '\0'));
    QList<CelloBookmarkRecord> records;
    records.reserve(n);
    const QByteArrayView all(padded);
    for (qint64 k = 0; k < n; ++k) {
        const QByteArrayView record = all.sliced(k * CelloRecordSize, CelloRecordSize);
        records.append({fieldText(record.first(CelloFieldSize)), fieldText(record.sliced(CelloFieldSize))});
    }
    return records;
}

QByteArray CelloBytes(const QList<CelloBookmarkRecord> &records)
{
    QByteArray bytes;
    bytes.reserve(records.size() * CelloRecordSize);
    for (const CelloBookmarkRecord &r : records) {
        bytes += cutField(r.Description);
        bytes += cutField(r.URL);
    }
    return bytes;
}

std::optional<QList<CelloBookmarkRecord>> BuildCelloRecords(const QStringList &comments, const QStringList &urls)
{
    if (comments.size() != urls.size())
        return std::nullopt;
    QList<CelloBookmarkRecord> records;
    records.reserve(urls.size());
    for (qsizetype k = 0; k < urls.size(); ++k)
        records.append({comments.at(k), urls.at(k)});
    return records;
}

void ParseMosaicItem(QString &line, QString &url, QString &title)
{
    url.clear();
    title.clear();
    std::optional<QString> value = iniValue(line);
    if (!value)
        return;
    if (value->left(4).toUpper() == QLatin1String("MENU") || value->toUpper() == QLatin1String("SEPARATOR"))
        return;
    SplitUrlLine(*value, title, url);
    url = stripOneQuotePair(url);
}

void ParseMosaicUrl(QString &line, QString &url, QString &title)
{
    url.clear();
    title.clear();
    if (std::optional<QString> value = iniValue(line))
        url = stripOneQuotePair(*value);
}

QList<UrlEntry> MosaicEntriesFromLines(const QStringList &lines)
{
    QList<UrlEntry> entries;
    for (QString line : lines) {
        line = TrimBlanks(line).toString();
        const QString head = line.left(4).toUpper();
        UrlEntry e;
        if (head == QLatin1String("ITEM"))
            ParseMosaicItem(line, e.URL, e.Comment);
        else if (head.startsWith(QLatin1String("URL")))
            ParseMosaicUrl(line, e.URL, e.Comment);
        if (!e.URL.isEmpty())
            entries.append(e);
    }
    return entries;
}

QString UrlEntryItem(const QString &url, const QString &comment, bool commaOnlyWithComment)
{
    if (commaOnlyWithComment && comment.isEmpty())
        return EntryAddress(url);
    const QString address = EntryAddress(url);
    QString item;
    item.reserve(address.size() + 1 + comment.size());
    item += address;
    item += Comma;
    item += comment;
    return item;
}
