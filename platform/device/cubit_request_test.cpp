// A cubit closed while its HTTP request is in flight: closing cancels the transfer (the task
// ends while the server still holds its answer), the cubit never emits again, and it is freed
// once its cancelled task is gone. Under ASan a resume into the freed cubit would be reported.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "platform/core/cubit.h"
#include "platform/core/test_loop.h"
#include "platform/device/http_client.h"
#include "platform/device/loopback_server_testing.h"

namespace plannora {
namespace cubit_request_test {
namespace {

class ProfileCubit : public Cubit<std::string> {
 public:
  ProfileCubit(std::shared_ptr<HttpClient> http, std::string url)
      : Cubit("loading"), http_(std::move(http)), url_(std::move(url)) {}
  void load() { launch("load profile", fetch()); }

 private:
  Task<void> fetch() {
    HttpRequest request{.url = url_};
    HttpResult result = co_await http_->send(std::move(request));
    emit(result ? std::string("loaded") : "failed: " + result.error().message);
  }

  std::shared_ptr<HttpClient> http_;
  std::string url_;
};

// Runs the loop until `done` holds; the server answers on its own thread, so this waits on
// loopback I/O (bounded), never on a timer.
void runUntil(boost::asio::io_context& io, const std::function<bool()>& done) {
  auto guard = boost::asio::make_work_guard(io);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("the loop never got there");
    io.run_one_for(std::chrono::milliseconds(20));
  }
}

TEST(CubitRequest, ClosingTheCubitMidRequestCancelsItAndNothingRunsAfter) {
  LoopbackServer server;
  boost::asio::io_context io;
  ScopedClockForTesting installed(std::make_shared<ManualClock>(io, 0));
  auto http = std::make_shared<HttpClient>(io.get_executor());
  std::atomic<bool> arrived = false;
  server.setOnSlowRequest([&] { arrived = true; });  // the server holds this answer until it stops

  auto cubit = std::make_shared<ProfileCubit>(http, server.url("/slow"));
  std::weak_ptr<ProfileCubit> watch = cubit;
  std::vector<std::string> emitted;
  auto subscription = cubit->stream().listen([&](const std::string& s) { emitted.push_back(s); });
  cubit->load();
  const TaskId load = TaskScope::nextTaskId() - 1;
  runUntil(io, [&] { return arrived.load(); });

  // What the page's provider does when the page goes.
  cubit->close();
  cubit.reset();
  EXPECT_FALSE(watch.expired()) << "the in-flight task still holds the cubit";
  runUntil(io, [&] { return TaskScope::pendingTasksSince(load).empty(); });

  EXPECT_TRUE(emitted.empty()) << emitted.front();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace cubit_request_test
}  // namespace plannora
