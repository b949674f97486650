#include "modBrowse.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "frmListBox.h"
#include "frmURLData.h"
#include "modPageCreator.h"
#include "modUrlConvert.h"
#include "modPreviewStart.h"

void RegisterBrowse()
{
    using namespace Cmd;
    ClaimCommands(Subsystem::Preview, {Main::mnuEnterTestProgramName, Doc::mnuInternalBrowser, Doc::mnuBrowser0});
    ClaimCommands(Subsystem::UrlManager,
                  {Main::cmdURLEditBuildURLFiles, Doc::mnuURLEditBuildURLFiles, Doc::mnuURLOpenURLAidlet,
                   Main::mnucmdConvertBookmarkfile, Main::mnucmdConverttHTML, Main::mnucmdConvertMosaicIniFile,
                   Main::mnuUrlAutoCreateBrowserPage, Doc::mnuCmdCreateFormattedLink});
    RegisterPreview();
    RegisterPageCreator();
    RegisterCommand(Cmd::Main::cmdURLEditBuildURLFiles, [] { ShowUrlManager(); });
    RegisterCommand(Cmd::Doc::mnuURLEditBuildURLFiles, [] { ShowUrlManager(); });
    RegisterCommand(Cmd::Doc::mnuURLOpenURLAidlet, [] { ToggleUrlAidlet(); });
    RegisterCommand(Cmd::Main::mnucmdConvertBookmarkfile, [] { ConvertUrlListToHtml(UrlListKind::Cello); });
    RegisterCommand(Cmd::Main::mnucmdConverttHTML, [] { ConvertUrlListToHtml(UrlListKind::UrlFile); });
    RegisterCommand(Cmd::Main::mnucmdConvertMosaicIniFile, [] { ConvertUrlListToHtml(UrlListKind::Mosaic); });
}
