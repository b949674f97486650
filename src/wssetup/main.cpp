// Workstation set-up of a network installation: gives this user an INI folder
// with a copy of the program folder's settings, then starts the editor again.

#include "FileIO.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);

    const QString programDir = Paths::programDir();
    const QString iniDir = Paths::userConfigDir() + QStringLiteral("Quire97/");
    const QString source = programDir + QStringLiteral("Quire97.ini");
    const QString target = iniDir + QStringLiteral("Quire97.ini");

    if (!QDir().mkpath(iniDir)) {
        err << "WS-Setup: cannot create " << iniDir << "\n";
        return 1;
    }
    if (!QFileInfo::exists(target)) {
        const std::optional<QByteArray> bytes = FileIO::readAll(source);
        if (!bytes || !FileIO::writeAll(target, *bytes)) {
            err << "WS-Setup: cannot copy " << source << " to " << target << "\n";
            return 1;
        }
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The editor lives beside this program.
    const QString editor = QCoreApplication::applicationDirPath() + QStringLiteral("/quire97");
    if (!QProcess::startDetached(editor, QCoreApplication::arguments().mid(1))) {
        err << "WS-Setup: cannot start " << editor << "\n";
        return 1;
    }
    return 0;
}
