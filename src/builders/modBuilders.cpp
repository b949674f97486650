#include "modBuilders.h"

#include "FormCommands.h"

void RegisterBuilders()
{
    RegisterForms();
}
