/*
 * Resolves the curl entry points the FTP session needs into one table, the first time it is asked
 * for. The library and the table are both function statics, so every call hands back the same
 * table.
 */
#include "CurlApi.h"

#include "LateLibrary.h"

const CurlApi *LoadCurl(QString *error)
{
    static LateLibrary library(QUIRE97_CURL_SONAME);
    static CurlApi api;
    const bool loaded = library.load([](LateLibrary &l) {
        l.bind(api.global_init_mem, "curl_global_init_mem");
        l.bind(api.easy_init, "curl_easy_init");
        l.bind(api.easy_reset, "curl_easy_reset");
        l.bind(api.easy_setopt, "curl_easy_setopt");
        l.bind(api.easy_getinfo, "curl_easy_getinfo");
        l.bind(api.easy_cleanup, "curl_easy_cleanup");
        l.bind(api.multi_init, "curl_multi_init");
        l.bind(api.multi_add_handle, "curl_multi_add_handle");
        l.bind(api.multi_perform, "curl_multi_perform");
        l.bind(api.multi_info_read, "curl_multi_info_read");
        l.bind(api.multi_poll, "curl_multi_poll");
        l.bind(api.multi_remove_handle, "curl_multi_remove_handle");
        l.bind(api.multi_cleanup, "curl_multi_cleanup");
        l.bind(api.slist_append, "curl_slist_append");
        l.bind(api.slist_free_all, "curl_slist_free_all");
    }, error);
    // A failed load gives nullptr, so callers must not read the table's pointers then.
    return loaded ? &api : nullptr;
}
