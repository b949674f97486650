#pragma once
// Plugs the form palette and the form dialogs into the menus and tool bars.

void RegisterForms();
