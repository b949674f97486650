#pragma once
// Text files are decoded per file: UTF-8 (keeping a BOM) when the bytes are
// valid UTF-8, else Windows-1252 through a table that maps every byte.
// Encoding with the same settings gives back the same bytes. UTF-16 is read
// only where a reader asks for it (a URL list with its byte order mark).

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

enum class TextEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

struct TextFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    bool bom = false;
};

struct DecodedText {
    QString text;
    TextFormat format;
};

namespace TextCodec {

DecodedText decode(const QByteArray &bytes);
// How decode would read the bytes, and the bytes it decodes (without the BOM), for
// callers that decode piece by piece.
TextFormat formatOf(const QByteArray &bytes);
QByteArrayView textBytes(const QByteArray &bytes, const TextFormat &format);
bool isUtf16(TextEncoding encoding);
// UTF-16 LE or BE with its BOM when the bytes start with a UTF-16 byte order mark.
std::optional<TextFormat> utf16FormatOf(QByteArrayView bytes);
// UTF-16 units (without the BOM) as text; nothing when they are no whole
// units or hold a lone surrogate.
std::optional<QString> decodeUtf16(QByteArrayView bytes, TextEncoding encoding);
// The bytes in the given encoding, every byte kept (a UTF-8 BOM becomes U+FEFF);
// UTF-8 bytes should be valid (see isValidUtf8), UTF-16 ones whole units.
QString decodeAs(QByteArrayView bytes, TextEncoding encoding);
// The same written to `out`, which has room for one unit a byte; gives the
// number of units written.
qsizetype decodeInto(QByteArrayView bytes, TextEncoding encoding, QChar *out);
// Nothing when the text holds a character the encoding can't hold. UTF-16
// gets its BOM when the format has one.
std::optional<QByteArray> encode(const QString &text, const TextFormat &format);
bool canEncode(const QString &text, TextEncoding encoding);
// Valid UTF-8 bytes as a UTF-8 file of the format is written: with its BOM if it has one.
QByteArray utf8File(QByteArray bytes, const TextFormat &format);
bool isValidUtf8(QByteArrayView bytes);

// Reads and decodes a whole regular file. `error` gets the system's text on failure.
// Writes go through FileIO::writeAll.
std::optional<DecodedText> readFile(const QString &path, QString *error = nullptr);

// Takes a file's text as UTF-8 a block at a time, for a reader that fills
// itself as it goes: no decoded copy of the whole text is made.
class Utf8Sink {
public:
    virtual ~Utf8Sink() = default;
    // The text starts (again, when the bytes turned out not to be UTF-8):
    // what came before is dropped. `size`: the bytes to expect, at least.
    virtual void begin(qsizetype size) = 0;
    // The next block: whole characters, and a CR LF never split.
    virtual void append(QByteArrayView utf8) = 0;
};

inline constexpr qsizetype kReadBlock = 1 << 20;

// Reads an open file from its start into `sink` as readFile would decode it,
// checking the UTF-8 block by block. The format read, or nothing with `error`
// set when reading failed (the sink then holds part of the text).
std::optional<TextFormat> readInto(QFile &file, Utf8Sink &sink, QString *error = nullptr,
                                   qsizetype block = kReadBlock);

} // namespace TextCodec
