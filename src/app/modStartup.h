#pragma once
// Start-up and shutdown of the program.

#include <QString>
#include <QStringList>

class SingleInstance;

enum class StartupOutcome { Started, AlreadyRunning, HandedToSetup };

// Runs the start-up steps. `commandLine` is the whole command line (one file
// name), `startDir` the folder the program was started in.
StartupOutcome Main(const QString &commandLine, const QString &startDir, bool showSplash = true);

// The main window's close request: saves the settings and unloads the tool
// windows. False when the close must be cancelled.
bool MainFormQueryUnload();
// A close cancelled at a document's prompt: the run is marked open again.
void MainFormCloseCancelled();
// The main window's unload; false when a document is still open (nothing done).
bool MainFormUnload();

// The preview file of documents without a file.
QString PreviewTestFile();
