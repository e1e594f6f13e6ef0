// RunningBackendTest: a fixture that runs plannora-backend on a free port of this process, with
// its test hooks, a fresh database in a temporary folder and a client pointed at it; route tests
// derive from it and talk HTTP as the app does.
//
// Derived fixtures call RunningBackendTest::SetUp() first and stop on a fatal failure:
//   void SetUp() override {
//     RunningBackendTest::SetUp();
//     if (HasFatalFailure()) return;
//     setClock("2026-03-10T09:00:00Z");
//     headers_ = guest("g-chat", "Europe/London");
//   }
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/json.hpp>

#include <memory>
#include <string>
#include <thread>

#include "backend/backend_server.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {

class RunningBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerOptions options;
    options.port = 0;
    options.dbPath = (dir_.path() / "backend.db").string();
    options.testHooks = true;
    server_ = std::make_unique<BackendServer>(options);
    const int port = server_->bind();
    ASSERT_GT(port, 0);
    port_ = port;
    thread_ = std::thread([this] { server_->run(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
  }
  void TearDown() override {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
  }

  // Sets the backend's clock (an ISO instant such as "2026-03-10T09:00:00Z").
  void setClock(const std::string& now) {
    auto res = client_->Post("/__test/clock", R"({"now":")" + now + R"("})", "application/json");
    ASSERT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
  }

  // Starts a guest session and answers the headers that sign its requests in (with the time zone
  // header when one is given); empty headers and a test failure when the backend refuses.
  httplib::Headers guest(const std::string& guestSessionId, const std::string& timeZone = "") {
    boost::json::object request{{"guestSessionId", guestSessionId}};
    auto res = client_->Post("/guest/session", boost::json::serialize(request), "application/json");
    if (!res || res->status != 200) {
      ADD_FAILURE() << "guest session refused: " << (res ? res->body : "no answer");
      return {};
    }
    const boost::json::value body = boost::json::parse(res->body);
    httplib::Headers headers{
        {"Authorization", "Bearer " + std::string(body.at("data").at("accessToken").as_string())}};
    if (!timeZone.empty()) headers.emplace("Time-Zone", timeZone);
    return headers;
  }

  TempDataDir dir_;
  std::unique_ptr<BackendServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::unique_ptr<httplib::Client> client_;
  httplib::Headers headers_;
};

}  // namespace plannora
