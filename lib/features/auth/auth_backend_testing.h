#pragma once
// Test fixtures of the account screens: plannora-backend in this process on a loopback port
// (test hooks on, a database in a temp directory), with a reader of the codes it mailed.
//
//   testing::AuthBackend backend;
//   testing::AppServices services(tester.executor(), backend.baseUrl());
//   std::string code = backend.lastCodeSentTo("ada@example.com");
//
// Lifetime: serving from construction to destruction. Threading: the server runs on its own
// thread; lastCodeSentTo() blocks the caller on a loopback request (bounded by its timeout).
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <boost/json/parse.hpp>
#include <httplib.h>

#include "backend/backend_server.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::testing {

class AuthBackend {
 public:
  AuthBackend() {
    ServerOptions options;
    options.port = 0;
    options.dbPath = (dir_.path() / "backend.db").string();
    options.testHooks = true;
    server_ = std::make_unique<BackendServer>(options);
    port_ = server_->bind();
    if (port_ < 0) throw std::runtime_error("backend could not bind");
    thread_ = std::thread([this] { server_->run(); });
  }
  ~AuthBackend() {
    server_->stop();
    thread_.join();
  }
  AuthBackend(const AuthBackend&) = delete;
  AuthBackend& operator=(const AuthBackend&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // The newest code mailed to `email` ("" when none).
  std::string lastCodeSentTo(const std::string& email) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    auto answer = client.Get("/__test/outbox", httplib::Params{{"email", email}}, httplib::Headers{});
    if (!answer || answer->status != 200) return {};
    // Kept in a named value: a reference into the parsed temporary would dangle.
    const boost::json::value parsed = boost::json::parse(answer->body);
    const auto& mails = parsed.as_object().at("data").as_array();
    if (mails.empty()) return {};
    return std::string(mails.back().as_object().at("code").as_string());
  }

  // POSTs JSON to the backend without the app (sign-ups that a test needs as a given).
  int post(const std::string& path, const std::string& json) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    auto answer = client.Post(path, json, "application/json");
    return answer ? answer->status : -1;
  }

  // Creates a verified e-mail account through the backend's own endpoints.
  void createVerifiedAccount(const std::string& email, const std::string& password, const std::string& role = "USER") {
    post("/auth/signup", R"({"type":"email","first_name":"Ada","last_name":"Lovelace","email":")" + email +
                             R"(","password":")" + password + R"(","role":")" + role + R"("})");
    post("/auth/verify-otp/email", R"({"otp":")" + lastCodeSentTo(email) + R"(","email":")" + email + R"("})");
  }

 private:
  TempDataDir dir_;
  std::unique_ptr<BackendServer> server_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace plannora::testing
