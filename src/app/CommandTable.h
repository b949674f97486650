#pragma once
// The one table of every command surface: the main window's menus and tool
// bars, the document window's menus and tool strip, the tag palette and the
// popup menus.
//
// A row places a command on a surface: its caption, shortcut, help context,
// tip and status text. The command is named by an id (CommandIds.h) that
// several rows may share; its routine is registered once, by id, by the
// subsystem that owns it (RegisterCommand). Until then every row of the id is
// shown disabled.

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

enum class CommandKind {
    Menu,      // a menu of the menu bar, or a submenu when `parent` names a menu
    Item,      // a menu item
    Separator, // a menu separator
    Button,    // a tool-bar button; `parent` names its panel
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
QString indexed(const QString &name, int i);
// Gives the rows of those names another owner.
void own(QList<CommandRow> &rows, Subsystem owner, std::initializer_list<const char *> names);
} // namespace CommandRows

class CommandTable {
public:
    CommandTable();

    const QList<CommandRow> &rows() const { return m_rows; }
    QList<CommandRow> rows(Surface surface) const;
    const CommandRow *find(Surface surface, const QString &name) const;
    // Adds a surface's rows once (a second call for the same surface does nothing).
    void addRows(Surface surface, const QList<CommandRow> &rows);
    bool hasSurface(Surface surface) const { return m_surfaces.contains(surface); }

    bool hasCommand(const QString &id) const { return m_owners.contains(id); }
    Subsystem owner(const QString &id) const { return m_owners.value(id); }
    QStringList commands() const { return m_owners.keys(); }

    bool hasRoutine(const QString &id) const;
    // The row can act: its command's routine, or for a gated release its right routine.
    bool isAvailable(const CommandRow &row) const;
    bool isAvailable(const QString &id) const { return hasRoutine(id); }

    // False for an id no row names.
    bool setRoutine(const QString &id, std::function<void()> action, std::function<void()> rightAction = {});
    // The check mark of a checkable command's rows.
    void setCheck(const QString &id, std::function<bool()> state);
    // Nothing: the command's rows keep the mark their last click left.
    std::function<bool()> check(const QString &id) const { return m_checks.value(id); }

    // Runs the row's routine (the right-button one when `right`); false when nothing ran.
    bool run(const CommandRow &row, bool right = false);
    // Runs a command by id, as its first row would.
    bool run(const QString &id, bool right = false);

    // A built surface: `refresh` runs after a registration and after every command
    // (enabled states and check marks), while `owner` lives.
    void watch(QObject *owner, std::function<void()> refresh);
    void refreshAll();

private:
    struct Routine {
        std::function<void()> action;
        std::function<void()> rightAction;
    };
    struct Watcher {
        QPointer<QObject> owner;
        std::function<void()> refresh;
    };
    std::function<void()> resolve(const CommandRow &row, bool right) const;

    QList<CommandRow> m_rows;
    QList<Surface> m_surfaces;
    QHash<QString, Subsystem> m_owners;
    QHash<QString, Routine> m_routines;
    QHash<QString, std::function<bool()>> m_checks;
    QList<Watcher> m_watchers;
};

// The table of this run.
CommandTable &Commands();

// Plugs a subsystem's routine into every row of the command `id`. An unknown id
// is a programming error: it stops a debug build and returns false.
bool RegisterCommand(const QString &id, std::function<void()> action, std::function<void()> rightAction = {});
// Runs a command by id; false when nothing ran.
bool RunCommand(const QString &id, bool right = false);
