#pragma once
// The one table of every command surface: the main window's menus and tool
// bars, the document window's menus and tool strip, the tag palette and the
// popup menus.
//
// A row places a command on a surface: its caption, shortcut, help context,
// tip and status text. The command is named by an id (CommandIds.h) that
// several rows may share. The surface's layout holds its own layer's rows and
// named places (CommandPlaces.h); a later subsystem declares the rows it owns
// into those places where it registers their routines (DeclareRows,
// RegisterCommand). Until a routine is there every row of the id is shown
// disabled; the rows of a subsystem not registered are not there at all.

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
    // Points into the table, until more rows are added or declared.
    const CommandRow *find(Surface surface, const QString &name) const;
    // Adds a surface's layout once (a second call for the same surface does
    // nothing); its place rows mark where declared rows go.
    void addRows(Surface surface, const QList<CommandRow> &rows);
    // Puts `owner`'s rows into `place` of the surface, after those declared there
    // before; the owner owns their commands. Declared before the surface is
    // added, they go in when it is. False for a place the added surface lacks or
    // a command another subsystem owns; a row already declared stays as it is.
    bool declare(Subsystem owner, Surface surface, const QString &place, QList<CommandRow> rows);
    bool hasSurface(Surface surface) const { return m_surfaces.contains(surface); }

    bool hasCommand(const QString &id) const { return m_owners.contains(id); }
    // The subsystem that declared the command's rows; else the layout's own layer.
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
    struct Place {
        Surface surface;
        QString name;
        qsizetype before; // the index in m_rows its rows go before
    };
    struct Declared {
        Surface surface;
        QString place;
        QList<CommandRow> rows;
    };
    std::function<void()> resolve(const CommandRow &row, bool right) const;
    qsizetype placeIndex(Surface surface, const QString &place) const;
    void insertAt(qsizetype place, const QList<CommandRow> &rows);

    QList<CommandRow> m_rows;
    QList<Surface> m_surfaces;
    QList<Place> m_places;     // in the order of the layouts
    QList<Declared> m_waiting; // for surfaces not added yet
    QHash<QString, Subsystem> m_owners; // of the row that brought the id
    QHash<QString, Routine> m_routines;
    QHash<QString, std::function<bool()>> m_checks;
    QList<Watcher> m_watchers;
};

// The table of this run.
CommandTable &Commands();

// Plugs a subsystem's routine into every row of the command `id`. An unknown id
// is refused: it is reported and nothing is registered (false).
bool RegisterCommand(const QString &id, std::function<void()> action, std::function<void()> rightAction = {});
// A subsystem declares the rows it owns (made with the CommandRows builders)
// into a place of a surface's layout, where it registers their routines. A
// place the surface lacks or a command another subsystem owns is refused
// (reported, false).
bool DeclareRows(Subsystem owner, Surface surface, const char *place, const QList<CommandRow> &rows);
// Runs a command by id; false when nothing ran.
bool RunCommand(const QString &id, bool right = false);
