#pragma once
// Character entities: the filter that writes every character above code 127
// as a numeric entity, and the characters the ISO list offers.

#include "modTextFilters.h"

#include <QString>

// The text, trimmed of blanks, with each character above 127 written as
// "&#N;" (N its code point in decimal; a surrogate pair is one character).
// Nothing when the progress says stop (the filter "ConvertToIso").
FilterOutput ConvertToIsoEntities(const QString &text, FilterProgress *progress = nullptr);

// The ISO list: the characters of codes 162 to 255, in that order.
constexpr int IsoListFirstCode = 162;
constexpr int IsoListLastCode = 255;
QStringList IsoListEntries();
// The entity inserted for the entry at list position `index` (from 0).
QString IsoListEntity(int index);

// Registers the filter and the ISO list command.
void RegisterEntities();
