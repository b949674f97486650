#include "CurlApi.h"

#include "LateLibrary.h"

#include <mutex>

const CurlApi *LoadCurl(QString *error)
{
    static LateLibrary library(QUIRE97_CURL_SONAME);
    static CurlApi api;
    static std::once_flag once;
    std::call_once(once, [] {
        if (!library.open())
            return;
        library.bind(api.global_init_mem, "curl_global_init_mem");
        library.bind(api.easy_init, "curl_easy_init");
        library.bind(api.easy_reset, "curl_easy_reset");
        library.bind(api.easy_setopt, "curl_easy_setopt");
        library.bind(api.easy_getinfo, "curl_easy_getinfo");
        library.bind(api.easy_cleanup, "curl_easy_cleanup");
        library.bind(api.multi_init, "curl_multi_init");
        library.bind(api.multi_add_handle, "curl_multi_add_handle");
        library.bind(api.multi_perform, "curl_multi_perform");
        library.bind(api.multi_info_read, "curl_multi_info_read");
        library.bind(api.multi_poll, "curl_multi_poll");
        library.bind(api.multi_remove_handle, "curl_multi_remove_handle");
        library.bind(api.multi_cleanup, "curl_multi_cleanup");
        library.bind(api.slist_append, "curl_slist_append");
        library.bind(api.slist_free_all, "curl_slist_free_all");
    });
    if (library.failed()) {
        if (error)
            *error = library.error();
        return nullptr;
    }
    return &api;
}
