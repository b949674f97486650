#pragma once
// Plugs site definitions and publishing into the program: its commands, services and settings.

void RegisterPublish();
