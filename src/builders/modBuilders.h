#pragma once
// Plugs the table and form builders into the program: its commands, services and settings.

void RegisterBuilders();
