#include "modBuilders.h"

void RegisterBuilders()
{
}
