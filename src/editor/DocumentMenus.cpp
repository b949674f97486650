/*
 * Builds the command rows of the document window's menu bar and button strip, builds each window's
 * menus from them, and registers the routines behind the document commands. A command run from a
 * window records that window in a shared state for the length of the run, so routines wrapped by
 * onWindow act on the window whose menu or button was used, falling back to the active window. The
 * menus refresh their enabled states and check marks when certain menus open and whenever the
 * command table's watch fires for the window.
 */
#include "DocumentMenus.h"

#include "AppContext.h"
#include "CommandPlaces.h"
#include "EditorControl.h"
#include "MDIfrmMainForm.h"
#include "frmBabyEditor.h"
#include "frmPopUpMenus.h"
#include "frmToolBar2.h"
#include "modFileOps.h"
#include "modPrint.h"
#include "modSettings.h"
#include "modStartTemplate.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <exception>

using namespace CommandRows;

namespace {

// The window whose menu item is running.
struct CommandWindowState {
    // Set only while RunDocumentCommand runs; a QPointer, so a window deleted during a run reads
    // as null.
    QPointer<frmBabyEditor> current;
};

// The entity items of the ISO menu; the entity is read back from the caption.
constexpr int kIsoItemCount = 18;
// Index of the empty caption, which becomes a separator in the menu and gets no command.
constexpr int kIsoSeparator = 7;
// Each caption holds its entity in parentheses with the ampersand doubled, as Qt menu captions
// need for a literal ampersand; IsoEntityFromCaption reads the entity back from here.
const char *const kIsoCaptions[kIsoItemCount] = {
    "<  (&&lt;)",
    ">  (&&gt;)",
    "&&  (&&amp;)",
    "\"  (&&quot;)",
    "Nonbreaking space  (&&nbsp;)",
    "© (&&copy;)",
    "® (&&reg;)",
    "",
    "à (&&agrave;)",
    "á (&&aacute;)",
    "â (&&acirc;)",
    "è (&&egrave;)",
    "é (&&eacute;)",
    "ê (&&ecirc;)",
    "ç (&&ccedil;)",
    "ä (&&auml;)",
    "ö (&&ouml;)",
    "å (&&aring;)",
};

// Turns a key combination such as Ctrl+N into the sequence the rows take.
QKeySequence keys(QKeyCombination k) { return QKeySequence(k); }

} // namespace

QList<CommandRow> DocumentMenuRows()
{
    QList<CommandRow> t;
    // The scope object is given the document-menu surface and the editor subsystem and lives until
    // the rows are returned.
    RowScope scope(Surface::DocumentMenu, Subsystem::Editor);
    const QString file = QStringLiteral("mnuFile");
    const QString edit = QStringLiteral("mnuEdit");
    const QString window = QStringLiteral("mnuWindow");
    const QString help = QStringLiteral("mnuHelp");

    // File
    t << menu(file, {}, QStringLiteral("&File"), 48)
      << item(Cmd::Doc::mnuFNew, file, QStringLiteral("&New"), 0, keys(Qt::CTRL | Qt::Key_N))
      << item(Cmd::Doc::mnuFOpen, file, QStringLiteral("&Open..."), 0, keys(Qt::CTRL | Qt::Key_O))
      << sep(QStringLiteral("mnuFsep0"), file)
      << item(Cmd::Main::mnuFileImportRTF, file, QStringLiteral("Import a word &processor (.rtf) file..."), 0,
              {}, Cmd::Main::mnuFileImportRTF)
      << item(Cmd::Main::mnuImportTextFile, file, QStringLiteral("Import a text file..."), 0, {},
              Cmd::Main::mnuImportTextFile)
      << item(Cmd::Doc::mnuFileInsertFile, file, QStringLiteral("&Insert file at cursor..."), 51,
              keys(Qt::CTRL | Qt::Key_F2))
      << sep(QStringLiteral("mnuFsep1"), file)
      << item(Cmd::Doc::mnuFClose, file, QStringLiteral("&Close"))
      << item(Cmd::Doc::mnuFSave, file, QStringLiteral("&Save"), 0, keys(Qt::CTRL | Qt::Key_S))
      << item(Cmd::Doc::mnuFSaveAs, file, QStringLiteral("Save &as..."))
      << sep(QStringLiteral("mnuFsep2"), file)
      << item(Cmd::Main::mnuFileDelete, file, QStringLiteral("&Delete file..."), 0, {},
              Cmd::Main::mnuFileDelete)
      << item(QStringLiteral("mnuClearBackupDirectory"), file, QStringLiteral("Clear backup directory..."), 0, {},
              Cmd::Main::mnuclearBackupDirectory)
      << sep(QStringLiteral("mnuFsep3"), file)
      << place(Place::docFileTextTools)
      << sep(QStringLiteral("mnuFsep4"), file)
      << place(Place::docFilePreview)
      << menu(QStringLiteral("mnuTest"), file, QStringLiteral("&Test"), 79)
      << place(Place::docTestPreview)
      << sep(QStringLiteral("mnuFsep5"), file)
      << item(Cmd::Doc::mnuPrintSetup, file, QStringLiteral("Print Setup..."))
      << item(Cmd::Doc::mnuFilePrint, file, QStringLiteral("&Print..."), 67, keys(Qt::CTRL | Qt::Key_P))
      << sep(QStringLiteral("mnuFsep6"), file)
      << item(QStringLiteral("mnuFexit"), file, QStringLiteral("E&xit"), 0, keys(Qt::CTRL | Qt::Key_Q),
              Cmd::Main::mnuFExit)
      << sep(indexed(QStringLiteral("mnuRecentFile"), 0), file, true);
    // Four hidden rows for the recent files, numbered 1 to 4 to match mnuRecentFile, with captions
    // RecentFile1 to RecentFile4.
    for (int k = 1; k <= 4; ++k) {
        CommandRow r = item(Cmd::Main::mnuRecentFile[k], file,
                             QStringLiteral("RecentFile") + QString::number(k));
        r.hidden = true;
        t << r;
    }

    // Edit
    t << menu(edit, {}, QStringLiteral("&Edit"), 53)
      << item(Cmd::Doc::mnuEditUndo, edit, QStringLiteral("&Undo"), 0, keys(Qt::CTRL | Qt::Key_Z))
      << item(Cmd::Doc::mnuEditRedo, edit, QStringLiteral("&Redo"), 0, keys(Qt::CTRL | Qt::Key_Y))
      << sep(QStringLiteral("mnuEsep0"), edit)
      << item(Cmd::Doc::mnuEditCut, edit, QStringLiteral("Cu&t"), 0, keys(Qt::CTRL | Qt::Key_X))
      << item(Cmd::Doc::mnuEditCopy, edit, QStringLiteral("&Copy"), 0, keys(Qt::CTRL | Qt::Key_C))
      << item(Cmd::Doc::mnuEditPaste, edit, QStringLiteral("&Paste"), 0, keys(Qt::CTRL | Qt::Key_V))
      << item(Cmd::Doc::mnuEditPasteAsHTML, edit, QStringLiteral("Paste as HTML"))
      << item(Cmd::Doc::mnuEditDelete, edit, QStringLiteral("&Delete"))
      << sep(QStringLiteral("mnuEsep1"), edit)
      << item(Cmd::Doc::mnuSelectAll, edit, QStringLiteral("Select &all"), 0, keys(Qt::CTRL | Qt::Key_A))
      << sep(QStringLiteral("mnuEsep2"), edit)
      << place(Place::docEditTextTools);

    // Options (the check marks follow the settings when it opens)
    const QString opt = QStringLiteral("mnuOptions");
    const QString autoSave = QStringLiteral("mnuAutofileSave");
    const QString advanced = QStringLiteral("mnuDDEAdvanced");
    const QString para = QStringLiteral("mnuConfigureParagraph");
    t << menu(opt, {}, QStringLiteral("&Options"), 54)
      << check(Cmd::Main::mnuInsertStartTemplateonOpen, opt,
               QStringLiteral("Insert start te&mplate in new document"), 0, {},
               Cmd::Main::mnuInsertStartTemplateonOpen)
      << check(Cmd::Main::mnuAutosave, opt, QStringLiteral("&Autosave file before test"), 57, {},
               Cmd::Main::mnuAutosave)
      << menu(autoSave, opt, QStringLiteral("Automatic file save"))
      << check(Cmd::Main::mnuSaveOnClose, autoSave, QStringLiteral("Automatically save when closing"), 0, {},
               Cmd::Main::mnuSaveOnClose)
      << check(Cmd::Main::mnuSaveEveryFive, autoSave, QStringLiteral("Automatically save every five minutes"), 0,
               {}, Cmd::Main::mnuSaveEveryFive)
      << menu(advanced, opt, QStringLiteral("Advanc&ed"))
      << check(Cmd::Doc::mnuPassNameAtStartup, advanced, QStringLiteral("Pass file NAME to browser at startup"))
      << check(Cmd::Doc::mnuPassURLAtStartup, advanced, QStringLiteral("Pass file URL to browser at startup"))
      << sep(QStringLiteral("mnuAdvsep0"), advanced)
      << check(Cmd::Doc::mnuPassNameForDDE, advanced, QStringLiteral("Pass file NAME to browser for DDE"))
      << check(Cmd::Doc::mnuPassURLForDDE, advanced, QStringLiteral("Pass file URL to browser for DDE"))
      << sep(QStringLiteral("mnuOsep0"), opt)
      << menu(para, opt, QStringLiteral("&Configure paragraph button"), 58);
    const QString lineBreaks[] = {QStringLiteral("&No newline"), QStringLiteral("Newline be&fore  <P>"),
                                  QStringLiteral("Ne&wline after  <P>"),
                                  QStringLiteral("Newline b&oth before and after <P>")};
    // Four checked rows, each tied by index to its own mnulinebreaks command.
    for (int i = 0; i < 4; ++i)
        t << check(indexed(QStringLiteral("mnuLineBreaks"), i), para, lineBreaks[i], 0, {},
                   Cmd::Main::mnulinebreaks[i]);
    t << sep(QStringLiteral("mnuParasep0"), para)
      << check(Cmd::Main::mnuPTagOnly, para, QStringLiteral("&Insert <P> tag only"));
    const QString brackets[] = {QStringLiteral("&Bracket with <P></P>"), QStringLiteral("Bracket with <P ALIGN=&LEFT></P>"),
                                QStringLiteral("Bracket with <P ALIGN=&CENTER></P>"),
                                QStringLiteral("Bracket with <P ALIGN=&RIGHT></P>")};
    // The four bracket choices take their ids from mnuBracketParagraphs by the same index.
    for (int i = 0; i < 4; ++i)
        t << check(Cmd::Main::mnuBracketParagraphs[i], para, brackets[i]);
    t << sep(QStringLiteral("mnuOsep1"), opt)
      << check(QStringLiteral("mnuOptAutoconvert"), opt, QStringLiteral("Autoco&nvert UNIX files to DOS"), 59, {},
               Cmd::Main::mnuOptAutoConvert)
      << sep(QStringLiteral("mnuOsep2"), opt)
      << check(Cmd::Doc::mnuoptUseLowerCase, opt, QStringLiteral("Use &lower case tags"), 60, keys(Qt::Key_F12))
      << item(Cmd::Doc::mnuConvertHTMLCase, opt, QStringLiteral("Convert tags to preferred case"), 0,
              keys(Qt::CTRL | Qt::Key_F12))
      << check(Cmd::Doc::mnuUseColoredTags, opt, QStringLiteral("Use colored tags as default"))
      << item(Cmd::Doc::mnuRefreshColors, opt, QStringLiteral("Refresh Colors"), 0, keys(Qt::Key_F6))
      << sep(QStringLiteral("mnuOsep3"), opt)
      << item(Cmd::Main::mnuoptEditUserTools, opt, QStringLiteral("Edit User &Tools..."), 63, {},
              Cmd::Main::mnuoptEditUserTools)
      << item(QStringLiteral("mnuOptselectUTDir"), opt, QStringLiteral("Select default User Tools &directory..."), 64, {},
              Cmd::Main::mnuoptDefToolsDirectory)
      << sep(QStringLiteral("mnuOsep4"), opt)
      << check(QStringLiteral("mnuoptHideLowerToolBar"), opt, QStringLiteral("&Hide tag tools palette"), 65, {},
               Cmd::Main::mnuOptHideLowerToolBar)
      << sep(QStringLiteral("mnuOsep5"), opt)
      << check(Cmd::Doc::mnuWordWrap, opt, QStringLiteral("&Word wrap on"))
      << check(Cmd::Main::mnuOptToolTips, opt, QStringLiteral("Display 'Tool Ti&ps'"), 0, {},
               Cmd::Main::mnuOptToolTips)
      << sep(QStringLiteral("mnuOsep6"), opt)
      << item(Cmd::Doc::mnuFont, opt, QStringLiteral("Default &font..."), 61);

    // Filters
    const QString filters = QStringLiteral("mnuFilterS");
    // The Filters menu holds nothing but its place row.
    t << menu(filters, {}, QStringLiteral("F&ilters"), 66) << place(Place::docFiltersTextTools);

    // ISO
    const QString iso = QStringLiteral("mnuLiteralChars");
    // The ISO menu starts with its place row and a separator, then the entity items.
    t << menu(iso, {}, QStringLiteral("&ISO"), 73)
      << place(Place::docIsoTextTools)
      << sep(QStringLiteral("mnuIsosep0"), iso);
    // Items 0 to 6 and 8 to 17 become entity items; index 7 becomes a separator whose name carries
    // that index.
    for (int i = 0; i < kIsoItemCount; ++i) {
        if (i == kIsoSeparator)
            t << sep(indexed(QStringLiteral("mnulitspecial"), i), iso);
        else
            t << item(Cmd::Doc::mnulitspecial[i], iso, QString::fromUtf8(kIsoCaptions[i]));
    }

    // Command
    const QString command = QStringLiteral("mnuCommands");
    t << menu(command, {}, QStringLiteral("&Command"), 74)
      << item(Cmd::Doc::mnuCmdRepeatLastCommand, command, QStringLiteral("Repeat last command"), 0,
              keys(Qt::CTRL | Qt::Key_R))
      << sep(QStringLiteral("mnuCmdsep0"), command)
      << item(Cmd::Doc::mnuCmdInsertParagraphMarkings, command, QStringLiteral("Autoinsert &paragraph markings"), 76)
      << item(Cmd::Doc::mnuCmdInsertLineBreaks, command, QStringLiteral("Autoinsert &line breaks"), 77)
      << sep(QStringLiteral("mnuCmdsep1"), command)
      << place(Place::docCommandUrlManager)
      << sep(QStringLiteral("mnuCmdsep2"), command)
      << place(Place::docCommandElements)
      << sep(QStringLiteral("mnuCmdsep3"), command)
      << item(Cmd::Doc::mnuCmdStandardWrapper, command, QStringLiteral("Display &standard document template"), 80)
      << item(Cmd::Doc::mnuTitle, command, QStringLiteral("Mark selected text as &TITLE"), 12)
      << item(Cmd::Doc::mnuCmdBody, command, QStringLiteral("Mark selected text as &BODY"), 81)
      << item(Cmd::Doc::mnucmdHEAD, command, QStringLiteral("Mark selected text as &HEAD"), 82)
      << item(Cmd::Doc::mnucmdHTML, command, QStringLiteral("Mark selected text as HT&ML"), 83);

    // Special
    const QString special = QStringLiteral("mnuSpecial");
    t << menu(special, {}, QStringLiteral("&Special"), 84)
      << place(Place::docSpecialColors)
      << sep(QStringLiteral("mnuSpsep0"), special)
      << place(Place::docSpecialUrlManager)
      << sep(QStringLiteral("mnuSpsep1"), special)
      << place(Place::docSpecialTables)
      << sep(QStringLiteral("mnuSpsep2"), special)
      << place(Place::docSpecialFramesMaps)
      << sep(QStringLiteral("mnuSpsep4"), special)
      << place(Place::docSpecialForms)
      << sep(QStringLiteral("mnuSpsep5"), special)
      << place(Place::docSpecialElements);

    // URL
    const QString url = QStringLiteral("mnuURL");
    t << menu(url, {}, QStringLiteral("&URL"), 89)
      << item(Cmd::Doc::mnuCmdCreateLocal, url, QStringLiteral("Create local &file reference..."), 90)
      << place(Place::docUrlManager);

    // Objects
    const QString objects = QStringLiteral("mnuScripting");
    t << menu(objects, {}, QStringLiteral("O&bjects")) << place(Place::docObjectsElements);

    // Publish
    const QString publish = QStringLiteral("mnuPublish");
    t << menu(publish, {}, QStringLiteral("&Publish"))
      << place(Place::docPublishing)
      << sep(QStringLiteral("mnuPubsep1"), publish)
      << item(Cmd::Doc::mnuInsertWebroot, publish, QStringLiteral("Insert &web root"), 0,
              keys(Qt::CTRL | Qt::Key_W))
      << item(Cmd::Doc::mnuInsertFernhollowLink, publish, QStringLiteral("Insert link to &Fernhollow"));

    // Window (the open document windows are listed below these items when it opens)
    t << menu(window, {}, QStringLiteral("&Window"))
      << item(Cmd::Doc::mnuWcascade, window, QStringLiteral("&Cascade"))
      << item(Cmd::Doc::mnuWtile, window, QStringLiteral("&Tile"))
      << item(Cmd::Doc::mnuWArrange, window, QStringLiteral("&Arrange icons"));

    // Help, at the right end of the bar
    t << menu(help, {}, QStringLiteral("&Help"))
      << item(Cmd::Doc::mnuHTMLHelp, help, QStringLiteral("&Help"))
      << sep(QStringLiteral("mnuHsep0"), help)
      << item(Cmd::Main::mnuAboutMarkwell, help, QStringLiteral("&About Markwell Quire 97"), 0, {},
              Cmd::Main::mnuAboutMarkwell);

    return t;
}

QList<CommandRow> DocumentStripRows()
{
    QList<CommandRow> t;
    RowScope scope(Surface::DocumentStrip, Subsystem::Editor);
    const QString strip = QStringLiteral("picButtons");
    // Every strip button is a button row whose command id is set afterwards; the gate defaults to
    // None, and only Print asks for ButtonGate::Click.
    const auto b = [&](const char *name, const char *icon, const char *tip, const char *status, const char *command,
                       ButtonGate gate = ButtonGate::None) {
        CommandRow r = button(QString::fromLatin1(name), strip, {}, QString::fromLatin1(icon), QString::fromUtf8(tip),
                              QString::fromUtf8(status), gate);
        r.command = QString::fromLatin1(command);
        return r;
    };
    t << b("cmdPrint", "print", "Print", "Print file to current printer", Cmd::Doc::mnuFilePrint, ButtonGate::Click)
      << place(Place::stripTextTools)
      << b("cmdCut", "cut", "Cut selected text", "Cut selected text and copy it to the clipboard", Cmd::Doc::mnuEditCut)
      << b("cmdCopy", "copy", "Copy selected text", "Copy selected text to the clipboard", Cmd::Doc::mnuEditCopy)
      << b("cmdPaste", "paste", "Paste clipboard contents", "Paste clipboard text at the cursor", Cmd::Doc::mnuEditPaste)
      << b("cmdUndo", "undo", "Undo", "Undo last command", Cmd::Doc::mnuEditUndo)
      << b("cmdRedo", "redo", "Redo", "Redo last command", Cmd::Doc::mnuEditRedo);
    // It has no icon name, so the caption R is set on the row instead.
    CommandRow repeat = b("cmdRepeat", "", "Repeat last markup command", "Repeat last markup command",
                          Cmd::Doc::mnuCmdRepeatLastCommand);
    repeat.caption = QStringLiteral("R");
    CommandRow colors = b("cmdUseColoredTags", "colors", "Turn colored tags on; Right button: refresh colors",
                          "Toggle between colored/uncolored tags; Right button: Refresh colors",
                          Cmd::Doc::cmdUseColoredTags);
    colors.checkable = true;
    // The right button on the colours button refreshes the colours instead of toggling them.
    colors.rightCommand = QString::fromLatin1(Cmd::Doc::mnuRefreshColors);
    // Its tip names the case in use (set by the window).
    CommandRow lowerCase = b("cmdUseLowerCase", "case", "",
                             "Set preferred case for tags as they are inserted; Right button: convert all tags to "
                             "current preferred case",
                             Cmd::Doc::mnuoptUseLowerCase);
    // Checkable like the colours button; its right command converts all tags to the preferred
    // case.
    lowerCase.checkable = true;
    lowerCase.rightCommand = QString::fromLatin1(Cmd::Doc::mnuConvertHTMLCase);
    t << repeat << colors << lowerCase << b("cmdSave", "save", "Save file", "Save text to a file", Cmd::Doc::mnuFSave)
      << place(Place::stripPreview);
    return t;
}

void AddEditorCommandRows()
{
    CommandTable &t = Commands();
    // Each surface is filled only once, so the calls from every new window and from registration
    // add no duplicate rows.
    if (!t.hasSurface(Surface::DocumentMenu))
        t.addRows(Surface::DocumentMenu, DocumentMenuRows());
    if (!t.hasSurface(Surface::DocumentStrip))
        t.addRows(Surface::DocumentStrip, DocumentStripRows());
    if (!t.hasSurface(Surface::Popup))
        t.addRows(Surface::Popup, PopupMenuRows());
    if (!t.hasSurface(Surface::Palette))
        t.addRows(Surface::Palette, PaletteRows());
}

DocumentMenuSet BuildDocumentMenus(frmBabyEditor *window)
{
    AddEditorCommandRows();
    // A guarded pointer: a menu action that fires after the window is gone does nothing.
    const QPointer<frmBabyEditor> target(window);
    DocumentMenuSet set = BuildMenus(Surface::DocumentMenu, window, [target](const CommandRow &row) {
        if (target)
            RunDocumentCommand(row, target);
    });
    // Opening a menu shows the states of now.
    for (const char *name : {"mnuEdit", "mnuOptions", "mnuConfigureParagraph", "mnuLiteralChars"})
        if (QMenu *m = set.byName.value(QString::fromLatin1(name)))
            QObject::connect(m, &QMenu::aboutToShow, window, [target] {
                // The window is the connection's context, so the connection ends with the window;
                // the states are read through target->menus() when the menu opens, not from this
                // local set.
                if (target) {
                    UpdateDocumentMenuStates(target->menus());
                    RefreshChecks(target->menus());
                }
            });
    // Word wrap starts on.
    if (QAction *wrap = set.actions.value(Cmd::Doc::mnuWordWrap)) {
        // The check mark matches the editor, which gets wrap on with scroll bar setting 2, the
        // values Document::setWordWrap uses for wrap on.
        wrap->setChecked(true);
        if (window->Text1) {
            window->Text1->setWrapAutomatically(true);
            window->Text1->setScrollBars(2);
        }
    }
    // States and checks are set once now, before any menu opens.
    UpdateDocumentMenuStates(set);
    RefreshChecks(set);
    // Whenever the command table's watch fires for this window, states and checks are refreshed
    // again through the window's own menus.
    Commands().watch(window, [target] {
        if (target) {
            UpdateDocumentMenuStates(target->menus());
            RefreshChecks(target->menus());
        }
    });
    return set;
}

bool RunDocumentCommand(const CommandRow &row, frmBabyEditor *window, bool right)
{
    // An unavailable row runs nothing and reports false, without touching the current window.
    if (!Commands().isAvailable(row))
        return false;
    CommandWindowState &state = app().state<CommandWindowState>();
    // Saved and put back after the run, so nested runs leave the outer window current: a command
    // from window A that runs one for window B sees A again once B's returns.
    const QPointer<frmBabyEditor> previous = state.current;
    state.current = window;
    const bool ran = Commands().run(row, right);
    // The state is put back only while an app still exists.
    if (hasApp())
        app().state<CommandWindowState>().current = previous;
    return ran;
}

bool RunDocumentCommand(const QString &id, frmBabyEditor *window)
{
    // The first row with this command on the document menu or the strip is run; with no such row
    // the result is false.
    for (const CommandRow &row : Commands().rows())
        if (row.command == id && (row.surface == Surface::DocumentMenu || row.surface == Surface::DocumentStrip))
            return RunDocumentCommand(row, window);
    return false;
}

frmBabyEditor *DocumentCommandWindow()
{
    if (frmBabyEditor *w = app().state<CommandWindowState>().current)
        return w;
    // Outside a run, the active document window.
    return frmBabyEditor::Active();
}

Document *CommandDocument()
{
    frmBabyEditor *w = DocumentCommandWindow();
    // Null when there is no window to act on.
    return w ? &w->doc() : nullptr;
}

void UpdateDocumentMenuStates(const DocumentMenuSet &set)
{
    UpdateMenuStates(set);
    // Paste as HTML stays enabled only when the general rules enable it and the clipboard holds
    // RTF.
    if (QAction *a = set.actions.value(Cmd::Doc::mnuEditPasteAsHTML))
        a->setEnabled(a->isEnabled() && ClipboardHasRtf());
}

QString IsoEntityFromCaption(const QString &caption)
{
    const qsizetype open = caption.indexOf(QLatin1Char('('));
    // The search for ')' starts after '(', and a caption missing either gives an empty string.
    const qsizetype close = caption.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return {};
    // For "<  (&&lt;)" the text between is "&&lt;"; dropping the first ampersand gives "&lt;",
    // which is then lower-cased.
    QString entity = caption.mid(open + 1, close - open - 1);
    if (entity.startsWith(QLatin1Char('&')))
        entity.remove(0, 1);
    return entity.toLower();
}

QString MakerWebAddress() { return app().ProductWebAddress; }

namespace {

// The routine runs on the window of the menu, when there is one.
std::function<void()> onWindow(std::function<void(frmBabyEditor &)> fn)
{
    // The window is looked up when the command runs, not when it is registered; with none, nothing
    // runs.
    return [fn] {
        if (frmBabyEditor *w = DocumentCommandWindow())
            fn(*w);
    };
}

QMdiArea *mainArea()
{
    // Null when the main window is not the MDI main form, and then the Window commands do nothing.
    auto *main = qobject_cast<MDIfrmMainForm *>(app().mainWindow);
    return main ? main->mdiArea() : nullptr;
}

// Document windows one above the other, each the full width of the area.
void tileHorizontally(QMdiArea *area)
{
    QList<QMdiSubWindow *> windows;
    // Only visible, unminimised windows share the height.
    for (QMdiSubWindow *w : area->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    const QRect r = area->viewport()->rect();
    // For a viewport 600 high and three windows, h is 200 and the tops are 0, 200 and 400; max
    // keeps h at 1 when there are more windows than pixels.
    const int h = std::max(1, r.height() / int(windows.size()));
    for (int i = 0; i < windows.size(); ++i) {
        // A maximised window is restored first so the geometry set below applies.
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(0, i * h, r.width(), h);
    }
}

// The minimised windows in a row along the bottom of the area.
void arrangeIcons(QMdiArea *area)
{
    const QRect r = area->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow *w : area->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize s = w->size();
        // An icon that would pass the right edge starts again at x 0 unless it is the first
        // placed; all icons go at the same height, flush with the bottom.
        if (x > 0 && x + s.width() > r.width())
            x = 0;
        w->move(x, r.height() - s.height());
        x += s.width();
    }
}

} // namespace

void RegisterDocumentMenuCommands()
{
    // Rows are added here as in BuildDocumentMenus, whichever of the two runs first.
    AddEditorCommandRows();
    // Wraps RegisterCommand for ids given as Latin-1 C strings.
    const auto set = [](const char *id, std::function<void()> fn) { RegisterCommand(QString::fromLatin1(id), std::move(fn)); };

    // File
    set(Cmd::Doc::mnuFNew, [] { NewDocument(); });
    set(Cmd::Doc::mnuFOpen, [] { OpenFileCommand(); });
    set(Cmd::Doc::mnuFileInsertFile, onWindow([](frmBabyEditor &w) { InsertFileCommand(&w.doc()); }));
    set(Cmd::Doc::mnuFClose, onWindow([](frmBabyEditor &w) { w.CloseWindow(); }));
    set(Cmd::Doc::mnuFSave, onWindow([](frmBabyEditor &w) { SaveCommand(&w.doc()); }));
    set(Cmd::Doc::mnuFSaveAs, onWindow([](frmBabyEditor &w) { SaveAsCommand(&w.doc()); }));
    set(Cmd::Doc::mnuPrintSetup, onWindow([](frmBabyEditor &w) { PrintSetup(&w.doc()); }));
    set(Cmd::Doc::mnuFilePrint, onWindow([](frmBabyEditor &w) { PrintCommand(&w.doc()); }));

    // Edit
    set(Cmd::Doc::mnuEditUndo, onWindow([](frmBabyEditor &w) { w.Undo(); }));
    set(Cmd::Doc::mnuEditRedo, onWindow([](frmBabyEditor &w) { w.Redo(); }));
    set(Cmd::Doc::mnuEditCut, onWindow([](frmBabyEditor &w) { w.Cut(); }));
    set(Cmd::Doc::mnuEditCopy, onWindow([](frmBabyEditor &w) { w.Copy(); }));
    set(Cmd::Doc::mnuEditPaste, onWindow([](frmBabyEditor &w) { w.Paste(); }));
    set(Cmd::Doc::mnuEditDelete, onWindow([](frmBabyEditor &w) { w.Delete(); }));
    set(Cmd::Doc::mnuSelectAll, onWindow([](frmBabyEditor &w) { w.SelectAll(); }));
    set(Cmd::Doc::mnuEditPasteAsHTML, onWindow([](frmBabyEditor &w) {
        QString html;
        // Nothing is inserted when PasteRtfAsHtml reports failure.
        if (!PasteRtfAsHtml(html))
            return;
        RedrawPause off(w.Text1);
        InsertTextColored(w.Text1, html);
    }));

    // Options
    set(Cmd::Doc::mnuPassNameAtStartup, [] { app().settings.StartupUseUrl = !app().settings.StartupUseUrl; });
    set(Cmd::Doc::mnuPassURLAtStartup, [] { app().settings.StartupUseUrl = !app().settings.StartupUseUrl; });
    set(Cmd::Doc::mnuPassNameForDDE, [] { app().settings.DdeUseUrl = !app().settings.DdeUseUrl; });
    set(Cmd::Doc::mnuPassURLForDDE, [] { app().settings.DdeUseUrl = !app().settings.DdeUseUrl; });
    set(Cmd::Doc::mnuoptUseLowerCase, onWindow([](frmBabyEditor &w) { w.cmdUseLowerCase_Click(); }));
    set(Cmd::Doc::mnuConvertHTMLCase, onWindow([](frmBabyEditor &w) { w.ConvertTagsToPreferredCase(); }));
    set(Cmd::Doc::mnuUseColoredTags, [] {
        // The setting flips first; only with an active window does that window's toggle take the
        // new value before its click handler runs.
        Settings &s = app().settings;
        s.UseColoredTags = !s.UseColoredTags;
        frmBabyEditor *w = frmBabyEditor::Active();
        if (!w)
            return;
        // The window's toggle follows the option, and its colours with it.
        w->setColoredTags(s.UseColoredTags);
        w->cmdUseColoredTags_Click();
    });
    set(Cmd::Doc::cmdUseColoredTags, onWindow([](frmBabyEditor &w) { w.cmdUseColoredTags_Click(); }));
    set(Cmd::Doc::mnuRefreshColors, onWindow([](frmBabyEditor &w) { w.RefreshColors(); }));
    set(Cmd::Doc::mnuWordWrap, onWindow([](frmBabyEditor &w) {
        // The new state is the opposite of what the editor does now, not of the menu's check mark.
        w.setWordWrap(!w.Text1->WrapAutomatically());
        w.FocusEditor();
    }));
    set(Cmd::Doc::mnuFont, [] { ChooseDefaultFont(QStringLiteral("Select Font")); });

    // ISO: the entity goes in as written, whatever the preferred case.
    for (int i = 0; i < kIsoItemCount; ++i) {
        if (i == kIsoSeparator)
            continue;
        const QString entity = IsoEntityFromCaption(QString::fromUtf8(kIsoCaptions[i]));
        set(Cmd::Doc::mnulitspecial[i], onWindow([entity](frmBabyEditor &w) {
            TagInsertState &st = tagInsert();
            // Saved and restored rather than reset, so an insert made while verbatim insert is
            // already on leaves it on.
            const bool was = st.VerbatimInsert;
            st.VerbatimInsert = true;
            InsertTagText(entity, w.Text1);
            tagInsert().VerbatimInsert = was;
        }));
    }

    // Command
    set(Cmd::Doc::mnuCmdRepeatLastCommand, onWindow([](frmBabyEditor &w) {
        // The kind of the last markup command is read when the command runs.
        RepeatLastCommand(tagInsert().LastCommandKind, w.Text1);
        w.FocusEditor();
    }));
    set(Cmd::Doc::mnuCmdInsertParagraphMarkings,
        onWindow([](frmBabyEditor &w) { InsertTextWithParagraphs(w.Text1, w.ColoredTags()); }));
    set(Cmd::Doc::mnuCmdInsertLineBreaks, onWindow([](frmBabyEditor &w) { InsertTextWithBreaks(w.Text1, w.ColoredTags()); }));
    set(Cmd::Doc::mnuCmdStandardWrapper, onWindow([](frmBabyEditor &w) {
        RedrawPause off(w.Text1);
        InsertStartTemplate(w.Text1);
    }));
    set(Cmd::Doc::mnuTitle, onWindow([](frmBabyEditor &w) { BracketWithTag(QStringLiteral("TITLE"), w.Text1); }));
    set(Cmd::Doc::mnuCmdBody, onWindow([](frmBabyEditor &w) { BracketBlockTag(QStringLiteral("BODY"), w.Text1); }));
    set(Cmd::Doc::mnucmdHEAD, onWindow([](frmBabyEditor &w) { BracketBlockTag(QStringLiteral("HEAD"), w.Text1); }));
    set(Cmd::Doc::mnucmdHTML, onWindow([](frmBabyEditor &w) { BracketBlockTag(QStringLiteral("HTML"), w.Text1); }));

    // URL
    set(Cmd::Doc::mnuCmdCreateLocal, onWindow([](frmBabyEditor &w) {
        // Any std::exception thrown while making the reference is caught and dropped, so the
        // command ends quietly.
        try {
            InsertLocalFileRef(w.Text1);
        } catch (const std::exception &) {
        }
    }));

    // Publish
    set(Cmd::Doc::mnuInsertWebroot, onWindow([](frmBabyEditor &w) {
        QString root = app().settings.WebRoot;
        root.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // An absolute Linux path already starts with the third slash.
        while (root.startsWith(QLatin1Char('/')))
            root.remove(0, 1);
        RedrawPause off(w.Text1);
        InsertTextColored(w.Text1, TagCase(QStringLiteral("file:///")) + root);
    }));
    set(Cmd::Doc::mnuInsertFernhollowLink, onWindow([](frmBabyEditor &w) {
        RedrawPause off(w.Text1);
        // The tag parts follow the preferred case; the web address, link text and product title go
        // in unchanged.
        InsertTextColored(w.Text1, TagCase(QStringLiteral("<A HREF=")) + QLatin1Char('"') + MakerWebAddress()
                                       + QStringLiteral("\">This page was created with ") + ProductTitle
                                       + TagCase(QStringLiteral("</A>")));
    }));

    // Window
    set(Cmd::Doc::mnuWcascade, [] {
        if (QMdiArea *a = mainArea())
            a->cascadeSubWindows();
    });
    set(Cmd::Doc::mnuWtile, [] {
        if (QMdiArea *a = mainArea())
            tileHorizontally(a);
    });
    set(Cmd::Doc::mnuWArrange, [] {
        if (QMdiArea *a = mainArea())
            arrangeIcons(a);
    });

    // Help
    set(Cmd::Doc::mnuHTMLHelp, [] { ShowHelp(); });

    // The check marks of this window's own options.
    CommandTable &t = Commands();
    // setCheck binds each id to a function that gives its check state.
    const auto flag = [&t](const char *id, std::function<bool()> state) { t.setCheck(QString::fromLatin1(id), std::move(state)); };
    // Each pair shares one flag: the name item is checked while the URL flag is off, the URL item
    // while it is on, and choosing either item flips the flag.
    flag(Cmd::Doc::mnuPassNameAtStartup, [] { return !app().settings.StartupUseUrl; });
    flag(Cmd::Doc::mnuPassURLAtStartup, [] { return app().settings.StartupUseUrl; });
    flag(Cmd::Doc::mnuPassNameForDDE, [] { return !app().settings.DdeUseUrl; });
    flag(Cmd::Doc::mnuPassURLForDDE, [] { return app().settings.DdeUseUrl; });
    flag(Cmd::Doc::mnuoptUseLowerCase, [] { return app().settings.LowerCaseFlag; });
    flag(Cmd::Doc::mnuUseColoredTags, [] { return app().settings.UseColoredTags; });
    flag(Cmd::Doc::mnuOptShowIsoList, [] {
        // Checked only while the ISO list tool window exists and is visible.
        QWidget *w = ToolWindow(QStringLiteral("frmISOList"));
        return w && w->isVisible();
    });
}
