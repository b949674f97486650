#include "modFramesMaps.h"

void RegisterFramesMaps()
{
}
