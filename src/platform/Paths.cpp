/*
 * Works out the folders the program uses, each given with a trailing slash, and turns paths into
 * absolute or shown forms. isUnsafeBulkFolder answers true for an empty, relative, root or home
 * folder.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Paths {

QString withTrailingSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString programDir()
{
    // A set QUIRE97_HOME replaces the executable's own folder; a relative value is made absolute
    // from the current folder.
    const QString home = qEnvironmentVariable("QUIRE97_HOME");
    if (!home.isEmpty())
        return withTrailingSlash(QDir(home).absolutePath());
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

QString userConfigDir()
{
    QString dir = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Following the XDG rule, a relative XDG_CONFIG_HOME is ignored and ~/.config is used.
    if (dir.isEmpty() || QDir::isRelativePath(dir))
        dir = QDir::homePath() + QStringLiteral("/.config");
    return withTrailingSlash(dir);
}

QString homeDir() { return withTrailingSlash(QDir::homePath()); }

QString absoluteFrom(const QString &path, const QString &baseDir)
{
    if (path.isEmpty())
        return path;
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(baseDir).absoluteFilePath(path));
}

QString displayName(const QString &path)
{
    QString name = path;
    // Both slash kinds count, so "C:\a\b.htm" gives "b"; a leading dot alone, as in ".profile",
    // stays because dot must be above 0.
    const int slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return name;
}

bool isUnsafeBulkFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty() || QDir::isRelativePath(folder))
        return true;
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return clean == QLatin1String("/") || clean == QDir::cleanPath(QDir::homePath());
}

} // namespace Paths
