// The table markup: start tags, cells, the texts around the selection, the
// template, spin steps and colour digits, all from plain settings.

#include "TableMarkup.h"
#include "TableTemplate.h"

#include <QtTest>

#include <functional>

using TableEdit = std::function<void(TableSettings &)>;
using RowEdit = std::function<void(RowSettings &)>;
using CellEdit = std::function<void(CellSettings &)>;
// Each edit alias is registered as a metatype so a data row can carry a lambda through
// QTest::addColumn and QFETCH; each row's lambda changes only the fields that row tests, on top of
// a default or reset settings object.
Q_DECLARE_METATYPE(TableEdit)
Q_DECLARE_METATYPE(RowEdit)
Q_DECLARE_METATYPE(CellEdit)

namespace {

// Builds cell settings from the reset defaults of the given kind, so header and data cells start
// from their own defaults; a reset header gets HAlign "CENTER", as resetKeepsCaptionAndContents
// checks.
CellSettings resetCell(CellKind kind)
{
    CellSettings s;
    ResetCellSettings(s, kind);
    return s;
}

// The markup breaks lines with CR LF; templateCases joins its expected lines with it and adds one
// more before and after, to match the template's leading and trailing break.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

class TestTableMarkup : public QObject {
    Q_OBJECT

private slots:
    // tableTag does not reset its settings, so every row starts from a default TableSettings,
    // which writes "<TABLE BORDER>". Each UseDefault flag gates its attribute: while it is true
    // the value field is ignored, as the "alignment default" row shows with Halignment 2 and no
    // ALIGN.
    void tableTag_data()
    {
        QTest::addColumn<TableEdit>("edit");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<QString>("expected");
        const auto none = TableEdit([](TableSettings &) {});
        QTest::newRow("reset") << none << false << "<TABLE BORDER>";
        QTest::newRow("reset, lower case") << none << true << "<table border>";
        QTest::newRow("border width") << TableEdit([](TableSettings &s) { s.UseDefaultBorder = false; s.BorderWidth = 5; })
                                      << false << "<TABLE BORDER=5>";
        // A border width of 0 drops BORDER entirely, but only with UseDefaultBorder cleared; the
        // next row keeps the flag set, so width 0 is ignored and bare BORDER stays.
        QTest::newRow("no border") << TableEdit([](TableSettings &s) { s.UseDefaultBorder = false; s.BorderWidth = 0; })
                                   << false << "<TABLE>";
        QTest::newRow("default wins over no border")
            << TableEdit([](TableSettings &s) { s.UseDefaultBorder = true; s.BorderWidth = 0; }) << false << "<TABLE BORDER>";
        // CellPadding 0 is still written as CELLPADDING=0, unlike a border of 0. WIDTH=90% comes
        // from the default TableWidth, because this row clears only the flag.
        QTest::newRow("spacing, padding, width")
            << TableEdit([](TableSettings &s) {
                   s.UseDefaultSpacing = s.UseDefaultPadding = s.UseDefaultWidth = false;
                   s.CellSpacing = 3;
                   s.CellPadding = 0;
               })
            << false << "<TABLE BORDER CELLSPACING=3 CELLPADDING=0 WIDTH=90%>";
        QTest::newRow("empty width stays") << TableEdit([](TableSettings &s) { s.UseDefaultWidth = false; s.TableWidth.clear(); })
                                           << false << "<TABLE BORDER WIDTH=>";
        // Halignment is an index: 0 writes ALIGN=LEFT and 2 writes ALIGN=RIGHT. Index 1 with
        // iCentered writes no ALIGN, because centring is done by the CENTER wrapper that
        // applyTexts shows.
        QTest::newRow("left") << TableEdit([](TableSettings &s) { s.UseDefaultHAlignment = false; s.Halignment = 0; })
                              << false << "<TABLE BORDER ALIGN=LEFT>";
        QTest::newRow("right, lower") << TableEdit([](TableSettings &s) { s.UseDefaultHAlignment = false; s.Halignment = 2; })
                                      << true << "<table border align=right>";
        QTest::newRow("center is no attribute")
            << TableEdit([](TableSettings &s) { s.UseDefaultHAlignment = false; s.Halignment = 1; s.iCentered = true; })
            << false << "<TABLE BORDER>";
        QTest::newRow("alignment default") << TableEdit([](TableSettings &s) { s.Halignment = 2; }) << false << "<TABLE BORDER>";
        // Clearing only the flag writes the default Valignment, TOP; a Valignment of 1 gives
        // BOTTOM.
        QTest::newRow("valign top") << TableEdit([](TableSettings &s) { s.UseDefaultValignment = false; })
                                    << false << "<TABLE BORDER VALIGN=TOP>";
        QTest::newRow("valign bottom, lower")
            << TableEdit([](TableSettings &s) { s.UseDefaultValignment = false; s.Valignment = 1; }) << true
            << "<table border valign=bottom>";
        // The caption keeps its surrounding spaces and goes on its own line after CR LF. A caption
        // of only spaces writes no CAPTION at all.
        QTest::newRow("caption") << TableEdit([](TableSettings &s) { s.TableCaption = QStringLiteral(" Sales "); })
                                 << false << "<TABLE BORDER>\r\n<CAPTION> Sales </CAPTION>";
        QTest::newRow("caption below") << TableEdit([](TableSettings &s) {
            s.TableCaption = QStringLiteral("x");
            s.CaptionPosition = QStringLiteral("bottom");
        }) << false << "<TABLE BORDER>\r\n<CAPTION ALIGN=BOTTOM>x</CAPTION>";
        QTest::newRow("blank caption") << TableEdit([](TableSettings &s) { s.TableCaption = QStringLiteral("   "); })
                                       << false << "<TABLE BORDER>";
        // In lower case only the keywords change: colour digits and the image path keep their
        // case. Colours get a leading #, and the background value is quoted.
        QTest::newRow("colours keep case, background quoted")
            << TableEdit([](TableSettings &s) {
                   s.UseBKColor = s.UseBorderColor = s.UseBorderColorLight = s.UseBorderColorDark = s.UseBgImage = true;
                   s.BKColor = QStringLiteral("FF0000");
                   s.BorderColor = QStringLiteral("00FF00");
                   s.BorderColorLight = QStringLiteral("ABCDEF");
                   s.BorderColorDark = QStringLiteral("0000FF");
                   s.BgImage = QStringLiteral("Img/Back.GIF");
               })
            << true
            << "<table border bgcolor=#FF0000 bordercolor=#00FF00 bordercolorlight=#ABCDEF bordercolordark=#0000FF "
               "background=\"Img/Back.GIF\">";
    }
    // MakeTableKeywords(lower) picks the case of every tag and attribute name written.
    void tableTag()
    {
        QFETCH(TableEdit, edit);
        QFETCH(bool, lower);
        QFETCH(QString, expected);
        TableSettings s;
        edit(s);
        QCOMPARE(CreateStartingTableTags(s, MakeTableKeywords(lower)), expected);
    }

    // A lower-case keyword set also lowers the alignment words, so "RIGHT" becomes "right". An
    // empty alignment word writes no ALIGN, unlike an empty table or cell width.
    void rowTag_data()
    {
        QTest::addColumn<RowEdit>("edit");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<QString>("expected");
        QTest::newRow("reset") << RowEdit([](RowSettings &) {}) << false << "<TR>";
        QTest::newRow("reset, lower") << RowEdit([](RowSettings &) {}) << true << "<tr>";
        QTest::newRow("aligned, lower words") << RowEdit([](RowSettings &s) {
            s.UseDefaultHAlign = s.UseDefaultVAlign = false;
            s.HAlign = QStringLiteral("RIGHT");
            s.VAlign = QStringLiteral("BASELINE");
        }) << true << "<tr align=right valign=baseline>";
        QTest::newRow("empty word writes nothing") << RowEdit([](RowSettings &s) {
            s.UseDefaultHAlign = false;
            s.HAlign.clear();
        }) << false << "<TR>";
        QTest::newRow("colour") << RowEdit([](RowSettings &s) {
            s.UseBorderColorDark = true;
            s.BorderColorDark = QStringLiteral("123456");
        }) << false << "<TR BORDERCOLORDARK=#123456>";
    }
    void rowTag()
    {
        QFETCH(RowEdit, edit);
        QFETCH(bool, lower);
        QFETCH(QString, expected);
        RowSettings s;
        // Unlike tableTag, the row is reset before the edit, so each row's lambda starts from the
        // reset defaults.
        ResetRowSettings(s);
        edit(s);
        QCOMPARE(CreatestartingRowTag(s, MakeTableKeywords(lower)), expected);
    }

    // The cell kind travels as an int column and is turned back with CellKind(kind). Spans are
    // written columns first, and a span of 1 or 0 writes nothing. The "everything" row fixes the
    // attribute order WIDTH, ALIGN, VALIGN, NOWRAP, COLSPAN, BGCOLOR, and it shows the data
    // defaults 20%, LEFT and TOP. The header defaults are CENTER and MIDDLE.
    void cellTag_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<CellEdit>("edit");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<QString>("expected");
        const int th = int(CellKind::Header), td = int(CellKind::Data);
        QTest::newRow("header reset") << th << CellEdit([](CellSettings &) {}) << false << "<TH>";
        QTest::newRow("data reset, lower") << td << CellEdit([](CellSettings &) {}) << true << "<td>";
        QTest::newRow("spans: columns first")
            << th << CellEdit([](CellSettings &s) { s.ColSpan = 3; s.RowSpan = 2; }) << false << "<TH COLSPAN=3 ROWSPAN=2>";
        QTest::newRow("span of 1 or 0") << td << CellEdit([](CellSettings &s) { s.ColSpan = 1; s.RowSpan = 0; })
                                        << false << "<TD>";
        QTest::newRow("everything") << td << CellEdit([](CellSettings &s) {
            s.UseDefaultWidth = s.UseDefaultHAlign = s.UseDefaultVAlign = false;
            s.NoWrap = true;
            s.ColSpan = 2;
            s.UseBKColor = true;
            s.BKColor = QStringLiteral("C0C0C0");
        }) << false << "<TD WIDTH=20% ALIGN=LEFT VALIGN=TOP NOWRAP COLSPAN=2 BGCOLOR=#C0C0C0>";
        QTest::newRow("header words, lower") << th << CellEdit([](CellSettings &s) {
            s.UseDefaultHAlign = s.UseDefaultVAlign = false;
            s.NoWrap = true;
        }) << true << "<th align=center valign=middle nowrap>";
        QTest::newRow("empty width stays") << td << CellEdit([](CellSettings &s) {
            s.UseDefaultWidth = false;
            s.CellWidth.clear();
        }) << false << "<TD WIDTH=>";
    }
    void cellTag()
    {
        QFETCH(int, kind);
        QFETCH(CellEdit, edit);
        QFETCH(bool, lower);
        QFETCH(QString, expected);
        CellSettings s = resetCell(CellKind(kind));
        edit(s);
        QCOMPARE(CreateStartingCellTag(s, CellKind(kind), MakeTableKeywords(lower)), expected);
    }

    // The whole element wraps the contents unchanged: blank text is not trimmed, and markup inside
    // is not escaped.
    void wholeCellKeepsContents()
    {
        const TableKeywords kw = MakeTableKeywords(false);
        QCOMPARE(CreateCellElement(resetCell(CellKind::Data), CellKind::Data, QStringLiteral("  "), kw),
                 QStringLiteral("<TD>  </TD>"));
        QCOMPARE(CreateCellElement(resetCell(CellKind::Header), CellKind::Header, QStringLiteral("a<b>"), kw),
                 QStringLiteral("<TH>a<b></TH>"));
    }

    // Start and end are the texts put before and after the caret or selection. With no selection
    // the end begins with CR LF, which leaves an empty line between the tags; with a selection the
    // selected text supplies that line. A cell's contents go into the start text right after its
    // tag, and blank contents (" \r\n ") add nothing.
    void applyTexts_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("table") << "table" << false << "<TABLE BORDER>\r\n" << "\r\n</TABLE>\r\n";
        QTest::newRow("table around selection") << "table" << true << "<TABLE BORDER>\r\n" << "</TABLE>\r\n";
        QTest::newRow("centred table") << "centred" << false << "<CENTER>\r\n<TABLE BORDER>\r\n"
                                       << "\r\n</TABLE>\r\n</CENTER>\r\n";
        QTest::newRow("centred around selection") << "centred" << true << "<CENTER>\r\n<TABLE BORDER>\r\n"
                                                  << "</TABLE>\r\n</CENTER>\r\n";
        QTest::newRow("row") << "row" << false << "<TR>\r\n" << "\r\n</TR>\r\n";
        QTest::newRow("header with contents") << "header x" << false << "<TH>x" << "</TH>\r\n";
        QTest::newRow("data with blank contents") << "data blank" << false << "<TD>" << "</TD>\r\n";
    }
    void applyTexts()
    {
        QFETCH(QString, which);
        QFETCH(bool, selection);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const TableKeywords kw = MakeTableKeywords(false);
        BracketTexts t;
        // "table" and "centred" share the table branch; only "centred" sets iCentered, which wraps
        // both texts in CENTER.
        if (which.startsWith(QLatin1String("table")) || which == QLatin1String("centred")) {
            TableSettings s;
            s.iCentered = which == QLatin1String("centred");
            t = TableApplyTexts(s, kw, selection);
        } else if (which == QLatin1String("row")) {
            // A plain RowSettings is used without a reset and still writes "<TR>".
            t = RowApplyTexts(RowSettings(), kw);
        } else if (which == QLatin1String("header x")) {
            CellSettings s = resetCell(CellKind::Header);
            s.Contents = QStringLiteral("x");
            t = CellApplyTexts(s, CellKind::Header, kw);
        } else {
            CellSettings s = resetCell(CellKind::Data);
            s.Contents = QStringLiteral(" \r\n ");
            t = CellApplyTexts(s, CellKind::Data, kw);
        }
        QCOMPARE(t.start, start);
        QCOMPARE(t.end, end);
    }

    // The reset restores BorderWidth 2 and sets UseDefaultWidth, but it leaves the typed caption
    // alone. The cell reset likewise keeps Contents while it sets RowSpan back to 1 and sets the
    // header's HAlign to CENTER.
    void resetKeepsCaptionAndContents()
    {
        TableSettings t;
        t.TableCaption = QStringLiteral("kept");
        t.BorderWidth = 9;
        t.UseDefaultWidth = false;
        ResetTableSettings(t);
        QCOMPARE(t.TableCaption, QStringLiteral("kept"));
        QCOMPARE(t.BorderWidth, 2);
        QVERIFY(t.UseDefaultWidth);
        CellSettings c;
        c.Contents = QStringLiteral("mine");
        c.RowSpan = 4;
        ResetCellSettings(c, CellKind::Header);
        QCOMPARE(c.Contents, QStringLiteral("mine"));
        QCOMPARE(c.RowSpan, 1);
        QCOMPARE(c.HAlign, QStringLiteral("CENTER"));
    }

    // The brace argument gives rows, columns and header position; "COL" fills the first row with
    // headers numbered by column. Rows are indented five spaces and cells ten, and data cells are
    // labelled with their row and column, so the second row reads "row 2".
    void templateTwoByTwo()
    {
        const QString expected = QStringLiteral(
            "\r\n"
            "<TABLE BORDER>\r\n"
            "<CAPTION>Table caption goes here</CAPTION>\r\n"
            "     <TR>\r\n"
            "          <TH>Insert HEADER for column 1</TH>\r\n"
            "          <TH>Insert HEADER for column 2</TH>\r\n"
            "     </TR>\r\n"
            "     <TR>\r\n"
            "          <TD>Insert DATA for row 2, column 1</TD>\r\n"
            "          <TD>Insert DATA for row 2, column 2</TD>\r\n"
            "     </TR>\r\n"
            "</TABLE>\r\n");
        QCOMPARE(createTblTemplate({2, 2, QStringLiteral("COL")}, TableSettings(), RowSettings(),
                                   resetCell(CellKind::Header), resetCell(CellKind::Data), MakeTableKeywords(false)),
                 expected);
    }

    // With "ROW" each row starts with one header numbered by row, and its data cells count from
    // column 2. The loop builds that for 3x3: three rows, each with a header and then data for
    // columns 2 and 3. A 1x1 table has only a header cell, worded by column or by row.
    void templateCases_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("position");
        QTest::addColumn<TableEdit>("edit");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<QStringList>("lines"); // the lines between the leading and the trailing line break
        const auto none = TableEdit([](TableSettings &) {});
        QTest::newRow("1x1 headers on top")
            << 1 << 1 << "COL" << none << false
            << QStringList{"<TABLE BORDER>", "<CAPTION>Table caption goes here</CAPTION>", "     <TR>",
                           "          <TH>Insert HEADER for column 1</TH>", "     </TR>", "</TABLE>"};
        QTest::newRow("1x1 headers at left")
            << 1 << 1 << "ROW" << none << false
            << QStringList{"<TABLE BORDER>", "<CAPTION>Table caption goes here</CAPTION>", "     <TR>",
                           "          <TH>Insert HEADER for row 1</TH>", "     </TR>", "</TABLE>"};
        QStringList threeByThree{"<TABLE BORDER>", "<CAPTION>Table caption goes here</CAPTION>"};
        for (int r = 1; r <= 3; ++r) {
            threeByThree << QStringLiteral("     <TR>")
                         << QStringLiteral("          <TH>Insert HEADER for row %1</TH>").arg(r);
            for (int c = 2; c <= 3; ++c)
                threeByThree << QStringLiteral("          <TD>Insert DATA for row %1, column %2</TD>").arg(r).arg(c);
            threeByThree << QStringLiteral("     </TR>");
        }
        threeByThree << QStringLiteral("</TABLE>");
        QTest::newRow("3x3 headers at left") << 3 << 3 << "ROW" << none << false << threeByThree;
        // The CENTER tags go outside the table lines, and a typed caption replaces the
        // placeholder. The next row shows that a blank caption gets the placeholder here, whereas
        // tableTag writes no CAPTION for one.
        QTest::newRow("typed caption, centred, lower case")
            << 1 << 2 << "COL" << TableEdit([](TableSettings &s) {
                   s.TableCaption = QStringLiteral("My Prices");
                   s.iCentered = true;
               })
            << true
            << QStringList{"<center>", "<table border>", "<caption>My Prices</caption>", "     <tr>",
                           "          <th>Insert HEADER for column 1</th>", "          <th>Insert HEADER for column 2</th>",
                           "     </tr>", "</table>", "</center>"};
        QTest::newRow("blank caption gets the placeholder")
            << 1 << 1 << "COL" << TableEdit([](TableSettings &s) { s.TableCaption = QStringLiteral("  "); }) << false
            << QStringList{"<TABLE BORDER>", "<CAPTION>Table caption goes here</CAPTION>", "     <TR>",
                           "          <TH>Insert HEADER for column 1</TH>", "     </TR>", "</TABLE>"};
    }
    void templateCases()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, position);
        QFETCH(TableEdit, edit);
        QFETCH(bool, lower);
        QFETCH(QStringList, lines);
        TableSettings table;
        edit(table);
        const QString text = createTblTemplate({rows, columns, position}, table, RowSettings(), resetCell(CellKind::Header),
                                               resetCell(CellKind::Data), MakeTableKeywords(lower));
        QCOMPARE(text, kCrLf + lines.join(kCrLf) + kCrLf);
    }

    // The template takes the cells' attributes, so COLSPAN=2 appears on both data cells of row 2.
    // It writes its own placeholder text instead of either cell's Contents. The test also checks
    // that the caller's copy still holds its Contents afterwards.
    void templateUsesCellSettingsNotContents()
    {
        CellSettings data = resetCell(CellKind::Data);
        data.ColSpan = 2;
        data.Contents = QStringLiteral("the user's own text");
        CellSettings header = resetCell(CellKind::Header);
        header.Contents = QStringLiteral("also kept");
        const QString text = createTblTemplate({2, 2, QStringLiteral("COL")}, TableSettings(), RowSettings(), header, data,
                                               MakeTableKeywords(false));
        QCOMPARE(text.count(QStringLiteral("<TD COLSPAN=2>Insert DATA for row 2, column ")), 2);
        QVERIFY(!text.contains(QStringLiteral("user's")));
        QVERIFY(!text.contains(QStringLiteral("also kept")));
        QCOMPARE(data.Contents, QStringLiteral("the user's own text"));
    }

    // Each channel becomes two upper-case hex digits, zero-padded, in red, green, blue order: 0x0A
    // gives "0A", and 1 gives "01".
    void colourDigits()
    {
        QCOMPARE(ColourDigits(255, 0, 0), QStringLiteral("FF0000"));
        QCOMPARE(ColourDigits(0x0A, 0xBC, 0x01), QStringLiteral("0ABC01"));
    }
};

// These tests build only strings and no widgets, so they run under a GUI-less application.
QTEST_GUILESS_MAIN(TestTableMarkup)
#include "tst_tablemarkup.moc"
