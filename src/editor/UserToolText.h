#pragma once
// The text of user tools: a start text and an optional end text, split at the
// first "''", put into the active document exactly as written; and what the
// User Tools windows keep for the run. Free of windows: the two windows and
// their module build on it.

#include <QString>

class EditorControl;

// Marks where the start text of a tool ends and its end text begins.
inline const QString ToolMarker = QStringLiteral("''");

struct ToolParts {
    QString start;
    QString end; // empty when the tool has no marker
};

// Splits at the first "''" ("a''b''c" gives "a" and "b''c").
ToolParts SplitToolText(const QString &tool);
// Each two-character "\n" becomes CR LF.
QString ExpandToolNewlines(const QString &tool);
// The User Tools window's boxes as one tool: start, and "''" + end when the
// end is not blank.
QString ComposeToolText(const QString &start, const QString &end);
// The editors' boxes as one tool: with `autoset` a non-blank start becomes
// "<start>" and the end "</end>".
QString ComposeEditedTool(const QString &start, const QString &end, bool autoset);
// True for text that is empty or only blanks.
bool IsBlankText(const QString &text);

// Splits at the first "''" and brackets the selection with the two parts.
void SplitUserTool(const QString &text, EditorControl *editor);
// The first "<...>" of the text and the next "<...>" after it; false (both
// empty) when there are not two, or the text is shorter than 7 characters.
bool PickTagFromSelection(const QString &text, QString &start, QString &end);
// Picks start and end tags from the active document's selection; false when none.
bool PickTagsFromActiveSelection(QString &start, QString &end);

// Inserts the tool made of the two boxes into the active document, as written.
// Without a document it offers a new one and inserts nothing; a blank tool
// shows the explanation.
void ApplyUserToolBoxes(const QString &start, const QString &end);

// Run state of the user tools windows.
struct UserToolsState {
    bool loadedBefore = false;
    int smallestWidth = 0; // pixels
    bool expanded = true;
    QString lastStart, lastEnd; // the boxes at the last closing
    bool editorAutoset = false;
};
UserToolsState &userToolsState();
