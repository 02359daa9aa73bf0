#pragma once
// libcurl, opened when the first HTTP transfer needs it instead of with the game: it brings
// some twenty-five libraries of its own (Kerberos, LDAP, SSH, IDN, …) whose loading cost every
// start about a tenth of what the window took to show its first frame. The game calls libcurl
// only through this table.

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_url) url;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_free) free_text;

  /// The library, opened (and globally initialised) on the first call from any thread; null
  /// when it cannot be opened, with the reason in `error`.
  static const CurlLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine
