/*
 * Declares the main window's menu bar and its two tool bars as two flat lists of command rows.
 * Each list is built in display order under one RowScope. Some slots are left as place rows, where
 * other subsystems declare their own rows. BuildMenus walks a surface's rows in table order and
 * finds each parent menu by name, so a menu row has to come before the rows that name it as
 * parent. Each list ends with own(), which hands a set of its commands to another subsystem: the
 * editor for the menu, the app for the tool bars.
 */
#include "MainCommands.h"

#include "AppContext.h"
#include "CommandPlaces.h"


using namespace CommandRows;

// Builds a new list on each call. Menus appear left to right and items top to bottom in the order
// given here, because BuildMenus appends each row to its parent as it meets it.
QList<CommandRow> MainMenuRows()
{
    QList<CommandRow> t;
    // Kept alive until the return, so every row below is built while it stands.
    RowScope scope(Surface::MainMenu, Subsystem::App);
    // Parent names. Each menu row is named with one of these strings, and its items name it as
    // parent with the same string. A mismatch leaves items with no parent, and BuildMenus drops
    // such items and separators.
    const QString file = QStringLiteral("mnuFile");
    const QString opt = QStringLiteral("MnuOptions");
    const QString autoSave = QStringLiteral("mnuAutoFileSave");
    const QString para = QStringLiteral("mnuConfigureParaBut");
    const QString special = QStringLiteral("mnuSpecial");
    const QString url = QStringLiteral("mnuURL");
    const QString publish = QStringLiteral("mnuPublish");
    const QString help = QStringLiteral("mnuHelp");

    // File
    t << menu(file, {}, QStringLiteral("&File"), 48)
      << item(Cmd::Main::mnuFnew, file, QStringLiteral("&New"))
      << item(Cmd::Main::mnuFopen, file, QStringLiteral("&Open..."))
      << sep(QStringLiteral("mnusep9"), file)
      << item(Cmd::Main::mnuFileImportRTF, file, QStringLiteral("Import a word processor (.rtf) file"))
      << item(Cmd::Main::mnuImportTextFile, file, QStringLiteral("Import a text file..."))
      << sep(QStringLiteral("mnusep10"), file)
      << item(Cmd::Main::mnuFileDelete, file, QStringLiteral("&Delete file..."))
      << item(Cmd::Main::mnuclearBackupDirectory, file, QStringLiteral("Clear backup directory..."))
      << sep(QStringLiteral("mnufiledeletesep"), file)
      << place(Place::mainFileTextTools)
      << sep(QStringLiteral("mnufsep3"), file, true)
      << place(Place::mainFilePreview)
      << sep(QStringLiteral("mnuFsep1"), file)
      << item(Cmd::Main::mnuFExit, file, QStringLiteral("E&xit"), 0, QKeySequence(Qt::CTRL | Qt::Key_Q))
      << sep(indexed(QStringLiteral("mnuRecentFile"), 0), file, true);
    // Four slots, mnuRecentFile(1) to (4), are built hidden with a placeholder caption.
    // FillRecentFiles later gives slot k the stored path at index k-1. With stored paths {"a.htm",
    // "NOT USED"}, slot 1 shows a.htm, slots 2 to 4 stay hidden, and the separator
    // mnuRecentFile(0) above them is shown.
    for (int k = 1; k <= 4; ++k) {
        CommandRow r = item(Cmd::Main::mnuRecentFile[k], file,
                             QStringLiteral("RecentFile") + QString::number(k));
        // The slot stays hidden until FillRecentFiles finds a stored path for it.
        r.hidden = true;
        t << r;
    }

    // Options
    t << menu(opt, {}, QStringLiteral("&Options"), 54)
      << check(Cmd::Main::mnuInsertStartTemplateonOpen, opt, QStringLiteral("Insert start template in ne&w document"))
      << check(Cmd::Main::mnuAutosave, opt, QStringLiteral("&Autosave file before test"), 57)
      << menu(autoSave, opt, QStringLiteral("Automatic file save"))
      << check(Cmd::Main::mnuSaveOnClose, autoSave, QStringLiteral("Automatically save when closing"))
      << check(Cmd::Main::mnuSaveEveryFive, autoSave, QStringLiteral("Automatically save every five minutes"))
      << sep(indexed(QStringLiteral("mnuoptsep1"), 1), opt)
      << menu(para, opt, QStringLiteral("Configure &paragraph button"), 58)
      << check(Cmd::Main::mnulinebreaks[0], para, QStringLiteral("&No newline"))
      << check(Cmd::Main::mnulinebreaks[1], para, QStringLiteral("Newline be&fore <P>"))
      << check(Cmd::Main::mnulinebreaks[2], para, QStringLiteral("Newline &after <P>"))
      << check(Cmd::Main::mnulinebreaks[3], para, QStringLiteral("Newline b&oth before and after <P>"))
      << sep(QStringLiteral("mnuoptsep5"), para)
      << check(Cmd::Main::mnuPTagOnly, para, QStringLiteral("&Insert <P> tag only"))
      << check(Cmd::Main::mnuBracketParagraphs[0], para, QStringLiteral("&Bracket with <P></P>"))
      << check(Cmd::Main::mnuBracketParagraphs[1], para, QStringLiteral("Bracket with <P ALIGN=&LEFT></P>"))
      << check(Cmd::Main::mnuBracketParagraphs[2], para, QStringLiteral("Bracket with <P ALIGN=&CENTER></P>"))
      << check(Cmd::Main::mnuBracketParagraphs[3], para, QStringLiteral("Bracket with <P ALIGN=&RIGHT></P>"))
      << sep(QStringLiteral("mmuoptsep3"), opt)
      << check(Cmd::Main::mnuOptAutoConvert, opt, QStringLiteral("Autoco&nvert UNIX files to DOS"), 59)
      << sep(QStringLiteral("mnuSep2"), opt)
      << check(Cmd::Main::mnuOptUseLowerCase, opt, QStringLiteral("Use l&ower case HTML"), 60)
      << check(Cmd::Main::mnuOptUseColoredTags, opt, QStringLiteral("Use &Colored Tags"), 0, QKeySequence(Qt::Key_F12))
      << sep(QStringLiteral("mnuOptIsosep"), opt)
      << item(Cmd::Main::mnuoptEditUserTools, opt, QStringLiteral("Edit &User Tools..."), 63)
      // Its routine chooses the folder without changing the current one.
      << item(Cmd::Main::mnuoptDefToolsDirectory, opt, QStringLiteral("Select default User Tools directory..."), 64)
      << sep(QStringLiteral("mnusepoptionsurl"), opt);
    // Built as a row so the action exists and can be found by name. Because it is hidden,
    // BuildMenus sets it invisible and it is never shown.
    CommandRow hideUpper = check(Cmd::Main::MnuOptHideToolBar, opt, QStringLiteral("Hide &upper tool bar"));
    hideUpper.hidden = true;
    // The rest of Options. The Special, URL and Publish menus that follow hold nothing but one
    // place each, so all their items come from other subsystems.
    t << hideUpper
      << check(Cmd::Main::mnuOptHideLowerToolBar, opt, QStringLiteral("&Hide tag tools palette"), 65)
      << sep(QStringLiteral("mnuopttsep"), opt)
      << check(Cmd::Main::mnuOptToolTips, opt, QStringLiteral("Display 'Tool Ti&ps'"))
      << sep(QStringLiteral("mnoptseplc"), opt)
      << item(Cmd::Main::mnuDefaultfont, opt, QStringLiteral("Default &font..."), 61);

    // Special
    t << menu(special, {}, QStringLiteral("&Special")) << place(Place::mainSpecialFramesMaps);

    // URL
    t << menu(url, {}, QStringLiteral("&URL"), 89) << place(Place::mainUrlManager);

    // Publish
    t << menu(publish, {}, QStringLiteral("&Publish")) << place(Place::mainPublishing);

    // Help
    t << menu(help, {}, QStringLiteral("&Help"))
      << item(Cmd::Main::HTMLHelp, help, QStringLiteral("&Help"))
      << sep(QStringLiteral("mnuHelpSep1"), help)
      << item(Cmd::Main::mnuAboutMarkwell, help, QStringLiteral("&About Markwell Quire 97"));

    // The editor's rows of this layout; the later subsystems declare theirs into its places.
    own(t, Subsystem::Editor,
        {Cmd::Main::mnuFnew, Cmd::Main::mnuFopen, Cmd::Main::mnuFileImportRTF, Cmd::Main::mnuImportTextFile,
         Cmd::Main::mnuclearBackupDirectory, Cmd::Main::mnuoptEditUserTools, Cmd::Main::mnuoptDefToolsDirectory,
         Cmd::Main::mnuOptHideLowerToolBar});
    // Menus, separators, items and places share this one list. BuildMenus skips place rows, so a
    // place with nothing declared into it leaves no gap in a menu.
    return t;
}

// Each button row names its panel, the way a menu row names its menu. The upper bar's buttons go
// into panels p3d(0) to p3d(8), the lower bar's into p3dTB2(0) and (1).
QList<CommandRow> MainToolBarRows()
{
    QList<CommandRow> t;
    // Unlike the menu's scope, this one makes the editor the default owner of each row. The own()
    // call at the end takes two buttons back for the app.
    RowScope scope(Surface::MainToolBar, Subsystem::Editor);
    // The upper tool bar.
    const auto p3d = [](int i) { return indexed(QStringLiteral("p3d"), i); };
    // A scratch row, reused for each button that needs a field the button() call does not take.
    // QList stores a copy when the row is appended, so reassigning b afterwards does not change
    // rows already in t.
    CommandRow b;
    b = button(QStringLiteral("cmdNew"), p3d(0), {}, QStringLiteral("new"), QStringLiteral("Open a new, empty edit window"),
               QStringLiteral("Open a new text window"), ButtonGate::Click);
    // New and Open keep their own button names but run the File menu's commands, so each button
    // and its menu item share one routine.
    b.command = Cmd::Main::mnuFnew;
    t << b;
    b = button(QStringLiteral("cmdOpen"), p3d(0), {}, QStringLiteral("open"), QStringLiteral("Load a file for editing"),
               QStringLiteral("Open a file and display it in an edit window"), ButtonGate::Click);
    b.command = Cmd::Main::mnuFopen;
    t << b;
    // Bold, italic and underline share panel p3d(1) with the Styles button.
    t << button(Cmd::Main::cmdBold, p3d(1), {}, QStringLiteral("bold"), QStringLiteral("Mark text as bold"),
                QStringLiteral("Selected text will be displayed as BOLD"), ButtonGate::Click, true)
      << button(Cmd::Main::cmdItalic, p3d(1), {}, QStringLiteral("italic"), QStringLiteral("Mark text as italic"),
                QStringLiteral("Selected text will be displayed as ITALIC"), ButtonGate::Click, true)
      << button(Cmd::Main::cmdUnderline, p3d(1), {}, QStringLiteral("underline"),
                QStringLiteral("Mark text as underlined"), QStringLiteral("Selected text will be displayed as UNDERLINED"),
                ButtonGate::Click, true);
    // Styles is set up like Misc below: it gets anyButton, which button() takes no argument for.
    b = button(Cmd::Main::cmdStyles, p3d(1), {}, QStringLiteral("styles"), QStringLiteral("Display a menu of style tags"),
               QStringLiteral("Choose a style for selected text: bold, strong, italic, fixed space, etc."),
               ButtonGate::Release);
    // Set only on the two buttons whose tips say they offer a menu (Styles and Misc).
    b.anyButton = true;
    t << b;
    b = button(Cmd::Main::cmdNumberedList, p3d(2), {}, QStringLiteral("numbered"),
               QStringLiteral("Make selected lines a numbered list"),
               QStringLiteral("Make selected lines an indented, numbered list"), ButtonGate::None, true);
    // Both list buttons share help context 16.
    b.helpId = 16;
    t << b;
    b = button(Cmd::Main::cmdUnnumberedList, p3d(2), {}, QStringLiteral("bulleted"),
               QStringLiteral("Make selected lines a bulleted (unnumbered)list"),
               QStringLiteral("Make selected lines an indented (but unnumbered) list"), ButtonGate::None, true);
    b.helpId = 16;
    t << b;
    t << button(Cmd::Main::cmdLink, p3d(3), QStringLiteral("Link"), {}, QStringLiteral("Create a 'clickable' link"),
                QStringLiteral("Selected text will be marked as linked to another document or anchor"),
                ButtonGate::None, true)
      << button(Cmd::Main::cmdAnchor, p3d(3), QStringLiteral("Anchor"), {},
                QStringLiteral("Mark current location for internal linking"),
                QStringLiteral("Mark selected text as a named \"Anchor\" so that other objects may create a link to it."),
                ButtonGate::None, true)
      << button(Cmd::Main::cmdImage, p3d(3), QStringLiteral("Image"), {},
                QStringLiteral("Create a link to an image, image map or video"),
                QStringLiteral("Create marking for display of an image, image map, or video"), ButtonGate::None, true);
    // Indexed by the loop below: one tip per heading level, 1 to 6.
    const QStringList headerTips = {
        QStringLiteral("Mark text as heading level 1 (highest level)"), QStringLiteral("Mark text as heading level 2"),
        QStringLiteral("Mark text as heading level 3"),                 QStringLiteral("Mark text as heading level 4"),
        QStringLiteral("Mark text a heading level 5"),  QStringLiteral("Mark text as heading level 6 (lowest level)")};
    // Six heading buttons on panel p3d(4). For i = 0 the caption is "1", with tip headerTips[0]
    // and command cmdHeader[0]. For i = 5 the caption is "6", for the lowest level.
    for (int i = 0; i < 6; ++i)
        t << button(Cmd::Main::cmdHeader[i], p3d(4), QString::number(i + 1), {}, headerTips[i],
                    QStringLiteral("Set text as heading style ") + QString::number(i + 1), ButtonGate::None, true);
    // Its status text depends on BracketParagraphs; the main window picks it.
    t << button(Cmd::Main::cmdParagraph, p3d(5), {}, QStringLiteral("paragraph"),
                QStringLiteral("Insert, or bracket text with, paragraph marking"),
                QStringLiteral("Insert 'Begin new paragraph' (<P>) tag at cursor"), ButtonGate::None, true)
      << place(Place::barBuilders);
    // The Release gate goes with a right-click action, as the Misc and User buttons also use it.
    b = button(Cmd::Main::cmdUserTools, p3d(6), {}, QStringLiteral("usertools"),
               QStringLiteral("Display user tools (Right button: edit user tools)"),
               QStringLiteral("Left button: display User Tools   Right button: edit User Tools"), ButtonGate::Release);
    // A right click runs Edit User Tools, the same command as the Options item, in place of
    // showing the tools.
    b.rightCommand = Cmd::Main::mnuoptEditUserTools;
    t << b;
    // The URL manager's buttons fill the place just before Quit, the palette toggle and the
    // lower-bar button, which close the upper bar on panel p3d(8).
    t << place(Place::barUrlManager)
      << button(Cmd::Main::cmdQuit, p3d(8), QStringLiteral("Quit"), {}, QStringLiteral("End the program"),
                QStringLiteral("End the program"))
      << button(Cmd::Main::cmdToggleToolBar2, p3d(8), QStringLiteral("T"), {},
                QStringLiteral("Toggle display of Tag Tools palette"), QStringLiteral("Toggle display of tag tools palette"))
      << button(Cmd::Main::cmdResize, p3d(8), {}, QStringLiteral("showlower"),
                QStringLiteral("Display lower tool bar"), {});

    // The lower tool bar.
    const QString tb0 = indexed(QStringLiteral("p3dTB2"), 0);
    const QString tb1 = indexed(QStringLiteral("p3dTB2"), 1);
    // Five User buttons on the first lower panel, captioned "User 1" to "User 5".
    for (int i = 0; i < 5; ++i)
        t << button(Cmd::Main::cmdUser[i], tb0, QStringLiteral("User ") + QString::number(i + 1), {},
                    QStringLiteral("Apply user defined button text (Right button: Set button text)"), {},
                    ButtonGate::Release);
    // Other subsystems' publishing and font buttons sit between the User buttons and Misc.
    t << place(Place::barPublishing) << place(Place::barFont);
    // Only cmdTB2[2] is declared here, on the second lower panel.
    b = button(Cmd::Main::cmdTB2[2], tb1, QStringLiteral("Misc"), {},
               QStringLiteral("Menu of miscellaneous commands"), {}, ButtonGate::Release, true);
    b.anyButton = true;
    t << b;
    t << place(Place::barBackground) << place(Place::barFramesMaps);
    // Quit and the lower-bar button belong to the app. This matches the menu, where Exit is left
    // out of the editor's own() and so stays with the app.
    own(t, Subsystem::App, {Cmd::Main::cmdQuit, Cmd::Main::cmdResize});
    return t;
}
