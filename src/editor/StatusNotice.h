#pragma once
// A status line text that tells of something the program did by itself (a
// document shown unwrapped, a file the timed save left alone). Activating a
// window or moving the focus clears the status line, and the pointer over a
// document writes its hover help there; such a text comes back after those
// (the hover help gone with the pointer) until the user presses a key or a
// mouse button, or the status line shows another text.

#include <QString>

void ShowLastingStatus(const QString &text);

// What the status line says while the pointer is over a document window.
QString DocumentHoverHelp();
