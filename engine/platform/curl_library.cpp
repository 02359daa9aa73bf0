/*
 * Loads libcurl at run time and fills a table of its functions. CurlLibrary::Get runs Open once
 * per process and keeps the result, good or bad, in one shared Opening; later calls only read it.
 */
#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

// `opened` stays null until the table is complete and libcurl has started; until then `library`
// may be partly filled.
struct Opening {
  std::once_flag once;
  CurlLibrary library{};
  const CurlLibrary* opened = nullptr;
  std::string error;
};

Opening& State() {
  // Built on first use, which C++ makes thread-safe, so Get does not depend on the order of static
  // initialisation.
  static Opening opening;
  return opening;
}

template <class Fn>
bool Bind(void* handle, const char* name, Fn& out, std::string& missing) {
  out = reinterpret_cast<Fn>(dlsym(handle, name));
  // Collects the names instead of stopping at the first, so one error lists all that is absent.
  if (!out) missing += std::string(missing.empty() ? "" : ", ") + name;
  return out != nullptr;
}

void Open(Opening& s) {
  // Kept open for the rest of the run: transfers may be alive until exit.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    s.error = std::string(kLibraryName) + " cannot be opened: " + dlerror();
    return;
  }
  CurlLibrary& c = s.library;
  std::string missing;
  Bind(handle, "curl_easy_init", c.easy_init, missing);
  Bind(handle, "curl_easy_cleanup", c.easy_cleanup, missing);
  Bind(handle, "curl_easy_setopt", c.easy_setopt, missing);
  Bind(handle, "curl_easy_getinfo", c.easy_getinfo, missing);
  Bind(handle, "curl_easy_perform", c.easy_perform, missing);
  Bind(handle, "curl_easy_strerror", c.easy_strerror, missing);
  Bind(handle, "curl_slist_append", c.slist_append, missing);
  Bind(handle, "curl_slist_free_all", c.slist_free_all, missing);
  Bind(handle, "curl_multi_init", c.multi_init, missing);
  Bind(handle, "curl_multi_cleanup", c.multi_cleanup, missing);
  Bind(handle, "curl_multi_add_handle", c.multi_add_handle, missing);
  Bind(handle, "curl_multi_remove_handle", c.multi_remove_handle, missing);
  Bind(handle, "curl_multi_perform", c.multi_perform, missing);
  Bind(handle, "curl_multi_info_read", c.multi_info_read, missing);
  Bind(handle, "curl_url", c.url, missing);
  Bind(handle, "curl_url_cleanup", c.url_cleanup, missing);
  Bind(handle, "curl_url_set", c.url_set, missing);
  Bind(handle, "curl_url_get", c.url_get, missing);
  Bind(handle, "curl_free", c.free_text, missing);
  // Kept out of the table because it is needed only here, once, before other libcurl calls.
  decltype(&curl_global_init) global_init = nullptr;
  Bind(handle, "curl_global_init", global_init, missing);
  if (!missing.empty()) {
    s.error = std::string(kLibraryName) + " lacks " + missing;
    return;
  }
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    s.error = std::string(kLibraryName) + " does not start";
    return;
  }
  // Set last, so callers never receive a table with null entries.
  s.opened = &s.library;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
  Opening& s = State();
  // Threads arriving during the opening wait here. A failure is not retried and is logged once,
  // but the line below still hands its reason to each caller that asks.
  std::call_once(s.once, [&s] {
    Open(s);
    if (!s.opened) Log::Error("HTTP is unavailable: " + s.error);
  });
  if (!s.opened && error) *error = "HTTP is unavailable: " + s.error;
  return s.opened;
}

}  // namespace engine
