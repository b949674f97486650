#pragma once
// Starting other programs: always a program and an argument list, never a shell.

#include <QString>
#include <QStringList>

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts the program detached; false when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingDir = QString()) = 0;
    // Why the last start failed ("" when not known).
    virtual QString lastError() const { return QString(); }
};

class QtProcessLauncher : public ProcessLauncher {
public:
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDir = QString()) override;
    QString lastError() const override { return m_lastError; }

private:
    QString m_lastError;
};
