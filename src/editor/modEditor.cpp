/*
 * Hooks the editor into the program: RegisterEditor calls each part's registration in a fixed
 * order, from services and settings through file operations and windows to user tools and buttons.
 */
#include "modEditor.h"
#include "frmEditUserDefinedButtons.h"
#include "frmPopUpMenus.h"
#include "frmToolBar2.h"
#include "modImages.h"
#include "modLinks.h"
#include "modUserButtons.h"
#include "modUserTools.h"
#include "modTagColors.h"
#include "modTagInsert.h"

void RegisterEditor()
{
    RegisterEditorServices();
    RegisterEditorSettings();
    RegisterFileOps();
    RegisterDocumentWindow();
    RegisterTagInsert();
    RegisterBasicTools();
    RegisterPopupMenus();
    RegisterLinks();
    RegisterImages();
    RegisterUserTools();
    RegisterUserButtons();
    RegisterUserButtonEditor();
}
