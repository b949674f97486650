#include "TextCodec.h"

#include "FileIO.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const char kBom[] = "\xEF\xBB\xBF";
constexpr qsizetype kBomSize = 3;

// 0x80-0x9F of Windows-1252. The five bytes the code page leaves undefined map to
// the C1 control of the same number, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = char16_t(i);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = kHighControls[i];
    return table;
}

constexpr std::array<char16_t, 256> kDecodeTable = makeDecodeTable();

// The same characters in UTF-8.
struct Utf8Char {
    std::array<char, 3> bytes{};
    int size = 0;
};

constexpr std::array<Utf8Char, 256> makeUtf8Table()
{
    std::array<Utf8Char, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const char16_t u = kDecodeTable[i];
        Utf8Char &c = table[i];
        if (u < 0x80) {
            c.bytes[0] = char(u);
            c.size = 1;
        } else if (u < 0x800) {
            c.bytes[0] = char(0xC0 | (u >> 6));
            c.bytes[1] = char(0x80 | (u & 0x3F));
            c.size = 2;
        } else {
            c.bytes[0] = char(0xE0 | (u >> 12));
            c.bytes[1] = char(0x80 | ((u >> 6) & 0x3F));
            c.bytes[2] = char(0x80 | (u & 0x3F));
            c.size = 3;
        }
    }
    return table;
}

constexpr std::array<Utf8Char, 256> kUtf8Table = makeUtf8Table();

// How many of the bytes make whole, valid UTF-8 characters from the start;
// `cut` tells whether the rest is only the start of a valid character that
// the end cut off.
qsizetype validUtf8Prefix(const char *bytes, qsizetype size, bool *cut)
{
    *cut = false;
    const auto *begin = reinterpret_cast<const unsigned char *>(bytes);
    const auto *p = begin;
    const auto *end = p + size;
    while (p < end) {
        // Long ASCII runs eight bytes at a time.
        quint64 word;
        if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0)) {
            p += 8;
            continue;
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            else if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                lo = 0x90; // overlong
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            return p - begin; // continuation byte, overlong 0xC0/0xC1, or 0xF5-0xFF
        }
        const int there = int(std::min<qsizetype>(end - p - 1, more));
        if (there >= 1 && (p[1] < lo || p[1] > hi))
            return p - begin;
        for (int i = 2; i <= there; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return p - begin;
        }
        if (there < more) {
            *cut = true;
            return p - begin;
        }
        p += more + 1;
    }
    return size;
}

// Reads until `size` bytes are in or the file ends: how many, -1 on an error.
qsizetype readUpTo(QFile &file, char *to, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const qint64 got = file.read(to + done, size - done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// The byte for a character, or -1 when Windows-1252 has none.
int cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// True when every surrogate is part of a pair (UTF-8 can't hold a lone one).
bool wellFormedUtf16(const QString &text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0xD800 || c > 0xDFFF)
            continue;
        if (c >= 0xDC00 || p == end || *p < 0xDC00 || *p > 0xDFFF)
            return false;
        ++p;
    }
    return true;
}

bool hasBom(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayView(kBom, kBomSize));
}

// The UTF-16 units of the bytes, in the byte order of `encoding`; an odd last byte is left out.
qsizetype utf16Units(QByteArrayView bytes, TextEncoding encoding, char16_t *out)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size() / 2;
    const bool little = encoding == TextEncoding::Utf16LE;
    for (qsizetype i = 0; i < n; ++i, in += 2)
        out[i] = little ? char16_t(in[0] | in[1] << 8) : char16_t(in[0] << 8 | in[1]);
    return n;
}

} // namespace

namespace TextCodec {

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

bool isValidUtf8(QByteArrayView bytes)
{
    bool cut;
    return validUtf8Prefix(bytes.constData(), bytes.size(), &cut) == bytes.size();
}

QString decodeAs(QByteArrayView bytes, TextEncoding encoding)
{
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(decodeInto(bytes, encoding, text.data()));
    return text;
}

qsizetype decodeInto(QByteArrayView bytes, TextEncoding encoding, QChar *out)
{
    if (isUtf16(encoding))
        return utf16Units(bytes, encoding, reinterpret_cast<char16_t *>(out));
    if (encoding == TextEncoding::Utf8) {
        // QString::fromUtf8 would swallow a leading BOM that belongs to the text.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decoder.appendToBuffer(out, bytes) - out;
    }
    char16_t *units = reinterpret_cast<char16_t *>(out);
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        units[i] = kDecodeTable[in[i]];
    return bytes.size();
}

TextFormat formatOf(const QByteArray &bytes)
{
    if (isValidUtf8(bytes))
        return {TextEncoding::Utf8, hasBom(bytes)};
    return {TextEncoding::Windows1252, false};
}

QByteArrayView textBytes(const QByteArray &bytes, const TextFormat &format)
{
    const qsizetype bom = !format.bom ? 0 : isUtf16(format.encoding) ? 2 : kBomSize;
    return QByteArrayView(bytes).sliced(std::min(bom, bytes.size()));
}

std::optional<TextFormat> utf16FormatOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return TextFormat{TextEncoding::Utf16LE, true};
    if (bytes.startsWith("\xFE\xFF"))
        return TextFormat{TextEncoding::Utf16BE, true};
    return std::nullopt;
}

std::optional<QString> decodeUtf16(QByteArrayView bytes, TextEncoding encoding)
{
    if (!isUtf16(encoding) || bytes.size() % 2 != 0)
        return std::nullopt;
    QString text = decodeAs(bytes, encoding);
    if (!wellFormedUtf16(text))
        return std::nullopt;
    return text;
}

DecodedText decode(const QByteArray &bytes)
{
    DecodedText result;
    result.format = formatOf(bytes);
    result.text = decodeAs(textBytes(bytes, result.format), result.format.encoding);
    return result;
}

std::optional<QByteArray> encode(const QString &text, const TextFormat &format)
{
    if (isUtf16(format.encoding)) {
        if (!wellFormedUtf16(text))
            return std::nullopt;
        const bool little = format.encoding == TextEncoding::Utf16LE;
        const qsizetype bom = format.bom ? 1 : 0;
        QByteArray bytes(2 * (bom + text.size()), Qt::Uninitialized);
        auto *out = reinterpret_cast<unsigned char *>(bytes.data());
        const auto put = [&out, little](char16_t u) {
            out[little ? 0 : 1] = uchar(u & 0xFF);
            out[little ? 1 : 0] = uchar(u >> 8);
            out += 2;
        };
        if (bom)
            put(0xFEFF);
        for (const QChar c : text)
            put(c.unicode());
        return bytes;
    }
    if (format.encoding == TextEncoding::Utf8) {
        if (!wellFormedUtf16(text))
            return std::nullopt;
        return utf8File(text.toUtf8(), format);
    }
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const int b = cp1252Byte(in[i]);
        if (b < 0)
            return std::nullopt;
        out[i] = char(b);
    }
    return bytes;
}

QByteArray utf8File(QByteArray bytes, const TextFormat &format)
{
    if (format.bom)
        bytes.prepend(kBom, kBomSize);
    return bytes;
}

bool canEncode(const QString &text, TextEncoding encoding)
{
    if (encoding != TextEncoding::Windows1252)
        return wellFormedUtf16(text);
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        if (cp1252Byte(in[i]) < 0)
            return false;
    }
    return true;
}

std::optional<DecodedText> readFile(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = FileIO::readAll(path, error);
    if (!bytes)
        return std::nullopt;
    return decode(*bytes);
}

std::optional<TextFormat> readInto(QFile &file, Utf8Sink &sink, QString *error, qsizetype block)
{
    const auto failed = [&file, error]() -> std::optional<TextFormat> {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    };
    block = std::max<qsizetype>(block, 1);
    const qsizetype size = std::max<qint64>(file.size(), 0);
    // Room for a block and what the one before kept back: a CR and the start
    // of a character it cut off.
    QByteArray buffer(block + 4, Qt::Uninitialized);
    char *data = buffer.data();
    qsizetype kept = readUpTo(file, data, kBomSize);
    if (kept < 0)
        return failed();
    TextFormat format{TextEncoding::Utf8, kept == kBomSize && std::memcmp(data, kBom, kBomSize) == 0};
    if (format.bom)
        kept = 0;
    sink.begin(size - (format.bom ? kBomSize : 0));
    QByteArray converted; // a block of Windows-1252 in UTF-8
    for (;;) {
        const qsizetype got = readUpTo(file, data + kept, block);
        if (got < 0)
            return failed();
        const qsizetype n = kept + got;
        const bool last = got < block;
        qsizetype whole = n;
        if (format.encoding == TextEncoding::Utf8) {
            bool cut;
            whole = validUtf8Prefix(data, n, &cut);
            if (whole < n && (!cut || last)) {
                // Windows-1252 after all: from the start again, each byte as its character.
                if (!file.seek(0))
                    return failed();
                format = {TextEncoding::Windows1252, false};
                kept = 0;
                sink.begin(size);
                continue;
            }
        }
        // A CR waits for the next block, where an LF may follow it: the
        // reader gets each line end whole.
        if (!last && whole > 0 && data[whole - 1] == '\r')
            --whole;
        if (whole > 0 && format.encoding == TextEncoding::Utf8) {
            sink.append(QByteArrayView(data, whole));
        } else if (whole > 0) {
            converted.resize(3 * whole);
            char *out = converted.data();
            for (qsizetype i = 0; i < whole; ++i) {
                const Utf8Char &c = kUtf8Table[uchar(data[i])];
                std::memcpy(out, c.bytes.data(), 3);
                out += c.size;
            }
            sink.append(QByteArrayView(converted.constData(), out - converted.constData()));
        }
        if (last)
            return format;
        kept = n - whole;
        std::memmove(data, data + whole, size_t(kept));
    }
}

} // namespace TextCodec
