/*
 * Keeps every surface's rows in one list in layout order, together with named places that record
 * where declared rows are inserted, the subsystem that owns each command id, the registered
 * routines and check-mark functions, and the watchers of built surfaces. A surface's layout
 * arrives once through addRows. Subsystems declare rows through DeclareRows either before or after
 * that: early declarations wait in m_waiting and are inserted when the layout arrives.
 * RegisterCommand attaches a routine only to an id that some row has brought. Running a row finds
 * its routine, may ask for a document window, catches std::exception and then refreshes the
 * watchers.
 */
#include "CommandTable.h"

#include "AppContext.h"
#include "DocumentService.h"
#include "MainCommands.h"
#include "modUtilities.h"

#include <exception>
#include <utility>

// Declarations for any other surface wait in m_waiting until addRows is called for it.
CommandTable::CommandTable()
{
    addRows(Surface::MainMenu, MainMenuRows());
    addRows(Surface::MainToolBar, MainToolBarRows());
}

QList<CommandRow> CommandTable::rows(Surface surface) const
{
    QList<CommandRow> out;
    for (const CommandRow &r : m_rows)
        if (r.surface == surface)
            out << r;
    return out;
}

const CommandRow *CommandTable::find(Surface surface, const QString &name) const
{
    for (const CommandRow &r : m_rows)
        if (r.surface == surface && r.name == name)
            return &r;
    return nullptr;
}

void CommandTable::addRows(Surface surface, const QList<CommandRow> &rows)
{
    // A repeat call is ignored, and its rows are dropped with it.
    if (m_surfaces.contains(surface))
        return;
    m_surfaces << surface;
    for (CommandRow r : rows) {
        if (r.kind == CommandKind::Place) {
            // `before` is the index the next layout row will take. For [A, place P, B], P.before
            // is 1, so rows declared into P go between A and B.
            m_places << Place{surface, r.name, m_rows.size()};
            continue;
        }
        r.surface = surface;
        // The first row that brings an id fixes its owner, including an owner already set by a
        // declaration made before the layout.
        if (!r.command.isEmpty() && !m_owners.contains(r.command))
            m_owners.insert(r.command, r.owner);
        // Rows with no command (menus and separators) look up the empty id and get the default,
        // App, whatever their scope said.
        r.owner = owner(r.command);
        m_rows << r;
    }
    // What was declared before the surface was there goes into its places now.
    const QList<Declared> waiting = std::exchange(m_waiting, {});
    for (const Declared &d : waiting) {
        if (d.surface != surface) {
            m_waiting << d;
            continue;
        }
        const qsizetype at = placeIndex(surface, d.place);
        // A place the layout lacks is reported and those rows are dropped.
        if (at < 0)
            qCritical("DeclareRows: the surface has no place \"%s\"", qPrintable(d.place));
        else
            insertAt(at, d.rows);
    }
}

qsizetype CommandTable::placeIndex(Surface surface, const QString &place) const
{
    for (qsizetype i = 0; i < m_places.size(); ++i)
        if (m_places[i].surface == surface && m_places[i].name == place)
            return i;
    return -1;
}

void CommandTable::insertAt(qsizetype place, const QList<CommandRow> &rows)
{
    // Example: places P0 and P1 both have `before` 3, and 2 rows go into P1. The rows land at 3
    // and 4, and P1 moves to 5. P0 stays at 3 because its index is below P1's, so P0's later rows
    // still come before P1's. Any place whose `before` is above 3 moves on by 2.
    const qsizetype at = m_places[place].before;
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_rows.insert(at + i, rows[i]);
    // The places after it move on; so does this one, for the next declaration.
    for (qsizetype i = 0; i < m_places.size(); ++i)
        if (m_places[i].before > at || (m_places[i].before == at && i >= place))
            m_places[i].before += rows.size();
}

bool CommandTable::declare(Subsystem owner, Surface surface, const QString &place, QList<CommandRow> rows)
{
    // Before the surface is added its places are unknown; a wrong place is reported only when
    // addRows comes.
    const bool added = m_surfaces.contains(surface);
    if (added && placeIndex(surface, place) < 0)
        return false;
    // One command owned by another subsystem, the layout's own owner included, refuses the whole
    // call, and nothing is inserted.
    for (const CommandRow &r : rows)
        if (!r.command.isEmpty() && hasCommand(r.command) && this->owner(r.command) != owner)
            return false;
    // A subsystem registered twice declares nothing twice.
    const auto declared = [&](const QString &name) {
        if (find(surface, name))
            return true;
        for (const Declared &d : std::as_const(m_waiting))
            if (d.surface == surface)
                for (const CommandRow &r : d.rows)
                    if (r.name == name)
                        return true;
        return false;
    };
    // A repeat declaration matches rows by name on this surface, present or waiting, and adds none
    // of them, yet still returns true.
    rows.removeIf([&](const CommandRow &r) { return declared(r.name); });
    for (CommandRow &r : rows) {
        r.surface = surface;
        r.owner = owner;
        if (!r.command.isEmpty())
            m_owners.insert(r.command, owner);
    }
    if (!added)
        m_waiting << Declared{surface, place, rows};
    else
        insertAt(placeIndex(surface, place), rows);
    return true;
}
bool CommandTable::hasRoutine(const QString &id) const
{
    const auto it = m_routines.constFind(id);
    // A routine registered with an empty action counts as none.
    return it != m_routines.constEnd() && bool(it->action);
}

std::function<void()> CommandTable::resolve(const CommandRow &row, bool right) const
{
    // The right button runs `rightCommand`'s main routine if one is named, else the command's
    // right routine; anyButton rows run the main routine for either button.
    if (right && !row.anyButton) {
        if (!row.rightCommand.isEmpty())
            return m_routines.value(row.rightCommand).action;
        return m_routines.value(row.command).rightAction;
    }
    return m_routines.value(row.command).action;
}

bool CommandTable::isAvailable(const CommandRow &row) const
{
    if (row.command.isEmpty())
        return false;
    if (resolve(row, false))
        return true;
    // A Release-gated button with only a right routine is still enabled.
    return row.kind == CommandKind::Button && row.gate == ButtonGate::Release && resolve(row, true);
}

bool CommandTable::setRoutine(const QString &id, std::function<void()> action, std::function<void()> rightAction)
{
    // m_owners includes declarations still waiting, so a routine can be registered before its
    // surface's layout is added.
    if (!m_owners.contains(id))
        return false;
    m_routines.insert(id, Routine{std::move(action), std::move(rightAction)});
    // Watchers update enabled states at once, so rows of this id stop showing disabled.
    refreshAll();
    return true;
}

void CommandTable::setCheck(const QString &id, std::function<bool()> state)
{
    // Neither checks the id nor refreshes; the mark changes at the next refresh.
    m_checks.insert(id, std::move(state));
}

bool CommandTable::run(const CommandRow &row, bool right)
{
    // Resolved before the document window is offered, so nothing is offered for a command without
    // a routine.
    const std::function<void()> fn = resolve(row, right);
    if (!fn)
        return false;
    if (row.needsDocument) {
        auto *documents = app().service<DocumentService>();
        // With no DocumentService, or no document window active afterwards, the routine does not
        // run and false is returned.
        if (!documents || !documents->ensureEditWindow())
            return false;
    }
    // No error may end the program from a menu or button.
    try {
        fn();
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    }
    // The command may have closed the last window and with it the program's state.
    if (hasApp())
        Commands().refreshAll();
    return true;
}

bool CommandTable::run(const QString &id, bool right)
{
    for (const CommandRow &r : m_rows)
        if (r.command == id)
            return run(CommandRow(r), right);
    return false;
}

void CommandTable::watch(QObject *owner, std::function<void()> refresh)
{
    m_watchers << Watcher{owner, std::move(refresh)};
}

void CommandTable::refreshAll()
{
    // Dead owners are purged first; the loop walks a copy because a refresh may call watch and
    // append.
    m_watchers.removeIf([](const Watcher &w) { return w.owner.isNull(); });
    const QList<Watcher> watchers = m_watchers;
    for (const Watcher &w : watchers)
        if (w.owner)
            w.refresh();
}

CommandTable &Commands() { return app().state<CommandTable>(); }

bool RegisterCommand(const QString &id, std::function<void()> action, std::function<void()> rightAction)
{
    const bool known = Commands().setRoutine(id, std::move(action), std::move(rightAction));
    // Refused in every build: a routine under a mistyped id would never run.
    if (!known)
        qCritical("RegisterCommand: no row runs the command \"%s\"", qPrintable(id));
    return known;
}

bool DeclareRows(Subsystem owner, Surface surface, const char *place, const QList<CommandRow> &rows)
{
    const bool done = Commands().declare(owner, surface, QString::fromLatin1(place), rows);
    // Refused in every build: the rows would be missing or run another's routine.
    if (!done)
        qCritical("DeclareRows: no place \"%s\" on the surface, or a command another subsystem owns", place);
    return done;
}

bool RunCommand(const QString &id, bool right) { return Commands().run(id, right); }
