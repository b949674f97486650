/*
 * Reads and writes the program's INI settings from tables of key descriptions, each giving an INI
 * section and key, a parse type, a default and a pointer to the Settings member it fills.
 * LoadSettingKeys parses every loaded key into app().settings. SaveSettingKeys gathers key writes
 * and multi-key steps from all tables and runs them sorted by order. The program's own table
 * always comes first, followed by registered tables in the order they were registered.
 */
#include "SettingKeys.h"

#include "modIniRegistry.h"

#include <algorithm>
#include <climits>

namespace {

struct SettingsTables {
    QList<SettingsTable> tables;
};

QList<SettingsTable> allTables();

// Text that does not parse as the key's type falls back to the key's default, converted to that
// type; Text keys return the raw text.
QVariant readKey(const SettingKey &k)
{
    const QString text = ReadIni(k.section, k.key, k.defaultValue);
    switch (k.type) {
    case SettingType::Bool:
        return IniToBool(text).value_or(k.defaultValue.toBool());
    case SettingType::Int:
        return IniToInt(text).value_or(k.defaultValue.toInt());
    case SettingType::WideInt:
        return IniToInt(text, INT_MIN, INT_MAX).value_or(k.defaultValue.toInt());
    case SettingType::Number:
        return IniToNumber(text).value_or(k.defaultValue.toDouble());
    case SettingType::Text:
        return text;
    }
    return text;
}

} // namespace

// The program's own keys: main window, palettes of later subsystems, folders, publishing.
SettingsTable AppSettingsTable();

namespace {

QList<SettingsTable> allTables()
{
    QList<SettingsTable> tables{AppSettingsTable()};
    tables += app().state<SettingsTables>().tables;
    return tables;
}

} // namespace

void RegisterSettingsTable(const SettingsTable &table)
{
    app().state<SettingsTables>().tables.append(table);
}

void LoadSettingKeys()
{
    Settings &s = app().settings;
    for (const SettingsTable &table : allTables()) {
        for (const SettingKey &k : table.keys) {
            if (!k.loaded)
                continue;
            const QVariant v = readKey(k);
            std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(s.*member)>;
                    s.*member = v.value<T>();
                },
                k.field);
        }
    }
}

void SaveSettingKeys()
{
    const Settings &s = app().settings;
    struct Write {
        int order;
        std::function<void()> run;
    };
    std::vector<Write> writes;
    for (const SettingsTable &table : allTables()) {
        for (const SettingKey &k : table.keys) {
            // An order of 0 or below marks a key that is only read here, whereas steps are queued
            // whatever their order.
            if (k.order <= 0)
                continue;
            writes.push_back({k.order, [&s, k] {
                                  std::visit([&](auto member) { WriteIni(k.section, k.key, QVariant::fromValue(s.*member)); },
                                             k.field);
                              }});
        }
        for (const SettingStep &step : table.steps)
            writes.push_back({step.order, step.save});
    }
    // A stable sort keeps equal orders in table order, so on a tie the program's own table writes
    // first.
    std::stable_sort(writes.begin(), writes.end(), [](const Write &a, const Write &b) { return a.order < b.order; });
    for (const Write &w : writes)
        w.run();
}
