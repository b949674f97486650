/*
 * Registers the browse module at start-up: the preview and URL manager settings rows, the preview
 * and page creator commands, and the URL commands. The URL manager opens from both the main menu
 * and the document menu. The three conversions differ only in the kind of list they read.
 */
#include "modBrowse.h"

#include "BrowseCommands.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "frmListBox.h"
#include "frmURLData.h"
#include "modPageCreator.h"
#include "modUrlConvert.h"
#include "modPreviewStart.h"

void RegisterBrowse()
{
    DeclarePreviewRows();
    DeclareUrlManagerRows();
    RegisterPreview();
    RegisterPageCreator();
    RegisterCommand(Cmd::Main::cmdURLEditBuildURLFiles, [] { ShowUrlManager(); });
    RegisterCommand(Cmd::Doc::mnuURLEditBuildURLFiles, [] { ShowUrlManager(); });
    RegisterCommand(Cmd::Doc::mnuURLOpenURLAidlet, [] { ToggleUrlAidlet(); });
    RegisterCommand(Cmd::Main::mnucmdConvertBookmarkfile, [] { ConvertUrlListToHtml(UrlListKind::Cello); });
    RegisterCommand(Cmd::Main::mnucmdConverttHTML, [] { ConvertUrlListToHtml(UrlListKind::UrlFile); });
    RegisterCommand(Cmd::Main::mnucmdConvertMosaicIniFile, [] { ConvertUrlListToHtml(UrlListKind::Mosaic); });
}
