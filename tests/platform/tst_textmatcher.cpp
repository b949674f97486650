// The search made once for many texts finds, from every start, what
// QStringMatcher finds.

#include "TextMatcher.h"

#include <QStringMatcher>
#include <QtTest>

class TestTextMatcher : public QObject {
    Q_OBJECT
private slots:
    void sameAsQt_data();
    void sameAsQt();
};

void TestTextMatcher::sameAsQt_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("caseSensitive");
    QTest::newRow("word, case ignored") << "gardens" << false;
    QTest::newRow("capitals, case ignored") << "GARDENS" << false;
    QTest::newRow("k finds the Kelvin sign") << "park" << false;
    QTest::newRow("s finds the long s") << "ss" << false;
    QTest::newRow("starts with a non-letter") << "@x" << false;
    QTest::newRow("punctuation next to letters") << "[a" << false;
    QTest::newRow("one letter") << "z" << false;
    QTest::newRow("repeats") << "aab" << false;
    QTest::newRow("line end") << "\r\n" << false;
    QTest::newRow("beyond ASCII, case ignored") << QString::fromUtf8("CAFÉ") << false;
    QTest::newRow("case kept") << "Gardens" << true;
}

void TestTextMatcher::sameAsQt()
{
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString text = QString::fromUtf8("http://a/Gardens.html,Our GARDENS gardens xgardenS garden\r\n"
                                           "par\u212A PAR\u212A cla\u017F\u017Fic cla\u017Fs `x @X [A {a z Z "
                                           "\U0001F600Z\u00e9 caf\u00e9 CAF\u00c9 aaab aab ab\r\n");
    const QStringMatcher qt(pattern, cs);
    const TextMatcher ours(pattern, cs);
    QCOMPARE(ours.patternSize(), pattern.size());
    for (qsizetype from = 0; from <= text.size(); ++from)
        QCOMPARE(ours.indexIn(text, from), qt.indexIn(text, from));
    QCOMPARE(ours.indexIn(QStringView()), qsizetype(-1));
    QCOMPARE(ours.indexIn(text.left(pattern.size() - 1)), qsizetype(-1));
}

QTEST_GUILESS_MAIN(TestTextMatcher)
#include "tst_textmatcher.moc"
