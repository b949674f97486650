#pragma once
// The open documents by slot number. Slot 0 is never used; a slot is free,
// then holds one document until its window unloads. The registry alone
// answers which document is the active one.

#include "Document.h"

#include <QList>
#include <QString>

#include <memory>

struct DocumentRegistry {
    DocumentRegistry();
    // One document per slot (each keeps the slot's DocState); slot 0 unused.
    QList<std::shared_ptr<Document>> Documents;
    DocState outOfRange; // what DocStateOf hands out for a slot that doesn't exist
};
DocumentRegistry &documentRegistry();

void InitDocumentRegistry();                  // slots 0 and 1, slot 1 free
int FindFreeDocumentSlot();
bool AnyDocumentOpen();
void FreeDocumentSlot(int slot);              // the window unloads: Free set, AutoSaveFile cleared
DocState &DocStateOf(int slot);
int DocumentSlotCount();                      // slots including slot 0

// The open document of a slot; nullptr when free.
Document *DocumentOf(int slot);
// The open document whose editor control this is; nullptr for any other control.
Document *DocumentOfEditor(const EditorControl *editor);
// The active document: the one in the main window's active (or current) sub-window.
Document *ActiveDocument();
// Every open document, in the order of the main window's windows.
QList<Document *> OpenDocuments();
// The open documents whose file is `path`, named as it is or by another path
// to the same file; never an untitled one.
QList<Document *> DocumentsShowingFile(const QString &path);
