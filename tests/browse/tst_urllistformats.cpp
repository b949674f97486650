// The URL list formats, byte for byte.

#include "UrlListFormats.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<UrlEntry>)

namespace {
QByteArray nuls(int n) { return QByteArray(n, '\0'); }
QByteArray field(const QByteArray &text) { return text + nuls(CelloFieldSize - int(text.size())); }
} // namespace

class TestUrlListFormats : public QObject {
    Q_OBJECT
private slots:
    void splitLine_data();
    void splitLine();
    void readUrlFile_data();
    void readUrlFile();
    void writeUrlFile_data();
    void writeUrlFile();
    void roundTrips_data();
    void roundTrips();
    void listItems();
    void celloCount_data();
    void celloCount();
    void celloRecords();
    void celloWriteCutsAndPads();
    void celloBuildRefusesUnequalLists();
    void mosaic_data();
    void mosaic();
};

void TestUrlListFormats::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("comment");
    QTest::newRow("commas in comment") << "a,b,c" << "a,b,c" << "a" << "b,c";
    QTest::newRow("no comma") << "  abc  " << "abc" << "abc" << "abc";
    QTest::newRow("trailing comma") << "abc," << "abc," << "abc" << "";
    QTest::newRow("leading comma") << ",xyz" << ",xyz" << "" << "xyz";
    QTest::newRow("blanks around comma stay") << " u , c " << "u , c" << "u " << " c";
    QTest::newRow("tab is not a blank") << "\tu,c" << "\tu,c" << "\tu" << "c";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TestUrlListFormats::splitLine()
{
    QFETCH(QString, line);
    QString url = QStringLiteral("old"), comment = QStringLiteral("old");
    SplitUrlLine(line, url, comment);
    QTEST(line, "trimmed");
    QTEST(url, "url");
    QTEST(comment, "comment");
}

void TestUrlListFormats::readUrlFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<UrlEntry>>("entries");
    using L = QList<UrlEntry>;
    QTest::newRow("empty file") << QByteArray() << L{};
    QTest::newRow("written file: third entry empty")
        << QByteArray("a,A\r\nb,B\r\n\r\n") << L{{"a", "A"}, {"b", "B"}, {"", ""}};
    QTest::newRow("no final line end") << QByteArray("a,A") << L{{"a", "A"}};
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb,c\r") << L{{"a", "a"}, {"b", "c"}};
    // Files made on Linux end their lines with LF alone.
    QTest::newRow("LF ends a line") << QByteArray("a,1\nb,2\n") << L{{"a", "1"}, {"b", "2"}};
    QTest::newRow("code page bytes") << QByteArray("http://x/caf\xe9,\x93q\x94") << L{{"http://x/caf\u00e9", "\u201cq\u201d"}};
    QTest::newRow("UTF-8") << QByteArray("u,\xc3\xa9") << L{{"u", "\u00e9"}};
    QTest::newRow("mixed line ends")
        << QByteArray("a,1\r\nb,2\n\rc,3\rd,4") << L{{"a", "1"}, {"b", "2"}, {"", ""}, {"c", "3"}, {"d", "4"}};
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbfu,\xc3\xa9\r\nv,w\r\n") << L{{"u", "\u00e9"}, {"v", "w"}};
}

void TestUrlListFormats::readUrlFile()
{
    QFETCH(QByteArray, bytes);
    QTEST(UrlEntriesFromBytes(bytes), "entries");
}

void TestUrlListFormats::writeUrlFile_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("comments");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("two entries") << QStringList{"a", "b"} << QStringList{"A", "B,C"} << QByteArray("a,A\r\nb,B,C\r\n\r\n");
    QTest::newRow("empty list") << QStringList{} << QStringList{} << QByteArray("\r\n");
    QTest::newRow("code page") << QStringList{"u"} << QStringList{"caf\u00e9 \u20ac"} << QByteArray("u,caf\xe9 \x80\r\n\r\n");
    QTest::newRow("outside the code page: UTF-8")
        << QStringList{"u"} << QStringList{"\u4e2d"} << QByteArray("u,\xe4\xb8\xad\r\n\r\n");
    QTest::newRow("comma in the URL") << QStringList{"http://c.com/?a=1,2"} << QStringList{"Desc, more"}
                                      << QByteArray("http://c.com/?a=1%2C2,Desc, more\r\n\r\n");
    QTest::newRow("line breaks in the fields")
        << QStringList{"http://a/\r\nb", "x"} << QStringList{"two\r\nlines", "a\nb\rc\r\r\nd"}
        << QByteArray("http://a/ b,two lines\r\nx,a b c  d\r\n\r\n");
}

void TestUrlListFormats::writeUrlFile()
{
    QFETCH(QStringList, urls);
    QFETCH(QStringList, comments);
    QTEST(UrlFileBytes(urls, comments), "bytes");
    // Read back: one entry per row, each field whole.
    const QList<UrlEntry> back = UrlEntriesFromBytes(UrlFileBytes(urls, comments));
    QCOMPARE(back.size(), urls.size() + 1);
    for (qsizetype k = 0; k < urls.size(); ++k)
        QCOMPARE(back.at(k).Comment.size(), comments.at(k).size() - comments.at(k).count(QStringLiteral("\r\n")));
}

void TestUrlListFormats::roundTrips_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("code page") << QByteArray("http://a/\xe9,caf\xe9\r\nb,x,y\r\n\r\n");
    QTest::newRow("UTF-8") << QByteArray("http://a/,caf\xc3\xa9\r\n\r\n");
    QTest::newRow("ASCII") << QByteArray("http://a/,A page\r\n\r\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbfhttp://a/,caf\xc3\xa9\r\n\r\n");
    QTest::newRow("UTF-8, all in the code page") << QByteArray("http://a/,caf\xc3\xa9 \xe2\x82\xac\r\n\r\n");
}

void TestUrlListFormats::roundTrips()
{
    // Read, then written back as the manager does: the same bytes.
    QFETCH(QByteArray, bytes);
    TextFormat format;
    const QList<UrlEntry> entries = UrlEntriesFromBytes(bytes, &format);
    QStringList urls, comments;
    for (const UrlEntry &e : entries)
        if (!e.URL.isEmpty())
            urls << e.URL, comments << e.Comment;
    QCOMPARE(UrlFileBytes(urls, comments, format), bytes);
    QCOMPARE(UrlListBytes(UrlFileLines(bytes, nullptr, false), format), bytes);
}

void TestUrlListFormats::listItems()
{
    // Empty lines go, a line of blanks stays, nothing is trimmed or split.
    QCOMPARE(UrlListItemsFromBytes("a, b \r\n\r\n   \r\nc\r\n\r\n"), (QStringList{"a, b ", "   ", "c"}));
    QCOMPARE(UrlListBytes({"a,b", "c"}), QByteArray("a,b\r\nc\r\n\r\n"));
    QCOMPARE(UrlListBytes({"a,two\r\nlines", "c"}), QByteArray("a,two lines\r\nc\r\n\r\n"));
}

void TestUrlListFormats::celloCount_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("count");
    QTest::newRow("0") << qint64(0) << qint64(0);
    QTest::newRow("1000") << qint64(1000) << qint64(0);
    QTest::newRow("1024: half to even") << qint64(1024) << qint64(0);
    QTest::newRow("1025") << qint64(1025) << qint64(1);
    QTest::newRow("2048") << qint64(2048) << qint64(1);
    QTest::newRow("3072: half to even") << qint64(3072) << qint64(2);
    QTest::newRow("5120: half to even") << qint64(5120) << qint64(2);
    QTest::newRow("6144") << qint64(6144) << qint64(3);
}

void TestUrlListFormats::celloCount()
{
    QFETCH(qint64, size);
    QTEST(CelloRecordCount(size), "count");
    QCOMPARE(CelloRecordsFromBytes(QByteArray(size, 'x')).size(), CelloRecordCount(size));
}

void TestUrlListFormats::celloRecords()
{
    QByteArray bytes = field("Home page") + field("http://h/") + field("") + field("http://e/");
    // A third record cut short after its description.
    bytes += field("Half");
    const QList<CelloBookmarkRecord> records = CelloRecordsFromBytes(bytes);
    QCOMPARE(records.size(), 2); // 5120 bytes: two and a half rounds to two
    QCOMPARE(records.at(0), (CelloBookmarkRecord{"Home page", "http://h/"}));
    QCOMPARE(records.at(1), (CelloBookmarkRecord{"", "http://e/"}));

    // Text stops at the first NUL; a field without one is used whole.
    QByteArray full = QByteArray(CelloFieldSize, 'd') + field(QByteArray("u\0junk", 6));
    full += full;
    full += field("partly past the end") + "u";
    const QList<CelloBookmarkRecord> three = CelloRecordsFromBytes(full);
    QCOMPARE(three.size(), 3);
    QCOMPARE(three.at(0).Description, QString(CelloFieldSize, QLatin1Char('d')));
    QCOMPARE(three.at(0).URL, QStringLiteral("u"));
    QCOMPARE(three.at(2), (CelloBookmarkRecord{"partly past the end", "u"}));
}

void TestUrlListFormats::celloWriteCutsAndPads()
{
    const QByteArray bytes = CelloBytes({{QString(1500, QLatin1Char('d')), QStringLiteral("http://x/")},
                                         {QStringLiteral("caf\u00e9"), QStringLiteral("0123456789")},
                                         {QString(), QString()}});
    QCOMPARE(bytes.size(), 6144);
    QCOMPARE(bytes.left(1024), QByteArray(1024, 'd'));
    QCOMPARE(bytes.mid(1024, 1024), field("http://x/"));
    QCOMPARE(bytes.mid(2048, 1024), field("caf\xe9"));
    QCOMPARE(bytes.mid(3072, 1024), QByteArray("0123456789") + nuls(1014));
    QCOMPARE(bytes.mid(4096), nuls(2048));
    QCOMPARE(CelloRecordsFromBytes(bytes).at(1), (CelloBookmarkRecord{"caf\u00e9", "0123456789"}));

    // A field in UTF-8 is cut before a character, never inside one.
    const QByteArray wide = CelloBytes({{QStringLiteral("a") + QString(600, QChar(0x4e2d)), QString()}});
    QCOMPARE(wide.size(), 2048);
    QCOMPARE(wide.left(1024), QByteArray("a") + QString(341, QChar(0x4e2d)).toUtf8() + nuls(0));
}

void TestUrlListFormats::celloBuildRefusesUnequalLists()
{
    QVERIFY(!BuildCelloRecords({"1", "2", "3", "4", "5"}, {"a", "b", "c", "d"}));
    const auto records = BuildCelloRecords({"one", "two"}, {"u1", "u2"});
    QVERIFY(records);
    QCOMPARE(*records, (QList<CelloBookmarkRecord>{{"one", "u1"}, {"two", "u2"}}));
}

void TestUrlListFormats::mosaic_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<UrlEntry>>("entries");
    using L = QList<UrlEntry>;
    QTest::newRow("item with quotes") << QByteArray("[Hotlist]\r\nITEM1=Home,\"page.html\"\r\n") << L{{"page.html", "Home"}};
    QTest::newRow("menu, separator, empty item")
        << QByteArray("item2=menu:Links\r\nITEM3=SEPARATOR\r\nITEM4=\r\nITEM5\r\n") << L{};
    QTest::newRow("url line") << QByteArray("  URL5= \"page.html\"  \r\n") << L{{"page.html", ""}};
    QTest::newRow("item without comma") << QByteArray("Item6=x.html") << L{{"x.html", "x.html"}};
    QTest::newRow("other lines") << QByteArray("[Main]\r\nHome Page=http://h/\r\n") << L{};
    QTest::newRow("empty file") << QByteArray() << L{};
}

void TestUrlListFormats::mosaic()
{
    QFETCH(QByteArray, bytes);
    QTEST(MosaicEntriesFromBytes(bytes), "entries");
}

QTEST_GUILESS_MAIN(TestUrlListFormats)
#include "tst_urllistformats.moc"
