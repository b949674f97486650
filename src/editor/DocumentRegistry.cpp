/*
 * Holds the documents by slot number in the application's state, hands slots out and back, and
 * maps editor controls and widgets back to their open document. A slot is taken with
 * FindFreeDocumentSlot, given its window by CreateDocument through the factory set with
 * SetDocumentViewFactory, and released by FreeDocumentSlot. The active and ordered lists of
 * documents come from the main window's MDI area, matched to slots through DocumentOfView.
 */
#include "DocumentRegistry.h"

#include "AppContext.h"
#include "MDIfrmMainForm.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

DocumentRegistry::DocumentRegistry()
{
    // Slot 0 is a placeholder that every lookup skips; slot 1 starts free, so the first
    // FindFreeDocumentSlot returns 1.
    Documents = {std::make_shared<Document>(0), std::make_shared<Document>(1)};
    Documents[1]->State.Free = true;
}

DocumentRegistry &documentRegistry() { return app().state<DocumentRegistry>(); }

DocumentEvents &documentEvents() { return app().state<DocumentEvents>(); }

namespace {

struct DocumentViewMaker {
    DocumentViewFactory make;
};

} // namespace

void SetDocumentViewFactory(DocumentViewFactory factory)
{
    app().state<DocumentViewMaker>().make = std::move(factory);
}

Document *CreateDocument(int slot)
{
    DocumentRegistry &r = documentRegistry();
    const DocumentViewFactory &make = app().state<DocumentViewMaker>().make;
    // Slot 0 and slots past the end are refused, as is any call made before a factory is set.
    if (slot < 1 || slot >= r.Documents.size() || !make)
        return nullptr;
    Document *document = r.Documents[slot].get();
    // When the factory makes no window, nullptr is returned and no created signal is sent.
    if (!make(r.Documents[slot]))
        return nullptr;
    emit documentEvents().created(document);
    return document;
}

void InitDocumentRegistry()
{
    // Replaces every slot with the constructor's two fresh documents.
    documentRegistry() = DocumentRegistry();
}

int FindFreeDocumentSlot()
{
    DocumentRegistry &r = documentRegistry();
    for (int slot = 1; slot < r.Documents.size(); ++slot) {
        if (r.Documents[slot]->State.Free) {
            // The slot is marked taken before it is returned, so a second call finds a different
            // one.
            r.Documents[slot]->State.Free = false;
            return slot;
        }
    }
    // With no free slot, a new one is appended at the end: with slots 0 to 3 all taken, this gives
    // 4. Slots are never removed, so a slot's number stays valid.
    const int slot = int(r.Documents.size());
    r.Documents.append(std::make_shared<Document>(slot));
    return slot;
}

bool AnyDocumentOpen()
{
    const DocumentRegistry &r = documentRegistry();
    for (int slot = 1; slot < r.Documents.size(); ++slot)
        if (!r.Documents[slot]->State.Free)
            return true;
    return false;
}

void FreeDocumentSlot(int slot)
{
    DocumentRegistry &r = documentRegistry();
    if (slot < 1 || slot >= r.Documents.size())
        return;
    r.Documents[slot]->State.Free = true;
    r.Documents[slot]->State.AutoSaveFile.clear();
    r.Documents[slot]->forgetFile();
}

DocState &DocStateOf(int slot)
{
    DocumentRegistry &r = documentRegistry();
    if (slot < 0 || slot >= r.Documents.size()) {
        // The shared fallback is reset on each such call, so whatever a caller wrote into it
        // earlier is discarded.
        r.outOfRange = DocState();
        return r.outOfRange;
    }
    return r.Documents[slot]->State;
}

int DocumentSlotCount() { return int(documentRegistry().Documents.size()); }

Document *DocumentOf(int slot)
{
    DocumentRegistry &r = documentRegistry();
    // A free slot still has a Document object, but it is not reported as open.
    if (slot < 1 || slot >= r.Documents.size() || r.Documents[slot]->State.Free)
        return nullptr;
    return r.Documents[slot].get();
}

Document *DocumentOfEditor(const EditorControl *editor)
{
    // Checking hasApp first lets this be asked when there is no application, since
    // documentRegistry goes through app().
    if (!editor || !hasApp())
        return nullptr;
    const DocumentRegistry &r = documentRegistry();
    for (int slot = 1; slot < r.Documents.size(); ++slot)
        if (!r.Documents[slot]->State.Free && r.Documents[slot]->Editor() == editor)
            return r.Documents[slot].get();
    return nullptr;
}

bool ColoredTagsOf(const EditorControl *editor)
{
    const Document *d = DocumentOfEditor(editor);
    return d && d->ColoredTags();
}

Document *DocumentOfView(const QWidget *view)
{
    if (!view)
        return nullptr;
    const DocumentRegistry &r = documentRegistry();
    for (int slot = 1; slot < r.Documents.size(); ++slot)
        if (!r.Documents[slot]->State.Free && r.Documents[slot]->View() == view)
            return r.Documents[slot].get();
    return nullptr;
}

namespace {

QMdiArea *documentArea()
{
    auto *main = hasApp() ? qobject_cast<MDIfrmMainForm *>(app().mainWindow) : nullptr;
    return main ? main->mdiArea() : nullptr;
}

} // namespace

Document *ActiveDocument()
{
    QMdiArea *area = documentArea();
    if (!area)
        return nullptr;
    QMdiSubWindow *sub = area->activeSubWindow();
    // When no sub-window is active, the current one is used instead.
    if (!sub)
        sub = area->currentSubWindow();
    return sub ? DocumentOfView(sub->widget()) : nullptr;
}

EditorControl *ActiveEditor()
{
    Document *d = ActiveDocument();
    return d ? d->Editor() : nullptr;
}

QList<Document *> OpenDocuments()
{
    QList<Document *> documents;
    if (QMdiArea *area = documentArea())
        for (QMdiSubWindow *sub : area->subWindowList())
            if (Document *d = DocumentOfView(sub->widget()))
                documents << d;
    return documents;
}

QList<Document *> DocumentsShowingFile(const QString &path)
{
    QList<Document *> documents;
    if (path.isEmpty() || !hasApp())
        return documents;
    // The canonical path is empty for a file that doesn't exist, and then only a caption equal to
    // `path` matches.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const DocumentRegistry &r = documentRegistry();
    for (int slot = 1; slot < r.Documents.size(); ++slot) {
        Document *doc = r.Documents[slot].get();
        if (doc->State.Free || doc->isUntitled())
            continue;
        const QString caption = doc->Caption();
        if (caption == path || (!canonical.isEmpty() && QFileInfo(caption).canonicalFilePath() == canonical))
            documents << doc;
    }
    return documents;
}
