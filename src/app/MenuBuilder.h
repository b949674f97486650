#pragma once
// Builds a surface's menus from the command table, once for every window that
// shows them, and keeps their enabled states, check marks, F1 help and recent
// files.

#include "CommandTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

// The menus of one window, by object name.
struct MenuSet {
    Surface surface = Surface::MainMenu;
    QList<QMenu *> menus; // the top-level menus, left to right
    QHash<QString, QMenu *> byName;
    QHash<QString, QAction *> actions;
};

// Builds the surface's rows as menus owned by `owner`; choosing an item calls `run`
// with its row. F1 on an item opens help at its context (else its menu's).
MenuSet BuildMenus(Surface surface, QWidget *owner, std::function<void(const CommandRow &row)> run);
// Enables the items whose routines are there.
void UpdateMenuStates(const MenuSet &set);
// Sets the check marks of the items whose commands report one.
void RefreshChecks(const MenuSet &set);
// True while RefreshChecks sets marks: a click then changes nothing.
bool SettingChecks();
struct SettingChecksGuard {
    SettingChecksGuard();
    ~SettingChecksGuard();
    bool was;
};
// Shows the stored recent files in the items mnuRecentFile(1..4), the separator
// mnuRecentFile(0) when there is one; the rest are hidden.
void FillRecentFiles(const MenuSet &set);
// The path a recent-file item stands for.
QString RecentFilePath(const QAction *item);
// The check marks of the settings every surface shares (options, paragraph button).
void RegisterSettingChecks();
