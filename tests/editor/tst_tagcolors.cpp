// Tag colouring: whole text, inserted range, caret line, visible lines,
// clearing, and the conversion of tags to the preferred case.

#include "EditorProgram.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "QsciEditorControl.h"
#include "TagScanner.h"
#include "TextBuffer.h"
#include "modEditor.h"
#include "modFileOps.h"
#include "modStartTemplate.h"
#include "modTagColors.h"
#include "CommandIds.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

using Program = EditorProgram;

// Both kinds of editor control; the Qsci one lives in a widget of its own.
std::unique_ptr<EditorControl> makeEditor(bool widget)
{
    // The caller owns the returned control; every test that takes a "widget" column runs the same
    // steps once on the plain buffer and once on the Qsci control, so the two must behave the
    // same.
    if (widget)
        return std::make_unique<QsciEditorControl>();
    return std::make_unique<TextBuffer>();
}

// The start is set before the end, and nothing orders the two values. A call such as select(e,
// 2000, 1500) makes a backwards selection whose end, 1500, is where the caret sits.
void select(EditorControl *e, int from, int to)
{
    e->setSelStartOffset(from);
    e->setSelEndOffset(to);
}

// The colour of every unit, read back as the routines read it.
QList<quint32> colours(EditorControl *e)
{
    // Reading a colour needs a one-unit selection, so the caller's selection is saved first and
    // restored at the end. This lets tests read colours and then still check the caret and
    // selection they set.
    const int a = e->SelStartOffset(), c = e->SelEndOffset();
    const int n = int(e->TextAll().size());
    QList<quint32> out;
    // There is one entry per UTF-16 unit of TextAll, so the surrogate pair in kPage gives two
    // entries. Indexes into the list are the same as QString offsets and as the offsets passed to
    // select and paint.
    for (int i = 0; i < n; ++i) {
        select(e, i, i + 1);
        out << e->CharacterForeColor();
    }
    select(e, a, c);
    return out;
}

QList<quint32> expectedColours(const QString &text)
{
    // Classifying the whole text from start state 0 gives one class byte per unit. This is the
    // reference that every colouring routine is compared with, whichever part of the text it
    // coloured.
    const QByteArray k = TagScanner::classify(text, 0);
    QList<quint32> out;
    // The cast through quint8 keeps a char that is signed from turning into a negative index into
    // the seven-entry table.
    for (char c : k)
        out << TagColorTable[quint8(c)];
    return out;
}

void paint(EditorControl *e, int from, int to, quint32 colour)
{
    // Seeds colours directly instead of going through the colouring routines, so a test can set up
    // a previous line's colours or mark areas that must stay untouched. The selection is restored
    // as in colours.
    const int a = e->SelStartOffset(), c = e->SelEndOffset();
    select(e, from, to);
    e->setSelColorType(1);
    e->setCharacterForeColor(colour);
    select(e, a, c);
}

// Line ends of all three kinds, a tag and a comment over two lines, an
// entity at a line's end, non-ASCII text and a surrogate pair.
const QString kPage = QStringLiteral(
    "<!DOCTYPE HTML>\r\n"
    "<P ALIGN=CENTER CLASS=\"Intro\">Caf\u00e9 \U0001F600 &amp;\r\n"
    "<A HREF=\"x.htm\"\nTARGET=_top>link</A>\r"
    "<!-- two\r\nlines --> text\r\n"
    "<IMG SRC='a.gif'\r\n     ALT=\"two words\" WIDTH=100>\r\n"
    "end");

// This value is not any entry of TagColorTable, so a unit that still reads kSentinel after a
// routine has run was not repainted by it.
constexpr quint32 kSentinel = 0x123456;

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name. Most tests build
// their own AppFixture or EditorProgram, so no state is carried from one test to the next.
class TestTagColors : public QObject {
    Q_OBJECT

private slots:
    void colourTable();
    void allTagsMatchTheScan_data();
    void allTagsMatchTheScan();
    void batchEqualsRunByRun();
    void colouringAddsNoUndoStepNorChange_data();
    void colouringAddsNoUndoStepNorChange();
    void caretLineResumesFromPreviousLine_data();
    void caretLineResumesFromPreviousLine();
    void entityAtLineEndIsSkipped();
    void insertedRangeLeavesLaterLines();
    void visibleLinesClampedToText();
    void convertTagCase_data();
    void convertTagCase();
    void convertKeepsCaretSelectionAndView_data();
    void convertKeepsCaretSelectionAndView();
    void emptyDocument_data();
    void emptyDocument();
    void toggleColoursAndKeepsChanged();
    void typingRecoloursCaretLineButNotUndo();
    void pasteIsColouredLikeTheWholeText_data();
    void pasteIsColouredLikeTheWholeText();
    void refreshColorsAndLowerCaseToggle();
    void openedDocumentIsColoured();
    void hooks();
};

void TestTagColors::colourTable()
{
    // Pins the class-to-colour mapping. Entries 0x80 and 0x81, and 0x8000FF and 0x8000FE, differ
    // by one, so any comparison of colours here also tells those class pairs apart.
    const std::array<quint32, 7> expected{0x000000, 0xFF0000, 0xFF, 0x80, 0x81, 0x8000FF, 0x8000FE};
    QCOMPARE(TagColorTable, expected);
}

void TestTagColors::allTagsMatchTheScan_data()
{
    QTest::addColumn<bool>("widget");
    QTest::newRow("buffer") << false;
    QTest::newRow("widget") << true;
}

void TestTagColors::allTagsMatchTheScan()
{
    QFETCH(bool, widget);
    AppFixture f;
    auto e = makeEditor(widget);
    e->setTextAll(kPage);
    ColorAllTags(e.get());
    QCOMPARE(colours(e.get()), expectedColours(kPage));
    // Every class shows up in the page, so the table is exercised whole.
    const QByteArray k = TagScanner::classify(kPage, 0);
    // Loops over all seven class values, so a kPage that stopped producing one of them would fail
    // here instead of leaving part of the table untested.
    for (char c = 0; c < 7; ++c)
        QVERIFY2(k.contains(c), qPrintable(QString::number(int(c))));
}

void TestTagColors::batchEqualsRunByRun()
{
    // The widget's one-call styling against the spelled-out run-by-run
    // colouring of the buffer, also for a range that starts mid-text.
    AppFixture f;
    QsciEditorControl fast;
    TextBuffer slow;
    const QString text = kPage + kPage;
    fast.setTextAll(text);
    slow.setTextAll(text);
    // The last five units of kPage are the line break and "end", so base falls on the carriage
    // return just before "end". The coloured range then starts in the middle of the doubled text,
    // and everything before base must stay uncoloured in both controls.
    const int base = int(kPage.size()) - 5;
    const QStringView part = QStringView(text).mid(base);
    // The part is classified from state 1, not 0, so the batch path must honour a start state
    // other than the initial one.
    const QByteArray k = TagScanner::classify(part, 1);
    const auto *classes = reinterpret_cast<const quint8 *>(k.constData());
    fast.applyColourRuns(base, part, classes, TagColorTable);
    // The qualified call runs the base-class run-by-run version even if TextBuffer has its own,
    // giving the spelled-out reference that the widget's one-call styling is compared against.
    slow.EditorControl::applyColourRuns(base, part, classes, TagColorTable);
    QCOMPARE(colours(&fast), colours(&slow));
    // The batch styling must leave the selection where setTextAll left it, at offset 0, and not
    // where the styled range ends.
    QCOMPARE(fast.SelStartOffset(), 0);
    QCOMPARE(fast.SelEndOffset(), 0);

    // Text that is not what the widget holds there falls back to runs.
    const QString other = QStringLiteral("\U0001F600<B>");
    const QByteArray k2 = TagScanner::classify(other, 0);
    // The widget holds kPage at offset 0, not a surrogate pair and "<B>", so this call has to take
    // the fallback path. Colours outside the short range, kept from the first call, must still
    // agree.
    fast.applyColourRuns(0, other, reinterpret_cast<const quint8 *>(k2.constData()), TagColorTable);
    slow.applyColourRuns(0, other, reinterpret_cast<const quint8 *>(k2.constData()), TagColorTable);
    QCOMPARE(colours(&fast), colours(&slow));
}

void TestTagColors::colouringAddsNoUndoStepNorChange_data()
{
    QTest::addColumn<bool>("widget");
    QTest::addColumn<int>("routine");
    // The row index is the switch case used in the test: 0 colours all, 1 the inserted range, 2
    // the caret line, 3 the visible lines and 4 clears. Two controls times five routines gives ten
    // rows.
    const char *names[] = {"all", "inserted", "caret", "visible", "clear"};
    for (int widget = 0; widget < 2; ++widget)
        for (int r = 0; r < 5; ++r)
            QTest::addRow("%s %s", widget ? "widget" : "buffer", names[r]) << bool(widget) << r;
}

void TestTagColors::colouringAddsNoUndoStepNorChange()
{
    QFETCH(bool, widget);
    QFETCH(int, routine);
    // The directory is declared before the fixture and the editor, so it is destroyed after both
    // and removes the file only once they are gone.
    QTemporaryDir dir;
    AppFixture f;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kPage.toUtf8());
    file.close();

    auto e = makeEditor(widget);
    // The document is opened from disk rather than set with setTextAll, so its undo history starts
    // at the file's content, kPage.
    QVERIFY(e->FileOpen(path));
    // One edit to undo, then a clean document.
    e->setCaretOffset(0);
    e->setSelText(QStringLiteral("<HR>"));
    const QString edited = e->TextAll();
    e->setIsDirty(false);
    // Colouring everything first gives the partial routines existing colours to resume from, and
    // gives the clear routine something to remove.
    ColorAllTags(e.get());
    e->setCaretOffset(30);
    switch (routine) {
    case 0: ColorAllTags(e.get()); break;
    case 1: ColorInsertedRange(e.get(), 20, 40); break;
    case 2: ColorCaretLine(e.get()); break;
    case 3: ColorVisibleLines(e.get()); break;
    case 4: ClearTagColors(e.get()); break;
    }
    // Colouring must neither mark the document dirty nor change its text, and must leave the
    // collapsed selection at offset 30.
    QVERIFY(!e->IsDirty());
    QCOMPARE(e->TextAll(), edited);
    QCOMPARE(e->SelStartOffset(), 30);
    QCOMPARE(e->SelEndOffset(), 30);
    // The only step to undo is the edit.
    e->action(EditorControl::Undo);
    QCOMPARE(e->TextAll(), kPage);
    e->action(EditorControl::Undo);
    QCOMPARE(e->TextAll(), kPage);
    // After the undo the text is kPage again, so a cleared document has exactly kPage.size() zero
    // colours.
    if (routine == 4)
        QCOMPARE(colours(e.get()), QList<quint32>(kPage.size(), 0));
}

void TestTagColors::caretLineResumesFromPreviousLine_data()
{
    // Recolouring one line after the whole text was coloured gives the whole
    // text's colours, with the line inside a tag, a value or a comment.
    QTest::addColumn<bool>("widget");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    const QList<std::pair<const char *, QString>> texts{
        {"tag", QStringLiteral("x <A HREF=\"y\"\r\n TARGET=_top>link</A>\r\nafter")},
        {"unquoted value", QStringLiteral("<P ALIGN=CENTER\r\nCLASS=\"a\">x\r\ny")},
        {"comment", QStringLiteral("<!-- one\r\ntwo <B> -->\r\n<B>x</B>")},
        {"first line", QStringLiteral("<B>x</B>\r\ny")},
    };
    for (int widget = 0; widget < 2; ++widget)
        for (const auto &[name, text] : texts)
            QTest::addRow("%s %s", widget ? "widget" : "buffer", name)
                << bool(widget) << text << (QByteArray(name) == "first line" ? 1 : 2);
}

void TestTagColors::caretLineResumesFromPreviousLine()
{
    QFETCH(bool, widget);
    QFETCH(QString, text);
    QFETCH(int, line);
    AppFixture f;
    auto e = makeEditor(widget);
    e->setTextAll(text);
    ColorAllTags(e.get());
    const QList<quint32> whole = colours(e.get());
    ClearTagColors(e.get());
    // The line before keeps its colours; the caret line has none.
    const QList<quint32> lineBefore = expectedColours(text);
    e->setCaretY(1);
    const int secondStart = int(text.indexOf(u'\n')) + 1;
    const int lineEnd = int(text.indexOf(u'\r', secondStart));
    if (line == 2)
        for (int i = 0; i < secondStart; ++i)
            paint(e.get(), i, i + 1, lineBefore[i]);
    e->setCaretY(line);
    e->setCaretX(3);
    ColorCaretLine(e.get());
    const QList<quint32> got = colours(e.get());
    const int from = line == 1 ? 0 : secondStart;
    const int to = line == 1 ? int(text.indexOf(u'\r')) : lineEnd;
    QCOMPARE(got.mid(from, to - from), whole.mid(from, to - from));
    // Later lines are not touched.
    QCOMPARE(got.mid(to + 2), QList<quint32>(got.size() - to - 2, 0));
    QCOMPARE(e->CaretY(), line);
    QCOMPARE(e->CaretX(), 3);
}

void TestTagColors::entityAtLineEndIsSkipped()
{
    // An entity's colour is no state: the colour of the character after it
    // (here made a tag's) is read instead.
    AppFixture f;
    TextBuffer e;
    e.setTextAll(QStringLiteral("abc\r\nHREF=x>rest"));
    paint(&e, 2, 3, TagColorTable[6]);
    paint(&e, 3, 4, TagColorTable[1]);
    e.setCaretOffset(8);
    ColorCaretLine(&e);
    const QList<quint32> got = colours(&e);
    QCOMPARE(got[5], TagColorTable[2]); // H of HREF: an attribute name
    QCOMPARE(got[12], TagColorTable[0]); // "rest"

    // Without the skip the line would be text.
    paint(&e, 2, 4, TagColorTable[0]);
    ColorCaretLine(&e);
    QCOMPARE(colours(&e)[5], TagColorTable[0]);
}

void TestTagColors::insertedRangeLeavesLaterLines()
{
    AppFixture f;
    TextBuffer e;
    e.setTextAll(QStringLiteral("line one\r\n<P>two\r\nthree\r\nfour\r\nfive <B>"));
    ColorAllTags(&e);
    const int fourAt = int(e.TextAll().indexOf(QLatin1String("four")));
    // The first four units and everything from "four" to the end are marked with kSentinel, so any
    // repainting outside the line that holds the insert shows up.
    paint(&e, 0, 4, kSentinel);
    paint(&e, fourAt, int(e.TextAll().size()), kSentinel);
    // Markup typed into line 3.
    const int at = int(e.TextAll().indexOf(QLatin1String("three"))) + 2;
    e.setCaretOffset(at);
    const QString inserted = QStringLiteral("<A HREF=\"x\">");
    e.setSelText(inserted);
    // Here the routine is given the insert's start offset and its length, 12 units.
    ColorInsertedRange(&e, at, int(inserted.size()));
    const QString text = e.TextAll();
    const QList<quint32> got = colours(&e);
    const QList<quint32> want = expectedColours(text);
    const int threeAt = int(text.indexOf(QLatin1String("th")));
    const int threeEnd = int(text.indexOf(u'\r', threeAt));
    QCOMPARE(got.mid(threeAt, threeEnd - threeAt), want.mid(threeAt, threeEnd - threeAt));
    QCOMPARE(got.mid(0, 4), QList<quint32>(4, kSentinel));
    const int newFourAt = int(text.indexOf(QLatin1String("four")));
    QCOMPARE(got.mid(newFourAt), QList<quint32>(text.size() - newFourAt, kSentinel));
    // Colouring must not move the caret, which setSelText left just after the inserted markup.
    QCOMPARE(e.CaretOffset(), at + int(inserted.size()));
}

void TestTagColors::visibleLinesClampedToText()
{
    AppFixture f;
    TextBuffer e;
    QString text;
    for (int i = 1; i <= 30; ++i)
        text += QStringLiteral("<B>%1</B>\r\n").arg(i);
    e.setTextAll(text);
    e.setWindowLines(5);
    e.setTopY(3);
    ColorVisibleLines(&e);
    const QList<quint32> got = colours(&e);
    const QList<quint32> want = expectedColours(text);
    const int line3 = int(text.indexOf(QLatin1String("<B>3<")));
    const int line9 = int(text.indexOf(QLatin1String("<B>9<")));
    QCOMPARE(got.mid(line3, line9 - line3), want.mid(line3, line9 - line3)); // lines 3 to 8
    QCOMPARE(got.mid(0, line3 - 2), QList<quint32>(line3 - 2, 0));
    QCOMPARE(got.mid(line9), QList<quint32>(got.size() - line9, 0));

    // A window taller than what is left of the text: up to the last line.
    e.setWindowLines(25);
    e.setTopY(28);
    ColorVisibleLines(&e);
    const int line30 = int(text.indexOf(QLatin1String("<B>30<")));
    QCOMPARE(colours(&e).mid(line30, 10), want.mid(line30, 10));
    QCOMPARE(e.TopY(), 28);
}

void TestTagColors::convertTagCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("expected");
    // Only tag and attribute names change case. Attribute values, the entity, the comment's
    // contents and the text inside the script element keep their case in both expected strings.
    const QString mixed = QStringLiteral(
        "<P Align=Center Class=\"Big\" Href=Page.HTM>Text &Amp; <!-- Keep <B> --></p>\r\n"
        "<Script>if (a<B) x</Script><Img Src='A.GIF'>");
    QTest::newRow("upper") << mixed << false
                           << QStringLiteral("<P ALIGN=CENTER CLASS=\"Big\" HREF=Page.HTM>Text &Amp; <!-- Keep <B> --></P>\r\n"
                                             "<SCRIPT>if (a<B) x</SCRIPT><IMG SRC='A.GIF'>");
    QTest::newRow("lower") << mixed << true
                           << QStringLiteral("<p align=center class=\"Big\" href=Page.HTM>Text &Amp; <!-- Keep <B> --></p>\r\n"
                                             "<script>if (a<B) x</script><img src='A.GIF'>");
    QTest::newRow("no markup") << QStringLiteral("Plain Text") << true << QStringLiteral("Plain Text");
    // A character whose upper case is longer keeps the length.
    QTest::newRow("length kept") << QStringLiteral("<stra\u00dfe>x") << false << QStringLiteral("<STRA\u00dfE>x");
    // Only ASCII letters change: a dotless i, a long s or the Kelvin sign
    // made ASCII would turn these into SCRIPT and LINK tags.
    QTest::newRow("dotless i upper") << QStringLiteral("<scr\u0131pt>x</scr\u0131pt>") << false
                                     << QStringLiteral("<SCR\u0131PT>x</SCR\u0131PT>");
    QTest::newRow("long s upper") << QStringLiteral("<di\u017f>x") << false << QStringLiteral("<DI\u017f>x");
    QTest::newRow("kelvin lower") << QStringLiteral("<LIN\u212a HREF=A>") << true
                                  << QStringLiteral("<lin\u212a href=A>");
    QTest::newRow("dotted I lower") << QStringLiteral("<D\u0130V ALIGN=CENTER>\u00c9t\u00e9") << true
                                    << QStringLiteral("<d\u0130v align=center>\u00c9t\u00e9");
}

void TestTagColors::convertTagCase()
{
    QFETCH(QString, text);
    QFETCH(bool, lower);
    QFETCH(QString, expected);
    AppFixture f;
    // The flag selects the target case: false gives upper case and true gives lower case.
    f.ctx.settings.LowerCaseFlag = lower;
    QsciEditorControl e;
    e.setTextAll(text);
    e.setIsDirty(false);
    ConvertTagCase(&e, false);
    QCOMPARE(e.TextAll(), expected);
    // Conversion must leave the document clean while still making an undoable change.
    QVERIFY(!e.IsDirty());
    // The "no markup" row changes nothing, so it has no undo step to check.
    if (expected != text) {
        // One undo step.
        e.action(EditorControl::Undo);
        QCOMPARE(e.TextAll(), text);
    }
    // With true the text is converted again from the original, and it must then carry the scan's
    // colours for the converted text.
    ConvertTagCase(&e, true);
    QCOMPARE(colours(&e), expectedColours(expected));
}

void TestTagColors::convertKeepsCaretSelectionAndView_data()
{
    QTest::addColumn<bool>("widget");
    QTest::newRow("buffer") << false;
    QTest::newRow("widget") << true;
}

void TestTagColors::convertKeepsCaretSelectionAndView()
{
    QFETCH(bool, widget);
    AppFixture f;
    auto e = makeEditor(widget);
    // The Qsci control is given a real, shown viewport so that setTopY can actually scroll it. The
    // buffer takes TopY without one.
    if (auto *q = qobject_cast<QsciEditorControl *>(e.get())) {
        q->widget()->resize(400, 200);
        q->widget()->show();
    }
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("<p align=left>line %1</p>\r\n").arg(i);
    e->setTextAll(text);
    e->setTopY(50);
    const int top = e->TopY();
    // Checks that the scroll took effect, so the later comparison with TopY is a real test of the
    // view being kept.
    QVERIFY(top > 1);
    // A backwards selection: anchor after caret.
    select(e.get(), 2000, 1500);
    // The text starts lower-case, so the conversion makes it upper-case. The ASCII-only conversion
    // keeps every line's length, which is why offsets 2000 and 1500 still point at the same
    // characters.
    ConvertTagCase(e.get(), true);
    QVERIFY(e->TextAll().startsWith(QLatin1String("<P ALIGN=LEFT>line 0</P>")));
    // Both the anchor and the caret come back in their backwards order, not swapped into a forward
    // selection.
    QCOMPARE(e->SelStartOffset(), 2000);
    QCOMPARE(e->SelEndOffset(), 1500);
    QCOMPARE(e->CaretOffset(), 1500);
    QCOMPARE(e->TopY(), top);
}

void TestTagColors::emptyDocument_data()
{
    QTest::addColumn<int>("routine");
    // Rows 0 to 4 match the routines in colouringAddsNoUndoStepNorChange, and row 5 converts the
    // case.
    for (int r = 0; r < 6; ++r)
        QTest::addRow("%d", r) << r;
}

void TestTagColors::emptyDocument()
{
    QFETCH(int, routine);
    AppFixture f; // its prompter fails the test on any message
    QsciEditorControl e;
    switch (routine) {
    case 0: ColorAllTags(&e); break;
    case 1: ColorInsertedRange(&e, 0, 0); break;
    case 2: ColorCaretLine(&e); break;
    case 3: ColorVisibleLines(&e); break;
    case 4: ClearTagColors(&e); break;
    case 5: ConvertTagCase(&e, true); break;
    }
    QCOMPARE(e.TextAll(), QString());
    QVERIFY(!e.IsDirty());
    // Without an editor nothing happens either.
    ColorAllTags(nullptr);
    ColorInsertedRange(nullptr, 0, 1);
    ColorCaretLine(nullptr);
    ColorVisibleLines(nullptr);
    ClearTagColors(nullptr);
    ConvertTagCase(nullptr, true);
    // Each call that returns early on a null editor must still leave the busy flag cleared.
    QVERIFY(!ColoringFlags().ColoringBusy);
}

void TestTagColors::toggleColoursAndKeepsChanged()
{
    Program p;
    Document *w = p.open(kPage);
    // Each toggle is run both with the document marked changed and with it unchanged, so turning
    // colours on or off must restore whichever Changed value was there before.
    for (bool changed : {true, false}) {
        DocStateOf(w->Slot()).Changed = changed;
        QTest::mouseClick(documentButton(w, QStringLiteral("cmdUseColoredTags")), Qt::LeftButton);
        QVERIFY(w->ColoredTags());
        QCOMPARE(colours(w->Editor()), expectedColours(kPage));
        QCOMPARE(DocStateOf(w->Slot()).Changed, changed);
        QTest::mouseClick(documentButton(w, QStringLiteral("cmdUseColoredTags")), Qt::LeftButton);
        QVERIFY(!w->ColoredTags());
        QCOMPARE(colours(w->Editor()), QList<quint32>(kPage.size(), 0));
        QCOMPARE(DocStateOf(w->Slot()).Changed, changed);
        QVERIFY(!w->Editor()->IsDirty());
    }
}

void TestTagColors::typingRecoloursCaretLineButNotUndo()
{
    Program p;
    Document *w = p.open(QStringLiteral("first\r\nsecond line\r\nthird"));
    QWidget *editor = static_cast<QsciEditorControl *>(w->Editor())->widget();
    // Off: typing leaves colour 0.
    w->Editor()->setCaretOffset(7);
    QTest::keyClicks(editor, QStringLiteral("<I>"));
    QCOMPARE(colours(w->Editor()).mid(7, 3), QList<quint32>(3, 0));
    QVERIFY(DocStateOf(w->Slot()).Changed);

    QTest::mouseClick(documentButton(w, QStringLiteral("cmdUseColoredTags")), Qt::LeftButton);
    QVERIFY(w->ColoredTags());
    // 7 + 3 + 3 is past the typed "<I>" and the letters "sec", so "<B>" lands inside "second".
    w->Editor()->setCaretOffset(7 + 3 + 3);
    QTest::keyClicks(editor, QStringLiteral("<B>"));
    const QString text = w->Editor()->TextAll();
    QCOMPARE(text, QStringLiteral("first\r\n<I>sec<B>ond line\r\nthird"));
    QCOMPARE(colours(w->Editor()), expectedColours(text));

    // Undo does not recolour: the undone span shows what the widget restores,
    // but the line's other tags keep their colour and nothing new is coloured.
    ClearTagColors(w->Editor());
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditUndo));
    QVERIFY(!ColoringFlags().UndoBusy);
    QCOMPARE(colours(w->Editor()), QList<quint32>(w->Editor()->TextAll().size(), 0));
    // Redo does recolour.
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditRedo));
    // Redo recolours the whole line, so the earlier "<I>" at offsets 7 to 9 gets entry 1 again.
    QCOMPARE(colours(w->Editor()).mid(7, 3), QList<quint32>(3, TagColorTable[1]));
}

void TestTagColors::pasteIsColouredLikeTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("link into text") << "abc def" << 4 << "<A HREF=\"page.htm\">here</A>";
    QTest::newRow("over two lines") << "one\r\ntwo" << 3 << "<IMG SRC='a.gif'\r\nALT=\"two words\">";
    QTest::newRow("comment open") << "x <B>y</B>" << 2 << "<!-- ";
    QTest::newRow("into a tag") << "<P>text" << 2 << " ALIGN=CENTER";
    QTest::newRow("bare LF") << "start" << 5 << "<UL>\n<LI>a\n</UL>";
}

void TestTagColors::pasteIsColouredLikeTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, clipboard);
    Program p;
    Document *w = p.open(text);
    QTest::mouseClick(documentButton(w, QStringLiteral("cmdUseColoredTags")), Qt::LeftButton);
    QVERIFY(w->ColoredTags());
    select(w->Editor(), at, at);
    QGuiApplication::clipboard()->setText(clipboard);
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditPaste));
    const QString result = w->Editor()->TextAll();
    // The clipboard text is first changed to LF line ends and then to CRLF, so both the bare-LF
    // row and the CRLF rows expect the pasted lines to hold CRLF.
    QVERIFY(result.contains(QString(clipboard).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    // Text after the pasted lines is left to the change handler, as when typing.
    const int checked = result.indexOf(QLatin1Char('\n'), at + int(clipboard.size())) + 1;
    const int upTo = checked > 0 ? checked : int(result.size());
    QCOMPARE(colours(w->Editor()).first(upTo), expectedColours(result).first(upTo));
    QVERIFY(DocStateOf(w->Slot()).Changed);
}

void TestTagColors::refreshColorsAndLowerCaseToggle()
{
    Program p;
    Document *w = p.open(QStringLiteral("<b>x</b>\r\n<i>y</i>"));
    w->setColoredTags(true);
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuRefreshColors)); // toggle on: the visible lines
    QCOMPARE(colours(w->Editor()), expectedColours(w->Editor()->TextAll()));
    w->setColoredTags(false);
    // The right button is used with the flag already false.
    QTest::mouseClick(documentButton(w, QStringLiteral("cmdUseColoredTags")), Qt::RightButton); // off: cleared
    QVERIFY(!w->ColoredTags());
    QCOMPARE(colours(w->Editor()), QList<quint32>(w->Editor()->TextAll().size(), 0));
    QVERIFY(!DocStateOf(w->Slot()).Changed);

    // The lower-case toggle flips the flag and converts the text to it.
    w->setColoredTags(true);
    QVERIFY(!p.f.ctx.settings.LowerCaseFlag);
    QTest::mouseClick(documentButton(w, QStringLiteral("cmdUseLowerCase")), Qt::LeftButton);
    QVERIFY(p.f.ctx.settings.LowerCaseFlag);
    // The text is already lower-case, so flipping the flag on leaves it unchanged.
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<b>x</b>\r\n<i>y</i>"));
    QTest::mouseClick(documentButton(w, QStringLiteral("cmdUseLowerCase")), Qt::LeftButton);
    QVERIFY(!p.f.ctx.settings.LowerCaseFlag);
    // Flipping the flag back converts the text to upper case, and with colouring on it also
    // recolours it to match the scan.
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<B>x</B>\r\n<I>y</I>"));
    QCOMPARE(colours(w->Editor()), expectedColours(w->Editor()->TextAll()));
    // Its right button converts to the current case without flipping it.
    w->Editor()->setTextAll(QStringLiteral("<em>z</em>"));
    QTest::mouseClick(documentButton(w, QStringLiteral("cmdUseLowerCase")), Qt::RightButton);
    QVERIFY(!p.f.ctx.settings.LowerCaseFlag);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<EM>z</EM>"));
}

void TestTagColors::openedDocumentIsColoured()
{
    Program p;
    // With this setting on, opening a file must colour it at once and leave it marked unchanged.
    p.f.ctx.settings.UseColoredTags = true;
    const QString path = p.f.tempPath(QStringLiteral("page.htm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kPage.toUtf8());
    file.close();
    QVERIFY(OpenDocument(path));
    Document *w = ActiveDocument();
    QVERIFY(w);
    QVERIFY(w->ColoredTags());
    QCOMPARE(colours(w->Editor()), expectedColours(kPage));
    QVERIFY(!DocStateOf(w->Slot()).Changed);
}

void TestTagColors::hooks()
{
    AppFixture f;
    // With no hook set on the start template, the template's tags are converted by the colouring
    // module.
    QVERIFY(!startTemplate().ConvertTagCase); // no hook: the colouring module's conversion runs
    f.ctx.settings.TemplateHead = QStringLiteral("<html><body>~~");
    f.ctx.settings.TemplateTail = QStringLiteral("</body></html>");
    TextBuffer e;
    e.setTextAll(QStringLiteral("x"));
    InsertStartTemplate(&e);
    // The buffer's "x" ends up where "~~" was, between the head and the tail, and the template's
    // tags are upper-cased by the conversion.
    QCOMPARE(e.TextAll(), QStringLiteral("<HTML><BODY>x</BODY></HTML>"));
}

// Creates the application object that the clipboard, the widgets and the mouse and key clicks
// need, then runs every private slot. The moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestTagColors)
#include "tst_tagcolors.moc"
