// Places in a text (a caret, the first line shown) carried into a new text.

#include "TextChange.h"

#include <QTest>

class TestTextChange : public QObject
{
    Q_OBJECT
private slots:
    // Offsets are UTF-16 indices. Adding "new\r\n" adds 5 units above, so offset 4 moves to 9.
    void offsetKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("expected");
        QTest::newRow("lines added above") << "a\r\nb\r\nc" << "new\r\na\r\nb\r\nc" << 4 << 9;
        QTest::newRow("lines taken above") << "new\r\na\r\nb\r\nc" << "a\r\nb\r\nc" << 9 << 4;
        // The emoji is two UTF-16 units, so offset 4 moves to 6.
        QTest::newRow("a wide character added above") << "<P>x</P>" << "\U0001F600<P>x</P>" << 4 << 6;
        QTest::newRow("edit after it") << "one two three" << "one two 3" << 4 << 4;
        // An offset at the very start of an insertion stays in front of it.
        QTest::newRow("at the edit's start") << "ab" << "aXb" << 1 << 1;
        QTest::newRow("word rewritten around it") << "one two three" << "one TWO three" << 5 << 5;
        // Offset 4 lies inside the replaced "bcdef", and the expected result is 2, just before the
        // kept "g".
        QTest::newRow("part around it shortened") << "abcdefg" << "aXg" << 4 << 2;
        QTest::newRow("would part a CR LF") << "abcde" << "a\r\ne" << 2 << 1;
        QTest::newRow("would part a surrogate pair") << "abcde" << "a\U0001F600e" << 2 << 1;
        QTest::newRow("end of the text") << "ab" << "xab" << 2 << 3;
        QTest::newRow("text emptied") << "abc" << "" << 2 << 0;
        // An offset past the old end comes back as 3, the old length, even though the text grew.
        QTest::newRow("past the old end, text added after") << "abc" << "abcd" << 9 << 3;
    }
    void offsetKeepsItsPlace()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, offset);
        QFETCH(int, expected);
        QCOMPARE(TextChange(before, after).offset(offset), expected);
    }

    void lineKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("expected");
        QTest::newRow("lines added above") << "1\r\n2\r\n3\r\n4" << "0\r\n0\r\n1\r\n2\r\n3\r\n4" << 3 << 5;
        QTest::newRow("lines taken above") << "0\r\n0\r\n1\r\n2\r\n3\r\n4" << "1\r\n2\r\n3\r\n4" << 5 << 3;
        QTest::newRow("every kind of line end") << "1\n2\r3\r\n4" << "0\r1\n2\r3\r\n4" << 4 << 5;
        QTest::newRow("lines added below") << "1\r\n2\r\n3" << "1\r\n2\r\n3\r\n4\r\n5" << 2 << 2;
        QTest::newRow("the line itself rewritten") << "1\r\n2\r\n3" << "1\r\ntwo\r\n3" << 2 << 2;
        QTest::newRow("the text emptied") << "1\r\n2\r\n3" << "" << 3 << 1;
    }
    void lineKeepsItsPlace()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, line);
        QFETCH(int, expected);
        QCOMPARE(TextChange(before, after).line(line), expected);
    }
};

QTEST_APPLESS_MAIN(TestTextChange)
#include "tst_textchange.moc"
