/*
 * Tests TextCodec, which decodes bytes as strict UTF-8, noting and dropping one leading BOM, and
 * otherwise falls back to Windows-1252 byte for byte. Encoding the decoded text with the returned
 * format must give back the exact input bytes. readInto streams a file into a Utf8Sink in blocks
 * of a chosen size and must give the same UTF-8 and format for every block size. canEncode and
 * encode must agree on which texts an encoding can hold. readFile must report a missing file
 * through its error text.
 */
#include "TextCodec.h"

#include "FileIO.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// QTest columns and QFETCH can carry TextEncoding only once it is a declared metatype.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // Returning a marker instead of empty bytes on failure keeps a failed read from comparing
    // equal to an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // In a helper, a failed QVERIFY or QCOMPARE returns from the helper alone and records the
    // failure. The calling test then goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Keeps what readInto hands on, as a reader that fills itself would.
struct CollectedText : TextCodec::Utf8Sink {
    // UTF-8 gathered since the last begin. begin clears it, so a restarted stream replaces what
    // was kept before.
    QByteArray utf8;
    // Counts begin calls. Nothing in this file checks it.
    int begins = 0;
    void begin(qsizetype) override
    {
        utf8.clear();
        ++begins;
    }
    void append(QByteArrayView block) override
    {
        // Whole characters only: a block never ends inside one.
        QVERIFY(TextCodec::isValidUtf8(block));
        // Nor between the CR and LF of a line end.
        QVERIFY(!(utf8.endsWith('\r') && block.startsWith('\n')));
        utf8 += block;
    }
};

} // namespace

class TstTextCodec : public QObject {
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void allBytesRoundTrip();
    void encodeAndCanEncode_data();
    void encodeAndCanEncode();
    void readFileMissing();
};

void TstTextCodec::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("bom");

    const auto utf8 = TextEncoding::Utf8;
    const auto cp1252 = TextEncoding::Windows1252;
    QTest::newRow("empty is UTF-8") << QByteArray() << QString() << utf8 << false;
    // The explicit length 5 keeps the embedded NUL, which a plain literal would cut off.
    QTest::newRow("ascii, NUL kept") << QByteArray("a\0b\r\n", 5) << QString::fromUtf16(u"a\0b\r\n", 5) << utf8 << false;
    QTest::newRow("line ends") << QByteArray("\r\n\r\r\n\n\r") << u"\r\n\r\r\n\n\r"_qs << utf8 << false;
    QTest::newRow("two-byte") << QByteArray("caf\xC3\xA9") << u"café"_qs << utf8 << false;
    QTest::newRow("three-byte") << QByteArray("\xE4\xB8\xAD") << u"中"_qs << utf8 << false;
    QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80") << u"\U0001F600"_qs << utf8 << false;
    QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << u"\U0010FFFF"_qs << utf8 << false;
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBFx") << u"x"_qs << utf8 << true;
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << QString() << utf8 << true;
    // Only the first BOM is consumed. The second one stays in the text as U+FEFF.
    QTest::newRow("second bom is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << u"\uFEFFx"_qs << utf8 << true;
    QTest::newRow("long ASCII run, then two-byte") << QByteArray("0123456789abcdef\xC3\xA9") << u"0123456789abcdefé"_qs
                                                   << utf8 << false;

    // Anything not strictly UTF-8 falls back to Windows-1252, byte for byte.
    QTest::newRow("latin-1 byte") << QByteArray("caf\xE9") << u"café"_qs << cp1252 << false;
    QTest::newRow("euro and quotes") << QByteArray("\x80\x93q\x94") << u"\u20AC\u201Cq\u201D"_qs << cp1252 << false;
    QTest::newRow("undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D")
                                     << u"\u0081\u008D\u008F\u0090\u009D"_qs << cp1252 << false;
    // Overlong forms, surrogates, values above U+10FFFF and F5 leads all fail the strict check, so
    // the whole input falls back.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << u"À¯"_qs << cp1252 << false;
    QTest::newRow("overlong 3-byte") << QByteArray("\xE0\x80\xAF") << u"à€¯"_qs << cp1252 << false;
    QTest::newRow("overlong 4-byte") << QByteArray("\xF0\x80\x80\xAF") << u"ð€€¯"_qs << cp1252 << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << u"í\u00A0€"_qs << cp1252 << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << u"ô\u0090€€"_qs << cp1252 << false;
    QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80") << u"õ€€€"_qs << cp1252 << false;
    QTest::newRow("truncated at end") << QByteArray("a\xE2\x82") << u"a\u00E2\u201A"_qs << cp1252 << false;
    QTest::newRow("lone continuation") << QByteArray("a\xA9") << u"a©"_qs << cp1252 << false;
    QTest::newRow("long ASCII run, then code page byte") << QByteArray("0123456789abcdef\xE9") << u"0123456789abcdefé"_qs
                                                         << cp1252 << false;
    // When the bytes after a BOM are not UTF-8, the BOM bytes decode as three Windows-1252
    // characters and bom is false, so re-encoding restores them.
    QTest::newRow("bom then bad byte") << QByteArray("\xEF\xBB\xBF\xE9") << u"ï»¿é"_qs << cp1252 << false;
}

void TstTextCodec::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, bom);

    // In every row, isValidUtf8 agrees with the encoding that decode picks.
    QCOMPARE(TextCodec::isValidUtf8(bytes), encoding == TextEncoding::Utf8);
    const DecodedText decoded = TextCodec::decode(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.format.encoding, encoding);
    QCOMPARE(decoded.format.bom, bom);
    // Same settings give back the same bytes.
    const auto encoded = TextCodec::encode(decoded.text, decoded.format);
    QVERIFY(encoded);
    QCOMPARE(*encoded, bytes);

    // Read block by block, the text and format are the same at every seam.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.htm"_qs);
    writeBytes(path, bytes);
    // Block sizes 1 to 5 put a seam inside every multi-byte character and BOM in the rows, and 1
    // << 20 reads each file in one block. The sink checks that readInto only hands on whole
    // characters and whole CR LF pairs.
    for (const qsizetype block : {1, 2, 3, 4, 5, 1 << 20}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        CollectedText sink;
        const std::optional<TextFormat> format = TextCodec::readInto(file, sink, nullptr, block);
        QVERIFY(format);
        QCOMPARE(sink.utf8, text.toUtf8());
        QCOMPARE(format->encoding, encoding);
        QCOMPARE(format->bom, bom);
    }
}

void TstTextCodec::allBytesRoundTrip()
{
    QByteArray bytes;
    // All 256 byte values. Lone bytes from 0x80 up are not valid UTF-8, so the fallback must
    // apply.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    QVERIFY(!TextCodec::isValidUtf8(bytes));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"all.txt"_qs);
    writeBytes(path, bytes);
    QString error;
    const auto decoded = TextCodec::readFile(path, &error);
    QVERIFY2(decoded, qPrintable(error));
    QCOMPARE(decoded->format.encoding, TextEncoding::Windows1252);
    // One character per byte, including the bytes that Windows-1252 leaves undefined.
    QCOMPARE(decoded->text.size(), 256);
    QCOMPARE(decoded->text.at(0x80), QChar(0x20AC));
    QCOMPARE(decoded->text.at(0x9F), QChar(0x0178));
    QCOMPARE(decoded->text.at(0xE9), QChar(0xE9));
    // Every decoded character must map back to a byte, so the write below reproduces the file
    // exactly.
    QVERIFY(TextCodec::canEncode(decoded->text, TextEncoding::Windows1252));

    QVERIFY(FileIO::writeAll(path, *TextCodec::encode(decoded->text, decoded->format), &error));
    QCOMPARE(readBytes(path), bytes);
}

void TstTextCodec::encodeAndCanEncode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("bytes"); // empty with ok=false: not representable
    QTest::addColumn<bool>("ok");

    const auto utf8 = TextEncoding::Utf8;
    const auto cp1252 = TextEncoding::Windows1252;
    QTest::newRow("cp1252 specials") << u"€Šœÿ"_qs << cp1252 << false << QByteArray("\x80\x8A\x9C\xFF") << true;
    // Bytes undefined in Windows-1252 decode to controls of the same value, and those controls
    // encode back to the same bytes.
    QTest::newRow("cp1252 undefined-byte controls") << u"\u0081\u009D"_qs << cp1252 << false << QByteArray("\x81\x9D") << true;
    QTest::newRow("cp1252 CJK") << u"a中"_qs << cp1252 << false << QByteArray() << false;
    // Byte 0x80 stands for the euro sign here, so the control U+0080 has no byte of its own.
    QTest::newRow("cp1252 U+0080 has no byte") << u"\u0080"_qs << cp1252 << false << QByteArray() << false;
    QTest::newRow("cp1252 emoji") << u"\U0001F600"_qs << cp1252 << false << QByteArray() << false;
    QTest::newRow("utf8 with bom") << u"中"_qs << utf8 << true << QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD") << true;
    // A lone surrogate has no UTF-8 form, so encode returns nothing.
    QTest::newRow("utf8 lone high surrogate") << QString(QChar(0xD800)) << utf8 << false << QByteArray() << false;
    QTest::newRow("utf8 lone low surrogate") << (u"a"_qs + QChar(0xDC00)) << utf8 << false << QByteArray() << false;
}

void TstTextCodec::encodeAndCanEncode()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, bom);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);

    QCOMPARE(TextCodec::canEncode(text, encoding), ok);
    const auto encoded = TextCodec::encode(text, TextFormat{encoding, bom});
    QCOMPARE(encoded.has_value(), ok);
    if (ok)
        QCOMPARE(*encoded, bytes);
}

void TstTextCodec::readFileMissing()
{
    QTemporaryDir dir;
    QString error;
    // For a missing file, readFile returns an empty optional and fills the error text.
    QVERIFY(!TextCodec::readFile(dir.filePath(u"none.txt"_qs), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TstTextCodec)
#include "tst_textcodec.moc"
