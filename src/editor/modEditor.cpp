#include "modEditor.h"
#include "modTagInsert.h"

void RegisterEditor()
{
    RegisterFileOps();
    RegisterDocumentWindow();
    RegisterTagInsert();
}
