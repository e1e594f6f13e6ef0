// libcurl, loaded on first use. The device layer calls the curl_* functions defined here, with
// libcurl's own signatures; each finds the real one in libcurl.so.4 the first time it is
// called. Linking libcurl directly would load it and the thirty libraries it needs (TLS,
// HTTP/2, Kerberos, LDAP, SSH, IDN, ...) at every process start, before main, which is most of
// the time a host takes to show its first screen; this way a process pays for them when it
// makes its first request, on the request worker's thread.
//
// A libcurl that cannot be loaded, or that lacks a function, ends the process with the
// loader's message: nothing the device layer does works without it.
//
// Threading: any thread; the library is opened once (a function-local static).
#define CURL_DISABLE_TYPECHECK  // plain declarations: the type-checking macros would rename the functions
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

void* curlLibrary() {
  static void* library = [] {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      std::fprintf(stderr, "cannot load libcurl: %s\n", dlerror());
      std::abort();
    }
    return handle;
  }();
  return library;
}

template <class Function>
Function realCurl(const char* name) {
  void* symbol = dlsym(curlLibrary(), name);
  if (!symbol) {
    std::fprintf(stderr, "libcurl.so.4 has no %s\n", name);
    std::abort();
  }
  return reinterpret_cast<Function>(symbol);
}

// The variadic options and infos take one argument: a long, a pointer or a curl_off_t, all
// passed the same way as a pointer on the 64-bit ABIs we build for.
static_assert(sizeof(long) == sizeof(void*) && sizeof(curl_off_t) == sizeof(void*));

}  // namespace

#define PLANNORA_CURL_FORWARD(Result, name, Parameters, Arguments)                  \
  extern "C" Result name Parameters {                                               \
    static const auto real = realCurl<Result(*) Parameters>(#name);                 \
    return real Arguments;                                                          \
  }

PLANNORA_CURL_FORWARD(CURLcode, curl_global_init, (long flags), (flags))
PLANNORA_CURL_FORWARD(CURL*, curl_easy_init, (void), ())
PLANNORA_CURL_FORWARD(CURLcode, curl_easy_perform, (CURL * curl), (curl))
PLANNORA_CURL_FORWARD(void, curl_easy_cleanup, (CURL * curl), (curl))
PLANNORA_CURL_FORWARD(const char*, curl_easy_strerror, (CURLcode code), (code))
PLANNORA_CURL_FORWARD(struct curl_slist*, curl_slist_append, (struct curl_slist * list, const char* data), (list, data))
PLANNORA_CURL_FORWARD(void, curl_slist_free_all, (struct curl_slist * list), (list))
PLANNORA_CURL_FORWARD(CURLM*, curl_multi_init, (void), ())
PLANNORA_CURL_FORWARD(CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))
PLANNORA_CURL_FORWARD(CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* easy), (multi, easy))
PLANNORA_CURL_FORWARD(CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* easy), (multi, easy))
PLANNORA_CURL_FORWARD(CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running))
PLANNORA_CURL_FORWARD(CURLMcode, curl_multi_poll,
                      (CURLM * multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready),
                      (multi, extra, count, timeoutMs, ready))
PLANNORA_CURL_FORWARD(CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi))
PLANNORA_CURL_FORWARD(CURLMcode, curl_multi_timeout, (CURLM * multi, long* milliseconds), (multi, milliseconds))
PLANNORA_CURL_FORWARD(CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left))
PLANNORA_CURL_FORWARD(curl_mime*, curl_mime_init, (CURL * easy), (easy))
PLANNORA_CURL_FORWARD(void, curl_mime_free, (curl_mime * mime), (mime))
PLANNORA_CURL_FORWARD(curl_mimepart*, curl_mime_addpart, (curl_mime * mime), (mime))
PLANNORA_CURL_FORWARD(CURLcode, curl_mime_name, (curl_mimepart * part, const char* name), (part, name))
PLANNORA_CURL_FORWARD(CURLcode, curl_mime_filename, (curl_mimepart * part, const char* name), (part, name))
PLANNORA_CURL_FORWARD(CURLcode, curl_mime_type, (curl_mimepart * part, const char* type), (part, type))
PLANNORA_CURL_FORWARD(CURLcode, curl_mime_filedata, (curl_mimepart * part, const char* file), (part, file))
PLANNORA_CURL_FORWARD(CURLcode, curl_mime_data, (curl_mimepart * part, const char* data, size_t size),
                      (part, data, size))

// (Names in parentheses: curl's type-checking macros, if another file of a unity build brought
// them in, do not apply.) curl declares the last named parameter as an enum; clang warns that
// va_start after a parameter whose type is promoted is undefined, but these enums are int-sized
// and passed as int on every ABI we build for, which is also how curl itself reads them.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" CURLcode(curl_easy_setopt)(CURL* curl, CURLoption option, ...) {
  static const auto real = realCurl<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
  va_list args;
  va_start(args, option);
  void* value = va_arg(args, void*);
  va_end(args);
  return real(curl, option, value);
}

extern "C" CURLcode(curl_easy_getinfo)(CURL* curl, CURLINFO info, ...) {
  static const auto real = realCurl<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  return real(curl, info, out);
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
