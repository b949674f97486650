#pragma once
// Read-only registry look-ups. On Linux the only keys that exist are the
// ".htm" association (the desktop's default program for text/html) and class
// ids listed in the program's data file "classids.ini".

#include <QString>

enum class RegistryRoot { ClassesRoot };

class Registry {
public:
    virtual ~Registry() = default;
    // The default value of root\keyPath\subKey, or "" when it cannot be read.
    virtual QString readValue(RegistryRoot root, const QString &keyPath, const QString &subKey) = 0;
};

class DesktopRegistry : public Registry {
public:
    explicit DesktopRegistry(const QString &programDir) : m_programDir(programDir) {}
    QString readValue(RegistryRoot root, const QString &keyPath, const QString &subKey) override;

    // The open command of the desktop's default program for text/html, as
    // "\"program\" arguments", or "".
    static QString defaultHtmlCommand();
    // The command of a .desktop file's Exec line with field codes removed.
    static QString commandFromDesktopExec(const QString &exec);

private:
    QString m_programDir;
    QString m_htmlCommand;
    bool m_htmlLooked = false;
};
