#include "modBuilders.h"

#include "modTables.h"

void RegisterBuilders()
{
    RegisterTables();
}
