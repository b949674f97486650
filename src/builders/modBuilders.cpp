#include "modBuilders.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "FormCommands.h"
#include "modTables.h"

void RegisterBuilders()
{
    using namespace Cmd;
    ClaimCommands(Subsystem::Builders,
                  {Main::cmdForms, Main::cmdTables, Doc::mnuCmdFormsAidlet, Doc::mnuTableAidlet,
                   Doc::mnuTableAttributes, Doc::mnuRowAttributes, Doc::mnuHeaderattributes, Doc::mnuTableData,
                   Doc::mnuSpecialFormattributes, Doc::mnuSpecialTextBox, Doc::mnuSpecialradiobutton,
                   Doc::mnuSpecialCheckbox, Doc::mnuSpecialSelectionList, Doc::mnuSpecialSubmitButton,
                   Doc::mnuSpecialResetButton});
    RegisterTables();
    RegisterForms();
}
