#pragma once
// DioClient: the app's HTTP client — a base URL, time-outs and an ordered list of
// interceptors over the platform HttpClient.
//
// fetch(request) runs the request hooks in order (one may answer at once), sends the request to
// base URL + path with the query and the client's time-outs, then runs the response hooks, or
// on failure the error hooks in order until one resolves. Statuses outside 200..299 are errors
// of kind badResponse carrying the response. A fetch begins on the loop's next turn: what its
// caller does before returning to the loop (the frame a tap asked for) comes first.
//
// The foreground client (30-second time-outs, the response cache, then the session
// interceptor) and the background client (60 seconds, only the background interceptor) are
// both DioClients; see makeForegroundClient()/makeBackgroundClient() in client_setup.h.
//
// Lifetime: shared, always made with std::make_shared (interceptors hold a weak handle back to
// retry through it); a fetch holds the client, as it holds its interceptors, until it ends.
// The HttpClient must outlive it. Threading: the loop.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "lib/network/api_request.h"
#include "lib/network/interceptor.h"
#include "platform/core/task.h"
#include "platform/device/http_client.h"

namespace plannora {

struct BaseOptions {
  std::string baseUrl;
  Duration connectTimeout = std::chrono::seconds(30);
  Duration sendTimeout = std::chrono::seconds(30);
  Duration receiveTimeout = std::chrono::seconds(30);
};

class DioClient : public std::enable_shared_from_this<DioClient> {
 public:
  DioClient(std::shared_ptr<HttpClient> http, BaseOptions options);

  void addInterceptor(std::shared_ptr<Interceptor> interceptor);
  // Drops the interceptors. The session interceptor reaches this client again through its use
  // cases, so an owner that wants the whole stack freed (a background task, a test) closes it.
  void close() { interceptors_.clear(); }
  const BaseOptions& options() const { return options_; }

  Task<HttpResult> fetch(ApiRequest request);

  // The absolute URL of a path below the base URL.
  std::string urlFor(std::string_view path) const;

 private:
  // The coroutine of fetch(): `self` keeps the client alive across its suspensions.
  static Task<HttpResult> run(std::shared_ptr<DioClient> self, ApiRequest request);

  std::shared_ptr<HttpClient> http_;
  BaseOptions options_;
  std::vector<std::shared_ptr<Interceptor>> interceptors_;
};

}  // namespace plannora
