/*
 * Plugs every text tool into the program through one call: the text tools' rows are declared
 * first, then each tool registers in turn.
 */
#include "modTextTools.h"

#include "TextToolsCommands.h"
#include "modDiskTools.h"
#include "modEntities.h"
#include "modFilters.h"
#include "modFindReplace.h"
#include "modLinkExtract.h"
#include "modSpelling.h"

void RegisterTextTools()
{
    DeclareTextToolsRows();
    RegisterFilters();
    RegisterFindReplace();
    RegisterEntities();
    RegisterLinkExtraction();
    RegisterSpelling();
    RegisterDiskTools();
}
