/*
 * Drives the editor control's own search by copying a SearchOptions into its search members,
 * firing its Find or ReplaceAll action and reading SearchResult afterwards. FindInEditor first
 * moves the caret to one end of the selection, CountMatches repeats FindInEditor and then restores
 * the selection, and ReplaceAllInEditor and FindFirstFromTop build their own top-down options.
 * findReplace() returns the single FindReplaceState held by the app context.
 */
#include "EditorSearch.h"

#include "AppContext.h"
#include "EditorControl.h"

#include <algorithm>
#include <utility>

FindReplaceState &findReplace() { return app().state<FindReplaceState>(); }

void SetEditorSearch(EditorControl *editor, const SearchOptions &options)
{
    editor->setSearchTo(options.Direction);
    editor->setSearchTarget(options.Target);
    editor->setSearchReplacement(options.Replacement);
    editor->setSearchCaseSensitive(options.MatchCase);
    editor->setSearchOrigin(options.Origin);
    editor->setSearchWholeWordsOnly(options.WholeWord);
}

bool FindInEditor(EditorControl *editor, const SearchOptions &options)
{
    SetEditorSearch(editor, options);
    const int anchor = editor->SelStartOffset(), caret = editor->SelEndOffset();
    // Searching up (0) starts from the selection's start and down from its end, so a match
    // selected at 10..15 and searched down starts from 15 instead of finding itself again.
    editor->setCaretOffset(editor->SearchTo() == 0 ? std::min(anchor, caret) : std::max(anchor, caret));
    editor->action(EditorControl::Find);
    return editor->SearchResult() != 0;
}

int CountMatches(EditorControl *editor, const SearchOptions &options)
{
    const int anchor = editor->SelStartOffset(), caret = editor->SelEndOffset();
    SearchOptions next = options;
    int count = 0;
    std::pair<int, int> last{-1, -1};
    while (FindInEditor(editor, next)) {
        // A find that selects what it selected before would do so for ever.
        const std::pair<int, int> found{editor->SelStartOffset(), editor->SelEndOffset()};
        // std::exchange stores the new span in last and returns the old one for the comparison.
        if (std::exchange(last, found) == found)
            break;
        ++count;
        // From the top every search would find the first match again.
        next.Origin = 0;
    }
    // Every successful find moved the selection, so the start and end taken before the loop are
    // put back.
    editor->setSelStartOffset(anchor);
    editor->setSelEndOffset(caret);
    return count;
}

int ReplaceAllInEditor(EditorControl *editor, const QString &target, const QString &replacement)
{
    if (!editor)
        return 0;
    editor->setRedraw(true);
    SearchOptions options;
    options.Target = target;
    options.Replacement = replacement;
    // From the top, downward; MatchCase and WholeWord keep their false defaults, so case and word
    // bounds are ignored.
    options.Origin = 1;
    options.Direction = 1;
    SetEditorSearch(editor, options);
    editor->action(EditorControl::ReplaceAll);
    // After ReplaceAll, SearchResult holds the count of replacements.
    return editor->SearchResult();
}

bool FindFirstFromTop(EditorControl *editor)
{
    if (!editor)
        return false;
    SearchOptions options;
    // Set while the disk text search opens files and empty otherwise.
    options.Target = findReplace().OpenFilesSearchText;
    options.Origin = 1;
    options.Direction = 1;
    SetEditorSearch(editor, options);
    editor->action(EditorControl::Find);
    return editor->SearchResult() != 0;
}
