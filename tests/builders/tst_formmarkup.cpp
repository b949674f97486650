// The form markup: keywords in either case, every builder, the item store and
// the sample form, byte for byte; and the quoted values of form and table tags.

#include "FormMarkup.h"
#include "HostileValues.h"
#include "SampleForm.h"
#include "TableMarkup.h"
#include "modFormTags.h"

#include <QtTest>

namespace {

// Both keyword sets are built once: false gives upper case and true lower case.
const FormKeywords kUpper = InitFormKeywords(false);
const FormKeywords kLower = InitFormKeywords(true);

// Every builder ends lines with CR LF, in either case.
const QString crlf = QStringLiteral("\r\n");

// The whole sample as the user first gets it: 27 lines.
const char kSample[] =
    "<FORM METHOD=\"POST\" ACTION=\"mailto: ADDRESS\">\r\n"
    "\r\n"
    "Textbox Caption goes here<INPUT TYPE=\"TEXT\" NAME=\"Tboxin\"><BR><P>\r\n"
    "\r\n"
    "Text area caption goes here<BR><TEXTAREA NAME=\"TextArea1\" ROWS=\"4\" COLS=\"30\">Text can be displayed "
    "here</TEXTAREA><P><P>\r\n"
    "\r\n"
    "Radio Button Selection 1<INPUT TYPE=\"RADIO\" NAME=\"RadioButtonVariable1\" VALUE=\"RadioButton1\"><BR>\r\n"
    "Radio Button Selection 2<INPUT TYPE=\"RADIO\" NAME=\"RadioButtonVariable1\" VALUE=\"RadioButton2\"><BR>\r\n"
    "Radio Button Selection 3<INPUT TYPE=\"RADIO\" NAME=\"RadioButtonVariable1\" VALUE=\"RadioButton3\" CHECKED><P>\r\n"
    "\r\n"
    "Checkbox Selection 1<INPUT TYPE=\"CHECKBOX\" NAME=\"CheckBoxVariable1\" VALUE=\"Checkbox1\"><BR>\r\n"
    "Checkbox Selection 2<INPUT TYPE=\"CHECKBOX\" NAME=\"CheckBoxVariable1\" VALUE=\"Checkbox2\" CHECKED><BR>\r\n"
    "Checkbox Selection 3<INPUT TYPE=\"CHECKBOX\" NAME=\"CheckBoxVariable1\" VALUE=\"Checkbox3\"><P>\r\n"
    "\r\n"
    "Selection List Caption Goes Here<BR>\r\n"
    "<SELECT NAME=\"SelectionListVariable\" SIZE=\"3\">\r\n"
    "    <OPTION>Option 1\r\n"
    "    <OPTION SELECTED>Option 2\r\n"
    "    <OPTION>Option 3\r\n"
    "    <OPTION>Option 4\r\n"
    "    <OPTION>Option 5\r\n"
    "</SELECT><P>\r\n"
    "\r\n"
    "<INPUT TYPE=\"SUBMIT\" VALUE=\"Submit\"> \r\n"
    "<INPUT TYPE=\"RESET\" VALUE=\"Reset\"><P>\r\n"
    "\r\n"
    "</FORM><P>\r\n";

} // namespace

class TestFormMarkup : public QObject {
    Q_OBJECT

private slots:
    void keywords();
    void formTags_data();
    void formTags();
    void textInput_data();
    void textInput();
    void selectionList_data();
    void selectionList();
    void choice_data();
    void choice();
    void button_data();
    void button();
    void itemStore();
    void sampleForm();
    void sampleFormChoices_data();
    void sampleFormChoices();
    void sampleSelectStopsAtBlankOrLimit();
    void quotedValues_data();
    void quotedValues();
};

// EndOfLineMark maps 0 to a blank, 1 to <BR> and 2 to <P>; any other number, such as 7 or -1,
// falls back to <BR>.
void TestFormMarkup::keywords()
{
    // The quoted type words keep their quotes; the quote and the line break never change.
    QCOMPARE(kUpper.RADIO, QStringLiteral("\"RADIO\""));
    QCOMPARE(kLower.CHECKBOX, QStringLiteral("\"checkbox\""));
    QCOMPARE(kLower.BR, QStringLiteral("<br>"));
    QCOMPARE(kLower.Quote, QStringLiteral("\""));
    QCOMPARE(kLower.CrLf, crlf);
    QCOMPARE(EndOfLineMark(0, kUpper), QStringLiteral(" "));
    QCOMPARE(EndOfLineMark(1, kUpper), QStringLiteral("<BR>"));
    QCOMPARE(EndOfLineMark(2, kLower), QStringLiteral("<p>"));
    QCOMPARE(EndOfLineMark(7, kUpper), QStringLiteral("<BR>"));
    QCOMPARE(EndOfLineMark(-1, kUpper), QStringLiteral("<BR>"));
}

// Without a selection the prefix gets an extra empty line, where the caret goes; lower case
// changes the method and tag words but leaves the action as typed.
void TestFormMarkup::formTags_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("nothing selected: an empty line for the caret")
        << "POST" << "" << false << false << "<FORM METHOD=\"POST\" ACTION=\"\">\r\n\r\n" << "</FORM>\r\n";
    QTest::newRow("around a selection")
        << "GET" << "/cgi/Go" << true << false << "<FORM METHOD=\"GET\" ACTION=\"/cgi/Go\">\r\n" << "</FORM>\r\n";
    QTest::newRow("lower case lowers the method, not the action")
        << "POST" << "mailto:Me@Example.COM" << true << true << "<form method=\"post\" action=\"mailto:Me@Example.COM\">\r\n"
        << "</form>\r\n";
}

// BuildFormTags returns the text to put before and after the selection.
void TestFormMarkup::formTags()
{
    QFETCH(QString, method);
    QFETCH(QString, action);
    QFETCH(bool, selection);
    QFETCH(bool, lower);
    const FormTagPair pair = BuildFormTags(method, action, selection, lower);
    QTEST(pair.prefix, "prefix");
    QTEST(pair.suffix, "suffix");
}

// caretBack is the end-of-line mark's length plus 2 for CR LF: <BR> gives 6, <P> gives 5 and the
// blank gives 3.
void TestFormMarkup::textInput_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("password");
    QTest::addColumn<int>("eol");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caretBack");

    // Position 0 puts the caption before the tag; 1 after it, 2 above with a <BR>, 3 below after
    // the mark.
    QTest::newRow("as first opened") << "TEXT" << 20 << 0 << "" << "Name: " << 0 << false << false << 1 << false
                                     << "Name: <INPUT TYPE=\"TEXT\" NAME=\"user\" SIZE=\"20\"><BR>\r\n" << 6;
    // With both flags set the type is HIDDEN, not PASSWORD.
    QTest::newRow("hidden beats password") << "TEXT" << 20 << 0 << "" << "" << 0 << true << true << 1 << false
                                           << "<INPUT TYPE=\"HIDDEN\" NAME=\"user\" SIZE=\"20\"><BR>\r\n" << 6;
    QTest::newRow("password, limit and default text")
        << "TEXT" << 8 << 12 << "secret" << "" << 0 << false << true << 2 << false
        << "<INPUT TYPE=\"PASSWORD\" NAME=\"user\" SIZE=\"8\" MAXLENGTH=\"12\" VALUE=\"secret\"><P>\r\n" << 5;
    // Width 0 drops SIZE from an input, though a text area keeps COLS="0".
    QTest::newRow("width 0: no size") << "TEXT" << 0 << 0 << "" << "" << 0 << false << false << 1 << false
                                      << "<INPUT TYPE=\"TEXT\" NAME=\"user\"><BR>\r\n" << 6;
    QTest::newRow("lower case keeps the user's texts")
        << "TEXT" << 20 << 0 << "" << "Name" << 1 << false << false << 1 << true
        << "<input type=\"text\" name=\"user\" size=\"20\">Name<br>\r\n" << 6;
    QTest::newRow("caption above") << "TEXT" << 20 << 0 << "" << "Who" << 2 << false << false << 0 << false
                                   << "Who<BR><INPUT TYPE=\"TEXT\" NAME=\"user\" SIZE=\"20\"> \r\n" << 3;
    QTest::newRow("caption below") << "TEXT" << 20 << 0 << "" << "Who" << 3 << false << false << 1 << false
                                   << "<INPUT TYPE=\"TEXT\" NAME=\"user\" SIZE=\"20\"><BR>Who<BR>\r\n" << 6;
    // A caption of blanks only is left out entirely.
    QTest::newRow("blank caption is left out") << "TEXT" << 20 << 0 << "" << "   " << 0 << false << false << 1 << false
                                               << "<INPUT TYPE=\"TEXT\" NAME=\"user\" SIZE=\"20\"><BR>\r\n" << 6;
    // The kind is matched without regard to case: "textarea" still builds a TEXTAREA, which
    // ignores Hidden and the length limit and puts the default text between its tags.
    QTest::newRow("text area ignores hidden and limit")
        << "textarea" << 40 << 9 << "Hello" << "" << 0 << true << false << 1 << false
        << "<TEXTAREA NAME=\"user\" ROWS=\"3\" COLS=\"40\">Hello</TEXTAREA><BR>\r\n" << 6;
    QTest::newRow("text area of width 0 keeps COLS")
        << "TEXTAREA" << 0 << 0 << "" << "" << 0 << false << false << 1 << false
        << "<TEXTAREA NAME=\"user\" ROWS=\"3\" COLS=\"0\"></TEXTAREA><BR>\r\n" << 6;
}

// Every row uses the name user and a height of 3, the ROWS written for text areas.
void TestFormMarkup::textInput()
{
    TextInputArgs a;
    a.name = QStringLiteral("user");
    QFETCH(QString, kind);
    QFETCH(int, width);
    QFETCH(int, maxLength);
    QFETCH(QString, defaultText);
    QFETCH(QString, caption);
    QFETCH(int, position);
    QFETCH(bool, hidden);
    QFETCH(bool, password);
    QFETCH(int, eol);
    QFETCH(bool, lower);
    a.kind = kind;
    a.width = width;
    a.height = 3;
    a.maxLength = maxLength;
    a.defaultText = defaultText;
    a.caption = caption;
    a.captionPosition = position;
    a.hidden = hidden;
    a.password = password;
    a.endOfLine = eol;
    const BuiltInput built = BuildTextInput(a, lower ? kLower : kUpper);
    QTEST(built.text, "expected");
    QTEST(built.caretBack, "caretBack");
}

// The list name is always colour and SIZE is always 1; the rows vary the caption, items and
// MULTIPLE.
void TestFormMarkup::selectionList_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items"); // "*" in front: selected
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two items with a caption")
        << "Pick" << QStringList{"*Red", "Blue"} << false
        << "Pick<BR>\r\n<SELECT NAME=\"colour\" SIZE=\"1\">\r\n    <OPTION SELECTED>Red\r\n    <OPTION>Blue\r\n</SELECT><P>\r\n";
    QTest::newRow("no items") << "" << QStringList{} << false
                              << "<SELECT NAME=\"colour\" SIZE=\"1\">\r\n</SELECT><P>\r\n";
    QTest::newRow("multiple, items trimmed, blank caption left out")
        << "  " << QStringList{"  Green  "} << true
        << "<SELECT NAME=\"colour\" SIZE=\"1\" MULTIPLE>\r\n    <OPTION>Green\r\n</SELECT><P>\r\n";
    // Long item texts go in whole.
    const QString longText(120, QLatin1Char('x'));
    QTest::newRow("long item") << "" << QStringList{longText} << false
                               << "<SELECT NAME=\"colour\" SIZE=\"1\">\r\n    <OPTION>" + longText + "\r\n</SELECT><P>\r\n";
}

void TestFormMarkup::selectionList()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    QFETCH(bool, multiple);
    QList<ListOption> options;
    for (const QString &item : items)
        options << ListOption{item.startsWith(QLatin1Char('*')) ? item.mid(1) : item, item.startsWith(QLatin1Char('*'))};
    // The 1 here is the SIZE value written into the tag.
    QTEST(BuildSelectionList(QStringLiteral("colour"), caption, options, 1, multiple, kUpper), "expected");
}

// Position 1 writes the caption before the input; 2 and 3 both write it after.
void TestFormMarkup::choice_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("eol");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty value is written") << false << "" << "" << 0 << false << 1
                                            << "<INPUT TYPE=\"CHECKBOX\" NAME=\"n\" VALUE=\"\"><BR>\r\n";
    QTest::newRow("left: caption first") << false << "y" << "Yes" << 1 << false << 1
                                         << "Yes<INPUT TYPE=\"CHECKBOX\" NAME=\"n\" VALUE=\"y\"><BR>\r\n";
    QTest::newRow("position 2 goes after") << false << "y" << "Yes" << 2 << true << 1
                                           << "<INPUT TYPE=\"CHECKBOX\" NAME=\"n\" VALUE=\"y\" CHECKED>Yes<BR>\r\n";
    QTest::newRow("position 3 goes after") << true << "a" << "A" << 3 << false << 2
                                           << "<INPUT TYPE=\"RADIO\" NAME=\"n\" VALUE=\"a\">A<P>\r\n";
    QTest::newRow("end-of-line none is one blank") << true << "a" << "" << 0 << true << 0
                                                   << "<INPUT TYPE=\"RADIO\" NAME=\"n\" VALUE=\"a\" CHECKED> \r\n";
    // Unlike the text box, a blank caption is not left out: the single space is written before the
    // tag.
    QTest::newRow("a blank caption still counts") << true << "a" << " " << 1 << false << 1
                                                  << " <INPUT TYPE=\"RADIO\" NAME=\"n\" VALUE=\"a\"><BR>\r\n";
}

void TestFormMarkup::choice()
{
    QFETCH(bool, radio);
    QFETCH(QString, value);
    QFETCH(QString, caption);
    QFETCH(int, position);
    QFETCH(bool, checked);
    QFETCH(int, eol);
    const BuiltInput built = BuildChoice(radio ? ChoiceKind::Radio : ChoiceKind::CheckBox, value, QStringLiteral("n"),
                                         caption, position, checked, eol, kUpper);
    QTEST(built.text, "expected");
    // The caret moves back over the end-of-line mark plus 2 for CR LF, for every row.
    QCOMPARE(built.caretBack, int(EndOfLineMark(eol, kUpper).size()) + 2);
}

// The eol column is the mark's text itself, not an index into EndOfLineMark.
void TestFormMarkup::button_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("eol");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("expected");
    QTest::newRow("submit") << "SUBMIT" << " " << false << "<INPUT TYPE=\"SUBMIT\" VALUE=\"Go\"> \r\n";
    QTest::newRow("reset in any case") << "reset" << "<P>" << false << "<INPUT TYPE=\"RESET\" VALUE=\"Go\"><P>\r\n";
    // Only RESET in any case makes a reset button; a trailing blank is enough to fall back to
    // SUBMIT.
    QTest::newRow("anything else submits") << "RESET " << "<BR>" << false
                                           << "<INPUT TYPE=\"SUBMIT\" VALUE=\"Go\"><BR>\r\n";
    QTest::newRow("lower case") << "RESET" << "<br>" << true << "<input type=\"reset\" value=\"Go\"><br>\r\n";
}

void TestFormMarkup::button()
{
    QFETCH(QString, kind);
    QFETCH(QString, eol);
    QFETCH(bool, lower);
    QTEST(BuildButton(kind, QStringLiteral("Go"), eol, lower ? kLower : kUpper), "expected");
}

// The store keeps items in order with their selected flags; remove and modify report false for an
// index outside the list and leave it unchanged.
void TestFormMarkup::itemStore()
{
    ListItemStore store;
    store.add(QStringLiteral("One"), false);
    store.add(QStringLiteral("Two"), true);
    store.add(QStringLiteral("Three"), false);
    // LineText is the list-box line: the text, two blanks and [selected] when the flag is set.
    QCOMPARE(ListItemStore::LineText(store.items().at(1)), QStringLiteral("Two  [selected]"));
    // Deleting the middle one keeps the order and the flags with their texts.
    QVERIFY(store.remove(1));
    QCOMPARE(store.count(), 2);
    QCOMPARE(store.items().at(0).text, QStringLiteral("One"));
    QCOMPARE(store.items().at(1).text, QStringLiteral("Three"));
    QVERIFY(!store.items().at(1).selected);
    QVERIFY(store.modify(0, QStringLiteral("Uno"), true));
    QCOMPARE(ListItemStore::LineText(store.items().at(0)), QStringLiteral("Uno  [selected]"));
    // After the removal only indexes 0 and 1 exist, so 2 is refused.
    QVERIFY(!store.remove(2));
    QVERIFY(!store.modify(-1, QStringLiteral("x"), false));
    QCOMPARE(store.count(), 2);
}

// The default choices build the whole 27-line sample; case changes only keywords and type words.
void TestFormMarkup::sampleForm()
{
    const QString expected = QString::fromLatin1(kSample);
    QCOMPARE(SampleFormText(SampleFormChoices{}, kUpper, QStringLiteral("ADDRESS")), expected);
    QCOMPARE(expected.count(crlf), 27);

    // Lower case: keywords and type words only; the method and the sample texts keep their case.
    const QString lower = SampleFormText(SampleFormChoices{}, kLower, QStringLiteral("ADDRESS"));
    QVERIFY(lower.startsWith(QStringLiteral("<form method=\"POST\" action=\"mailto: ADDRESS\">\r\n")));
    QVERIFY(lower.contains(QStringLiteral("\r\nTextbox Caption goes here<input type=\"text\" name=\"Tboxin\"><br><p>\r\n")));
    QVERIFY(lower.contains(QStringLiteral("<input type=\"radio\" name=\"RadioButtonVariable1\" value=\"RadioButton3\" checked><p>")));
    QVERIFY(lower.endsWith(QStringLiteral("\r\n</form><p>\r\n")));
    // Only letters change case, so the lower-case sample has the same length as the upper-case
    // one.
    QCOMPARE(lower.size(), expected.size());

    // The default address is a placeholder, not anyone's mailbox.
    QVERIFY(SampleFormText(SampleFormChoices{}, kUpper).contains(QStringLiteral("ACTION=\"mailto: name@example.com\"")));
}

// The head and the Submit and Reset tail are written whatever is chosen; each chosen part adds its
// block and an empty line.
void TestFormMarkup::sampleFormChoices_data()
{
    QTest::addColumn<bool>("textBox");
    QTest::addColumn<bool>("textArea");
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("expected");
    const QString head = QStringLiteral("<FORM METHOD=\"POST\" ACTION=\"mailto: A\">\r\n\r\n");
    const QString tail = QStringLiteral("<INPUT TYPE=\"SUBMIT\" VALUE=\"Submit\"> \r\n"
                                        "<INPUT TYPE=\"RESET\" VALUE=\"Reset\"><P>\r\n\r\n</FORM><P>\r\n");
    QTest::newRow("none") << false << false << false << false << false << head + tail;
    QTest::newRow("text area only")
        << false << true << false << false << false
        << head
               + "Text area caption goes here<BR><TEXTAREA NAME=\"TextArea1\" ROWS=\"4\" COLS=\"30\">Text can be "
                 "displayed here</TEXTAREA><P><P>\r\n\r\n"
               + tail;
}

void TestFormMarkup::sampleFormChoices()
{
    QFETCH(bool, textBox);
    QFETCH(bool, textArea);
    QFETCH(bool, radio);
    QFETCH(bool, check);
    QFETCH(bool, select);
    // The braced choices are in order text box, text area, radio buttons, check boxes, selection
    // list.
    QTEST(SampleFormText({textBox, textArea, radio, check, select}, kUpper, QStringLiteral("A")), "expected");
}

// The template list ends at the first blank item, even with filled items after it, and writes at
// most 64 options.
void TestFormMarkup::sampleSelectStopsAtBlankOrLimit()
{
    // Unlike BuildSelectionList, this output starts with the caption line and ends at </SELECT>
    // with no <P>.
    SelectionListInfo list;
    list.name = QStringLiteral("L");
    list.size = 1;
    list.items[0] = {QStringLiteral("a"), false};
    list.items[1] = {QStringLiteral("   "), false};
    list.items[2] = {QStringLiteral("never"), false};
    // The caption line is written even when the caption is blank.
    QCOMPARE(BuildTemplateSelect(list, kUpper),
             QStringLiteral("<BR>\r\n<SELECT NAME=\"L\" SIZE=\"1\">\r\n    <OPTION>a\r\n</SELECT>"));
    // Every slot is filled here so no blank item stops the list early.
    for (int i = 0; i < SelectionListInfo::kItems; ++i)
        list.items[i] = {QStringLiteral("i%1").arg(i), false};
    const QString all = BuildTemplateSelect(list, kUpper);
    QCOMPARE(all.count(QStringLiteral("<OPTION>")), 64);
    QVERIFY(all.contains(QStringLiteral("<OPTION>i63\r\n")));
    QVERIFY(!all.contains(QStringLiteral("i64")));
}

// Each row gives a value and the form it should take once written between quotes.
void TestFormMarkup::quotedValues_data()
{
    addHostileValueRows();
}

// Every quoted value of the form and table builders goes through one rule.
void TestFormMarkup::quotedValues()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QuotedValueCheck check{written, {}};
    TextInputArgs input;
    // The value is both name and default text, so NAME and VALUE are checked in the same input.
    input.name = input.defaultText = value;
    for (const char *name : {"NAME", "VALUE"})
        check.expect(BuildTextInput(input, kUpper).text, name);
    // A text area writes no VALUE, so only NAME is checked.
    input.kind = "TEXTAREA";
    check.expect(BuildTextInput(input, kUpper).text, "NAME");
    check.expect(BuildSelectionList(value, QString(), {{"one", false}}, 1, false, kUpper), "NAME");
    for (const char *name : {"NAME", "VALUE"})
        check.expect(BuildChoice(ChoiceKind::Radio, value, value, QString(), 0, false, 0, kUpper).text, name);
    check.expect(BuildButton("SUBMIT", value, QString(), kUpper), "VALUE");
    // The method takes the tag's case; whatever it holds, it stays one value.
    const QString form = BuildFormTags(value, value, false, false).prefix;
    check.expect(form, "ACTION");
    // The prefix must keep exactly two quoted pairs and two line feeds, so quotes or line breaks
    // in the value cannot add more.
    QVERIFY2(form.startsWith("<FORM METHOD=\"") && form.count('"') == 4 && form.count('\n') == 2, qPrintable(form));

    const TableKeywords kw = MakeTableKeywords(false);
    TableSettings table;
    // The background image is written only when UseBgImage is set, so each of the three table
    // builders gets it turned on.
    table.UseBgImage = true;
    table.BgImage = value;
    check.expect(CreateStartingTableTags(table, kw), "BACKGROUND");
    RowSettings row;
    row.UseBgImage = true;
    row.BgImage = value;
    check.expect(CreatestartingRowTag(row, kw), "BACKGROUND");
    CellSettings cell;
    cell.UseBgImage = true;
    cell.BgImage = value;
    check.expect(CreateStartingCellTag(cell, CellKind::Data, kw), "BACKGROUND");
    QVERIFY2(check.missing.isEmpty(), qPrintable(check.missing.join("\n")));
}

// QTEST_GUILESS_MAIN runs without a GUI, since these builders only return text.
QTEST_GUILESS_MAIN(TestFormMarkup)
#include "tst_formmarkup.moc"
