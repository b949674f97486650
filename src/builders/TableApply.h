#pragma once
// The apply operations: the element built from a dialog's settings goes
// around the selection of the active document through the insertion core
// (and is remembered for Repeat). Without an active document nothing happens.

#include "TableMarkup.h"

class EditorControl;

// With a selection the caret ends right after the wrapped text; without one
// it stands on the empty line between the tags.
void ApplyTableTags(const TableSettings &s, EditorControl *editor);
void ApplyRowTags(const RowSettings &s, EditorControl *editor);
// The contents (when not blank) go in before the selection.
void ApplyCellTags(const CellSettings &s, CellKind kind, EditorControl *editor);
