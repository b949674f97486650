#pragma once
// Plugs the document editor into the program: its services and main-window commands.

void RegisterEditor();
// Parts of it, each in its own module.
void RegisterEditorServices();
// The INI keys it keeps.
void RegisterEditorSettings();
void RegisterFileOps();
void RegisterDocumentWindow();
