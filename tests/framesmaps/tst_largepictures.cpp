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
#include <QImageWriter>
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

// A PNG file whose header claims a picture no machine holds.
QByteArray hugePngHeader()
{
    QByteArray header;
    QDataStream s(&header, QIODevice::WriteOnly);
    s << quint32(200000) << quint32(200000) << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray("\x78\x9c\x03\x00", 4))
           + chunk("IEND", {});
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
        QImage image(8200, 8200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        m_picture = m_dir.filePath(QStringLiteral("large.png"));
        QImageWriter writer(m_picture, "png");
        writer.setQuality(0);
        QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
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
