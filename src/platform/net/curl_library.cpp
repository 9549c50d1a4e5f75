/*
 * Loads libcurl at run time and hands out its functions as a table of pointers. The first call to
 * get() or error() runs open() through loaded(), which opens the library and fills the table name
 * by name; both then read the same stored result.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

namespace {

struct Loaded {
    CurlLibrary lib;
    bool ok = false;
    std::string error;
};

// F comes from the slot, so the untyped address takes the type declared in CurlLibrary. On failure
// the slot stays null and error names the function.
template <class F> bool bind(void* handle, const char* name, F& slot, std::string& error)
{
    void* p = dlsym(handle, name);
    if (!p) {
        error = std::string("libcurl has no ") + name;
        return false;
    }
    slot = reinterpret_cast<F>(p);
    return true;
}

Loaded open()
{
    Loaded l;
    // Never closed: the transfers' worker runs until the process ends.
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        l.error = std::string("cannot open libcurl.so.4: ") + (why ? why : "unknown error");
        return l;
    }
    CurlLibrary& c = l.lib;
    std::string& e = l.error;
    // The chain stops at the first missing name, so the error left in e belongs to that one.
    l.ok = bind(h, "curl_global_init", c.global_init, e) && bind(h, "curl_easy_init", c.easy_init, e) &&
           bind(h, "curl_easy_setopt", c.easy_setopt, e) && bind(h, "curl_easy_getinfo", c.easy_getinfo, e) &&
           bind(h, "curl_easy_strerror", c.easy_strerror, e) && bind(h, "curl_easy_cleanup", c.easy_cleanup, e) &&
           bind(h, "curl_multi_init", c.multi_init, e) && bind(h, "curl_multi_add_handle", c.multi_add_handle, e) &&
           bind(h, "curl_multi_remove_handle", c.multi_remove_handle, e) &&
           bind(h, "curl_multi_perform", c.multi_perform, e) && bind(h, "curl_multi_info_read", c.multi_info_read, e) &&
           bind(h, "curl_multi_poll", c.multi_poll, e) && bind(h, "curl_multi_wakeup", c.multi_wakeup, e) &&
           bind(h, "curl_multi_cleanup", c.multi_cleanup, e);
    return l;
}

const Loaded& loaded()
{
    // A failure is kept as well: later calls get the same error without another attempt.
    static const Loaded l = open();
    return l;
}

}  // namespace

const CurlLibrary* CurlLibrary::get()
{
    const Loaded& l = loaded();
    return l.ok ? &l.lib : nullptr;
}

const std::string& CurlLibrary::error() { return loaded().error; }
