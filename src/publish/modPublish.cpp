#include "modPublish.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "PublishCommands.h"
#include "frmQuickPublish.h"
#include "frmSiteAidlet.h"
#include "frmSiteDef.h"
#include "modWebRoot.h"

#include "AppContext.h"
#include "StartupServices.h"

namespace {
// A quit waits for the publishing windows' transfers to unwind.
class PublishingWork : public RunningWork {
public:
    bool stopForQuit() override
    {
        // Both are asked: either may run inside the other's event pump.
        const bool aidlet = frmSiteAidlet::StopForQuit();
        const bool quick = frmQuickPublish::StopForQuit();
        return aidlet || quick;
    }
};
} // namespace

void RegisterPublish()
{
    DeclarePublishRows();
    app().provide<RunningWork>(std::make_unique<PublishingWork>());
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
