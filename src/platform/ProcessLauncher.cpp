#include "ProcessLauncher.h"

#include <QProcess>

bool QtProcessLauncher::startDetached(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    return QProcess::startDetached(program, arguments, workingDir);
}
