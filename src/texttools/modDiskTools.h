#pragma once
// Plugs the searches on disk and the replace across many files into the program.

void RegisterDiskTools();
