#pragma once
// Interceptor: a hook of DioClient that every request passes on its way out and every answer
// on its way back.
//
// onRequest may change the request (headers) or answer it without sending (a cache hit).
// onResponse sees each successful answer (the cache stores it) and passes it on.
// onError sees each failed exchange in turn and either passes an error on (the same or
// another) or resolves it with a response (a stale cached answer, a retried request).
//
// The request is the client's: its frame owns it and awaits each hook at once, so a hook takes
// it by reference (onRequest changes it in place); a hook that keeps it past its own end copies
// it. Threading: the loop. Interceptors live as long as the client that holds them.
#include <optional>

#include "lib/network/api_request.h"
#include "platform/core/task.h"
#include "platform/device/http_types.h"

namespace plannora {

class Interceptor {
 public:
  virtual ~Interceptor() = default;
  virtual Task<std::optional<HttpResult>> onRequest(ApiRequest& request) {  // NOLINT(cppcoreguidelines-avoid-reference-coroutine-parameters)
    (void)request;
    co_return std::nullopt;
  }
  virtual Task<HttpResponse> onResponse(const ApiRequest& request, HttpResponse response) {  // NOLINT(cppcoreguidelines-avoid-reference-coroutine-parameters)
    (void)request;
    co_return response;
  }
  virtual Task<HttpResult> onError(const ApiRequest& request, HttpError error) {  // NOLINT(cppcoreguidelines-avoid-reference-coroutine-parameters)
    (void)request;
    co_return std::unexpected(std::move(error));
  }
};

}  // namespace plannora
