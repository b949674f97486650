#pragma once
// The program's start: the one routine main() and the test fixtures run.

#include "AppContext.h"
#include "modStartup.h"

#include <functional>
#include <memory>

class Prompter;

// Plugs every subsystem into the program, earliest first.
void RegisterSubsystems();

// Gives the context its outside services, registers the subsystems and runs
// the start-up steps. `commandLine` names one file (or nothing), `startDir` is
// the folder the program was started in.
StartupOutcome StartProgram(AppContext &ctx, const Services &services, const QString &commandLine,
                            const QString &startDir, bool showSplash = true);

// What main() does: the application object, the real services with the given
// prompter, start-up and the event loop. Returns the exit code.
int RunProgram(int argc, char *argv[], const std::function<std::unique_ptr<Prompter>()> &makePrompter);
