#pragma once
// Shutdown of the program: the steps the main window's close runs.

#include <QString>

#include <memory>

class SingleInstance;

// The run's single-copy lock, taken at start-up and released at the final unload.
struct RunInstanceState {
    std::unique_ptr<SingleInstance> instance;
};

// The main window's close request: saves the settings and unloads the tool
// windows. False when the close must be cancelled.
bool MainFormQueryUnload();
// The main window's unload, which marks the run closed by the user; false
// when a document is still open (nothing done).
bool MainFormUnload();

// Where the main window's close stands.
struct ShutdownState {
    // True while the close request runs (its questions shown).
    bool closing = false;
    // The last close was held up by running work, which closes the main window
    // again once it has unwound.
    bool heldForWork = false;
};

enum class CloseOutcome { Closed, Cancelled, HeldForWork };
// Closes the main window now, as File > Exit does, and tells how it went.
CloseOutcome CloseMainWindowNow();

// The preview file of documents without a file.
QString PreviewTestFile();
// Closes the main window, as a quit does, once the events under way are done
// (work that held up a quit calls it when it has unwound).
void CloseMainWindowSoon();
