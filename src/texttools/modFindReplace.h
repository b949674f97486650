#pragma once
// Find and replace in a document's editor control: the Find and Replace
// dialogs, and one replace command with its confirmation per match and its
// count. The plain searches other tools use are in EditorSearch.h.

#include "EditorSearch.h"

class frmFind;
class frmReplace;

// One replace command (asking per match when Verify is on) as one undo step,
// then its message. Returns the number of replacements made.
int ReplaceInEditor(EditorControl *editor, const SearchOptions &options);
// The answer of frmAskReplace for the current match: 6 Yes, 7 No, 2 Cancel.
int AskReplace();

// Shows the Find dialog (mnuFind), loading it when it is not open.
frmFind *ShowFindDialog();
// Shows the Replace dialog (mnuReplace), loading it when it is not open.
frmReplace *ShowReplaceDialog();
// Closes the Replace dialog when it is open (its values are kept).
void UnloadReplaceDialog();

// Plugs Find and Replace into the program.
void RegisterFindReplace();
