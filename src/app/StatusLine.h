#pragma once
// The main window's status line, for windows that only show a help line there.

#include <QString>

// Shows the text in the main window's status line; nothing without a main window.
void ShowMainStatusLine(const QString &text);
// The text the main window's status line shows; "" without a main window.
QString MainStatusLine();
