/*
 * Chooses the local web root and gates the publishing tools. PublishFirstUseCheck asks for the web
 * root while that question is pending, then offers to save the active document. It then reloads
 * the site list and offers to define sites when the list holds only the unnamed placeholder. A
 * Cancel at any question returns false, so the tool does not open.
 */
#include "modWebRoot.h"

#include "AppContext.h"
#include "Paths.h"
#include "DocumentRegistry.h"
#include "frmSelectWebRoot.h"
#include "frmSiteDef.h"
#include "modFileOps.h"
#include "modSettings.h"
#include "modSiteDefs.h"
#include "modUtilities.h"

#include <QDir>

QString DefaultWebRoot()
{
    return Paths::homeDir() + QStringLiteral("WebRoot/");
}

void SelectWebRoot()
{
    Settings &s = app().settings;
    frmSelectWebRoot dialog(s.WebRoot);
    dialog.run();
    // An empty choice means the chooser was cancelled, so the old web root stays.
    if (!dialog.szSelectedDir.isEmpty()) {
        s.WebRoot = dialog.szSelectedDir;
        // The chosen web root is the folder names without a path are found in
        // (the file windows open there too, as the Open window does).
        app().WorkDir = dialog.szSelectedDir;
    }
    // Cleared whatever the choice, so the first-use question is not asked again.
    s.WebRootQueryPending = false;
}

namespace {
bool askWebRoot()
{
    Settings &s = app().settings;
    // A web root already changed from the default, in any letter case, needs no question.
    if (s.WebRoot.compare(DefaultWebRoot(), Qt::CaseInsensitive) != 0) {
        s.WebRootQueryPending = false;
        MarkWebRootQueried();
        return true;
    }
    QString folder = DefaultWebRoot();
    folder.chop(1);
    const Answer a = ShowMessage(
        MsgIcon::Question, MsgButtons::YesNoCancel,
        QStringLiteral("You are opening a publish related tool for the first time. For\r\n"
                       "effective publishing, you need to indicate in which main\r\n"
                       "directory you currently store your web pages and related\r\n"
                       "files on your system. We refer to this directory as your\r\n"
                       "\"web root\". Do you want to select this directory now? Note:\r\n"
                       "If you choose No, the web root will be set to ")
            + folder + QLatin1Char('.'),
        ProductTitle);
    // Cancel leaves the question pending for the next tool that is opened.
    if (a == Answer::Cancel)
        return false;
    s.WebRootQueryPending = false;
    MarkWebRootQueried();
    // No keeps the default web root and creates that folder, along with any missing parent
    // folders.
    if (a == Answer::No)
        QDir().mkpath(s.WebRoot);
    else
        SelectWebRoot();
    return true;
}

bool offerSave()
{
    Document *w = ActiveDocument();
    // Only an untitled or changed active document needs saving.
    if (!w || !(w->isUntitled() || w->Changed()))
        return true;
    // With SaveOnClose set, the save runs without asking.
    if (!app().settings.SaveOnClose) {
        const Answer a = ShowMessage(MsgIcon::Question, MsgButtons::YesNoCancel,
                                     QStringLiteral("Your file has changed. Do you want to save it before continuing?\r\n"
                                                    "(Note: It is strongly recommended that you save all\r\n"
                                                    "open documents before proceeding.)"),
                                     ProductTitle);
        if (a == Answer::Cancel)
            return false;
        if (a == Answer::No)
            return true;
    }
    return SaveBeforeUse(w);
}
} // namespace

bool PublishFirstUseCheck()
{
    if (app().settings.WebRootQueryPending && !askWebRoot())
        return false;
    if (!offerSave())
        return false;
    LoadSiteDefs();
    const SiteDefsState &st = siteDefs();
    // A single site whose name begins with the 9 characters of "<Unnamed>" counts as no sites
    // defined.
    if (st.SiteCount == 1 && st.Sites[0].SiteName.left(9) == SiteDefs::Unnamed) {
        const Answer a = ShowMessage(MsgIcon::Question, MsgButtons::YesNoCancel,
                                     QStringLiteral("You have not yet defined any remote sites on which to\r\n"
                                                    "publish your documents. Do you want to do this now?"),
                                     ProductTitle);
        if (a == Answer::Cancel)
            return false;
        if (a == Answer::Yes) {
            ShowSiteDef();
            // Reloads so the shared list matches the file, whether the dialog saved or was
            // cancelled.
            LoadSiteDefs();
        }
    }
    return true;
}
