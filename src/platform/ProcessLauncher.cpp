/*
 * Starts a program detached through QProcess, with no shell involved, and keeps the reason a start
 * failed.
 */
#include "ProcessLauncher.h"

#include <QProcess>

bool QtProcessLauncher::startDetached(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    const bool started = process.startDetached();
    // Cleared on success, so lastError always speaks of the latest call only.
    m_lastError = started ? QString() : process.errorString();
    return started;
}
