#pragma once
// F1 in any window opens help at the topic of the control that has the
// keyboard, else at its window's (the HelpContextID property); a window
// without one gets the help window saying so.

class QObject;
class QWidget;

// The nearest help context from `widget` up to its window; 0 when none.
int HelpContextFor(const QWidget *widget);
// Puts the rule in force for the program; it ends with `owner`.
void InstallHelpKey(QObject *owner);
