/*
 * Registers fixed test routes on an HTTP server, binds a port and serves from a thread of its own
 * until destruction. The /slow handlers and the test share a mutex, a flag and a callback: a slow
 * request runs the callback, then waits for the flag. The flag must be set before the server can
 * shut down, which the destructor sees to.
 */
#include "platform/device/loopback_server_testing.h"

#include <chrono>

#include <boost/json.hpp>

namespace plannora {

namespace {

std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // unsigned char keeps bytes of 128 and up positive, so the shift stays within the table: byte
  // 175 gives 10 and 15, written "af".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

void echo(const httplib::Request& req, httplib::Response& res) {
  // An array of pairs, not an object, so a repeated key keeps each of its values.
  boost::json::array query;
  for (const auto& [key, value] : req.params) query.push_back(boost::json::array{key.c_str(), value.c_str()});
  boost::json::object reply{{"method", req.method},
                            {"query", query},
                            {"body", req.body},
                            {"contentType", req.get_header_value("Content-Type")},
                            {"custom", req.get_header_value("X-Custom")}};
  res.set_header("X-Reply", "yes");
  res.set_content(boost::json::serialize(reply), "application/json");
}

}  // namespace

const std::string& LoopbackServer::downloadBytes() {
  static const std::string bytes = [] {
    std::string s(200'000, '\0');
    // The bytes run 7, 38, 69 and so on; since 31 is odd, each run of 256 holds every byte value,
    // zero included.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 31 + 7) % 256);
    return s;
  }();
  return bytes;
}

LoopbackServer::LoopbackServer() {
  server_.Get("/echo", echo);
  server_.Post("/echo", echo);
  server_.Put("/echo", echo);
  server_.Patch("/echo", echo);
  server_.Delete("/echo", echo);
  server_.Get("/status/500", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content(R"({"message":"boom"})", "application/json");
  });
  server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such file", "text/plain");
  });
  server_.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
    boost::json::array parts;
    for (const auto& [name, part] : req.files) {
      parts.push_back(boost::json::object{{"name", part.name},
                                          {"filename", part.filename},
                                          {"contentType", part.content_type},
                                          {"contentHex", hex(part.content)}});
    }
    res.set_content(boost::json::serialize(boost::json::object{{"parts", parts}}), "application/json");
  });
  server_.Get("/download", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(downloadBytes(), "application/pdf");
  });
  server_.Get("/drip", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
      // offset counts the bytes sent so far, one per chunk. Offsets 0 to 4 send a byte and 5 ends
      // the reply, so five pauses of 80 ms follow the first byte.
      if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kDripGapMs));
      if (offset >= static_cast<std::size_t>(kDripChunks)) {
        sink.done();
      } else {
        sink.write("d", 1);
      }
      return true;
    });
  });
  auto slow = [this](const httplib::Request&, httplib::Response& res) {
    std::function<void()> onSlow;
    {
      std::lock_guard lock(mutex_);
      // Copied under the lock and called without it, since the callback may itself call
      // releaseSlowRequests(), which takes the mutex.
      onSlow = onSlow_;
    }
    if (onSlow) onSlow();
    std::unique_lock lock(mutex_);
    // The flag is not reset, so a request that comes after the release is answered at once.
    released_.wait(lock, [this] { return release_; });
    res.set_content("late", "text/plain");
  };
  server_.Get("/slow", slow);
  server_.Post("/slow", slow);

  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() is only heard once the accept loop runs; the socket already queues connections.
  while (!server_.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  // A handler still waiting on the flag would keep join() from returning.
  releaseSlowRequests();
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::setOnSlowRequest(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  onSlow_ = std::move(fn);
}

void LoopbackServer::releaseSlowRequests() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a handler between its check of the flag and its sleep cannot miss
    // the wake-up.
    release_ = true;
  }
  released_.notify_all();
}

}  // namespace plannora
