#pragma once
// Files dropped on the main window and the document windows.

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

// Lets the window accept dropped files; a drop opens them (HandleFileDrop).
void EnableFileDrop(QWidget *window);

// Opens dropped files, last to first: ".rtf" is imported as RTF, ".txt" as text, any other
// file is opened; each is added to the recent-file list. A file that fails ends the handling
// (the rest are skipped). Returns how many files were handled.
int HandleFileDrop(const QStringList &paths);

// The local file names a drop carries, in the order given.
QStringList DroppedFileNames(const QMimeData *data);
