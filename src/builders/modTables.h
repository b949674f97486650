#pragma once
// The table builders in the program: the palette, the four dialogs (one of
// each, loaded on demand) and the commands that open them.

class TableDialog;

enum class TableDialogId { Table, Header, Row, Data };

// The dialog, loaded hidden when it is not loaded.
TableDialog *LoadTableDialog(TableDialogId id);
// Loads (when needed) and shows the dialog, modeless.
TableDialog *ShowTableDialog(TableDialogId id);
// Unloads the loaded dialogs in the order Table, Header, Row, Data; each keeps its settings.
void UnloadTableDialogs();

void RegisterTables();
