#pragma once
// The one road by which commands put markup into a document: the insertion
// primitive, the wrappers around the selection, the repeat record, lists,
// paragraph marks, comments, local file references, plain text to HTML and
// pasting rich text as HTML.
//
// Every command is one undo step. None of the routines lets an error reach
// its caller; without an editor the wrappers do nothing.

#include <QString>

class EditorControl;

// Run state of the insertion core (the preferred tag case, LowerCaseFlag, and
// the paragraph options live in app().settings).
struct TagInsertState {
    // While true InsertTagText inserts its text as written (set around one call).
    bool VerbatimInsert = false;
    // The repeat record: kind 0..10, and the text or prefix/suffix it needs.
    int LastCommandKind = 0;
    QString LastCommandText;
    QString LastCommandPrefix;
    QString LastCommandSuffix;
    // Built by BuildParagraphTags.
    QString ParagraphOpenTag;
    QString ParagraphCloseTag;
    bool SuppressParagraphBreaks = false;
    // Set by WriteSelectedLinesForHtml when it wrote nothing.
    bool LinesNotWritten = false;
};
TagInsertState &tagInsert();

// The preferred case: the text unchanged while VerbatimInsert, else wholly
// lower or upper case. Each character maps to one, so lengths stay.
QString ApplyTagCaseRule(const QString &text);

// Replaces the selection with the text (coloured when the window's coloured
// tags are on), caret after it. Records kind 1.
void InsertTextColored(EditorControl *editor, const QString &text);
// Pastes the clipboard's text with CR LF line ends (as typed ones are), as
// inserted markup goes in: coloured, and repeated by Repeat.
void PasteClipboardText(EditorControl *editor);
// prefix + selection + suffix; with nothing selected the caret goes between them.
void BracketSelection(const QString &prefix, const QString &suffix, EditorControl *editor);
// "<tag>" + selection + "</tag>" in the preferred case.
void BracketWithTag(const QString &tag, EditorControl *editor);
// The same with a line break inside each side.
void BracketBlockTag(const QString &tag, EditorControl *editor);
// The text in the preferred case (unless VerbatimInsert), then the primitive.
void InsertTagText(const QString &text, EditorControl *editor);

// True when a document window is active, or when the user accepted a new one
// and it is active now.
bool EnsureEditWindow();
// Repeats the recorded command on the editor.
void RepeatLastCommand(int kind, EditorControl *editor);

// Lists.
void CreateList(const QString &kind, EditorControl *editor); // "OL" or "UL", around the selection
void InsertAtPosition(EditorControl *editor, const QString &text, int column, int line);
QString PrefixListItems(const QString &text);
QString MakeOrderedList(const QString &text);
QString MakeUnorderedList(const QString &text);

// Paragraphs, comments, file references.
void InsertParagraphMark(EditorControl *editor);
void BuildParagraphTags();
void InsertComment(EditorControl *editor);
void InsertLocalFileRef(EditorControl *editor);

// Plain text to HTML over the selected lines of the editor.
void InsertTextWithBreaks(EditorControl *editor, bool recolour);
void InsertTextWithParagraphs(EditorControl *editor, bool recolour);
// Writes the selected lines whole into `tempName` (made when empty); sets
// LinesNotWritten when there is nothing to write. Also widens the selection
// to the lines written, so that exactly they are replaced.
void WriteSelectedLinesForHtml(EditorControl *editor, QString &tempName);
bool TextFileToBreaks(const QString &inputFile, const QString &outputFile);
bool TextFileToParagraphs(const QString &inputFile, const QString &outputFile);

// Rich text on the clipboard.
bool ClipboardHasRtf();
// The clipboard's rich text as HTML; false when there is none.
bool PasteRtfAsHtml(QString &out);

// Plugs the routines into the main window's commands.
void RegisterTagInsert();
