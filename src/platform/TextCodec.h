#pragma once
// Text files are decoded per file: UTF-8 (keeping a BOM) when the bytes are
// valid UTF-8, else Windows-1252 through a table that maps every byte.
// Encoding with the same settings gives back the same bytes.

#include <QByteArray>
#include <QString>
#include <optional>

enum class TextEncoding { Utf8, Windows1252 };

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
// The bytes in the given encoding, every byte kept (a UTF-8 BOM becomes U+FEFF);
// UTF-8 bytes should be valid (see isValidUtf8).
QString decodeAs(QByteArrayView bytes, TextEncoding encoding);
// The same written to `out`, which has room for one unit a byte; gives the
// number of units written.
qsizetype decodeInto(QByteArrayView bytes, TextEncoding encoding, QChar *out);
// Nothing when the text holds a character the encoding can't hold.
std::optional<QByteArray> encode(const QString &text, const TextFormat &format);
bool canEncode(const QString &text, TextEncoding encoding);
// Valid UTF-8 bytes as a UTF-8 file of the format is written: with its BOM if it has one.
QByteArray utf8File(QByteArray bytes, const TextFormat &format);
bool isValidUtf8(const QByteArray &bytes);

// Reads and decodes a whole regular file. `error` gets the system's text on failure.
// Writes go through FileIO::writeAll.
std::optional<DecodedText> readFile(const QString &path, QString *error = nullptr);

} // namespace TextCodec
