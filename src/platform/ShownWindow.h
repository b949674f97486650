#pragma once
// What the window system itself says of a shown window, where Qt's own record
// can lag: while a window manager frames a window, Qt may keep a place it was
// told in passing until the window next moves.

#include <QPoint>
#include <optional>

class QWidget;

// Whether a window manager frames the program's windows once they show (X11),
// placing a frame's corner where a window not yet made asks for it.
bool WindowManagerFramesWindows();

// Where the window system has the client area of a shown top-level window now,
// in Qt's coordinates. None where it cannot be asked (no X11 display).
std::optional<QPoint> ShownClientPosition(const QWidget *window);
