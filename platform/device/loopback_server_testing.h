#pragma once
// LoopbackServer: a cpp-httplib server on 127.0.0.1 (a free port) for HttpClient tests.
//
// Routes:
//   /echo (GET POST PUT PATCH DELETE): JSON {"method", "query": [[key, value]...], "body",
//       "contentType", "custom": the X-Custom header}; answers with header "X-Reply: yes".
//   /status/500: 500 with body {"message":"boom"}.     /missing: 404 with body "no such file".
//   /upload (POST multipart): JSON {"parts": [{"name", "filename", "contentType", "contentHex"}]}
//       (the content as lower-case hex, since it may be any bytes).
//   /download: downloadBytes() as application/pdf.
//   /drip: kDripChunks one-byte chunks "d", the server thread pausing kDripGapMs between them.
//   /slow: calls the on-slow callback (server thread), then holds the answer until
//       releaseSlowRequests() or the server stops.
// Lifetime: serving from construction to destruction. Threading: the server runs on its own
// thread; handlers run there.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

namespace plannora {

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();

  std::string url(std::string_view path) const;
  int port() const { return port_; }

  void setOnSlowRequest(std::function<void()> fn);
  void releaseSlowRequests();

  static const std::string& downloadBytes();
  static constexpr int kDripChunks = 5;
  static constexpr int kDripGapMs = 80;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;

  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::function<void()> onSlow_;
};

}  // namespace plannora
