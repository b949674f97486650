/*
 * Turns a local page path into its remote path, and that remote path into the folders to create
 * for it. It also checks that every remote name can be sent unchanged and whether a path lies
 * under a local folder. The remote root is compared without regard to case, while the local web
 * root is compared exactly as written.
 */
#include "RemotePaths.h"

#include "ListingParser.h"

#include <QDir>

QString RemoteRootOf(const QString &siteWebRoot)
{
    // Example: " \www\site " becomes "/www/site/". An empty root stays empty, so remote paths then
    // start at the name.
    QString root = siteWebRoot.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

QString ComputeRemotePath(const QString &source, const QString &webRoot, const QString &remoteRoot,
                          bool useFullPath, bool lowerCase)
{
    const QString path = source.trimmed();
    // With no "/" in the path, slash is -1: the folder is "" and the name is the whole path.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    // File names on Linux differ by case: the web root is compared as written.
    folder = (!webRoot.isEmpty() && folder.startsWith(webRoot)) ? folder.mid(webRoot.size()) : QString();
    if (!useFullPath)
        folder.clear();
    QString tail = folder + name;
    if (lowerCase)
        tail = tail.toLower();
    return remoteRoot + tail;
}

QStringList RemoteFoldersToMake(const QString &remotePath, const QString &remoteRoot)
{
    QString folder = remotePath.left(remotePath.lastIndexOf(QLatin1Char('/')) + 1);
    QString base;
    // The remote-root prefix is split off as base so the loop below never lists the root or any
    // folder above it.
    if (!remoteRoot.isEmpty() && folder.startsWith(remoteRoot, Qt::CaseInsensitive)) {
        base = folder.left(remoteRoot.size());
        folder = folder.mid(remoteRoot.size());
    }
    QStringList made;
    // The search starts at index 1 so a leading "/" does not yield an empty folder. Example:
    // "/www/img/icons/a.gif" under "/www/" gives "/www/img" then "/www/img/icons". With no root,
    // "/a/b/c.gif" gives "/a" then "/a/b".
    for (qsizetype at = folder.indexOf(QLatin1Char('/'), 1); at > 0; at = folder.indexOf(QLatin1Char('/'), at + 1))
        made << base + folder.left(at);
    return made;
}

bool IsInsideFolder(const QString &path, const QString &root)
{
    if (root.isEmpty())
        return false;
    // Both paths are cleaned and the root gets a trailing "/", so "/site2/x.gif" is not inside
    // "/site" and "/site/../x.gif" is not inside "/site/". The comparison is case-sensitive.
    const QString clean = QDir::cleanPath(path);
    QString folder = QDir::cleanPath(root);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return clean.startsWith(folder);
}

QString UnsafeNameIn(const QString &remotePath, const QString &remoteRoot)
{
    // The remote root's own names are not checked. Empty parts from a leading "/" or from "//" are
    // skipped rather than refused.
    const QString below = !remoteRoot.isEmpty() && remotePath.startsWith(remoteRoot, Qt::CaseInsensitive)
                              ? remotePath.mid(remoteRoot.size())
                              : remotePath;
    const QStringList names = below.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names)
        if (!IsSafeRemoteName(name))
            return name;
    return QString();
}
