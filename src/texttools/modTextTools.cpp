#include "modTextTools.h"

#include "modFilters.h"
#include "modFindReplace.h"

void RegisterTextTools()
{
    RegisterFilters();
    RegisterFindReplace();
}
