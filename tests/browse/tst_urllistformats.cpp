// The URL list formats, byte for byte; lists are read back as the program
// reads them, from a file.

#include "AppFixture.h"
#include "UrlItems.h"
#include "UrlListFormats.h"
#include "modUrlFiles.h"

#include <QtTest>

#include <memory>

// Registers the entry list type so readUrlFile_data and mosaic_data can use it as a data column;
// QFETCH and QTEST need a registered metatype for that.
Q_DECLARE_METATYPE(QList<UrlEntry>)

namespace {
// n zero bytes, the padding a Cello field carries after its text.
QByteArray nuls(int n) { return QByteArray(n, '\0'); }
QByteArray field(const QByteArray &text) { return text + nuls(CelloFieldSize - int(text.size())); }
} // namespace

// Each test function, and each data row, runs against a fresh AppFixture made in init, whose
// temporary files hold the bytes under test. cleanup then fails the test if the fixture's prompter
// showed anything. No test here expects a message, so a refused file or a warning counts as a
// failure.
class TestUrlListFormats : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> m_fixture;
    // Numbers the files that fileOf writes, so two reads in one test (roundTrips reads the same
    // bytes twice) go to separate files. It is never reset, so names keep climbing across tests,
    // but each fixture starts with its own temporary directory.
    int m_files = 0;

    // A file holding `bytes`, as the URL tools read it: its entries (none
    // when refused) and its encoding.
    QString fileOf(const QByteArray &bytes)
    {
        // Pre-increment, so the first file is list1.url.
        const QString path = m_fixture->tempPath(QStringLiteral("list%1.url").arg(++m_files));
        writeBytes(path, bytes);
        return path;
    }
    QList<UrlEntry> entriesRead(const QByteArray &bytes, TextFormat *format = nullptr)
    {
        // A refusal becomes one entry whose URL is "refused". This keeps a refused file from
        // comparing equal to a legitimately empty one, which reads as an empty list.
        return ReadUrlFile(fileOf(bytes), format).value_or(QList<UrlEntry>{{QStringLiteral("refused"), {}}});
    }
    QStringList itemsRead(const QByteArray &bytes, TextFormat *format = nullptr)
    {
        // The count that LoadUrlListFile returns is dropped; only the items and, if asked for, the
        // detected format are used.
        UrlItems items;
        LoadUrlListFile(fileOf(bytes), items, format);
        return items.toStringList();
    }

private slots:
    // Qt calls this before every data row as well as every function, so state never carries
    // between rows.
    void init() { m_fixture = std::make_unique<AppFixture>(); }
    void cleanup()
    {
        // The unexpected messages are joined with '|' into the failure text. When the check fails,
        // QVERIFY2 returns before reset, and the next init replaces the fixture.
        QVERIFY2(m_fixture->prompter.unexpected().isEmpty(), qPrintable(m_fixture->prompter.unexpected().join(u'|')));
        m_fixture.reset();
    }
    void splitLine_data();
    void splitLine();
    void readUrlFile_data();
    void readUrlFile();
    void writeUrlFile_data();
    void writeUrlFile();
    void roundTrips_data();
    void roundTrips();
    void writtenListReadsBack_data();
    void writtenListReadsBack();
    void listItems();
    void celloCount_data();
    void celloCount();
    void celloRecords();
    void celloWriteCutsAndPads();
    void celloBuildRefusesUnequalLists();
    void mosaic_data();
    void mosaic();
};

// Only the ends of the whole line lose blanks. Blanks around the comma stay, a tab is not trimmed,
// and the first comma alone splits. A line without a comma is both the URL and the comment.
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
    const QString original = line;
    // Seeded with "old" so each row proves that both outputs are overwritten, even when the right
    // answer is empty (the "trailing comma" and "leading comma" rows).
    QString url = QStringLiteral("old"), comment = QStringLiteral("old");
    // Trims line in place, so its untrimmed text is kept in original for the view form and the
    // entry list.
    SplitUrlLine(line, url, comment);
    QTEST(line, "trimmed");
    QTEST(url, "url");
    QTEST(comment, "comment");
    // The copy-free forms split the same way.
    QStringView urlView, commentView;
    // Given the untrimmed original, the view form must still give the trimmed pieces, so it trims
    // as well.
    SplitUrlLine(QStringView(original), urlView, commentView);
    QTEST(urlView.toString(), "url");
    QTEST(commentView.toString(), "comment");
    // The list form must split the same way, one entry per line.
    const QList<UrlEntry> entries = UrlEntriesFromLines({original});
    QCOMPARE(entries, (QList<UrlEntry>{{url, comment}}));
}

// Line ends are CR LF, a lone LF or a lone CR. LF followed by CR counts as two ends and gives an
// empty entry ("mixed line ends"). An empty line between ends is an entry, but nothing after the
// final end is ("written file" gives three entries, "no final line end" gives one). Bytes that are
// not valid UTF-8 are read as Windows-1252: \x93 and \x94 become curly quotes.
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

// Read from a real file through entriesRead, so a refusal shows as the "refused" entry.
void TestUrlListFormats::readUrlFile()
{
    QFETCH(QByteArray, bytes);
    QTEST(entriesRead(bytes), "entries");
}

// Each entry is written as URL, comma, comment and CR LF, and one more CR LF ends the file, so an
// empty list is just "\r\n". A comma in a URL becomes %2C so the first comma still splits; commas
// in comments stay. Each CR LF in a field becomes one space, and each lone CR or LF one space:
// "a\nb\rc\r\r\nd" gives "a b c  d". Text that fits Windows-1252 is written in it (é is E9, € is
// 80); otherwise the whole file is UTF-8 without a mark.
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
    const QList<UrlEntry> back = entriesRead(UrlFileBytes(urls, comments));
    // One entry more than written: the empty line left by the final CR LF.
    QCOMPARE(back.size(), urls.size() + 1);
    for (qsizetype k = 0; k < urls.size(); ++k)
        QCOMPARE(back.at(k).Comment.size(), comments.at(k).size() - comments.at(k).count(QStringLiteral("\r\n")));
}

// Each row is exactly what the writer would produce, final empty line included. The last row is
// UTF-8 although every character fits the code page, so the read format must keep UTF-8 rather
// than re-encode as Windows-1252.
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
    const QList<UrlEntry> entries = entriesRead(bytes, &format);
    QStringList urls, comments;
    // Entries with an empty URL are dropped, which drops the final empty-line entry, because
    // UrlFileBytes adds the closing CR LF itself. The comma operator keeps both appends under the
    // if.
    for (const UrlEntry &e : entries)
        if (!e.URL.isEmpty())
            urls << e.URL, comments << e.Comment;
    QCOMPARE(UrlFileBytes(urls, comments, format), bytes);
    // The URL Aidlet's item path must give the same bytes, using the format read by itemsRead.
    QCOMPARE(UrlListBytes(itemsRead(bytes, &format), format), bytes);
}

// encoding is carried as an int column and cast back to TextEncoding in the test. start holds the
// expected first bytes. The first five rows ask for a form that would not read back as written:
// code page text beginning like a UTF-16 or UTF-8 mark, or looking like UTF-8, is written as UTF-8
// behind a mark, e.g. þÿ becomes EF BB BF C3 BE C3 BF. Text starting with U+FEFF gets a real mark
// ahead of its own, so reading strips only the first one.
void TestUrlListFormats::writtenListReadsBack_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("start"); // the file's first bytes
    const int cp = int(TextEncoding::Windows1252), utf8 = int(TextEncoding::Utf8);
    const QByteArray mark("\xEF\xBB\xBF");
    // Code page bytes that would be taken for a UTF-16 mark or for UTF-8.
    QTest::newRow("code page, like a UTF-16 BE mark") << QStringLiteral("\u00FE\u00FFhttp://a/") << cp << false
                                                      << mark + "\xC3\xBE\xC3\xBF";
    QTest::newRow("code page, like a UTF-16 LE mark") << QStringLiteral("\u00FF\u00FEhttp://a/") << cp << false
                                                      << mark + "\xC3\xBF\xC3\xBE";
    QTest::newRow("code page, like UTF-8") << QStringLiteral("http://a/\u00C3\u00A9") << cp << false
                                           << mark + "http://a/\xC3\x83\xC2\xA9";
    QTest::newRow("code page, like a UTF-8 mark") << QStringLiteral("\u00EF\u00BB\u00BFa") << cp << false
                                                  << mark + "\xC3\xAF\xC2\xBB\xC2\xBF";
    QTest::newRow("UTF-8, starting with U+FEFF") << QStringLiteral("\uFEFFa") << utf8 << false << mark + mark + "a";
    // What reads back as it is stays as it is.
    QTest::newRow("code page, a mark further on") << QStringLiteral("a\u00FE\u00FF") << cp << false
                                                  << QByteArray("a\xFE\xFF");
    QTest::newRow("code page, not UTF-8") << QStringLiteral("\u00E9t\u00E9") << cp << false
                                          << QByteArray("\xE9t\xE9");
    QTest::newRow("UTF-8 with its mark, U+FEFF first") << QStringLiteral("\uFEFFa") << utf8 << true
                                                       << mark + mark + "a";
}

// A list the program writes is one it reads back as the same text: the URL
// Manager's file and the URL Aidlet's list, written and read as the tools do.
void TestUrlListFormats::writtenListReadsBack()
{
    QFETCH(QString, first);
    QFETCH(int, encoding);
    QFETCH(bool, bom);
    QFETCH(QByteArray, start);
    const TextFormat format{TextEncoding(encoding), bom};
    const QString path = m_fixture->tempPath(QStringLiteral("written.url"));

    // The second entry has an empty comment that must read back empty. A line without a comma
    // would instead give the URL as its comment (see "lone CR ends a line").
    QCOMPARE(WriteUrlFile(path, {first, QStringLiteral("http://b/")}, {QStringLiteral("c"), QString()}, format),
             UrlWriteResult::Written);
    QCOMPARE(readBytes(path).left(start.size()), start);
    TextFormat read;
    // The third, default entry is the empty line after the final CR LF.
    QCOMPARE(ReadUrlFile(path, &read),
             std::optional(QList<UrlEntry>{{first, QStringLiteral("c")}, {QStringLiteral("http://b/"), QString()}, {}}));
    // Written again in what was read: the same bytes.
    const QByteArray once = readBytes(path);
    // Written with the format that was read, which can differ from the one asked for; the bytes
    // must come out identical.
    QCOMPARE(WriteUrlFile(path, {first, QStringLiteral("http://b/")}, {QStringLiteral("c"), QString()}, read),
             UrlWriteResult::Written);
    QCOMPARE(readBytes(path), once);

    const QStringList items{first + QStringLiteral(",c"), QStringLiteral("http://b/")};
    // The same text as the URL Aidlet's list: items joined with their comments, written in the
    // requested format, must begin with the same bytes.
    QVERIFY(SaveUrlListFile(path, UrlItems(items), format));
    QCOMPARE(readBytes(path).left(start.size()), start);
    UrlItems back;
    // Two items, not three: unlike ReadUrlFile, the item loader drops empty lines.
    QCOMPARE(LoadUrlListFile(path, back), 2);
    QCOMPARE(back.toStringList(), items);
}

void TestUrlListFormats::listItems()
{
    // Empty lines go, a line of blanks stays, nothing is trimmed or split.
    QCOMPARE(itemsRead("a, b \r\n\r\n   \r\nc\r\n\r\n"), (QStringList{"a, b ", "   ", "c"}));
    QCOMPARE(UrlListBytes({"a,b", "c"}), QByteArray("a,b\r\nc\r\n\r\n"));
    QCOMPARE(UrlListBytes({"a,two\r\nlines", "c"}), QByteArray("a,two lines\r\nc\r\n\r\n"));
}

// Records are a description field and a URL field of 1024 bytes each. The count is size / 2048
// rounded half to even: 1024 gives 0.5, so 0; 3072 gives 1.5, so 2; 5120 gives 2.5, so 2; 1025 is
// just over a half, so 1.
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
    // The reader yields exactly that many records, even when rounding up counts a record that the
    // bytes only partly hold.
    QCOMPARE(CelloRecordsFromBytes(QByteArray(size, 'x')).size(), CelloRecordCount(size));
}

void TestUrlListFormats::celloRecords()
{
    // Fields run description, then URL; four fields make two records.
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
    // 4096 + 1025 = 5121 bytes rounds up to three records. The third URL is the single byte "u"
    // that the file still holds.
    full += field("partly past the end") + "u";
    const QList<CelloBookmarkRecord> three = CelloRecordsFromBytes(full);
    QCOMPARE(three.size(), 3);
    QCOMPARE(three.at(0).Description, QString(CelloFieldSize, QLatin1Char('d')));
    QCOMPARE(three.at(0).URL, QStringLiteral("u"));
    QCOMPARE(three.at(2), (CelloBookmarkRecord{"partly past the end", "u"}));
}

void TestUrlListFormats::celloWriteCutsAndPads()
{
    // Three records make six fields: 6144 bytes.
    const QByteArray bytes = CelloBytes({{QString(1500, QLatin1Char('d')), QStringLiteral("http://x/")},
                                         {QStringLiteral("caf\u00e9"), QStringLiteral("0123456789")},
                                         {QString(), QString()}});
    QCOMPARE(bytes.size(), 6144);
    // The 1500-character description is cut to the field's 1024 bytes with no NUL left.
    QCOMPARE(bytes.left(1024), QByteArray(1024, 'd'));
    QCOMPARE(bytes.mid(1024, 1024), field("http://x/"));
    // café fits the code page, so it is written as Windows-1252 with é as E9.
    QCOMPARE(bytes.mid(2048, 1024), field("caf\xe9"));
    QCOMPARE(bytes.mid(3072, 1024), QByteArray("0123456789") + nuls(1014));
    // The empty record is two fields of NULs.
    QCOMPARE(bytes.mid(4096), nuls(2048));
    QCOMPARE(CelloRecordsFromBytes(bytes).at(1), (CelloBookmarkRecord{"caf\u00e9", "0123456789"}));

    // A field in UTF-8 is cut before a character, never inside one.
    const QByteArray wide = CelloBytes({{QStringLiteral("a") + QString(600, QChar(0x4e2d)), QString()}});
    QCOMPARE(wide.size(), 2048);
    QCOMPARE(wide.left(1024), QByteArray("a") + QString(341, QChar(0x4e2d)).toUtf8() + nuls(0));
}

void TestUrlListFormats::celloBuildRefusesUnequalLists()
{
    // Five descriptions against four URLs give no records at all rather than four.
    QVERIFY(!BuildCelloRecords({"1", "2", "3", "4", "5"}, {"a", "b", "c", "d"}));
    const auto records = BuildCelloRecords({"one", "two"}, {"u1", "u2"});
    QVERIFY(records);
    // The first list supplies descriptions and the second URLs, paired in order.
    QCOMPARE(*records, (QList<CelloBookmarkRecord>{{"one", "u1"}, {"two", "u2"}}));
}

// Only ITEMn and URLn keys give entries, and the key's case doesn't matter (ITEM1, Item6, URL5).
// An item's text before the comma is the comment and the quoted part is the URL. Menu entries,
// SEPARATOR, empty values, lines without '=' and any other key give nothing. A URL line loses its
// blanks and quotes and has an empty comment. An item without a comma uses its value for both.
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
    // A refusal maps to the "refused" entry, as in entriesRead.
    QTEST(ReadMosaicIni(fileOf(bytes)).value_or(QList<UrlEntry>{{QStringLiteral("refused"), {}}}), "entries");
}

QTEST_MAIN(TestUrlListFormats)
#include "tst_urllistformats.moc"
