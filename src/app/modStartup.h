#pragma once
// Start-up of the program.

#include <QString>
#include <QStringList>

class SingleInstance;

enum class StartupOutcome { Started, AlreadyRunning, HandedToSetup };

// Runs the start-up steps. `commandLine` is the whole command line (one file
// name), `startDir` the folder the program was started in.
StartupOutcome Main(const QString &commandLine, const QString &startDir, bool showSplash = true);
