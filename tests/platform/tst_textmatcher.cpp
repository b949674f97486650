// The search made once for many texts finds, from every start, what
// QStringMatcher finds; so does the search over UTF-8 bytes wherever it says
// it can.

#include "TextMatcher.h"
#include "Utf8Matcher.h"

#include <QStringMatcher>
#include <QtTest>

class TestTextMatcher : public QObject {
    Q_OBJECT
private slots:
    void sameAsQt_data();
    void sameAsQt();
    void utf8SameAsQt_data() { sameAsQt_data(); }
    void utf8SameAsQt();
};

namespace {

// A shared text holding the Kelvin sign and the long s, which fold to k and s when case is
// ignored. It also holds characters next to the ASCII letter ranges, an emoji, precomposed é,
// repeated a's and CR LF pairs.
const QString kText = QString::fromUtf8("http://a/Gardens.html,Our GARDENS gardens xgardenS garden\r\n"
                                        "par\u212A PAR\u212A cla\u017F\u017Fic cla\u017Fs `x @X [A {a z Z "
                                        "\U0001F600Z\u00e9 caf\u00e9 CAF\u00c9 aaab aab ab\r\n");

} // namespace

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
    QTest::newRow("capitals without k or s") << "GARDEN" << false;
    QTest::newRow("case kept") << "Gardens" << true;
    QTest::newRow("beyond ASCII, case kept") << QString::fromUtf8("caf\u00e9") << true;
    QTest::newRow("four-byte character, case kept") << QString::fromUtf8("\U0001F600Z") << true;
    // A lone high surrogate can be found inside a pair in UTF-16, but it has no UTF-8 bytes.
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << true;
}

void TestTextMatcher::sameAsQt()
{
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString &text = kText;
    const QStringMatcher qt(pattern, cs);
    const TextMatcher ours(pattern, cs);
    // Pattern size is counted in UTF-16 units here.
    QCOMPARE(ours.patternSize(), pattern.size());
    // Starting at text.size() is included, where both matchers must return -1.
    for (qsizetype from = 0; from <= text.size(); ++from)
        QCOMPARE(ours.indexIn(text, from), qt.indexIn(text, from));
    QCOMPARE(ours.indexIn(QStringView()), qsizetype(-1));
    // A text one unit shorter than the pattern can never match. For a one-character pattern that
    // text is empty.
    QCOMPARE(ours.indexIn(text.left(pattern.size() - 1)), qsizetype(-1));
}

void TestTextMatcher::utf8SameAsQt()
{
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringMatcher qt(pattern, cs);
    const Utf8Matcher ours(pattern, cs);
    // Bytes can't decide case beyond ASCII, nor find a lone surrogate; and
    // where the Kelvin sign or the long s is in the text and could match,
    // the search must say it can't.
    const bool usable = caseSensitive ? QString::fromUtf8(pattern.toUtf8()) == pattern
                                      : pattern.toLatin1() == pattern.toUtf8();
    // A k or s in the pattern could match the Kelvin sign or long s in kText. The byte search must
    // refuse kText then, but the ASCII text at 482 has neither character.
    const bool foldsIn = !caseSensitive
        && (pattern.contains(u'k', Qt::CaseInsensitive) || pattern.contains(u's', Qt::CaseInsensitive));
    const QByteArray bytes = kText.toUtf8();
    QCOMPARE(ours.searches(bytes), usable && !foldsIn);
    QCOMPARE(ours.searches(QByteArrayView("park PARK class")), usable);
    if (!ours.searches(bytes))
        return;
    // Here the pattern size is counted in UTF-8 bytes.
    QCOMPARE(ours.patternSize(), pattern.toUtf8().size());
    // Byte offset of each UTF-16 offset that starts a character.
    QList<qsizetype> byteOf(kText.size() + 1, -1);
    for (qsizetype unit = 0, byte = 0; unit <= kText.size(); ++unit) {
        if (unit < kText.size() && kText.at(unit).isLowSurrogate())
            continue;
        byteOf[unit] = byte;
        byte += QStringView(kText).mid(unit, unit < kText.size() && kText.at(unit).isHighSurrogate() ? 2 : 1).toUtf8().size();
    }
    for (qsizetype from = 0; from <= kText.size(); ++from) {
        if (byteOf.at(from) < 0)
            continue;
        const qsizetype expected = qt.indexIn(kText, from);
        // Qt's UTF-16 result is turned into a byte offset, and -1 stays -1.
        QCOMPARE(ours.indexIn(bytes, byteOf.at(from)), expected < 0 ? -1 : byteOf.at(expected));
    }
    QCOMPARE(ours.indexIn(QByteArrayView()), qsizetype(-1));
    QCOMPARE(ours.indexIn(bytes.left(ours.patternSize() - 1)), qsizetype(-1));
}

QTEST_GUILESS_MAIN(TestTextMatcher)
#include "tst_textmatcher.moc"
