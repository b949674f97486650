#pragma once
// The program with its editor plugged in and the main window shown, for tests
// that work in document windows.

#include "AppFixture.h"

class MDIfrmMainForm;
class frmBabyEditor;

struct EditorProgram {
    EditorProgram();
    ~EditorProgram();

    // A new document window holding `text`, the selection from `anchor` to
    // `caret` (the caret at the anchor when caret < 0), not changed.
    frmBabyEditor *open(const QString &text = QString(), int anchor = 0, int caret = -1);
    int windows() const;

    AppFixture f;
    RecordingHelp help;
    MDIfrmMainForm *main = nullptr;
};
