#pragma once
// RecordingServer: a loopback HTTP server for request-layer tests. It records every request as
// it arrived on the wire (method, path and query with their percent-encoding, body,
// Authorization) and answers each with what the test's answer function gives, so a test can
// script any backend behaviour (a 401 for one token, a refresh answer without tokens) and
// check exactly what the app sent, without depending on the stand-in backend's endpoints.
//
// Lifetime: serving from construction until stop() or destruction; after stop() the port is
// closed, so later requests fail to connect. Threading: the server runs on its own thread and
// calls the answer function there; every method is safe from any thread.
//
//   RecordingServer server;
//   server.setAnswer([](const RecordedRequest& r) {
//     return r.authorization == "Bearer fresh" ? CannedReply{} : CannedReply{.status = 401};
//   });
//   testing::NetworkStack stack(server.baseUrl());
//   ...
//   EXPECT_EQ(server.count("POST", "/auth/refresh-token"), 0);
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>

namespace plannora::testing {

struct RecordedRequest {
  std::string method;
  std::string path;   // as sent, percent-encoding kept
  std::string query;  // as sent after "?"; "" when there is none
  // The body as sent; a multipart form as one "name: value" or "name: filename (type, n bytes)"
  // line per part, in the order of the part names.
  std::string body;
  std::string authorization;
};

struct CannedReply {
  int status = 200;
  std::string body = R"({"success":true})";
  std::string contentType = "application/json";
};

class RecordingServer {
 public:
  using Answer = std::function<CannedReply(const RecordedRequest&)>;

  RecordingServer();
  ~RecordingServer();
  RecordingServer(const RecordingServer&) = delete;
  RecordingServer& operator=(const RecordingServer&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Replaces the answer function (the default answers 200 {"success":true}).
  void setAnswer(Answer answer);
  std::vector<RecordedRequest> requests() const;
  // How many requests with this method and path (as sent) arrived.
  int count(std::string_view method, std::string_view path) const;
  // The Authorization of each request with this method and path, in arrival order.
  std::vector<std::string> authorizations(std::string_view method, std::string_view path) const;
  // Closes the port; idempotent.
  void stop();

 private:
  void handle(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  Answer answer_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace plannora::testing
