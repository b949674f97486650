#pragma once
// Folders of the program and the user, and small path rules.

#include <QString>

namespace Paths {

// The program folder: $QUIRE97_HOME when set, else the executable's folder. Ends in "/".
QString programDir();
// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config). Ends in "/".
QString userConfigDir();
// The folder that stands for "C:\" in built-in defaults: the user's home. Ends in "/".
QString homeDir();
// The folder with "/" appended when it does not end in one (an empty text stays empty).
QString withTrailingSlash(const QString &folder);
// The path made absolute against `baseDir` (the folder the program was started in).
QString absoluteFrom(const QString &path, const QString &baseDir);
// The file name of a path without folder and extension.
QString displayName(const QString &path);
// True when `folder` is empty, relative, the file system root or the user's home.
bool isUnsafeBulkFolder(const QString &folder);

} // namespace Paths
