#pragma once
// The main window's menus and tool bars in the command table, and the calls it
// makes into the subsystems built on top of it.

#include "CommandIds.h"
#include "CommandRow.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>


// The main window's rows of the command table.
QList<CommandRow> MainMenuRows();
QList<CommandRow> MainToolBarRows();
