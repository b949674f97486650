#pragma once
// The program's windows as a user finds them on the screen.

#include <QString>

class QWidget;

// The shown top-level window of that object name, if any.
QWidget *shownWindow(const QString &name);
// Waits until the window is the active one (Qt counts a tool window active
// while its owner is); false if it never becomes so.
bool becomesActive(QWidget *window);
