#include "modBuilders.h"

#include "FormCommands.h"
#include "modTables.h"

void RegisterBuilders()
{
    RegisterTables();
    RegisterForms();
}
