// Putting markup into a document: the primitive and its wrappers, Repeat,
// lists, paragraph marks, comments, file references, the start template,
// plain text to HTML and pasting rich text as HTML.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "MainCommands.h"
#include "QsciEditorControl.h"
#include "TextBuffer.h"
#include "modEditor.h"
#include "modStartTemplate.h"
#include "modTagColors.h"
#include "modTagInsert.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMimeData>
#include <QtTest>

namespace {

// A hidden buffer and a fresh program context.
struct Buffer {
    // The fixture holds the context whose settings (f.ctx.settings) and scripted prompter
    // (f.prompter) each test adjusts before calling the code under test, and later inspects.
    AppFixture f;
    TextBuffer ed;

    // A negative caret means no selection: Buffer("ab", 1) puts the caret at offset 1 with an
    // empty selection.
    explicit Buffer(const QString &text = QString(), int anchor = 0, int caret = -1)
    {
        f.usePlainFolders();
        ed.setTextAll(text);
        select(anchor, caret < 0 ? anchor : caret);
    }
    // The anchor goes in as the start offset and the caret as the end offset, so the caret may
    // come before the anchor; tests use this for backwards selections such as 4 to 1.
    void select(int anchor, int caret)
    {
        ed.setSelStartOffset(anchor);
        ed.setSelEndOffset(caret);
    }
    // One command was one undo step.
    bool undoesTo(const QString &text)
    {
        ed.action(EditorControl::Undo);
        return ed.TextAll() == text;
    }
};

// The main window with the document editor plugged in.
struct Program : EditorProgram {
};

// Plain text is always set, and the RTF bytes are added only under a non-null format name; a null
// name gives a clipboard with no RTF at all. The clipboard takes ownership of the QMimeData.
void setClipboardRtf(const char *mime, const QByteArray &rtf, const QString &text = QStringLiteral("plain"))
{
    auto *data = new QMimeData;
    data->setText(text);
    if (mime)
        data->setData(QString::fromLatin1(mime), rtf);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

// QtTest runs each private slot; a slot with a matching _data slot runs once per row added there,
// and reads the columns by name with QFETCH.
class TestTagInsert : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so clipboard contents set by the paste tests
    // never carry over to a later test.
    void init() { QGuiApplication::clipboard()->clear(); }

    void primitive_data();
    void primitive();
    void bracketSelection();
    void bracketWithTag_data();
    void bracketWithTag();
    void bracketBlockTag();
    void caseRule_data();
    void caseRule();
    void repeatInsertsExactly_data();
    void repeatInsertsExactly();
    void repeatKinds_data();
    void repeatKinds();
    void repeatLists();
    void createList_data();
    void createList();
    void prefixListItems_data();
    void prefixListItems();
    void makeLists();
    void paragraphMark_data();
    void paragraphMark();
    void comment();
    void localFileRef();
    void startTemplate_data();
    void startTemplate();
    void textToHtml_data();
    void textToHtml();
    void textToHtmlWithoutWindow();
    void pasteRtf_data();
    void pasteRtf();
    void pasteRtfReportsConverterError();
    void ensureEditWindow();
    void mainWindowCommands_data();
    void mainWindowCommands();
    void colouredInsertion();
    void windowKeysRecordForRepeat();
};

// ---------------------------------------------------------------- primitive and wrappers

void TestTagInsert::primitive_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caretAfter");
    // Caret at 1 in "abc": "<HR>" goes in there and the caret ends after it, at 1 + 4 = 5.
    QTest::newRow("at caret") << "abc" << 1 << 1 << "<HR>" << "a<HR>bc" << 5;
    // Offsets 1 to 4 cover "bcd", which "X" replaces; the caret ends at 1 + 1 = 2.
    QTest::newRow("replaces selection") << "abcdef" << 1 << 4 << "X" << "aXef" << 2;
    QTest::newRow("backwards selection") << "abcdef" << 4 << 1 << "X" << "aXef" << 2;
    // Offsets 5 back to 1 in "ab\r\ncd" cover "b", CR, LF and "c", so "<br>" replaces a line break
    // too; the caret ends at 1 + 4 = 5.
    QTest::newRow("over lines, backwards") << "ab\r\ncd" << 5 << 1 << "<br>" << "a<br>d" << 5;
    // With LowerCaseFlag set, the attribute name keeps its mixed case, and the caret ends at 17,
    // the inserted length.
    QTest::newRow("case kept") << "" << 0 << 0 << "<a Href=\"X.html\">" << "<a Href=\"X.html\">" << 17;
}

void TestTagInsert::primitive()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, insert);
    QFETCH(QString, result);
    QFETCH(int, caretAfter);
    Buffer b(text, anchor, caret);
    // The flag is on for every row to show that the primitive never changes case.
    b.f.ctx.settings.LowerCaseFlag = true;
    InsertTextColored(&b.ed, insert);
    QCOMPARE(b.ed.TextAll(), result);
    QCOMPARE(b.ed.CaretOffset(), caretAfter);
    // Kind 1 records plain text, and the record holds exactly the string inserted.
    QCOMPARE(tagInsert().LastCommandKind, 1);
    QCOMPARE(tagInsert().LastCommandText, insert);
    QVERIFY(b.undoesTo(text));
}

void TestTagInsert::bracketSelection()
{
    {
        // With the caret at 1, "<!--" and "-->" go in around an empty selection. The caret is
        // placed between them, at 1 + 7 - 3 = 5.
        Buffer b("ab", 1);
        BracketSelection("<!--", "-->", &b.ed);
        QCOMPARE(b.ed.TextAll(), QStringLiteral("a<!---->b"));
        QCOMPARE(b.ed.CaretOffset(), 5); // three before the insertion's end
        // Kind 9 records the prefix and the suffix, not a tag name.
        QCOMPARE(tagInsert().LastCommandKind, 9);
        QCOMPARE(tagInsert().LastCommandPrefix, QStringLiteral("<!--"));
        QCOMPARE(tagInsert().LastCommandSuffix, QStringLiteral("-->"));
        QVERIFY(b.undoesTo("ab"));
    }
    // Both directions of the selection over "bc" give the same result. The caret ends after the
    // suffix: 1 + 3 + 2 + 4 = 10.
    for (const auto &[anchor, caret] : {std::pair{1, 3}, std::pair{3, 1}}) {
        Buffer b("abcd", anchor, caret);
        BracketSelection("<Q>", "</Q>", &b.ed);
        QCOMPARE(b.ed.TextAll(), QStringLiteral("a<Q>bc</Q>d"));
        QCOMPARE(b.ed.CaretOffset(), 10);
        QVERIFY(b.undoesTo("abcd"));
    }
    // No editor: nothing, no record.
    Buffer b;
    // A null editor must leave the record at kind 0.
    BracketSelection("<", ">", nullptr);
    QCOMPARE(tagInsert().LastCommandKind, 0);
}

void TestTagInsert::bracketWithTag_data()
{
    QTest::addColumn<bool>("lower");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caretAfter");
    // An empty selection at 1 gives an empty pair, with the caret between the tags at 1 + 3 = 4. A
    // selection gets wrapped, and the caret goes after the closing tag, at 12.
    QTest::newRow("empty") << false << 1 << 1 << "x<B></B>text" << 4;
    QTest::newRow("selection") << false << 1 << 5 << "x<B>text</B>" << 12;
    QTest::newRow("backwards") << false << 5 << 1 << "x<B>text</B>" << 12;
    QTest::newRow("lower") << true << 1 << 5 << "x<b>text</b>" << 12;
}

void TestTagInsert::bracketWithTag()
{
    QFETCH(bool, lower);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, result);
    QFETCH(int, caretAfter);
    Buffer b("xtext", anchor, caret);
    b.f.ctx.settings.LowerCaseFlag = lower;
    // The tag name is passed in lower case; its case in the output comes from LowerCaseFlag alone.
    BracketWithTag("b", &b.ed);
    QCOMPARE(b.ed.TextAll(), result);
    QCOMPARE(b.ed.CaretOffset(), caretAfter);
    QCOMPARE(tagInsert().LastCommandKind, 7);
    // Kind 7 records the tag name in the case that was inserted.
    QCOMPARE(tagInsert().LastCommandText, lower ? QStringLiteral("b") : QStringLiteral("B"));
    QVERIFY(b.undoesTo("xtext"));
}

void TestTagInsert::bracketBlockTag()
{
    Buffer b("x", 0, 1);
    // The block tag is upper-cased and put on its own lines, before and after the selection.
    BracketBlockTag("body", &b.ed);
    QCOMPARE(b.ed.TextAll(), QStringLiteral("<BODY>\r\nx\r\n</BODY>"));
    // The block tag is recorded as a kind 9 prefix/suffix pair, so a repeat reuses the recorded
    // strings without rebuilding them.
    QCOMPARE(tagInsert().LastCommandKind, 9);
    QVERIFY(b.undoesTo("x"));
    // Repeat goes on as the prefix/suffix pair.
    b.ed.setTextAll("y");
    b.select(0, 1);
    RepeatLastCommand(tagInsert().LastCommandKind, &b.ed);
    QCOMPARE(b.ed.TextAll(), QStringLiteral("<BODY>\r\ny\r\n</BODY>"));
}

void TestTagInsert::caseRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("verbatim");
    QTest::addColumn<QString>("result");
    // Without verbatim, the whole string changes case, attribute values included ("straße" becomes
    // "STRAßE").
    QTest::newRow("upper") << "<Font>" << false << false << "<FONT>";
    QTest::newRow("lower") << "<Font>" << true << false << "<font>";
    QTest::newRow("verbatim") << "<Font>" << false << true << "<Font>";
    // One character for one: "ß" has no single upper-case letter and stays.
    QTest::newRow("length kept") << "<a title=straße>" << false << false << "<A TITLE=STRAßE>";
    QTest::newRow("ligature kept") << QString::fromUtf8("<a title=\uFB00>") << false << false
                                   << QString::fromUtf8("<A TITLE=\uFB00>");
    // Only ASCII letters change case: these would otherwise become SCRIPT and LINK.
    QTest::newRow("dotless i") << QString::fromUtf8("<scr\u0131pt>") << false << false
                               << QString::fromUtf8("<SCR\u0131PT>");
    QTest::newRow("long s") << QString::fromUtf8("<\u017fcript>") << false << false
                            << QString::fromUtf8("<\u017fCRIPT>");
    // The Kelvin sign is not an ASCII letter, so with lower case on only "LIN" changes.
    QTest::newRow("kelvin") << QString::fromUtf8("<LIN\u212a>") << true << false << QString::fromUtf8("<lin\u212a>");
    // Accented letters keep their case either way; only the ASCII letters "a", "title" and "caf"
    // are upper-cased.
    QTest::newRow("accents kept") << QString::fromUtf8("<a title=caf\u00e9 \u00c9T\u00c9>") << false << false
                                  << QString::fromUtf8("<A TITLE=CAF\u00e9 \u00c9T\u00c9>");
}

void TestTagInsert::caseRule()
{
    QFETCH(QString, text);
    QFETCH(bool, lower);
    QFETCH(bool, verbatim);
    QFETCH(QString, result);
    Buffer b;
    b.f.ctx.settings.LowerCaseFlag = lower;
    // tagInsert() returns shared state, so the verbatim flag is cleared again right after the
    // call; if it were left set, it would leak into later tests.
    tagInsert().VerbatimInsert = verbatim;
    InsertTagText(text, &b.ed);
    tagInsert().VerbatimInsert = false;
    QCOMPARE(b.ed.TextAll(), result);
    // Equal lengths show that the conversion maps one character to one character.
    QCOMPARE(b.ed.TextAll().size(), text.size());
    QCOMPARE(tagInsert().LastCommandKind, 1);
    // The record holds the converted text, so a repeat inserts it without converting again.
    QCOMPARE(tagInsert().LastCommandText, result);
    QVERIFY(b.undoesTo(""));
}

// ---------------------------------------------------------------- repeat

void TestTagInsert::repeatInsertsExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("verbatim");
    QTest::addColumn<bool>("throughPrimitive");
    // The first two rows go through InsertTagText with verbatim set; the last two go through the
    // primitive. LowerCaseFlag is on for all of them, and upper-case text such as "IMG SRC" must
    // still come back unchanged.
    QTest::newRow("verbatim entity") << "&Eacute;" << true << false;
    QTest::newRow("user snippet") << "<a href=\"Page.html\">Home</a>" << true << false;
    QTest::newRow("builder's tag") << "<IMG SRC=\"Photo.GIF\" ALT=\"My Photo\">" << false << true;
    QTest::newRow("pasted prose") << "Hello World" << false << true;
}

void TestTagInsert::repeatInsertsExactly()
{
    QFETCH(QString, text);
    QFETCH(bool, verbatim);
    QFETCH(bool, throughPrimitive);
    Buffer b;
    b.f.ctx.settings.LowerCaseFlag = true;
    if (throughPrimitive) {
        InsertTextColored(&b.ed, text);
    } else {
        tagInsert().VerbatimInsert = verbatim;
        InsertTagText(text, &b.ed);
        tagInsert().VerbatimInsert = false;
    }
    QCOMPARE(b.ed.TextAll(), text);
    b.ed.setTextAll("-");
    b.select(1, 1);
    // Repeating at offset 1 of "-" must append the first insertion exactly as it went in, with no
    // case change.
    RepeatLastCommand(tagInsert().LastCommandKind, &b.ed);
    QCOMPARE(b.ed.TextAll(), QStringLiteral("-") + text);
    QVERIFY(b.undoesTo("-"));
}

void TestTagInsert::repeatKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("result");
    // The buffer is "ab" with "b" (offsets 1 to 2) selected. Kind 0 changes nothing, and kinds 1
    // and 4 replace "b" with the recorded text.
    QTest::newRow("0 nothing") << 0 << "<B>" << "" << "" << "ab";
    QTest::newRow("1 text") << 1 << "<Hr>" << "" << "" << "a<Hr>";
    // Kinds 2, 3 and 9 wrap the selection in the recorded prefix and suffix.
    QTest::newRow("2 link") << 2 << "" << "<A HREF=\"x\">" << "</A>" << "a<A HREF=\"x\">b</A>";
    QTest::newRow("3 anchor") << 3 << "" << "<A NAME=\"n\">" << "</A>" << "a<A NAME=\"n\">b</A>";
    QTest::newRow("4 image") << 4 << "<IMG SRC=\"a.gif\">" << "" << "" << "a<IMG SRC=\"a.gif\">";
    // Kind 7 builds the tags from the recorded name; kind 8 puts them on their own CRLF lines.
    QTest::newRow("7 tag") << 7 << "EM" << "" << "" << "a<EM>b</EM>";
    QTest::newRow("8 block tag") << 8 << "DL" << "" << "" << "a<DL>\r\nb\r\n</DL>";
    QTest::newRow("9 pair") << 9 << "" << "[" << "]" << "a[b]";
    // Kind 11 does nothing, even though every recorded field is filled.
    QTest::newRow("11 unknown") << 11 << "x" << "[" << "]" << "ab";
}

void TestTagInsert::repeatKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QString, result);
    Buffer b("ab", 1, 2);
    TagInsertState &st = tagInsert();
    st.LastCommandKind = kind;
    st.LastCommandText = text;
    st.LastCommandPrefix = prefix;
    st.LastCommandSuffix = suffix;
    RepeatLastCommand(kind, &b.ed);
    QCOMPARE(b.ed.TextAll(), result);
    // Undo is checked only when the repeat changed the text; the kind 0 and kind 11 rows have no
    // edit of their own to undo.
    if (result != QLatin1String("ab"))
        QVERIFY(b.undoesTo("ab"));
}

void TestTagInsert::repeatLists()
{
    Program p;
    Document *w = p.open("x", 1);
    // CreateList records kind 5 for an ordered list; the text it produces in this document is not
    // checked.
    CreateList("ol", w->Editor());
    QCOMPARE(tagInsert().LastCommandKind, 5);
    Document *other = p.open("", 0);
    // Lists repeat on the editor given (the commands give the active document's).
    TextBuffer unrelated;
    // A repeat of kind 5 builds an empty ordered list in whatever editor it is handed, here a
    // standalone buffer, and leaves the open documents alone.
    RepeatLastCommand(5, &unrelated);
    QCOMPARE(unrelated.TextAll(), QStringLiteral("<OL>\r\n<LI>\r\n</OL>\r\n"));
    QCOMPARE(other->Editor()->TextAll(), QString());
    RepeatLastCommand(5, other->Editor());
    QCOMPARE(other->Editor()->TextAll(), QStringLiteral("<OL>\r\n<LI>\r\n</OL>\r\n"));
    other->Editor()->setTextAll("");
    // Kind 6 gives the unordered form and updates the record to 6, so list repeats record
    // themselves again.
    RepeatLastCommand(6, other->Editor());
    QCOMPARE(other->Editor()->TextAll(), QStringLiteral("<UL>\r\n<LI>\r\n</UL>\r\n"));
    QCOMPARE(tagInsert().LastCommandKind, 6);
    Q_UNUSED(w);

    // Kind 10 opens the file dialog again.
    p.f.prompter.expectOpenFile("/srv/Site/Index.html");
    other->Editor()->setTextAll("");
    tagInsert().LastCommandKind = 10;
    RepeatLastCommand(10, other->Editor());
    QCOMPARE(other->Editor()->TextAll(), QStringLiteral("file:///srv/Site/Index.html"));
    QCOMPARE(p.f.prompter.pending(), 0);
}

// ---------------------------------------------------------------- lists

void TestTagInsert::createList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("result");
    // An empty selection gives a list skeleton with one empty item and a CRLF after the closing
    // tag.
    QTest::newRow("empty") << "UL" << false << "" << 0 << 0 << "<UL>\r\n<LI>\r\n</UL>\r\n";
    QTest::newRow("empty lower") << "ul" << true << "" << 0 << 0 << "<ul>\r\n<li>\r\n</ul>\r\n";
    // Offsets 2 to 4 cover "bc" inside a single line. Only that part becomes the list, "a " and "
    // d" stay on either side, and no CRLF follows the closing tag.
    QTest::newRow("one line") << "OL" << false << "a bc d" << 2 << 4 << "a <OL>\r\n<LI>bc\r\n</OL> d";
    const QString three = QStringLiteral("one\r\ntwo\r\nthree");
    const QString list = QStringLiteral("<UL>\r\n<LI>one\r\n<LI>two\r\n<LI>three\r\n</UL>\r\n");
    QTest::newRow("three lines") << "UL" << false << three << 0 << int(three.size()) << list;
    QTest::newRow("three lines backwards") << "UL" << false << three << int(three.size()) << 0 << list;
    // Offset 6 is the start of "c", right after the second CRLF. The line it starts adds an empty
    // item, and "c" stays after the list.
    QTest::newRow("ends at column 1") << "UL" << false << "a\r\nb\r\nc" << 0 << 6
                                      << "<UL>\r\n<LI>a\r\n<LI>b\r\n<LI>\r\n</UL>\r\nc";
    // The selection starts at offset 1 inside "xa", yet the whole line "xa" becomes the first
    // item. Offset 5 is the end of the text.
    QTest::newRow("starts mid-line") << "OL" << false << "xa\r\nb" << 1 << 5 << "<OL>\r\n<LI>xa\r\n<LI>b\r\n</OL>\r\n";
}

void TestTagInsert::createList()
{
    QFETCH(QString, kind);
    QFETCH(bool, lower);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, result);
    Program p;
    p.f.ctx.settings.LowerCaseFlag = lower;
    Document *w = p.open(text, anchor, caret);
    CreateList(kind, w->Editor());
    QCOMPARE(w->Editor()->TextAll(), result);
    // The kind is 6 for "UL" in either case, and 5 for anything else.
    QCOMPARE(tagInsert().LastCommandKind, kind.toUpper() == QLatin1String("UL") ? 6 : 5);
    // A single undo restores the original text, so the list is one undo step.
    w->Editor()->action(EditorControl::Undo);
    QCOMPARE(w->Editor()->TextAll(), text);
}

void TestTagInsert::prefixListItems_data()
{
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // Each line gets "<LI>", and the result always ends in one CRLF; a final break in the input is
    // not doubled.
    QTest::newRow("final break") << false << "a\r\nb\r\n" << "<LI>a\r\n<LI>b\r\n";
    QTest::newRow("no final break") << false << "a\r\nb" << "<LI>a\r\n<LI>b\r\n";
    // Inner LF breaks stay as they are, but the final break added is CRLF.
    QTest::newRow("lower") << true << "a\nb" << "<li>a\n<li>b\r\n";
}

void TestTagInsert::prefixListItems()
{
    QFETCH(bool, lower);
    QFETCH(QString, text);
    QFETCH(QString, result);
    Buffer b;
    b.f.ctx.settings.LowerCaseFlag = lower;
    QCOMPARE(PrefixListItems(text), result);
}

void TestTagInsert::makeLists()
{
    Buffer b;
    // Spaces around the input are dropped before the items are built, and the function records
    // kind 5 even though it only returns a string.
    QCOMPARE(MakeOrderedList("  a\r\nb  "), QStringLiteral("<OL>\r\n<LI>a\r\n<LI>b\r\n</OL>\r\n"));
    QCOMPARE(tagInsert().LastCommandKind, 5);
    b.f.ctx.settings.LowerCaseFlag = true;
    QCOMPARE(MakeUnorderedList("a\r\n"), QStringLiteral("<ul>\r\n<li>a\r\n</ul>\r\n"));
    QCOMPARE(tagInsert().LastCommandKind, 6);
    // The Make*List functions return the list only; the buffer stays empty.
    QCOMPARE(b.ed.TextAll(), QString()); // nothing inserted
}

// ---------------------------------------------------------------- paragraphs, comments, file references

void TestTagInsert::paragraphMark_data()
{
    QTest::addColumn<bool>("bracket");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("lineBreaks");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("result");
    // LineBreaks 0 adds no break, 1 a CRLF before the mark, 2 one after it, and 3 both.
    QTest::newRow("lone, 0") << false << 0 << 0 << false << "<P>x";
    QTest::newRow("lone, 1") << false << 0 << 1 << false << "\r\n<P>x";
    QTest::newRow("lone, 2") << false << 0 << 2 << false << "<P>\r\nx";
    QTest::newRow("lone, 3 lower") << false << 0 << 3 << true << "\r\n<p>\r\nx";
    // Bracketing wraps the selection in P tags. Style 1, 2 or 3 adds ALIGN=LEFT, CENTER or RIGHT,
    // and the breaks go before the opening tag and after the closing tag.
    QTest::newRow("bracket, none") << true << 0 << 0 << false << "<P>x</P>";
    QTest::newRow("bracket, left, 1") << true << 1 << 1 << false << "\r\n<P ALIGN=LEFT>x</P>";
    QTest::newRow("bracket, center, 3") << true << 2 << 3 << false << "\r\n<P ALIGN=CENTER>x</P>\r\n";
    QTest::newRow("bracket, right, 2 lower") << true << 3 << 2 << true << "<p align=right>x</p>\r\n";
}

void TestTagInsert::paragraphMark()
{
    QFETCH(bool, bracket);
    QFETCH(int, style);
    QFETCH(int, lineBreaks);
    QFETCH(bool, lower);
    QFETCH(QString, result);
    // The selection covers "x" only when bracketing; otherwise the caret sits at 0, so a lone mark
    // goes before "x".
    Buffer b("x", 0, bracket ? 1 : 0);
    Settings &s = b.f.ctx.settings;
    s.BracketParagraphs = bracket;
    s.BracketParagraphsStyle = style;
    s.LineBreaks = lineBreaks;
    s.LowerCaseFlag = lower;
    InsertParagraphMark(&b.ed);
    QCOMPARE(b.ed.TextAll(), result);
    // A bracketed paragraph is recorded as a kind 9 pair, and a lone mark as kind 1 text.
    QCOMPARE(tagInsert().LastCommandKind, bracket ? 9 : 1);
    QVERIFY(b.undoesTo("x"));
}

void TestTagInsert::comment()
{
    // The backwards selection from 4 to 0 covers all of "note", which ends up inside the comment
    // markers.
    Buffer b("note", 4, 0);
    InsertComment(&b.ed);
    QCOMPARE(b.ed.TextAll(), QStringLiteral("<!--note-->"));
    QVERIFY(b.undoesTo("note"));
}

void TestTagInsert::localFileRef()
{
    // Offsets 6 back to 4 cover "X" and the space after it, so the URL replaces both and runs
    // straight into "here".
    Buffer b("see X here", 6, 4); // backwards over "X "
    b.f.prompter.expectOpenFile("/home/Me/My Pages/Index.HTML");
    InsertLocalFileRef(&b.ed);
    // The path as it is: its case kept, a space encoded, three slashes.
    QCOMPARE(b.ed.TextAll(), QStringLiteral("see file:///home/Me/My%20Pages/Index.HTMLhere"));
    QCOMPARE(tagInsert().LastCommandKind, 10);
    // The dialog's title and its filter list, with "|" separators, are checked exactly.
    QCOMPARE(b.f.prompter.asked().first().title, QStringLiteral("Select Name of Local File"));
    QCOMPARE(b.f.prompter.asked().first().text,
             QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm|GIF Files (*.gif)|*.gif|All Files (*.*)|*.*"));
    QVERIFY(b.undoesTo("see X here"));

    // Cancel inserts nothing but the record stays.
    tagInsert().LastCommandKind = 0;
    b.f.prompter.expectOpenFile("");
    InsertLocalFileRef(&b.ed);
    QCOMPARE(b.ed.TextAll(), QStringLiteral("see X here"));
    QCOMPARE(tagInsert().LastCommandKind, 10);
}

// ---------------------------------------------------------------- start template

void TestTagInsert::startTemplate_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    // "~~" in the head marks the caret position and is removed. Here the caret lands at 12, just
    // after "<HTML><BODY>".
    QTest::newRow("marker, empty document") << "<html><body>~~" << "</body></html>" << ""
                                            << "<HTML><BODY></BODY></HTML>" << 12;
    // The old text follows the whole head, and the caret stays where the marker was, at 6, after
    // "<HTML>".
    QTest::newRow("marker and old text") << "<html>~~<body>" << "</html>" << "Hi"
                                         << "<HTML><BODY>Hi</HTML>" << 6;
    // Without a marker but with a tail, the caret ends at 6, after the head. With no tail either,
    // it stays at 0.
    QTest::newRow("no marker, tail") << "<html>" << "</html>" << "Hi" << "<HTML>Hi</HTML>" << 6;
    QTest::newRow("no marker, no tail") << "<html>" << "" << "Hi" << "<HTML>Hi" << 0;
}

void TestTagInsert::startTemplate()
{
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(int, caret);
    Buffer b(text);
    b.f.ctx.settings.TemplateHead = head;
    b.f.ctx.settings.TemplateTail = tail;
    // The record is set to 7 beforehand, to show that the template clears it to 0; the repeat that
    // follows then changes nothing.
    tagInsert().LastCommandKind = 7;
    InsertStartTemplate(&b.ed);
    // The tags come out in the preferred case through the tag-case conversion.
    QCOMPARE(b.ed.TextAll(), result);
    QCOMPARE(b.ed.CaretOffset(), caret);
    QCOMPARE(tagInsert().LastCommandKind, 0);
    RepeatLastCommand(tagInsert().LastCommandKind, &b.ed);
    QCOMPARE(b.ed.TextAll(), result);
    QVERIFY(b.undoesTo(text));
}

// ---------------------------------------------------------------- text to HTML

void TestTagInsert::textToHtml_data()
{
    QTest::addColumn<bool>("paragraphs");
    QTest::addColumn<bool>("bracket");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("result");
    // A selection from 0 to 2 inside the first line changes nothing, and neither does a one-line
    // text.
    QTest::newRow("one line: nothing") << false << false << "ab\r\ncd" << 0 << 2 << "ab\r\ncd";
    QTest::newRow("one-line text: nothing") << false << false << "abc" << 0 << 0 << "abc";
    // An empty selection converts the whole text. Each line, blank ones and the last included,
    // gets "<BR>", and no break is added at the end.
    QTest::newRow("whole text, no extra break") << false << false << "a\r\n\r\nb" << 0 << 0
                                                << "a<BR>\r\n<BR>\r\nb<BR>";
    // After a final CRLF the empty last line gets no "<BR>".
    QTest::newRow("whole text ending in a break") << false << false << "a\r\nb\r\n" << 0 << 0
                                                  << "a<BR>\r\nb<BR>\r\n";
    // Offsets 5 to 10 touch "abc" (4 to 6) and "def" (9 to 11). Both whole lines get a break,
    // while "xx" and "yy" stay as they were.
    QTest::newRow("partial lines, nothing doubled") << false << false << "xx\r\nabc\r\ndef\r\nyy" << 5 << 10
                                                    << "xx\r\nabc<BR>\r\ndef<BR>\r\nyy";
    // From 9 back to 5, the selection covers "ab" and "cd"; "cd" is the last line and gets "<BR>"
    // without a CRLF after it.
    QTest::newRow("backwards to the last line") << false << false << "xx\r\nab\r\ncd" << 9 << 5
                                                << "xx\r\nab<BR>\r\ncd<BR>";
    // Offset 3 is the LF after "b", so only "a" and "b" are converted, their LF breaks become
    // CRLF, and "c" stays untouched.
    QTest::newRow("bare LF lines") << false << false << "a\nb\nc" << 0 << 3 << "a<BR>\r\nb<BR>\r\nc";
    QTest::newRow("paragraph marks") << true << false << "one\r\n\r\ntwo" << 0 << 0 << "one<P>\r\n\r\ntwo<P>";
    // Style 2 gives ALIGN=CENTER. The selection ends at offset 9, inside "two", so "z" is left as
    // it is.
    QTest::newRow("bracketed paragraphs") << true << true << "one\r\n\r\ntwo\r\nz" << 0 << 9
                                          << "<P ALIGN=CENTER>one</P>\r\n\r\n<P ALIGN=CENTER>two</P>\r\nz";
}

void TestTagInsert::textToHtml()
{
    QFETCH(bool, paragraphs);
    QFETCH(bool, bracket);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, result);
    Program p;
    Settings &s = p.f.ctx.settings;
    s.BracketParagraphs = bracket;
    // Style 2 is what the bracketed row expects to see as CENTER.
    s.BracketParagraphsStyle = 2;
    s.LineBreaks = 3; // paragraph tags of the conversion have no newlines
    Document *w = p.open(text, anchor, caret);
    if (paragraphs)
        InsertTextWithParagraphs(w->Editor(), false);
    else
        InsertTextWithBreaks(w->Editor(), false);
    QCOMPARE(w->Editor()->TextAll(), result);
    // None of the conversions may show a prompt.
    QCOMPARE(p.f.prompter.asked().size(), 0);
    // LinesNotWritten must be true exactly in the rows where the text comes out unchanged.
    QCOMPARE(tagInsert().LinesNotWritten, result == text);
    // No temp file is left behind.
    QCOMPARE(QDir(p.f.ctx.IniDir).entryList({"~html*"}, QDir::Files), QStringList());
    // Undo is tried only where something was written, and one step must bring the whole original
    // back.
    if (result != text) {
        w->Editor()->action(EditorControl::Undo);
        QCOMPARE(w->Editor()->TextAll(), text);
    }
}

void TestTagInsert::textToHtmlWithoutWindow()
{
    Program p;
    // With a null editor, both conversions return without opening a window or prompting.
    InsertTextWithBreaks(nullptr, false);
    InsertTextWithParagraphs(nullptr, true);
    QCOMPARE(p.windows(), 0);
    QCOMPARE(p.f.prompter.asked().size(), 0);
}

// ---------------------------------------------------------------- pasting rich text

void TestTagInsert::pasteRtf_data()
{
    QTest::addColumn<QByteArray>("mime");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("contains");
    const QByteArray rtf = "{\\rtf1\\ansi {\\b Bold} text\\par}";
    // Without an RTF format, ClipboardHasRtf is false and the output string stays empty. The three
    // rows that follow show each format name that is accepted.
    QTest::newRow("no rtf") << QByteArray() << false << false << "";
    QTest::newRow("text/rtf") << QByteArray("text/rtf") << false << true << "<B>Bold</B> text";
    // The lower-case setting also applies to the tags produced from RTF.
    QTest::newRow("application/rtf lower") << QByteArray("application/rtf") << true << true << "<b>Bold</b> text";
    QTest::newRow("text/richtext") << QByteArray("text/richtext") << false << true << "<B>Bold</B>";
}

void TestTagInsert::pasteRtf()
{
    QFETCH(QByteArray, mime);
    QFETCH(bool, lower);
    QFETCH(bool, pasted);
    QFETCH(QString, contains);
    Buffer b;
    b.f.ctx.settings.LowerCaseFlag = lower;
    // An empty format column becomes a null pointer, so the clipboard then holds plain text only.
    setClipboardRtf(mime.isEmpty() ? nullptr : mime.constData(), "{\\rtf1\\ansi {\\b Bold} text\\par}");
    QCOMPARE(ClipboardHasRtf(), pasted);
    QString html;
    QCOMPARE(PasteRtfAsHtml(html), pasted);
    if (pasted)
        QVERIFY2(html.contains(contains), qPrintable(html));
    else
        QVERIFY(html.isEmpty());
    QCOMPARE(b.f.prompter.asked().size(), 0);
}

void TestTagInsert::pasteRtfReportsConverterError()
{
    Buffer b;
    // The RTF has unbalanced braces and ends early.
    setClipboardRtf("text/rtf", "{\\rtf1 {\\b cut short");
    b.f.prompter.expectMessage("in converting RTf file");
    QString html;
    // The paste still reports success and keeps the text it could convert, after showing one
    // message.
    QVERIFY(PasteRtfAsHtml(html));
    QVERIFY(html.contains(QLatin1String("cut short")));
    QCOMPARE(b.f.prompter.messages().size(), 1);
    QVERIFY(b.f.prompter.messages().first().contains(
        QLatin1String("Error 3 in converting RTf file, results may be incomplete")));
    QVERIFY(b.f.prompter.unexpected().isEmpty());
}

// ---------------------------------------------------------------- document window and commands

void TestTagInsert::ensureEditWindow()
{
    Program p;
    // Cancel: nothing opens.
    p.f.prompter.expectMessage("must be open", Answer::Cancel);
    QVERIFY(!EnsureEditWindow());
    QCOMPARE(p.windows(), 0);
    // The first question's title, text, icon and buttons are all checked exactly.
    const ScriptedPrompter::Asked asked = p.f.prompter.asked().first();
    QCOMPARE(asked.title, QStringLiteral("Markwell Quire 97"));
    QCOMPARE(asked.text, QStringLiteral("To use this tool an edit window must be open. \r\n\r\n"
                                        "Would you like to open a new edit window?"));
    QCOMPARE(asked.icon, MsgIcon::Information);
    QCOMPARE(asked.buttons, MsgButtons::OKCancel);
    // OK: a new window, and it is active.
    p.f.prompter.expectMessage("must be open", Answer::OK);
    QVERIFY(EnsureEditWindow());
    QCOMPARE(p.windows(), 1);
    QVERIFY(ActiveDocument());
    // An active window: no question.
    QVERIFY(EnsureEditWindow());
    QCOMPARE(p.f.prompter.asked().size(), 2);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
    QVERIFY(app().service<DocumentService>());
}

void TestTagInsert::mainWindowCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("result");
    QTest::newRow("bold") << "cmdBold" << "<B>x</B>";
    QTest::newRow("italic") << "cmdItalic" << "<I>x</I>";
    QTest::newRow("underline") << "cmdUnderline" << "<U>x</U>";
    // The argument counts from 0, so cmdHeader(0) gives H1 and cmdHeader(5) gives H6.
    QTest::newRow("heading 1") << "cmdHeader(0)" << "<H1>x</H1>";
    QTest::newRow("heading 6") << "cmdHeader(5)" << "<H6>x</H6>";
    // The selection lies inside one line, so the list gets no CRLF after its closing tag, as in
    // the one-line CreateList row.
    QTest::newRow("numbered") << "cmdNumberedList" << "<OL>\r\n<LI>x\r\n</OL>";
    QTest::newRow("bulleted") << "cmdUnnumberedList" << "<UL>\r\n<LI>x\r\n</UL>";
    QTest::newRow("paragraph") << "cmdParagraph" << "<P>";
}

void TestTagInsert::mainWindowCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, result);
    Program p;
    // Each command name must be registered in the command table.
    QVERIFY(Commands().isAvailable(command));
    // Without a document the command offers one and works in it.
    p.f.prompter.expectMessage("must be open", Answer::OK);
    QVERIFY(RunCommand(command));
    QCOMPARE(p.windows(), 1);
    Document *w = ActiveDocument();
    QVERIFY(w);
    const bool paragraph = command == QLatin1String("cmdParagraph");
    // The second run works on "x" selected from 0 to 1, or on an empty document with the caret at
    // 0 for the paragraph command.
    w->Editor()->setTextAll(paragraph ? "" : "x");
    w->Editor()->setSelStartOffset(0);
    w->Editor()->setSelEndOffset(paragraph ? 0 : 1);
    QVERIFY(RunCommand(command));
    QCOMPARE(w->Editor()->TextAll(), result);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TestTagInsert::colouredInsertion()
{
    Program p;
    Document *w = p.open("ab", 1);
    // With coloured tags switched on, the inserted tag must take a tag colour and leave the
    // colouring flag cleared afterwards.
    w->setColoredTags(true);
    InsertTextColored(w->Editor(), "<B>");
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("a<B>b"));
    QVERIFY(!ColoringFlags().ColoringBusy);
    // Offsets 1 to 2 select the "<" of the inserted tag, whose foreground must be
    // TagColorTable[1].
    w->Editor()->setSelStartOffset(1);
    w->Editor()->setSelEndOffset(2);
    QCOMPARE(w->Editor()->CharacterForeColor(), TagColorTable[1]);
    // Without the toggle the text gets no tag colour.
    Document *plain = p.open("ab", 1);
    InsertTextColored(plain->Editor(), "<B>");
    plain->Editor()->setSelStartOffset(1);
    plain->Editor()->setSelEndOffset(2);
    // In a document without the toggle, the same character keeps foreground 0.
    QCOMPARE(plain->Editor()->CharacterForeColor(), quint32(0));
}

void TestTagInsert::windowKeysRecordForRepeat()
{
    Program p;
    Document *w = p.open("ab", 1);
    // Key events have to go to the underlying widget, so the editor interface is cast to the
    // QScintilla control to get it.
    QWidget *editor = static_cast<QsciEditorControl *>(w->Editor())->widget();
    // Ctrl+B with the caret at 1 inserts an empty bold pair, records kind 7 and leaves the caret
    // between the tags, at 4.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("a<B></B>b"));
    QCOMPARE(tagInsert().LastCommandKind, 7);
    // The repeat nests a second pair at that caret, inside the first.
    RepeatLastCommand(tagInsert().LastCommandKind, w->Editor());
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("a<B><B></B></B>b"));

    w->Editor()->setTextAll("abc");
    w->Editor()->setSelStartOffset(2);
    w->Editor()->setSelEndOffset(0);
    // Shift+Return with "ab" selected backwards puts the mark and a CRLF at offset 2, where the
    // selection was anchored, and "ab" is not replaced.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("ab<P>\r\nc"));
    // Repeat gives the tag again, not the text that was selected.
    QCOMPARE(tagInsert().LastCommandKind, 1);
    QCOMPARE(tagInsert().LastCommandText, QStringLiteral("<P>"));
}

QTEST_MAIN(TestTagInsert)
#include "tst_taginsert.moc"
