#include "TextCodec.h"

#include "FileIO.h"

#include <QStringDecoder>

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

} // namespace

namespace TextCodec {

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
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
            return false; // continuation byte, overlong 0xC0/0xC1, or 0xF5-0xFF
        }
        if (end - p <= more)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
}

QString decodeAs(QByteArrayView bytes, TextEncoding encoding)
{
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(decodeInto(bytes, encoding, text.data()));
    return text;
}

qsizetype decodeInto(QByteArrayView bytes, TextEncoding encoding, QChar *out)
{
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
    return QByteArrayView(bytes).sliced(format.bom ? kBomSize : 0);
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
    if (encoding == TextEncoding::Utf8)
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

} // namespace TextCodec
