#pragma once
// The one table of every command surface: the main window's menus and tool
// bars, the document window's menus and tool strip, the tag palette and the
// popup menus.
//
// A row places a command on a surface: its caption, shortcut, help context,
// tip and status text. The command is named by an id (CommandIds.h) that
// several rows may share. The surface that shows a row lays it out; the
// subsystem that runs the command claims its id where it registers the routine
// (ClaimCommands, RegisterCommand). Until then every row of the id is shown
// disabled; an unclaimed id belongs to the surface's own layer.

#include "CommandRow.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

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
    Subsystem owner(const QString &id) const { return m_claims.value(id, m_owners.value(id)); }
    // Makes `owner` the owner of every row of `id`; false for an id no row runs
    // or one that another subsystem claimed.
    bool claim(Subsystem owner, const QString &id);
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
    QHash<QString, Subsystem> m_owners; // of the row that brought the id
    QHash<QString, Subsystem> m_claims;
    QHash<QString, Routine> m_routines;
    QHash<QString, std::function<bool()>> m_checks;
    QList<Watcher> m_watchers;
};

// The table of this run.
CommandTable &Commands();

// A later subsystem claims the commands it runs, beside their registration;
// an unknown id or one claimed by another is refused (reported, false).
bool ClaimCommands(Subsystem owner, std::initializer_list<const char *> ids);
// Plugs a subsystem's routine into every row of the command `id`. An unknown id
// is refused: it is reported and nothing is registered (false).
bool RegisterCommand(const QString &id, std::function<void()> action, std::function<void()> rightAction = {});
// Runs a command by id; false when nothing ran.
bool RunCommand(const QString &id, bool right = false);
