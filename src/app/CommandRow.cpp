/*
 * Builds the CommandRow values that the surfaces' row lists are written with. Every builder goes
 * through one helper that stamps each row with the surface and owner held in two file-scoped
 * variables. RowScope and OwnerScope set those variables while they live and put back the values
 * they found, so scopes nest and must end in the reverse order they began. Outside any scope rows
 * get MainMenu and App. `own` changes owners afterwards, by row name.
 */
#include "CommandRow.h"

namespace CommandRows {

namespace {
Surface g_surface = Surface::MainMenu;
Subsystem g_owner = Subsystem::App;
} // namespace

// The outer scope's values are saved before being overwritten, so the destructor restores them
// rather than the defaults.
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
// Reads the scope variables when the row is built, so a builder called after its scope has ended
// takes the outer scope's values.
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
    // An item without its own id runs under its name: item("mnuFExit", "mnuFile", "E&xit") runs
    // "mnuFExit".
    c.command = command.isEmpty() ? name : command;
    return c;
}

CommandRow check(const QString &name, const QString &parent, const QString &caption, int help,
                 const QKeySequence &shortcut, const QString &command)
{
    // Built through item, so a checkable row gets the same fallback to its name as its id.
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
    // A button's id is always its own name; `rightCommand` and `anyButton` are left for the caller
    // to set.
    c.command = name;
    c.icon = icon;
    c.toolTip = tip;
    c.statusText = status;
    c.gate = gate;
    c.needsDocument = needsDocument;
    return c;
}

// Carries only a name; CommandTable::addRows turns it into a place and does not keep it as a row.
CommandRow place(const char *name) { return row(CommandKind::Place, QString::fromLatin1(name), {}, {}); }

// indexed("cmdHeader", 2) gives "cmdHeader(2)".
QString indexed(const QString &name, int i) { return name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'); }

void own(QList<CommandRow> &rows, Subsystem owner, std::initializer_list<const char *> names)
{
    // Every row with a matching name gets the owner, duplicates included; a name that matches no
    // row trips the assertion where Q_ASSERT_X is compiled in.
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
