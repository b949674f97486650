#pragma once
// Reading and writing single INI keys, and read-only registry access.

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "IniFile.h"
#include "Registry.h"

// The key's value as text: the default (formatted as text) when the key is
// missing; a present empty key gives "". Values are cut to 511 characters.
QString ReadIni(const QString &section, const QString &key, const QVariant &defaultValue = QVariant(),
                const QString &file = QString());
// Writes one key into IniPath (or `file`); Booleans as "True"/"False", numbers
// in decimal. Returns false when the file could not be written (also noted
// in AppContext::IniWriteFailed for the report at exit).
bool WriteIni(const QString &section, const QString &key, const QVariant &value, const QString &file = QString());

// Holds the writes to the INI file (IniPath) while it lives and writes the
// file once at its end; reads in between see them. Writes to other files,
// and writes after it, go to disk at once.
class IniWriteBatch {
public:
    IniWriteBatch();
    ~IniWriteBatch();
    IniWriteBatch(const IniWriteBatch &) = delete;
    IniWriteBatch &operator=(const IniWriteBatch &) = delete;

private:
    std::unique_ptr<IniFile::Batch> m_batch;
    IniFile::Batch *m_outer = nullptr;
};

// The general text form of a value: "True"/"False", decimal numbers, texts as they are.
QString IniText(const QVariant &value);

QString RegReadValue(RegistryRoot root, const QString &keyPath, const QString &subKey);
QString CutAtNull(const QString &text);

// Conversions of INI texts; nothing when the text does not convert.
std::optional<bool> IniToBool(const QString &text);
std::optional<int> IniToInt(const QString &text, int min = -32768, int max = 32767);
std::optional<double> IniToNumber(const QString &text);
