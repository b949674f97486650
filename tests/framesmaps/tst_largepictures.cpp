// A valid picture larger than the image readers allow by default (256 MB once
// decoded) is shown by every window that shows pictures, without a word about
// its format.

#include "EditorProgram.h"
#include "cPicBox.h"
#include "frmImagePreview.h"
#include "frmQMAP.h"
#include "modImages.h"

#include <QDataStream>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray chunk(const QByteArray &kind, const QByteArray &body)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << quint32(body.size());
    out += kind + body;
    const quint32 crc = crc32(kind + body);
    QDataStream(&out, QIODevice::Append) << crc;
    return out;
}

QByteArray pngHeader(quint32 width, quint32 height)
{
    QByteArray header;
    QDataStream s(&header, QIODevice::WriteOnly);
    s << width << height << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header);
}

// A PNG file whose header claims a picture no machine holds.
QByteArray hugePngHeader()
{
    return pngHeader(200000, 200000) + chunk("IDAT", QByteArray("\x78\x9c\x03\x00", 4)) + chunk("IEND", {});
}

// Bits of a deflate stream, first bit lowest; Huffman codes go most significant bit first.
struct DeflateBits {
    QByteArray out;
    quint32 pending = 0;
    int count = 0;
    void put(quint32 value, int n)
    {
        pending |= value << count;
        for (count += n; count >= 8; count -= 8, pending >>= 8)
            out += char(pending & 0xFF);
    }
    void code(quint32 value, int n)
    {
        quint32 reversed = 0;
        for (int i = 0; i < n; ++i)
            reversed |= ((value >> i) & 1u) << (n - 1 - i);
        put(reversed, n);
    }
    void literal(quint8 v) { v < 144 ? code(0x30 + v, 8) : code(0x190 + v - 144, 9); }
    // A copy of `length` bytes (3 to 258) from `distance` back (up to 32768), fixed codes.
    void copy(int length, int distance)
    {
        static const int lengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const int distanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193,
                                           257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        int i = 28;
        while (lengthBase[i] > length)
            --i;
        const int symbol = 257 + i;
        symbol < 280 ? code(symbol - 256, 7) : code(0xC0 + symbol - 280, 8);
        put(quint32(length - lengthBase[i]), lengthExtra[i]);
        int d = 29;
        while (distanceBase[d] > distance)
            --d;
        code(quint32(d), 5);
        put(quint32(distance - distanceBase[d]), d < 4 ? 0 : d / 2 - 1);
    }
};

// A PNG file of `height` equal rows, each `row` (its filter byte first): the
// first row's bytes, then copies of the row above, so a picture hundreds of
// megabytes large when decoded is made in a moment and is a small file.
QByteArray pngOfEqualRows(const QByteArray &row, quint32 width, quint32 height)
{
    DeflateBits bits;
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed codes
    for (const char c : row)
        bits.literal(quint8(c));
    for (qint64 left = qint64(row.size()) * (height - 1); left > 0;) {
        // No copy shorter than 3: the one before leaves 3 or more.
        const int length = left > 258 && left - 258 < 3 ? int(left - 3) : int(qMin<qint64>(left, 258));
        bits.copy(length, int(row.size()));
        left -= length;
    }
    bits.code(0, 7); // end of block
    bits.put(0, 7);  // out to a whole byte
    // The checksum of all rows, a row at a time.
    const qint64 mod = 65521, length = row.size();
    qint64 sum = 0, weighted = 0;
    for (qint64 j = 0; j < length; ++j) {
        sum = (sum + quint8(row[j])) % mod;
        weighted = (weighted + (length - j) * quint8(row[j])) % mod;
    }
    qint64 a = 1, b = 0;
    for (quint32 r = 0; r < height; ++r) {
        b = (b + length % mod * a + weighted) % mod;
        a = (a + sum) % mod;
    }
    QByteArray zlib("\x78\x01", 2);
    zlib += bits.out;
    QDataStream(&zlib, QIODevice::Append) << quint32((b << 16) | a);
    return pngHeader(width, height) + chunk("IDAT", zlib) + chunk("IEND", {});
}

} // namespace

class TestLargePictures : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_picture;

private slots:
    void initTestCase()
    {
        // 8200 x 8200 pixels: about 270 MB decoded, a small file.
        QByteArray row(1, '\0'); // no filter
        for (int x = 0; x < 8200; ++x)
            row += QByteArray("\x00\x80\x80", 3);
        m_picture = m_dir.filePath(QStringLiteral("large.png"));
        QFile file(m_picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray png = pngOfEqualRows(row, 8200, 8200);
        QCOMPARE(file.write(png), png.size());
        file.close();
        QCOMPARE(MeasurePictureFile(m_picture), QSize(8200, 8200));
    }

    void largePictureIsShown_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("image preview") << "frmImagePreview";
        QTest::newRow("image mapper") << "frmQMAP";
    }
    void largePictureIsShown()
    {
        QFETCH(QString, window);
        EditorProgram p;
        QSize shown;
        if (window == QLatin1String("frmImagePreview")) {
            imageState().ImagePreviewFile = m_picture;
            frmImagePreview preview;
            preview.Form_Load();
            QVERIFY(!preview.LoadFailed());
            shown = MeasurePictureFile(preview.picBox().PicFileName());
        } else {
            frmQMAP mapper;
            mapper.show();
            p.f.prompter.expectOpenFile(m_picture);
            mapper.cmdLoad->click();
            QVERIFY(imageMap().PictureLoaded);
            shown = MeasurePictureFile(imageMap().PicViewport.PicFileName());
        }
        QCOMPARE(shown, QSize(8200, 8200));
        QCOMPARE(p.f.prompter.unexpected(), QStringList());
        QCOMPARE(p.f.prompter.pending(), 0);
    }

    // Past what the machine can hold, the user is told so, and not that the
    // format is wrong.
    void tooLargePictureIsNamedSo_data() { largePictureIsShown_data(); }
    void tooLargePictureIsNamedSo()
    {
        QFETCH(QString, window);
        const QString huge = m_dir.filePath(QStringLiteral("huge.png"));
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(hugePngHeader());
        file.close();
        QCOMPARE(MeasurePictureFile(huge), QSize(200000, 200000));
        EditorProgram p;
        const QString told = QStringLiteral("too large to show (200000 x 200000 pixels)");
        if (window == QLatin1String("frmImagePreview")) {
            p.f.prompter.expectMessage(told);
            imageState().ImagePreviewFile = huge;
            frmImagePreview preview;
            preview.Form_Load();
            QVERIFY(preview.LoadFailed());
        } else {
            frmQMAP mapper;
            mapper.show();
            p.f.prompter.expectOpenFile(huge);
            p.f.prompter.expectMessage(told);
            mapper.cmdLoad->click();
            QVERIFY(!imageMap().PictureLoaded);
        }
        QCOMPARE(p.f.prompter.unexpected().join(QLatin1Char('\n')), QString());
        QCOMPARE(p.f.prompter.pending(), 0);
    }
};

QTEST_MAIN(TestLargePictures)
#include "tst_largepictures.moc"
