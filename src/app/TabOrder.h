#pragma once
// Tab and Shift+Tab walk a window's controls in the order a person reads it:
// a layout's own order (a row from its start, a form row by row), a grid or a
// window placed by hand read as blocks: rows from the top, a column whole
// before the next where no row runs across them all, and a column of buttons
// at the right after the boxes beside it; the controls of one frame or panel
// one after another. The order follows the window as it is shown (parts shown
// or hidden later included), so no dialog keeps a tab order of its own. Tab
// leaves a dialog's text box as any other control, and an empty list that has
// the keyboard shows a focus mark.

class QObject;
class QWidget;

// Puts the controls of `window` into that order now.
void OrderTabsByPlace(QWidget *window);

// Puts both rules in force for every window of the program but the main
// window and the standard file, colour, font and message windows; they end
// with `owner`.
void InstallTabOrder(QObject *owner);
