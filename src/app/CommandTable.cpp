#include "CommandTable.h"

#include "AppContext.h"
#include "DocumentService.h"
#include "MainCommands.h"
#include "modUtilities.h"

#include <exception>

namespace CommandRows {

namespace {
Surface g_surface = Surface::MainMenu;
Subsystem g_owner = Subsystem::App;
} // namespace

RowScope::RowScope(Surface surface, Subsystem owner) : previousSurface(g_surface), previousOwner(g_owner)
{
    g_surface = surface;
    g_owner = owner;
}

RowScope::~RowScope()
{
    g_surface = previousSurface;
    g_owner = previousOwner;
}

OwnerScope::OwnerScope(Subsystem owner) : previous(g_owner) { g_owner = owner; }
OwnerScope::~OwnerScope() { g_owner = previous; }

namespace {
CommandRow row(CommandKind kind, const QString &name, const QString &parent, const QString &caption)
{
    CommandRow c;
    c.kind = kind;
    c.surface = g_surface;
    c.owner = g_owner;
    c.name = name;
    c.parent = parent;
    c.caption = caption;
    return c;
}
} // namespace

CommandRow menu(const QString &name, const QString &parent, const QString &caption, int help)
{
    CommandRow c = row(CommandKind::Menu, name, parent, caption);
    c.helpId = help;
    return c;
}

CommandRow item(const QString &name, const QString &parent, const QString &caption, int help,
                const QKeySequence &shortcut, const QString &command)
{
    CommandRow c = row(CommandKind::Item, name, parent, caption);
    c.helpId = help;
    c.shortcut = shortcut;
    c.command = command.isEmpty() ? name : command;
    return c;
}

CommandRow check(const QString &name, const QString &parent, const QString &caption, int help,
                 const QKeySequence &shortcut, const QString &command)
{
    CommandRow c = item(name, parent, caption, help, shortcut, command);
    c.checkable = true;
    return c;
}

CommandRow sep(const QString &name, const QString &parent, bool hidden)
{
    CommandRow c = row(CommandKind::Separator, name, parent, {});
    c.hidden = hidden;
    return c;
}

CommandRow button(const QString &name, const QString &panel, const QString &face, const QString &icon,
                  const QString &tip, const QString &status, ButtonGate gate, bool needsDocument)
{
    CommandRow c = row(CommandKind::Button, name, panel, face);
    c.command = name;
    c.icon = icon;
    c.toolTip = tip;
    c.statusText = status;
    c.gate = gate;
    c.needsDocument = needsDocument;
    return c;
}

QString indexed(const QString &name, int i) { return name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'); }

void own(QList<CommandRow> &rows, Subsystem owner, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        bool found = false;
        for (CommandRow &r : rows)
            if (r.name == QLatin1String(name)) {
                r.owner = owner;
                found = true;
            }
        Q_ASSERT_X(found, "own", name);
    }
}

} // namespace CommandRows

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
    if (m_surfaces.contains(surface))
        return;
    m_surfaces << surface;
    for (CommandRow r : rows) {
        r.surface = surface;
        if (!r.command.isEmpty() && !m_owners.contains(r.command))
            m_owners.insert(r.command, r.owner);
        m_rows << r;
    }
}

bool CommandTable::hasRoutine(const QString &id) const
{
    const auto it = m_routines.constFind(id);
    return it != m_routines.constEnd() && bool(it->action);
}

std::function<void()> CommandTable::resolve(const CommandRow &row, bool right) const
{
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
    return row.kind == CommandKind::Button && row.gate == ButtonGate::Release && resolve(row, true);
}

bool CommandTable::setRoutine(const QString &id, std::function<void()> action, std::function<void()> rightAction)
{
    if (!m_owners.contains(id))
        return false;
    m_routines.insert(id, Routine{std::move(action), std::move(rightAction)});
    refreshAll();
    return true;
}

void CommandTable::setCheck(const QString &id, std::function<bool()> state)
{
    m_checks.insert(id, std::move(state));
}

bool CommandTable::run(const CommandRow &row, bool right)
{
    const std::function<void()> fn = resolve(row, right);
    if (!fn)
        return false;
    if (row.needsDocument) {
        auto *documents = app().service<DocumentService>();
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
    if (!known) {
        qCritical("RegisterCommand: no row runs the command \"%s\"", qPrintable(id));
        Q_ASSERT_X(false, "RegisterCommand", "unknown command id");
    }
    return known;
}

bool RunCommand(const QString &id, bool right) { return Commands().run(id, right); }
