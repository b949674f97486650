#pragma once
// F1 in any window opens help at the topic of the control that has the
// keyboard, else at its window's (the HelpContextID property); a window
// without one gets the help window saying so. In an open menu it is the
// highlighted item's topic, else the menu's.

class QObject;
class QWidget;

// The nearest help context from `widget` up to its window (for a menu, its
// highlighted item's first); 0 when none.
int HelpContextFor(const QWidget *widget);
// Puts the rule in force for the program; it ends with `owner`.
void InstallHelpKey(QObject *owner);
