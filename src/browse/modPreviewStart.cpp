#include "modPreviewStart.h"

#include "AppContext.h"
#include "BrowserMenuItems.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "DdeChannel.h"
#include "DocumentMenus.h"
#include "StartupServices.h"
#include "TempFiles.h"
#include "frmBabyEditor.h"
#include "frmPopUpMenus.h"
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

// Steps before the file choice that every start shares: the last temporary
// copy goes, and an empty document has nothing to show.
bool readyToTest(frmBabyEditor *w)
{
    DeletePreviewTempCopy();
    if (!w->Text1 || w->Text1->TextAll().isEmpty()) {
        ShowMessage(MsgIcon::Information, MsgButtons::OK, QStringLiteral("Edit window is empty. There is nothing to test."),
                    ProductTitle);
        return false;
    }
    return true;
}

// Writes the document's text beside its file, so that its relative links
// still resolve. False after reporting why it could not.
bool writeTempCopy(frmBabyEditor *w)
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
    const EditorControl::SaveResult rc = w->Text1->FileSave(copy, &error);
    if (rc == EditorControl::SaveResult::Ok)
        return true;
    // The copy is only for showing: UTF-8 holds every character.
    if (rc == EditorControl::SaveResult::NeedsUtf8 && WriteStringToFile(copy, w->Text1->TextAll()))
        return true;
    DeletePreviewTempCopy();
    if (rc == EditorControl::SaveResult::Failed)
        ShowErrorText(QStringLiteral("Can't write the preview copy ") + copy + QStringLiteral(": ") + error);
    return false;
}

// Sets PreviewFile: blank for a document without a file (the test copy is
// written then), a temporary copy for a changed one, else its own file.
bool choosePreviewFile(frmBabyEditor *w)
{
    PreviewState &p = preview();
    if (w->isUntitled()) {
        p.PreviewFile.clear();
        return true;
    }
    if (w->doc().Changed()) {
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
void continueTest(frmBabyEditor *window)
{
    const QPointer<frmBabyEditor> w(window);
    if (w->isUntitled() || w->doc().Changed()) {
        Answer answer = Answer::Yes;
        if (!app().settings.AutoSaveFlag)
            answer = ShowMessage(MsgIcon::None, MsgButtons::YesNoCancel,
                                 QStringLiteral("Your file has changed. Do you want to save it before testing?"),
                                 ProductTitle);
        if (!w || answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            if (w->isUntitled()) {
                w->doc().SaveAsCancelled = false;
                SaveAsCommand(w);
                if (!w || w->doc().SaveAsCancelled)
                    return;
            } else {
                SaveDocument(w, w->Caption());
            }
        }
    }
    if (!w || !choosePreviewFile(w))
        return;
    TestInBrowser(w->Text1);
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
            p.PopupWindow = nullptr;
        }
    });
}

// The window waiting on the popup, taken from the pending state.
frmBabyEditor *takePopupWindow()
{
    PreviewState &p = preview();
    const bool pending = p.BrowserPopupPending;
    p.BrowserPopupPending = false;
    frmBabyEditor *w = pending ? p.PopupWindow.data() : nullptr;
    p.PopupWindow = nullptr;
    return w;
}

class PreviewBrowserItems : public BrowserMenuItems {
public:
    void testMenuItem(frmBabyEditor *window, int n) override { mnuBrowser_Click(window, n); }
    void popupItem(int n) override { mnuBrowsersPopup_Click(n); }
};

class PreviewCopies : public PreviewFiles {
public:
    void deleteTempCopy() override { DeletePreviewTempCopy(); }
};

} // namespace

void cmdTest_MouseUp(frmBabyEditor *w, Qt::MouseButton button)
{
    if (!w || !readyToTest(w))
        return;
    PreviewState &p = preview();
    p.BrowserPopupPending = false;
    p.PopupWindow = nullptr;
    if (button == Qt::RightButton) {
        QMenu *menu = PopUpMenus()->mnuBrowsers;
        p.BrowserPopupPending = true;
        p.PopupWindow = w;
        QObject::connect(menu, &QMenu::aboutToHide, menu, popupClosed, Qt::SingleShotConnection);
        // The preview goes on when a browser is chosen in it.
        menu->popup(QCursor::pos());
        return;
    }
    continueTest(w);
}

void mnuBrowser_Click(frmBabyEditor *window, int n)
{
    const QPointer<frmBabyEditor> w(window);
    if (!w || !readyToTest(w))
        return;
    // No save question here: a changed document is shown from its copy.
    if (!w || !choosePreviewFile(w))
        return;
    SelectBrowser(n);
    TestInBrowser(w->Text1);
}

void mnuBrowsersPopup_Click(int n)
{
    frmBabyEditor *w = takePopupWindow();
    SelectBrowser(n);
    if (w)
        continueTest(w);
}

void mnuInternalBrowserPopup_Click()
{
    frmBabyEditor *w = takePopupWindow();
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
    RegisterCommand(Cmd::Main::mnuEnterTestProgramName, ShowBrowserList);
    RegisterCommand(
        Cmd::Doc::cmdTest, [] { cmdTest_MouseUp(DocumentCommandWindow(), Qt::LeftButton); },
        [] { cmdTest_MouseUp(DocumentCommandWindow(), Qt::RightButton); });
    // The popup's item selects the viewer; the Test submenu's previews in it.
    RegisterCommand(Cmd::Doc::mnuInternalBrowser, [] {
        if (preview().BrowserPopupPending)
            mnuInternalBrowserPopup_Click();
        else if (frmBabyEditor *w = DocumentCommandWindow())
            mnuBrowser_Click(w, app().settings.BrowserCount() + 1);
    });
}
