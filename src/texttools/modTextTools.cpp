#include "modTextTools.h"

#include "modDiskTools.h"
#include "modEntities.h"
#include "modFilters.h"
#include "modFindReplace.h"
#include "modLinkExtract.h"
#include "modSpelling.h"

void RegisterTextTools()
{
    RegisterFilters();
    RegisterFindReplace();
    RegisterEntities();
    RegisterLinkExtraction();
    RegisterSpelling();
    RegisterDiskTools();
}
