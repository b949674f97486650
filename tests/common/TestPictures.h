#pragma once
// Picture files for tests.

#include <QSize>
#include <QString>

// Writes a JPEG of `stored` pixels whose orientation tag (1-8) says how it
// is to be shown; false when it could not be written.
bool writeOrientedJpeg(const QString &path, QSize stored, int orientation);

class QWidget;

// Whether `part` (a widget inside `window`) shows something in a grab of the
// window: it lies inside the grab and holds more than one colour (a caption,
// a frame, an icon), not a blank, unpainted or cut-off area.
bool showsSomething(QWidget *window, QWidget *part);
