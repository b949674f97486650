#pragma once
// Values a user may type or paste into any box whose text becomes a quoted
// attribute value, each with the text the value must be written as. Every
// builder family's tests run its builders over this one table.

#include <QString>
#include <QStringList>
#include <QTest>

inline void addHostileValueRows()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("quote") << QStringLiteral("a\" onclick=\"x") << QStringLiteral("a&quot; onclick=&quot;x");
    QTest::newRow("quote, bracket, ampersand") << QStringLiteral("a\"b<&\u00e9")
                                               << QStringLiteral("a&quot;b<&amp;\u00e9");
    QTest::newRow("file name with quotes") << QStringLiteral("my song & \"\u00e4\".wav")
                                           << QStringLiteral("my song &amp; &quot;\u00e4&quot;.wav");
    QTest::newRow("markup stays as typed") << QStringLiteral("a \"b\" <c> & d")
                                           << QStringLiteral("a &quot;b&quot; <c> &amp; d");
    QTest::newRow("references stay") << QStringLiteral("&copy; &#169; &#xA9; &amp;")
                                     << QStringLiteral("&copy; &#169; &#xA9; &amp;");
    QTest::newRow("no reference without its end") << QStringLiteral("&copy &#; &#x; ?a=1&b=2&")
                                                  << QStringLiteral("&amp;copy &amp;#; &amp;#x; ?a=1&amp;b=2&amp;");
    QTest::newRow("pasted CR LF") << QStringLiteral("one\r\ntwo") << QStringLiteral("one two");
    QTest::newRow("LF and CR alone") << QStringLiteral("a\nb\rc") << QStringLiteral("a b c");
    QTest::newRow("empty line pasted") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a  b");
    QTest::newRow("quoted line") << QStringLiteral("\"x\"\r\n") << QStringLiteral("&quot;x&quot; ");
}

// Collects every attribute of a row that is not written as ` NAME="written"`,
// so one failure lists all the builders that got the row wrong.
struct QuotedValueCheck {
    QString written;
    QStringList missing;
    void expect(const QString &markup, const char *name, const QString &prefix = QString())
    {
        const QString attribute = " " + QString::fromLatin1(name) + "=\"" + prefix + written + '"';
        if (!markup.contains(attribute))
            missing << attribute + " in " + markup;
    }
};
