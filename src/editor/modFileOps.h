#pragma once
// Moving documents between disk and document windows: new, open, save, save
// as, automatic saving, imports, inserting a file, recent files, the backup
// folder and backup copies.

#include "DocumentRegistry.h"

#include <QString>

class EditorControl;

// Folders and extensions the file dialogs remember for the run.
struct LastDirectoriesRecord {
    QString SaveDir, SaveExt;
    QString OpenDir, OpenExt;
    QString RtfDir;
    QString TextDir;
};

struct FileOpsState {
    LastDirectoriesRecord LastDirectories;
};
FileOpsState &fileOps();

// Plugs the routines into the program's hooks and the main window's commands.
void RegisterFileOps();

// Word wrap lays out every line of a document when it opens, and a whole
// line again at each key typed in it: a document of more characters than
// WrapDocumentLimit, or with a line longer than WrapLineLimit (its line end
// counted), opens unwrapped (the status line says so) until "Word wrap on"
// is chosen.
constexpr int WrapDocumentLimit = 1 << 20;
constexpr int WrapLineLimit = 100000;
bool OpensUnwrapped(const EditorControl *editor);
// After a large insertion: a wrapped document that has grown past those
// limits is unwrapped as if it had been opened so (status line included).
void UnwrapIfLarge(Document *doc);

// A new untitled document in its window; nullptr when no window could be made.
Document *NewDocument();
bool OpenDocument(const QString &path);       // false when it failed (no window is left behind)
// A file the program rewrote on disk: every document that shows it with no
// unsaved edits (other than `except`) loads it again, its caret, selection and
// view kept where the new text allows; one with unsaved edits keeps its text.
// Every tool that rewrites a file a document may show calls this after the
// write. Returns how many documents were reloaded.
int ReloadRewrittenFile(const QString &path, const Document *except = nullptr);
void OpenFileCommand();
void ImportRtfCommand();
bool ImportRtfFile(const QString &path);
void ImportTextCommand();
bool ImportTextFile(const QString &path);

// Every save of a document's text goes through SaveDocumentFile; the path it
// came by decides what else happens around the one write.
enum class SavePath {
    Save,        // File > Save, Ctrl+S, a tool's save first: caption set, Changed cleared
    SaveAs,      // the same, and the file joins the recent files
    Close,       // the close question answered Yes: only the file (the window is going)
    SaveOnClose, // closing with "Automatically save when closing": only the file
    Autosave,    // the timed save: only the file (the document still counts as changed)
};
enum class SaveOutcome {
    Saved,
    Failed,   // reported; nothing changed
    Kept,     // the user declined (UTF-8, or writing over a file changed on disk): nothing written
    Dropped,  // closing: the user chose to close without writing; the edits go with the window
    Left,     // the timed save would have had to ask (changed on disk, text outside its code page): nothing written
};
// Writes the document to `path`. A file that changed on disk since the
// document read or last wrote it is asked about first ("... has been changed
// on disk since it was opened. Overwrite it?", No the default); a closing save
// whose overwrite is declined then offers to close without saving. The timed
// save never asks: what would need a question is left alone, and `why` gets a
// line naming the file and the reason (also when its write failed).
// Every written save counts the document as saved. After a write to the
// document's own file, documentEvents().saved follows.
SaveOutcome SaveDocumentFile(Document *doc, const QString &path, SavePath how, QString *why = nullptr);

bool SaveDocument(Document *doc, const QString &path); // SavePath::Save; true when written
QString SaveDocumentAs(Document *doc);    // "" when cancelled
bool SaveActiveDocumentAs();               // true when a chosen name was written
bool SaveOnCloseDocument(Document *doc);   // false keeps the document open
// A tool's "save first" (preview, publishing): Save As for a document without
// a file, else a save to its file. True only when the text was written; a
// cancelled name, a declined question or a failed write all stop the tool.
bool SaveBeforeUse(Document *doc);
void SaveCommand(Document *doc);           // File > Save
void SaveAsCommand(Document *doc);         // File > Save as
void InsertFileCommand(Document *doc);     // File > Insert file at cursor
void InsertFileAtCursor(EditorControl *editor, const QString &path);

// The timed save. It never shows a window: what it leaves or fails to write
// is named on the status line; a failed write turns automatic saving off.
void AutosaveAllDocuments();
void AutosaveDocument(Document *doc);

void AddRecentFile(const QString &path);
bool IsInRecentFiles(const QString &path);    // file names compare case-sensitively

void ClearBackupDirectory();
// Copies the file to `folder` (its own folder when empty) as name + ".BAK"
// ("page.html" -> "page.BAK"). When another file of the source's folder has
// the same name with another extension ("page.htm"), the backup keeps the
// whole name ("page.html.BAK"), so two sources never share one backup.
bool MakeBackupCopy(const QString &path, const QString &folder);
QString BackupCopyName(const QString &path, const QString &folder);
// Trims the path and appends "/"; creates the folder with every missing level.
// A relative path is refused. True when the folder exists afterwards.
bool MakeDirectoryPath(QString &path);
QString BuildFileFilter(const QString &extension);

// The file's text; an error shows the error box and gives "".
QString ReadWholeFile(const QString &path);
// Replaces the file with the text (UTF-8, no line end added); false after the error box.
bool WriteStringToFile(const QString &path, const QString &text);

// Every paragraph of the text followed by "<BR>" (in the tag case) and CR LF.
QString TextWithBreaks(const QString &text);
