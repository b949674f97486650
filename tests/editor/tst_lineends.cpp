// UNIX line ends: the text and file tests and the file conversion in blocks.

#include "AppFixture.h"
#include "modLineEnds.h"

#include <QTimer>
#include <QtTest>

// Each slot with a _data twin runs once for every row added there. Every test builds its own
// AppFixture, and the conversion tests read their results back from temporary files.
class TestLineEnds : public QObject {
    Q_OBJECT

private slots:
    void unixText_data();
    void unixText();
    void unixFile_data();
    void unixFile();
    void unreadableFileIsNotUnix();
    void convert_data();
    void convert();
    void sixtyThousandBytes();
    void staleAbortFlagIsCleared();
    void interruptionReturnsFalse();
    void emptyOrMissingInput();
};

void TestLineEnds::unixText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isUnix");
    // Empty text counts as not UNIX, and so does text holding only a CR. One LF is enough to make
    // it UNIX, wherever the LF sits.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dos") << "a\r\nb" << false;
    QTest::newRow("unix") << "a\nb" << true;
    QTest::newRow("leading LF") << "\nab" << true;
    QTest::newRow("no LF") << "a\rb" << false;
    // Two CR LF pairs before one bare LF still give true, so a single bare LF anywhere decides the
    // result.
    QTest::newRow("dos then bare") << "a\r\nb\r\nc\nd" << true;
}

void TestLineEnds::unixText()
{
    AppFixture f;
    QFETCH(QString, text);
    QFETCH(bool, isUnix);
    QCOMPARE(IsUnixText(text), isUnix);
}

void TestLineEnds::unixFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isUnix");
    // "line\n" repeated 20 times gives 100 bytes holding 20 LFs.
    QTest::newRow("100 bytes, LF") << QByteArray("line\n").repeated(20) << true;
    QTest::newRow("empty") << QByteArray() << false;
    // Unlike the text check, a file with no line break at all counts as UNIX. A CR within the
    // first 2048 bytes gives false.
    QTest::newRow("no line break") << QByteArray("abc") << true;
    // 2047 'x' bytes put the CR at index 2047, the last of the first 2048 bytes, so it is seen.
    // One more 'x' in the next row moves the CR to index 2048, and the result flips to true.
    QTest::newRow("CR at byte 2048") << QByteArray(2047, 'x') + "\r\n" << false;
    QTest::newRow("CR at byte 2049") << QByteArray(2048, 'x') + "\r\n" << true;
    QTest::newRow("CR at byte 3000") << QByteArray(2999, 'x') + "\r\n" << true;
}

void TestLineEnds::unixFile()
{
    AppFixture f;
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isUnix);
    const QString path = f.tempPath("f.txt");
    writeBytes(path, bytes);
    QCOMPARE(IsUnixFile(path), isUnix);
    // A readable file raises no prompt of any kind.
    QVERIFY(f.prompter.asked().isEmpty());
}

void TestLineEnds::unreadableFileIsNotUnix()
{
    AppFixture f;
    f.prompter.expectMessage("Error: ");
    // The path is never written, so the file is missing. IsUnixFile returns false and shows the
    // expected error, and pending() of 0 confirms that the error was shown.
    QVERIFY(!IsUnixFile(f.tempPath("missing.txt")));
    QCOMPARE(f.prompter.pending(), 0);
}

void TestLineEnds::convert_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("inserted");
    // Block size 28000 is larger than every input here, so these rows convert in one block. The
    // small sizes further down force the pair and character boundaries.
    QTest::newRow("unix") << QByteArray("a\nb\n") << 28000 << QByteArray("a\r\nb\r\n") << true;
    QTest::newRow("leading LF") << QByteArray("\nA\nB") << 28000 << QByteArray("\r\nA\r\nB") << true;
    // Only the bare LFs after b and d gain a CR. The existing CR LF and the lone CR before d are
    // copied as they are.
    QTest::newRow("mixed ends") << QByteArray("a\r\nb\nc\rd\n") << 28000 << QByteArray("a\r\nb\r\nc\rd\r\n") << true;
    // Input with nothing to add is copied unchanged, and UnixConverted stays false.
    QTest::newRow("already dos") << QByteArray("x\r\ny") << 28000 << QByteArray("x\r\ny") << false;
    // The pair is split by the block boundary: CR ends block 1, LF starts block 2.
    QTest::newRow("CR LF across blocks") << QByteArray("abc\r\nxyz\n") << 4 << QByteArray("abc\r\nxyz\r\n") << true;
    // With size 4 the LF is the first byte of block 2, and d ends block 1, so a CR is added. The
    // check for a preceding CR has to look back across the boundary.
    QTest::newRow("bare LF starts block") << QByteArray("abcd\nxyz") << 4 << QByteArray("abcd\r\nxyz") << true;
    // "abc\r" fills block 1 exactly. The CR at its end is not followed by an LF, so nothing is
    // inserted.
    QTest::newRow("lone CR ends block") << QByteArray("abc\rdef") << 4 << QByteArray("abc\rdef") << false;
    // With block size 1, each two-byte UTF-8 character is split across blocks, and the output must
    // still match byte for byte.
    QTest::newRow("UTF-8 across blocks") << QByteArray("\xC3\xA9\n\xC3\xA9\n") << 1
                                          << QByteArray("\xC3\xA9\r\n\xC3\xA9\r\n") << true;
}

void TestLineEnds::convert()
{
    AppFixture f;
    QFETCH(QByteArray, input);
    QFETCH(int, blockSize);
    QFETCH(QByteArray, output);
    QFETCH(bool, inserted);
    const QString in = f.tempPath("in.txt"), out = f.tempPath("out.txt");
    writeBytes(in, input);
    QVERIFY(ConvertUnixFileToDos(in, out, blockSize));
    QCOMPARE(readBytes(out), output);
    // UnixConverted, read through lineEnds() after the call, tells whether at least one CR was
    // inserted.
    QCOMPARE(lineEnds().UnixConverted, inserted);
    QVERIFY(f.prompter.asked().isEmpty());
}

void TestLineEnds::sixtyThousandBytes()
{
    AppFixture f;
    // 60000 bytes: two whole blocks and a rest of 4000; a CR LF pair straddles
    // the first boundary (CR is byte 28000, LF byte 28001).
    QByteArray input(60000, 'x');
    input[27999] = '\r';
    input[28000] = '\n';
    // One LF every 100 bytes, at indices 99, 199 and so on. Index 27999 is one of them and is
    // skipped so that the CR stays.
    for (int i = 99; i < 60000; i += 100)
        if (i != 27999 && i != 28000 && i != 28001)
            input[i] = '\n';
    // Each existing CR LF is masked as \x01 first, so the bare-LF replace cannot turn it into CR
    // CR LF. The 599 bare LFs each gain a CR, so the expected size is 60599.
    QByteArray expected = input;
    expected.replace("\r\n", "\x01");
    expected.replace("\n", "\r\n");
    expected.replace("\x01", "\r\n");
    const QString in = f.tempPath("in.txt"), out = f.tempPath("out.txt");
    writeBytes(in, input);
    // No block size is passed, so the default splitting applies.
    QVERIFY(ConvertUnixFileToDos(in, out));
    const QByteArray result = readBytes(out);
    QCOMPARE(result.size(), expected.size());
    QVERIFY(result == expected);
    // A CR CR LF would mean the pair on the boundary had been taken for a bare LF.
    QVERIFY(!result.contains("\r\r\n"));
}

void TestLineEnds::staleAbortFlagIsCleared()
{
    AppFixture f;
    app().UserAbort = true; // left over from an earlier operation
    const QString in = f.tempPath("in.txt"), out = f.tempPath("out.txt");
    writeBytes(in, QByteArray("a\nb\nc\n"));
    // Although the flag was set before the call, the conversion runs to the end and succeeds.
    QVERIFY(ConvertUnixFileToDos(in, out, 2));
    QCOMPARE(readBytes(out), QByteArray("a\r\nb\r\nc\r\n"));
    QVERIFY(!app().UserAbort);
    QVERIFY(f.prompter.asked().isEmpty());
}

void TestLineEnds::interruptionReturnsFalse()
{
    AppFixture f;
    const QString in = f.tempPath("in.txt"), out = f.tempPath("out.txt");
    writeBytes(in, QByteArray("a\nb\nc\n"));
    // Esc pressed while the conversion runs: seen at the first poll.
    QTimer::singleShot(0, [] { app().UserAbort = true; });
    f.prompter.expectMessage("Operation has been interrupted by the user.");
    // The zero-delay timer fires only once events are processed. The false return therefore shows
    // that the conversion handles events between its 2-byte blocks and stops there.
    QVERIFY(!ConvertUnixFileToDos(in, out, 2));
    QCOMPARE(f.prompter.pending(), 0);
    // The interruption message is shown with no icon.
    QCOMPARE(f.prompter.asked().first().icon, MsgIcon::None);
    QVERIFY(!lineEnds().UnixConverted);
}

void TestLineEnds::emptyOrMissingInput()
{
    AppFixture f;
    const QString empty = f.tempPath("empty.txt"), out = f.tempPath("out.txt");
    writeBytes(empty, QByteArray());
    // An empty input file returns false without any prompt. A missing one also returns false, but
    // shows an error.
    QVERIFY(!ConvertUnixFileToDos(empty, out));
    QVERIFY(f.prompter.asked().isEmpty());
    f.prompter.expectMessage("Error: ");
    QVERIFY(!ConvertUnixFileToDos(f.tempPath("missing.txt"), out));
    QCOMPARE(f.prompter.pending(), 0);
}

QTEST_MAIN(TestLineEnds)
#include "tst_lineends.moc"
