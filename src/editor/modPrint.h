#pragma once
// Printing a document window's text, and the printer setup.

#include <QString>

class EditorControl;
class QPrinter;
class Document;

// The printer of this run: Print Setup changes it, Print prints on it.
QPrinter &CurrentPrinter();

// Prints every line of the editor in the editor's font, one after another,
// wrapping a line that is wider than the paper. Nothing happens without text.
// False, with the reason in `error`, when the job could not be started or ended.
bool PrintEditorText(EditorControl &editor, QPrinter &printer, QString *error = nullptr);

// File > Print, Ctrl+P and the Print button: asks, prints, and tells how it went.
void PrintCommand(Document *document);

// File > Print Setup...
void PrintSetup(Document *document);
