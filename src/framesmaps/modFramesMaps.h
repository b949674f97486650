#pragma once
// Plugs frame sets and the image map editor into the program: its commands, services and settings.

void RegisterFramesMaps();
