#pragma once
// A row of the command table: where a command sits on a surface, and the
// builders the surfaces' row lists are written with.

#include <QKeySequence>
#include <QList>
#include <QString>

#include <initializer_list>

enum class CommandKind {
    Menu,      // a menu of the menu bar, or a submenu when `parent` names a menu
    Item,      // a menu item
    Separator, // a menu separator
    Button,    // a tool-bar button; `parent` names its panel
    Place,     // in a layout only: where a later subsystem's rows go (DeclareRows)
};

// Where a row is shown.
enum class Surface {
    MainMenu,
    MainToolBar,
    DocumentMenu,
    DocumentStrip,
    Palette,
    Popup,
};

// The subsystem that registers a command's routine.
enum class Subsystem {
    App,
    Editor,
    TextTools,
    Elements,
    Builders,
    FramesMaps,
    Preview,
    UrlManager,
    Publishing,
};

// When a tool-bar button acts.
enum class ButtonGate {
    None,    // an ordinary click, keyboard included
    Click,   // a mouse click whose press started on the button (left button)
    Release, // the release of a mouse press that started on it, left or right
};

struct CommandRow {
    CommandKind kind = CommandKind::Item;
    Surface surface = Surface::MainMenu;
    QString name;       // object name of the item or button ("cmdHeader(2)" for arrays)
    QString parent;     // object name of the menu or panel it sits in ("" = the menu bar)
    QString caption;    // menu caption or button face text
    QKeySequence shortcut;
    int helpId = 0;
    bool checkable = false;
    bool hidden = false;

    QString command;      // the id it runs (items and buttons)
    QString rightCommand; // the id the right button runs; empty: the command's own right routine
    Subsystem owner = Subsystem::App;

    // Buttons.
    QString toolTip;
    QString statusText;
    QString icon;       // picture name for ToolBarIcons; empty: the caption is shown
    ButtonGate gate = ButtonGate::None;
    bool needsDocument = false; // offer a document window first (EnsureEditWindow)
    bool anyButton = false;     // a gated release that runs `command` for either button
};

// Builders of rows; `owner` and `surface` come from the RowScope in force.
namespace CommandRows {
// Sets the surface and owner of the rows made while it lives.
struct RowScope {
    RowScope(Surface surface, Subsystem owner);
    ~RowScope();
    Surface previousSurface;
    Subsystem previousOwner;
};
// Sets the owner of the rows made while it lives (within a RowScope).
struct OwnerScope {
    explicit OwnerScope(Subsystem owner);
    ~OwnerScope();
    Subsystem previous;
};
CommandRow menu(const QString &name, const QString &parent, const QString &caption, int help = 0);
// `command` empty: the row's own name is its id.
CommandRow item(const QString &name, const QString &parent, const QString &caption, int help = 0,
                const QKeySequence &shortcut = {}, const QString &command = {});
CommandRow check(const QString &name, const QString &parent, const QString &caption, int help = 0,
                 const QKeySequence &shortcut = {}, const QString &command = {});
CommandRow sep(const QString &name, const QString &parent, bool hidden = false);
CommandRow button(const QString &name, const QString &panel, const QString &face, const QString &icon,
                  const QString &tip, const QString &status, ButtonGate gate = ButtonGate::None,
                  bool needsDocument = false);
// The named place (CommandPlaces.h) where a later subsystem declares its rows.
CommandRow place(const char *name);
QString indexed(const QString &name, int i);
// Gives the rows of those names another owner.
void own(QList<CommandRow> &rows, Subsystem owner, std::initializer_list<const char *> names);
} // namespace CommandRows
