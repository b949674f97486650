#pragma once
// The hidden reader: loads a file's whole text, decoded the way document
// windows decode it. Shared by the text-file routines and the publishing scan.

#include <QString>
#include <optional>

namespace frmMisc {

// The file's text, or nothing with `error` set to the system's text.
std::optional<QString> editTempLoad(const QString &path, QString *error = nullptr);

} // namespace frmMisc
