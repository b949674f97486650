#pragma once
// User tools: snippets of a start text and an optional end text, one per line
// of a ".ut" file, split at the first "''". Inserted exactly as written.
// This opens the User Tools window and the tools editor; the tools' text and
// the windows' run state are in UserToolText.h.

#include "UserToolText.h"

#include <QStringList>

class QWidget;

// Shows the User Tools window (loading it when needed); returns it.
QWidget *ShowUserTools(bool visible = true);
// The tools of the User Tools window's list, and a new list for it (each
// loads the window, hidden, when it is not there).
QStringList UserToolsList();
void SetUserToolsList(const QStringList &tools);
// Opens the tools editor.
void ShowEditUserTools();
// Lets the user choose the user tools folder.
void SelectUserToolsDirectory();

// Plugs the user tools commands into the main window.
void RegisterUserTools();
