/*
 * Binds the form palette's two commands to showing the form tools, and each of the seven form
 * element items to loading and showing its dialog.
 */
#include "FormCommands.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "FormDialog.h"
#include "frmFormTools.h"

void RegisterForms()
{
    RegisterCommand(Cmd::Main::cmdForms, [] { ShowFormTools(); });
    RegisterCommand(Cmd::Doc::mnuCmdFormsAidlet, [] { ShowFormTools(); });
    // By the palette's order of buttons.
    const char *const dialogs[7] = {Cmd::Doc::mnuSpecialFormattributes, Cmd::Doc::mnuSpecialTextBox,
                                    Cmd::Doc::mnuSpecialradiobutton,    Cmd::Doc::mnuSpecialCheckbox,
                                    Cmd::Doc::mnuSpecialSelectionList,  Cmd::Doc::mnuSpecialSubmitButton,
                                    Cmd::Doc::mnuSpecialResetButton};
    // Each lambda captures its own index, so the Check box item, for one, loads dialog 3.
    for (int i = 0; i < 7; ++i)
        RegisterCommand(dialogs[i], [i] { ShowFormDialog(LoadFormDialog(i)); });
}
