#pragma once
// Temp names that are created exclusively (owner-only), so no other process
// can plant a file or link under a name we hand out.

#include <QString>

namespace TempFiles {

// Creates `folder`/`prefix`N`suffix` for the first N after `counter` whose name
// is free, creating it empty with owner-only rights; updates `counter`.
// Returns the full path, or "" with `error` set.
QString createNumbered(const QString &folder, const QString &prefix, const QString &suffix,
                       int &counter, QString *error = nullptr);

// Creates a uniquely named empty file in `folder` (owner-only) from a name pattern
// "<prefix>XXXXXX<suffix>". Returns the full path, or "".
QString createUnique(const QString &folder, const QString &prefix, const QString &suffix,
                     QString *error = nullptr);

} // namespace TempFiles
