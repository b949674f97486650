#pragma once
// The few functions of the transfer library the FTP session calls, opened on
// the first transfer (see LateLibrary.h).

#include <curl/curl.h>

#include <QString>

struct CurlApi {
    decltype(&::curl_global_init_mem) global_init_mem;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_reset) easy_reset;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// The table, the library opened on the first call; nullptr when it cannot be
// opened (`error` then says why).
const CurlApi *LoadCurl(QString *error = nullptr);
