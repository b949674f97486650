#pragma once
// Find and replace in a document's editor control, through the control's own
// search: the options of the last search, one replace command with its
// confirmation per match and its count, and the plain replace-all and
// find-from-the-top that other tools use.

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

// True when the target was found (and is selected). The selection is
// collapsed first, towards the search direction, so a repeated find moves on.
bool FindInEditor(EditorControl *editor, const SearchOptions &options);
// How many times FindInEditor succeeds from the current position on; the
// selection is put back.
int CountMatches(EditorControl *editor, const SearchOptions &options);
// One replace command (asking per match when Verify is on) as one undo step,
// then its message. Returns the number of replacements made.
int ReplaceInEditor(EditorControl *editor, const SearchOptions &options);
// The answer of frmAskReplace for the current match: 6 Yes, 7 No, 2 Cancel.
int AskReplace();
// Replaces every occurrence of `target` from the top, without regard to case,
// as one undo step and without a message. Returns the number replaced.
int ReplaceAllInEditor(EditorControl *editor, const QString &target, const QString &replacement);
// Selects the first occurrence of OpenFilesSearchText, without regard to case.
bool FindFirstFromTop(EditorControl *editor);

// Plugs Find and Replace into the program.
void RegisterFindReplace();
