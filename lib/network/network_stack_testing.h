#pragma once
// Test fixtures of the network layer: the real stand-in backend in this process on a loopback
// port (test hooks on, a temporary database), a small echo server for uploads and downloads,
// and the whole foreground stack (stores, cache, client, interceptors, wrapper, repository)
// over them.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <httplib.h>

#include "backend/backend_server.h"
#include "lib/services/client_setup.h"
#include "lib/network/dio_wrapper.h"
#include "lib/network/one_shot.h"
#include "lib/services/global_repository.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "platform/device/connectivity_monitor.h"
#include "platform/device/http_client.h"
#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::testing {

// plannora-backend in this process: port 0, --test-hooks, a database in a temp directory.
class InProcessBackend {
 public:
  InProcessBackend();
  ~InProcessBackend();
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  TempDataDir dir_;
  std::unique_ptr<BackendServer> server_;
  std::thread thread_;
  int port_ = -1;
};

// Answers "/echo-upload" (multipart: the parts as JSON), "/exports" (PDF bytes, or an empty
// body when the query has type=empty) and "/echo-query" (the query as JSON).
class EchoServer {
 public:
  EchoServer();
  ~EchoServer();
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  static const std::string& pdfBytes();

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
};

class FixedTimeZoneService final : public ITimeZoneService {
 public:
  Task<void> initializeTimeZones() override { co_return; }
  std::string getCurrentTimeZone() override { return "Europe/Berlin"; }
  Task<std::string> getCurrentTimeZoneAwaitingRefresh() override { co_return "Europe/Berlin"; }
};

// Records what the interceptor asks of the screens. "OK" is tapped at once, or, with
// holdDialog, when the test calls tapOk(); the account prompt is answered "Not Now" at once,
// or, with holdPrompt, when the test calls answerPrompt().
class RecordingSessionUi final : public SessionUiHandler {
 public:
  bool screen = true;
  bool holdDialog = false;
  bool holdPrompt = false;
  std::shared_ptr<OneShot<bool>> okTapped = std::make_shared<OneShot<bool>>();
  std::shared_ptr<OneShot<bool>> promptAnswered = std::make_shared<OneShot<bool>>();
  void tapOk() { okTapped->set(true); }
  void answerPrompt() { std::exchange(promptAnswered, std::make_shared<OneShot<bool>>())->set(true); }
  int sessionDialogs = 0;
  int signInRoutes = 0;
  int accountPrompts = 0;
  std::function<void()> onSessionDialog;
  std::function<void()> onSignIn;
  bool hasCurrentScreen() const override { return screen; }
  std::optional<std::string> currentLanguageCode() const override {
    return screen ? std::optional<std::string>("de") : std::nullopt;
  }
  Task<void> showSessionExpiredDialog() override {
    ++sessionDialogs;
    if (onSessionDialog) onSessionDialog();
    if (holdDialog) co_await okTapped->wait();
  }
  Task<void> goToSignIn() override {
    ++signInRoutes;
    if (onSignIn) onSignIn();
    co_return;
  }
  Task<AccountPromptAnswer> showAccountRequiredPrompt() override {
    ++accountPrompts;
    if (holdPrompt) {
      const std::shared_ptr<OneShot<bool>> answered = promptAnswered;
      Task<bool> waiting = answered->wait();
      co_await std::move(waiting);
    }
    co_return AccountPromptAnswer::notNow;
  }
  void goToRegister() override {}
};

// Counts the requests of each "METHOD path" and keeps the Authorization of each.
class CountingInterceptor final : public Interceptor {
 public:
  Task<std::optional<HttpResult>> onRequest(ApiRequest& request) override {
    std::lock_guard lock(mutex_);
    ++counts_[request.method + " " + request.path];
    authorizations_.push_back(request.headers.get("Authorization").value_or(""));
    co_return std::nullopt;
  }
  int count(const std::string& methodAndPath) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(methodAndPath);
    return it == counts_.end() ? 0 : it->second;
  }
  std::vector<std::string> authorizations() const {
    std::lock_guard lock(mutex_);
    return authorizations_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, int> counts_;
  std::vector<std::string> authorizations_;
};

// The foreground stack over real stores in a temp directory.
struct NetworkStack {
  explicit NetworkStack(std::string baseUrl);
  ~NetworkStack();

  template <class T>
  T run(Task<T> task) {
    return runTask(io, std::move(task));
  }
  // POSTs JSON to a test hook of the backend, bypassing the app's stack.
  void hook(const std::string& path, const std::string& json);
  // Opens a guest session through the wrapper and stores its id and tokens as the app would.
  void signInAsGuest(const std::string& guestSessionId);

  boost::asio::io_context io;
  TempDataDir data;
  std::string baseUrl;
  std::shared_ptr<PreferencesStore> prefs;
  std::shared_ptr<KeychainStore> keychain;
  std::shared_ptr<ConnectivityMonitor> connectivity = std::make_shared<ConnectivityMonitor>();
  std::shared_ptr<NetworkInfoImpl> networkInfo;
  std::shared_ptr<CacheOptions> cacheOptions;
  std::shared_ptr<AppCacheManager> appCache = std::make_shared<AppCacheManager>();
  std::shared_ptr<SharedPreferenceServiceImpl> preferences;
  std::shared_ptr<HttpClient> http;
  std::shared_ptr<DioClient> client;
  std::shared_ptr<DioWrapperImpl> wrapper;
  std::shared_ptr<GlobalRepositoryImpl> repository;
  std::shared_ptr<RecordingSessionUi> ui = std::make_shared<RecordingSessionUi>();
  bool uiRegistered = true;
  std::shared_ptr<DioCustomInterceptors> session;
  std::shared_ptr<CountingInterceptor> counter = std::make_shared<CountingInterceptor>();
  std::filesystem::path documents;
};

}  // namespace plannora::testing
