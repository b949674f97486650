// The text filters as functions of text, their chains by name, and stopping them.

#include "AppFixture.h"
#include "modFilters.h"
#include "modTextFilters.h"

#include <QtTest>

namespace {

// Says stop at the given step (1 = the first time it is asked).
class StopAt : public FilterProgress {
public:
    // step is the number of the call that answers stop: 1 stops at the first call, and INT_MAX
    // never stops.
    explicit StopAt(int step) : m_stopAt(step) {}
    // Records every percent given. Returns true to go on until the call numbered m_stopAt; with 3,
    // calls 1 and 2 give true and call 3 gives false.
    bool step(int percent) override
    {
        percents << percent;
        return ++m_steps < m_stopAt;
    }
    // Captions are kept so tests can see whether a progress window was opened and count it against
    // end().
    void begin(const QString &caption) override { captions << caption; }
    // Counted so stopping() can check that every begin() was matched by an end().
    void end() override { ++ended; }
    QStringList captions;
    QList<int> percents;
    int ended = 0;

private:
    int m_stopAt;
    int m_steps = 0;
};

// What a filter gave, or a marker when it stopped.
QString out(const FilterOutput &o) { return o ? *o : QStringLiteral("<stopped>"); }

} // namespace

class TestTextFilters : public QObject {
    Q_OBJECT

private slots:
    void dosToUnix_data();
    void dosToUnix();
    void unixToDos_data();
    void unixToDos();
    void lineEndsRoundTrip();
    void stripHtml_data();
    void stripHtml();
    void convertSymbols_data();
    void convertSymbols();
    void removeExtraNewlines_data();
    void removeExtraNewlines();
    void removeExtraSpaces_data();
    void removeExtraSpaces();
    void removeAllNewlines_data();
    void removeAllNewlines();
    void reformatParagraphs_data();
    void reformatParagraphs();
    void removeCharRange_data();
    void removeCharRange();
    void chainsByName_data();
    void chainsByName();
    void lineEndStyles_data();
    void lineEndStyles();
    void unknownNameGivesNothing();
    void registeredFilterRuns();
    void stopping_data();
    void stopping();
    void progressIsReported();
};

void TestTextFilters::dosToUnix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two lines") << "a\r\nb" << "a\nb";
    // A final CR LF becomes one LF, not two.
    QTest::newRow("final line end kept, not doubled") << "a\r\nb\r\n" << "a\nb\n";
    QTest::newRow("LF alone passes") << "a\nb" << "a\nb";
    // A lone CR also counts as a line end and becomes LF.
    QTest::newRow("lone CR") << "a\rb\r" << "a\nb\n";
    QTest::newRow("blank lines") << "\r\n\r\n" << "\n\n";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("already UNIX") << "x\ny\n" << "x\ny\n";
}

void TestTextFilters::dosToUnix()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(out(DosToUnix(text)), expected);
}

void TestTextFilters::unixToDos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A leading LF gets its CR too.
    QTest::newRow("leading LF and a later one") << "\nA\nB" << "\r\nA\r\nB";
    QTest::newRow("CR LF stays") << "x\r\ny" << "x\r\ny";
    // UnixToDos leaves a lone CR as it is, although DosToUnix turns one into LF.
    QTest::newRow("lone CR stays") << "a\rb" << "a\rb";
    QTest::newRow("mixed") << "a\r\nb\nc\n\n" << "a\r\nb\r\nc\r\n\r\n";
    QTest::newRow("empty") << "" << "";
}

void TestTextFilters::unixToDos()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Never stops; passed only so the caption can be checked.
    StopAt never(INT_MAX);
    QCOMPARE(out(UnixToDos(text, &never)), expected);
    // An empty text shows no progress window.
    QCOMPARE(never.captions.isEmpty(), text.isEmpty());
}

void TestTextFilters::lineEndsRoundTrip()
{
    // Converting back and forth, again and again, gains no line.
    const QString dos = QStringLiteral("one\r\ntwo\r\n\r\nthree\r\n");
    QString text = dos;
    // Three rounds show that repeated conversion gains no line, and converting twice in a row
    // changes nothing.
    for (int i = 0; i < 3; ++i) {
        const QString lf = *DosToUnix(text);
        QCOMPARE(lf, QStringLiteral("one\ntwo\n\nthree\n"));
        QCOMPARE(*DosToUnix(lf), lf);
        text = *UnixToDos(lf);
        QCOMPARE(text, dos);
        QCOMPARE(*UnixToDos(text), dos);
    }
}

void TestTextFilters::stripHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Everything from '<' to the first '>' goes, and the blanks on both sides stay, giving two
    // blanks.
    QTest::newRow("tag between words") << "a < b > d" << "a  d";
    // A '>' outside markup is plain text.
    QTest::newRow("> outside markup") << "x > y" << "x > y";
    QTest::newRow("paragraph") << "<P>word</P>" << "word";
    // Markup runs from the first '<' to the first '>', so "<<b>" goes and the second '>' stays.
    QTest::newRow("< inside markup") << "<<b>>x" << ">x";
    // Comments get no special treatment: the first '>' ends them.
    QTest::newRow("comment ends at first >") << "<!-- a > b -->c" << " b -->c";
    QTest::newRow("unclosed tag drops the rest") << "keep<b rest" << "keep";
    QTest::newRow("only markup") << "<a><b></b>" << "";
    // 100000 characters, inside a tag and in plain text, must strip to the same results as short
    // ones.
    QTest::newRow("long tag") << "<" + QString(100000, 'a') + ">z" << "z";
    QTest::newRow("long text") << QString(100000, 'x') + "<i>y" << QString(100000, 'x') + "y";
}

void TestTextFilters::stripHtml()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(out(StripHtml(text)), expected);
}

void TestTextFilters::convertSymbols_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lt") << "1 &lt; 2" << "1 < 2";
    // Entity names match in any case.
    QTest::newRow("any case") << "&GT;&Quot;" << ">\"";
    QTest::newRow("nbsp is a blank") << "a&nbsp;b" << "a b";
    QTest::newRow("code 233") << "caf&#233;" << QString::fromUtf8("café");
    // Codes 128 to 159 are read as Windows-1252, so 150 becomes the en dash U+2013.
    QTest::newRow("code 150 as Windows-1252") << "a&#150;b" << QString::fromUtf8("a\u2013b");
    // A numeric code is taken even without '#'.
    QTest::newRow("code without #") << "&233;" << QString::fromUtf8("é");
    // These stay as written: &amp; and &copy;, and the codes 65 and 256, while 150 and 233 above
    // are converted.
    QTest::newRow("amp kept") << " &amp; " << " &amp; ";
    QTest::newRow("copy kept") << "&copy; 1997" << "&copy; 1997";
    QTest::newRow("code 65 kept") << "&#65;" << "&#65;";
    QTest::newRow("code 256 kept") << "&#256;" << "&#256;";
    // A '&' is read up to the next ';'; "T rocks" is no known name, so the text is kept.
    QTest::newRow("stray & keeps the text to the next ;") << "AT&T rocks; ok" << "AT&T rocks; ok";
    QTest::newRow("no ; follows") << "x &lt" << "x &lt";
    QTest::newRow("& and a blank") << "a & b" << "a & b";
    // The first '&' stays, and the second starts the entity.
    QTest::newRow("&& before an entity") << "&&lt;" << "&<";
    QTest::newRow("entity at the very end") << "a&gt;" << "a>";
    QTest::newRow("short text") << "&lt;" << "<";
}

void TestTextFilters::convertSymbols()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(out(ConvertSymbols(text)), expected);
}

void TestTextFilters::removeExtraNewlines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A run of blank lines becomes one blank line, and the last line gets a line end if it had
    // none.
    QTest::newRow("run of blank lines") << "a\r\n\r\n\r\nb" << "a\r\n\r\nb\r\n";
    // A line of spaces counts as blank; the first one in a run keeps its spaces.
    QTest::newRow("blanks kept in the first") << "a\r\n  \r\n \r\nb" << "a\r\n  \r\nb\r\n";
    // Each kept line keeps its own end, LF or CR LF; the second blank line is dropped, and "b",
    // which had no end, comes out with CR.
    QTest::newRow("each line keeps its own end") << "a\n\r\n\rb" << "a\n\r\nb\r";
    QTest::newRow("no line end at all") << "b" << "b\r\n";
    // A final line end is kept as it is and not doubled.
    QTest::newRow("final line end not doubled") << "a\r\n" << "a\r\n";
    QTest::newRow("empty line at the end") << "a\r\n\r\n" << "a\r\n\r\n";
    // A tab makes a line not blank, so both tab lines stay.
    QTest::newRow("tab is not blank") << "a\r\n\t\r\n\t\r\nb" << "a\r\n\t\r\n\t\r\nb\r\n";
}

void TestTextFilters::removeExtraNewlines()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(out(RemoveExtraNewlines(text)), expected);
}

void TestTextFilters::removeExtraSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Leading and trailing spaces go, and inner runs become one space.
    QTest::newRow("runs and ends") << "  a   b  " << "a b";
    QTest::newRow("one character") << "a" << "a";
    QTest::newRow("only blanks") << "   " << "";
    QTest::newRow("tabs untouched") << "a\t\tb" << "a\t\tb";
    // Spaces next to a line end shrink to one but are not removed.
    QTest::newRow("around line ends") << "a  \r\n  b" << "a \r\n b";
    QTest::newRow("long run") << "x" + QString(70000, ' ') + "y" << "x y";
}

void TestTextFilters::removeExtraSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(out(RemoveExtraSpaces(text)), expected);
}

void TestTextFilters::removeAllNewlines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Each line end, of any style, becomes one space, and the last line gets a trailing space too,
    // so both rows give "a b ".
    QTest::newRow("two lines") << "a\r\nb" << "a b ";
    QTest::newRow("final line end") << "a\r\nb\r\n" << "a b ";
    QTest::newRow("lone CR") << "a\rb" << "a b ";
    QTest::newRow("lone LF") << "a\nb" << "a b ";
}

void TestTextFilters::removeAllNewlines()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(out(RemoveAllNewlines(text)), expected);
}

void TestTextFilters::reformatParagraphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A paragraph's lines are joined with spaces, each paragraph ends with a space and CR LF, and
    // the blank lines between paragraphs become one.
    QTest::newRow("two paragraphs") << "one\r\ntwo\r\n\r\n\r\nthree" << "one two \r\n\r\nthree \r\n";
    QTest::newRow("line ending in a blank") << "one \r\ntwo" << "one two \r\n";
    QTest::newRow("ends with a line end") << "one\r\n" << "one \r\n";
    QTest::newRow("ends with a blank line") << "one\r\n\r\n" << "one \r\n\r\n";
    // The line of two blanks is joined onto "a" after the joining space, giving three spaces, and
    // it still ends the paragraph.
    QTest::newRow("blank line with blanks") << "a\r\n  \r\nb" << "a   \r\n\r\nb \r\n";
}

void TestTextFilters::reformatParagraphs()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(out(ReformatParagraphs(text)), expected);
}

void TestTextFilters::removeCharRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QString>("expected");
    // The bounds are character codes and both count: 'x', the upper bound in the letters row, is
    // removed.
    QTest::newRow("controls 0-26") << " a\tb\r\n " << 0 << 26 << "ab";
    QTest::newRow("code 27 stays") << "a\x1b" "b" << 0 << 26 << "a\x1b" "b";
    // With 0 to 9 the tab (9) goes, but LF (10) stays.
    QTest::newRow("keeps LF") << "a\nb\tc" << 0 << 9 << "a\nbc";
    QTest::newRow("letters") << "abcxyz" << int('b') << int('x') << "ayz";
}

void TestTextFilters::removeCharRange()
{
    QFETCH(QString, text);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(QString, expected);
    QCOMPARE(RemoveCharRange(text, lowest, highest), expected);
}

void TestTextFilters::chainsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Names match in any case; this chain strips tags, converts entities and squeezes blank lines,
    // and it ends the last line.
    QTest::newRow("strip, symbols, newlines") << "stripHTML" << "<p>1 &lt; 2</p>\r\n\r\n\r\n<p>x</p>"
                                              << "1 < 2\r\n\r\nx\r\n";
    QTest::newRow("capitals") << "STRIPHTML" << "<b>a</b>" << "a\r\n";
    // Markup alone leaves empty text, with no line end added.
    QTest::newRow("markup only gives nothing") << "StripHtml" << "<a><b>" << "";
    QTest::newRow("reformat then spaces") << "ReformatParagraphs" << "one\r\ntwo\r\n\r\n\r\nthree"
                                          << "one two \r\n\r\nthree \r\n";
    // After reformatting, the blanks in "one \r\n two" collapse to one.
    QTest::newRow("reformat collapses blanks") << "reformatparagraphs" << "one \r\n two" << "one two \r\n";
    QTest::newRow("UNIX to DOS") << "UNIXToDOS" << "a\nb" << "a\r\nb";
    QTest::newRow("DOS to UNIX") << "DOSToUNIX" << "a\r\nb" << "a\nb";
    QTest::newRow("all newlines") << "RemoveAllNewlines" << "a\r\nb" << "a b ";
    QTest::newRow("extra newlines") << "RemoveExtraNewlines" << "a\r\n\r\n\r\nb" << "a\r\n\r\nb\r\n";
    QTest::newRow("extra spaces") << "RemoveExtraSpaces" << " a  b " << "a b";
}

void TestTextFilters::chainsByName()
{
    AppFixture f;
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(out(ApplyFilter(name, text)), expected);
    // A filter that runs to its end shows no message.
    QVERIFY(f.prompter.asked().isEmpty());
}

// The line filters work alike on LF, CR LF and CR texts and add no end of
// another style. "\n" in a row stands for the style's line end.
void TestTextFilters::lineEndStyles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Each case is written with LF; the loop below rewrites it for each style.
    const struct {
        const char *name, *text, *expected;
    } cases[] = {
        {"RemoveExtraNewlines", "a\n\n\n\nb", "a\n\nb\n"},
        {"RemoveExtraNewlines", "a\n\n\nb\n", "a\n\nb\n"},
        {"RemoveExtraNewlines", "a\n\n", "a\n\n"},
        {"stripHTML", "<p>1 &lt; 2</p>\n\n\n<p>x</p>\n", "1 < 2\n\nx\n"},
        {"stripHTML", "<b>a</b>\n<i>b</i>", "a\nb\n"},
        {"ReformatParagraphs", "one\ntwo\n\n\nthree", "one two \n\nthree \n"},
        {"RemoveAllNewlines", "a\nb\n", "a b "},
    };
    const struct {
        const char *tag;
        QString end;
    } styles[] = {{"LF", QStringLiteral("\n")}, {"CR LF", QStringLiteral("\r\n")}, {"CR", QStringLiteral("\r")}};
    for (const auto &style : styles) {
        int i = 0;
        for (const auto &c : cases) {
            // Every LF in the case and in its expected result becomes the style's end, so 7 cases
            // in 3 styles make 21 rows.
            const auto styled = [&](const char *t) { return QString::fromLatin1(t).replace(u'\n', style.end); };
            QTest::addRow("%s %d %s", style.tag, ++i, c.name) << c.name << styled(c.text) << styled(c.expected);
        }
    }
}

void TestTextFilters::lineEndStyles()
{
    AppFixture f;
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(out(ApplyFilter(name, text)), expected);
}

void TestTextFilters::unknownNameGivesNothing()
{
    AppFixture f;
    QVERIFY(!HasTextFilter(QStringLiteral("NoSuchFilter")));
    // An unknown name gives an empty result and shows no message.
    QVERIFY(!ApplyFilter(QStringLiteral("NoSuchFilter"), QStringLiteral("text")));
    QVERIFY(f.prompter.asked().isEmpty());
}

void TestTextFilters::registeredFilterRuns()
{
    AppFixture f;
    // The registered filter is then found and run by its name in any case.
    RegisterTextFilter(QStringLiteral("Shout"), [](const QString &text, FilterProgress *) { return text.toUpper(); });
    QVERIFY(HasTextFilter(QStringLiteral("SHOUT")));
    QCOMPARE(out(ApplyFilter(QStringLiteral("shout"), QStringLiteral("hey"))), QStringLiteral("HEY"));
}

void TestTextFilters::stopping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stopAt");
    const char *names[] = {"DOSToUNIX", "UNIXToDOS", "stripHTML", "ReformatParagraphs", "RemoveAllNewlines",
                           "RemoveExtraNewlines", "RemoveExtraSpaces"};
    for (const char *name : names) {
        // Each of the 7 filters stops at the first question and at the third, making 14 rows.
        QTest::addRow("%s at once", name) << name << 1;
        QTest::addRow("%s later", name) << name << 3;
    }
}

void TestTextFilters::stopping()
{
    AppFixture f;
    QFETCH(QString, name);
    QFETCH(int, stopAt);
    // Long enough to be asked several times, with every kind of line and markup.
    const QString text = QStringLiteral("<p>a  b</p>\r\nc\nd\r\n\r\n\r\n").repeated(20000);
    f.prompter.expectMessage(QStringLiteral("Operation has been interrupted by the user."));
    StopAt stop(stopAt);
    app().UserAbort = true; // a flag left from before does not count
    QVERIFY(!ApplyFilter(name, text, &stop));
    // The interruption message must have been shown, with no icon.
    QCOMPARE(f.prompter.pending(), 0);
    QVERIFY(f.prompter.unexpected().isEmpty());
    QCOMPARE(f.prompter.asked().first().icon, MsgIcon::None);
    // Every progress window opened is closed again, even when stopped.
    QCOMPARE(stop.ended, stop.captions.size());
    // UserAbort is cleared once the stop has been reported.
    QVERIFY(!app().UserAbort);
}

void TestTextFilters::progressIsReported()
{
    StopAt never(INT_MAX);
    // 450000 characters, enough for several progress steps.
    const QString text = QStringLiteral("<b>x</b> ").repeated(50000);
    QVERIFY(StripHtml(text, &never));
    QCOMPARE(never.captions, QStringList{QStringLiteral("Stripping HTML")});
    QCOMPARE(never.ended, 1);
    // More than five steps, in non-decreasing order, none of them 100.
    QVERIFY(never.percents.size() > 5);
    QVERIFY(std::is_sorted(never.percents.begin(), never.percents.end()));
    QVERIFY(never.percents.last() < 100);
}

QTEST_MAIN(TestTextFilters)
#include "tst_textfilters.moc"
