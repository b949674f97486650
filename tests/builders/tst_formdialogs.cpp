// The form palette and the form dialogs in the running program: left and
// right clicks, the dialogs' couplings and kept settings, the item windows
// and the sample form question.

#include "EditorProgram.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "frmButtonInput.h"
#include "frmChoiceTags.h"
#include "frmFormInput.h"
#include "frmFormTemplate.h"
#include "frmFormTools.h"
#include "frmListItem.h"
#include "frmSelectionListInput.h"
#include "frmTextInput.h"
#include "modUtilities.h"
#include "modFormTags.h"
#include "modShutdown.h"
#include "modToolWindows.h"
#include "DocumentRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <QMainWindow>

namespace {

// Wraps the running program with helpers that reach the form palette and its dialogs; each test
// builds its own instance, so settings and loaded windows from one test do not carry into the
// next.
struct Program : EditorProgram {
    frmFormTools *palette()
    {
        // The Forms command is run on every call, so asking for the palette also loads and raises
        // it; the cast gives null if the window by that name is missing or of another class.
        RunCommand(QString::fromLatin1(Cmd::Main::cmdForms));
        return qobject_cast<frmFormTools *>(ToolWindow(QStringLiteral("frmFormTools")));
    }
    // qobject_cast yields null when no tool window of that name is loaded or when it is not a T,
    // so callers can use the result both to reach a dialog and to test that it exists.
    template <class T> T *dialog(const QString &name) { return qobject_cast<T *>(ToolWindow(name)); }
    // The document's text after a palette click.
    QString click(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        // A left click inserts at once, while a right click only opens the button's dialog; either
        // way the returned text lets a test see what the click changed.
        palette()->cmdForm_MouseUp(index, button);
        // With no active document the click has nowhere to insert, so an empty string is returned
        // instead of dereferencing a null pointer.
        Document *w = ActiveDocument();
        return w ? w->Editor()->TextAll() : QString();
    }
};

// Unlike Program::click, this and caret() dereference the active document without checking, so
// they are only called after a document has been opened.
QString text() { return ActiveDocument()->Editor()->TextAll(); }
int caret() { return ActiveDocument()->Editor()->CaretOffset(); }

// An item window handler: types the text, sets Selected and presses OK.
std::function<int(QDialog &)> typeItem(const QString &item, bool selected)
{
    // Item and selected are captured by value because the prompter runs the handler later, when
    // the add or modify window opens, after typeItem has returned.
    return [item, selected](QDialog &d) {
        // The prompter hands over a plain QDialog; both the add and the modify window are treated
        // as frmListItem here.
        auto &w = static_cast<frmListItem &>(d);
        w.txtListItem->setText(item);
        w.chkDefault->setChecked(selected);
        w.cmdOK_Click();
        // The window's own result is passed back, so a handler reports Accepted only when OK
        // really closed the window.
        return w.result();
    };
}

// Sends a focus-out event straight to the box so its check on leaving runs without a real focus
// change between widgets.
void leaveBox(QLineEdit *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

} // namespace

class TestFormDialogs : public QObject {
    Q_OBJECT

private slots:
    void paletteFormBeforeDialog_data();
    void paletteFormBeforeDialog();
    void paletteWithoutDocument();
    void rightClickOpensDialog_data();
    void rightClickOpensDialog();
    void specialMenuOpensDialogs();
    void eachButtonDialogKeepsItsKind();
    void textBoxCouplings();
    void textBoxApplyAndKeep();
    void textBoxNumbersBelowOne();
    void selectionListItems();
    void selectionListBlankItemAndClear();
    void choiceCaptionLeftAndValueCopy_data();
    void choiceCaptionLeftAndValueCopy();
    void buttonDialogStartsAfresh();
    void sampleButtonWidth_data();
    void sampleButtonWidth();
    void foldingAndAdvanced();
    void formTemplate();
    void paletteKeepsItsPlace();
    void exitKeepsPaletteForNextStart();
};

void TestFormDialogs::paletteFormBeforeDialog_data()
{
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper") << false << "<FORM METHOD=\"POST\" ACTION=\"\">\r\nHello</FORM>\r\n";
    QTest::newRow("lower") << true << "<form method=\"post\" action=\"\">\r\nHello</form>\r\n";
}

// Runs once per data row; the row's flag sets the keyword case before the click.
void TestFormDialogs::paletteFormBeforeDialog()
{
    QFETCH(bool, lower);
    Program x;
    x.f.ctx.settings.LowerCaseFlag = lower;
    // The document holds Hello with all five characters selected, so the left click wraps the
    // selection in the form tags.
    x.open(QStringLiteral("Hello"), 0, 5);
    QTEST(x.click(0), "expected");
    // Loaded to apply, but not shown.
    auto *form = x.dialog<frmFormInput>(QStringLiteral("frmFormInput"));
    QVERIFY(form);
    QVERIFY(!form->isVisible());

    // Nothing selected: the caret lands on the end tag's line after an empty line.
    x.open();
    // A new empty document exercises the no-selection branch of the same left click.
    const QString empty = x.click(0);
    // Everything from the caret onward is just the end tag and its line break, so the caret sits
    // at the start of that line.
    QCOMPARE(empty.mid(caret()), lower ? QStringLiteral("</form>\r\n") : QStringLiteral("</FORM>\r\n"));
    QVERIFY(empty.left(caret()).endsWith(QStringLiteral("\r\n\r\n")));
    // No message box was raised by either left click.
    QVERIFY(x.f.prompter.unexpected().isEmpty());
}

// Every one of the seven palette buttons must refuse to insert when no document is open.
void TestFormDialogs::paletteWithoutDocument()
{
    Program x;
    frmFormTools *palette = x.palette();
    QVERIFY(palette);
    for (int i = 0; i < 7; ++i)
        x.f.prompter.expectMessage(QStringLiteral("edit window must be open"), Answer::Cancel);
    for (int i = 0; i < 7; ++i)
        palette->cmdForm_MouseUp(i, Qt::LeftButton);
    // Zero pending answers shows that each of the seven queued messages was shown, one per click.
    QCOMPARE(x.f.prompter.pending(), 0);
    QVERIFY(!ActiveDocument());
    // No dialog was loaded for it.
    QVERIFY(!ToolWindow(QStringLiteral("frmFormInput")));

    // A dialog's Apply asks the same and inserts nothing.
    palette->cmdForm_MouseUp(1, Qt::RightButton);
    x.f.prompter.expectMessage(QStringLiteral("edit window must be open"), Answer::Cancel);
    x.dialog<frmTextInput>(QStringLiteral("frmTextInput"))->cmdOK_Click();
    QCOMPARE(x.f.prompter.pending(), 0);
    QVERIFY(x.f.prompter.unexpected().isEmpty());
}

// Maps each palette index to the dialog's object name and its window title.
void TestFormDialogs::rightClickOpensDialog_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("form") << 0 << "frmFormInput" << "Form";
    QTest::newRow("text box") << 1 << "frmTextInput" << "Text Box";
    QTest::newRow("radio") << 2 << "frmRadioButtonTags" << "Radio Button";
    QTest::newRow("check box") << 3 << "frmCheckBoxTags" << "Check Box";
    QTest::newRow("selection list") << 4 << "frmSelectionListInput" << "Selection List";
    QTest::newRow("submit") << 5 << "frmAddSubmitButton" << "\"Submit\" Button";
    QTest::newRow("reset") << 6 << "frmAddCommandButton" << "\"Reset\" Button";
}

void TestFormDialogs::rightClickOpensDialog()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    Program x;
    x.open(QStringLiteral("keep"));
    // A right click only opens the dialog; the document text stays as it was.
    QCOMPARE(x.click(index, Qt::RightButton), QStringLiteral("keep"));
    QWidget *w = ToolWindow(name);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QTEST(w->windowTitle(), "caption");
    // Each dialog is parented to the main window rather than to the palette, which is why it
    // outlives the palette below.
    QCOMPARE(w->parentWidget(), static_cast<QWidget *>(x.main));
    // The status line tells what each button does.
    QVERIFY(frmFormTools::StatusText(index).startsWith(QStringLiteral("Left Button: Insert ")));
    // Closing the palette leaves the dialog open.
    x.palette()->close();
    QVERIFY(!ToolWindow(QStringLiteral("frmFormTools")));
    QCOMPARE(ToolWindow(name), w);
}

// The Special menu reaches the same dialogs as the palette; the Reset and Submit entries also set
// the shared button kind.
void TestFormDialogs::specialMenuOpensDialogs()
{
    Program x;
    x.open();
    RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialResetButton));
    QCOMPARE(formTags().ButtonKind, QStringLiteral("RESET"));
    QVERIFY(ToolWindow(QStringLiteral("frmAddCommandButton"))->isVisible());
    RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialSubmitButton));
    QCOMPARE(formTags().ButtonKind, QStringLiteral("SUBMIT"));
    RunCommand(QString::fromLatin1(Cmd::Doc::mnuSpecialSelectionList));
    QVERIFY(ToolWindow(QStringLiteral("frmSelectionListInput"))->isVisible());
    RunCommand(QString::fromLatin1(Cmd::Doc::mnuCmdFormsAidlet));
    QVERIFY(ToolWindow(QStringLiteral("frmFormTools"))->isVisible());
    // Opening the palette from the menu is recorded in the settings as visible.
    QVERIFY(x.f.ctx.settings.FormToolsVisible);
}

// The Reset dialog must keep inserting RESET even after a Submit left click has set the shared
// button kind to SUBMIT.
void TestFormDialogs::eachButtonDialogKeepsItsKind()
{
    Program x;
    x.open();
    x.click(6, Qt::RightButton); // the Reset dialog is open
    const QString afterSubmit = x.click(5);
    QCOMPARE(afterSubmit, QStringLiteral("<INPUT TYPE=\"SUBMIT\" VALUE=\"Submit\"> \r\n"));
    x.dialog<frmButtonInput>(QStringLiteral("frmAddCommandButton"))->cmdOK_Click();
    QCOMPARE(text(), afterSubmit + QStringLiteral("<INPUT TYPE=\"RESET\" VALUE=\"Reset\"> \r\n"));
}

// The dialog is loaded but not shown, so visibility is checked relative to the advanced panel
// instead of on screen.
void TestFormDialogs::textBoxCouplings()
{
    Program x;
    auto *d = frmTextInput::Load();
    // Type 1 is the multi-line kind, which shows the multi-line frame and hides the single-line
    // one.
    d->optTextInputType[1]->setChecked(true);
    QVERIFY(d->fraMultiLine->isVisibleTo(d->advancedPanel()));
    QVERIFY(!d->fraSingleLine->isVisibleTo(d->advancedPanel()));
    // Ticking Hidden forces the single-line type back on.
    d->chkHidden->setChecked(true);
    QVERIFY(d->optTextInputType[0]->isChecked());
    QVERIFY(d->fraSingleLine->isVisibleTo(d->advancedPanel()));
    // Password and Hidden exclude each other: ticking Password clears Hidden.
    d->chkPassword->setChecked(true);
    QVERIFY(!d->chkHidden->isChecked());

    // The caption becomes the variable name while the box is ticked, unless it is blank.
    d->txtCaption->setText(QStringLiteral("Email"));
    // Ticking the box copies the caption across at once, without waiting for the caption box to be
    // left.
    d->chkVariableAsCaption->setChecked(true);
    QCOMPARE(d->txtVariableName->text(), QStringLiteral("Email"));
    d->txtCaption->setText(QStringLiteral("   "));
    // setText does not emit editingFinished, so the signal is raised by hand to act as leaving the
    // caption box; a blank caption leaves the name as Email.
    emit d->txtCaption->editingFinished();
    QCOMPARE(d->txtVariableName->text(), QStringLiteral("Email"));
    d->txtCaption->setText(QStringLiteral("Phone"));
    emit d->txtCaption->editingFinished();
    QCOMPARE(d->txtVariableName->text(), QStringLiteral("Phone"));
}

// Apply inserts into the open document; Close then keeps the dialog's values for the next load and
// for later palette clicks.
void TestFormDialogs::textBoxApplyAndKeep()
{
    Program x;
    x.open();
    x.click(1, Qt::RightButton);
    auto *d = x.dialog<frmTextInput>(QStringLiteral("frmTextInput"));
    d->txtVariableName->setText(QStringLiteral("user"));
    d->txtCaption->setText(QStringLiteral("Name: "));
    d->cmdOK_Click();
    QCOMPARE(text(), QStringLiteral("Name: <INPUT TYPE=\"TEXT\" NAME=\"user\" SIZE=\"20\"><BR>\r\n"));
    // The caret goes back by the length of the end-of-line mark and line break: "<BR>" is 4 plus 2
    // for the line break gives 6, leaving the caret just after the input tag.
    QCOMPARE(caret(), int(text().size()) - 6);

    // Close turns a width and height of 0 into their defaults; the next load shows them.
    d->optTextInputType[1]->setChecked(true);
    // A width of 0 and a height that is not a number are both replaced by the defaults on Close:
    // 20 and 3.
    d->txtInputWidth->setText(QStringLiteral("0"));
    d->txtInputHeight->setText(QStringLiteral("abc"));
    d->cmdClose_Click();
    // Close unloads the dialog, so the next Load builds a new window from what was kept.
    QVERIFY(!ToolWindow(QStringLiteral("frmTextInput")));
    d = frmTextInput::Load();
    QCOMPARE(d->txtInputWidth->text(), QStringLiteral("20"));
    QCOMPARE(d->txtInputHeight->text(), QStringLiteral("3"));
    QCOMPARE(d->txtVariableName->text(), QStringLiteral("user"));
    QVERIFY(d->optTextInputType[1]->isChecked());

    // A palette click uses what the dialog keeps: a text area now.
    x.open();
    // A left click uses the kept state: the multi-line type, name user, caption, 3 rows and 20
    // columns.
    QCOMPARE(x.click(1), QStringLiteral("Name: <TEXTAREA NAME=\"user\" ROWS=\"3\" COLS=\"20\"></TEXTAREA><BR>\r\n"));
}

// Leaving a size box with a value below 1 raises an error; text that starts with a number does
// not.
void TestFormDialogs::textBoxNumbersBelowOne()
{
    Program x;
    auto *d = frmTextInput::Load();
    // The height message is queued first because the height box is left first; the prompter
    // matches them in order.
    x.f.prompter.expectMessage(QStringLiteral("Text height cannot be less than 1"));
    x.f.prompter.expectMessage(QStringLiteral("Text width cannot be less than 1"));
    d->txtInputHeight->setText(QStringLiteral("0"));
    leaveBox(d->txtInputHeight);
    d->txtInputWidth->setText(QStringLiteral("-2"));
    leaveBox(d->txtInputWidth);
    // "5 chars" raises no message, which is why only two messages are queued for three box leaves.
    d->txtInputWidth->setText(QStringLiteral("5 chars"));
    leaveBox(d->txtInputWidth);
    QCOMPARE(x.f.prompter.pending(), 0);
    QVERIFY(x.f.prompter.unexpected().isEmpty());
    // The first message shown is titled Form Aidlet with the critical icon.
    QCOMPARE(x.f.prompter.asked().first().title, QStringLiteral("Form Aidlet"));
    QCOMPARE(x.f.prompter.asked().first().icon, MsgIcon::Critical);
}

// Items are added through the add window, changed through the modify window, and written in list
// order with the selected flag.
void TestFormDialogs::selectionListItems()
{
    Program x;
    x.open();
    x.click(4, Qt::RightButton);
    auto *d = x.dialog<frmSelectionListInput>(QStringLiteral("frmSelectionListInput"));
    // The three add windows are answered in the order they were queued: Red, Green, Blue.
    x.f.prompter.expectDialog(QStringLiteral("frmAddListItem"), typeItem(QStringLiteral("Red"), false));
    x.f.prompter.expectDialog(QStringLiteral("frmAddListItem"), typeItem(QStringLiteral("Green"), false));
    x.f.prompter.expectDialog(QStringLiteral("frmAddListItem"), typeItem(QStringLiteral("Blue"), false));
    for (int i = 0; i < 3; ++i)
        d->cmdAddItem_Click();
    // Modify acts on the current row; row 1 is Green.
    d->lstButtons->setCurrentRow(1);
    // The handler rejects when the window did not open filled with Green and unticked, which would
    // leave the item unchanged and fail the next check.
    x.f.prompter.expectDialog(QStringLiteral("frmModifyListItem"), [](QDialog &dialog) {
        auto &w = static_cast<frmListItem &>(dialog);
        // The window shows the item it changes.
        if (w.txtListItem->text() != QLatin1String("Green") || w.chkDefault->isChecked())
            return int(QDialog::Rejected);
        w.chkDefault->setChecked(true);
        w.cmdOK_Click();
        return w.result();
    });
    d->cmdModify_Click();
    // A selected item shows two blanks and the [selected] mark after its text.
    QCOMPARE(d->lstButtons->item(1)->text(), QStringLiteral("Green  [selected]"));
    d->txtCaption->setText(QStringLiteral("Pick"));
    d->txtVariableName->setText(QStringLiteral("colour"));
    // A line count of 0 still writes SIZE="1", as the expected text below shows.
    d->txtNumberOfLines->setText(QStringLiteral("0"));
    d->cmdOK_Click();
    QCOMPARE(text(), QStringLiteral("Pick<BR>\r\n<SELECT NAME=\"colour\" SIZE=\"1\">\r\n    <OPTION>Red\r\n"
                                    "    <OPTION SELECTED>Green\r\n    <OPTION>Blue\r\n</SELECT><P>\r\n"));

    // Removing the middle item keeps the others in order with their flags.
    d->lstButtons->setCurrentRow(1);
    // Removing row 1 drops Green and keeps Red before Blue.
    d->cmdRemove_Click();
    QCOMPARE(d->lstButtons->count(), 2);
    x.open();
    // A left click on the selection list button uses the dialog's current items, caption and name.
    QCOMPARE(x.click(4), QStringLiteral("Pick<BR>\r\n<SELECT NAME=\"colour\" SIZE=\"1\">\r\n    <OPTION>Red\r\n"
                                        "    <OPTION>Blue\r\n</SELECT><P>\r\n"));

    // After an Apply the names come back at the next load, the items do not.
    d->close();
    d = frmSelectionListInput::Load();
    QCOMPARE(d->lstButtons->count(), 0);
    // The shared item list is empty as well, not only the list box.
    QCOMPARE(formTags().ListItems.count(), 0);
    QCOMPARE(d->txtVariableName->text(), QStringLiteral("colour"));
    // Close forgets them all.
    d->cmdClose_Click();
    d = frmSelectionListInput::Load();
    QCOMPARE(d->txtVariableName->text(), QString());
    QCOMPARE(d->txtNumberOfLines->text(), QStringLiteral("1"));
    QVERIFY(x.f.prompter.unexpected().isEmpty());
}

// A blank item is refused with a message and the add window stays open; Clear asks before emptying
// a non-empty list.
void TestFormDialogs::selectionListBlankItemAndClear()
{
    Program x;
    auto *d = frmSelectionListInput::Load();
    x.f.prompter.expectDialog(QStringLiteral("frmAddListItem"), [&x](QDialog &dialog) {
        auto &w = static_cast<frmListItem &>(dialog);
        w.txtListItem->setText(QStringLiteral("   "));
        // The blank-item message is queued inside the handler because it is raised only when OK is
        // pressed in the add window.
        x.f.prompter.expectMessage(QStringLiteral("List Item field must not be blank."));
        w.cmdOK_Click();
        // The window stays for another try.
        return w.result() == QDialog::Accepted ? 1 : int(QDialog::Rejected);
    });
    d->cmdAddItem_Click();
    QCOMPARE(d->lstButtons->count(), 0);
    QCOMPARE(formTags().ListItems.count(), 0);

    // Clear asks first; Cancel keeps the items.
    x.f.prompter.expectDialog(QStringLiteral("frmAddListItem"), typeItem(QStringLiteral("A"), true));
    d->cmdAddItem_Click();
    x.f.prompter.expectMessage(QStringLiteral("Delete all items from list?"), Answer::Cancel);
    d->cmdClear_Click();
    QCOMPARE(d->lstButtons->count(), 1);
    x.f.prompter.expectMessage(QStringLiteral("Delete all items from list?"), Answer::OK);
    d->cmdClear_Click();
    // Answering OK empties both the list box and the shared item list.
    QCOMPARE(d->lstButtons->count(), 0);
    QCOMPARE(formTags().ListItems.count(), 0);
    // An empty list is cleared without asking; Modify and Remove need a line.
    d->cmdClear_Click();
    d->cmdModify_Click();
    d->cmdRemove_Click();
    QCOMPARE(x.f.prompter.pending(), 0);
    QVERIFY(x.f.prompter.unexpected().isEmpty());
}

// Maps palette index to the type word written; 3 is the check box, 2 the radio button.
void TestFormDialogs::choiceCaptionLeftAndValueCopy_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("type");
    QTest::newRow("check box") << 3 << "CHECKBOX";
    QTest::newRow("radio") << 2 << "RADIO";
}

void TestFormDialogs::choiceCaptionLeftAndValueCopy()
{
    QFETCH(int, index);
    QFETCH(QString, type);
    Program x;
    x.open();
    // First use: caption to the right, line break.
    QCOMPARE(x.click(index), QStringLiteral("<INPUT TYPE=\"%1\" NAME=\"\" VALUE=\"\"><BR>\r\n").arg(type));
    x.open();
    x.click(index, Qt::RightButton);
    auto *d = qobject_cast<frmChoiceTags *>(ToolWindow(index == 3 ? QStringLiteral("frmCheckBoxTags")
                                                                   : QStringLiteral("frmRadioButtonTags")));
    d->txtCaption->setText(QStringLiteral("Yes"));
    d->txtName->setText(QStringLiteral("ok"));
    // Position 1 puts the caption before the input tag.
    d->optCaptionPosition[1]->setChecked(true);
    // Ticking Caption as Value copies the caption into the value box at once.
    d->chkCaptionAsValue->setChecked(true);
    QCOMPARE(d->txtValue->text(), QStringLiteral("Yes"));
    d->chkDefault->setChecked(true);
    // End-of-line choice 2 is <P>.
    d->optEndOfLine[2]->setChecked(true);
    d->cmdOK_Click();
    QCOMPARE(text(), QStringLiteral("Yes<INPUT TYPE=\"%1\" NAME=\"ok\" VALUE=\"Yes\" CHECKED><P>\r\n").arg(type));
    // "<P>" is 3 characters plus 2 for the line break, so the caret stands 5 back, just after the
    // input tag.
    QCOMPARE(caret(), int(text().size()) - 5);
    // Close keeps it all for the next load.
    d->cmdClose_Click();
    d = frmChoiceTags::Load(index == 3 ? ChoiceKind::CheckBox : ChoiceKind::Radio);
    QVERIFY(d->optCaptionPosition[1]->isChecked());
    QVERIFY(d->chkCaptionAsValue->isChecked());
    QCOMPARE(d->txtName->text(), QStringLiteral("ok"));
}

// The button dialog keeps nothing after Close: its caption and end-of-line choice come back to
// their defaults.
void TestFormDialogs::buttonDialogStartsAfresh()
{
    Program x;
    x.open();
    x.click(5, Qt::RightButton);
    auto *d = x.dialog<frmButtonInput>(QStringLiteral("frmAddSubmitButton"));
    QCOMPARE(d->txtCaption->text(), QStringLiteral("Submit"));
    d->txtCaption->setText(QStringLiteral("Send"));
    // The sample button shows the caption as it is typed.
    QCOMPARE(d->cmdSampleButton->text(), QStringLiteral("Send"));
    d->optEOL[2]->setChecked(true);
    // The case flag is set only after the dialog was opened; the lower-case output shows it is
    // read when OK is pressed.
    x.f.ctx.settings.LowerCaseFlag = true;
    d->cmdOK_Click();
    QCOMPARE(text(), QStringLiteral("<input type=\"submit\" value=\"Send\"><p>\r\n"));
    x.f.prompter.expectMessage(QStringLiteral("This button is for display only."));
    // The sample button only tells the user it is for display.
    d->cmdSampleButton_Click();
    d->cmdClose_Click();
    x.click(5, Qt::RightButton);
    d = x.dialog<frmButtonInput>(QStringLiteral("frmAddSubmitButton"));
    QCOMPARE(d->txtCaption->text(), QStringLiteral("Submit"));
    QVERIFY(d->optEOL[0]->isChecked());
    QVERIFY(x.f.prompter.unexpected().isEmpty());
}

// Rows show the rule: up to the designed 90 the width stays 90; 120 becomes 136, 16 more; 400
// stops at 284, 16 below the panel's 300.
void TestFormDialogs::sampleButtonWidth_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("expected");
    QTest::newRow("short caption: designed width") << 40 << 90;
    QTest::newRow("as wide as designed") << 90 << 90;
    QTest::newRow("wider: caption and four blanks") << 120 << 136;
    QTest::newRow("never past the panel") << 400 << 284;
}

void TestFormDialogs::sampleButtonWidth()
{
    QFETCH(int, textWidth);
    // Arguments are the caption width, the designed width 90, the panel width 300 and the blank
    // count 4.
    QTEST(frmButtonInput::SampleButtonWidth(textWidth, 90, 300, 4), "expected");
}

// Folding hides the advanced panel and shrinks the dialog; the folded state, the Advanced box and
// the position survive a Close.
void TestFormDialogs::foldingAndAdvanced()
{
    Program x;
    auto *d = frmTextInput::Load();
    d->show();
    QVERIFY(d->isExpanded());
    // The dialog opens expanded but with Advanced unticked, so the advanced panel starts hidden.
    QVERIFY(!d->advancedPanel()->isVisible());
    const int basic = d->sizeHint().height();
    d->chkAdvanced->setChecked(true);
    QVERIFY(d->advancedPanel()->isVisible());
    // The size hint is compared rather than the window size, since the hint follows the panel's
    // visibility directly.
    QVERIFY(d->sizeHint().height() > basic);
    d->cmdResize_Click();
    QVERIFY(!d->isExpanded());
    QVERIFY(!d->advancedPanel()->isVisible());
    // Folded, the dialog is smaller even than the basic expanded size.
    QVERIFY(d->sizeHint().height() < basic);
    // Folded, Advanced and its place are kept for the next load.
    d->move(d->pos() + QPoint(37, 21));
    // The frame position is taken after the move, so the check below compares against the moved
    // place.
    const QPoint place = FramePosition(d);
    d->cmdClose_Click();
    d = frmTextInput::Load();
    QCOMPARE(FramePosition(d), place);
    QVERIFY(!d->isExpanded());
    QVERIFY(d->chkAdvanced->isChecked());
    d->cmdResize_Click();
    QVERIFY(d->isExpanded());
    // Unfolding brings the advanced panel back because Advanced was kept ticked.
    QVERIFY(d->advancedPanel()->isVisibleTo(d));
}

// The template window opens from the Form dialog; Cancel and Esc leave the Form dialog open, OK
// and the close box close it.
void TestFormDialogs::formTemplate()
{
    Program x;
    x.open();
    x.click(0, Qt::RightButton);
    auto *form = x.dialog<frmFormInput>(QStringLiteral("frmFormInput"));

    // Cancel: nothing goes in and the Form dialog stays.
    x.f.prompter.expectDialog(QStringLiteral("frmFormTemplate"), [](QDialog &d) {
        static_cast<frmFormTemplate &>(d).cmdCancel_Click();
        return d.result();
    });
    form->cmdCreateFormTemplate_Click();
    // The document started empty and stays empty after Cancel.
    QCOMPARE(text(), QString());
    QCOMPARE(x.dialog<frmFormInput>(QStringLiteral("frmFormInput")), form);

    // Esc is Cancel too.
    x.f.prompter.expectDialog(QStringLiteral("frmFormTemplate"), [](QDialog &d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    form->cmdCreateFormTemplate_Click();
    QCOMPARE(x.dialog<frmFormInput>(QStringLiteral("frmFormInput")), form);

    // All five ticked at first; OK with two of them inserts the sample and closes the dialog.
    x.f.prompter.expectDialog(QStringLiteral("frmFormTemplate"), [](QDialog &d) {
        auto &t = static_cast<frmFormTemplate &>(d);
        for (QCheckBox *box : t.chkInputs)
            if (!box->isChecked())
                return int(QDialog::Rejected);
        // Unticking 1, 2 and 4 leaves the text box (0) and the check boxes (3), matching the text
        // area, radio buttons and selection list turned off in the expected choices.
        t.chkInputs[1]->setChecked(false);
        t.chkInputs[2]->setChecked(false);
        t.chkInputs[4]->setChecked(false);
        t.cmdOK_Click();
        return t.result();
    });
    form->cmdCreateFormTemplate_Click();
    QVERIFY(!ToolWindow(QStringLiteral("frmFormInput")));
    SampleFormChoices two;
    two.textArea = two.radioButtons = two.selectionList = false;
    // The inserted text equals the sample built with upper-case keywords and the default address.
    QCOMPARE(text(), SampleFormText(two, InitFormKeywords(false)));

    // The next opening shows the last OK's choices; the close box closes the Form dialog too.
    x.click(0, Qt::RightButton);
    form = x.dialog<frmFormInput>(QStringLiteral("frmFormInput"));
    bool shown = false;
    x.f.prompter.expectDialog(QStringLiteral("frmFormTemplate"), [&shown](QDialog &d) {
        auto &t = static_cast<frmFormTemplate &>(d);
        // The window must reopen with the last OK's ticks: 0 and 3 on, 1 off.
        shown = t.chkInputs[0]->isChecked() && !t.chkInputs[1]->isChecked() && t.chkInputs[3]->isChecked();
        // Closing with the window's close box acts like Cancel for the insert but still closes the
        // Form dialog.
        d.close();
        return d.result();
    });
    form->cmdCreateFormTemplate_Click();
    QVERIFY(shown);
    QVERIFY(!ToolWindow(QStringLiteral("frmFormInput")));
    QVERIFY(x.f.prompter.unexpected().isEmpty());
}

// The palette's place is stored in the settings at 15 units per pixel and used when it is loaded
// again.
void TestFormDialogs::paletteKeepsItsPlace()
{
    Program x;
    frmFormTools *p = x.palette();
    p->show();
    QVERIFY(x.f.ctx.settings.FormToolsVisible);
    p->move(120, 90);
    p->close();
    QVERIFY(!x.f.ctx.settings.FormToolsVisible);
    // Left 120 is stored as 120 × 15 = 1800.
    QCOMPARE(x.f.ctx.settings.FormToolsLeft, 120.0 * 15);
    QCOMPARE(x.f.ctx.settings.FormToolsTop, 90.0 * 15);
    p = x.palette();
    QCOMPARE(p->pos(), QPoint(120, 90));
    QCOMPARE(p->windowTitle(), QStringLiteral("Form Aidlet"));
    // The tool tips follow the option.
    ApplyToolTipsSetting(false);
    QVERIFY(!p->Tip->isEnabled());
}

// Quitting writes the palette's state to the INI file and unloads the palette and all seven
// dialogs.
void TestFormDialogs::exitKeepsPaletteForNextStart()
{
    Program x;
    x.open();
    x.palette();
    // A right click on each of the seven buttons loads every form dialog, so the check below
    // covers them all.
    for (int i = 0; i < 7; ++i)
        x.click(i, Qt::RightButton);
    // The place 60 gets stored as 60 × 15 = 900, the value looked for in the INI text.
    x.palette()->move(60, 45);
    // The settings are written first, then every form window is unloaded.
    QVERIFY(MainFormQueryUnload());
    const QString ini = QString::fromLatin1(readBytes(x.f.ctx.IniPath));
    QVERIFY(ini.contains(QStringLiteral("FormToolsVisible=True")));
    QVERIFY(ini.contains(QStringLiteral("FormToolsLeft=900")));
    for (const char *name : {"frmFormTools", "frmFormInput", "frmTextInput", "frmRadioButtonTags", "frmCheckBoxTags",
                             "frmSelectionListInput", "frmAddSubmitButton", "frmAddCommandButton"})
        QVERIFY2(!ToolWindow(QString::fromLatin1(name)), name);
}

// QTEST_MAIN creates a full GUI application, which these windows need.
QTEST_MAIN(TestFormDialogs)
#include "tst_formdialogs.moc"
