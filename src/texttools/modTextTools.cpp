#include "modTextTools.h"

void RegisterTextTools()
{
}
