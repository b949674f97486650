/*
 * Fills one shared table of spelling-library functions on the first call. Later calls reuse that
 * outcome, so a missing library or function keeps returning nullptr.
 */
#include "HunspellApi.h"

#include "LateLibrary.h"

const HunspellApi *LoadHunspell(QString *error)
{
    static LateLibrary library(QUIRE97_HUNSPELL_SONAME);
    static HunspellApi api;
    // Both statics live for the whole run, as the returned table must.
    const bool loaded = library.load([](LateLibrary &l) {
        l.bind(api.create, "Hunspell_create");
        l.bind(api.destroy, "Hunspell_destroy");
        l.bind(api.get_dic_encoding, "Hunspell_get_dic_encoding");
        l.bind(api.spell, "Hunspell_spell");
        l.bind(api.suggest, "Hunspell_suggest");
        l.bind(api.free_list, "Hunspell_free_list");
        l.bind(api.add, "Hunspell_add");
    }, error);
    return loaded ? &api : nullptr;
}
