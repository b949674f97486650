#pragma once
// Plugs the element dialogs into the program: its commands, services and settings.

void RegisterElements();
