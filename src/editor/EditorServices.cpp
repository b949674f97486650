// The editor's side of the services the main window and start-up use.

#include "modEditor.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "DocumentService.h"
#include "EditorControl.h"
#include "StartupServices.h"
#include "UserButtonStore.h"
#include "frmBabyEditor.h"
#include "frmPopUpMenus.h"
#include "frmToolBar2.h"
#include "modFileOps.h"
#include "modTagColors.h"
#include "modTagInsert.h"
#include "modUserButtons.h"

#include <QFont>

namespace {

// Adapts the editor's free functions and its frmBabyEditor windows to the DocumentService
// interface that RegisterEditorServices places in the app context.
class EditorDocuments final : public DocumentService {
public:
    void initRegistry() override { InitDocumentRegistry(); }
    bool open(const QString &path) override { return OpenDocument(path); }
    bool anyOpen() override { return AnyDocumentOpen(); }
    // The windows are asked one at a time, and the first refusal ends the loop.
    bool confirmCloseAll() override
    {
        const QList<frmBabyEditor *> windows = frmBabyEditor::All();
        for (frmBabyEditor *w : windows) {
            if (!w->ConfirmClose()) {
                // On a refusal, ForgetCloseAnswer is called on every window in the list, asked or
                // not, before false is returned.
                for (frmBabyEditor *asked : windows)
                    asked->ForgetCloseAnswer();
                return false;
            }
        }
        return true;
    }
    void autosaveAll() override { AutosaveAllDocuments(); }
    bool importRtf(const QString &path) override { return ImportRtfFile(path); }
    bool importText(const QString &path) override { return ImportTextFile(path); }
    void addRecentFile(const QString &path) override { AddRecentFile(path); }
    // Returns false when no editor window is active, so the caller can tell that nothing was
    // inserted.
    bool insertTab() override
    {
        frmBabyEditor *w = frmBabyEditor::Active();
        if (!w)
            return false;
        w->InsertTab();
        return true;
    }
    void focusEditor() override
    {
        if (frmBabyEditor *w = frmBabyEditor::Active())
            w->FocusEditor();
    }
    bool ensureEditWindow() override { return EnsureEditWindow(); }
    // Only the active window changes, starting from its current font. An empty name or a size of
    // zero or less keeps the current family or size, while bold and italic are always set: ("",
    // 12, true, false) keeps the family and gives 12 pt bold, not italic.
    void setDocumentFont(const QString &name, double size, bool bold, bool italic) override
    {
        frmBabyEditor *w = frmBabyEditor::Active();
        if (!w)
            return;
        QFont font = w->Text1->Font();
        if (!name.isEmpty())
            font.setFamily(name);
        if (size > 0)
            font.setPointSizeF(size);
        font.setBold(bold);
        font.setItalic(italic);
        w->Text1->setFont(font);
    }
    bool makeDirectoryPath(const QString &folder) override
    {
        // The call works on a local copy, so the caller's folder string is left as it was whatever
        // MakeDirectoryPath does with its argument.
        QString path = folder;
        return MakeDirectoryPath(path);
    }
};

// Loads and saves the user button texts through the editor's functions; applyToButtons puts the
// captions kept in the app settings onto the given main window.
class EditorUserButtons final : public UserButtonStore {
public:
    bool load(const QString &file) override { return LoadUserButtonTexts(file); }
    bool save(const QString &file) override { return SaveUserButtonTexts(file); }
    void applyToButtons(QWidget *mainWindow) override
    {
        SetUserButtonCaptions(app().settings.UserButtons, mainWindow);
    }
};

class EditorPopupMenus final : public PopupMenus {
public:
    void load() override { LoadPopupMenus(); }
};

class EditorBasicTools final : public BasicTools {
public:
    void load(bool visible) override { LoadBasicTools(visible); }
};

} // namespace

// Each provide call takes a new object by unique_ptr, so the app context owns all four
// implementations from here on.
void RegisterEditorServices()
{
    AppContext &ctx = app();
    ctx.provide<DocumentService>(std::make_unique<EditorDocuments>());
    ctx.provide<UserButtonStore>(std::make_unique<EditorUserButtons>());
    ctx.provide<PopupMenus>(std::make_unique<EditorPopupMenus>());
    ctx.provide<BasicTools>(std::make_unique<EditorBasicTools>());
}
