/*
 * Checks TagScanner::classify, which gives each UTF-16 unit of HTML text a class number. One form
 * returns a byte array and the other writes into a caller's buffer; both accept a starting state,
 * so a scan can resume partway through. Expected classes are written as digit strings, built from
 * fragments by spans and read back through digits. Table rows fix the class of each construct. The
 * resume tests cut two sample pages at every position and at each line and require the resumed
 * scan to match a whole scan, except at the cuts documentedInexact excludes.
 */
#include "TagScanner.h"

#include <QElapsedTimer>
#include <QTest>

#include <initializer_list>
#include <utility>

namespace {

// A snippet built from fragments, each with the class all its units get.
struct Spans {
    QString text;
    QString classes;
};

// Each fragment gives one digit per UTF-16 unit, so a character outside the BMP gets two digits.
Spans spans(std::initializer_list<std::pair<QString, int>> parts)
{
    Spans result;
    for (const auto &[fragment, cls] : parts) {
        result.text += fragment;
        result.classes += QString(fragment.size(), QChar(u'0' + cls));
    }
    return result;
}

// Class bytes are turned into digit characters so a failing comparison prints readable strings.
QString digits(const QByteArray &classes)
{
    QString result;
    for (char c : classes)
        result += QChar(u'0' + c);
    return result;
}

// The default state 0 starts in plain text.
QString classesOf(const QString &text, int state = 0)
{
    return digits(TagScanner::classify(text, state));
}

// The page has a comment spanning lines, a tag spanning lines, a surrogate pair and "AT&T", and
// every line ends in CR LF. resumeAtLineEnds relies on that line ending.
const QString page1 = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n"
    "<HTML>\r\n"
    "<HEAD><TITLE>Caf\u00e9 &amp; more</TITLE></HEAD>\r\n"
    "<BODY BGCOLOR=\"#FFFFFF\">\r\n"
    "<!-- a comment\r\n"
    "  <P>old</P> -->\r\n"
    "<P ALIGN=CENTER>Hello <A HREF=\"x.htm\" TARGET=_top>go</A> \U0001F600 &#169; AT&T</P>\r\n"
    "<IMG SRC='a.gif'\r\n"
    "     ALT=\"two words\"\r\n"
    "     WIDTH=100 BORDER=0>\r\n"
    "<TD NOWRAP>x</TD><BR />\r\n"
    "</BODY>\r\n"
    "</HTML>\r\n");

// Unlike page1, this page ends without a line break, so its last line runs to the end of the text.
const QString page2 = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\r\n"
    "  \"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
    "<TABLE\r\n"
    "BORDER=1 WIDTH=\"100%\">\r\n"
    "<TR><TD VALIGN=TOP\r\n"
    "CLASS=x>a &lt; b</TD></TR>\r\n"
    "</TABLE>\r\n"
    "<!--\r\n"
    "<P>commented out</P>\r\n"
    "-->\r\n"
    "<FORM METHOD=post ACTION=\"/cgi-bin/f.pl?a=1&amp;b=2\">\r\n"
    "<INPUT TYPE=checkbox NAME=ok CHECKED>\u00e9t\u00e9 a < b\r\n"
    "</FORM>\r\n"
    "<!-- last -->");

bool isKeywordName(QStringView name)
{
    // The same list as the scanner's; the resume rules below depend on it.
    const QStringList names = { "ALIGN", "VALIGN", "CLEAR", "METHOD", "SHAPE",
                                       "SCROLLING", "FRAME", "RULES", "DIR", "BEHAVIOR",
                                       "DIRECTION", "VALUETYPE", "SCOPE" };
    // Upper-casing the name first makes the lookup ignore case.
    return names.contains(name.toString().toUpper());
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Cut points where resuming from the class before is documented as not exact.
bool documentedInexact(const QString &doc, const QByteArray &full, qsizetype k)
{
    // The caller passes k of at least 1, so reading full[k - 1] stays in range.
    const int before = full[k - 1];
    const int at = full[k];
    // Inside an entity.
    if (before == TagScanner::Markup6 && at == TagScanner::Markup6)
        return true;
    // After "=" or its blanks, before an unquoted value.
    if (before == TagScanner::Tag) {
        // This steps over blanks classed as tag. If an unquoted value comes next, the class before
        // the cut cannot show whether "=" already came.
        qsizetype m = k;
        while (m < doc.size() && full[m] == TagScanner::Tag && isBlank(doc[m]))
            ++m;
        if (m < doc.size() && (full[m] == TagScanner::AttrValueCased || full[m] == TagScanner::AttrValueKept)
            && doc[m] != u'"' && doc[m] != u'\'')
            return true;
    }
    // Inside or at the end of a keyword attribute's name.
    if (before == TagScanner::AttrName) {
        // These loops find the whole attribute name around the cut. The cut is inexact when the
        // whole name is a keyword name but the tail after the cut is not, because a resumed scan
        // sees only that tail.
        qsizetype start = k - 1;
        while (start > 0 && full[start - 1] == TagScanner::AttrName)
            --start;
        qsizetype end = k;
        while (end < doc.size() && full[end] == TagScanner::AttrName)
            ++end;
        const QStringView name = QStringView(doc).mid(start, end - start);
        const QStringView rest = QStringView(doc).mid(k, end - k);
        if (isKeywordName(name) && !isKeywordName(rest))
            return true;
    }
    // Right after a comment or declaration, before text on the same line.
    if (before == TagScanner::Markup5 && at != TagScanner::Markup5 && !isBlank(doc[k]) && doc[k] != u'<')
        return true;
    // After a blank, before an attribute without a value.
    if (before == TagScanner::Tag && isBlank(doc[k - 1]) && at == TagScanner::AttrName) {
        // This steps over the name and any blanks after it. Without an "=" there, the name is a
        // value-less attribute such as NOWRAP.
        qsizetype end = k;
        while (end < doc.size() && full[end] == TagScanner::AttrName)
            ++end;
        while (end < doc.size() && isBlank(doc[end]))
            ++end;
        if (end >= doc.size() || doc[end] != u'=')
            return true;
    }
    return false;
}

} // namespace

class TstTagScanner : public QObject {
    Q_OBJECT

private slots:
    void classes_data();
    void classes();
    void bufferForm();
    void resumeStates_data();
    void resumeStates();
    void resumeEveryCut_data();
    void resumeEveryCut();
    void resumeAtLineEnds_data();
    void resumeAtLineEnds();
    void largeText();
};

void TstTagScanner::classes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    auto row = [](const char *name, const Spans &s) { QTest::newRow(name) << s.text << s.classes; };

    // Empty text gives no classes at all.
    row("empty", spans({}));
    row("plain text", spans({ { "Hello, world", 0 } }));
    row("tags around text", spans({ { "<B>", 1 }, { "bold", 0 }, { "</B>", 1 } }));
    row("quoted URL", spans({ { "<A ", 1 }, { "HREF", 2 }, { "=", 1 }, { "\"x.htm\"", 4 }, { ">", 1 },
                              { "go", 0 }, { "</A>", 1 } }));
    row("lower case", spans({ { "<a ", 1 }, { "href", 2 }, { "=", 1 }, { "'y.htm'", 4 }, { ">", 1 } }));
    // An unquoted keyword value gets class 3. A free value, or any quoted value, gets 4, as the
    // next rows show.
    row("keyword value", spans({ { "<P ", 1 }, { "ALIGN", 2 }, { "=", 1 }, { "CENTER", 3 }, { ">", 1 } }));
    row("quoted keyword value keeps case",
        spans({ { "<P ", 1 }, { "ALIGN", 2 }, { "=", 1 }, { "\"center\"", 4 }, { ">", 1 } }));
    row("several keyword attributes",
        spans({ { "<TD ", 1 }, { "valign", 2 }, { "=", 1 }, { "top", 3 }, { " ", 1 }, { "Dir", 2 },
                { "=", 1 }, { "rtl", 3 }, { "><BR ", 1 }, { "CLEAR", 2 }, { "=", 1 }, { "ALL", 3 },
                { ">", 1 } }));
    row("unquoted free values keep case",
        spans({ { "<IMG ", 1 }, { "SRC", 2 }, { "=", 1 }, { "Pics/A.gif", 4 }, { " ", 1 },
                { "ALT", 2 }, { "=", 1 }, { "Logo", 4 }, { " ", 1 }, { "NAME", 2 }, { "=", 1 },
                { "Top", 4 }, { " ", 1 }, { "WIDTH", 2 }, { "=", 1 }, { "100", 4 }, { ">", 1 } }));
    row("list type keeps case", spans({ { "<OL ", 1 }, { "TYPE", 2 }, { "=", 1 }, { "a", 4 }, { ">", 1 } }));
    row("blanks around =",
        spans({ { "<P ", 1 }, { "ALIGN", 2 }, { " = ", 1 }, { "LEFT", 3 }, { ">", 1 } }));
    row("attribute without value",
        spans({ { "<TD ", 1 }, { "NOWRAP", 2 }, { " ", 1 }, { "WIDTH", 2 }, { "=", 1 }, { "5", 4 },
                { ">", 1 } }));
    // Self-closing tags are class 1 throughout, "/" included.
    row("self-closing", spans({ { "<BR/><HR />", 1 } }));
    row("> inside a quoted value",
        spans({ { "<A ", 1 }, { "TITLE", 2 }, { "=", 1 }, { "\"a > b\"", 4 }, { ">", 1 }, { "x", 0 } }));
    row("other quote inside a value",
        spans({ { "<IMG ", 1 }, { "ALT", 2 }, { "=", 1 }, { "\"it's\"", 4 }, { " ", 1 }, { "TITLE", 2 },
                { "=", 1 }, { "'say \"hi\"'", 4 }, { ">", 1 } }));
    row("value spanning lines",
        spans({ { "<IMG ", 1 }, { "ALT", 2 }, { "=", 1 }, { "\"two\r\nlines\"", 4 }, { ">", 1 } }));
    row("tag spanning lines",
        spans({ { "<TABLE\r\n  ", 1 }, { "BORDER", 2 }, { "=", 1 }, { "1", 4 }, { "\r\n>", 1 } }));
    row("entity in a value stays in the value",
        spans({ { "<A ", 1 }, { "HREF", 2 }, { "=", 1 }, { "\"f?a=1&amp;b\"", 4 }, { ">", 1 } }));
    // Everything from "<!--" to "-->" is 5, including the "--" inside.
    row("comment with markup inside",
        spans({ { "a", 0 }, { "<!-- <B>x</B> -- -->", 5 }, { "b", 0 } }));
    row("empty comment", spans({ { "<!---->", 5 }, { "x", 0 } }));
    row("doctype", spans({ { "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", 5 }, { "\r\n", 0 },
                           { "<HTML>", 1 } }));
    row("entities", spans({ { "&amp;", 6 }, { "x", 0 }, { "&#169;", 6 }, { "&#xA9;", 6 }, { "&nbsp;", 6 } }));
    // "&" only starts an entity when a name and ";" follow, so "&amp" without ";" stays text.
    row("not entities", spans({ { "AT&T & &; &#; &#x; &amp &", 0 } }));
    // A "<" that is not followed by a tag name is text.
    row("lone <", spans({ { "a < b <1 <= c <", 0 } }));
    row("end tag of an odd form", spans({ { "</>", 1 }, { "x", 0 } }));
    // Script contents stay text up to the matching end tag, even a "</B>" inside a quoted string.
    // After the script ends, entities are recognized again.
    row("script contents are text",
        spans({ { "<SCRIPT ", 1 }, { "LANGUAGE", 2 }, { "=", 1 }, { "\"JavaScript\"", 4 }, { ">", 1 },
                { "if (a<b && c>d) x = \"</B>\";", 0 }, { "</SCRIPT>", 1 }, { "&amp;", 6 } }));
    row("style contents, end tag in other case",
        spans({ { "<style>", 1 }, { "P<B { }", 0 }, { "</Style >", 1 }, { "<B>", 1 } }));
    row("textarea contents are text",
        spans({ { "<TEXTAREA>", 1 }, { "<b>keep</b>", 0 }, { "</TEXTAREA>", 1 } }));
    row("self-closed script has no contents",
        spans({ { "<SCRIPT ", 1 }, { "SRC", 2 }, { "=", 1 }, { "\"x.js\"", 4 }, { "/>", 1 }, { "<B>", 1 } }));
    row("script end tag needs the whole name",
        spans({ { "<SCRIPT>", 1 }, { "a</SCRIPTS>b", 0 }, { "</SCRIPT>", 1 } }));
    // At the end of the text, unfinished tags, values, comments and scripts keep the class they
    // had reached.
    row("unterminated tag at the end", spans({ { "x", 0 }, { "<A ", 1 }, { "HREF", 2 } }));
    row("unterminated value at the end",
        spans({ { "<A ", 1 }, { "HREF", 2 }, { "=", 1 }, { "\"x.htm>go", 4 } }));
    row("unterminated comment at the end", spans({ { "x", 0 }, { "<!-- a > b", 5 } }));
    row("unterminated script at the end", spans({ { "<SCRIPT>", 1 }, { "a<b", 0 } }));
    // An unclosed tag ends where the next "<" begins a tag. The line break before it stays class
    // 1.
    row("open tag ends at the next tag",
        spans({ { "<A ", 1 }, { "HREF", 2 }, { "=", 1 }, { "x.htm", 4 }, { "\r\n", 1 }, { "<P>", 1 },
                { "y", 0 } }));
    row("non-ASCII", spans({ { QStringLiteral("Caf\u00e9 "), 0 }, { "<P ", 1 }, { "TITLE", 2 }, { "=", 1 },
                             { QStringLiteral("\"\u00e9\U0001F600\""), 4 }, { ">", 1 }, { QStringLiteral("\U0001F600\u20ac"), 0 } }));
    row("non-ASCII after < is text", spans({ { QStringLiteral("<\u00e9>"), 0 } }));
}

void TstTagScanner::classes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(classesOf(text), expected);
}

void TstTagScanner::bufferForm()
{
    // The buffer form writes exactly text.size() classes and nothing more.
    const QString text = QStringLiteral("<P ALIGN=LEFT>x");
    // The buffer is padded with 0x7f bytes past the text, and those bytes must survive both calls.
    QByteArray buffer(text.size() + 4, char(0x7f));
    TagScanner::classify(text, reinterpret_cast<quint8 *>(buffer.data()), 0);
    // Trace: "<P " gives 111, "ALIGN" gives 22222, "=" gives 1, "LEFT" gives 3333, ">" gives 1 and
    // "x" gives 0.
    QCOMPARE(digits(buffer.left(text.size())), QStringLiteral("111222221333310"));
    QCOMPARE(buffer.mid(text.size()), QByteArray(4, char(0x7f)));
    // An empty view writes nothing, even with a nonzero state.
    TagScanner::classify(QStringView(), reinterpret_cast<quint8 *>(buffer.data()) + text.size(), 3);
    QCOMPARE(buffer.mid(text.size()), QByteArray(4, char(0x7f)));
}

void TstTagScanner::resumeStates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("expected");
    auto row = [](const char *name, int state, const Spans &s) {
        QTest::newRow(name) << s.text << state << s.classes;
    };

    row("0: text", 0, spans({ { "x ", 0 }, { "<B>", 1 } }));
    // The same state 1 gives text for "\r\nx" but tag classes for "ABLE\r\nBORDER=1>" and
    // "\r\nALIGN=TOP>", so what follows the cut decides.
    row("1: after a tag's >", 1, spans({ { "\r\nx", 0 }, { "<B>", 1 } }));
    row("1: after a tag's >, no markup follows", 1, spans({ { "\r\ntext", 0 } }));
    row("1: the tag's > itself", 1, spans({ { ">", 1 }, { "\r\nx", 0 } }));
    row("1: in a tag name", 1, spans({ { "ABLE\r\n", 1 }, { "BORDER", 2 }, { "=", 1 }, { "1", 4 }, { ">", 1 } }));
    row("1: between attributes", 1, spans({ { "\r\n", 1 }, { "ALIGN", 2 }, { "=", 1 }, { "TOP", 3 }, { ">", 1 } }));
    row("1: before =", 1, spans({ { "=", 1 }, { "\"x\"", 4 }, { ">", 1 } }));
    row("1: before a quoted value", 1, spans({ { "'x'", 4 }, { ">", 1 } }));
    row("1: cut inside </", 1, spans({ { "/P>", 1 }, { "x", 0 } }));
    row("2: in a name", 2, spans({ { "REF", 2 }, { "=", 1 }, { "x.htm", 4 }, { ">", 1 } }));
    // The tail "ALIGN" is itself a keyword name, so its value gets the keyword class.
    row("2: the rest of the name is a keyword name", 2,
        spans({ { "ALIGN", 2 }, { "=", 1 }, { "TOP", 3 }, { ">", 1 } }));
    row("3: in a keyword value", 3, spans({ { "TER", 3 }, { " ", 1 }, { "BORDER", 2 }, { ">", 1 } }));
    row("4: after an opening quote", 4, spans({ { "x y.htm\"", 4 }, { ">", 1 }, { "go", 0 } }));
    row("4: inside a quoted value with =", 4, spans({ { "a=1&b=2\"", 4 }, { ">", 1 } }));
    // A lone quote in state 4 is taken as the closing quote, and the tag goes on after it.
    row("4: the closing quote itself", 4, spans({ { "\"", 4 }, { "\r\n  ", 1 }, { "ALT", 2 }, { "=", 1 },
                                                  { "\"x\"", 4 }, { ">", 1 } }));
    row("4: after a closing quote", 4, spans({ { "\r\n  ", 1 }, { "ALT", 2 }, { "=", 1 }, { "\"x\"", 4 },
                                               { ">", 1 } }));
    // In state 4, an unquoted value goes on until a blank.
    row("4: in an unquoted value", 4, spans({ { "00", 4 }, { " ", 1 }, { "HEIGHT", 2 }, { "=", 1 },
                                              { "5", 4 }, { ">", 1 } }));
    row("5: in a comment with markup", 5, spans({ { "\r\n<P>old</P>\r\n-->", 5 }, { "x", 0 } }));
    row("5: in a comment, its end not in the text", 5, spans({ { "t\r\n<P>old</P>", 5 } }));
    row("5: in a declaration", 5, spans({ { "\r\n \"http://w3.org/x.dtd\">", 5 }, { "\r\n", 0 },
                                          { "<!-- c -->", 5 } }));
    row("5: the end of a comment", 5, spans({ { ">", 5 }, { "\r\n", 0 }, { "<P>", 1 }, { "<!-- c -->", 5 } }));
    row("5: after a comment", 5, spans({ { "\r\n", 0 }, { "<P>", 1 }, { "x", 0 }, { "<!-- c -->", 5 } }));
    row("6 is never a state: taken as text", 6, spans({ { " x", 0 }, { "<B>", 1 } }));
    row("out of range: taken as text", 42, spans({ { "x", 0 } }));
    row("empty text in a tag", 1, spans({}));
}

void TstTagScanner::resumeStates()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(QString, expected);
    QCOMPARE(classesOf(text, state), expected);
}

void TstTagScanner::resumeEveryCut_data()
{
    QTest::addColumn<QString>("doc");
    QTest::newRow("page 1") << page1;
    QTest::newRow("page 2") << page2;
}

void TstTagScanner::resumeEveryCut()
{
    // Scanning the rest of the text from the class before the cut gives what
    // a scan of the whole text gives, at every cut the header calls exact.
    QFETCH(QString, doc);
    // The whole-text scan is the reference for every cut.
    const QByteArray full = TagScanner::classify(doc);
    int checked = 0;
    for (qsizetype k = 0; k < doc.size(); ++k) {
        // The cut at 0 is always checked, from state 0.
        if (k > 0 && documentedInexact(doc, full, k))
            continue;
        // The class of the unit before the cut serves as the state for resuming there.
        const int state = k == 0 ? 0 : full[k - 1];
        const QString got = classesOf(doc.mid(k), state);
        const QString want = digits(full.mid(k));
        if (got != want) {
            // The position and a short piece of the text are logged first, so the long comparison
            // can be traced back to its cut.
            qWarning() << "cut at" << k << "state" << state << "before" << doc.mid(k, 20);
            QCOMPARE(got, want);
        }
        ++checked;
    }
    // At least 90% of the cuts must be checked, so the exclusions cannot grow to cover most of the
    // text.
    QVERIFY(checked > doc.size() * 9 / 10);
}

void TstTagScanner::resumeAtLineEnds_data()
{
    resumeEveryCut_data();
}

void TstTagScanner::resumeAtLineEnds()
{
    // How a recolouring resumes at a line: the last character of the line
    // before (or the one after it when that is an entity's) is scanned again
    // with its own class, up to the end of the next line only; or the rest
    // of the text after that character, line break included, is scanned with
    // its class (no cut there is left out, unlike above).
    QFETCH(QString, doc);
    const QByteArray full = TagScanner::classify(doc);
    // indexOf gives -1 once no LF is left, which makes lineStart 0 and ends the loop. A final LF
    // at the very end also ends it.
    for (qsizetype lineStart = doc.indexOf(u'\n') + 1; lineStart > 0 && lineStart < doc.size();
         lineStart = doc.indexOf(u'\n', lineStart) + 1) {
        // This assumes CR LF line endings, as both pages use.
        qsizetype last = lineStart - 3; // before CR LF
        if (last < 0 || doc[last] == u'\n')
            continue; // an empty line gives state 0
        if (full[last] == TagScanner::Markup6)
            ++last;
        qsizetype lineEnd = doc.indexOf(u'\r', lineStart);
        if (lineEnd < 0)
            lineEnd = doc.size();

        // Rescanning from last to the end of the next line, starting in last's own class, must
        // match the whole scan.
        const QString again = classesOf(doc.mid(last, lineEnd - last), full[last]);
        QCOMPARE(again, digits(full.mid(last, lineEnd - last)));

        // The scan from the unit after last, which covers the line break and everything beyond,
        // must match too.
        if (last + 1 < lineStart)
            QCOMPARE(classesOf(doc.mid(last + 1), full[last]), digits(full.mid(last + 1)));
    }
}

void TstTagScanner::largeText()
{
    // A 10 MB document is scanned in linear time (bench_tagscanner has the
    // figure; the bound here only catches a scan gone quadratic).
    QString doc;
    doc.reserve(10 * 1024 * 1024 + 200);
    // page1 is repeated until the text reaches at least 10 Mi UTF-16 units.
    while (doc.size() < 10 * 1024 * 1024)
        doc += page1;
    QElapsedTimer timer;
    timer.start();
    const QByteArray classes = TagScanner::classify(doc);
    const qint64 ms = timer.elapsed();
    QCOMPARE(classes.size(), doc.size());
    // The first copy must be classified exactly as page1 alone is, so the start of the large scan
    // is checked as well as its length.
    QCOMPARE(classes.left(page1.size()), TagScanner::classify(page1));
    // The 5-second bound allows slow machines while still catching growth faster than linear.
    QVERIFY2(ms < 5000, qPrintable(QString::number(ms) + " ms"));
}

QTEST_GUILESS_MAIN(TstTagScanner)
#include "tst_tagscanner.moc"
