#pragma once
// Where a local file goes on the site, and the remote folders made for it.

#include <QString>
#include <QStringList>

// A site's web root as the start of remote paths: trimmed, "/" appended when
// it is not empty and lacks one.
QString RemoteRootOf(const QString &siteWebRoot);

// The remote path of `source`: the remote root, then (with `useFullPath`) the
// source's folder below the local web root, then its name; folder and name
// lower-cased with `lowerCase`, never the remote root.
QString ComputeRemotePath(const QString &source, const QString &webRoot, const QString &remoteRoot,
                          bool useFullPath, bool lowerCase);

// The folders to make before sending to `remotePath`, outermost first; the
// remote root itself is never among them.
QStringList RemoteFoldersToMake(const QString &remotePath, const QString &remoteRoot);

// True when `path` lies inside the folder `root` (which ends with "/").
bool IsInsideFolder(const QString &path, const QString &root);
