#pragma once
// The one table of the main window's menu items and tool-bar buttons.
//
// Every row names a command, its caption, shortcut and help context, and the
// routine it runs. A row whose routine is empty belongs to a subsystem that is
// not there: its item or button is shown disabled. A subsystem plugs its
// routines in by name with RegisterMainCommand, before or after the main
// window exists.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

enum class CommandKind {
    Menu,      // a menu of the menu bar, or a submenu when `parent` names a menu
    Item,      // a menu item
    Separator, // a menu separator
    Button,    // a tool-bar button; `parent` names its panel
};

// When a tool-bar button acts.
enum class ButtonGate {
    None,    // an ordinary click, keyboard included
    Click,   // a mouse click whose press started on the button (left button)
    Release, // the release of a mouse press that started on it, left or right
};

struct MainCommand {
    CommandKind kind = CommandKind::Item;
    QString name;       // object name of the item or button ("cmdHeader(2)" for arrays)
    QString parent;     // object name of the menu or panel it sits in ("" = the menu bar)
    QString caption;    // menu caption or button face text
    QKeySequence shortcut;
    int helpId = 0;
    bool checkable = false;
    bool hidden = false;

    // Buttons.
    QString toolTip;
    QString statusText;
    QString icon;       // picture name for ToolBarIcons; empty: the caption is shown
    ButtonGate gate = ButtonGate::None;
    bool needsDocument = false; // offer a document window first (EnsureEditWindow)
    QString uses;       // runs the routine of this row instead of its own
    QString usesRight;  // the right button runs the routine of this row
    bool anyButton = false; // a gated release that runs `action` for either button

    std::function<void()> action;      // empty: not built yet, shown disabled
    std::function<void()> rightAction; // buttons that also answer the right mouse button
};

// Builders of table rows, shared by every command table.
namespace CommandRows {
MainCommand menu(const QString &name, const QString &parent, const QString &caption, int help = 0);
MainCommand item(const QString &name, const QString &parent, const QString &caption, int help = 0,
                 const QKeySequence &shortcut = {}, const QString &uses = {});
MainCommand check(const QString &name, const QString &parent, const QString &caption, int help = 0,
                  const QKeySequence &shortcut = {}, const QString &uses = {});
MainCommand sep(const QString &name, const QString &parent, bool hidden = false);
} // namespace CommandRows

class MainCommandTable {
public:
    MainCommandTable();

    const QList<MainCommand> &rows() const { return m_rows; }
    const MainCommand *find(const QString &name) const;
    MainCommand *find(const QString &name);

    // The row whose routine the command runs (follows `uses`).
    const MainCommand *target(const QString &name) const;
    bool isAvailable(const QString &name) const;

    void setAction(const QString &name, std::function<void()> action,
                   std::function<void()> rightAction = {});

    // Called with the command's name whenever a routine is plugged in.
    std::function<void(const QString &name)> changed;

private:
    QList<MainCommand> m_rows;
};

// The table of this run.
MainCommandTable &MainCommands();

// Plugs a subsystem's routine into the menu item or button of that name.
// Returns false when there is no such command.
bool RegisterMainCommand(const QString &name, std::function<void()> action,
                         std::function<void()> rightAction = {});

// Runs a command's routine (the right-button one when `right`). Commands that
// need a document first make sure one is active. False when nothing ran.
bool RunMainCommand(const QString &name, bool right = false);
