#pragma once
// The layout of the main window's menus and tool bars: the app's and the
// editor's rows, and the places (CommandPlaces.h) the later subsystems declare
// their rows into.

#include "CommandIds.h"
#include "CommandRow.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>


// The main window's rows of the command table.
QList<CommandRow> MainMenuRows();
QList<CommandRow> MainToolBarRows();
