#pragma once
// The main window's menus and tool bars in the command table, and the calls it
// makes into the subsystems built on top of it.

#include "CommandIds.h"
#include "CommandTable.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

// Calls the main window makes into subsystems built on top of it.
// An unset hook means that subsystem is not there.
struct MainWindowHooks {
    std::function<void()> AutosaveAllDocuments;
    // Dropped files; false when the file could not be handled.
    std::function<bool(const QString &path)> ImportRtfFile;
    std::function<bool(const QString &path)> ImportTextFile;
    // The Tab key: replaces the active document's selection with a tab.
    // False when no document editor is active (the key then goes on).
    std::function<bool()> InsertTab;
    // Offers a new document window when none is active; true when one is active afterwards.
    std::function<bool()> EnsureEditWindow;
    // Gives the active document's editor the focus (nothing when there is none).
    std::function<void()> FocusActiveEditor;
    // Loads the tag tools palette at start-up, visible or hidden.
    std::function<void(bool visible)> LoadBasicTools;
    // Gives the five User buttons their captions and tips from the stored records.
    std::function<void()> SetUserButtonCaptions;
};
MainWindowHooks &mainWindowHooks();

// The main window's rows of the command table.
QList<CommandRow> MainMenuRows();
QList<CommandRow> MainToolBarRows();
