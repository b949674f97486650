#include "modPublish.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "PublishCommands.h"
#include "frmQuickPublish.h"
#include "frmSiteAidlet.h"
#include "frmSiteDef.h"
#include "modWebRoot.h"

void RegisterPublish()
{
    DeclarePublishRows();
    // Both windows' menus and the main tool bar's publish button share these ids.
    RegisterCommand(Cmd::Main::mnuQuickPublish, [] {
        if (PublishFirstUseCheck())
            frmQuickPublish::Open();
    });
    RegisterCommand(Cmd::Main::mnuSiteAidlet, [] {
        if (PublishFirstUseCheck())
            frmSiteAidlet::Open();
    });
    RegisterCommand(Cmd::Main::mnuSetWebRoot, [] { SelectWebRoot(); });
    RegisterCommand(Cmd::Main::mnuDefineRemoteSites, [] { ShowSiteDef(); });
}
