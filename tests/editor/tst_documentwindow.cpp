// The document window: caption, tool bar, keys, change tracking, closing and its menus.

#include "EditorProgram.h"
#include "CommandTable.h"
#include "DocumentMenus.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "HelpService.h"
#include "MainCommands.h"
#include "QsciEditorControl.h"
#include "modEditor.h"
#include "modFileOps.h"

#include <optional>
#include <QAbstractScrollArea>
#include <QAction>
#include <QMimeData>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <QPointer>
#include <QtTest>
#include <QMainWindow>

namespace {

using Program = EditorProgram;
using Kind = ScriptedPrompter::Kind;
using Prompt = std::optional<Kind>;

// Casts the document's editor control to QsciEditorControl with no check, so it holds only while
// every document uses that control; the widget it returns is where the tests send real key and
// drop events.
QWidget *editorWidget(Document *w)
{
    return static_cast<QsciEditorControl *>(w->Editor())->widget();
}

// Start is set before end; passing the same offset twice, as many rows below do, leaves a bare
// caret at that offset with nothing selected.
void select(EditorControl *e, int from, int to)
{
    e->setSelStartOffset(from);
    e->setSelEndOffset(to);
}

// The document's window made the active one again, as a click on another
// window and then on it does.
void activateAgain(EditorProgram &p, Document *w)
{
    // Clearing the active window first makes the next call a real change of active subwindow, so
    // whatever the program does on activation runs again even when the document was already
    // active.
    p.mdiArea()->setActiveSubWindow(nullptr);
    p.mdiArea()->setActiveSubWindow(subWindowOf(w));
}

} // namespace

// Each private slot is a Qt Test function run against a fresh Program; a slot ending in _data
// supplies the rows of the test function with the same name, which then runs once per row.
class TestDocumentWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each of its data rows, so text copied or
    // pasted by one row never reaches the next through the clipboard.
    void init() { QGuiApplication::clipboard()->clear(); }

    void captionRules();
    void toolBarTipsAndStatus_data();
    void toolBarTipsAndStatus();
    void toggles();
    void typingMarksChangedColouringDoesNot();
    void exitCancelledKeepsEveryDocument_data();
    void exitCancelledKeepsEveryDocument();
    void typingUndoesAsOneStep_data();
    void typingUndoesAsOneStep();
    void pasteEndsLinesWithCrLf_data();
    void pasteEndsLinesWithCrLf();
    void repeatAfterPasteInsertsTheSameText();
    void closePrompt_data();
    void closePrompt();
    void closeUntitledYesGoesToSaveAs();
    void closeAsksBeforeChangingEncoding();
    void saveOnCloseWritesSilently();
    void unloadFreesSlot();
    void escSetsUserAbort();
    void f1ShowsWindowHelp();
    void filesDroppedOnEditorOpen();
    void tabReplacesMultiLineSelection();
    void keys_data();
    void keys();
    void ctrlCCopies();
    void menuSwap();
    void menuRowsMatchTable();
    void forwardedItemsReachMainCommands_data();
    void forwardedItemsReachMainCommands();
    void ownItemsReachTheirRoutines_data();
    void ownItemsReachTheirRoutines();
    void windowMenu();
    void recentFilesInFileMenu();
};

// Untitled documents are numbered in the order they are opened, each takes the next document slot,
// and the subwindow title follows the caption.
void TestDocumentWindow::captionRules()
{
    Program p;
    Document *a = p.open();
    Document *b = p.open();
    QCOMPARE(a->Caption(), QStringLiteral("Untitled:1"));
    QCOMPARE(b->Caption(), QStringLiteral("Untitled:2"));
    QVERIFY(a->isUntitled());
    QCOMPARE(subWindowOf(b)->windowTitle(), QStringLiteral("Untitled:2"));

    // A path as caption makes the document titled; the check below it shows that isUntitled goes
    // by the caption alone.
    b->setCaption(QStringLiteral("/tmp/page.html"));
    QCOMPARE(subWindowOf(b)->windowTitle(), QStringLiteral("/tmp/page.html"));
    QVERIFY(!b->isUntitled());
    b->setCaption(QStringLiteral("untitled:7"));
    QVERIFY(b->isUntitled()); // any case
    // Renaming does not move a document to another slot, and b, opened last, is still the active
    // document.
    QCOMPARE(a->Slot(), 1);
    QCOMPARE(b->Slot(), 2);
    QCOMPARE(ActiveDocument(), b);
}

// Each row names a tool button by object name and gives the tooltip it should carry, the status
// line shown while the mouse is over it, and whether it is enabled.
void TestDocumentWindow::toolBarTipsAndStatus_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("print") << "cmdPrint" << "Print" << "Print file to current printer" << true;
    QTest::newRow("spell") << "cmdSpellCheck" << "Spell check" << "Run the spell checker" << true;
    QTest::newRow("cut") << "cmdCut" << "Cut selected text" << "Cut selected text and copy it to the clipboard" << true;
    QTest::newRow("copy") << "cmdCopy" << "Copy selected text" << "Copy selected text to the clipboard" << true;
    QTest::newRow("paste") << "cmdPaste" << "Paste clipboard contents" << "Paste clipboard text at the cursor" << true;
    QTest::newRow("undo") << "cmdUndo" << "Undo" << "Undo last command" << true;
    QTest::newRow("redo") << "cmdRedo" << "Redo" << "Redo last command" << true;
    QTest::newRow("repeat") << "cmdRepeat" << "Repeat last markup command" << "Repeat last markup command" << true;
    // The tip offers to turn coloured tags on because a new document starts with them off.
    QTest::newRow("colored") << "cmdUseColoredTags" << "Turn colored tags on; Right button: refresh colors"
                             << "Toggle between colored/uncolored tags; Right button: Refresh colors" << true;
    // The tip reads upper case because LowerCaseFlag starts false in a fresh Program, as the
    // toggles test also checks.
    QTest::newRow("case") << "cmdUseLowerCase"
                          << "Preferred case is upper case; Right button: change all tags to upper case"
                          << "Set preferred case for tags as they are inserted; Right button: convert all tags to current preferred case"
                          << true;
    QTest::newRow("save") << "cmdSave" << "Save file" << "Save text to a file" << true;
    QTest::newRow("test") << "cmdTest" << "Preview using Firefox; Right button: Select alternate browser"
                          << "Display the file using Firefox" << true;
}

void TestDocumentWindow::toolBarTipsAndStatus()
{
    QFETCH(QString, button);
    QFETCH(QString, tip);
    QFETCH(QString, status);
    QFETCH(bool, enabled);
    Program p;
    // The browser name is set before the window is opened and activated, so the cmdTest tip and
    // status line name Firefox as the last row expects.
    p.f.ctx.settings.BrowserName = QStringLiteral("Firefox");
    Document *w = p.open();
    // Activating again makes the buttons be read as they stand after an activation, not only as
    // they were built.
    activateAgain(p, w);
    // Buttons are looked up by name inside the picButtons strip of the document's view; a missing
    // name gives null, which the next line catches before it is used.
    auto *b = w->View()->findChild<QWidget *>(QStringLiteral("picButtons"))->findChild<QToolButton *>(button);
    QVERIFY(b);
    QCOMPARE(b->toolTip(), tip);
    QCOMPARE(b->isEnabled(), enabled);
    // The status line tells what the button does while the mouse is over it.
    QMouseEvent over(QEvent::MouseMove, QPointF(3, 3), b->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The move event goes straight to the button with a local point inside it and the matching
    // global point, as a real hover would.
    QCoreApplication::sendEvent(b, &over);
    QCOMPARE(p.statusLine(), status);
    // The strip and the editor point at the popup menu.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // This move goes to the strip itself, away from any button, so the status line must switch
    // from the button's text to the menu hint.
    QCoreApplication::sendEvent(w->View()->findChild<QWidget *>(QStringLiteral("picButtons")), &move);
    QCOMPARE(p.statusLine(), QStringLiteral("Click the right mousebutton to see a menu"));
}

// Clicks on the two toggle buttons change the document's colour state and the program-wide lower
// case option, and the test checks the tips, the checked states and the Changed flag after each
// click.
void TestDocumentWindow::toggles()
{
    Program p;
    Document *w = p.open(QStringLiteral("<b>x</b>"));
    // Changed is set before the clicks so the checks below can show that toggling colour leaves
    // the flag as it was.
    DocStateOf(w->Slot()).Changed = true;
    QAbstractButton *colored = documentButton(w, QStringLiteral("cmdUseColoredTags"));
    QAbstractButton *lowerCase = documentButton(w, QStringLiteral("cmdUseLowerCase"));
    QVERIFY(colored && lowerCase);

    // Coloured tags: the click flips the state, the tip follows, Changed is kept.
    QTest::mouseClick(colored, Qt::LeftButton);
    QVERIFY(w->ColoredTags());
    QCOMPARE(colored->toolTip(), QStringLiteral("Turn colored tags off; Right button: refresh colors"));
    QVERIFY(DocStateOf(w->Slot()).Changed);
    QTest::mouseClick(colored, Qt::LeftButton);
    QVERIFY(!w->ColoredTags());
    QCOMPARE(colored->toolTip(), QStringLiteral("Turn colored tags on"));
    // The right button refreshes without flipping.
    QTest::mouseClick(colored, Qt::RightButton);
    QVERIFY(!w->ColoredTags());
    // Changed is cleared first so the check below shows that refreshing colours does not count as
    // an edit.
    DocStateOf(w->Slot()).Changed = false;
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuRefreshColors));
    QVERIFY(!DocStateOf(w->Slot()).Changed);

    // Lower case: the option flips, with the toggle, its tip and the main window's item.
    QVERIFY(!p.f.ctx.settings.LowerCaseFlag);
    QTest::mouseClick(lowerCase, Qt::LeftButton);
    QVERIFY(p.f.ctx.settings.LowerCaseFlag);
    QVERIFY(lowerCase->isChecked());
    QCOMPARE(lowerCase->toolTip(),
             QStringLiteral("Preferred case is lower case; Right button: change all tags to lower case"));
    QVERIFY(p.menuItem(QStringLiteral("mnuOptUseLowerCase"))->isChecked());
    // A right click converts the case of the existing tags but leaves the preferred-case option
    // set.
    QTest::mouseClick(lowerCase, Qt::RightButton);
    QVERIFY(p.f.ctx.settings.LowerCaseFlag);
    QTest::mouseClick(lowerCase, Qt::LeftButton);
    QVERIFY(!p.f.ctx.settings.LowerCaseFlag);
    QVERIFY(!lowerCase->isChecked());

    // Activation shows the option as it is now.
    p.f.ctx.settings.LowerCaseFlag = true;
    activateAgain(p, w);
    QVERIFY(lowerCase->isChecked());
}

// Colouring text is kept apart from editing: only real typing sets the document's Changed flag.
void TestDocumentWindow::typingMarksChangedColouringDoesNot()
{
    Program p;
    Document *w = p.open(QStringLiteral("<b>bold</b>"));
    QVERIFY(!DocStateOf(w->Slot()).Changed);

    // Colouring is not a change.
    select(w->Editor(), 0, 3);
    w->Editor()->setCharacterForeColor(0x0000FF);
    QVERIFY(!DocStateOf(w->Slot()).Changed);

    // Offset 3 is just past "<b>", so the typed x lands in front of "bold".
    w->Editor()->setCaretOffset(3);
    QTest::keyClicks(editorWidget(w), QStringLiteral("x"));
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<b>xbold</b>"));
    QVERIFY(DocStateOf(w->Slot()).Changed);
    // The editor's own dirty flag stays clear while Changed is set, so change tracking goes by the
    // document state, not by the editor.
    QVERIFY(!w->Editor()->IsDirty());
}

// The rows run typing with coloured tags off, on, and on after existing markup, since colouring
// could otherwise split the typing into several undo steps.
void TestDocumentWindow::typingUndoesAsOneStep_data()
{
    QTest::addColumn<bool>("coloured");
    QTest::addColumn<QString>("before");
    QTest::newRow("plain") << false << "";
    QTest::newRow("coloured") << true << "";
    QTest::newRow("coloured, after a tag") << true << "<P>";
}

void TestDocumentWindow::typingUndoesAsOneStep()
{
    QFETCH(bool, coloured);
    QFETCH(QString, before);
    Program p;
    Document *w = p.open(before);
    w->setColoredTags(coloured);
    // Ctrl+Z, Ctrl+Y and Ctrl+B are sent as key clicks that the program handles as shortcuts, so
    // the test waits until the main window is really active before typing.
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    QWidget *editor = editorWidget(w);
    // The caret goes to the end of the starting text, so "hello world" is appended to it.
    w->Editor()->setCaretOffset(int(before.size()));

    // The eleven characters arrive as separate key events, yet the single Ctrl+Z below must remove
    // all of them at once.
    QTest::keyClicks(editor, QStringLiteral("hello world"));
    QCOMPARE(w->Editor()->TextAll(), before + QStringLiteral("hello world"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->Editor()->TextAll(), before);
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w->Editor()->TextAll(), before + QStringLiteral("hello world"));

    // Markup put in between stays one step of its own.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("bold"));
    QCOMPARE(w->Editor()->TextAll(), before + QStringLiteral("hello world<B>bold</B>"));
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditUndo));
    QCOMPARE(w->Editor()->TextAll(), before + QStringLiteral("hello world<B></B>"));
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditUndo));
    QCOMPARE(w->Editor()->TextAll(), before + QStringLiteral("hello world"));
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditUndo));
    QCOMPARE(w->Editor()->TextAll(), before);
}

// Every line end in pasted text becomes CR LF: in the mixed row the clipboard holds LF, CR LF, CR
// and CR LF, which give four CR LF pairs, and text with no line end is pasted as it is.
void TestDocumentWindow::pasteEndsLinesWithCrLf_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("pasted");
    QTest::newRow("LF") << "a\nb\n" << "a\r\nb\r\n";
    QTest::newRow("CR LF kept") << "a\r\nb" << "a\r\nb";
    QTest::newRow("lone CR") << "a\rb" << "a\r\nb";
    QTest::newRow("mixed") << "\n\r\n\r\r\n" << "\r\n\r\n\r\n\r\n";
    QTest::newRow("no line end") << "<B>x</B>" << "<B>x</B>";
}

void TestDocumentWindow::pasteEndsLinesWithCrLf()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, pasted);
    Program p;
    Document *w = p.open(QStringLiteral("[]"));
    // The caret sits between the brackets, so the pasted text shows up between them and nothing is
    // replaced.
    select(w->Editor(), 1, 1);
    QGuiApplication::clipboard()->setText(clipboard);
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    QTest::keyClick(editorWidget(w), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->Editor()->TextAll(), QLatin1Char('[') + pasted + QLatin1Char(']'));
    // The caret ends just after the pasted text; in the LF row the pasted "a\r\nb\r\n" is six
    // characters, so the caret stands at 1 + 6 = 7.
    QCOMPARE(w->Editor()->CaretOffset(), 1 + int(pasted.size()));
    // A single undo takes back the whole paste, CR LF conversion included.
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditUndo));
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("[]"));
}

// Repeat after a paste inserts the pasted text again exactly, with its CR LF ending, and keeps its
// upper-case tags even though the lower-case option is on.
void TestDocumentWindow::repeatAfterPasteInsertsTheSameText()
{
    Program p;
    p.f.ctx.settings.LowerCaseFlag = true;
    // The paste goes in front of the "|", so both copies end up before it.
    Document *w = p.open(QStringLiteral("|"));
    QGuiApplication::clipboard()->setText(QStringLiteral("<B>Mixed Case</B>\n"));
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditPaste));
    QAction *repeat = documentMenuItem(w, QStringLiteral("mnuCmdRepeatLastCommand"));
    QVERIFY(repeat && repeat->isEnabled());
    repeat->trigger();
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("<B>Mixed Case</B>\r\n<B>Mixed Case</B>\r\n|"));
}

// Yes closes the window and writes the file, No closes it and leaves the file alone, Cancel keeps
// the window and the file.
void TestDocumentWindow::closePrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes") << int(Answer::Yes) << true << true;
    QTest::newRow("no") << int(Answer::No) << true << false;
    QTest::newRow("cancel") << int(Answer::Cancel) << false << false;
}

void TestDocumentWindow::closePrompt()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    Program p;
    // The file holds "old" while the document holds "new text", so the file's bytes afterwards
    // show whether the close wrote it.
    const QString path = p.f.tempPath(QStringLiteral("page.html"));
    writeBytes(path, "old");
    Document *w = p.open(QStringLiteral("new text"));
    w->setCaption(path);
    DocStateOf(w->Slot()).Changed = true;
    // The QPointer goes null once the view is deleted, which tells whether the window really went.
    const QPointer<QWidget> guard(w->View());

    p.f.prompter.expectMessage(QStringLiteral("has changed."), Answer(answer));
    const bool closed = closeDocument(w);
    // The view is deleted later rather than at once, so pending deferred deletes are run before
    // the guard and the window count are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(closed, closes);
    QCOMPARE(guard.isNull(), closes);
    QCOMPARE(p.windows(), closes ? 0 : 1);
    QCOMPARE(readBytes(path), written ? QByteArray("new text") : QByteArray("old"));
    QCOMPARE(p.f.prompter.unexpected(), QStringList());

    // Only the first prompt is checked; its text names the caption in square brackets, which is
    // how the other tests find it with "[Untitled:2]" or "has changed.".
    const auto &asked = p.f.prompter.asked().first();
    QCOMPARE(asked.text, QStringLiteral("The text in [") + path
                             + QStringLiteral("] has changed.\nDo you want to save the changes?"));
    QCOMPARE(asked.title, QStringLiteral("Markwell Quire 97"));
    QCOMPARE(asked.icon, MsgIcon::Exclamation);
    QCOMPARE(asked.buttons, MsgButtons::YesNoCancel);
    // A cancelled close leaves the document in slot 1, the only slot in use, still marked as
    // changed.
    if (!closes)
        QVERIFY(DocStateOf(1).Changed);
}

// Yes on an untitled document opens the save dialog instead of writing, since there is no path to
// write to.
void TestDocumentWindow::closeUntitledYesGoesToSaveAs()
{
    Program p;
    // A first untitled document is opened so the one under test becomes Untitled:2, the name the
    // prompts are matched on.
    p.open();
    Document *w = p.open(QStringLiteral("draft"));
    QCOMPARE(w->Caption(), QStringLiteral("Untitled:2"));
    DocStateOf(w->Slot()).Changed = true;

    // Cancelling the name keeps the window.
    p.f.prompter.expectMessage(QStringLiteral("[Untitled:2]"), Answer::Yes).expectSaveFile(QString());
    QVERIFY(!closeDocument(w));
    QCOMPARE(p.windows(), 2);

    // A chosen name is written; the window goes without adding it to the recent files.
    const QString path = p.f.tempPath(QStringLiteral("draft.html"));
    p.f.prompter.expectMessage(QStringLiteral("[Untitled:2]"), Answer::Yes).expectSaveFile(path);
    QVERIFY(closeDocument(w));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p.windows(), 1);
    QCOMPARE(readBytes(path), QByteArray("draft"));
    QVERIFY(!IsInRecentFiles(path));
    QCOMPARE(p.f.prompter.unexpected(), QStringList());

    // A write that fails is reported and keeps the window.
    Document *v = p.open(QStringLiteral("text"));
    // The caption names a file in a folder that does not exist, so writing it fails.
    v->setCaption(p.f.tempPath(QStringLiteral("missing/folder/x.html")));
    DocStateOf(v->Slot()).Changed = true;
    // Yes to the save prompt is followed by an error message starting with "Error: ", and the
    // close fails.
    p.f.prompter.expectMessage(QStringLiteral("has changed."), Answer::Yes).expectMessage(QStringLiteral("Error: "));
    QVERIFY(!closeDocument(v));
    QCOMPARE(p.windows(), 2);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
}

// A file read with one-byte characters gains a character that needs another encoding, and saving
// on close asks before writing it as UTF-8.
void TestDocumentWindow::closeAsksBeforeChangingEncoding()
{
    Program p;
    const QString path = p.f.tempPath(QStringLiteral("latin.html"));
    writeBytes(path, "caf\xe9");
    QVERIFY(OpenDocument(path));
    Document *w = ActiveDocument();
    // "café" is four characters, so offset 4 is its end and the new character is appended after
    // the é.
    w->Editor()->setCaretOffset(4);
    // U+0151 has no one-byte form in the encoding the file was read in, which is what forces the
    // question about UTF-8.
    w->Editor()->setSelText(QString(QChar(0x0151)));
    QVERIFY(DocStateOf(w->Slot()).Changed);

    // Declining keeps the window and the file as it was.
    p.f.prompter.expectMessage(QStringLiteral("has changed."), Answer::Yes)
        .expectMessage(QStringLiteral("UTF-8"), Answer::No)
        .expectMessage(QStringLiteral("Its window stays open."));
    QVERIFY(!closeDocument(w));
    // After No to the UTF-8 question the program reports that the window stays open, and the file
    // still holds its four original bytes.
    QCOMPARE(readBytes(path), QByteArray("caf\xe9"));

    p.f.prompter.expectMessage(QStringLiteral("has changed."), Answer::Yes)
        .expectMessage(QStringLiteral("UTF-8"), Answer::Yes);
    QVERIFY(closeDocument(w));
    // After Yes the whole text, é included, is written as UTF-8.
    QCOMPARE(readBytes(path), QStringLiteral("caf\u00e9\u0151").toUtf8());
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
}

// With SaveOnClose set, a changed document that has a path is written on close without a single
// prompt.
void TestDocumentWindow::saveOnCloseWritesSilently()
{
    Program p;
    p.f.ctx.settings.SaveOnClose = true;
    const QString path = p.f.tempPath(QStringLiteral("named.html"));
    Document *named = p.open(QStringLiteral("named text"));
    named->setCaption(path);
    DocStateOf(named->Slot()).Changed = true;
    QVERIFY(closeDocument(named));
    QCOMPARE(readBytes(path), QByteArray("named text"));
    QCOMPARE(p.f.prompter.asked().size(), 0);

    // An untitled document is still asked about.
    Document *untitled = p.open(QStringLiteral("x"));
    DocStateOf(untitled->Slot()).Changed = true;
    p.f.prompter.expectMessage(QStringLiteral("has changed."), Answer::No);
    QVERIFY(closeDocument(untitled));
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
}

// Exit is cancelled either at the first document or at the second after the first was answered No.
void TestDocumentWindow::exitCancelledKeepsEveryDocument_data()
{
    QTest::addColumn<Answer>("first");
    QTest::newRow("No, then Cancel") << Answer::No;
    QTest::newRow("Cancel at the first") << Answer::Cancel;
}

void TestDocumentWindow::exitCancelledKeepsEveryDocument()
{
    QFETCH(Answer, first);
    Program p;
    Document *a = p.open(QStringLiteral("first"));
    Document *b = p.open(QStringLiteral("second"));
    const QPointer<QWidget> viewA = a->View(), viewB = b->View();
    // One typed character in each document is enough to mark both as changed.
    QTest::keyClicks(editorWidget(a), QStringLiteral("A"));
    QTest::keyClicks(editorWidget(b), QStringLiteral("B"));
    const QString textA = a->Editor()->TextAll(), textB = b->Editor()->TextAll();

    // With Cancel at the first prompt the program stops asking, so the second prompt is only
    // expected when the first answer is No.
    p.f.prompter.expectMessage(QStringLiteral("has changed."), first);
    if (first != Answer::Cancel)
        p.f.prompter.expectMessage(QStringLiteral("has changed."), Answer::Cancel);
    // QWidget::close returns false when the close is refused, here because Cancel ends the exit.
    QVERIFY(!p.main->close());
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
    // No expected prompt is left unused, which proves the second document was asked only in the No
    // row.
    QCOMPARE(p.f.prompter.pending(), 0);
    QVERIFY(viewA && viewB);
    QCOMPARE(p.windows(), 2);
    QCOMPARE(a->Editor()->TextAll(), textA);
    QCOMPARE(b->Editor()->TextAll(), textB);
    // The document answered No keeps its text and its Changed flag too, since the exit as a whole
    // was cancelled.
    QVERIFY(DocStateOf(a->Slot()).Changed && DocStateOf(b->Slot()).Changed);

    // A document answered No is asked about again when it is closed later.
    p.f.prompter.expectMessage(QStringLiteral("has changed."), Answer::Cancel);
    QVERIFY(!closeDocument(a));
    QVERIFY(viewA);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
}

// Closing a document marks its slot free, forgets its autosave file, and lets the slot be found
// again for the next document.
void TestDocumentWindow::unloadFreesSlot()
{
    Program p;
    Document *w = p.open();
    const int slot = w->Slot();
    // An autosave path is set by hand so the test can see the close clearing it.
    DocStateOf(slot).AutoSaveFile = QStringLiteral("/tmp/x.SAV");
    QVERIFY(!DocStateOf(slot).Free);
    QVERIFY(closeDocument(w));
    QVERIFY(DocStateOf(slot).Free);
    QVERIFY(DocStateOf(slot).AutoSaveFile.isEmpty());
    QCOMPARE(FindFreeDocumentSlot(), slot);
}

// Esc only raises the program-wide UserAbort flag and does not touch the text.
void TestDocumentWindow::escSetsUserAbort()
{
    Program p;
    Document *w = p.open(QStringLiteral("abc"));
    QVERIFY(!p.f.ctx.UserAbort);
    QTest::keyClick(editorWidget(w), Qt::Key_Escape);
    QVERIFY(p.f.ctx.UserAbort);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("abc"));
}

// F1 in the editor asks the help service once, with the document window's own context number, and
// types nothing into the text.
void TestDocumentWindow::f1ShowsWindowHelp()
{
    Program p;
    Document *w = p.open(QStringLiteral("abc"));
    QTest::keyClick(editorWidget(w), Qt::Key_F1);
    QCOMPARE(p.help.contexts, QList<int>({545}));
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("abc"));
}

void TestDocumentWindow::filesDroppedOnEditorOpen()
{
    Program p;
    const QString page = p.f.tempPath(QStringLiteral("dropped.html"));
    writeBytes(page, "<P>dropped");
    Document *w = p.open(QStringLiteral("target"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(page)});
    // Drag and drop events go to the scroll area's viewport, which is where a real drop on the
    // editor arrives.
    QWidget *viewport = static_cast<QAbstractScrollArea *>(editorWidget(w))->viewport();
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drag enter must be accepted before the drop, as a real drag is only dropped where it was
    // accepted.
    QCoreApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QCoreApplication::sendEvent(viewport, &drop);
    QCOMPARE(p.f.prompter.unexpected(), QStringList());
    // The dropped file opens in a second window, which becomes the active document.
    QCOMPARE(p.windows(), 2);
    QCOMPARE(ActiveDocument()->Editor()->TextAll(), QStringLiteral("<P>dropped"));
    // The file is opened, not inserted as text into the editor it was dropped on.
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("target"));
}

// Tab over a selection that spans lines replaces the selection with one tab character.
void TestDocumentWindow::tabReplacesMultiLineSelection()
{
    Program p;
    Document *w = p.open(QStringLiteral("one\r\ntwo\r\nthree"));
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    // Offsets 2 to 8 cover "e\r\ntwo", the end of the first line through the second, so the tab
    // joins "on" to the CR LF before "three".
    select(w->Editor(), 2, 8);
    QTest::keyClick(editorWidget(w), Qt::Key_Tab);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("on\t\r\nthree"));
    QVERIFY(DocStateOf(w->Slot()).Changed);

    // The hook answers false when no document is active.
    DocStateOf(w->Slot()).Changed = false;
    QVERIFY(closeDocument(w));
    QVERIFY(!app().service<DocumentService>()->insertTab());
}

// Each row gives the text, the selection, a key with modifiers and the lower-case option, then the
// expected text and caret offset after the key.
void TestDocumentWindow::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("backspace selection") << "abcdef" << 1 << 4 << int(Qt::Key_Backspace) << none << false << "aef" << 1;
    QTest::newRow("backspace one") << "abcdef" << 3 << 3 << int(Qt::Key_Backspace) << none << false << "abdef" << 2;
    // Ctrl+B at offset 1 inserts "<B></B>" and leaves the caret inside the pair at 1 + 3 = 4.
    QTest::newRow("ctrl+b empty") << "ab" << 1 << 1 << int(Qt::Key_B) << ctrl << false << "a<B></B>b" << 4;
    QTest::newRow("ctrl+b lower") << "ab" << 1 << 1 << int(Qt::Key_B) << ctrl << true << "a<b></b>b" << 4;
    // With "b" selected the tags wrap it, and the caret goes after the closing tag at 1 + 3 + 1 +
    // 4 = 9.
    QTest::newRow("ctrl+i selection") << "abc" << 1 << 2 << int(Qt::Key_I) << ctrl << false << "a<I>b</I>c" << 9;
    QTest::newRow("ctrl+u") << "x" << 0 << 1 << int(Qt::Key_U) << ctrl << false << "<U>x</U>" << 8;
    // Shift+Enter inserts a paragraph tag and a CR LF line end, leaving the caret at 1 + 3 + 2 =
    // 6.
    QTest::newRow("shift+enter") << "ab" << 1 << 1 << int(Qt::Key_Return) << shift << false << "a<P>\r\nb" << 6;
    QTest::newRow("shift+enter lower") << "ab" << 1 << 1 << int(Qt::Key_Return) << shift << true << "a<p>\r\nb" << 6;
    // The selection is kept and the tag goes after it: 2 + 3 + 2 = 7.
    QTest::newRow("shift+enter selection") << "abc" << 0 << 2 << int(Qt::Key_Return) << shift << false
                                           << "ab<P>\r\nc" << 7;
    // A plain Enter gives a CR LF line end, so the caret moves from 1 to 3.
    QTest::newRow("enter") << "ab" << 1 << 1 << int(Qt::Key_Return) << none << false << "a\r\nb" << 3;
}

void TestDocumentWindow::keys()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, lower);
    QFETCH(QString, result);
    QFETCH(int, caret);
    Program p;
    p.f.ctx.settings.LowerCaseFlag = lower;
    Document *w = p.open(text);
    select(w->Editor(), from, to);
    QTest::keyClick(editorWidget(w), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w->Editor()->TextAll(), result);
    QCOMPARE(w->Editor()->CaretOffset(), caret);
    // One key, one undo step.
    QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditUndo));
    // Shift+Enter rows are left out of the undo check; every other row must come back to its
    // starting text with one undo.
    if (key != Qt::Key_Return || modifiers == Qt::NoModifier)
        QCOMPARE(w->Editor()->TextAll(), text);
}

// Ctrl+C puts the selected "ell" on the clipboard and leaves the text as it was.
void TestDocumentWindow::ctrlCCopies()
{
    Program p;
    Document *w = p.open(QStringLiteral("hello"));
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));
    select(w->Editor(), 1, 4);
    QTest::keyClick(editorWidget(w), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w->Editor()->TextAll(), QStringLiteral("hello"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ell"));
}

// The menu bar shows the menus of the active document, switches with the active window, and goes
// back to the main window's own menus once no document is left.
void TestDocumentWindow::menuSwap()
{
    Program p;
    const QList<QMenu *> mainMenus = p.shownMenus();
    Document *a = p.open();
    // The document's twelve menus, in the order listed below, replace the main window's menus as
    // soon as it opens.
    QCOMPARE(p.shownMenus(), documentMenus(a));
    QStringList titles;
    for (QMenu *m : documentMenus(a))
        titles << m->title();
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Options", "F&ilters", "&ISO", "&Command", "&Special", "&URL", "O&bjects",
                                  "&Publish", "&Window", "&Help"}));

    Document *b = p.open();
    QCOMPARE(p.shownMenus(), documentMenus(b));
    p.mdiArea()->setActiveSubWindow(subWindowOf(a));
    QCOMPARE(p.shownMenus(), documentMenus(a));

    QVERIFY(closeDocument(a));
    QVERIFY(closeDocument(b));
    // Deferred deletes are run so the closed windows are really gone before the menu bar is
    // compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p.shownMenus(), mainMenus);
}

// Each listed item must carry its exact caption, shortcut and HelpContextID property and be
// enabled; items whose routine is not registered must be disabled until it is.
void TestDocumentWindow::menuRowsMatchTable()
{
    Program p;
    Document *w = p.open();
    const CommandTable &table = Commands();
    // The exact captions, shortcuts and help contexts of the items this window serves.
    struct Row {
        const char *name, *caption;
        QKeySequence keys;
        int help;
    };
    const Row rows[] = {
        {"mnuFNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), 0},
        {"mnuFOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), 0},
        {"mnuFileInsertFile", "&Insert file at cursor...", QKeySequence(Qt::CTRL | Qt::Key_F2), 51},
        {"mnuFClose", "&Close", {}, 0},
        {"mnuFSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), 0},
        {"mnuFSaveAs", "Save &as...", {}, 0},
        {"mnuPrintSetup", "Print Setup...", {}, 0},
        {"mnuFilePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), 67},
        {"mnuFexit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q), 0},
        {"mnuEditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), 0},
        {"mnuEditRedo", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), 0},
        {"mnuEditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), 0},
        {"mnuEditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), 0},
        {"mnuEditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), 0},
        {"mnuSelectAll", "Select &all", QKeySequence(Qt::CTRL | Qt::Key_A), 0},
        {"mnuWcascade", "&Cascade", {}, 0},
        {"mnuWtile", "&Tile", {}, 0},
        {"mnuWArrange", "&Arrange icons", {}, 0},
        {"mnuHTMLHelp", "&Help", {}, 0},
        {"mnuAboutMarkwell", "&About Markwell Quire 97", {}, 0},
    };
    // A missing item fails with its name as the message before any of its properties are read.
    for (const Row &r : rows) {
        QAction *a = documentMenuItem(w, QString::fromLatin1(r.name));
        QVERIFY2(a, r.name);
        QCOMPARE(a->text(), QString::fromUtf8(r.caption));
        QCOMPARE(a->shortcut(), r.keys);
        QCOMPARE(a->property("HelpContextID").toInt(), r.help);
        QVERIFY2(a->isEnabled(), r.name);
    }
    // The File and Edit menus carry their own context numbers, which F1 falls back to below.
    QCOMPARE(documentMenu(w, QStringLiteral("mnuFile"))->property("HelpContextID").toInt(), 48);
    QCOMPARE(documentMenu(w, QStringLiteral("mnuEdit"))->property("HelpContextID").toInt(), 53);
    // Items of subsystems not there yet are shown disabled.
    // (A copy: rows(surface) hands out a temporary list.)
    std::optional<CommandRow> unbuilt;
    // Picks the first visible item of the document menus whose command is not available yet.
    for (const CommandRow &row : table.rows(Surface::DocumentMenu))
        if (!unbuilt && row.kind == CommandKind::Item && !row.hidden && !table.isAvailable(row))
            unbuilt = row;
    // When every item is already available there is nothing left to check here.
    if (unbuilt) {
        QAction *item = documentMenuItem(w, unbuilt->name);
        QVERIFY(!item->isEnabled());
        // ... until their routine is plugged in.
        bool ran = false;
        // Registering the routine enables the item at once, with no refresh of the table needed.
        QVERIFY(RegisterCommand(unbuilt->command, [&ran] { ran = true; }));
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(ran);
    }

    // F1 on an item opens help at its context, else at the menu's.
    QMenu *file = documentMenu(w, QStringLiteral("mnuFile"));
    file->popup(QPoint(0, 0));
    file->setActiveAction(documentMenuItem(w, QStringLiteral("mnuFileInsertFile")));
    // Insert file has context 51 of its own, so F1 asks for 51; Save has 0, so F1 falls back to
    // the File menu's 48, which gives the list 51, 48.
    QTest::keyClick(file, Qt::Key_F1);
    file->popup(QPoint(0, 0));
    file->setActiveAction(documentMenuItem(w, QStringLiteral("mnuFSave")));
    QTest::keyClick(file, Qt::Key_F1);
    QCOMPARE(p.help.contexts, QList<int>({51, 48}));
}

void TestDocumentWindow::forwardedItemsReachMainCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("command");
    // The rows of the whole program, every subsystem's included.
    Program p;
    QSet<QString> mainIds;
    for (const CommandRow &row : Commands().rows(Surface::MainMenu))
        mainIds.insert(row.command);
    // The items that run a command of the main window's menus.
    for (const CommandRow &row : Commands().rows(Surface::DocumentMenu))
        if (row.kind == CommandKind::Item && !row.hidden && mainIds.contains(row.command))
            QTest::newRow(qPrintable(row.name)) << row.name << row.command;
}

// A stub is registered for the row's command and the table refreshed, so the item is enabled;
// triggering it from the document menu must run that same stub.
void TestDocumentWindow::forwardedItemsReachMainCommands()
{
    QFETCH(QString, item);
    QFETCH(QString, command);
    Program p;
    Document *w = p.open();
    QString ran;
    QVERIFY(RegisterCommand(command, [&ran, command] { ran = command; }));
    Commands().refreshAll();
    QAction *a = documentMenuItem(w, item);
    QVERIFY(a && a->isEnabled());
    a->trigger();
    QCOMPARE(ran, command);
}

// Each row triggers one of the document's own items and gives the text and selection before it,
// the prompt it shows, if any, with its text, and the text, clipboard and window count after it.
void TestDocumentWindow::ownItemsReachTheirRoutines_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The prompt the routine shows, answered with Cancel.
    QTest::addColumn<Prompt>("prompt");
    QTest::addColumn<QString>("promptText");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("windows");
    // New adds a second window with no prompt; Open, Insert file, Save and the others show a
    // dialog that is cancelled, so one window stays.
    QTest::newRow("new") << "mnuFNew" << "" << 0 << 0 << Prompt() << QString() << "" << "" << 2;
    QTest::newRow("open") << "mnuFOpen" << "" << 0 << 0 << Prompt(Kind::OpenFile) << QString() << "" << "" << 1;
    QTest::newRow("insert file") << "mnuFileInsertFile" << "" << 0 << 0 << Prompt(Kind::OpenFile) << QString() << "" << "" << 1;
    QTest::newRow("save untitled") << "mnuFSave" << "" << 0 << 0 << Prompt(Kind::SaveFile) << QString() << "" << "" << 1;
    QTest::newRow("save as") << "mnuFSaveAs" << "" << 0 << 0 << Prompt(Kind::SaveFile) << QString() << "" << "" << 1;
    QTest::newRow("print setup") << "mnuPrintSetup" << "" << 0 << 0 << Prompt(Kind::PrintSetup) << QString() << "" << "" << 1;
    // Print first asks for confirmation, naming the document's caption; Cancel leaves the text as
    // it was.
    QTest::newRow("print") << "mnuFilePrint" << "abc" << 0 << 0 << Prompt(Kind::Message) << "Print \"Untitled:1\"?" << "abc" << "" << 1;
    // Close on an unchanged document needs no prompt and leaves no window.
    QTest::newRow("close") << "mnuFClose" << "" << 0 << 0 << Prompt() << QString() << "" << "" << 0;
    QTest::newRow("undo") << "mnuEditUndo" << "abc" << 3 << 3 << Prompt() << QString() << "abc" << "" << 1;
    // For undo and redo an X is typed at offset 3 first; the redo row undoes it before triggering,
    // so redo brings it back as "abcX".
    QTest::newRow("redo") << "mnuEditRedo" << "abc" << 3 << 3 << Prompt() << QString() << "abcX" << "" << 1;
    QTest::newRow("cut") << "mnuEditCut" << "hello" << 0 << 2 << Prompt() << QString() << "llo" << "he" << 1;
    QTest::newRow("copy") << "mnuEditCopy" << "hello" << 1 << 3 << Prompt() << QString() << "hello" << "el" << 1;
    QTest::newRow("paste") << "mnuEditPaste" << "ab" << 1 << 1 << Prompt() << QString() << "aZZb" << "ZZ" << 1;
    QTest::newRow("delete") << "mnuEditDelete" << "hello" << 0 << 1 << Prompt() << QString() << "ello" << "" << 1;
    QTest::newRow("select all") << "mnuSelectAll" << "a\r\nb" << 1 << 1 << Prompt() << QString() << "a\r\nb" << "" << 1;
    QTest::newRow("help") << "mnuHTMLHelp" << "" << 0 << 0 << Prompt() << QString() << "" << "" << 1;
}

void TestDocumentWindow::ownItemsReachTheirRoutines()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(Prompt, prompt);
    QFETCH(QString, promptText);
    QFETCH(QString, result);
    QFETCH(QString, clipboard);
    QFETCH(int, windows);
    Program p;
    // The expectation is set before anything runs, so the prompt, however soon it is shown, is
    // answered with Cancel.
    if (prompt)
        p.f.prompter.expectCancel(*prompt, promptText);
    Document *w = p.open(text);
    select(w->Editor(), from, to);
    if (item == QLatin1String("mnuEditUndo") || item == QLatin1String("mnuEditRedo")) {
        w->Editor()->setSelText(QStringLiteral("X"));
        if (item == QLatin1String("mnuEditRedo"))
            QVERIFY(chooseDocumentCommand(w, Cmd::Doc::mnuEditUndo));
    }
    if (item == QLatin1String("mnuEditPaste"))
        QGuiApplication::clipboard()->setText(clipboard);
    const QPointer<QWidget> guard(w->View());

    QAction *a = documentMenuItem(w, item);
    QVERIFY(a && a->isEnabled());
    a->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(p.windows(), windows);
    QCOMPARE(p.f.prompter.pending(), 0);
    // After Close the view is gone and w must not be used, so the text checks only run while the
    // guard still holds it.
    if (guard && windows > 0) {
        QCOMPARE(w->Editor()->TextAll(), result);
        if (!clipboard.isEmpty())
            QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        if (item == QLatin1String("mnuSelectAll"))
            QCOMPARE(w->Editor()->SelText(), text);
    }
    // The Help item asks the help service for its own context number.
    if (item == QLatin1String("mnuHTMLHelp"))
        QCOMPARE(p.help.contexts, QList<int>({501}));
}

// Tile stacks the windows full width, the Window menu lists them with the active one checked, and
// choosing an entry activates that window.
void TestDocumentWindow::windowMenu()
{
    Program p;
    // A known size gives the tiled windows a real area to fill.
    p.main->resize(800, 600);
    Document *a = p.open();
    Document *b = p.open();
    // The ampersand in this caption checks that the menu entry doubles it, as "&&", so it is shown
    // and not read as a mnemonic.
    b->setCaption(QStringLiteral("/tmp/b&c.html"));

    // Tile: one above the other, each as wide as the area.
    documentMenuItem(b, QStringLiteral("mnuWtile"))->trigger();
    const int width = p.mdiArea()->viewport()->width();
    QCOMPARE(subWindowOf(a)->width(), width);
    QCOMPARE(subWindowOf(b)->width(), width);
    QVERIFY(subWindowOf(a)->y() != subWindowOf(b)->y());

    // The list of windows, the active one checked; choosing one activates it.
    QMenu *menu = documentMenu(b, QStringLiteral("mnuWindow"));
    // Emitting aboutToShow builds the window list as if the menu were opened, without showing it.
    emit menu->aboutToShow();
    QStringList items;
    QAction *first = nullptr;
    for (QAction *act : menu->actions()) {
        if (act->isSeparator() || act->text().isEmpty())
            continue;
        items << act->text() + (act->isChecked() ? QStringLiteral("*") : QString());
        // Window entries are numbered from "&1" in the order the documents were opened, so the
        // first entry is Untitled:1.
        if (act->text().startsWith(QLatin1String("&1")))
            first = act;
    }
    QCOMPARE(items, QStringList({"&Cascade", "&Tile", "&Arrange icons", "&1 Untitled:1", "&2 /tmp/b&&c.html*"}));
    QVERIFY(first);
    first->trigger();
    QCOMPARE(ActiveDocument(), a);
    // Opening it again lists each window once.
    emit menu->aboutToShow();
    // The count stays at the three fixed items, one action the listing loop skips, and two window
    // entries, so a second build replaces the entries rather than adding to them.
    QCOMPARE(menu->actions().size(), 3 + 1 + 2);
}

// A file added to the recent list shows up in the document's File menu once it is about to show,
// and choosing it opens the file in a new window.
void TestDocumentWindow::recentFilesInFileMenu()
{
    Program p;
    const QString one = p.f.tempPath(QStringLiteral("one.html"));
    writeBytes(one, "first");
    AddRecentFile(one);
    Document *w = p.open();
    QMenu *file = documentMenu(w, QStringLiteral("mnuFile"));
    emit file->aboutToShow();
    // With a single recent file its path appears as entry 1, while entry 2 stays hidden.
    QAction *r1 = documentMenuItem(w, QStringLiteral("mnuRecentFile(1)"));
    QVERIFY(r1->isVisible());
    QCOMPARE(r1->text(), one);
    QVERIFY(documentMenuItem(w, QStringLiteral("mnuRecentFile(0)"))->isVisible());
    QVERIFY(!documentMenuItem(w, QStringLiteral("mnuRecentFile(2)"))->isVisible());
    r1->trigger();
    QCOMPARE(p.windows(), 2);
    QCOMPARE(ActiveDocument()->Editor()->TextAll(), QStringLiteral("first"));
}

// QTEST_MAIN makes the main function that runs every test slot, and the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDocumentWindow)
#include "tst_documentwindow.moc"
