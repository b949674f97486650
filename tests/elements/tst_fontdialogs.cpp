// The font, base font, rule and marquee windows as a user drives them: the
// tags they put into the document, their colour choices, spins and kept
// settings.

#include "EditorProgram.h"
#include "Document.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "ElementWidgets.h"
#include "frmBaseFont.h"
#include "frmFonts.h"
#include "frmHrule.h"
#include "frmMarquee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>

namespace {

// A test editor program that opens one document holding the given text and selection, then hands
// back that document's editor.
struct Program : EditorProgram {
    EditorControl *edit(const QString &text, int anchor, int caret = -1) { return open(text, anchor, caret)->Editor(); }
    // Queues with the test prompter the steps to run on the named modal dialog. This must be done
    // before the command that shows the dialog. The dialog's result, accepted or rejected, is
    // returned to the caller as the user's answer.
    void dialog(const char *name, std::function<void(QDialog &)> steps)
    {
        // The steps are captured by value because the prompter calls them later, after dialog()
        // has returned.
        f.prompter.expectDialog(QString::fromLatin1(name), [steps](QDialog &d) {
            steps(d);
            return d.result();
        });
    }
};

} // namespace

class TstFontDialogs : public QObject {
    Q_OBJECT
private slots:
    void fontTagsFirstUse_data();
    void fontTagsFirstUse();
    void modelessWindows_data();
    void modelessWindows();
    void fontWindow();
    void fontSizeByKeys_data();
    void fontSizeByKeys();
    void fontColorCancelChangesNothing();
    void fontLowerCase();
    void baseFont_data();
    void baseFont();
    void ruleFromMenu();
    void rulePaletteUsesKeptSettings();
    void ruleWidthSpin_data();
    void ruleWidthSpin();
    void marqueeLoopAndColour();
    void marqueeKeptAndHeight();
    void noDocumentInsertsNothing();
};

void TstFontDialogs::fontTagsFirstUse_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("right");
    QTest::newRow("menu item") << QString::fromLatin1(Cmd::Doc::mnuSpecialFontTags) << false;
    // A left click on the font tool button acts like the menu item and inserts tags straight away.
    QTest::newRow("tool button, left") << QString::fromLatin1(Cmd::Main::cmdTB2[1]) << false;
}

void TstFontDialogs::fontTagsFirstUse()
{
    QFETCH(QString, command);
    QFETCH(bool, right);
    Program p;
    // Anchor 2 and caret 6 select "word".
    EditorControl *e = p.edit(QStringLiteral("a word here"), 2, 6);
    QVERIFY(RunCommand(command, right));
    // On first use nothing is kept, so bare tags wrap the selection and no window opens.
    QCOMPARE(e->TextAll(), QStringLiteral("a <FONT>word</FONT> here"));
    // Without a selection the caret lands between the tags.
    e->setCaretOffset(0);
    QVERIFY(RunCommand(command, right));
    QCOMPARE(e->TextAll().left(13), QStringLiteral("<FONT></FONT>"));
    // Offset 6 is just past "<FONT>", between the new tags.
    QCOMPARE(e->CaretOffset(), 6);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstFontDialogs::modelessWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("window");
    QTest::newRow("font attributes item") << QString::fromLatin1(Cmd::Doc::mnuSpecialFontAttributes) << false
                                          << "frmFonts";
    // A right click on the same button opens the attribute window instead of inserting.
    QTest::newRow("font button, right") << QString::fromLatin1(Cmd::Main::cmdTB2[1]) << true << "frmFonts";
    QTest::newRow("background item") << QString::fromLatin1(Cmd::Doc::mnuCmdSetColors) << false << "frmColorSelect";
    QTest::newRow("background button") << QString::fromLatin1(Cmd::Main::cmdTB2[3]) << false << "frmColorSelect";
    QTest::newRow("rule button, right") << QString::fromLatin1(Cmd::Palette::cmdTag[0]) << true << "frmHrule";
}

void TstFontDialogs::modelessWindows()
{
    QFETCH(QString, command);
    QFETCH(bool, right);
    QFETCH(QString, window);
    Program p;
    p.edit(QStringLiteral("x"), 0);
    QVERIFY(RunCommand(command, right));
    QWidget *shown = nullptr;
    // Windows are found by object name among the visible top-level widgets. The last match wins.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == window && w->isVisible())
            shown = w;
    QVERIFY(shown);
    // A modeless window leaves the document usable, and the prompter records no question for it.
    QVERIFY(!static_cast<QDialog *>(shown)->isModal());
    QCOMPARE(p.f.prompter.asked().size(), 0);
    // Closing the window stops it from being found again in the next row.
    shown->close();
}

void TstFontDialogs::fontWindow()
{
    Program p;
    EditorControl *e = p.edit(QStringLiteral("word"), 0, 4);
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialFontAttributes)));
    frmFonts *w = frmFonts::Instance();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Font Attributes"));

    // Choosing a face from the list ticks its box; typing one would not.
    w->List1->setEditText(QStringLiteral("Arial"));
    QVERIFY(!w->chkIncludeFace->isChecked());
    emit w->List1->activated(0);
    w->List1->setEditText(QStringLiteral("Arial"));
    QVERIFY(w->chkIncludeFace->isChecked());

    // The next colour picker call returns red.
    p.f.prompter.expectColor(QColor(255, 0, 0));
    w->cmdColorSelect->click();
    // The label holds the quoted hex form that later goes into the tag. The include box is ticked
    // and the swatch is recoloured.
    QCOMPARE(w->lblColor->text(), QStringLiteral("\"FF0000\""));
    QVERIFY(w->chkIncludeColor->isChecked());
    QCOMPARE(w->Shape1->color(), QColor(255, 0, 0));

    // The size spin stops at 1 and at 7.
    for (int i = 0; i < 10; ++i)
        w->spnFontSize_Step(-1);
    QCOMPARE(w->txtFontSize->text(), QStringLiteral("1"));
    for (int i = 0; i < 10; ++i)
        w->spnFontSize_Step(1);
    QCOMPARE(w->txtFontSize->text(), QStringLiteral("7"));
    w->spnFontSize_Step(-1);
    w->spnFontSize_Step(-1);
    QVERIFY(w->chkIncludeSize->isChecked());

    // Plus and minus exclude each other; the last one ticked counts.
    w->chkFontMinus->click();
    w->chkFontPlus->click();
    QVERIFY(w->chkFontPlus->isChecked());
    QVERIFY(!w->chkFontMinus->isChecked());

    w->cmdOK->click();
    // The face is written quoted, the colour keeps the label's quotes, and SIZE=+5 comes from the
    // plus box and the spin.
    QCOMPARE(e->TextAll(), QStringLiteral("<FONT FACE=\"Arial\" COLOR=\"FF0000\" SIZE=+5>word</FONT>"));
    // QTRY_VERIFY keeps processing events until the window has gone, since it need not vanish at
    // once.
    QTRY_VERIFY(!frmFonts::Instance());

    // Opened again in the same run it shows what was applied.
    frmFonts *again = frmFonts::ShowWindow();
    QCOMPARE(again->List1->currentText(), QStringLiteral("Arial"));
    QCOMPARE(again->lblColor->text(), QStringLiteral("\"FF0000\""));
    QCOMPARE(again->Shape1->color(), QColor(255, 0, 0));
    QCOMPARE(again->txtFontSize->text(), QStringLiteral("5"));
    QVERIFY(again->chkFontPlus->isChecked() && !again->chkFontMinus->isChecked());
    QVERIFY(again->chkIncludeFace->isChecked() && again->chkIncludeColor->isChecked());
    // Close keeps edits too.
    again->chkIncludeFace->setChecked(false);
    again->cmdClose->click();
    QTRY_VERIFY(!frmFonts::Instance());
    QVERIFY(!fontDialogState().kept.includeFace);
}

void TstFontDialogs::fontSizeByKeys_data()
{
    QTest::addColumn<QString>("typed"); // typed into the size first ("": nothing)
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("size");
    const int U = Qt::Key_Up, D = Qt::Key_Down;
    // The size starts at 3, so two ups give 5. From 3, four downs stop at 1. Six ups stop at 7,
    // and one down then gives 6.
    QTest::newRow("up twice") << QString() << QList<int>{U, U} << "5";
    QTest::newRow("down past 1") << QString() << QList<int>{D, D, D, D} << "1";
    QTest::newRow("up past 7, then down") << QString() << QList<int>{U, U, U, U, U, U, D} << "6";
    QTest::newRow("typed, then stepped") << "2" << QList<int>{U} << "3";
}

// The size without a mouse: Tab reaches it, it has a name, the arrow keys
// step it as the arrow buttons do, and Enter applies what it shows.
void TstFontDialogs::fontSizeByKeys()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, size);
    Program p;
    EditorControl *e = p.edit(QStringLiteral("word"), 0, 4);
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialFontAttributes)));
    frmFonts *w = frmFonts::Instance();
    QVERIFY(w);
    // Keys go to the active window, so the test waits until the new window has focus.
    QTRY_COMPARE(QApplication::activeWindow(), w);
    // At most 20 Tabs guard against a focus chain that never reaches the box. The comparison below
    // then fails instead of looping forever.
    for (int i = 0; i < 20 && QApplication::focusWidget() != w->txtFontSize; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->txtFontSize);
    QCOMPARE(w->txtFontSize->accessibleName(), QStringLiteral("SIZE"));
    if (!typed.isEmpty()) {
        // Ctrl+A selects the current size so the typed text replaces it.
        QTest::keyClick(w->txtFontSize, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtFontSize, typed + QStringLiteral("9x")); // only one size 1 to 7 goes in
        // Only the typed digit is accepted; the extra "9x" is refused.
        QCOMPARE(w->txtFontSize->text(), typed);
    }
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(w->txtFontSize->text(), size);
    QVERIFY(w->chkIncludeSize->isChecked());
    // Return reaches the default button and applies the size the box shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(e->TextAll(), QStringLiteral("<FONT SIZE=") + size + QStringLiteral(">word</FONT>"));
    QTRY_VERIFY(!frmFonts::Instance());
}

void TstFontDialogs::fontColorCancelChangesNothing()
{
    Program p;
    p.edit(QString(), 0);
    frmFonts *w = frmFonts::ShowWindow();
    // A null colour answers as if the picker were cancelled.
    p.f.prompter.expectColor(std::nullopt);
    w->cmdColorSelect->click();
    // A cancel leaves the black default label and does not tick the box.
    QCOMPARE(w->lblColor->text(), QStringLiteral("\"000000\""));
    QVERIFY(!w->chkIncludeColor->isChecked());

    // Expectations are used in order: the first click gets navy and the second is cancelled.
    p.f.prompter.expectColor(QColor(0, 0, 128)).expectColor(std::nullopt);
    w->cmdColorSelect->click();
    w->chkIncludeColor->setChecked(false);
    // The second, cancelled choice neither restores the tick nor changes the label, which keeps
    // navy.
    w->cmdColorSelect->click();
    QCOMPARE(w->lblColor->text(), QStringLiteral("\"000080\""));
    QVERIFY(!w->chkIncludeColor->isChecked());
    // Both queued answers were used.
    QCOMPARE(p.f.prompter.pending(), 0);
    w->close();
}

void TstFontDialogs::fontLowerCase()
{
    Program p;
    p.f.ctx.settings.LowerCaseFlag = true;
    EditorControl *e = p.edit(QStringLiteral("x"), 0, 1);
    // The kept settings live outside the window, so writing them here sets up what the tags
    // command builds from.
    FontSettings &k = fontDialogState().kept;
    k.face = QStringLiteral("Times New Roman");
    k.color = QStringLiteral("\"FF00FF\"");
    k.includeFace = k.includeColor = true;
    // The tags command builds from the kept settings without opening the window. The lower-case
    // setting lowers the face and hex digits as well.
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialFontTags)));
    QCOMPARE(e->TextAll(), QStringLiteral("<font face=\"times new roman\" color=\"ff00ff\">x</font>"));
}

void TstFontDialogs::baseFont_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("result");
    // The selected "old" is replaced by the tag and its break. The old line break stays, which
    // gives the blank line.
    QTest::newRow("column 1 replaces the selection") << "old\r\nrest" << 0 << 3 << "<BASEFONT SIZE=3>\r\n\r\nrest";
    // A backward selection gives the same text, so the earlier of anchor and caret is used.
    QTest::newRow("selected backwards") << "old\r\nrest" << 3 << 0 << "<BASEFONT SIZE=3>\r\n\r\nrest";
    // The caret ends a non-empty line, so a line break goes before the tag.
    QTest::newRow("mid line") << "abc" << 3 << 3 << "abc\r\n<BASEFONT SIZE=3>\r\n";
    // "bc" is replaced. The selection starts at column 2, so the tag is again put on its own line.
    QTest::newRow("selection from mid line") << "abcd" << 1 << 3 << "a\r\n<BASEFONT SIZE=3>\r\nd";
}

void TstFontDialogs::baseFont()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, result);
    Program p;
    EditorControl *e = p.edit(text, anchor, caret);
    // The dialog's default size is 3.
    p.dialog("frmBaseFont", [](QDialog &d) { static_cast<frmBaseFont &>(d).cmdOK->click(); });
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSetBaseFont)));
    QCOMPARE(e->TextAll(), result);

    // Close keeps what was typed; the spin stops at 7 and holds a typed 12 to 7.
    p.dialog("frmBaseFont", [](QDialog &d) {
        auto &b = static_cast<frmBaseFont &>(d);
        b.txtFontSize->setText(QStringLiteral("12"));
        b.spnFontSize->down();
        QCOMPARE(b.txtFontSize->text(), QStringLiteral("7"));
        b.spnFontSize->up();
        QCOMPARE(b.txtFontSize->text(), QStringLiteral("7"));
        b.cmdClose->click();
    });
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSetBaseFont)));
    // Reopening shows the 7 kept by Close. reject() then cancels, so nothing is inserted and the
    // text stays as the first run left it.
    p.dialog("frmBaseFont", [](QDialog &d) {
        QCOMPARE(static_cast<frmBaseFont &>(d).txtFontSize->text(), QStringLiteral("7"));
        d.reject();
    });
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSetBaseFont)));
    QCOMPARE(e->TextAll(), result);
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstFontDialogs::ruleFromMenu()
{
    Program p;
    EditorControl *e = p.edit(QString(), 0);
    p.dialog("frmHrule", [](QDialog &d) {
        auto &r = static_cast<frmHrule &>(d);
        QCOMPARE(r.windowTitle(), QStringLiteral("Horizontal Rule"));
        r.txtRuleWidth->setText(QStringLiteral("50%"));
        // Alignment button 1 is LEFT.
        r.optAlign[1]->click();
        r.chkNoShade->click();
        r.cmdOK->click();
    });
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuHorizontalLine)));
    QCOMPARE(e->TextAll(), QStringLiteral("<HR WIDTH=50% ALIGN=LEFT NOSHADE>\r\n"));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstFontDialogs::rulePaletteUsesKeptSettings()
{
    Program p;
    // Anchor 4 is the end of "text", so the rule goes on a new line after it.
    EditorControl *e = p.edit(QStringLiteral("text"), 4);
    // First use without the window: the designed values, on a line of its own.
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Palette::cmdTag[0])));
    QCOMPARE(e->TextAll(), QStringLiteral("text\r\n<HR>\r\n"));

    // The right button opens the window modelessly; edits not applied are
    // put back before a left click inserts.
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Palette::cmdTag[0]), true));
    // Modeless() gives the open modeless window, or null once it has closed.
    frmHrule *w = frmHrule::Modeless();
    QVERIFY(w && w->isVisible() && !w->isModal());
    w->txtRuleSize->setText(QStringLiteral("4"));
    // OK inserts at the caret, closes the window and keeps size 4 for later left clicks.
    w->cmdOK->click();
    QTRY_VERIFY(!frmHrule::Modeless());
    QCOMPARE(e->TextAll(), QStringLiteral("text\r\n<HR>\r\n<HR SIZE=4>\r\n"));

    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Palette::cmdTag[0]), true));
    w = frmHrule::Modeless();
    QCOMPARE(w->txtRuleSize->text(), QStringLiteral("4"));
    // The 9 is typed but not applied. A left click puts the window back to the kept 4 and inserts
    // with 4.
    w->txtRuleSize->setText(QStringLiteral("9"));
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Palette::cmdTag[0])));
    QCOMPARE(w->txtRuleSize->text(), QStringLiteral("4"));
    QVERIFY(e->TextAll().endsWith(QLatin1String("<HR SIZE=4>\r\n<HR SIZE=4>\r\n")));
    w->close();
}

void TstFontDialogs::ruleWidthSpin_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("step"); // +1 up, -1 down
    QTest::addColumn<QString>("shown");
    // The width steps by 10 with a floor of 10. A % suffix is carried over and a bare number stays
    // bare. 10% stepped down and 99999 stepped up are both left unchanged.
    QTest::newRow("percent kept") << "100%" << -1 << "90%";
    QTest::newRow("bare number stays bare") << "55" << 1 << "65";
    QTest::newRow("floor at 10") << "10%" << -1 << "10%";
    QTest::newRow("no overflow") << "99999" << 1 << "99999";
}

void TstFontDialogs::ruleWidthSpin()
{
    QFETCH(QString, typed);
    QFETCH(int, step);
    QFETCH(QString, shown);
    Program p;
    // The rule window can be shown directly without a document, for testing its spin alone.
    ShowRuleWindow();
    frmHrule *w = frmHrule::Modeless();
    w->txtRuleWidth->setText(typed);
    // Emitting the spin's signals does what clicking its arrows would.
    if (step > 0)
        emit w->spnRuleWidth->up();
    else
        emit w->spnRuleWidth->down();
    QCOMPARE(w->txtRuleWidth->text(), shown);
    w->close();
}

void TstFontDialogs::marqueeLoopAndColour()
{
    Program p;
    EditorControl *e = p.edit(QStringLiteral("news"), 0, 4);
    p.dialog("frmMarquee", [&p](QDialog &d) {
        auto &m = static_cast<frmMarquee &>(d);
        // The loop box starts disabled. Clicking the infinite-loop box enables it and ticks the
        // use box for LOOP.
        QVERIFY(!m.txtLoop->isEnabled());
        m.chkInfiniteLoop->click();
        QVERIFY(m.txtLoop->isEnabled() && m.chkUse[UseLoop]->isChecked());
        // Ten steps down stop at the loop floor of -1.
        for (int i = 0; i < 10; ++i)
            emit m.spnLoop->down();
        QCOMPARE(m.txtLoop->text(), QStringLiteral("-1"));
        // Cancel in the colour dialog changes nothing; a choice is written bare.
        p.f.prompter.expectColor(std::nullopt);
        m.cmdColorSelect->click();
        QVERIFY(!m.chkUse[UseBGColor]->isChecked());
        QCOMPARE(m.lblColor->text(), QStringLiteral("\"C0C0C0\""));
        // A picked colour ticks the background use box and is written into the tag without quotes.
        p.f.prompter.expectColor(QColor(255, 0, 0));
        m.cmdColorSelect->click();
        // Alignment button 1 is Middle.
        m.optAlign[1]->click();
        m.cmdOK->click();
    });
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialMarquee)));
    QCOMPARE(e->TextAll(), QStringLiteral("<MARQUEE LOOP=-1 BGCOLOR=FF0000 ALIGN=Middle>news</MARQUEE>"));
    // The apply-only item builds from what was kept.
    e->setCaretOffset(0);
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialMarqueetags)));
    QVERIFY(e->TextAll().startsWith(QLatin1String("<MARQUEE LOOP=-1 BGCOLOR=FF0000 ALIGN=Middle></MARQUEE>")));
    QVERIFY(p.f.prompter.unexpected().isEmpty());
}

void TstFontDialogs::marqueeKeptAndHeight()
{
    Program p;
    EditorControl *e = p.edit(QString(), 0);
    p.dialog("frmMarquee", [](QDialog &d) {
        auto &m = static_cast<frmMarquee &>(d);
        // Leaving the height box clamps it to 1–100 and cuts off any fraction, the same as
        // ClampMarqueeHeight.
        for (const auto &[typed, kept] : {std::pair{"150", "100"}, {"0", "1"}, {"42.7", "42"}}) {
            m.txtHeight->setText(QString::fromLatin1(typed));
            m.txtHeight_LostFocus();
            QCOMPARE(m.txtHeight->text(), QString::fromLatin1(kept));
        }
        // Editing the scroll amount and choosing behaviour button 2 (Alternate) tick their use
        // boxes. The scroll amount is later written as typed, 2.5.
        m.txtScrollAmount->setText(QStringLiteral("2.5"));
        m.optBehavior[2]->click();
        // Spins stop at their limits and never overflow.
        m.txtVspace->setText(QStringLiteral("2147483647"));
        // At the largest int, up beeps and leaves the text. Down pulls the value back to kSpinMax
        // without wrapping.
        emit m.spnVspace->up();
        QCOMPARE(m.txtVspace->text(), QStringLiteral("2147483647"));
        emit m.spnVspace->down();
        QCOMPARE(m.txtVspace->text(), QString::number(kSpinMax));
        // Unticking VSPACE leaves it out of the kept settings.
        m.chkUse[UseVspace]->setChecked(false);
        // Close inserts nothing, but it still keeps every edit made above.
        m.cmdClose->click();
    });
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialMarquee)));
    QVERIFY(e->TextAll().isEmpty());
    p.dialog("frmMarquee", [](QDialog &d) {
        auto &m = static_cast<frmMarquee &>(d);
        QCOMPARE(m.txtHeight->text(), QStringLiteral("42"));
        QVERIFY(m.optBehavior[2]->isChecked());
        QVERIFY(m.chkUse[UseBehavior]->isChecked() && m.chkUse[UseHeight]->isChecked());
        QVERIFY(!m.chkUse[UseVspace]->isChecked() && !m.chkUse[UseLoop]->isChecked());
        // No colour was picked, so the swatch still shows the silver default.
        QCOMPARE(m.Shape1->color(), QColor(0xC0, 0xC0, 0xC0));
        m.cmdOK->click();
    });
    QVERIFY(RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialMarquee)));
    // Only the ticked attributes appear, in the builder's fixed order.
    QCOMPARE(e->TextAll(),
             QStringLiteral("<MARQUEE BEHAVIOR=Alternate SCROLLAMOUNT=2.5 HEIGHT=42%></MARQUEE>"));
}

void TstFontDialogs::noDocumentInsertsNothing()
{
    Program p;
    // With no document open the three commands do nothing. They open no window and ask nothing, so
    // their results are not checked.
    for (const char *id : {Cmd::Doc::mnuSpecialFontTags, Cmd::Doc::mnuSpecialMarqueetags, Cmd::Palette::cmdTag[0]})
        RunCommand(QString::fromLatin1(id));
    QVERIFY(p.f.prompter.asked().isEmpty());
    QCOMPARE(p.windows(), 0);
}

// QTEST_MAIN supplies main(), and the .moc include is needed for the Q_OBJECT class declared in
// this file.
QTEST_MAIN(TstFontDialogs)
#include "tst_fontdialogs.moc"
