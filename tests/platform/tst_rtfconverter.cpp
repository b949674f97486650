/*
 * Checks both entry points of RtfConverter. toHtml turns RTF bytes into HTML text and reports an
 * error code through a pointer; RtfHtm converts one file into another and returns the code. Data
 * tables cover paragraphs and formatting, code pages, hyperlink fields and malformed input, and
 * each row names the expected HTML and code. Two randomized tests with fixed seeds require only an
 * accepted code and valid UTF-16; the token test also requires open and close tags to be equal in
 * number. The file tests also check what the output file holds, or that the folder is left exactly
 * as it was.
 */
#include "RtfConverter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An unreadable file gives a placeholder rather than an empty array. This keeps a missing output
// distinct from an empty one, which fileForm relies on when it expects an empty output.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Truncate makes shorter contents fully replace longer ones. Success also requires every byte to
// be written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Upper-case paragraphs end in CR LF. The rows with lower set spell out their whole HTML instead
// of using this helper.
QString para(const QString &body) { return u"<P>"_qs + body + u"</P>\r\n"_qs; }

} // namespace

class TstRtfConverter : public QObject {
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void codePages_data();
    void codePages();
    void links_data();
    void links();
    void malformed_data();
    void malformed();
    void randomInputNeverBreaks();
    void randomTokensNeverBreak();
    void fileForm();
    void fileFormFailures_data();
    void fileFormFailures();
};

void TstRtfConverter::convert_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("html");

    QTest::newRow("paragraphs") << QByteArray("{\\rtf1\\ansi Hello\\par World\\par\r\n}") << false
                                << para(u"Hello"_qs) + para(u"World"_qs);
    // A \par with nothing before it gives "<BR>" plus CR LF rather than an empty paragraph. Text
    // after the last \par still forms a paragraph even though no \par ends it.
    QTest::newRow("last paragraph without par, blank line kept")
        << QByteArray("{\\rtf1 a\\par\\par b}") << false << para(u"a"_qs) + u"<BR>\r\n"_qs + para(u"b"_qs);
    // A raw CR LF in the source joins "Hel" and "lo" with nothing between them.
    QTest::newRow("line ends in the source are not text")
        << QByteArray("{\\rtf1 Hel\r\nlo\\par}") << false << para(u"Hello"_qs);
    QTest::newRow("page and sect end paragraphs")
        << QByteArray("{\\rtf1 a\\page b\\sect c}") << false << para(u"a"_qs) + para(u"b"_qs) + para(u"c"_qs);

    // Each group end restores the formatting in force before that group, so tags close in the
    // reverse order of opening.
    QTest::newRow("nesting restored by groups") << QByteArray("{\\rtf1 a{\\b b{\\i c}d}e\\par}") << false
                                                << para(u"a<B>b<I>c</I>d</B>e"_qs);
    // Trace: "\b\i x" gives "<B><I>x". Then \b0 closes both tags and reopens italic
    // ("</I></B><I>y"), and \i0 gives "</I>z". The tags therefore stay properly nested.
    QTest::newRow("outer tag switched off first")
        << QByteArray("{\\rtf1\\b\\i x\\b0 y\\i0 z}") << false << para(u"<B><I>x</I></B><I>y</I>z"_qs);
    // Formatting still on at a paragraph's end is closed there and opened again in the next
    // paragraph, so each paragraph stands alone.
    QTest::newRow("closed and reopened at paragraph ends")
        << QByteArray("{\\rtf1\\b\\ul one\\par two\\ulnone\\par}") << false
        << para(u"<B><U>one</U></B>"_qs) + para(u"<B><U>two</U></B>"_qs);
    QTest::newRow("ul0, plain, uldb")
        << QByteArray("{\\rtf1\\uldb a\\ul0 b\\b\\i c\\plain d}") << false
        << para(u"<U>a</U>b<B><I>c</I></B>d"_qs);
    // An empty bold group, and an \i just before \par, must produce no empty tag pair.
    QTest::newRow("formatting without text writes no tags")
        << QByteArray("{\\rtf1 a{\\b }b\\i\\par}") << false << para(u"ab"_qs);
    QTest::newRow("hidden text left out") << QByteArray("{\\rtf1 a{\\v secret}b\\v c\\v0 d}") << false
                                          << para(u"abd"_qs);

    // Hex escapes are read in the document's code page. The expected characters are given in the
    // row.
    QTest::newRow("hex escape in 1252") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80}") << false
                                        << para(u"caf\u00e9 \u20ac"_qs);
    QTest::newRow("other code page read in it") << QByteArray("{\\rtf1\\ansicpg1251 \\'e9}") << false
                                                << para(u"\u0439"_qs);
    QTest::newRow("unicode with default fallback") << QByteArray("{\\rtf1 caf\\u233?s}") << false
                                                   << para(u"caf\u00e9s"_qs);
    QTest::newRow("uc1 skips a hex fallback") << QByteArray("{\\rtf1\\uc1\\u233\\'e9x}") << false
                                              << para(u"\u00e9x"_qs);
    QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2\\u233 xyz}") << false << para(u"\u00e9z"_qs);
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0\\u233 x}") << false << para(u"\u00e9x"_qs);
    QTest::newRow("uc is group scoped")
        << QByteArray("{\\rtf1{\\uc0\\u233 x}\\u233 yz}") << false << para(u"\u00e9x\u00e9z"_qs);
    QTest::newRow("fallback skipping ends at a group")
        << QByteArray("{\\rtf1\\uc3\\u233 {x}}") << false << para(u"\u00e9x"_qs);
    // A negative parameter is taken as a 16-bit unit: -10179 + 65536 = 55357, a high surrogate. It
    // joins with the low surrogate that follows into one character.
    QTest::newRow("negative unicode, surrogate pair")
        << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << false << para(u"\U0001F600"_qs);
    QTest::newRow("half a pair is replaced")
        << QByteArray("{\\rtf1\\u-10179?x\\u-8704?}") << false << para(u"\ufffdx\ufffd"_qs);

    // None of these destinations gives text. The font table is still read, because its charsets
    // decide code pages in codePages.
    QTest::newRow("tables and info skipped")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}"
                      "{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}}"
                      "{\\info{\\title T}{\\author A}}{\\listtable{\\list{\\listlevel x}}}"
                      "{\\header head\\par}{\\footerl foot}"
                      "\\f0 Body{\\footnote note}\\par}")
        << false << para(u"Body"_qs);
    // The four bytes after "\bin4 " are "}}{{" and are taken as data. The next "}" therefore
    // closes the picture group, and "b" stays body text.
    QTest::newRow("picture skipped, binary too")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47}{\\pict\\bin4 }}{{}b}") << false << para(u"ab"_qs);
    // A group opened with \* is skipped whole, nested groups included. Pictures under \shppict and
    // \nonshppict give no text either.
    QTest::newRow("ignorable destinations skipped")
        << QByteArray("{\\rtf1{\\*\\generator Writer;}{\\*\\unknownthing {nested} text}x"
                      "{\\*\\shppict{\\pict 00}}{\\nonshppict{\\pict 00}}y}")
        << false << para(u"xy"_qs);
    // A field's instruction is dropped and its result is kept. A HYPERLINK instruction wraps that
    // result in an anchor, while PAGE only gives the result text.
    QTest::newRow("field result kept")
        << QByteArray("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://a.b/\"}"
                      "{\\fldrslt {\\ul here}}} and {\\field{\\fldinst PAGE}{\\fldrslt 3}}}")
        << false << para(u"see <A HREF=\"http://a.b/\"><U>here</U></A> and 3"_qs);

    QTest::newRow("html escaped") << QByteArray("{\\rtf1 a<b & c>d \\{x\\} \\\\}") << false
                                  << para(u"a&lt;b &amp; c&gt;d {x} \\"_qs);
    // \~ gives "&nbsp;", \- gives nothing, and \_ gives a plain hyphen.
    QTest::newRow("control symbols")
        << QByteArray("{\\rtf1 a\\~b\\-c\\_d}") << false << para(u"a&nbsp;bc-d"_qs);
    QTest::newRow("named characters and tabs")
        << QByteArray("{\\rtf1 \\ldblquote a\\rdblquote\\emdash b\\rquote s\\tab c\\bullet}") << false
        << para(u"\u201ca\u201d\u2014b\u2019s\tc\u2022"_qs);
    QTest::newRow("line break inside formatting")
        << QByteArray("{\\rtf1\\b x\\line y}") << false << para(u"<B>x<BR>\r\ny</B>"_qs);
    // Cells are separated by tabs, with no tab after the last cell, and \row ends the paragraph.
    // An empty first cell leaves a leading tab.
    QTest::newRow("table rows")
        << QByteArray("{\\rtf1\\trowd\\cellx100\\cellx200 a\\cell b\\cell\\row\\trowd \\cell c\\cell\\row}")
        << false << para(u"a\tb"_qs) + para(u"\tc"_qs);
    // A parameter ends at the first non-digit, so "\fs-2b" is fs with -2 followed by the text "b".
    // Only a blank delimiter is swallowed, so the ";" after "\b0" is text.
    QTest::newRow("parameter delimiters")
        << QByteArray("{\\rtf1\\fs24 a\\fs-2b\\b1c\\b0;}") << false << para(u"ab<B>c</B>;"_qs);
    // A backslash followed by LF acts as \par.
    QTest::newRow("backslash newline is a paragraph")
        << QByteArray("{\\rtf1 a\\\nb}") << false << para(u"a"_qs) + para(u"b"_qs);
    // Blanks and line ends before the first brace are accepted. Everything after the group that
    // opened the document is dropped.
    QTest::newRow("text after the document ignored")
        << QByteArray(" \r\n{\\rtf1 a}b}{c}") << false << para(u"a"_qs);

    // With lower set, every tag is lower case, "<br>" included.
    QTest::newRow("lower case")
        << QByteArray("{\\rtf1\\b\\i\\ul x\\line y\\par\\par}") << true
        << u"<p><b><i><u>x<br>\r\ny</u></i></b></p>\r\n<br>\r\n"_qs;
}

void TstRtfConverter::convert()
{
    QFETCH(QByteArray, rtf);
    QFETCH(bool, lower);
    QFETCH(QString, html);

    // error starts at -1, so a conversion that never writes it fails the comparison with 0.
    int error = -1;
    QCOMPARE(RtfConverter::toHtml(rtf, lower, &error), html);
    QCOMPARE(error, 0);
}

void TstRtfConverter::codePages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // \ansicpg sets the page used by escapes whenever no font overrides it.
    QTest::newRow("document 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                   << u"Привет"_qs;
    // Raw bytes above 127 are read in the document's page, the same as hex escapes.
    QTest::newRow("raw 8-bit bytes in 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \xcc\xe8\xf0}") << u"Мир"_qs;
    // A font's \fcharset applies once \f1 selects that font, and it overrides \ansicpg.
    QTest::newRow("font charset 161 over the document's page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                      "{\\f1\\fnil\\fcharset161 Arial Greek;}}\\f1 \\'e1\\'e2\\'e3}")
        << u"αβγ"_qs;
    // \deff0 makes font 0 current from the start, so its charset applies without any \f.
    QTest::newRow("default font charset 204")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\'cc\\'e8\\'f0}") << u"Мир"_qs;
    QTest::newRow("charset 0 is 1252 in a 1251 document")
        << QByteArray("{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}}\\f0 \\'e9\\f1 \\'e9}")
        << u"éй"_qs;
    QTest::newRow("default charset follows the document")
        << QByteArray("{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 A;}}\\f0 \\'e9}") << u"й"_qs;
    // Font entries may sit directly in the table without their own groups, separated by ";".
    QTest::newRow("font table without groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fcharset238 A;\\f1\\fcharset177 B;}\\f0\\'a5\\'a3\\f1\\'f9\\'ec\\'e5\\'ed}")
        << u"ĄŁשלום"_qs;
    // The group around \f2 restores \f1 when it closes, so the last escape is read in \f1's
    // charset again.
    QTest::newRow("font switches code page mid-paragraph")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f1\\fcharset204 Cyr;}{\\f2\\fcharset161 Gr;}}"
                      "\\f0 caf\\'e9 \\f1\\'cc\\'e8\\'f0 {\\f2\\'e1}\\'e9\\par}")
        << u"café Мир αй"_qs;
    QTest::newRow("cpg wins over the charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1251\\fcharset0 A;}}\\f0\\'e9}") << u"й"_qs;
    QTest::newRow("unknown font and unknown code page read as 1252")
        << QByteArray("{\\rtf1\\ansicpg99999{\\fonttbl{\\f0\\fcharset3 A;}}\\f0\\'e9\\f7\\'e9}") << u"éé"_qs;
    QTest::newRow("mac charset") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset77 A;}}\\f0\\'8e}") << u"é"_qs;
    // In a double-byte page, a lead byte pairs with the escape that follows it. Other bytes stand
    // alone.
    QTest::newRow("932 pairs and single bytes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b \\'b1\\'83A}") << u"日本 ｱア"_qs;
    QTest::newRow("charset 128 font") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS;}}\\f0 \\'93\\'fa}")
                                      << u"日"_qs;
    QTest::newRow("936") << QByteArray("{\\rtf1\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}") << u"中文"_qs;
    QTest::newRow("charset 134") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset134 S;}}\\f0\\'d6\\'d0}") << u"中"_qs;
    QTest::newRow("949") << QByteArray("{\\rtf1\\ansicpg949 \\'c7\\'d1\\'b1\\'b9}") << u"한국"_qs;
    QTest::newRow("950") << QByteArray("{\\rtf1\\ansicpg950 \\'a4\\'a4\\'a4\\'e5}") << u"中文"_qs;
    QTest::newRow("unicode with a double-byte fallback")
        << QByteArray("{\\rtf1\\ansicpg932\\uc2\\u26085\\'93\\'fa\\'96\\'7b}") << u"日本"_qs;
    QTest::newRow("lead byte without its trail")
        << QByteArray("{\\rtf1\\ansicpg932 a\\'93\\par b\\'93\\u26085?}") << u"a\ufffd"_qs + u"</P>\r\n<P>b\ufffd日"_qs;
    // Switching to a single-byte font turns a pending lead byte into U+FFFD. The next escape is
    // then read in the new font's page.
    QTest::newRow("lead byte then a single-byte font")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset128 J;}{\\f1 L;}}\\f0\\'93\\f1\\'e9}") << u"\ufffdé"_qs;
}

void TstRtfConverter::codePages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);

    int error = -1;
    // Every row is wrapped in a single paragraph, so rows that span paragraphs hold the inner
    // break in their text.
    QCOMPARE(RtfConverter::toHtml(rtf, false, &error), para(text));
    QCOMPARE(error, 0);
}

void TstRtfConverter::links_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("html");

    // The instruction and the result are spliced in as raw RTF, so rows may pass nested groups and
    // switches. In the C++ rows, "\\\\" stands for an RTF "\\", which is one literal backslash.
    auto link = [](const char *instruction, const char *result) {
        return QByteArray("{\\rtf1 {\\field{\\*\\fldinst ") + instruction + "}{\\fldrslt " + result + "}}}";
    };
    QTest::newRow("quoted") << link("HYPERLINK \"http://x.org/\"", "here") << false
                            << para(u"<A HREF=\"http://x.org/\">here</A>"_qs);
    QTest::newRow("unquoted, lower case") << link("hyperlink http://x.org/", "here") << true
                                          << u"<p><a href=\"http://x.org/\">here</a></p>\r\n"_qs;
    // The RTF escapes leave the instruction with backslash-quote pairs, which field syntax reads
    // as literal quotes. In the href, those quotes become "&quot;", and "&", "<" and ">" become
    // entities.
    QTest::newRow("address escaped")
        << link("HYPERLINK \"http://x.org/?a=1&b=<2>\\\\\"q\\\\\"\"", "x") << false
        << para(u"<A HREF=\"http://x.org/?a=1&amp;b=&lt;2&gt;&quot;q&quot;\">x</A>"_qs);
    // The \l switch gives "#" followed by the anchor name.
    QTest::newRow("anchor only") << link("HYPERLINK \\\\l \"top\"", "up") << false
                                 << para(u"<A HREF=\"#top\">up</A>"_qs);
    // \o and \t are dropped together with their arguments. The address and the \l anchor are
    // joined as "page.htm#sec".
    QTest::newRow("address, anchor and other switches")
        << link("HYPERLINK \\\\o \"tip\" \"page.htm\" \\\\l \"sec\" \\\\t \"_blank\"", "go") << false
        << para(u"<A HREF=\"page.htm#sec\">go</A>"_qs);
    QTest::newRow("mailto") << link("HYPERLINK \"mailto:a@b.org\"", "mail") << false
                            << para(u"<A HREF=\"mailto:a@b.org\">mail</A>"_qs);
    // Each run of eight backslashes in C++ becomes two backslashes in the instruction, and field
    // parsing reduces them to one in the href.
    QTest::newRow("backslashes in a path")
        << link("HYPERLINK \"C:\\\\\\\\docs\\\\\\\\a.htm\"", "doc") << false
        << para(u"<A HREF=\"C:\\docs\\a.htm\">doc</A>"_qs);
    // Instruction text is gathered across groups before it is parsed as "HYPERLINK ...".
    QTest::newRow("instruction split over groups")
        << link("{\\rtlch HYPER}{LINK \"http://x/\"}{\\v0 }", "x") << false
        << para(u"<A HREF=\"http://x/\">x</A>"_qs);
    QTest::newRow("empty address is no link") << link("HYPERLINK \"\"", "plain") << false << para(u"plain"_qs);
    QTest::newRow("other field") << link("PAGE \\\\* MERGEFORMAT", "3") << false << para(u"3"_qs);
    QTest::newRow("inside bold text")
        << QByteArray("{\\rtf1\\b see {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt here}} now}") << false
        << para(u"<B>see <A HREF=\"u\">here</A> now</B>"_qs);
    QTest::newRow("formatting of part of the text")
        << link("HYPERLINK \"u\"", "{\\ul he}re") << false << para(u"<A HREF=\"u\"><U>he</U>re</A>"_qs);
    // When bold ends inside the link, the anchor closes together with the bold and reopens with
    // the same address, so the tags stay nested.
    QTest::newRow("bold ends inside the link's text")
        << QByteArray("{\\rtf1\\b a{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt b\\b0 c}}d}") << false
        << para(u"<B>a<A HREF=\"u\">b</A></B><A HREF=\"u\">c</A><B>d</B>"_qs);
    // A link that spans \par is closed at the paragraph end and reopened in the next paragraph.
    QTest::newRow("link over two paragraphs")
        << link("HYPERLINK \"u\"", "a\\par b") << false
        << para(u"<A HREF=\"u\">a</A>"_qs) + para(u"<A HREF=\"u\">b</A>"_qs);
    QTest::newRow("line break after the link")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt a}}\\line b}") << false
        << para(u"<A HREF=\"u\">a</A><BR>\r\nb"_qs);
    // A field inside a link's result gives only its result text, with no inner anchor.
    QTest::newRow("link inside a link's text is not nested")
        << link("HYPERLINK \"u\"", "a{\\field{\\*\\fldinst HYPERLINK \"v\"}{\\fldrslt b}}c") << false
        << para(u"<A HREF=\"u\">abc</A>"_qs);
    // A field inside a skipped destination vanishes along with that destination.
    QTest::newRow("field in a header skipped")
        << QByteArray("{\\rtf1{\\header {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt h}}}x}") << false
        << para(u"x"_qs);
    // An instruction that is not inside \field makes no link, and the result group is read as
    // plain text.
    QTest::newRow("instruction outside a field skipped")
        << QByteArray("{\\rtf1{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt x}}") << false << para(u"x"_qs);
    // Instruction text is read in the same code page as body text.
    QTest::newRow("instruction in another code page")
        << QByteArray("{\\rtf1\\ansicpg1251 {\\field{\\*\\fldinst HYPERLINK \"http://x/\\'e9\"}{\\fldrslt \\'e9}}}")
        << false << para(u"<A HREF=\"http://x/й\">й</A>"_qs);
}

void TstRtfConverter::links()
{
    QFETCH(QByteArray, rtf);
    QFETCH(bool, lower);
    QFETCH(QString, html);

    int error = -1;
    QCOMPARE(RtfConverter::toHtml(rtf, lower, &error), html);
    QCOMPARE(error, 0);
}

void TstRtfConverter::malformed_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("html");

    // Input without an opening "{\rtf" group expects 2 and empty HTML.
    QTest::newRow("empty") << QByteArray() << 2 << QString();
    QTest::newRow("plain text") << QByteArray("Hello") << 2 << QString();
    QTest::newRow("rtf keyword without group") << QByteArray("\\rtf1 {x}") << 2 << QString();
    // Input that stops early expects 3. The HTML still holds what was read, with open tags and the
    // paragraph closed.
    QTest::newRow("truncated") << QByteArray("{\\rtf1 abc{\\b de") << 3 << para(u"abc<B>de</B>"_qs);
    QTest::newRow("lone backslash at end") << QByteArray("{\\rtf1 a\\") << 3 << para(u"a"_qs);
    QTest::newRow("hex escape cut short") << QByteArray("{\\rtf1 a\\'e") << 3 << para(u"a"_qs);
    // A bad hex escape is not an error. The escape gives nothing and "zz" stays as text.
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << 0 << para(u"azzb"_qs);
    // The \bin count is longer than the data left, and also too long for any integer type. Reading
    // ends with 3, and "a" is kept.
    QTest::newRow("bin longer than the data")
        << QByteArray("{\\rtf1 a\\bin99999999999999999999 }}}") << 3 << para(u"a"_qs);
    // A negative \bin count skips nothing.
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << 0 << para(u"ab"_qs);
    // The 5000-letter keyword and its 20-digit parameter are consumed as one unknown keyword. The
    // blank after it is the delimiter, so "c" is the next text.
    QTest::newRow("overlong keyword and parameter")
        << QByteArray("{\\rtf1 a\\") + QByteArray(5000, 'b') + QByteArray("12345678901234567890 c}") << 0
        << para(u"ac"_qs);
    QTest::newRow("huge uc") << QByteArray("{\\rtf1\\uc99999999\\u233 abc}") << 0 << para(u"\u00e9"_qs);
    QTest::newRow("unicode out of range") << QByteArray("{\\rtf1\\u99999 x}") << 0 << para(u"\ufffd"_qs);

    // None of the 10000 unclosed groups gives text, so only "a" is kept and the input counts as
    // cut short.
    QTest::newRow("10000 nested groups")
        << QByteArray("{\\rtf1 a") + QByteArray(10000, '{') + QByteArray("b") << 3 << para(u"a"_qs);
    QByteArray deepText("{\\rtf1 ");
    for (int i = 0; i < 300; ++i)
        deepText += "{x";
    deepText += QByteArray(300, '}') + '}';
    // The expected count MaxGroupDepth - 1 means the document's own group uses one level of the
    // cap.
    QTest::newRow("too deep keeps what was read")
        << deepText << 3 << para(QString(RtfConverter::MaxGroupDepth - 1, u'x'));
    QByteArray deepOk("{\\rtf1 ");
    for (int i = 0; i < 200; ++i)
        deepOk += "{\\b0 x";
    deepOk += QByteArray(201, '}');
    // 200 inner groups plus the document group stay within the cap, and the 201 closing braces
    // match all of them.
    QTest::newRow("deep but within the cap") << deepOk << 0 << para(QString(200, u'x'));
}

void TstRtfConverter::malformed()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, error);
    QFETCH(QString, html);

    // got starts at -1, so a conversion that never writes the code fails the comparison.
    int got = -1;
    QCOMPARE(RtfConverter::toHtml(rtf, false, &got), html);
    QCOMPARE(got, error);
}

void TstRtfConverter::randomInputNeverBreaks()
{
    // Fixed seed: a failure can be replayed.
    QRandomGenerator random(1997);
    // The C++ literal holds three backslashes in a row, which weights the backslash threefold
    // among the syntax characters.
    const QByteArray alphabet("{}\\\\\\'u-0123456789abinucpardefv* \r\n\t<&>?");
    for (int round = 0; round < 300; ++round) {
        QByteArray rtf("{\\rtf1 ");
        const int length = random.bounded(4000);
        for (int i = 0; i < length; ++i) {
            // Roughly one character in four is an arbitrary byte value; the rest come from the
            // alphabet.
            rtf += random.bounded(4) == 0 ? char(random.bounded(256))
                                          : alphabet.at(random.bounded(alphabet.size()));
        }
        int error = -1;
        // Odd rounds ask for lower-case tags.
        const QString html = RtfConverter::toHtml(rtf, round % 2, &error);
        // A valid opening followed by random bytes may only end as complete (0) or cut short (3).
        QVERIFY2(error == 0 || error == 3, qPrintable(QString::number(error)));
        QVERIFY(html.isValidUtf16());
    }
}

void TstRtfConverter::randomTokensNeverBreak()
{
    // Fonts, code pages and fields mixed at random, cut anywhere.
    QRandomGenerator random(97);
    const char *tokens[] = {
        "{", "}", "{\\fonttbl", "{\\f1\\fcharset128 J;}", "\\f1 ", "\\f2", "\\fcharset204 ", "\\cpg936 ",
        "\\ansicpg932 ", "\\ansicpg950 ", "\\deff1 ", "\\'93", "\\'fa", "\\'81", "\xe9", "\\field",
        "{\\*\\fldinst HYPERLINK \"", "\\fldinst ", "{\\fldrslt ", "\\l ", "\"", "x", "\\b ", "\\b0 ",
        "\\ul ", "\\par ", "\\line ", "\\u26085?", "\\uc2 ", "\\*", "\\v ", "\\cell ", "\\row ", "&<>",
    };
    for (int round = 0; round < 300; ++round) {
        QByteArray rtf("{\\rtf1 ");
        const int length = random.bounded(400);
        for (int i = 0; i < length; ++i)
            rtf += tokens[random.bounded(int(std::size(tokens)))];
        int error = -1;
        // Half of the rounds use lower-case tags, and the tag check below lowers its patterns to
        // match.
        const QString html = RtfConverter::toHtml(rtf, round % 2, &error);
        QVERIFY2(error == 0 || error == 3, qPrintable(QString::number(error)));
        QVERIFY(html.isValidUtf16());
        // Every tag opened in a paragraph is closed in it.
        for (const QString &tag : {u"<B>"_qs, u"<I>"_qs, u"<U>"_qs, u"<A "_qs}) {
            const QString t = round % 2 ? tag.toLower() : tag;
            // The closing form is built from the second character of the pattern, so "<A " gives
            // "</A>". Equal counts show balance, not the order of the tags.
            const QString close = u"</"_qs + t.mid(1, 1) + u'>';
            QCOMPARE(html.count(t), html.count(close));
        }
    }
}

void TstRtfConverter::fileForm()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath(u"in.rtf"_qs);
    const QString out = dir.filePath(u"out.htm"_qs);

    QVERIFY(writeBytes(in, "{\\rtf1\\ansi caf\\'e9 <b>\\par}"));
    // The old output is longer than the new result, so a write that left the old tail behind would
    // show.
    QVERIFY(writeBytes(out, "old text that is longer than the new"));
    QCOMPARE(RtfConverter::RtfHtm(in, out, 0, 0, 0, QString()), 0);
    QCOMPARE(readBytes(out), QByteArray("<P>caf\xc3\xa9 &lt;b&gt;</P>\r\n"));

    // A third argument of 1 gives lower-case tags.
    QCOMPARE(RtfConverter::RtfHtm(in, out, 1, 0, 0, QString()), 0);
    QCOMPARE(readBytes(out), QByteArray("<p>caf\xc3\xa9 &lt;b&gt;</p>\r\n"));

    // What was read is still written when the input is cut short.
    QVERIFY(writeBytes(in, "{\\rtf1 part"));
    // Input that stops early still returns 3 and writes what was read.
    QCOMPARE(RtfConverter::RtfHtm(in, out, 0, 0, 0, QString()), 3);
    QCOMPARE(readBytes(out), QByteArray("<P>part</P>\r\n"));

    QVERIFY(writeBytes(in, "not rtf"));
    QCOMPARE(RtfConverter::RtfHtm(in, out, 0, 0, 0, QString()), 2);
    // readBytes would return its placeholder if the file were missing, so an empty array here
    // means the output exists and is empty.
    QCOMPARE(readBytes(out), QByteArray());
}

void TstRtfConverter::fileFormFailures_data()
{
    QTest::addColumn<QString>("input");   // relative to the temp folder
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("error");

    // Rows that cannot read the input expect 1; rows that cannot write the output expect 4.
    QTest::newRow("missing input") << u"missing.rtf"_qs << u"out.htm"_qs << 1;
    QTest::newRow("input is a folder") << u"sub"_qs << u"out.htm"_qs << 1;
    QTest::newRow("output folder missing") << u"in.rtf"_qs << u"nowhere/out.htm"_qs << 4;
    QTest::newRow("output is read-only") << u"in.rtf"_qs << u"readonly.htm"_qs << 4;
    QTest::newRow("output is a folder") << u"in.rtf"_qs << u"sub"_qs << 4;
}

void TstRtfConverter::fileFormFailures()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(int, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // "sub" serves both as an input that is a folder and as an output that is a folder.
    QVERIFY(QDir(dir.path()).mkdir(u"sub"_qs));
    QVERIFY(writeBytes(dir.filePath(u"in.rtf"_qs), "{\\rtf1 text\\par}"));
    const QString readOnly = dir.filePath(u"readonly.htm"_qs);
    QVERIFY(writeBytes(readOnly, "keep"));
    // With only owner read permission, opening the file for writing fails.
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    // The listing includes hidden entries, so even a hidden temporary file left behind would show
    // in the comparison.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    QCOMPARE(RtfConverter::RtfHtm(dir.filePath(input), dir.filePath(output), 0, 0, 0, QString()), error);

    // No output and no partial or temp file left behind; the old file is intact.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QVERIFY(QDir(dir.filePath(u"sub"_qs)).isEmpty());
    QCOMPARE(readBytes(readOnly), QByteArray("keep"));
}

QTEST_GUILESS_MAIN(TstRtfConverter)
#include "tst_rtfconverter.moc"
