// The BODY tag written and read back, the hex helpers, and GIF copies.

#include "GifWriter.h"
#include "modColorTools.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

class TstColorTools : public QObject {
    Q_OBJECT
private slots:
    void hexToNumber_data();
    void hexToNumber();
    void buildFirstUse();
    void buildWithPicture_data();
    void buildWithPicture();
    void parseColors_data();
    void parseColors();
    void parseBackground_data();
    void parseBackground();
    void oddPictureNamesComeBack_data();
    void oddPictureNamesComeBack();
    void parseKeepsWhatIsMissing();
    void referencesDecoded_data();
    void referencesDecoded();
    void gifRoundTrip_data();
    void gifRoundTrip();
    void gifWriteFailureKeepsOldFile();
    void gifKeepsFewColoursExactly_data();
    void gifKeepsFewColoursExactly();
};

// Rows for HexToNumber. Only the first two characters count: "80FF" gives 0x80, 128. Case does not
// matter: c0 is 192. A non-digit counts as 0: "G8" gives 0*16+8 = 8. Empty text gives 0.
void TstColorTools::hexToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("FF") << "FF" << 255;
    QTest::newRow("lower c0") << "c0" << 192;
    QTest::newRow("first two only") << "80FF" << 128;
    QTest::newRow("blank padded") << " 1 " << 1;
    QTest::newRow("non-digit counts 0") << "G8" << 8;
    QTest::newRow("empty") << "" << 0;
}

void TstColorTools::hexToNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(HexToNumber(text), value);
    // Independent of the row: HexDigits pads to two digits and DecimalDigits to three.
    QCOMPARE(HexDigits(10), QStringLiteral("0A"));
    QCOMPARE(DecimalDigits(7), QStringLiteral("007"));
}

void TstColorTools::buildFirstUse()
{
    // Slot 4 is the background; slot 0 is the text and slot 1 the link, as the second tag below
    // shows. BGCOLOR is written first, then TEXT, LINK, VLINK and ALINK.
    const QString colors[5] = {"000000", "000000", "000000", "000000", "C0C0C0"};
    // The last two arguments are full path and lower case.
    const QString tag = BuildBodyTag(colors, QString(), false, false);
    QCOMPARE(tag, QStringLiteral("<BODY BGCOLOR=\"C0C0C0\" TEXT=\"000000\" LINK=\"000000\" VLINK=\"000000\" "
                                 "ALINK=\"000000\" >"));
    // BodyTagForInsert drops the blank before ">", so the tag ends in ="000000">.
    QCOMPARE(BodyTagForInsert(tag).right(10), QStringLiteral("=\"000000\">"));
    // Lower case: keywords only, the digits stay upper case; unset colours count "00".
    const QString partly[5] = {"", "0000FF", "", "", "FFFFFF"};
    QCOMPARE(BuildBodyTag(partly, QString(), false, true),
             QStringLiteral("<body bgcolor=\"FFFFFF\" text=\"00\" link=\"0000FF\" vlink=\"00\" alink=\"00\" >"));
}

void TstColorTools::buildWithPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fullPath");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("reference");
    QTest::newRow("bare name") << "/home/u/pics/Tile.gif" << false << false << "Tile.gif";
    QTest::newRow("full path") << "/home/u/pics/Tile.gif" << true << false << "FILE:///home/u/pics/Tile.gif";
    QTest::newRow("full path, lower case") << "/home/u/pics/Tile.gif" << true << true
                                           << "file:///home/u/pics/Tile.gif";
    QTest::newRow("blank encoded") << "/home/u/my pics/a b.gif" << true << false
                                   << "FILE:///home/u/my%20pics/a%20b.gif";
    QTest::newRow("bare name encoded") << "/home/u/a b#1.gif" << false << false << "a%20b%231.gif";
}

void TstColorTools::buildWithPicture()
{
    QFETCH(QString, file);
    QFETCH(bool, fullPath);
    QFETCH(bool, lower);
    QFETCH(QString, reference);
    const QString colors[5] = {"000000", "000000", "000000", "000000", "C0C0C0"};
    const QString tag = BuildBodyTag(colors, file, fullPath, lower);
    const QString keyword = lower ? QStringLiteral(" background=\"") : QStringLiteral(" BACKGROUND=\"");
    QVERIFY2(tag.contains(keyword + reference + u'"'), qPrintable(tag));
    // BACKGROUND comes before TEXT in either case.
    QVERIFY(tag.indexOf(keyword) < tag.indexOf(lower ? QStringLiteral(" text=") : QStringLiteral(" TEXT=")));
}

// Rows for ParseBodyTag. Names match whole, so LINK is not read from VLINK. "#" is stripped and
// the digits upper-cased. A short value is padded on the left: "80" becomes 000080. Single quotes,
// no quotes and attributes without a BODY tag are all read, and TEXT=red does not stop ALINK from
// being read.
void TstColorTools::parseColors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("color");
    QTest::newRow("background white") << "<BODY BGCOLOR=\"FFFFFF\" TEXT=\"000080\">" << int(ItemBackground) << "FFFFFF";
    QTest::newRow("text navy") << "<BODY BGCOLOR=\"FFFFFF\" TEXT=\"000080\">" << int(ItemText) << "000080";
    QTest::newRow("LINK is not VLINK") << "<body vlink=\"FF0000\" link=\"00FF00\">" << int(ItemLink) << "00FF00";
    QTest::newRow("VLINK before LINK") << "<body vlink=\"FF0000\" link=\"00FF00\">" << int(ItemVisitedLink)
                                       << "FF0000";
    QTest::newRow("hash form") << "<BODY TEXT=\"#1a2B3c\">" << int(ItemText) << "1A2B3C";
    QTest::newRow("unquoted") << "<BODY ALINK=#00ff00 TEXT=red>" << int(ItemActiveLink) << "00FF00";
    QTest::newRow("short value padded") << "<BODY BGCOLOR=\"80\">" << int(ItemBackground) << "000080";
    QTest::newRow("single quotes") << "<BODY BGCOLOR='C0C0C0'>" << int(ItemBackground) << "C0C0C0";
    QTest::newRow("bare attributes") << "bgcolor=\"FFFF00\"" << int(ItemBackground) << "FFFF00";
}

void TstColorTools::parseColors()
{
    QFETCH(QString, text);
    QFETCH(int, item);
    QFETCH(QString, color);
    ColorToolsState s;
    QVERIFY(ParseBodyTag(text, QString(), s));
    // The colour rebuilt from the components and the stored string must both match.
    QCOMPARE(ItemColorFromComponents(s, item), color);
    QCOMPARE(s.ItemColors[item], color);
}

// %1 is replaced by the temporary folder. inDocumentFolder says whether the parse gets that folder
// as the document's folder, which relative names need. Case counts, and folders, devices and web
// addresses give no picture.
void TstColorTools::parseBackground_data()
{
    QTest::addColumn<QString>("value");  // %1 is the folder with the picture
    QTest::addColumn<bool>("inDocumentFolder");
    QTest::addColumn<bool>("found");
    QTest::newRow("file URL") << "file://%1/Bg%20Tile.gif" << false << true;
    QTest::newRow("upper-case scheme") << "FILE://%1/Bg%20Tile.gif" << false << true;
    QTest::newRow("absolute path") << "%1/Bg Tile.gif" << false << true;
    QTest::newRow("relative to the document") << "Bg%20Tile.gif" << true << true;
    QTest::newRow("relative without a document folder") << "Bg%20Tile.gif" << false << false;
    QTest::newRow("relative file URL") << "file:Bg%20Tile.gif" << true << true;
    QTest::newRow("relative file URL without a document folder") << "file:Bg%20Tile.gif" << false << false;
    QTest::newRow("case kept: other case is not found") << "BG%20TILE.GIF" << true << false;
    QTest::newRow("missing file") << "file://%1/none.gif" << false << false;
    QTest::newRow("a folder is no picture") << "file://%1" << false << false;
    QTest::newRow("a device is no picture") << "file:///dev/zero" << false << false;
    QTest::newRow("web address") << "http://example.org/bg.gif" << true << false;
}

void TstColorTools::parseBackground()
{
    QFETCH(QString, value);
    QFETCH(bool, inDocumentFolder);
    QFETCH(bool, found);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("Bg Tile.gif"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds only the GIF header bytes; the test still expects it to be found.
    file.write("GIF89a");
    file.close();

    ColorToolsState s;
    // A value set before the parse: any BACKGROUND replaces it, so BackgroundFile ends equal to
    // ParsedBackgroundFile, empty when nothing is found.
    s.BackgroundFile = QStringLiteral("/earlier.gif");
    const QString text = QStringLiteral("<BODY BACKGROUND=\"") + QString(value).replace(QStringLiteral("%1"), dir.path()) + QStringLiteral("\">");
    QVERIFY(ParseBodyTag(text, inDocumentFolder ? dir.path() : QString(), s));
    // Any BACKGROUND switches to picture mode, found or not.
    QCOMPARE(s.ColorMode, 1);
    QCOMPARE(s.ParsedBackgroundFile, found ? picture : QString());
    QCOMPARE(s.BackgroundFile, s.ParsedBackgroundFile);

    // What the window writes, it reads back.
    if (found) {
        const QString colors[5] = {"000000", "000000", "000000", "000000", "C0C0C0"};
        for (bool fullPath : {true, false}) {
            ColorToolsState again;
            QVERIFY(ParseBodyTag(BuildBodyTag(colors, picture, fullPath, false), dir.path(), again));
            QCOMPARE(again.ParsedBackgroundFile, picture);
        }
    }
}

// Names that a careless reference would break: trimmed blanks, "\" read as "/", a quote closing
// the value, "%25" decoded twice, "#" or "?" cut off as a URL part.
void TstColorTools::oddPictureNamesComeBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blank at the end") << "tile.gif ";
    QTest::newRow("blank at the start") << " tile.gif";
    QTest::newRow("backslash") << "back\\slash.gif";
    QTest::newRow("ampersand and quote") << "a&b \"c\".gif";
    QTest::newRow("percent sign") << "100%25.gif";
    QTest::newRow("hash and question mark") << "a#b?c.gif";
}

// What the window writes for any picture, it reads back as that picture,
// never as another file of a similar name.
void TstColorTools::oddPictureNamesComeBack()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // The files a lossy reference would name instead.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("back")));
    // The decoy files: the trimmed name, and the two files that a backslash read as a folder
    // separator, or dropped with what went before it, would name.
    for (const QString &other : {name, name.trimmed(), QStringLiteral("back/slash.gif"), QStringLiteral("slash.gif")}) {
        QFile file(dir.filePath(other));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("GIF89a");
    }
    const QString picture = dir.filePath(name);
    const QString colors[5] = {"000000", "000000", "000000", "000000", "C0C0C0"};
    for (bool fullPath : {true, false}) {
        const QString tag = BuildBodyTag(colors, picture, fullPath, false);
        // BGCOLOR, TEXT, LINK, VLINK, ALINK and BACKGROUND have two quotes each, so a quote in the
        // name must be encoded.
        QCOMPARE(tag.count(u'"'), 12); // six quoted values, none broken
        ColorToolsState s;
        QVERIFY2(ParseBodyTag(tag, dir.path(), s), qPrintable(tag));
        QCOMPARE(s.ParsedBackgroundFile, picture);
    }
}

void TstColorTools::parseKeepsWhatIsMissing()
{
    ColorToolsState s;
    // The link is set beforehand and the tag has no LINK, so it keeps 1,2,3. With no BACKGROUND
    // the mode goes back to 0.
    SetItemComponents(s, ItemLink, QColor(1, 2, 3));
    s.ColorMode = 1;
    QVERIFY(ParseBodyTag(QStringLiteral("<BODY BGCOLOR=\"FFFFFF\">"), QString(), s));
    QCOMPARE(s.ColorMode, 0);
    QCOMPARE(ItemColor(s, ItemLink), QColor(1, 2, 3));
    // Nothing usable: nothing taken.
    ColorToolsState t;
    // An empty TEXT and a named LINK give no colour, so the parse reports false. So does text with
    // no body attributes.
    QVERIFY(!ParseBodyTag(QStringLiteral("<BODY TEXT=\"\" LINK=\"navy\">"), QString(), t));
    QVERIFY(!ParseBodyTag(QStringLiteral("<P>Some text</P>"), QString(), t));
    // An empty BACKGROUND keeps the last picture of the run.
    t.BackgroundFile = QStringLiteral("/pics/a.gif");
    // An empty BACKGROUND still parses, and the parsed file falls back to the state's
    // BackgroundFile.
    QVERIFY(ParseBodyTag(QStringLiteral("<BODY BACKGROUND=\"\">"), QString(), t));
    QCOMPARE(t.ParsedBackgroundFile, QStringLiteral("/pics/a.gif"));
}

void TstColorTools::referencesDecoded_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    // The first three rows are "&" written three ways: 38 is its code in decimal and 26 in hex,
    // with an upper-case X. The percent row decodes %C3%A9 as UTF-8 and the reference as ".",
    // which gives the second file. No ";", an unknown name or character 0 leave the text as it is,
    // so no file matches.
    QTest::newRow("&amp;") << "a&amp;b.gif" << true;
    QTest::newRow("decimal") << "a&#38;b.gif" << true;
    QTest::newRow("hex") << "a&#X26;b.gif" << true;
    QTest::newRow("bare &") << "a&b.gif" << true;
    QTest::newRow("named letter") << "caf&eacute;.gif" << true;
    QTest::newRow("percent and reference") << "caf%C3%A9&#x2e;gif" << true;
    QTest::newRow("no ; is no reference") << "a&ampb.gif" << false;
    QTest::newRow("unknown name") << "a&bogus;b.gif" << false;
    QTest::newRow("no character") << "a&#0;b.gif" << false;
}

// Values are read as a browser reads them, references decoded.
void TstColorTools::referencesDecoded()
{
    QFETCH(QString, value);
    QFETCH(bool, found);
    QTemporaryDir dir;
    // The files exist but are empty; the test looks only at which name is found.
    for (const QString &name : {QStringLiteral("a&b.gif"), QStringLiteral("caf\u00E9.gif")}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    ColorToolsState s;
    // &#x46; is "F", so TEXT reads FF0000.
    const QString tag = QStringLiteral("<BODY TEXT=\"&#x46;F0000\" BACKGROUND=\"") + value + QStringLiteral("\">");
    QVERIFY(ParseBodyTag(tag, dir.path(), s));
    QCOMPARE(s.ItemColors[ItemText], QStringLiteral("FF0000"));
    QCOMPARE(s.ParsedBackgroundFile.isEmpty(), !found);
    // A picture not found stays as written when the tag is written again.
    QCOMPARE(s.Unread.Background, found ? QString() : QStringLiteral("BACKGROUND=\"") + value + u'"');
    QString colors[5];
    for (int i = 0; i < 5; ++i)
        colors[i] = ItemColorFromComponents(s, i);
    // Passed Unread, BuildBodyTag writes that raw value back unchanged.
    QCOMPARE(BuildBodyTag(colors, QString(), false, false, s.Unread).contains(value), !found);
}

void TstColorTools::gifRoundTrip_data()
{
    QTest::addColumn<QImage>("picture");
    // White with a red diagonal line: two colours.
    QImage few(40, 30, QImage::Format_RGB32);
    few.fill(Qt::white);
    for (int x = 0; x < 40; ++x)
        few.setPixel(x, x % 30, qRgb(255, 0, 0));
    QTest::newRow("few colours") << few;
    // 257 by 129 with colours drawn from all three channels: far more than a GIF palette holds, so
    // the writer must reduce them.
    QImage many(257, 129, QImage::Format_RGB32);
    for (int y = 0; y < many.height(); ++y)
        for (int x = 0; x < many.width(); ++x)
            many.setPixel(x, y, qRgb(x % 256, y * 2 % 256, (x * y) % 256));
    QTest::newRow("thousands of colours") << many;
    // Fully transparent except one opaque blue pixel at 3,3.
    QImage alpha(16, 16, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    alpha.setPixel(3, 3, qRgba(0, 0, 255, 255));
    QTest::newRow("transparent") << alpha;
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::black);
    QTest::newRow("one pixel") << one;
}

void TstColorTools::gifRoundTrip()
{
    QFETCH(QImage, picture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.gif"));
    QString error;
    QVERIFY2(WriteGifFile(picture, path, &error), qPrintable(error));

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("gif"));
    const QImage back = reader.read();
    QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(back.size(), picture.size());
    QVERIFY(back.colorCount() <= 256);
    // Only the "few colours" row is 40 wide, and it must come back pixel for pixel.
    if (picture.width() == 40) // few colours come back exactly
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);
    if (picture.hasAlphaChannel()) {
        QCOMPARE(qAlpha(back.pixel(0, 0)), 0);
        QCOMPARE(back.pixel(3, 3), qRgba(0, 0, 255, 255));
    }
    // Made like the user's other new files, not private to the program.
    QFile probe(dir.filePath(QStringLiteral("probe")));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    probe.close();
    QCOMPARE(QFile::permissions(path), QFile::permissions(probe.fileName()));
}

void TstColorTools::gifWriteFailureKeepsOldFile()
{
    QTemporaryDir dir;
    QString error;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Into a folder that does not exist: reported.
    QVERIFY(!WriteGifFile(picture, dir.filePath(QStringLiteral("no/such/x.gif")), &error));
    QVERIFY(!error.isEmpty());
    // No picture: nothing written, the old file stays.
    const QString path = dir.filePath(QStringLiteral("old.gif"));
    QVERIFY(WriteGifFile(picture, path, &error));
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    error.clear();
    // A null image fails with a message before touching the file, so its bytes stay the same.
    QVERIFY(!WriteGifFile(QImage(), path, &error));
    QVERIFY(!error.isEmpty());
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void TstColorTools::gifKeepsFewColoursExactly_data()
{
    QTest::addColumn<QImage>("picture");
    // Nine colours off any fixed palette, orange among them, in stripes.
    const QRgb colours[] = {qRgb(255, 165, 0), qRgb(1, 2, 3),      qRgb(250, 128, 114), qRgb(70, 130, 180),
                            qRgb(154, 205, 50), qRgb(255, 255, 254), qRgb(0, 0, 1),     qRgb(128, 0, 128),
                            qRgb(240, 230, 140)};
    // 18 by 7, with stripes two pixels wide: (x/2 + y) % 9 reaches all nine colours.
    const auto striped = [&](QImage::Format format) {
        QImage picture(18, 7, format);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, colours[(x / 2 + y) % 9]);
        return picture;
    };
    QTest::newRow("no alpha channel") << striped(QImage::Format_RGB32);
    QTest::newRow("alpha channel, all opaque") << striped(QImage::Format_ARGB32);
    QImage holes = striped(QImage::Format_ARGB32);
    for (int x = 0; x < holes.width(); x += 3)
        holes.setPixel(x, 3, qRgba(9, 9, 9, x == 0 ? 0 : 100));
    holes.setPixel(5, 5, qRgba(255, 165, 0, 200)); // mostly opaque: shown opaque
    QTest::newRow("transparent pixels") << holes;
    QImage exactly256(16, 16, QImage::Format_ARGB32);
    for (int i = 0; i < 256; ++i)
        exactly256.setPixel(i % 16, i / 16, i == 0 ? qRgba(0, 0, 0, 0) : qRgb(i, 255 - i, (i * 7) % 256));
    QTest::newRow("256 colours with the transparent one") << exactly256;
    // Converting the image to ARGB32 before comparing undoes the premultiplying.
    QTest::newRow("premultiplied") << holes.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TstColorTools::gifKeepsFewColoursExactly()
{
    QFETCH(QImage, picture);
    QString error;
    // EncodeGif's bytes are read back with Qt's own GIF reader.
    const QByteArray bytes = EncodeGif(picture, &error);
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));
    QImage back = QImage::fromData(bytes, "GIF");
    QVERIFY(!back.isNull());
    back = back.convertToFormat(QImage::Format_ARGB32);
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(back.size(), source.size());
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb was = source.pixel(x, y);
            const QRgb now = back.pixel(x, y);
            // Under alpha 128 a pixel must come back transparent. At or above it, the exact colour
            // must come back with alpha forced to 255.
            if (qAlpha(was) < 128)
                QVERIFY2(qAlpha(now) == 0, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            else
                QVERIFY2(now == (was | 0xff000000u), qPrintable(QStringLiteral("pixel %1,%2: %3 for %4")
                                                                    .arg(x).arg(y).arg(now, 8, 16).arg(was, 8, 16)));
        }
    }
}

QTEST_MAIN(TstColorTools)
#include "tst_colortools.moc"
