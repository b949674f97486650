#include "HunspellApi.h"

#include "LateLibrary.h"

#include <mutex>

const HunspellApi *LoadHunspell(QString *error)
{
    static LateLibrary library(QUIRE97_HUNSPELL_SONAME);
    static HunspellApi api;
    static std::once_flag once;
    std::call_once(once, [] {
        if (!library.open())
            return;
        library.bind(api.create, "Hunspell_create");
        library.bind(api.destroy, "Hunspell_destroy");
        library.bind(api.get_dic_encoding, "Hunspell_get_dic_encoding");
        library.bind(api.spell, "Hunspell_spell");
        library.bind(api.suggest, "Hunspell_suggest");
        library.bind(api.free_list, "Hunspell_free_list");
        library.bind(api.add, "Hunspell_add");
    });
    if (library.failed()) {
        if (error)
            *error = library.error();
        return nullptr;
    }
    return &api;
}
