#include "modBrowse.h"

#include "modPreviewStart.h"

void RegisterBrowse()
{
    RegisterPreview();
}
