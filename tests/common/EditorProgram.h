#pragma once
// The whole program started the way main() starts it (StartProgram), with the
// test's fakes as its services and the main window shown: the fixture of every
// test that needs the program.

#include "AppFixture.h"

class MDIfrmMainForm;
class frmBabyEditor;

struct EditorProgram {
    // Starts at once; with StartLater the test first prepares the program and
    // configuration folders (INI file, buttons file), then calls start().
    enum StartLater { Later };
    EditorProgram();
    explicit EditorProgram(StartLater);
    ~EditorProgram();

    // Runs start-up with `commandLine` (one file, or nothing). New documents
    // get no start template, so tests see only their own text.
    void start(const QString &commandLine = QString());

    // A new document window holding `text`, the selection from `anchor` to
    // `caret` (the caret at the anchor when caret < 0), not changed.
    frmBabyEditor *open(const QString &text = QString(), int anchor = 0, int caret = -1);
    int windows() const;

    AppFixture f;
    RecordingHelp help;
    MDIfrmMainForm *main = nullptr;
};
