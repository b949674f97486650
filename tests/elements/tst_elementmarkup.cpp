// The font, base font, rule and marquee tags built from their settings, and
// the number handling of the dialogs' boxes.

#include "ElementMarkup.h"

#include <QColor>
#include <QTest>

// Qt Test runs each data-driven slot once per row that its matching _data slot adds. The row's
// columns are read back by name with QFETCH. colors() has no table and runs once.
class TstElementMarkup : public QObject {
    Q_OBJECT
private slots:
    void fontTag_data();
    void fontTag();
    void faceNames_data();
    void faceNames();
    void baseFont_data();
    void baseFont();
    void rule_data();
    void rule();
    void marquee_data();
    void marquee();
    void marqueeHeight_data();
    void marqueeHeight();
    void spin_data();
    void spin();
    void numbers_data();
    void numbers();
    void colors();
};

void TstElementMarkup::fontTag_data()
{
    QTest::addColumn<bool>("face");
    QTest::addColumn<bool>("color");
    QTest::addColumn<bool>("size");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("tag");
    // The face, colour and size are filled in below for every row, but only the include flags
    // decide which attributes are written. With none ticked the bare tag comes back.
    QTest::newRow("nothing included") << false << false << false << false << "<FONT>";
    // Attributes always come out in the order FACE, COLOR, SIZE. The builder adds the quotes
    // around the face, while the colour is written with the quotes it was stored with.
    QTest::newRow("all, in order") << true << true << true << false
                                   << "<FONT FACE=\"Times New Roman\" COLOR=\"FF00FF\" SIZE=-2>";
    // Lower case applies to the attribute values as well as the keywords, so the face and the hex
    // digits are lowered too.
    QTest::newRow("all, lower case") << true << true << true << true
                                     << "<font face=\"times new roman\" color=\"ff00ff\" size=-2>";
    QTest::newRow("colour only") << false << true << false << false << "<FONT COLOR=\"FF00FF\">";
}

void TstElementMarkup::fontTag()
{
    QFETCH(bool, face);
    QFETCH(bool, color);
    QFETCH(bool, size);
    QFETCH(bool, lower);
    QFETCH(QString, tag);
    FontSettings s;
    s.face = QStringLiteral("Times New Roman");
    // The colour is held in the form the dialog's label shows it, quotes included, and it is
    // copied into the tag unchanged.
    s.color = QStringLiteral("\"FF00FF\"");
    // These arguments give the text -2, as the rows' SIZE=-2 shows.
    s.size = FontSizeText(2, false, true);
    s.includeFace = face;
    s.includeColor = color;
    s.includeSize = size;
    QCOMPARE(BuildFontStartTag(s, lower), tag);
    // The end tag depends only on the case flag, never on which attributes were included.
    QCOMPARE(FontEndTag(lower), lower ? QStringLiteral("</font>") : QStringLiteral("</FONT>"));
}

void TstElementMarkup::baseFont_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("text");
    // At column 1 the tag starts the line itself. At any later column, 4 here, a line break is put
    // in front so the tag sits on a line of its own. A trailing break is added in both cases.
    QTest::newRow("column 1") << "3" << 1 << false << "<BASEFONT SIZE=3>\r\n";
    QTest::newRow("mid line") << "5" << 4 << false << "\r\n<BASEFONT SIZE=5>\r\n";
    // The size is neither trimmed nor checked: " 2x" goes in with its leading blank. Only the
    // keyword is lowered.
    QTest::newRow("lower, value as typed") << " 2x" << 1 << true << "<basefont size= 2x>\r\n";
}

void TstElementMarkup::baseFont()
{
    QFETCH(QString, size);
    QFETCH(int, column);
    QFETCH(bool, lower);
    QFETCH(QString, text);
    QCOMPARE(BuildBaseFontTag(size, column, lower), text);
}

void TstElementMarkup::rule_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("noShade");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("text");
    // A value is left out when it equals its default: size "1", width "100%", align 0, shading on.
    // With every value at its default the rule is just <HR>.
    QTest::newRow("defaults at line start") << "1" << "100%" << 0 << false << 1 << false << "<HR>\r\n";
    QTest::newRow("defaults mid line") << "1" << "100%" << 0 << false << 7 << false << "\r\n<HR>\r\n";
    QTest::newRow("width, left, no shade") << "1" << "50%" << 1 << true << 1 << false
                                           << "<HR WIDTH=50% ALIGN=LEFT NOSHADE>\r\n";
    QTest::newRow("size and right") << "4" << "100%" << 2 << false << 1 << false << "<HR SIZE=4 ALIGN=RIGHT>\r\n";
    // The default test compares text, not numbers, so "01" is written although it means 1. An
    // empty width is left out.
    QTest::newRow("01 is not 1") << "01" << "" << 0 << false << 1 << false << "<HR SIZE=01>\r\n";
    // Blanks are trimmed before the comparison with the defaults, so " 1 " and " 100% " still
    // count as defaults.
    QTest::newRow("blanks trimmed") << " 1 " << " 100% " << 0 << false << 1 << false << "<HR>\r\n";
    // Unlike the font tag, lower case here touches only the keywords. The typed "80PX" stays as it
    // was. Align 1 is LEFT and 2 is RIGHT.
    QTest::newRow("lower keywords, values as typed") << "3" << "80PX" << 1 << true << 1 << true
                                                     << "<hr size=3 width=80PX align=left noshade>\r\n";
}

void TstElementMarkup::rule()
{
    QFETCH(QString, size);
    QFETCH(QString, width);
    QFETCH(int, align);
    QFETCH(bool, noShade);
    QFETCH(int, column);
    QFETCH(bool, lower);
    QFETCH(QString, text);
    // Aggregate order: size, width, align index, no-shade flag.
    RuleSettings s{size, width, align, noShade};
    QCOMPARE(BuildRuleTag(s, column, lower), text);
}

void TstElementMarkup::marquee_data()
{
    QTest::addColumn<QList<int>>("included");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("tag");
    QTest::newRow("nothing") << QList<int>{} << false << "<MARQUEE>";
    // Only behaviour and alignment are set in the test. Every other value comes from
    // MarqueeSettings' own defaults, such as INFINITE for the loop.
    QTest::newRow("loop infinite") << QList<int>{UseLoop} << false << "<MARQUEE LOOP=INFINITE>";
    // The default background colour keeps its quotes in the tag.
    QTest::newRow("designed colour keeps its quotes")
        << QList<int>{UseBGColor} << false << "<MARQUEE BGCOLOR=\"C0C0C0\">";
    // Indices 9 down to 0 tick all ten boxes. The output order is fixed by the builder, not by the
    // order of ticking: BEHAVIOR, LOOP, SCROLLAMOUNT, SCROLLDELAY, DIRECTION, HEIGHT, WIDTH,
    // VSPACE, BGCOLOR, ALIGN.
    QTest::newRow("all ten, ticked backwards")
        << QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0} << false
        << "<MARQUEE BEHAVIOR=Alternate LOOP=INFINITE SCROLLAMOUNT=5 SCROLLDELAY=5 DIRECTION=LEFT HEIGHT=10% "
           "WIDTH=100% VSPACE=5 BGCOLOR=\"C0C0C0\" ALIGN=Middle>";
    // In contrast with the rule tag, lower case lowers the marquee's values too: Alternate becomes
    // alternate.
    QTest::newRow("lower case, values too") << QList<int>{UseBehavior, UseAlign} << true
                                            << "<marquee behavior=alternate align=middle>";
}

void TstElementMarkup::marquee()
{
    QFETCH(QList<int>, included);
    QFETCH(bool, lower);
    QFETCH(QString, tag);
    MarqueeSettings s;
    s.behavior = QStringLiteral("Alternate");
    s.alignment = QStringLiteral("Middle");
    // Each listed index switches on the matching slot of s.include. The Use… names used in the
    // rows are indices into the same array.
    for (int i : included)
        s.include[i] = true;
    QCOMPARE(BuildMarqueeStartTag(s, lower), tag);
    QCOMPARE(MarqueeEndTag(lower), lower ? QStringLiteral("</marquee>") : QStringLiteral("</MARQUEE>"));
}

void TstElementMarkup::marqueeHeight_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The height is a percentage kept between 1 and 100. A fraction is cut off (42.7 gives 42).
    // Text with no number, zero and negatives give 1. A 20-digit value gives 100 instead of
    // wrapping.
    QTest::newRow("above") << "150" << "100";
    QTest::newRow("zero") << "0" << "1";
    QTest::newRow("fraction") << "42.7" << "42";
    QTest::newRow("no number") << "abc" << "1";
    QTest::newRow("huge") << "99999999999999999999" << "100";
    QTest::newRow("negative") << "-5" << "1";
}

void TstElementMarkup::marqueeHeight()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(ClampMarqueeHeight(typed), kept);
}

void TstElementMarkup::spin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("result"); // -999: a beep
    // SpinStep reads the leading number, adds the step and returns the new value. It returns
    // nothing, which is the beep, when the value is already at the limit it is stepping towards.
    QTest::newRow("up inside") << "3" << 1 << 1 << 7 << 4;
    QTest::newRow("stops at 7") << "7" << 1 << 1 << 7 << -999;
    QTest::newRow("stops at 1") << "1" << -1 << 1 << 7 << -999;
    // A value outside the range that is stepped back towards it lands on the nearest bound: 12
    // stepped down gives 7, not 11. Likewise -4 stepped up gives 1.
    QTest::newRow("typed above comes back") << "12" << -1 << 1 << 7 << 7;
    QTest::newRow("typed below comes back") << "-4" << 1 << 1 << 7 << 1;
    // The loop count's floor is -1, so from 0 one step down reaches -1 and a further step beeps.
    QTest::newRow("loop floor -1") << "-1" << -1 << -1 << kSpinMax << -999;
    QTest::newRow("loop down to -1") << "0" << -1 << -1 << kSpinMax << -1;
    // The largest int stepped further up beeps rather than wrapping or being pulled back to
    // kSpinMax.
    QTest::newRow("never overflows") << "2147483647" << 1 << 1 << kSpinMax << -999;
    // A trailing % is ignored when reading: 95 plus a step of 10 gives 105.
    QTest::newRow("width by ten") << "95%" << 10 << 10 << kSpinMax << 105;
    QTest::newRow("width floor") << "10%" << -10 << 10 << kSpinMax << -999;
    // A step that would overshoot the bound stops on it: 15 minus 10 would be 5, so it holds at
    // 10. Only a value already at 10 beeps.
    QTest::newRow("width down held") << "15" << -10 << 10 << kSpinMax << 10;
    // Text with no leading number reads as 0, so one step up gives 1.
    QTest::newRow("text without number") << "abc" << 1 << 0 << kSpinMax << 1;
}

void TstElementMarkup::spin()
{
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, result);
    const std::optional<int> got = SpinStep(text, step, low, high);
    QCOMPARE(got.value_or(-999), result);
}

void TstElementMarkup::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("general");
    // LeadingValue skips leading blanks, takes a sign and a fraction, and stops at the first
    // character that cannot continue the number. With no number at the start, as in "x12" or "",
    // it gives 0. GeneralNumber prints whole values without a decimal part.
    QTest::newRow("whole") << "12" << 12.0 << "12";
    QTest::newRow("fraction") << "2.5abc" << 2.5 << "2.5";
    QTest::newRow("blanks and sign") << "  -3%" << -3.0 << "-3";
    QTest::newRow("none") << "x12" << 0.0 << "0";
    QTest::newRow("empty") << "" << 0.0 << "0";
}

void TstElementMarkup::numbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, general);
    QCOMPARE(LeadingValue(text), value);
    QCOMPARE(GeneralNumber(LeadingValue(text)), general);
}

void TstElementMarkup::colors()
{
    // ColorHex writes six upper-case hex digits, red first, with no quotes or #.
    QCOMPARE(ColorHex(QColor(255, 0, 0)), QStringLiteral("FF0000"));
    QCOMPARE(ColorHex(QColor(0, 0, 128)), QStringLiteral("000080"));
    // ColorFromHexText accepts surrounding quotes or a leading #, and lower-case digits. A short
    // value such as 80 is read as a number, so it fills only the last byte and gives (0, 0, 128).
    // Text that is not hex gives black.
    QCOMPARE(ColorFromHexText(QStringLiteral("\"FF0000\"")), QColor(255, 0, 0));
    QCOMPARE(ColorFromHexText(QStringLiteral("#00ff00")), QColor(0, 255, 0));
    QCOMPARE(ColorFromHexText(QStringLiteral("\"80\"")), QColor(0, 0, 128));
    QCOMPARE(ColorFromHexText(QStringLiteral("zz")), QColor(Qt::black));
}

void TstElementMarkup::faceNames_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("names");
    // A trailing bracketed foundry tag is cut off the family name.
    QTest::newRow("foundry tag dropped") << QStringList{"C059 [urw]", "DejaVu Sans"}
                                         << QStringList{"C059", "DejaVu Sans"};
    // Names are compared without regard to case after the tag is cut off. The first spelling seen
    // is kept and later repeats, such as "nimbus sans", are dropped.
    QTest::newRow("one name once, first come first")
        << QStringList{"Nimbus Sans [urw]", "Courier", "Nimbus Sans [UKWN]", "nimbus sans", "Courier"}
        << QStringList{"Nimbus Sans", "Courier"};
    // Only a bracketed part that ends the name after a blank is removed. In "Two [a] Tags [b]"
    // only the last tag goes, and names that merely contain brackets stay as they are.
    QTest::newRow("brackets that are no tag stay") << QStringList{"Odd]", "[Bracketed]", "Two [a] Tags [b]"}
                                                   << QStringList{"Odd]", "[Bracketed]", "Two [a] Tags"};
    // Empty and blank-only names are dropped.
    QTest::newRow("blank names left out") << QStringList{"", "  ", "Serif"} << QStringList{"Serif"};
}

void TstElementMarkup::faceNames()
{
    QFETCH(QStringList, families);
    QFETCH(QStringList, names);
    QCOMPARE(FontFaceNames(families), names);
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstElementMarkup)
#include "tst_elementmarkup.moc"
