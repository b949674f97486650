#pragma once
// Searching in a document's editor control through the control's own search,
// without any window: the options of the last search, the run state of find
// and replace, and the plain find, count and replace-all. The Find and
// Replace dialogs build on this, and so do the tools that search files.

#include <QString>

class EditorControl;

struct SearchOptions {
    QString Target;
    QString Replacement;
    int Direction = 1;      // 0 up (towards the start), 1 down
    bool MatchCase = false;
    bool Verify = false;    // confirm each replacement
    bool WholeWord = false;
    int Origin = 0;         // 0 from the caret, 1 from the top
};

// The run state of find and replace.
struct FindReplaceState {
    SearchOptions Options;
    int ReplaceCount = 0;   // replacements made by the last replace command
    int ReplaceAnswer = 0;  // the button chosen in frmAskReplace: 6 Yes, 7 No, 2 Cancel
    int ConfirmAnswer = 0;  // the answer handed to the editor for one match
    // Text a document window looks for when it becomes active (set while the
    // text search on disk opens files, empty otherwise).
    QString OpenFilesSearchText;
};
FindReplaceState &findReplace();

// Hands the options to the control's search members.
void SetEditorSearch(EditorControl *editor, const SearchOptions &options);
// True when the target was found (and is selected). The selection is
// collapsed first, towards the search direction, so a repeated find moves on.
bool FindInEditor(EditorControl *editor, const SearchOptions &options);
// How many times FindInEditor succeeds from the current position on; the
// selection is put back.
int CountMatches(EditorControl *editor, const SearchOptions &options);
// Replaces every occurrence of `target` from the top, without regard to case,
// as one undo step and without a message. Returns the number replaced.
int ReplaceAllInEditor(EditorControl *editor, const QString &target, const QString &replacement);
// Selects the first occurrence of OpenFilesSearchText, without regard to case.
bool FindFirstFromTop(EditorControl *editor);
