#include "modTextTools.h"

#include "modFilters.h"

void RegisterTextTools()
{
    RegisterFilters();
}
