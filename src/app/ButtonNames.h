#pragma once
// A screen reader names a button by its caption. A button that shows only a
// picture is named by its tool tip, and keeps that name in step with the tip,
// unless its window names it.

class QObject;

// Puts the rule in force for every button of the program; it ends with `owner`.
void InstallButtonNames(QObject *owner);
