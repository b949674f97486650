/*
 * Declares the builders' command rows, then registers the table and form commands.
 */
#include "modBuilders.h"

#include "BuildersCommands.h"
#include "FormCommands.h"
#include "modTables.h"

void RegisterBuilders()
{
    DeclareBuildersRows();
    RegisterTables();
    RegisterForms();
}
