#pragma once
// INI files with the classic private-profile rules:
// - section and key names compare without regard to case; the first match wins;
// - a value is the text after the first "=", trimmed of blanks;
// - a present key with an empty value reads as ""; only a missing key reads as nothing;
// - writing replaces the value in place and keeps every other line, comment and
//   unknown key byte for byte; a new key goes at the end of its section, a new
//   section at the end of the file;
// - the file keeps its encoding (UTF-8 or Windows-1252) and line ends;
// - every write is atomic (temp file, then rename).

#include "TextCodec.h"

#include <QString>
#include <optional>

namespace IniFile {

// The key's value, or nothing when the file, the section or the key is missing.
std::optional<QString> read(const QString &path, const QString &section, const QString &key);

// Writes one key; creates the file, the section or the key when missing.
// Returns false when the file could not be written (the old file stays intact).
bool write(const QString &path, const QString &section, const QString &key, const QString &value);

// Many writes to one file, written to disk once by commit(): reads and writes
// in between see the pending text.
class Batch {
public:
    explicit Batch(const QString &path);
    const QString &path() const { return m_path; }

    std::optional<QString> read(const QString &section, const QString &key) const;
    // False when the key or value can't be written, or the file couldn't be read
    // (such a file is never replaced).
    bool write(const QString &section, const QString &key, const QString &value);
    // Writes the file when anything changed; false when that failed.
    bool commit();

private:
    QString m_path;
    QString m_text;
    TextFormat m_format; // a new file is UTF-8
    bool m_readable = true;
    bool m_changed = false;
};

} // namespace IniFile
