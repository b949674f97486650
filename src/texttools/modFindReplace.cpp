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
#include "modUtilities.h"

#include <QCoreApplication>

namespace {

void setSearch(EditorControl *editor, const SearchOptions &options)
{
    editor->setSearchTo(options.Direction);
    editor->setSearchTarget(options.Target);
    editor->setSearchReplacement(options.Replacement);
    editor->setSearchCaseSensitive(options.MatchCase);
    editor->setSearchOrigin(options.Origin);
    editor->setSearchWholeWordsOnly(options.WholeWord);
}

// The document window's answer to the editor for one match.
void Text1_SearchReplaceConfirm(EditorControl *editor, int &confirmation)
{
    FindReplaceState &state = findReplace();
    editor->setSearchReplacement(state.Options.Replacement);
    int answer = EditorControl::ConfirmReplaceRest;
    if (state.Options.Verify) {
        switch (AskReplace()) {
        case 6:
            answer = EditorControl::ConfirmReplace;
            break;
        case 7:
            answer = EditorControl::ConfirmSkip;
            break;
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
    if (!findReplace().OpenFilesSearchText.isEmpty() && document && document->Editor())
        FindFirstFromTop(document->Editor());
}

} // namespace

FindReplaceState &findReplace() { return app().state<FindReplaceState>(); }

bool FindInEditor(EditorControl *editor, const SearchOptions &options)
{
    setSearch(editor, options);
    const int anchor = editor->SelStartOffset(), caret = editor->SelEndOffset();
    editor->setCaretOffset(editor->SearchTo() == 0 ? std::min(anchor, caret) : std::max(anchor, caret));
    editor->action(EditorControl::Find);
    return editor->SearchResult() != 0;
}

int CountMatches(EditorControl *editor, const SearchOptions &options)
{
    const int anchor = editor->SelStartOffset(), caret = editor->SelEndOffset();
    SearchOptions next = options;
    int count = 0;
    while (FindInEditor(editor, next)) {
        ++count;
        // From the top every search would find the first match again.
        next.Origin = 0;
    }
    editor->setSelStartOffset(anchor);
    editor->setSelEndOffset(caret);
    return count;
}

int ReplaceInEditor(EditorControl *editor, const SearchOptions &options)
{
    UnloadReplaceDialog();
    QCoreApplication::processEvents();
    FindReplaceState &state = findReplace();
    state.Options = options;
    state.ReplaceCount = 0;
    setSearch(editor, options);
    {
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

int ReplaceAllInEditor(EditorControl *editor, const QString &target, const QString &replacement)
{
    if (!editor)
        return 0;
    editor->setRedraw(true);
    SearchOptions options;
    options.Target = target;
    options.Replacement = replacement;
    options.Origin = 1;
    options.Direction = 1;
    setSearch(editor, options);
    editor->action(EditorControl::ReplaceAll);
    return editor->SearchResult();
}

bool FindFirstFromTop(EditorControl *editor)
{
    if (!editor)
        return false;
    SearchOptions options;
    options.Target = findReplace().OpenFilesSearchText;
    options.Origin = 1;
    options.Direction = 1;
    setSearch(editor, options);
    editor->action(EditorControl::Find);
    return editor->SearchResult() != 0;
}

void RegisterFindReplace()
{
    RegisterCommand(Cmd::Doc::mnuFind, [] { ShowFindDialog(); });
    RegisterCommand(Cmd::Doc::mnuReplace, [] { ShowReplaceDialog(); });
    QObject::connect(&documentEvents(), &DocumentEvents::activeChanged, &documentEvents(), findOnActivation);
}
