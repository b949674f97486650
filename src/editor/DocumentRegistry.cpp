#include "DocumentRegistry.h"

#include "AppContext.h"
#include "frmBabyEditor.h"

DocumentRegistry::DocumentRegistry()
{
    Documents.resize(2);
    DocStates.resize(2);
    DocStates[1].Free = true;
}

DocumentRegistry &documentRegistry() { return app().state<DocumentRegistry>(); }

void InitDocumentRegistry()
{
    documentRegistry() = DocumentRegistry();
}

int FindFreeDocumentSlot()
{
    DocumentRegistry &r = documentRegistry();
    for (int slot = 1; slot < r.DocStates.size(); ++slot) {
        if (r.DocStates[slot].Free) {
            r.DocStates[slot].Free = false;
            return slot;
        }
    }
    r.Documents.append(nullptr);
    r.DocStates.append(DocState());
    return int(r.DocStates.size()) - 1;
}

bool AnyDocumentOpen()
{
    const DocumentRegistry &r = documentRegistry();
    for (int slot = 1; slot < r.DocStates.size(); ++slot)
        if (!r.DocStates[slot].Free)
            return true;
    return false;
}

void FreeDocumentSlot(int slot)
{
    DocumentRegistry &r = documentRegistry();
    if (slot < 1 || slot >= r.DocStates.size())
        return;
    r.DocStates[slot].Free = true;
    r.DocStates[slot].AutoSaveFile.clear();
}

DocState &DocStateOf(int slot)
{
    DocumentRegistry &r = documentRegistry();
    if (slot < 0 || slot >= r.DocStates.size()) {
        r.outOfRange = DocState();
        return r.outOfRange;
    }
    return r.DocStates[slot];
}

frmBabyEditor *DocumentAt(int slot)
{
    DocumentRegistry &r = documentRegistry();
    if (slot < 1 || slot >= r.DocStates.size() || r.DocStates[slot].Free)
        return nullptr;
    return r.Documents[slot].data();
}

int DocumentSlotCount() { return int(documentRegistry().DocStates.size()); }

frmBabyEditor *CreateDocumentWindow(int slot)
{
    DocumentRegistry &r = documentRegistry();
    if (slot < 1 || slot >= r.Documents.size())
        return nullptr;
    // A reused slot gets a fresh window. An old one still around is left to
    // its owner: deleting it here could run its unload after the slot was taken again.
    auto *w = new frmBabyEditor(slot);
    r.Documents[slot] = w;
    return w;
}
