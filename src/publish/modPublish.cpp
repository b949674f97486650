#include "modPublish.h"

void RegisterPublish()
{
}
