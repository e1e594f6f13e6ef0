#pragma once
// CacheInterceptor: the response-cache hook of the foreground client. It applies the cache
// options that a request carries (see cache_options.h); a request without options passes
// untouched, so the background client and non-GET requests never touch the store.
//
// Lifetime: held by its DioClient. Threading: the loop.
#include <memory>

#include "lib/network/interceptor.h"

namespace plannora {

class DioClient;

class CacheInterceptor final : public Interceptor {
 public:
  // urlFor turns a request path into the absolute URL that keys the store.
  explicit CacheInterceptor(std::function<std::string(std::string_view)> urlFor);

  Task<std::optional<HttpResult>> onRequest(ApiRequest& request) override;
  Task<HttpResponse> onResponse(const ApiRequest& request, HttpResponse response) override;
  Task<HttpResult> onError(const ApiRequest& request, HttpError error) override;

 private:
  std::string keyOf(const ApiRequest& request) const;
  std::optional<HttpResponse> lookup(const ApiRequest& request, const CacheOptions& options) const;

  std::function<std::string(std::string_view)> urlFor_;
};

}  // namespace plannora
