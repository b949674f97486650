#pragma once
// The open documents by slot number. Slot 0 is never used; a slot is free,
// then holds one document until its window unloads. The registry alone
// answers which document is the active one.

#include "Document.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct DocumentRegistry {
    DocumentRegistry();
    // One document per slot (each keeps the slot's DocState); slot 0 unused.
    QList<std::shared_ptr<Document>> Documents;
    DocState outOfRange; // what DocStateOf hands out for a slot that doesn't exist
};
DocumentRegistry &documentRegistry();

// The life of the documents, for subsystems that follow them: they connect to
// these signals instead of being called by the document windows.
class DocumentEvents : public QObject {
    Q_OBJECT
signals:
    // A document got its window (a new, opened or imported one).
    void created(Document *document);
    // Its window closes; the document's slot is free right after.
    void aboutToClose(Document *document);
    // Its window became the active one.
    void activeChanged(Document *document);
    // Its text was written to its file (DiskFile() names it): by any save,
    // also one at closing or the timed one, never a backup copy.
    void saved(Document *document);
};
DocumentEvents &documentEvents();

// Makes the window that shows a slot's document; the document window unit
// registers it, so that file operations work on documents alone.
using DocumentViewFactory = std::function<QWidget *(const std::shared_ptr<Document> &)>;
void SetDocumentViewFactory(DocumentViewFactory factory);
// Gives the document of a slot taken with FindFreeDocumentSlot its window;
// nullptr without a factory. Closing or deleting the window frees the slot.
Document *CreateDocument(int slot);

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
// Whether the document holding this control shows coloured tags (hidden buffers never do).
bool ColoredTagsOf(const EditorControl *editor);
// The open document this widget is the window of; nullptr for any other widget.
Document *DocumentOfView(const QWidget *view);
// The active document: the one in the main window's active (or current) sub-window.
Document *ActiveDocument();
// The active document's editor control; nullptr when no document is active.
EditorControl *ActiveEditor();
// Every open document, in the order of the main window's windows.
QList<Document *> OpenDocuments();
// The open documents whose file is `path`, named as it is or by another path
// to the same file; never an untitled one.
QList<Document *> DocumentsShowingFile(const QString &path);
