#include "modTextTools.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "modDiskTools.h"
#include "modEntities.h"
#include "modFilters.h"
#include "modFindReplace.h"
#include "modLinkExtract.h"
#include "modSpelling.h"

void RegisterTextTools()
{
    using namespace Cmd;
    ClaimCommands(Subsystem::TextTools,
                  {Main::mnuMultiplefilereplace, Main::mnuFileUseTextSearch, Main::mnufileusefilesearch,
                   Main::mnfextractlinks, Doc::mnuFind, Doc::mnuReplace, Doc::mnuEditSpellChecker,
                   Doc::mnuOptShowIsoList, Doc::mnuFiltersConvertUnixToDos, Doc::MnuFIltersConvertDosToUnix,
                   Doc::mnuFilConvertIso, Doc::mnucmdStripSelectedHTML, Doc::mnuFilterRefSelParagraphs,
                   Doc::mnuFilterStripExtraNewlines, Doc::mnuURLExtractLinks, Doc::mnuFiltersStripControlChars,
                   Doc::mnuFilterstripCRLF, Doc::mnufilterStripNonCRLF, Doc::mnuFilterReformatParagraphs,
                   Doc::mnucmdStripHTML});
    RegisterFilters();
    RegisterFindReplace();
    RegisterEntities();
    RegisterLinkExtraction();
    RegisterSpelling();
    RegisterDiskTools();
}
