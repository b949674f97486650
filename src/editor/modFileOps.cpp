#include "modFileOps.h"

#include "AppContext.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "FileIO.h"
#include "MainCommands.h"
#include "Paths.h"
#include "QsciEditorControl.h"
#include "RtfConverter.h"
#include "StatusLine.h"
#include "StatusNotice.h"
#include "TextChange.h"
#include "TextCodec.h"
#include "modLineEnds.h"
#include "modSettings.h"
#include "modStartTemplate.h"
#include "modTagColors.h"
#include "modUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FileOpsState &fileOps() { return app().state<FileOpsState>(); }

namespace {

const QString Untitled = QStringLiteral("Untitled:");

QString untitledCaption(int slot) { return Untitled + QString::number(slot); }

bool captionIsUntitled(const QString &caption, Qt::CaseSensitivity cs)
{
    return caption.startsWith(QLatin1String("Untitled"), cs);
}

// A folder as the dialogs remember it: without its trailing "/" (the root stays "/").
QString folderToRemember(const QString &dir)
{
    QString d = dir;
    if (d.size() > 1 && d.endsWith(QLatin1Char('/')))
        d.chop(1);
    return d;
}

void focusEditor(Document *d)
{
    if (auto *qsci = qobject_cast<QsciEditorControl *>(d->Editor()))
        qsci->widget()->setFocus();
}

void showDocument(Document *d)
{
    if (app().mainWindow)
        d->Show();
}

// Switches the document's coloured tags on, which colours the whole text.
void turnOnColoredTags(Document *d)
{
    d->setColoredTags(true);
    ColorAllTags(d->Editor());
    d->Editor()->action(EditorControl::Refresh);
}

// A document that could not be made: its window goes and its slot is free again.
void discardDocument(Document *d, int slot)
{
    delete d->View();
    FreeDocumentSlot(slot);
}

enum class WriteOutcome { Saved, Failed, Declined, WouldAsk };

QString encodingName(const EditorControl *editor)
{
    return editor->fileFormat().encoding == TextEncoding::Windows1252 ? QStringLiteral("Windows-1252")
                                                                     : QStringLiteral("UTF-8");
}

// Writes the editor's text in the encoding its file was read in. When the
// text holds characters that encoding can't hold, asks to save as UTF-8,
// unless the save is the timed one: a question raised under a typing user
// takes the keys as its answer, so that save writes nothing and says so.
WriteOutcome writeDocument(EditorControl *editor, const QString &path, QString *error, SavePath how)
{
    WaitCursor wait;
    // A file written in place keeps its old text meanwhile where the program's
    // backups are, which the report after a crash names.
    const QString backups = app().settings.BackupDirectory;
    const QString keepOldIn = QDir::isAbsolutePath(backups) && QFileInfo(backups).isDir() ? backups : QString();
    EditorControl::SaveResult rc = editor->FileSave(path, error, keepOldIn);
    if (rc == EditorControl::SaveResult::NeedsUtf8) {
        if (how == SavePath::Autosave)
            return WriteOutcome::WouldAsk;
        NormalCursor normal;
        const Answer a = ShowMessage(
            MsgIcon::Question, MsgButtons::YesNo,
            QStringLiteral("The document holds characters that can't be saved in the encoding of its file (") +
                encodingName(editor) + QStringLiteral("):\r\n") + path + QStringLiteral("\r\n\r\nSave it as UTF-8?"));
        if (a != Answer::Yes)
            return WriteOutcome::Declined;
        TextFormat utf8;
        utf8.encoding = TextEncoding::Utf8;
        editor->setFileFormat(utf8);
        if (error)
            error->clear();
        rc = editor->FileSave(path, error, keepOldIn);
    }
    if (rc == EditorControl::SaveResult::Ok)
        editor->endUndoStep(); // an undo after the save lands on the saved text
    return rc == EditorControl::SaveResult::Ok ? WriteOutcome::Saved : WriteOutcome::Failed;
}

// Reads the file's bytes as text; `ok` tells whether it could be read.
QString readWhole(const QString &path, bool *ok)
{
    WaitCursor wait;
    QString error;
    const auto decoded = TextCodec::readFile(path, &error);
    *ok = bool(decoded);
    if (!decoded) {
        ShowErrorMessage(error);
        return QString();
    }
    return decoded->text;
}

// A ".SAV" name of its own inside the backup folder, created empty (owner-only).
QString uniqueAutosaveFile(const QString &backupDir)
{
    // A relative name would land in whatever the current folder is.
    if (backupDir.trimmed().isEmpty() || QDir::isRelativePath(backupDir))
        return QString();
    const QString dir = Paths::withTrailingSlash(backupDir);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = GetTempName(backupDir, QStringLiteral("auto"));
        if (temp.isEmpty())
            break;
        const QString sav = dir + QFileInfo(temp).completeBaseName() + QStringLiteral(".SAV");
        QFile file(sav);
        const bool created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (created)
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.close();
        QFile::remove(temp);
        if (created)
            return sav;
    }
    return QString();
}

// An autosave file of the backup folder (not a document of the user's).
bool isBackupFile(const QString &f, const QString &backupDir)
{
    if (f.isEmpty())
        return false;
    const QFileInfo info(f);
    return Paths::withTrailingSlash(info.path()) == Paths::withTrailingSlash(backupDir) &&
           f.endsWith(QLatin1String(".SAV"), Qt::CaseInsensitive);
}

// Opens a file chosen with `filter` in the remembered folder `dir`, which
// becomes the chosen file's folder, as does OpenDirectory.
QString chooseImportFile(QString &dir, const QString &filter)
{
    Settings &s = app().settings;
    if (dir.isEmpty())
        dir = s.OpenDirectory;
    if (dir.isEmpty())
        dir = app().WorkDir;
    const QString path = ShowOpenDialog(QString(), filter, dir);
    if (path.trimmed().isEmpty())
        return QString();
    dir = folderToRemember(SplitPath(path).dir);
    s.OpenDirectory = dir;
    return path;
}

// Loads a document's file into its editor; with the UNIX conversion option on,
// a file of LF line ends comes in with CR LF. `converted` tells whether it did.
bool loadDocumentFile(EditorControl *editor, const QString &path, QString *error, bool *converted)
{
    *converted = false;
    QString temp;
    if (app().settings.ConvertUnixFlag && IsUnixFile(path)) {
        temp = MakeTempFileName();
        if (temp.isEmpty()) {
            ShowMessage(MsgIcon::Critical, MsgButtons::OK,
                        QStringLiteral("Unable to create temporary file for UNIX conversion."));
        } else {
            *converted = ConvertUnixFileToDos(path, temp);
            if (!*converted) {
                QFile::remove(temp);
                temp.clear();
            }
        }
    }
    WaitCursor wait;
    const bool loaded = editor->FileOpen(*converted ? temp : path, error);
    if (!temp.isEmpty())
        QFile::remove(temp);
    return loaded;
}

// Loads the file again into every document that shows it with no unsaved edits
// (other than `except`). With `tell`, the user hears once of a document whose
// unsaved edits now stand against a newer file.
int reloadShowingWindows(const QString &path, const Document *except, bool tell)
{
    int reloaded = 0;
    bool unsavedToTell = false;
    for (Document *doc : DocumentsShowingFile(path)) {
        EditorControl *editor = doc->Editor();
        if (doc == except || !editor)
            continue;
        // Unsaved edits are the user's: they stay, and so does the text they were made in.
        if (doc->Changed()) {
            if (tell && !doc->ToldRewritten)
                unsavedToTell = doc->ToldRewritten = true;
            continue;
        }
        // The caret, the selection and the first line shown keep their place
        // in the text: lines added or taken above them move them too.
        const QString before = editor->TextAll();
        const int anchor = editor->SelStartOffset(), caret = editor->SelEndOffset();
        const int top = editor->TopY();
        QString error;
        bool converted = false;
        {
            RedrawPause pause(editor);
            if (!loadDocumentFile(editor, path, &error, &converted)) {
                ShowErrorText(QStringLiteral("Unable to show the new text of ") + path + QStringLiteral(": ") + error);
                continue;
            }
            if (doc->ColoredTags())
                ColorAllTags(editor);
            const QString after = editor->TextAll();
            const TextChange change(before, after);
            editor->setSelStartOffset(change.offset(anchor));
            editor->setSelEndOffset(change.offset(caret));
            editor->setTopY(change.line(top));
        }
        editor->setIsDirty(false);
        doc->setChanged(false);
        doc->rememberFile(doc->Caption());
        ++reloaded;
    }
    if (unsavedToTell)
        ShowMessage(MsgIcon::Exclamation, MsgButtons::OK,
                    path + QStringLiteral(" was rewritten on disk while a window shows it with unsaved changes.\r\n"
                                          "That window keeps its text; saving it asks before writing over the file."));
    return reloaded;
}

} // namespace

// ---------------------------------------------------------------- hooks

void RegisterFileOps()
{
    // Other windows on a saved file show what was written; one with unsaved
    // edits keeps its text, and its own next save asks first.
    QObject::connect(&documentEvents(), &DocumentEvents::saved, &documentEvents(), [](Document *doc) {
        reloadShowingWindows(doc->DiskFile().path, doc, false);
    });

    RegisterCommand(Cmd::Main::mnuFnew, [] { NewDocument(); });
    RegisterCommand(Cmd::Main::mnuFopen, [] { OpenFileCommand(); });
    RegisterCommand(Cmd::Main::mnuFileImportRTF, [] { ImportRtfCommand(); });
    RegisterCommand(Cmd::Main::mnuImportTextFile, [] { ImportTextCommand(); });
    RegisterCommand(Cmd::Main::mnuclearBackupDirectory, [] { ClearBackupDirectory(); });
}

// ---------------------------------------------------------------- new and open

Document *NewDocument()
{
    const Settings &s = app().settings;
    const int slot = FindFreeDocumentSlot();
    Document *doc = CreateDocument(slot);
    if (!doc) {
        FreeDocumentSlot(slot);
        return nullptr;
    }
    doc->setCaption(untitledCaption(slot));
    showDocument(doc);
    focusEditor(doc);
    EditorControl *editor = doc->Editor();
    editor->setRedraw(false);
    if (s.InsertTemplateOnNew) {
        InsertStartTemplate(editor);
        editor->setIsDirty(false);
    }
    if (s.UseColoredTags)
        turnOnColoredTags(doc);
    DocStateOf(slot).Changed = false;
    editor->setRedraw(true);
    focusEditor(doc);
    return doc;
}

bool OpensUnwrapped(const EditorControl *editor)
{
    // Past the document limit the lines need no look.
    return editor->length() > WrapDocumentLimit || editor->longestLineLength() > WrapLineLimit;
}

static void tellShownUnwrapped()
{
    ShowLastingStatus(QStringLiteral("Large document: shown without word wrap (Options, Word wrap on wraps it)."));
}

void UnwrapIfLarge(Document *doc)
{
    if (!doc || !doc->Editor()->WrapAutomatically() || !OpensUnwrapped(doc->Editor()))
        return;
    doc->setWordWrap(false);
    tellShownUnwrapped();
}

bool OpenDocument(const QString &path)
{
    const Settings &s = app().settings;
    LineEndsState &le = lineEnds();
    le.UnixConverted = false;
    if (path.trimmed().isEmpty())
        return false;

    WaitCursor wait;
    const int slot = FindFreeDocumentSlot();
    Document *doc = CreateDocument(slot);
    if (!doc) {
        FreeDocumentSlot(slot);
        return false;
    }
    doc->setCaption(path);
    QString error;
    const bool loaded = loadDocumentFile(doc->Editor(), path, &error, &le.UnixConverted);
    if (!loaded) {
        // No window stays behind: saving it would write an empty text over the file.
        discardDocument(doc, slot);
        le.UnixConverted = false;
        NormalCursor normal;
        ShowMessage(MsgIcon::Critical, MsgButtons::OK,
                    QStringLiteral("Error: ") + error + QStringLiteral("\r\n\r\nUnable to continue."),
                    QStringLiteral("File Error"));
        return false;
    }
    doc->rememberFile(path);
    if (le.UnixConverted) {
        NormalCursor normal;
        ShowMessage(MsgIcon::Information, MsgButtons::OK, QStringLiteral("UNIX text converted to DOS text."),
                    QStringLiteral("Load File"));
        le.UnixConverted = false;
    }
    const bool unwrapped = doc->Editor()->WrapAutomatically() && OpensUnwrapped(doc->Editor());
    if (unwrapped)
        doc->setWordWrap(false);
    showDocument(doc);
    if (unwrapped)
        tellShownUnwrapped();
    DocStateOf(slot).Changed = false;
    if (s.UseColoredTags) {
        doc->Editor()->setRedraw(false);
        turnOnColoredTags(doc);
        doc->Editor()->setRedraw(true);
    }
    DocStateOf(slot).Changed = false;
    if (app().CommandLineOpen)
        app().CommandLineOpen = false;
    else
        AddRecentFile(path);
    return true;
}

int ReloadRewrittenFile(const QString &path, const Document *except)
{
    return reloadShowingWindows(path, except, true);
}

void OpenFileCommand()
{
    Settings &s = app().settings;
    LastDirectoriesRecord &ld = fileOps().LastDirectories;
    if (!s.OpenDirectory.isEmpty())
        ld.OpenDir = s.OpenDirectory;
    if (ld.OpenDir.isEmpty())
        ld.OpenDir = s.WebRoot;
    const QString path = ShowOpenDialog(QString(), BuildFileFilter(ld.OpenExt), ld.OpenDir);
    if (path.trimmed().isEmpty())
        return;
    const SplitPathResult parts = SplitPath(path);
    ld.OpenDir = folderToRemember(parts.dir);
    s.OpenDirectory = ld.OpenDir;
    ld.OpenExt = parts.ext;
    OpenDocument(path);
}

// ---------------------------------------------------------------- imports

void ImportRtfCommand()
{
    const QString path = chooseImportFile(fileOps().LastDirectories.RtfDir,
                                          QStringLiteral("RTF Files (*.rtf)|*.rtf|All files (*.*)|*.*"));
    if (!path.isEmpty())
        ImportRtfFile(path);
}

bool ImportRtfFile(const QString &path)
{
    const Settings &s = app().settings;
    lineEnds().UnixConverted = false;
    WaitCursor wait;
    const QString temp = MakeTempFileName();
    if (temp.isEmpty()) {
        NormalCursor normal;
        ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("Unable to create temporary file for import."));
        return false;
    }
    const int rc = RtfConverter::RtfHtm(path, temp, s.LowerCaseFlag ? 1 : 0, 0, 0, QString());
    if (rc > 0) {
        NormalCursor normal;
        ShowMessage(MsgIcon::None, MsgButtons::OK,
                    QStringLiteral("Error ") + QString::number(rc) +
                        QStringLiteral(" in converting RTF file, results may be incomplete"));
    }

    const int slot = FindFreeDocumentSlot();
    Document *doc = CreateDocument(slot);
    if (!doc) {
        FreeDocumentSlot(slot);
        QFile::remove(temp);
        return false;
    }
    doc->setCaption(untitledCaption(slot));
    EditorControl *editor = doc->Editor();
    editor->setRedraw(false);
    QString error;
    const bool loaded = editor->FileOpen(temp, &error);
    const bool tempDeleted = QFile::remove(temp) || !QFile::exists(temp);
    if (!loaded) {
        discardDocument(doc, slot);
        ShowErrorMessage(error);
        return false;
    }
    // The text came from the converter, not from a file of the user's.
    editor->setFileFormat(TextFormat());
    if (s.InsertTemplateOnNew)
        InsertStartTemplate(editor);
    else
        editor->setCaretOffset(0);
    if (s.UseColoredTags)
        turnOnColoredTags(doc);
    editor->setRedraw(true);
    DocStateOf(slot).Changed = true;
    showDocument(doc);
    if (!tempDeleted)
        ShowErrorText(QStringLiteral("Could not delete temp file after RTF conversion"));
    return true;
}

void ImportTextCommand()
{
    const QString path = chooseImportFile(fileOps().LastDirectories.TextDir,
                                          QStringLiteral("Text Files (*.txt)|*.txt|All files (*.*)|*.*"));
    if (!path.isEmpty())
        ImportTextFile(path);
}

QString TextWithBreaks(const QString &text)
{
    QString out;
    const QString br = TagCase(QStringLiteral("<BR>")) + QStringLiteral("\r\n");
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        out += QStringView(text).mid(start, end - start);
        out += br;
        if (end < n && text.at(end) == QLatin1Char('\r') && end + 1 < n && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return out;
}

bool ImportTextFile(const QString &path)
{
    const Settings &s = app().settings;
    lineEnds().UnixConverted = false;
    WaitCursor wait;
    const int slot = FindFreeDocumentSlot();
    Document *doc = CreateDocument(slot);
    if (!doc) {
        FreeDocumentSlot(slot);
        return false;
    }
    EditorControl *editor = doc->Editor();
    editor->setRedraw(false);
    QString error;
    const auto decoded = TextCodec::readFile(path, &error);
    if (!decoded)
        ShowErrorText(QStringLiteral("Problems detected while importing TXT file, results may be incomplete"));
    doc->setCaption(untitledCaption(slot));
    editor->setTextAll(TextWithBreaks(decoded ? decoded->text : QString()));
    if (s.InsertTemplateOnNew)
        InsertStartTemplate(editor);
    else
        editor->setCaretOffset(0);
    if (s.UseColoredTags)
        turnOnColoredTags(doc);
    DocStateOf(slot).Changed = true;
    editor->setRedraw(true);
    showDocument(doc);
    focusEditor(doc);
    return true;
}

// ---------------------------------------------------------------- saving

// At closing, after the user declined to write over a file changed on disk:
// closing without writing is the user's to choose, never the default.
static bool closeWithoutWriting(const QString &path)
{
    return ShowMessage(MsgIcon::Exclamation, MsgButtons::YesNo,
                       path + QStringLiteral(" was not saved, as it has been changed on disk.\r\n\r\n"
                                             "Close its window without saving your changes?"),
                       QString(), Answer::No)
           == Answer::Yes;
}

SaveOutcome SaveDocumentFile(Document *doc, const QString &path, SavePath how, QString *why)
{
    if (!doc || !doc->Editor())
        return SaveOutcome::Failed;
    const bool closing = how == SavePath::Close || how == SavePath::SaveOnClose;
    const bool timed = how == SavePath::Autosave;
    const auto tell = [why](const QString &line) {
        if (why)
            *why = line;
    };
    // The timed save of an untitled document goes to a file of the backup folder.
    const bool backupFile = timed && path != doc->Caption();
    if (!backupFile && doc->FileChangedOnDisk(path)) {
        // Another window, a tool or another program wrote it since: its text is not ours to drop.
        if (timed) {
            tell(path + QStringLiteral(" has been changed on disk since it was opened: not saved automatically."));
            return SaveOutcome::Left;
        }
        NormalCursor normal;
        const Answer a = ShowMessage(MsgIcon::Exclamation, MsgButtons::YesNo,
                                     path + QStringLiteral(" has been changed on disk since it was opened. Overwrite it?"),
                                     QString(), Answer::No);
        if (a != Answer::Yes) {
            if (closing && closeWithoutWriting(path))
                return SaveOutcome::Dropped;
            return SaveOutcome::Kept;
        }
    }
    QString error;
    const QString encoding = encodingName(doc->Editor());
    switch (writeDocument(doc->Editor(), path, &error, how)) {
    case WriteOutcome::Saved:
        // Written in place, with the copy of its old text left behind.
        if (!error.isEmpty()) {
            const QString told = path + QStringLiteral(" was saved. ") + error;
            if (timed)
                tell(told);
            else
                ShowMessage(MsgIcon::Exclamation, MsgButtons::OK, told);
        }
        break;
    case WriteOutcome::WouldAsk:
        tell(path + QStringLiteral(" holds characters its code page (") + encoding +
             QStringLiteral(") can't hold: not saved automatically; saving it asks."));
        return SaveOutcome::Left;
    case WriteOutcome::Declined:
        // At closing nothing else would say why the window (at exit: the program) stays.
        if (closing)
            ShowMessage(MsgIcon::Information, MsgButtons::OK,
                        path + QStringLiteral(" was not saved: its text could not be written in its code page (") +
                            encoding + QStringLiteral("). Its window stays open."));
        return SaveOutcome::Kept;
    case WriteOutcome::Failed:
        // The reason too: a full disk, or where an interrupted write left the old text.
        if (!timed)
            ShowErrorText(QStringLiteral("Problem saving file ") + path +
                          (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
        else
            tell(QStringLiteral("Unable to autosave file, turning autosave off: ") + path + QStringLiteral(" (") +
                 error + QStringLiteral(")"));
        return SaveOutcome::Failed;
    }
    switch (how) {
    case SavePath::Save:
    case SavePath::SaveAs:
    case SavePath::Close:
    case SavePath::SaveOnClose:
        // A closing save counts too: when a later window cancels the exit,
        // this one stays open showing the file it wrote, with nothing to ask.
        doc->setCaption(path);
        doc->Editor()->setIsDirty(false);
        doc->setChanged(false);
        if (how == SavePath::SaveAs)
            AddRecentFile(path);
        break;
    case SavePath::Autosave: // an automatic save never makes a document count as saved
        break;
    }
    if (!backupFile) {
        doc->rememberFile(path);
        emit documentEvents().saved(doc);
    }
    return SaveOutcome::Saved;
}

bool SaveDocument(Document *doc, const QString &path)
{
    return SaveDocumentFile(doc, path, SavePath::Save) == SaveOutcome::Saved;
}

QString SaveDocumentAs(Document *doc)
{
    if (!doc)
        return QString();
    Settings &s = app().settings;
    LastDirectoriesRecord &ld = fileOps().LastDirectories;
    QString folder, name, ext;
    const QString caption = doc->Caption();
    if (!caption.startsWith(Untitled)) {
        const SplitPathResult parts = SplitPath(caption);
        folder = parts.dir;
        name = parts.name;
        ext = parts.ext == QLatin1String(".") ? QString() : parts.ext;
    }
    if (ld.SaveDir.isEmpty())
        ld.SaveDir = app().WorkDir;
    if (!ld.SaveDir.trimmed().endsWith(QLatin1Char('/')))
        ld.SaveDir += QLatin1Char('/');
    // Folders are file names: compared as they are written.
    const QString proposal = folder != ld.SaveDir ? folder + name + ext : name + ext;
    const QString chosen = ShowSaveDialog(QString(), BuildFileFilter(ld.SaveExt), ld.SaveDir, proposal, QStringLiteral("html"));
    if (chosen.trimmed().isEmpty())
        return QString();
    const SplitPathResult parts = SplitPath(chosen);
    ld.SaveDir = folderToRemember(parts.dir);
    s.SaveDirectory = ld.SaveDir;
    ld.SaveExt = parts.ext;
    return chosen;
}

bool SaveActiveDocumentAs()
{
    Document *doc = ActiveDocument();
    const QString name = SaveDocumentAs(doc);
    if (name.isEmpty())
        return false;
    return SaveDocumentFile(doc, name, SavePath::SaveAs) == SaveOutcome::Saved;
}

bool SaveOnCloseDocument(Document *doc)
{
    if (!doc)
        return true;
    DocState &st = DocStateOf(doc->Slot());
    if (!st.Changed)
        return true;
    const QString caption = doc->Caption();
    // A document without a file has nowhere to go.
    if (caption.isEmpty() || captionIsUntitled(caption, Qt::CaseInsensitive))
        return false;
    const SaveOutcome outcome = SaveDocumentFile(doc, caption, SavePath::SaveOnClose);
    return outcome == SaveOutcome::Saved || outcome == SaveOutcome::Dropped;
}

bool SaveBeforeUse(Document *doc)
{
    if (!doc)
        return false;
    if (!captionIsUntitled(doc->Caption(), Qt::CaseSensitive))
        return SaveDocument(doc, doc->Caption());
    const QString name = SaveDocumentAs(doc);
    if (name.isEmpty()) {
        doc->SaveAsCancelled = true;
        return false;
    }
    return SaveDocumentFile(doc, name, SavePath::SaveAs) == SaveOutcome::Saved;
}

void SaveCommand(Document *doc)
{
    if (!doc)
        return;
    const QString caption = doc->Caption();
    if (captionIsUntitled(caption, Qt::CaseSensitive))
        SaveAsCommand(doc);
    else
        SaveDocument(doc, caption);
}

void SaveAsCommand(Document *doc)
{
    if (!doc)
        return;
    const QString name = SaveDocumentAs(doc);
    if (name.isEmpty()) {
        doc->SaveAsCancelled = true;
        return;
    }
    SaveDocumentFile(doc, name, SavePath::SaveAs);
}

void InsertFileCommand(Document *doc)
{
    if (!doc)
        return;
    const QString path = ShowOpenDialog(
        QStringLiteral("Select File to Insert"),
        QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm|URL Files (*.url)|*.url|Text Files (*.txt)|*.txt|All files (*.*)|*.*"));
    if (!path.isEmpty())
        InsertFileAtCursor(doc->Editor(), path);
}

void InsertFileAtCursor(EditorControl *editor, const QString &path)
{
    if (!editor)
        return;
    bool ok = false;
    const QString text = readWhole(path, &ok);
    // An unreadable file leaves the selection as it was.
    if (ok)
        editor->setSelText(text);
}

// ---------------------------------------------------------------- automatic saving

namespace {

// One document's timed save; what it left or failed is added to `told`.
void autosaveOne(Document *doc, QStringList &told)
{
    Settings &s = app().settings;
    const int slot = doc->Slot();
    const QString caption = doc->Caption();
    const bool untitled = captionIsUntitled(caption, Qt::CaseInsensitive);
    QString f = DocStateOf(slot).AutoSaveFile;

    if (!f.isEmpty() && !untitled) {
        // The document got a name since its last automatic save.
        if (f != caption && isBackupFile(f, s.BackupDirectory))
            QFile::remove(f);
        f.clear();
    }
    if (f.isEmpty()) {
        if (untitled) {
            f = uniqueAutosaveFile(s.BackupDirectory);
            if (f.isEmpty())
                told << QStringLiteral("Unable to autosave file, turning autosave off: no autosave file could be made in ") +
                            s.BackupDirectory + QStringLiteral(" for ") + caption;
        } else {
            f = caption;
        }
        DocStateOf(slot).AutoSaveFile = f;
    }

    if (f.isEmpty()) {
        s.SaveEveryFive = false;
        return;
    }
    QString why;
    const SaveOutcome outcome = SaveDocumentFile(doc, f, SavePath::Autosave, &why);
    if (!why.isEmpty())
        told << why;
    // A document left alone is no failed save: the others go on being saved.
    if (outcome == SaveOutcome::Failed)
        s.SaveEveryFive = false;
}

// The timer may fire while the user types: what the round has to tell goes
// on the status line, where no key answers it.
void tellTimedSave(const QStringList &told)
{
    if (!told.isEmpty())
        ShowLastingStatus(told.join(QStringLiteral("  ")));
}

} // namespace

void AutosaveAllDocuments()
{
    QStringList told;
    for (int slot = 1; slot < DocumentSlotCount(); ++slot) {
        DocState &st = DocStateOf(slot);
        Document *doc = DocumentOf(slot);
        if (!doc || !doc->Editor() || st.Free || !st.Changed)
            continue;
        autosaveOne(doc, told);
    }
    tellTimedSave(told);
}

void AutosaveDocument(Document *doc)
{
    if (!doc)
        return;
    QStringList told;
    autosaveOne(doc, told);
    tellTimedSave(told);
}

// ---------------------------------------------------------------- recent files

void AddRecentFile(const QString &path)
{
    if (!IsInRecentFiles(path))
        SaveRecentFiles(path);
    RefreshRecentFileMenus();
}

bool IsInRecentFiles(const QString &path)
{
    // The menu items show the stored list; names compare as written (Linux
    // file names are case-sensitive).
    const QStringList stored = StoredRecentFiles();
    for (const QString &entry : stored)
        if (entry.trimmed() == path)
            return true;
    return false;
}

// ---------------------------------------------------------------- backup folder and copies

void ClearBackupDirectory()
{
    const QString dir = app().settings.BackupDirectory;
    // Deleting every file of an unset, relative, root or home folder would be a disaster.
    if (Paths::isUnsafeBulkFolder(dir)) {
        ShowErrorText(QStringLiteral("The backup directory \"") + dir +
                      QStringLiteral("\" is not a folder whose files can all be deleted. Nothing was deleted."));
        return;
    }
    if (ShowMessage(MsgIcon::Question, MsgButtons::OKCancel,
                    QStringLiteral("Are you sure you want to delete all the files in ") + ProductTitle +
                        QStringLiteral("'s backup directory, ") + dir + QStringLiteral("?")) != Answer::OK)
        return;

    int count = 0;
    QStringList failed;
    {
        WaitCursor wait;
        const QDir folder(dir);
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        for (const QString &name : files) {
            if (QFile::remove(folder.filePath(name)))
                ++count;
            else
                failed << name;
        }
    }
    if (count > 1)
        ShowMessage(MsgIcon::None, MsgButtons::OK,
                    QString::number(count) + QStringLiteral(" files have been deleted from ") + ProductTitle +
                        QStringLiteral("'s backup directory."));
    else if (count == 1)
        ShowMessage(MsgIcon::None, MsgButtons::OK,
                    QStringLiteral("One file has been deleted from ") + ProductTitle +
                        QStringLiteral("'s backup directory."));
    else if (failed.isEmpty())
        ShowMessage(MsgIcon::None, MsgButtons::OK,
                    QStringLiteral("The backup directory is already empty. There are no files to delete."));
    if (!failed.isEmpty())
        ShowErrorText(QStringLiteral("Could not delete these files from the backup directory:\r\n") +
                      failed.join(QStringLiteral("\r\n")));
}

QString BackupCopyName(const QString &path, const QString &folder)
{
    const QFileInfo source(path);
    const QString target = folder.isEmpty() ? Paths::withTrailingSlash(source.path()) : Paths::withTrailingSlash(folder);
    const QString fileName = source.fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    // page.html and page.htm beside each other would share page.BAK.
    bool shared = false;
    const QStringList siblings =
        source.dir().entryList({base + QStringLiteral(".*")}, QDir::Files | QDir::CaseSensitive);
    for (const QString &sibling : siblings) {
        if (sibling == fileName || sibling.endsWith(QLatin1String(".BAK")))
            continue;
        if (sibling.startsWith(base + QLatin1Char('.')) && sibling.lastIndexOf(QLatin1Char('.')) == base.size()) {
            shared = true;
            break;
        }
    }
    return target + (shared ? fileName : base) + QStringLiteral(".BAK");
}

bool MakeBackupCopy(const QString &path, const QString &folder)
{
    WaitCursor wait;
    QString error;
    const std::optional<QByteArray> bytes = FileIO::readAll(path, &error);
    if (!bytes) {
        ShowErrorMessage(error);
        return false;
    }
    // An earlier backup of the same file is replaced in one step; the copy takes
    // the page's owner and permissions, so a private page gets a private backup.
    const QString backup = BackupCopyName(path, folder);
    if (!FileIO::writeAll(backup, *bytes, &error, path)) {
        ShowErrorMessage(error);
        return false;
    }
    ReloadRewrittenFile(backup);
    return true;
}

bool MakeDirectoryPath(QString &path)
{
    path = path.trimmed();
    if (path.isEmpty() || QDir::isRelativePath(path))
        return false;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    QDir().mkpath(path);
    return QFileInfo(path).isDir();
}

QString BuildFileFilter(const QString &extension)
{
    const QString html = QStringLiteral("html files (*.html;*.htm;*.shtml)|*.html;*.htm;*.shtml");
    const QString templ = QStringLiteral("startup templates (*.templ)|*.templ");
    const QString cgi = QStringLiteral("cgi files (*.cgi;*.pl)|*.cgi;*.pl");
    const QString url = QStringLiteral("url files (*.url)|*.url");
    const QString text = QStringLiteral("text files (*.txt)|*.txt");
    const QString webDb = QStringLiteral(
        "web database files (*.dbm;*.dbml;*.cfm;*.cfml)|*.dbm;*.dbml;*.cfm;*.cfml");
    const QString dbHtml = QStringLiteral("database+html files (*.*m;*.*ml)|*.*m;*.*ml");
    const QString common = QStringLiteral("(*.html;*.htm;*.url;*.txt)|*.html;*.htm;*.url;*.txt");
    const QString all = QStringLiteral("all files (*.*)|*.*");

    const QString e = extension.toUpper();
    QStringList groups;
    if (e == QLatin1String(".HTM") || e == QLatin1String(".HTML") || e == QLatin1String(".SHTML"))
        groups = {html, templ, cgi, url, text, webDb, dbHtml, common, all};
    else if (e == QLatin1String(".TEMPL"))
        groups = {templ, html, cgi, url, text, webDb, dbHtml, common, all};
    else if (e == QLatin1String(".URL"))
        groups = {url, html, templ, cgi, text, webDb, dbHtml, common, all};
    else if (e == QLatin1String(".TXT"))
        groups = {text, html, templ, cgi, webDb, dbHtml, url, common, all};
    else if (e == QLatin1String(".DBM") || e == QLatin1String(".DBML") || e == QLatin1String(".CFM") ||
             e == QLatin1String(".CFML"))
        groups = {webDb, dbHtml, text, html, templ, cgi, url, common, all};
    else if (e == QLatin1String(".CGI") || e == QLatin1String(".PL"))
        groups = {cgi, html, templ, url, text, webDb, dbHtml, common, all};
    // "." is what a name without extension splits into: no group of its own.
    else if (!extension.isEmpty() && extension != QLatin1String("."))
        groups = {extension + QStringLiteral(" files (*") + extension + QStringLiteral(")|*") + extension,
                  common, html, templ, cgi, url, text, webDb, dbHtml, all};
    else
        groups = {common, html, templ, cgi, url, text, webDb, dbHtml, all};
    return groups.join(QLatin1Char('|'));
}

// ---------------------------------------------------------------- plain files

QString ReadWholeFile(const QString &path)
{
    bool ok = false;
    return readWhole(path, &ok);
}

bool WriteStringToFile(const QString &path, const QString &text)
{
    WaitCursor wait;
    QString error;
    if (!FileIO::writeAll(path, text.toUtf8(), &error)) {
        ShowErrorMessage(error);
        return false;
    }
    return true;
}
