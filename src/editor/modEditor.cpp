#include "modEditor.h"

void RegisterEditor()
{
    RegisterFileOps();
    RegisterDocumentWindow();
}
