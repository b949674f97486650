#pragma once
// The local files a page refers to (SRC, DYNSRC, HREF and BACKGROUND values).

#include <QString>
#include <QStringList>
#include <optional>

// The local file a reference names, or nothing when it is not local (another
// server, mailto:, a bare "#name"). Relative references are read from the
// page's folder, "/..." from the web root (a path already inside the web root
// is taken as it is); "#..." and "?..." are left off.
std::optional<QString> LinkToLocalPath(const QString &documentPath, const QString &value, const QString &webRoot);

// Every local file the page's text refers to, each once, in the order found.
QStringList FindReferences(const QString &text, const QString &documentPath, const QString &webRoot);

// The same for a page on disk; nothing for a file whose extension is not one
// of ReferencedFileExtensions, or that can't be read.
QStringList FindReferencedFiles(const QString &documentPath, const QString &webRoot);
