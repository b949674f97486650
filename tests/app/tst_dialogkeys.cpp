// Dialogs from the keyboard, in the running program: where the keyboard is
// when a dialog opens and when a window of its own closes, what Enter and Esc
// press, letters shown on two buttons, and the tab order of the form dialogs.

#include "EditorProgram.h"
#include "ShownWindows.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "EditorControl.h"
#include "frmBaseFont.h"
#include "frmEmbed.h"
#include "frmFonts.h"
#include "frmHrule.h"
#include "frmMarquee.h"
#include "frmMultiFile.h"
#include "frmObjects.h"
#include "frmSound.h"
#include "frmVideo.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QString kTyped = QStringLiteral("xy zw");

// The text a control holds, as the user sees it.
QString boxText(QWidget *w)
{
    // Tried one kind at a time. A spin box gives its shown text, prefix and suffix included, and a
    // combo box its current text. Any other control, or a null pointer, gives an empty string,
    // because qobject_cast of null is null.
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text();
    if (auto *box = qobject_cast<QAbstractSpinBox *>(w))
        return box->text();
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->currentText();
    if (auto *box = qobject_cast<QPlainTextEdit *>(w))
        return box->toPlainText();
    return QString();
}

// The control's name, else that of the nearest named parent below the window.
QString controlName(QWidget *w)
{
    // Walks up the parents but stops before the top-level window, so the dialog's own name never
    // comes back. Names starting with "qt_" belong to the parts Qt builds inside its composite
    // controls, such as a spin box's line edit. They are passed over so that the outer control's
    // name is returned. A null widget gives an empty string.
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString();
}

// Reads the pointer member `field` only when the dialog really is a Dialog. Otherwise it gives
// null, so one table can try every dialog type against whatever dialog it is handed.
template <class Dialog, class Box> QWidget *member(QWidget *dialog, Box *Dialog::*field)
{
    auto *d = qobject_cast<Dialog *>(dialog);
    return d ? d->*field : nullptr;
}

// A control by its name: its object name, else its member's name.
QWidget *control(QWidget *dialog, const QString &name)
{
    // The object name is tried first. The table is built in full on every call, but only entries
    // whose dialog type matches carry a pointer. For a frmHrule dialog only "txtRuleSize" is
    // non-null, and the rest are skipped by the loop below.
    if (auto *w = dialog->findChild<QWidget *>(name))
        return w;
    const std::pair<QString, QWidget *> members[] = {
        {"List1", member(dialog, &frmFonts::List1)},
        {"txtFontSize", member(dialog, &frmBaseFont::txtFontSize)},
        {"txtRuleSize", member(dialog, &frmHrule::txtRuleSize)},
        {"txtScrollAmount", member(dialog, &frmMarquee::txtScrollAmount)},
        {"txtSoundFile", member(dialog, &frmSound::txtSoundFile)},
        {"txtURL", member(dialog, &frmVideo::txtURL)},
        {"txtID", member(dialog, &frmObjects::txtID)},
        {"txtCode", member(dialog, &frmAppletTag::txtCode)},
        {"txtSrcURL", member(dialog, &frmEmbed::txtSrcURL)},
        {"txtLanguage", member(dialog, &frmScriptTag::txtLanguage)},
    };
    // An entry counts only when its name matches and its pointer is set, so a name from another
    // dialog type gives null, never a wrong control.
    for (const auto &[memberName, w] : members)
        if (memberName == name && w)
            return w;
    return nullptr;
}

// What one quick typist's keys did in a freshly opened dialog.
struct Typed {
    bool active = false;  // the dialog was the active window
    bool inBox = false;   // the keys went to the expected control
    QString focus;        // the control the keys went to
    QString text;         // what that control then held
    // The dialog was still shown after the keys, so none of them closed it.
    bool stillOpen = false;
};

// Sends kTyped all at once to whatever control has the keyboard, with no click or Tab first, as a
// fast typist would. The result records where the keys went and what they left, and the caller
// decides which of these to check.
Typed typeAtOnce(QWidget *dialog, const QString &box)
{
    Typed t;
    // The result is only recorded: the keys are still sent if the dialog did not become active, so
    // the caller's checks report everything that happened.
    t.active = becomesActive(dialog);
    QWidget *focus = QApplication::focusWidget();
    // With no control holding the keyboard nothing is typed. inBox stays false, so the caller's
    // inBox check fails and names no control.
    if (!focus)
        return t;
    QTest::keyClicks(focus, kTyped);
    // Read again because a key may move the keyboard or close the dialog.
    focus = QApplication::focusWidget();
    QWidget *expected = control(dialog, box);
    // A focused child of the expected control also counts, as when the keys go into the line edit
    // inside a combo box.
    t.inBox = expected && focus && (focus == expected || expected->isAncestorOf(focus));
    // Gives for example "txtCaption/QLineEdit", or just "/" when nothing has the keyboard, for the
    // failure message.
    t.focus = controlName(focus) + QLatin1Char('/') + QString::fromLatin1(focus ? focus->metaObject()->className() : "");
    t.text = boxText(focus);
    t.stillOpen = dialog->isVisible();
    return t;
}

// Runs a modal window as the user would: shown, `keys` pressed once it is
// active; whatever the keys leave open is closed.
std::function<int(QDialog &)> runWithKeys(std::function<void(QDialog &)> keys)
{
    // The returned handler queues the keys with a zero timer on the dialog. The timer fires only
    // once exec's own event loop runs, so the keys reach a dialog that is already modal. With the
    // dialog as context, the timer is dropped if the dialog goes first.
    return [keys](QDialog &d) {
        QTimer::singleShot(0, &d, [&d, keys] {
            // If the dialog never becomes active no keys are sent, but it is still closed below,
            // so exec returns and the test does not hang.
            if (becomesActive(&d))
                keys(d);
            // done(-1) ends exec with a code that is neither Accepted (1) nor Rejected (0), so a
            // dialog closed here is told apart from one the keys closed.
            if (d.isVisible())
                d.done(-1);
        });
        return d.exec();
    };
}

// The editor's whole text. Tests compare it with what they expect, to see whether any key or
// button wrote into the page.
QString pageText(Document *d) { return d->Editor()->TextAll(); }

} // namespace

// Each slot builds its own EditorProgram and document, so nothing carries over between tests or
// data rows.
class TestDialogKeys : public QObject {
    Q_OBJECT

private slots:
    void dialogOpensWithKeyboardInFirstBox_data();
    void dialogOpensWithKeyboardInFirstBox();
    void foldedDialogTakesTypedKeysForNothing();
    void tableTemplateTakesDigitsTypedAtOnce();
    void keyboardComesBackToTheDialog_data();
    void keyboardComesBackToTheDialog();
    void keyboardComesBackToAModalDialog_data();
    void keyboardComesBackToAModalDialog();
    void letterOnTwoButtonsPressesNone_data();
    void letterOnTwoButtonsPressesNone();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterOnAButtonReachedByTab_data();
    void enterOnAButtonReachedByTab();
    void enterKindsOnAButton_data();
    void enterKindsOnAButton();
    void scriptTagOpensOnApply();
    void formDialogsTakeEnterAndEscape_data();
    void formDialogsTakeEnterAndEscape();
    void advancedComesAfterTheFieldsAboveIt_data();
    void advancedComesAfterTheFieldsAboveIt();
};

// Rows marked modal are run inside the command through a prompter handler. The others are found by
// name once the command returns. Each row names the control that must hold the keys, and whether
// that control shows them as text.
void TestDialogKeys::dialogOpensWithKeyboardInFirstBox_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QString>("box"); // the control the keys go to
    QTest::addColumn<bool>("takesText");
    // One row per command. The box is the control that must have the keyboard when the dialog
    // first appears.
    QTest::newRow("Table") << Cmd::Doc::mnuTableAttributes << "frmSetupTable" << false << "txtCaption" << true;
    QTest::newRow("Row") << Cmd::Doc::mnuRowAttributes << "frmSetTableRow" << false << "txtBgImage" << true;
    QTest::newRow("Header") << Cmd::Doc::mnuHeaderattributes << "frmSetTableHeader" << false << "txtCellContents"
                            << true;
    QTest::newRow("Data") << Cmd::Doc::mnuTableData << "frmSetTableData" << false << "txtCellContents" << true;
    QTest::newRow("Form") << Cmd::Doc::mnuSpecialFormattributes << "frmFormInput" << false << "txtMethod" << true;
    QTest::newRow("Text box") << Cmd::Doc::mnuSpecialTextBox << "frmTextInput" << false << "txtCaption" << true;
    QTest::newRow("Radio button") << Cmd::Doc::mnuSpecialradiobutton << "frmRadioButtonTags" << false << "txtCaption"
                                  << true;
    QTest::newRow("Check box") << Cmd::Doc::mnuSpecialCheckbox << "frmCheckBoxTags" << false << "txtCaption" << true;
    QTest::newRow("Selection list") << Cmd::Doc::mnuSpecialSelectionList << "frmSelectionListInput" << false
                                    << "txtCaption" << true;
    QTest::newRow("Submit button") << Cmd::Doc::mnuSpecialSubmitButton << "frmAddSubmitButton" << false
                                   << "txtCaption" << true;
    QTest::newRow("Reset button") << Cmd::Doc::mnuSpecialResetButton << "frmAddCommandButton" << false
                                  << "txtCaption" << true;
    QTest::newRow("Font attributes") << Cmd::Doc::mnuSpecialFontAttributes << "frmFonts" << false << "List1" << true;
    QTest::newRow("Set base font") << Cmd::Doc::mnuSetBaseFont << "frmBaseFont" << true << "txtFontSize" << true;
    QTest::newRow("Horizontal line") << Cmd::Doc::mnuHorizontalLine << "frmHrule" << true << "txtRuleSize" << true;
    QTest::newRow("Marquee attributes") << Cmd::Doc::mnuSpecialMarquee << "frmMarquee" << true << "txtScrollAmount"
                                        << true;
    QTest::newRow("Sound attributes") << Cmd::Doc::mnuSpecialSoundAttributes << "frmSound" << true << "txtSoundFile"
                                      << true;
    QTest::newRow("Video clip") << Cmd::Doc::mnuVideoClip << "frmVideo" << false << "txtURL" << true;
    QTest::newRow("ActiveX object") << Cmd::Doc::mnuOLE << "frmObjects" << true << "txtID" << true;
    QTest::newRow("Applet tag") << Cmd::Doc::mnuAppletTag << "frmAppletTag" << false << "txtCode" << true;
    QTest::newRow("Embed tag") << Cmd::Doc::mnuEmbegTag << "frmEmbed" << true << "txtSrcURL" << true;
    // No box: the keyboard waits where keys insert nothing.
    QTest::newRow("QuickFrames") << Cmd::Main::mnuQuickFrames << "frmFrames" << true << "Picture1" << false;
}

void TestDialogKeys::dialogOpensWithKeyboardInFirstBox()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(bool, modal);
    QFETCH(QString, box);
    QFETCH(bool, takesText);
    EditorProgram p;
    // Set before the page is opened, and only in this test.
    p.f.prompter.record();
    Document *page = p.open();
    Typed typed;
    // A modal dialog's exec runs inside the command, so the check must happen from the handler.
    // The zero timer starts it once exec's loop runs, and typed is captured by reference so it can
    // be read after the command returns.
    if (modal)
        p.f.prompter.expectDialog(dialog, [&typed, box](QDialog &d) {
            QTimer::singleShot(0, &d, [&] {
                typed = typeAtOnce(&d, box);
                if (d.isVisible())
                    d.done(-1);
            });
            return d.exec();
        });
    QVERIFY(chooseDocumentCommand(page, command));
    // A modeless dialog is still open when the command returns, so it is looked up by name and
    // typed into directly.
    if (!modal) {
        QWidget *shown = shownWindow(dialog);
        QVERIFY2(shown, qPrintable(dialog));
        typed = typeAtOnce(shown, box);
    }
    QVERIFY(typed.active);
    QVERIFY2(typed.inBox, qPrintable(typed.focus));
    QVERIFY(typed.stillOpen);
    // QuickFrames is the one row whose keys land in a control that holds no text, so only the
    // other rows compare the text.
    if (takesText)
        QCOMPARE(typed.text, kTyped);
    // None of the typed keys may reach the page behind the dialog.
    QCOMPARE(pageText(page), QString());
}

// Resize is clicked and the window closed before it is reopened. The second opening then shows the
// dialog as Resize left it, and keys typed there at once must leave the page empty.
void TestDialogKeys::foldedDialogTakesTypedKeysForNothing()
{
    EditorProgram p;
    Document *page = p.open();
    QVERIFY(chooseDocumentCommand(page, Cmd::Doc::mnuSpecialTextBox));
    QWidget *shown = shownWindow(QStringLiteral("frmTextInput"));
    QVERIFY(shown);
    shown->findChild<QAbstractButton *>(QStringLiteral("cmdResize"))->click();
    shown->close();
    QVERIFY(chooseDocumentCommand(page, Cmd::Doc::mnuSpecialTextBox));
    shown = shownWindow(QStringLiteral("frmTextInput"));
    QVERIFY(shown);
    // The box name is empty, so inBox and the text are not checked here; only the dialog being
    // active and open and the page staying empty are.
    const Typed typed = typeAtOnce(shown, QString());
    QVERIFY(typed.active);
    QVERIFY(typed.stillOpen);
    QCOMPARE(pageText(page), QString());
    // Enter is still the Enter button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The INPUT tag in the page shows that Return applied the text box dialog.
    QVERIFY2(pageText(page).contains(QLatin1String("<INPUT")), qPrintable(pageText(page)));
}

void TestDialogKeys::tableTemplateTakesDigitsTypedAtOnce()
{
    EditorProgram p;
    Document *page = p.open();
    // Registered before the table dialog opens: the template window is modal, and its handler
    // types 3 and Return inside that window's exec.
    p.f.prompter.expectDialog(QStringLiteral("frmTableTemplate"), runWithKeys([](QDialog &) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    QVERIFY(chooseDocumentCommand(page, Cmd::Doc::mnuTableAttributes));
    QWidget *table = shownWindow(QStringLiteral("frmSetupTable"));
    QVERIFY(table);
    QVERIFY(becomesActive(table));
    auto *create = table->findChild<QAbstractButton *>(QStringLiteral("cmdCreateTableTemplate"));
    // The keyboard is put on the button with a Tab reason, then Space is clicked (pressed and
    // released) on it, as a keyboard user would press it.
    create->setFocus(Qt::TabFocusReason);
    QTest::keyClick(create, Qt::Key_Space);
    // Three columns: three header cells.
    QCOMPARE(pageText(page).count(QLatin1String("<TH"), Qt::CaseInsensitive), 3);
    QCOMPARE(p.f.prompter.leftovers(), QString());
}

// Each row opens a small window from a button in a modeless dialog, types there, and checks which
// control has the keyboard once the small window is gone.
void TestDialogKeys::keyboardComesBackToTheDialog_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");  // opens the small window
    QTest::addColumn<QString>("window");  // the small window
    QTest::addColumn<QString>("keys");    // typed there; "\n" is Enter, "\x1b" Esc
    QTest::addColumn<QString>("focus");   // where the keyboard is afterwards
    QTest::newRow("item window, Enter") << Cmd::Doc::mnuSpecialSelectionList << "frmSelectionListInput"
                                        << "cmdAddItem" << "frmAddListItem" << "Green\n" << "cmdAddItem";
    QTest::newRow("item window, Esc") << Cmd::Doc::mnuSpecialSelectionList << "frmSelectionListInput"
                                      << "cmdAddItem" << "frmAddListItem" << "Green\x1b" << "cmdAddItem";
    QTest::newRow("table template, Esc") << Cmd::Doc::mnuTableAttributes << "frmSetupTable"
                                         << "cmdCreateTableTemplate" << "frmTableTemplate" << "3\x1b"
                                         << "cmdCreateTableTemplate";
    QTest::newRow("form template, Esc") << Cmd::Doc::mnuSpecialFormattributes << "frmFormInput"
                                        << "cmdCreateFormTemplate" << "frmFormTemplate" << "\x1b"
                                        << "cmdCreateFormTemplate";
    QTest::newRow("file window, Open") << Cmd::Doc::mnuTableData << "frmSetTableData" << "CmdInsertTextFile"
                                       << "open file" << "" << "txtCellContents";
    QTest::newRow("parameters window, Esc") << Cmd::Doc::mnuAppletTag << "frmAppletTag" << "cmdDefineParameters"
                                            << "frmDefParams" << "\x1b" << "cmdDefineParameters";
}

// The small window is answered before it opens, through the prompter. The dialog then opens, the
// opener is pressed with Space, and the checks run on where the keyboard went.
void TestDialogKeys::keyboardComesBackToTheDialog()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    EditorProgram p;
    Document *page = p.open();
    QTemporaryDir dir;
    // The "open file" row has no dialog to type into. A real file is written and given as the file
    // window's answer. "Cell text" is 9 characters, so the write must return 9.
    if (window == QLatin1String("open file")) {
        const QString path = dir.filePath(QStringLiteral("cell.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Cell text") == 9);
        file.close();
        p.f.prompter.expectOpenFile(path);
    } else {
        // The row's keys are sent one character at a time, each to the control then holding the
        // keyboard, or to the window when none does. Enter or Esc may move or end the keyboard's
        // place partway through.
        p.f.prompter.expectDialog(window, runWithKeys([keys](QDialog &d) {
            for (const QChar c : keys) {
                QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
                if (c == QLatin1Char('\n'))
                    QTest::keyClick(to, Qt::Key_Return);
                else if (c == QLatin1Char('\x1b'))
                    QTest::keyClick(to, Qt::Key_Escape);
                else
                    QTest::keyClicks(to, QString(c));
            }
        }));
    }
    QVERIFY(chooseDocumentCommand(page, command));
    QWidget *shown = shownWindow(dialog);
    QVERIFY2(shown, qPrintable(dialog));
    QVERIFY(becomesActive(shown));
    auto *opener = shown->findChild<QAbstractButton *>(button);
    QVERIFY2(opener, qPrintable(button));
    // Focus is set first so that the Space click is the key a user would press on the focused
    // button.
    opener->setFocus(Qt::TabFocusReason);
    QTest::keyClick(opener, Qt::Key_Space);

    // The window system's keys go to the dialog, at the control named.
    QVERIFY(shown->isVisible());
    // Retried, because the keyboard comes back to the dialog only after the window system
    // reactivates it.
    QTRY_COMPARE(QGuiApplication::focusWindow(), shown->windowHandle());
    // The control named in the row must hold the keyboard. For the file row this is the cell box
    // rather than the button.
    QCOMPARE(controlName(qobject_cast<QWidget *>(QGuiApplication::focusObject())), focus);
    // Sent to the focused QWindow, as the window system would deliver them. Letters arriving in
    // the page would show up in the check below.
    for (const char c : {'m', 'o', 'r', 'e'})
        QTest::keyClick(QGuiApplication::focusWindow(), c);
    QCOMPARE(pageText(page), QString());
    QCOMPARE(p.f.prompter.leftovers(), QString());
}

// The same from a dialog that is itself modal.
void TestDialogKeys::keyboardComesBackToAModalDialog_data()
{
    // Each row runs a modal dialog and, inside its exec, opens a further modal window from one of
    // its buttons. That window is closed with Esc, and the keyboard must land on the opening
    // button again.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button"); // opens the small window, and has the keyboard afterwards
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed"); // at once, into the dialog's first box
    QTest::addColumn<bool>("picture");  // a picture is chosen in a file window first
    QTest::newRow("ActiveX: class ids") << Cmd::Doc::mnuOLE << "frmObjects" << "cmdInsClsid" << "frmClsid" << ""
                                        << false;
    QTest::newRow("ActiveX: parameters") << Cmd::Doc::mnuOLE << "frmObjects" << "cmdDefineParameters"
                                         << "frmDefParams" << "" << false;
    QTest::newRow("ActiveX: picture preview") << Cmd::Doc::mnuOLE << "frmObjects" << "cmdBrowseForClassID"
                                              << "frmImagePreview" << "" << true;
    QTest::newRow("Sound: test window") << Cmd::Doc::mnuSpecialSoundAttributes << "frmSound" << "cmdTest"
                                        << "frmSoundTest" << "x.wav" << false;
}

// Three expectations are registered in the order the windows appear: the dialog, then the file
// window if a picture row, then the small window. The dialog's handler does the work and stores
// its findings for the checks after the command.
void TestDialogKeys::keyboardComesBackToAModalDialog()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(bool, picture);
    EditorProgram p;
    Document *page = p.open();
    bool opened = false;
    bool back = false;
    QString focus;
    p.f.prompter.expectDialog(dialog, runWithKeys([&](QDialog &d) {
        auto *opener = d.findChild<QAbstractButton *>(button);
        // Records whether the button exists. Without it nothing more is done, runWithKeys closes
        // the dialog, and the opened check fails, naming the button.
        if (!(opened = opener != nullptr))
            return;
        // Only the Sound row types first, into whatever control has the keyboard when the dialog
        // opens.
        if (!typed.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), typed);
        opener->setFocus(Qt::TabFocusReason);
        QTest::keyClick(opener, Qt::Key_Space);
        // Polls until the dialog's window has the keyboard again, up to qWaitFor's default
        // timeout. back stays false if it never does.
        back = QTest::qWaitFor([&d] { return QGuiApplication::focusWindow() == d.windowHandle(); });
        focus = controlName(qobject_cast<QWidget *>(QGuiApplication::focusObject()));
    }));
    QTemporaryDir dir;
    // An 8 by 8 red PNG is written so the file window can answer with a real picture for the
    // preview.
    if (picture) {
        const QString path = dir.filePath(QStringLiteral("dot.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        p.f.prompter.expectOpenFile(path);
    }
    // The small window gets only Esc, at the control with the keyboard or at the window itself.
    p.f.prompter.expectDialog(window, runWithKeys([](QDialog &d) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
    }));
    QVERIFY(chooseDocumentCommand(page, command));
    QVERIFY2(opened, qPrintable(button));
    QVERIFY(back);
    QCOMPARE(focus, button);
    QCOMPARE(pageText(page), QString());
    QCOMPARE(p.f.prompter.leftovers(), QString());
}

// Each row gives an Alt letter shared by two buttons, and the two buttons in the order repeated
// Alt presses reach them.
void TestDialogKeys::letterOnTwoButtonsPressesNone_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("first");  // after the caption box in tab order
    QTest::addColumn<QString>("second");
    QTest::newRow("Alt+C: Close, Clear") << 'C' << "cmdClear" << "cmdClose";
    QTest::newRow("Alt+A: Apply tags, Add item") << 'A' << "cmdAddItem" << "cmdOK";
}

// One item is added first, so the buttons that act on items are live. The letter is then pressed
// three times from the caption box.
void TestDialogKeys::letterOnTwoButtonsPressesNone()
{
    QFETCH(char, letter);
    QFETCH(QString, first);
    QFETCH(QString, second);
    EditorProgram p;
    Document *page = p.open();
    // The add-item window gets "Red" and Return, so the single click on Add item below leaves
    // exactly one item in the list.
    p.f.prompter.expectDialog(QStringLiteral("frmAddListItem"), runWithKeys([](QDialog &) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Red"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    QVERIFY(chooseDocumentCommand(page, Cmd::Doc::mnuSpecialSelectionList));
    QWidget *list = shownWindow(QStringLiteral("frmSelectionListInput"));
    QVERIFY(list);
    QVERIFY(becomesActive(list));
    auto *items = list->findChild<QListWidget *>(QStringLiteral("lstButtons"));
    auto *add = list->findChild<QAbstractButton *>(QStringLiteral("cmdAddItem"));
    add->click();
    QCOMPARE(items->count(), 1);
    // The list dialog is activated again, because the add-item window took the keyboard away.
    list->activateWindow();
    QVERIFY(becomesActive(list));
    list->findChild<QLineEdit *>(QStringLiteral("txtCaption"))->setFocus();

    // Letter keys in Qt follow one another like uppercase ASCII, so 'C' gives Key_A + 2, which is
    // Key_C.
    const Qt::Key key = Qt::Key(Qt::Key_A + (letter - 'A'));
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    // Each Alt press only moves the keyboard between the two buttons, and the third is back at the
    // first. A press of either button would change the item count or the page checked below.
    QCOMPARE(controlName(QApplication::focusWidget()), first);
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QCOMPARE(controlName(QApplication::focusWidget()), second);
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QCOMPARE(controlName(QApplication::focusWidget()), first);
    // Nothing was pressed: the dialog is open with its item, the page untouched.
    QVERIFY(list->isVisible());
    QCOMPARE(items->count(), 1);
    QCOMPARE(pageText(page), QString());
    QCOMPARE(p.f.prompter.leftovers(), QString());
}

// page is the start the page must have afterwards, with "" meaning it must stay empty. open is
// whether the dialog is still shown.
void TestDialogKeys::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("page");   // the page afterwards (start of it)
    QTest::addColumn<bool>("open");      // the dialog afterwards
    QTest::addColumn<bool>("asksTemplate");
    QTest::newRow("Table: template button") << Cmd::Doc::mnuTableAttributes << "frmSetupTable"
                                            << "cmdCreateTableTemplate" << "" << true << true;
    QTest::newRow("Table: Close") << Cmd::Doc::mnuTableAttributes << "frmSetupTable" << "cmdClose" << "" << false
                                  << false;
    QTest::newRow("Header: Close") << Cmd::Doc::mnuHeaderattributes << "frmSetTableHeader" << "cmdClose" << ""
                                   << false << false;
    QTest::newRow("Table: caption box applies") << Cmd::Doc::mnuTableAttributes << "frmSetupTable" << "txtCaption"
                                                << "<TABLE" << true << false;
    QTest::newRow("Row: a Default box applies") << Cmd::Doc::mnuRowAttributes << "frmSetTableRow"
                                                << "chkRowDefaultAlignment" << "<TR" << true << false;
}

void TestDialogKeys::enterPressesTheFocusedButton()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(QString, page);
    QFETCH(bool, open);
    QFETCH(bool, asksTemplate);
    EditorProgram p;
    Document *doc = p.open();
    // The template window's handler returns Rejected without ever calling exec, so it answers as a
    // cancel without showing anything.
    if (asksTemplate)
        p.f.prompter.expectDialog(QStringLiteral("frmTableTemplate"), [](QDialog &) { return int(QDialog::Rejected); });
    QVERIFY(chooseDocumentCommand(doc, command));
    QWidget *shown = shownWindow(dialog);
    QVERIFY(shown);
    QVERIFY(becomesActive(shown));
    auto *target = shown->findChild<QWidget *>(control);
    QVERIFY2(target, qPrintable(control));
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key_Return);
    // startsWith("") is always true, so the second test is what enforces an empty page. For
    // example, page "" against "<TABLE ..." passes startsWith but fails the emptiness match.
    QVERIFY2(pageText(doc).startsWith(page) && (page.isEmpty() == pageText(doc).isEmpty()), qPrintable(pageText(doc)));
    // Close must hide the dialog. The template button and the apply controls leave it open.
    QCOMPARE(shown->isVisible(), open);
    QCOMPARE(p.f.prompter.leftovers(), QString());
}

// Typed as a user types: text into the box that has the keyboard, then Tab
// (or Shift+Tab) on to a button, then Enter: that button is pressed, not the
// dialog's default button; no question is asked and the page stays as it was.
void TestDialogKeys::enterOnAButtonReachedByTab_data()
{
    // typed holds text for the box with the keyboard, and the button names the Tab target.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QStringList>("typed"); // into the box with the keyboard, Tab between them
    QTest::addColumn<QString>("button");    // reached by Tab ("-name": by Shift+Tab)
    QTest::newRow("Image: Cancel") << Cmd::Main::cmdImage << "frmImageEntry" << true
                                   << QStringList{"cancelled.gif"} << "cmdCancel";
    QTest::newRow("Image: Browse") << Cmd::Main::cmdImage << "frmImageEntry" << true
                                   << QStringList{"cancelled.gif"} << "cmdBrowse";
    QTest::newRow("Link: Cancel") << Cmd::Main::cmdLink << "frmURLEntry" << true << QStringList{"cancelled.htm"}
                                  << "cmdCancel";
    QTest::newRow("Replace: Close") << Cmd::Doc::mnuReplace << "frmReplace" << false
                                    << QStringList{"weak", "strong"} << "cmdcancel";
    QTest::newRow("Find: Cancel by Shift+Tab") << Cmd::Doc::mnuFind << "frmFind" << false << QStringList{"base"}
                                               << "-cmdcancel";
}

void TestDialogKeys::enterOnAButtonReachedByTab()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(bool, modal);
    QFETCH(QStringList, typed);
    QFETCH(QString, button);
    EditorProgram p;
    Document *doc = p.open(QStringLiteral("<P>weak base</P>"));
    // A leading '-' means Shift+Tab: "-cmdcancel" gives back true and name "cmdcancel".
    const bool back = button.startsWith(QLatin1Char('-'));
    const QString name = back ? button.mid(1) : button;
    QString reached;
    bool closed = false;
    // Used both from the modal handler and, for modeless dialogs, after the command returns, so
    // both kinds go through the same keys.
    const auto keys = [&](QWidget *window) {
        // Each key goes where the keyboard is then, the window itself when no control has it.
        const auto at = [window] { return QApplication::focusWidget() ? QApplication::focusWidget() : window; };
        for (const QString &text : typed) {
            // Tab comes before each entry but the first, moving for example from the find box to
            // the replace box for {"weak", "strong"}.
            if (text != typed.first())
                QTest::keyClick(at(), Qt::Key_Tab);
            QTest::keyClicks(at(), text);
        }
        // At most 40 Tabs, stopping at the named control. If it is never reached, reached holds
        // where the keyboard ended, no Return is sent, and the comparison on reached reports it.
        for (int i = 0; i < 40 && controlName(QApplication::focusWidget()) != name; ++i)
            QTest::keyClick(at(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        reached = controlName(QApplication::focusWidget());
        if (reached != name)
            return;
        // Browse asks for a file (answered with Cancel): the prompter checks it was asked.
        if (name == QLatin1String("cmdBrowse"))
            p.f.prompter.expectOpenFile(QString());
        // A QPointer turns null if Return deletes the window, so closed covers both a deleted and
        // a hidden window.
        const QPointer<QWidget> open(window);
        QTest::keyClick(at(), Qt::Key_Return);
        // Browse leaves the dialog open; the others close it.
        closed = !open || !open->isVisible();
    };
    if (modal)
        p.f.prompter.expectDialog(dialog, runWithKeys([&keys](QDialog &d) { keys(&d); }));
    // A command the document offers in its menu is chosen there. Any other is run through
    // Commands().
    QVERIFY(documentMenuItem(doc, command) ? chooseDocumentCommand(doc, command) : Commands().run(command));
    if (!modal) {
        QWidget *shown = shownWindow(dialog);
        QVERIFY2(shown, qPrintable(dialog));
        QVERIFY(becomesActive(shown));
        keys(shown);
    }
    QCOMPARE(reached, name);
    QCOMPARE(closed, name != QLatin1String("cmdBrowse"));
    // The opening text must be unchanged: for example, Replace reached Close with "weak" and
    // "strong" typed, and nothing was replaced.
    QCOMPARE(pageText(doc), QStringLiteral("<P>weak base</P>"));
    // A prompt that was not expected, such as a question, would be listed here and shown as the
    // failure message.
    QVERIFY2(p.f.prompter.unexpected().isEmpty(), qPrintable(p.f.prompter.unexpected().join(QLatin1Char('\n'))));
    QCOMPARE(p.f.prompter.leftovers(), QString());
}

// Return or the keypad's Enter, with no other key held, presses the focused
// button once, however long it is held down; with Shift or Ctrl it presses
// nothing. On a tool window's button, which is no "auto default" one, no one
// but the window rule presses it.
void TestDialogKeys::enterKindsOnAButton_data()
{
    // repeats is how many repeat cycles are sent while the key is held. presses is how many clicks
    // the button must then report.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("repeats"); // the presses the key repeats while held
    QTest::addColumn<int>("presses");
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 0 << 1;
    QTest::newRow("Return held") << int(Qt::Key_Return) << 0 << 3 << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 0 << 1;
    QTest::newRow("keypad Enter held") << int(Qt::Key_Enter) << keypad << 3 << 1;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0 << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0 << 0;
    QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << int(keypad | Qt::ShiftModifier) << 0 << 0;
    QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << int(keypad | Qt::ControlModifier) << 0 << 0;
}

void TestDialogKeys::enterKindsOnAButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(int, presses);
    EditorProgram p;
    // The id is Latin-1 text here, so it is converted before Commands() runs it.
    QVERIFY(Commands().run(QString::fromLatin1(Cmd::Main::mnuMultiplefilereplace)));
    auto *window = qobject_cast<frmMultiFile *>(shownWindow(QStringLiteral("frmMultiFile")));
    QVERIFY(window);
    window->setExpanded(true);
    QVERIFY(becomesActive(window));
    QPushButton *button = window->cmdSelectAll;
    // Makes sure this button is not auto default, so any click counted below comes from the
    // window's own rule for Enter.
    QVERIFY(!button->autoDefault());
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // As the window system sends a held key: each repeat a release and a press, both marked repeated.
    const auto send = [&](QEvent::Type type, bool repeated) {
        // Built by hand so the autorepeat flag can be set. Each event carries the row's key and
        // modifiers with "\r" as its text, and goes straight to the control with the keyboard.
        QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"), repeated);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    // With repeats 3 this sends four presses and four releases in all, yet a plain Return or
    // keypad Enter must count one click and a Shift or Ctrl one none.
    send(QEvent::KeyPress, false);
    for (int i = 0; i < repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    QCOMPARE(clicked.count(), presses);
    // The key must not close the tool window.
    QVERIFY(window->isVisible());
    QCOMPARE(p.f.prompter.leftovers(), QString());
}

// The Script tag dialog opens with the keyboard on Apply: Enter wraps the
// selection in the SCRIPT tags as the dialog stands.
void TestDialogKeys::scriptTagOpensOnApply()
{
    EditorProgram p;
    Document *doc = p.open(QStringLiteral("code"), 0, 4);
    bool onApply = false;
    p.f.prompter.expectDialog(QStringLiteral("frmScriptTag"), runWithKeys([&onApply](QDialog &d) {
        auto *script = qobject_cast<frmScriptTag *>(&d);
        // Checked inside the handler, before Return closes the dialog, when the keyboard's place
        // can still be seen.
        onApply = script && QApplication::focusWidget() == static_cast<QWidget *>(script->cmdOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    QVERIFY(chooseDocumentCommand(doc, Cmd::Doc::mnuScriptTag));
    QVERIFY(onApply);
    // The page must start with the SCRIPT tag and still hold the selected word inside.
    QVERIFY2(pageText(doc).startsWith(QLatin1String("<SCRIPT")) && pageText(doc).contains(QLatin1String("code")),
             qPrintable(pageText(doc)));
    QCOMPARE(p.f.prompter.leftovers(), QString());
}

// inserted is a piece of text the page must contain once Enter has applied. closeKeeps says
// whether the typed caption is there again on reopening.
void TestDialogKeys::formDialogsTakeEnterAndEscape_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("closeKeeps"); // the caption comes back after Close
    QTest::newRow("Form") << Cmd::Doc::mnuSpecialFormattributes << "frmFormInput" << "<FORM" << true;
    QTest::newRow("Text box") << Cmd::Doc::mnuSpecialTextBox << "frmTextInput" << "<INPUT" << true;
    QTest::newRow("Radio button") << Cmd::Doc::mnuSpecialradiobutton << "frmRadioButtonTags" << "TYPE=\"RADIO\""
                                  << true;
    QTest::newRow("Check box") << Cmd::Doc::mnuSpecialCheckbox << "frmCheckBoxTags" << "TYPE=\"CHECKBOX\"" << true;
    QTest::newRow("Selection list") << Cmd::Doc::mnuSpecialSelectionList << "frmSelectionListInput" << "<SELECT"
                                    << false;
    QTest::newRow("Submit button") << Cmd::Doc::mnuSpecialSubmitButton << "frmAddSubmitButton" << "SUBMIT" << false;
    QTest::newRow("Reset button") << Cmd::Doc::mnuSpecialResetButton << "frmAddCommandButton" << "RESET" << false;
}

void TestDialogKeys::formDialogsTakeEnterAndEscape()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, inserted);
    QFETCH(bool, closeKeeps);
    EditorProgram p;
    Document *doc = p.open();
    QVERIFY(chooseDocumentCommand(doc, command));
    QWidget *shown = shownWindow(dialog);
    QVERIFY(shown);
    QVERIFY(becomesActive(shown));
    auto *caption = shown->findChild<QLineEdit *>(QStringLiteral("txtCaption"));
    // The Form dialog has no caption box; its first text box is txtMethod, as in the first-box
    // table.
    if (!caption)
        caption = shown->findChild<QLineEdit *>(QStringLiteral("txtMethod"));
    QVERIFY(caption);
    caption->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(caption, QStringLiteral("kept"));
    // Enter in a text box applies.
    QTest::keyClick(caption, Qt::Key_Return);
    QVERIFY2(pageText(doc).contains(inserted), qPrintable(pageText(doc)));

    // Esc closes, keeping what Close keeps.
    const QString before = pageText(doc);
    // Reopened by the same command. The check that follows relies on the same window object,
    // shown, coming back.
    QVERIFY(chooseDocumentCommand(doc, command));
    QVERIFY(becomesActive(shown));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Esc must remove the dialog, so looking it up by name finds nothing.
    QVERIFY(!shownWindow(dialog));
    QCOMPARE(pageText(doc), before);
    QVERIFY(chooseDocumentCommand(doc, command));
    QWidget *again = shownWindow(dialog);
    QVERIFY(again);
    // Found by the name of the box typed into before, txtCaption or txtMethod, in the freshly
    // shown dialog.
    auto *box = again->findChild<QLineEdit *>(caption->objectName());
    // For the selection list, submit and reset dialogs the caption does not survive closing; for
    // the others it does.
    QCOMPARE(box->text().contains(QLatin1String("kept")), closeKeeps);
}

// order lists controls by name from the caption box, one per Tab, including the names with an
// index in brackets as they stand.
void TestDialogKeys::advancedComesAfterTheFieldsAboveIt_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("order"); // from the caption box
    QTest::newRow("Text box") << Cmd::Doc::mnuSpecialTextBox << "frmTextInput"
                              << QStringList{"txtCaption", "txtVariableName", "chkAdvanced", "optCaptionPosition(0)"};
    QTest::newRow("Radio button") << Cmd::Doc::mnuSpecialradiobutton << "frmRadioButtonTags"
                                  << QStringList{"txtCaption", "txtName", "chkAdvanced", "optCaptionPosition(1)"};
    QTest::newRow("Selection list")
        << Cmd::Doc::mnuSpecialSelectionList << "frmSelectionListInput"
        << QStringList{"txtCaption", "cmdClear", "cmdRemove", "cmdModify", "cmdAddItem", "lstButtons", "chkAdvanced",
                       "txtVariableName"};
}

void TestDialogKeys::advancedComesAfterTheFieldsAboveIt()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);
    EditorProgram p;
    Document *doc = p.open();
    QVERIFY(chooseDocumentCommand(doc, command));
    QWidget *shown = shownWindow(dialog);
    QVERIFY(shown);
    QVERIFY(becomesActive(shown));
    auto *advanced = shown->findChild<QAbstractButton *>(QStringLiteral("chkAdvanced"));
    // Advanced is switched on so the controls it governs take part in the Tab order.
    if (!advanced->isChecked())
        advanced->click();
    // Starts at the first name in the list, then records where each Tab lands until as many names
    // are seen as the row expects. A control with no usable name is recorded as an empty string.
    shown->findChild<QWidget *>(order.first())->setFocus(Qt::TabFocusReason);
    QStringList seen{controlName(QApplication::focusWidget())};
    while (seen.size() < order.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << controlName(QApplication::focusWidget());
    }
    QCOMPARE(seen, order);
}

// QTEST_MAIN builds the application object and runs each private slot, once per row given by its
// matching _data function.
QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
