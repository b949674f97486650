#pragma once
// The pictures of the tool-bar buttons and the logo, drawn by the program.

#include <QIcon>
#include <QPixmap>
#include <QString>

// The picture of a tool button by name ("new", "open", "bold", ..., "showlower",
// "hidelower"); a null icon for an unknown name.
QIcon ToolBarIcon(const QString &name);
// The program's logo at the given size in pixels.
QPixmap LogoPicture(int size);
