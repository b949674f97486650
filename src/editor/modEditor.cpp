#include "modEditor.h"
#include "modTagColors.h"
#include "modTagInsert.h"

void RegisterEditor()
{
    RegisterFileOps();
    RegisterDocumentWindow();
    RegisterTagInsert();
    RegisterTagColors();
}
