// URL list files read from disk: a file read in pieces gives the same lines,
// entries and encoding as its bytes read whole, wherever the pieces end; a
// list written while a document window shows it.

#include "AppFixture.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorProgram.h"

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
    UrlItems items(QStringList{QStringLiteral("kept,first")});
    const QStringList expected = UrlListItemsFromBytes(bytes);
    QCOMPARE(LoadUrlListFile(path, items), int(expected.size()));
    QCOMPARE(items.toStringList(), QStringList{QStringLiteral("kept,first")} + expected);

    TextFormat expectedFormat, format;
    const QList<UrlEntry> entries = UrlEntriesFromBytes(bytes, &expectedFormat);
    QCOMPARE(ReadUrlFile(path, &format), std::optional(entries));
    QCOMPARE(format.encoding, expectedFormat.encoding);
    QCOMPARE(format.bom, expectedFormat.bom);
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

QTEST_MAIN(TestUrlFiles)
#include "tst_urlfiles.moc"
