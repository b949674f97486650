#include "modBrowse.h"

void RegisterBrowse()
{
}
