#pragma once
// The open documents by slot number. Slot 0 is never used; a slot is free,
// then holds one document window until that window unloads.

#include <QList>
#include <QPointer>
#include <QString>

class frmBabyEditor;

struct DocState {
    bool Free = false;
    bool Changed = false;
    QString AutoSaveFile;
};

struct DocumentRegistry {
    DocumentRegistry();
    QList<QPointer<frmBabyEditor>> Documents;
    QList<DocState> DocStates;
    DocState outOfRange; // what DocStateOf hands out for a slot that doesn't exist
};
DocumentRegistry &documentRegistry();

void InitDocumentRegistry();                  // slots 0 and 1, slot 1 free
int FindFreeDocumentSlot();
bool AnyDocumentOpen();
void FreeDocumentSlot(int slot);              // the window unloads: Free set, AutoSaveFile cleared
DocState &DocStateOf(int slot);
frmBabyEditor *DocumentAt(int slot);          // nullptr when free
int DocumentSlotCount();                      // slots including slot 0
// Makes the window of a slot taken with FindFreeDocumentSlot.
frmBabyEditor *CreateDocumentWindow(int slot);
