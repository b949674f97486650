#pragma once
// Where a local file goes on the site, and the remote folders made for it.

#include <QString>
#include <QStringList>

// A site's web root as the start of remote paths: trimmed, each "\" read as
// "/", and "/" appended when it is not empty and lacks one.
QString RemoteRootOf(const QString &siteWebRoot);

// The remote path of `source`: the remote root, then (with `useFullPath`) the
// source's folder below the local web root, then its name; folder and name
// lower-cased with `lowerCase`, never the remote root. A "\" in a local name
// stays in it.
QString ComputeRemotePath(const QString &source, const QString &webRoot, const QString &remoteRoot,
                          bool useFullPath, bool lowerCase);

// The folders to make before sending to `remotePath`, outermost first; the
// remote root itself is never among them.
QStringList RemoteFoldersToMake(const QString &remotePath, const QString &remoteRoot);

// True when `path` lies inside the folder `root` (which ends with "/").
bool IsInsideFolder(const QString &path, const QString &root);

// The first name in `remotePath` below `remoteRoot` (folders and the file's
// own name) that can't go to a server as it is (IsSafeRemoteName): it is
// never sent under another name. "" when every one can.
QString UnsafeNameIn(const QString &remotePath, const QString &remoteRoot);
