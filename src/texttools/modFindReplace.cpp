/*
 * Runs find and replace on an editor control through one shared FindReplaceState. ReplaceInEditor
 * stores the options, closes the Replace dialog and asks the editor for a ReplaceAll; with Verify
 * on, a connection held only for that call answers each SearchReplaceConfirm signal through
 * AskReplace, and otherwise the run goes under a wait cursor and a redraw pause. The count comes
 * back from the editor and is reported in a message. The dialog functions reuse an open tool
 * window before making a new one, and a hook on document activation carries an open-files search
 * into each new active document.
 */
#include "modFindReplace.h"

#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "Document.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "frmAskReplace.h"
#include "frmFind.h"
#include "frmReplace.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCoreApplication>

namespace {

// The document window's answer to the editor for one match.
void Text1_SearchReplaceConfirm(EditorControl *editor, int &confirmation)
{
    FindReplaceState &state = findReplace();
    // The replacement is set again for every match, so the editor always uses the stored options.
    editor->setSearchReplacement(state.Options.Replacement);
    // Without Verify the editor is told to replace the rest without asking again.
    int answer = EditorControl::ConfirmReplaceRest;
    if (state.Options.Verify) {
        switch (AskReplace()) {
        case 6:
            answer = EditorControl::ConfirmReplace;
            break;
        case 7:
            answer = EditorControl::ConfirmSkip;
            break;
        // Any answer other than 6 or 7, Cancel included, stops the replace.
        default:
            answer = EditorControl::ConfirmStop;
            break;
        }
    }
    state.ConfirmAnswer = answer;
    confirmation = answer;
}

// A search over the open files goes on in each document that becomes active.
void findOnActivation(Document *document)
{
    // Nothing happens unless an open-files search is in progress; each newly active document is
    // searched from its top.
    if (!findReplace().OpenFilesSearchText.isEmpty() && document && document->Editor())
        FindFirstFromTop(document->Editor());
}

} // namespace

int ReplaceInEditor(EditorControl *editor, const SearchOptions &options)
{
    // The dialog is closed and its events handled before the replace begins, so the per-match
    // questions and the final message appear without it.
    UnloadReplaceDialog();
    QCoreApplication::processEvents();
    FindReplaceState &state = findReplace();
    state.Options = options;
    state.ReplaceCount = 0;
    SetEditorSearch(editor, options);
    {
        // The cursor and pause exist only when nothing is asked; with Verify the editor keeps
        // redrawing between questions. Both end with this block, before the message.
        std::optional<WaitCursor> wait;
        std::optional<RedrawPause> pause;
        QMetaObject::Connection asking;
        if (options.Verify) {
            asking = QObject::connect(editor, &EditorControl::SearchReplaceConfirm, editor,
                                      [editor](int &answer) { Text1_SearchReplaceConfirm(editor, answer); });
        } else {
            wait.emplace();
            pause.emplace(editor);
        }
        editor->action(EditorControl::ReplaceAll);
        // Dropped right after the call, so a later replace started elsewhere does not ask; with
        // Verify off the connection is empty and this does nothing.
        QObject::disconnect(asking);
        // What was replaced, not what was expected to be.
        state.ReplaceCount = editor->SearchResult();
    }
    QCoreApplication::processEvents();
    QString text = QStringLiteral("Search and replace is complete. ");
    if (state.ReplaceCount == 0)
        text += QStringLiteral("No replacements made.");
    else if (state.ReplaceCount == 1)
        text += QStringLiteral("One replacement made.");
    else
        text += QString::number(state.ReplaceCount) + QStringLiteral(" replacements made.");
    ShowMessage(MsgIcon::Information, MsgButtons::OK, text);
    return state.ReplaceCount;
}

int AskReplace()
{
    FindReplaceState &state = findReplace();
    state.ReplaceAnswer = frmAskReplace::Ask(state.Options.Replacement);
    return state.ReplaceAnswer;
}

frmFind *ShowFindDialog()
{
    // An open Find dialog is reused, keeping its values; a new one is made only when none is
    // found.
    auto *dialog = qobject_cast<frmFind *>(ToolWindow(QStringLiteral("frmFind")));
    if (!dialog)
        dialog = new frmFind(app().mainWindow);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

frmReplace *ShowReplaceDialog()
{
    auto *dialog = qobject_cast<frmReplace *>(ToolWindow(QStringLiteral("frmReplace")));
    if (!dialog) {
        dialog = new frmReplace(app().mainWindow);
        // The request is connected only when the dialog is made here, so a reused dialog is not
        // connected twice.
        QObject::connect(dialog, &frmReplace::replaceRequested, dialog, ReplaceInEditor);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void UnloadReplaceDialog()
{
    if (auto *dialog = qobject_cast<frmReplace *>(ToolWindow(QStringLiteral("frmReplace"))))
        dialog->close();
}

void RegisterFindReplace()
{
    RegisterCommand(Cmd::Doc::mnuFind, [] { ShowFindDialog(); });
    RegisterCommand(Cmd::Doc::mnuReplace, [] { ShowReplaceDialog(); });
    // Every change of active document goes to findOnActivation, which does nothing when no
    // open-files search is set.
    QObject::connect(&documentEvents(), &DocumentEvents::activeChanged, &documentEvents(), findOnActivation);
}
