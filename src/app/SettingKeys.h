#pragma once
// Settings by owner: each subsystem declares the INI keys it keeps (section,
// key, type, default and the option they fill) in one table beside its code.
// LoadSettings and SaveSettings walk the tables. `order` is the key's place in
// the exit write, one fixed order across every owner; 0 means the key is only
// read here (its owner writes it itself).

#include "AppContext.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <variant>

enum class SettingType {
    Bool,
    Int,     // 16-bit, as the classic profile numbers
    WideInt, // 32-bit (window geometry in twips)
    Number,
    Text,
};

using SettingField = std::variant<bool Settings::*, int Settings::*, double Settings::*, QString Settings::*>;

struct SettingKey {
    int order = 0;
    QString section;
    QString key;
    SettingType type = SettingType::Text;
    SettingField field;
    QVariant defaultValue;
    bool loaded = true; // false: read by its owner's own code (a rule beyond the default)
};

// A write at exit that is more than one key (window geometry, the buttons file...).
struct SettingStep {
    int order = 0;
    std::function<void()> save;
};

struct SettingsTable {
    QList<SettingKey> keys;
    QList<SettingStep> steps;
};

// A later subsystem adds its table when it registers; the program's own is always there.
void RegisterSettingsTable(const SettingsTable &table);

// Reads every loaded key of every table into app().settings.
void LoadSettingKeys();
// Writes every key and step of every table, in the fixed order.
void SaveSettingKeys();
