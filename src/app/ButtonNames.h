#pragma once
// A screen reader names a button by its caption. A button that shows only a
// picture is named by its tool tip, and keeps that name in step with the tip,
// unless its window names it.

class QAbstractButton;
class QObject;
class QToolButton;

// Puts the rule in force for every button of the program; it ends with `owner`.
void InstallButtonNames(QObject *owner);
// The arrow that shows a window's full form or its compact one: the picture
// for what a click does, and a name that says it.
void SetResizeArrow(QToolButton *arrow, bool expanded);
// The name alone, for an arrow that shows its picture otherwise.
void NameResizeArrow(QAbstractButton *arrow, bool expanded);
