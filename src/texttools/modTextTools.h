#pragma once
// Plugs the text tools into the program: its commands, services and settings.

void RegisterTextTools();
