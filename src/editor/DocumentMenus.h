#pragma once
// The one table of the document window's menu bar.
//
// Rows use the main window's row type: a menu, an item or a separator, with
// its caption, shortcut and help context. An item whose routine is empty is
// shown disabled until its subsystem plugs the routine in by name
// (RegisterDocumentCommand). A row whose `uses` names a main-window command
// runs that command and is enabled while it is.
//
// Every document window builds its own menus from the table; the routines run
// for the window whose menu was used (DocumentCommandWindow()).

#include "MainCommands.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class frmBabyEditor;

class DocumentCommandTable {
public:
    DocumentCommandTable();

    const QList<MainCommand> &rows() const { return m_rows; }
    const MainCommand *find(const QString &name) const;
    MainCommand *find(const QString &name);
    bool isAvailable(const QString &name) const;
    void setAction(const QString &name, std::function<void()> action);

private:
    QList<MainCommand> m_rows;
};

// The table of this run.
DocumentCommandTable &DocumentCommands();

// Plugs a routine into the document menu item of that name; false for an unknown name.
bool RegisterDocumentCommand(const QString &name, std::function<void()> action);
// Runs the item's routine for `window`; false when nothing ran.
bool RunDocumentCommand(const QString &name, frmBabyEditor *window);
// The window the running command is for; outside a command, the active document window.
frmBabyEditor *DocumentCommandWindow();

// The menus of one window, by object name.
struct DocumentMenuSet {
    QList<QMenu *> menus; // the top-level menus, left to right
    QHash<QString, QMenu *> byName;
    QHash<QString, QAction *> actions;
};

// Builds the table's menus for `window` (the menus are its children).
DocumentMenuSet BuildDocumentMenus(frmBabyEditor *window);
// Enables the items whose routines are there ("Paste as HTML" only while the
// clipboard holds RTF).
void UpdateDocumentMenuStates(const DocumentMenuSet &set);
// Sets the check marks of the option items from the settings (word wrap keeps its own).
void RefreshDocumentChecks(const DocumentMenuSet &set);
// The entity an ISO item inserts: the caption's text in parentheses, one "&"
// of a doubled "&&" dropped, in lower case ("<  (&&lt;)" gives "&lt;").
QString IsoEntityFromCaption(const QString &caption);
// The address the "Insert link to Fernhollow" item links to.
QString MakerWebAddress();
// The routines of this subsystem's items.
void RegisterDocumentMenuCommands();
