/*
 * Declares the command rows that the preview and the URL manager own on each surface that shows
 * them: the main and document menus, the browsers popup, the document button strip and the main
 * toolbar. Each DeclareRows call hands one subsystem's list of rows for one surface at one place,
 * and a list's order is the order its rows are given in. The rows are built with the command
 * table's item, sep, menu and button helpers, and the browser list is built once by browserRows
 * and used for both the document Test menu and the browsers popup.
 */
#include "BrowseCommands.h"

#include "CommandIds.h"
#include "CommandPlaces.h"
#include "CommandTable.h"

using namespace CommandRows;

namespace {

// The browser list of a menu: a hidden template item (each browser gets an item
// of its own above the separator) and the internal viewer.
QList<CommandRow> browserRows(const QString &menu, const QString &first)
{
    // The template is declared like any other item and only then marked hidden; the list comes
    // back in menu order: template, separator, internal viewer.
    CommandRow browser = item(Cmd::Doc::mnuBrowser0, menu, first);
    browser.hidden = true;
    return {browser, sep(QStringLiteral("mnubrsep1"), menu, true),
            item(Cmd::Doc::mnuInternalBrowser, menu, QStringLiteral("Internal viewer"))};
}

} // namespace

// The test-browser choice is the same row, with the same command, label and number, on both the
// main and the document File menus, each at a place of its own.
void DeclarePreviewRows()
{
    const auto owner = Subsystem::Preview;
    const QString file = QStringLiteral("mnuFile");
    const QString select = QStringLiteral("S&elect test browser(s)...");
    DeclareRows(owner, Surface::MainMenu, Place::mainFilePreview,
                {item(Cmd::Main::mnuEnterTestProgramName, file, select, 52)});
    DeclareRows(owner, Surface::DocumentMenu, Place::docFilePreview,
                {item(Cmd::Main::mnuEnterTestProgramName, file, select, 52)});
    // The Test menu and the popup differ only in their parent menu and the template's label:
    // "Browser0" against "Browser".
    DeclareRows(owner, Surface::DocumentMenu, Place::docTestPreview,
                browserRows(QStringLiteral("mnuTest"), QStringLiteral("Browser0")));
    DeclareRows(owner, Surface::Popup, Place::popupPreview,
                browserRows(QStringLiteral("mnuBrowsers"), QStringLiteral("Browser")));
    // Its tip and status text name the browser (set by the window); the right
    // button offers the browsers first.
    CommandRow test = button(Cmd::Doc::cmdTest, QStringLiteral("picButtons"), {}, QStringLiteral("test"), {}, {},
                             ButtonGate::Release);
    DeclareRows(owner, Surface::DocumentStrip, Place::stripPreview, {test});
}

// On the main menu the autoconvert submenu row comes first, and its three conversions follow with
// the submenu's name as their parent; the URL menu's own items and separators come after them.
void DeclareUrlManagerRows()
{
    const auto owner = Subsystem::UrlManager;
    const QString url = QStringLiteral("mnuURL");
    const QString convert = QStringLiteral("mnuCmdAutoConvert");
    DeclareRows(owner, Surface::MainMenu, Place::mainUrlManager,
                {menu(convert, url, QStringLiteral("Autoconvert &file to HTML"), 91),
                 item(Cmd::Main::mnucmdConvertBookmarkfile, convert, QStringLiteral("Cello &Bookmark file..."), 139),
                 item(Cmd::Main::mnucmdConverttHTML, convert, QStringLiteral("&Markwell URL file..."), 140),
                 item(Cmd::Main::mnucmdConvertMosaicIniFile, convert, QStringLiteral("URLs in &Mosaic.ini file..."), 141),
                 sep(QStringLiteral("mnucmdsepmanage"), url),
                 item(Cmd::Main::cmdURLEditBuildURLFiles, url, QStringLiteral("&Edit/build URL files..."), 92),
                 sep(QStringLiteral("mnusePURLautocreate"), url),
                 item(Cmd::Main::mnuUrlAutoCreateBrowserPage, url, QStringLiteral("Automatically create a browser &page..."),
                      93, QKeySequence(Qt::Key_F4))});

    // The button is declared under a name of its own and then given the menu's auto-create
    // command, so the toolbar button and the F4 menu item carry one command.
    CommandRow creator = button(QStringLiteral("cmdAutoCreateBrowserPage"), indexed(QStringLiteral("p3d"), 7), {},
                                QStringLiteral("pagecreator"), QStringLiteral("Display 'Automatic Page Creator'"),
                                QStringLiteral("Invoke Automatic Page Creator"));
    creator.command = Cmd::Main::mnuUrlAutoCreateBrowserPage;
    DeclareRows(owner, Surface::MainToolBar, Place::barUrlManager, {creator});

    DeclareRows(owner, Surface::DocumentMenu, Place::docCommandUrlManager,
                {item(Cmd::Doc::mnuCmdCreateFormattedLink, QStringLiteral("mnuCommands"),
                      QStringLiteral("Create formatted lin&k"), 78, QKeySequence(Qt::CTRL | Qt::Key_K))});
    DeclareRows(owner, Surface::DocumentMenu, Place::docSpecialUrlManager,
                {item(Cmd::Doc::mnuURLOpenURLAidlet, QStringLiteral("mnuSpecial"), QStringLiteral("&URL Aidlet"), 114,
                      QKeySequence(Qt::Key_F2))});
    // The document menu's autoconvert submenu sits in the URL menu too. Its first two items take
    // names of their own and pass the main menu's conversion commands as their last argument,
    // while the Mosaic item uses the main command directly. Unlike the main menu's row, the
    // auto-create item here is declared without the F4 key.
    const QString docConvert = QStringLiteral("mnuURLAutoconvert");
    DeclareRows(owner, Surface::DocumentMenu, Place::docUrlManager,
                {menu(docConvert, url, QStringLiteral("&Autoconvert file to HTML"), 91),
                 item(QStringLiteral("mnuCmdConvertCelloBookmarkFile"), docConvert,
                      QStringLiteral("Cello &Bookmark file..."), 139, {}, Cmd::Main::mnucmdConvertBookmarkfile),
                 item(QStringLiteral("mnuCmdConvertMarkwellFile"), docConvert, QStringLiteral("&Markwell URL file..."),
                      140, {}, Cmd::Main::mnucmdConverttHTML),
                 item(Cmd::Main::mnucmdConvertMosaicIniFile, docConvert, QStringLiteral("URLs in &Mosaic.ini file..."),
                      141),
                 item(Cmd::Doc::mnuURLEditBuildURLFiles, url, QStringLiteral("&Edit/Build Markwell URL files..."), 134),
                 item(Cmd::Main::mnuUrlAutoCreateBrowserPage, url,
                      QStringLiteral("Automatically create a browser &page..."), 142)});
}
