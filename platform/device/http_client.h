#pragma once
// HttpClient: sends HttpRequests over libcurl and completes each on the loop.
//
// What: `co_await client.send(request)` gives an HttpResult — the response, or an HttpError
// saying how the exchange failed (time-out of connect/send/receive, a status that
// `validateStatus` rejects as badResponse, cancelled, connection error, unknown). Errors are
// values, never exceptions. The request is taken by value and only described, so the same
// request (a multipart form included) can be sent again for a retry.
//
// Cancellation: cancelling the request's CancelToken, or asio's per-operation cancellation
// (e.g. a timed-out `||` of awaitables), stops the transfer at once and completes with
// `cancelled`. A download that does not complete leaves no file behind.
//
// Lifetime: transfers run on one worker thread owned by the client. Destroying the client
// stops that thread and completes its unfinished sends as cancelled (posted to the loop, so the
// loop must outlive the client). A pending send does not touch the client after it started, so
// the client may be destroyed while sends are pending.
// Threading: construct, send and destroy on the loop; completions resume on the awaiting
// coroutine's executor (the loop). Nothing is logged; headers and bodies are never printed.
//
//   HttpClient client(io.get_executor());
//   HttpResult r = co_await client.send({.method = "GET", .url = base + "/me",
//                                        .receiveTimeout = std::chrono::seconds(30)});
#include <memory>

#include "platform/core/task.h"
#include "platform/device/http_types.h"

namespace plannora {

class CurlWorker;

class HttpClient {
 public:
  explicit HttpClient(Executor loop);
  ~HttpClient();
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;

  Task<HttpResult> send(HttpRequest request);

 private:
  Executor loop_;
  std::shared_ptr<CurlWorker> worker_;
};

}  // namespace plannora
