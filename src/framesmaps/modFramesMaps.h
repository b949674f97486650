#pragma once
// Plugs frame sets and the image map editor into the program: its commands, services and settings.

void RegisterFramesMaps();

// The frame-set command: the chooser, then the settings window, then the
// page into a new document (without the start template), marked changed.
void InsertFrameSetPage();
// The image map editor, modal.
void ShowImageMapper();
