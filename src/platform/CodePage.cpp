/*
 * Builds a decode table for each Windows code page. For each byte 0x80–0xFF, the constructor asks
 * iconv once and records a character, U+FFFD, or a lead-byte flag when iconv wants more input. get
 * keeps one page per number in a map under a mutex, and falls back to 1252 for numbers outside
 * kKnown. pair converts a lead and trail byte on demand. Page 1252 carries no iconv name and
 * decodes through TextCodec instead.
 */
#include "CodePage.h"

#include "TextCodec.h"

#include <QMutex>

#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>

namespace {

struct Known {
    int number;
    const char *iconvName;
};

// Only these are opened, so a file can't make us load arbitrary converters.
constexpr Known kKnown[] = {
    {437, "CP437"},   {850, "CP850"},   {852, "CP852"},   {866, "CP866"},   {874, "CP874"},
    {932, "CP932"},   {936, "CP936"},   {949, "CP949"},   {950, "CP950"},   {1250, "CP1250"},
    {1251, "CP1251"}, {1252, nullptr},  {1253, "CP1253"}, {1254, "CP1254"}, {1255, "CP1255"},
    {1256, "CP1256"}, {1257, "CP1257"}, {1258, "CP1258"}, {10000, "MACINTOSH"},
};

// Char means the input gave at least one UTF-16 unit. Incomplete means iconv stopped with EINVAL,
// wanting more bytes. Invalid covers everything else, including a converter that won't open.
enum class Outcome { Char, Incomplete, Invalid };

// Converts `in` to UTF-16; `out` gets the characters when the whole input made some.
Outcome convert(const QByteArray &iconvName, const char *in, size_t length, QString *out)
{
    iconv_t cd = iconv_open("UTF-16LE", iconvName.constData());
    if (cd == iconv_t(-1))
        return Outcome::Invalid;
    // If the output would not fit in these 16 bytes, iconv fails with E2BIG, which reads as
    // Invalid.
    char buffer[16];
    char *inPtr = const_cast<char *>(in);
    size_t inLeft = length;
    char *outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    int err = errno;
    // Pages that combine marks (1255, 1258) hold a letter back until told
    // that no mark follows.
    if (rc != size_t(-1)) {
        rc = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        err = errno;
    }
    iconv_close(cd);
    if (rc == size_t(-1))
        return err == EINVAL ? Outcome::Incomplete : Outcome::Invalid;
    // Units are little-endian byte pairs: bytes 0xE9 0x00 make the unit 0x00E9.
    const qsizetype units = (outPtr - buffer) / 2;
    if (units == 0)
        return Outcome::Invalid;
    out->resize(units);
    for (qsizetype i = 0; i < units; ++i)
        (*out)[i] = QChar(char16_t(uchar(buffer[2 * i]) | (uchar(buffer[2 * i + 1]) << 8)));
    return Outcome::Char;
}

} // namespace

CodePage::CodePage(int number, const char *iconvName)
    : m_number(number), m_iconvName(iconvName ? QByteArray(iconvName) : QByteArray())
{
    // Bytes below 0x80 map to themselves on every page without asking iconv.
    for (int b = 0; b < 0x80; ++b)
        m_single[b] = char16_t(b);
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = char(b);
        QString text;
        if (m_iconvName.isEmpty()) {
            text = TextCodec::decodeAs(QByteArrayView(&byte, 1), TextEncoding::Windows1252);
        } else {
            switch (convert(m_iconvName, &byte, 1, &text)) {
            case Outcome::Incomplete:
                m_lead[b] = true;  // the first byte of a pair
                break;
            case Outcome::Invalid:
                text.clear();
                break;
            case Outcome::Char:
                break;
            }
        }
        // Anything but exactly one UTF-16 unit is stored as U+FFFD, including lead bytes,
        // failures, and a character outside the BMP.
        m_single[b] = text.size() == 1 ? text.at(0).unicode() : u'\uFFFD';
    }
}

const CodePage &CodePage::get(int number)
{
    static QMutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;

    const Known *known = nullptr;
    for (const Known &k : kKnown) {
        if (k.number == number)
            known = &k;
    }
    // An unknown number recurses once into 1252, which is in the table, so the recursion ends.
    if (!known)
        return get(1252);

    QMutexLocker lock(&mutex);
    // operator[] makes an empty slot on first use. The page is built under the lock, so callers
    // asking at once share one instance. The reference stays valid because nothing erases from the
    // map.
    std::unique_ptr<CodePage> &page = pages[number];
    if (!page)
        page.reset(new CodePage(known->number, known->iconvName));
    return *page;
}

int CodePage::forCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

QString CodePage::pair(unsigned char lead, unsigned char trail) const
{
    const char bytes[2] = {char(lead), char(trail)};
    QString text;
    if (m_iconvName.isEmpty() || convert(m_iconvName, bytes, 2, &text) != Outcome::Char)
        return QString(QChar(u'\uFFFD'));
    return text;
}
