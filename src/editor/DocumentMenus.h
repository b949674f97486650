#pragma once
// The document window's menus in the command table.
//
// Every document window builds its own menus from the table's document-menu
// rows; the routines run for the window whose menu was used
// (DocumentCommandWindow()). A row that names a main-window command runs it
// and is enabled while it is.

#include "CommandIds.h"
#include "DocumentMenuSet.h"

#include <QList>
#include <QString>

class Document;
class frmBabyEditor;

// The layouts of the document window's menus and tool strip: the editor's rows
// and the places the later subsystems declare theirs into (CommandPlaces.h).
QList<CommandRow> DocumentMenuRows();
QList<CommandRow> DocumentStripRows();
// Adds the editor's surfaces to the table (once): document menus and strip, popups, palette.
void AddEditorCommandRows();

// Runs the row's command for `window`; false when nothing ran.
bool RunDocumentCommand(const CommandRow &row, frmBabyEditor *window, bool right = false);
// The same by id, as the window's menu item of that command would.
bool RunDocumentCommand(const QString &id, frmBabyEditor *window);
// The window the running command is for; outside a command, the active document window.
frmBabyEditor *DocumentCommandWindow();
// The document of that window; nullptr when there is none.
Document *CommandDocument();

// Builds the table's menus for `window` (the menus are its children).
DocumentMenuSet BuildDocumentMenus(frmBabyEditor *window);
// Enables the items whose routines are there ("Paste as HTML" only while the
// clipboard holds RTF).
void UpdateDocumentMenuStates(const DocumentMenuSet &set);
// The entity an ISO item inserts: the caption's text in parentheses, one "&"
// of a doubled "&&" dropped, in lower case ("<  (&&lt;)" gives "&lt;").
QString IsoEntityFromCaption(const QString &caption);
// The address the "Insert link to Fernhollow" item links to.
QString MakerWebAddress();
// The routines of this subsystem's items.
void RegisterDocumentMenuCommands();
