#pragma once
// Plugs the document editor into the program: hooks and main-window commands.

void RegisterEditor();
// Parts of it, each in its own module.
void RegisterFileOps();
void RegisterDocumentWindow();
