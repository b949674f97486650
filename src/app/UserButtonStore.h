#pragma once
// The five user-defined buttons' file and faces, provided by the editor.

#include <QString>

class QWidget;

class UserButtonStore {
public:
    virtual ~UserButtonStore() = default;
    // Read into and written from AppContext::settings.UserButtons; false on failure.
    virtual bool load(const QString &file) = 0;
    virtual bool save(const QString &file) = 0;
    // Gives the main window's User buttons their captions and tips, and lets
    // tools be dropped on them.
    virtual void applyToButtons(QWidget *mainWindow) = 0;
};
