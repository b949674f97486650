/*
 * Registers the three disk tools with the command table, each command opening its window.
 */
#include "modDiskTools.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "DocumentMenus.h"
#include "frmFindFile.h"
#include "frmFindText.h"
#include "frmMultiFile.h"

void RegisterDiskTools()
{
    // From a document window the searches are shown modally.
    RegisterCommand(Cmd::Main::mnuFileUseTextSearch, [] { ShowTextSearch(DocumentCommandWindow() != nullptr); });
    RegisterCommand(Cmd::Main::mnufileusefilesearch, [] { ShowFileSearch(DocumentCommandWindow() != nullptr); });
    // This one takes no modal flag, so it opens the same way from anywhere.
    RegisterCommand(Cmd::Main::mnuMultiplefilereplace, [] { ShowMultiFileReplace(); });
}
