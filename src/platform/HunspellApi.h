#pragma once
// The few functions of the spelling library the spelling engine calls, opened
// on the first check (see LateLibrary.h).

#include <hunspell/hunspell.h>

#include <QString>

struct HunspellApi {
    decltype(&::Hunspell_create) create;
    decltype(&::Hunspell_destroy) destroy;
    decltype(&::Hunspell_get_dic_encoding) get_dic_encoding;
    decltype(&::Hunspell_spell) spell;
    decltype(&::Hunspell_suggest) suggest;
    decltype(&::Hunspell_free_list) free_list;
    decltype(&::Hunspell_add) add;
};

// The table, the library opened on the first call; nullptr when it cannot be
// opened (`error` then says why).
const HunspellApi *LoadHunspell(QString *error = nullptr);
