/*
 * Keeps one instance of each table dialog in the shared slots, creating it on first use, and
 * registers the commands that show those dialogs or the palette.
 */
#include "modTables.h"

#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "TableDialog.h"
#include "frmSetTableData.h"
#include "frmSetTableHeader.h"
#include "frmSetTableRow.h"
#include "frmSetupTable.h"
#include "frmTableAidlet.h"
#include "modToolWindows.h"

namespace {

template <class Dialog> Dialog *load(QPointer<Dialog> &slot)
{
    // A null slot, never filled or emptied when its dialog was deleted, gets a new dialog owned by
    // the main window.
    if (!slot)
        slot = new Dialog(app().mainWindow);
    return slot;
}

} // namespace

TableDialog *LoadTableDialog(TableDialogId id)
{
    TableDialogsState &d = tableDialogs();
    switch (id) {
    case TableDialogId::Table:
        return load(d.setupTable);
    case TableDialogId::Header:
        return load(d.tableHeader);
    case TableDialogId::Row:
        return load(d.tableRow);
    case TableDialogId::Data:
        // Data leaves the switch and reaches the load after it, which also serves any value not
        // listed.
        break;
    }
    return load(d.tableData);
}

TableDialog *ShowTableDialog(TableDialogId id)
{
    TableDialog *w = LoadTableDialog(id);
    w->show();
    // Shown before focusing, then raised and activated so that it comes to the front.
    FocusFirstBox(w);
    w->raise();
    w->activateWindow();
    return w;
}

void UnloadTableDialogs()
{
    TableDialogsState &d = tableDialogs();
    for (QWidget *w : std::initializer_list<QWidget *>{d.setupTable, d.tableHeader, d.tableRow, d.tableData})
        if (w) {
            w->close();
            // Deleting empties the QPointer slot, so the next load creates a fresh dialog.
            delete w;
        }
}

void RegisterTables()
{
    RegisterCommand(Cmd::Main::cmdTables, [] { ShowTableAidlet(); });
    RegisterCommand(Cmd::Doc::mnuTableAidlet, [] { ShowTableAidlet(); });
    RegisterCommand(Cmd::Doc::mnuTableAttributes, [] { ShowTableDialog(TableDialogId::Table); });
    RegisterCommand(Cmd::Doc::mnuRowAttributes, [] { ShowTableDialog(TableDialogId::Row); });
    RegisterCommand(Cmd::Doc::mnuHeaderattributes, [] { ShowTableDialog(TableDialogId::Header); });
    RegisterCommand(Cmd::Doc::mnuTableData, [] { ShowTableDialog(TableDialogId::Data); });
}
