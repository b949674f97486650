// Any bytes opened into a document window and saved come back unchanged.

#include "EditorProgram.h"
#include "EditorControl.h"
#include "modFileOps.h"
#include "DocumentRegistry.h"

#include <QDir>
#include <QtTest>

// Checks that bytes opened into a document window and saved to another path come back unchanged.
// The data function supplies awkward rows: every byte value, malformed UTF-8, NUL bytes, mixed
// line ends, a BOM, Windows-1252 bytes and an empty file. Each is written to a temp directory,
// opened, saved as a copy and compared byte for byte.
class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void openAndSaveKeepBytes_data();
    void openAndSaveKeepBytes();
};

void TestRoundTrip::openAndSaveKeepBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QTest::newRow("every byte") << all;
    QTest::newRow("invalid UTF-8") << QByteArray("caf\xe9 \xc3\x28 \xf0\x28\x8c\x28 \xed\xa0\x80\r\n");
    // The length 11 is passed because the literal holds NUL bytes, which would otherwise end it
    // early.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\r\n\0\0end", 11);
    QTest::newRow("lone CRs and LFs") << QByteArray("one\rtwo\nthree\r\n\r\rfour\n\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf<P>caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80</P>\r\n");
    QTest::newRow("Windows-1252") << QByteArray("<P>\x80 \x93quoted\x94 \x81\x8d\x8f\x90\x9d</P>\r\n");
    QTest::newRow("empty") << QByteArray();
}

void TestRoundTrip::openAndSaveKeepBytes()
{
    QFETCH(QByteArray, bytes);
    EditorProgram p;
    AppFixture &f = p.f;
    const QString dir = f.tempPath("files/");
    QDir().mkpath(dir);
    const QString path = dir + "page.html";
    writeBytes(path, bytes);

    QVERIFY(OpenDocument(path));
    Document *w = ActiveDocument();
    QVERIFY(w);
    QCOMPARE(w->Caption(), path);
    const QString copy = dir + "copy.html";
    // Saving to a separate copy leaves the source file untouched, so the comparison tests what the
    // save wrote.
    QVERIFY(SaveDocument(w, copy));
    QCOMPARE(readBytes(copy), bytes);
    QVERIFY(f.prompter.unexpected().isEmpty());
}

QTEST_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
