#pragma once
// Plugs browser preview and the URL tools into the program: its commands, services and settings.

void RegisterBrowse();
