// URL list files read from disk: a file read in pieces gives the same lines,
// entries and encoding as its bytes read whole, wherever the pieces end; a
// list written while a document window shows it.

#include "AppFixture.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorProgram.h"

#include "TextCodec.h"
#include "UrlListFormats.h"
#include "modFileOps.h"
#include "modUrlFiles.h"

#include <QtTest>

class TestUrlFiles : public QObject {
    Q_OBJECT
private slots:
    void readInPieces_data();
    void readInPieces();
    void writtenListIsShownByItsWindow();
    void utf16ListWrittenBackAsItCame_data();
    void utf16ListWrittenBackAsItCame();
    void notTextIsRefused_data();
    void notTextIsRefused();
};

namespace {

// Lines of many lengths with every kind of line end and some empty lines.
QByteArray manyLines(int count)
{
    static const char *const ends[] = {"\r\n", "\n", "\r", "\n\r", "\r\n\r\n"};
    QByteArray bytes;
    for (int k = 0; k < count; ++k)
        bytes += "http://x/" + QByteArray(k % 151, 'p') + ",Page " + QByteArray::number(k) + ends[k % 5];
    return bytes;
}

// The text in UTF-16 of the given byte order, with its byte order mark.
QByteArray utf16(const QString &text, bool little)
{
    QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        bytes += little ? lo : hi;
        bytes += little ? hi : lo;
    }
    return bytes;
}

} // namespace

void TestUrlFiles::readInPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray many = manyLines(3000);
    QTest::newRow("many lines, mixed ends") << many;
    QTest::newRow("BOM, UTF-8 near the end") << "\xEF\xBB\xBF" + many + "u,caf\xC3\xA9\r\n";
    QTest::newRow("code page byte near the end") << many + "u,caf\xE9\r\nlast";
    QTest::newRow("CR LF astride 64 KiB") << QByteArray(65535, 'x') + "\r\nb\r\n";
    QTest::newRow("lone CR at 64 KiB") << QByteArray(65535, 'x') + "\rb";
    QTest::newRow("a line longer than 64 KiB") << "a\r\n" + QByteArray(200000, 'y') + "\r\nz";
    QTest::newRow("empty") << QByteArray();
}

void TestUrlFiles::readInPieces()
{
    QFETCH(QByteArray, bytes);
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("list.url"));
    writeBytes(path, bytes);
    // The text held whole, decoded as a document's, cut into the same lines.
    const DecodedText whole = TextCodec::decode(bytes);
    const auto lines = [&whole](bool keepEmpty) {
        QStringList out;
        ForEachUrlFileLine(QStringView(whole.text), keepEmpty, [&out](QStringView line) { out << line.toString(); });
        return out;
    };
    UrlItems items(QStringList{QStringLiteral("kept,first")});
    const QStringList expected = lines(false);
    QCOMPARE(LoadUrlListFile(path, items), int(expected.size()));
    QCOMPARE(items.toStringList(), QStringList{QStringLiteral("kept,first")} + expected);

    TextFormat format;
    QCOMPARE(ReadUrlFile(path, &format), std::optional(UrlEntriesFromLines(lines(true))));
    QCOMPARE(format.encoding, whole.format.encoding);
    QCOMPARE(format.bom, whole.format.bom);
}

// A list the URL tools write while it is open as a document: the window shows
// what was written, so its next save does not put the old list back.
void TestUrlFiles::writtenListIsShownByItsWindow()
{
    EditorProgram p;
    const QString path = p.f.tempPath(QStringLiteral("list.url"));
    writeBytes(path, "http://old/,Old\r\n");
    QVERIFY(OpenDocument(path));
    Document *doc = ActiveDocument();
    QCOMPARE(WriteUrlFile(path, {QStringLiteral("http://new/")}, {QStringLiteral("New")}), UrlWriteResult::Written);
    QCOMPARE(doc->Editor()->TextAll(), QString::fromUtf8(readBytes(path)));
    QVERIFY(doc->Editor()->TextAll().contains(QLatin1String("http://new/")));
    QVERIFY(!doc->Changed());
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestUrlFiles::utf16ListWrittenBackAsItCame_data()
{
    QTest::addColumn<bool>("little");
    QTest::newRow("LE") << true;
    QTest::newRow("BE") << false;
}

// A UTF-16 list is read as its text and saved in UTF-16 with the same byte
// order mark; its CR LF line ends stay two UTF-16 units.
void TestUrlFiles::utf16ListWrittenBackAsItCame()
{
    QFETCH(bool, little);
    AppFixture f;
    const QString text = QStringLiteral("http://x/caf\u00E9,Caf\u00E9 \u0416\r\nhttp://y/,Note \U0001F600\r\n\r\n");
    const QByteArray bytes = utf16(text, little);
    const QString path = f.tempPath(QStringLiteral("wide.url"));
    writeBytes(path, bytes);

    UrlItems items;
    TextFormat format;
    QCOMPARE(LoadUrlListFile(path, items, &format), 2);
    QCOMPARE(items.toStringList(), QStringList({QStringLiteral("http://x/caf\u00E9,Caf\u00E9 \u0416"),
                                                QStringLiteral("http://y/,Note \U0001F600")}));
    QVERIFY(SaveUrlListFile(path, items, format));
    QCOMPARE(readBytes(path), bytes);

    // The URL Manager's reading and writing.
    const std::optional<QList<UrlEntry>> entries = ReadUrlFile(path, &format);
    QVERIFY(entries);
    QCOMPARE(entries->value(1), (UrlEntry{QStringLiteral("http://y/"), QStringLiteral("Note \U0001F600")}));
    QCOMPARE(WriteUrlFile(path, {entries->at(0).URL}, {entries->at(0).Comment}, format), UrlWriteResult::Written);
    QCOMPARE(readBytes(path), utf16(QStringLiteral("http://x/caf\u00E9,Caf\u00E9 \u0416\r\n\r\n"), little));

    // The page made from it.
    const std::optional<QByteArray> page = ReadUrlFileLinkPage(path);
    QVERIFY(page);
    QVERIFY(QString::fromUtf8(*page).contains(QStringLiteral("Caf\u00E9 \u0416")));
    QVERIFY(f.prompter.unexpected().isEmpty());
}

void TestUrlFiles::notTextIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("NUL byte") << QByteArray("http://a/,A\r\nb\0c\r\n", 18);
    QTest::newRow("NUL byte past 64 KiB") << QByteArray(70000, 'x') + QByteArray("\r\n\0\r\n", 5);
    QTest::newRow("UTF-16 without its mark") << QByteArray("h\0t\0t\0p\0\r\0\n\0", 12);
    QTest::newRow("UTF-16, odd length") << utf16(QStringLiteral("a,b\r\n"), true) + 'x';
    QTest::newRow("UTF-16, lone surrogate") << utf16(QStringLiteral("a,b\r\n") + QChar(0xD800) + u'c', false);
    QTest::newRow("UTF-16, NUL") << utf16(QStringLiteral("a,b\r\n") + QChar(0) + u'c', true);
}

// A list that is not text is refused with a message: no rows, nothing to write back.
void TestUrlFiles::notTextIsRefused()
{
    QFETCH(QByteArray, bytes);
    AppFixture f;
    const QString path = f.tempPath(QStringLiteral("odd.url"));
    writeBytes(path, bytes);
    const QString refusal = path + QStringLiteral(" can't be read as text.");
    f.prompter.expectMessage(refusal).expectMessage(refusal).expectMessage(refusal);
    UrlItems items;
    QCOMPARE(LoadUrlListFile(path, items), 0);
    QVERIFY(items.isEmpty());
    QCOMPARE(ReadUrlFile(path), std::nullopt);
    QCOMPARE(ReadUrlFileLinkPage(path), std::nullopt);
    QCOMPARE(readBytes(path), bytes);
}

QTEST_MAIN(TestUrlFiles)
#include "tst_urlfiles.moc"
