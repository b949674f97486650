#include "modElements.h"

void RegisterElements()
{
}
