#include "modPreviewStart.h"

#include "AppContext.h"
#include "BrowserMenuItems.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "DdeChannel.h"
#include "DocumentMenus.h"
#include "StartupServices.h"
#include "TempFiles.h"
#include "DocumentRegistry.h"
#include "frmPopUpMenus.h"
#include "modBrowserMenus.h"
#include "modFileOps.h"
#include "modPreview.h"
#include "modUtilities.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

// A document for as long as its window stays: one that closes while a
// question is open leaves nothing to preview.
class HeldDocument {
public:
    explicit HeldDocument(Document *document) : m_document(document), m_editor(document ? document->Editor() : nullptr) {}
    Document *get() const
    {
        return m_document && m_editor && m_document->Editor() == m_editor ? m_document.data() : nullptr;
    }
    operator Document *() const { return get(); }
    Document *operator->() const { return get(); }

private:
    QPointer<Document> m_document;
    QPointer<EditorControl> m_editor;
};

// Steps before the file choice that every start shares: the last temporary
// copy goes, and an empty document has nothing to show.
bool readyToTest(Document *w)
{
    DeletePreviewTempCopy();
    if (!w->Editor() || w->Editor()->TextAll().isEmpty()) {
        ShowMessage(MsgIcon::Information, MsgButtons::OK, QStringLiteral("Edit window is empty. There is nothing to test."),
                    ProductTitle);
        return false;
    }
    return true;
}

// Writes the document's text beside its file, so that its relative links
// still resolve. False after reporting why it could not.
bool writeTempCopy(Document *w)
{
    PreviewState &p = preview();
    const QString folder = QFileInfo(w->Caption()).absolutePath();
    QString error;
    const QString copy = TempFiles::createNumbered(folder, QStringLiteral("~html"), QStringLiteral(".tmp.html"),
                                                   app().TempNameCounter, &error);
    if (copy.isEmpty()) {
        ShowErrorText(QStringLiteral("Can't make a preview copy of ") + w->Caption() + QStringLiteral(": ") + error);
        return false;
    }
    p.PreviewTempCopy = copy;
    RememberPreviewCopy(copy);
    EditorControl::SaveResult rc = w->Editor()->FileSave(copy, &error);
    // The copy is only for showing: UTF-8 holds every character.
    if (rc == EditorControl::SaveResult::NeedsUtf8 && WriteStringToFile(copy, w->Editor()->TextAll()))
        rc = EditorControl::SaveResult::Ok;
    if (rc == EditorControl::SaveResult::Ok) {
        RememberPreviewCopy(copy);
        return true;
    }
    DeletePreviewTempCopy();
    if (rc == EditorControl::SaveResult::Failed)
        ShowErrorText(QStringLiteral("Can't write the preview copy ") + copy + QStringLiteral(": ") + error);
    return false;
}

// Sets PreviewFile: blank for a document without a file (the test copy is
// written then), a temporary copy for a changed one, else its own file.
bool choosePreviewFile(Document *w)
{
    PreviewState &p = preview();
    if (w->isUntitled()) {
        p.PreviewFile.clear();
        return true;
    }
    if (w->Changed()) {
        p.PreviewFile.clear();
        if (!writeTempCopy(w))
            return false;
        p.PreviewFile = p.PreviewTempCopy;
        return true;
    }
    p.PreviewFile = w->Caption();
    return true;
}

// From the save question on.
void continueTest(Document *document)
{
    const HeldDocument w(document);
    if (!w)
        return;
    if (w->isUntitled() || w->Changed()) {
        Answer answer = Answer::Yes;
        if (!app().settings.AutoSaveFlag)
            answer = ShowMessage(MsgIcon::None, MsgButtons::YesNoCancel,
                                 QStringLiteral("Your file has changed. Do you want to save it before testing?"),
                                 ProductTitle);
        if (!w || answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            // The test goes on only with the text written.
            w->SaveAsCancelled = false;
            if (!SaveBeforeUse(w))
                return;
        }
    }
    if (!w || !choosePreviewFile(w))
        return;
    TestInBrowser(w->Editor());
}

void popupClosed()
{
    // Queued: a chosen item runs after the menu hides.
    QTimer::singleShot(0, [] {
        if (!hasApp())
            return;
        PreviewState &p = preview();
        if (p.BrowserPopupPending) {
            p.BrowserPopupPending = false;
            p.PopupDocument = nullptr;
        }
    });
}

// The document waiting on the popup, taken from the pending state.
Document *takePopupDocument()
{
    PreviewState &p = preview();
    const bool pending = p.BrowserPopupPending;
    p.BrowserPopupPending = false;
    Document *w = pending ? p.PopupDocument.data() : nullptr;
    p.PopupDocument = nullptr;
    return w;
}

class PreviewBrowserItems : public BrowserMenuItems {
public:
    void popupItem(int n) override { mnuBrowsersPopup_Click(n); }
};

class PreviewCopies : public PreviewFiles {
public:
    void deleteTempCopy() override { DeletePreviewTempCopy(); }
    void removeStaleCopies() override { RemoveStalePreviewCopies(); }
};

} // namespace

void cmdTest_MouseUp(Document *w, Qt::MouseButton button)
{
    if (!w || !readyToTest(w))
        return;
    PreviewState &p = preview();
    p.BrowserPopupPending = false;
    p.PopupDocument = nullptr;
    if (button == Qt::RightButton) {
        QMenu *menu = PopUpMenus()->mnuBrowsers;
        p.BrowserPopupPending = true;
        p.PopupDocument = w;
        QObject::connect(menu, &QMenu::aboutToHide, menu, popupClosed, Qt::SingleShotConnection);
        // The preview goes on when a browser is chosen in it.
        menu->popup(QCursor::pos());
        return;
    }
    continueTest(w);
}

void mnuBrowser_Click(Document *document, int n)
{
    const HeldDocument w(document);
    if (!w || !readyToTest(w))
        return;
    // No save question here: a changed document is shown from its copy.
    if (!w || !choosePreviewFile(w))
        return;
    SelectBrowser(n);
    TestInBrowser(w->Editor());
}

void mnuBrowsersPopup_Click(int n)
{
    Document *w = takePopupDocument();
    SelectBrowser(n);
    if (w)
        continueTest(w);
}

void mnuInternalBrowserPopup_Click()
{
    Document *w = takePopupDocument();
    SelectInternalViewer();
    if (w)
        continueTest(w);
}

void RegisterPreview()
{
    AppContext &ctx = app();
    ctx.provide<DdeChannel>(std::make_unique<NoDdeChannel>());
    ctx.provide<BrowserMenuItems>(std::make_unique<PreviewBrowserItems>());
    ctx.provide<PreviewFiles>(std::make_unique<PreviewCopies>());
    FollowDocumentsForBrowserMenus(mnuBrowser_Click);
    // A closing document no longer waits on the browsers popup.
    QObject::connect(&documentEvents(), &DocumentEvents::aboutToClose, &documentEvents(), [](Document *document) {
        if (preview().PopupDocument == document)
            preview().PopupDocument = nullptr;
    });
    RegisterCommand(Cmd::Main::mnuEnterTestProgramName, ShowBrowserList);
    RegisterCommand(
        Cmd::Doc::cmdTest, [] { cmdTest_MouseUp(CommandDocument(), Qt::LeftButton); },
        [] { cmdTest_MouseUp(CommandDocument(), Qt::RightButton); });
    // The popup's item selects the viewer; the Test submenu's previews in it.
    RegisterCommand(Cmd::Doc::mnuInternalBrowser, [] {
        if (preview().BrowserPopupPending)
            mnuInternalBrowserPopup_Click();
        else if (Document *w = CommandDocument())
            mnuBrowser_Click(w, app().settings.BrowserCount() + 1);
    });
}
