#pragma once
// Chooses the user tools folder through the program's folder dialog (which
// can also make a new folder).

#include <QString>

class frmSelectUTDir {
public:
    // Asks, starting at `currentDir`; szSelectedDir is then the chosen folder
    // ending in "/", or "" when cancelled.
    void Show(const QString &currentDir);

    QString szSelectedDir;
};
