// Two processes over one data folder refresh the session at the same moment: two
// `plannora-host --background` widget refreshes start together after the access token expired.
// The backend ends the whole session when a refresh token comes back a second time, so if both
// spent the stored refresh token the student would be signed out and both runs would fail. The
// refresh lock in the data folder makes them take turns: one spends the token, the other finds
// the new pair in the keychain.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "platform/device/keychain_store.h"
#include "platform/device/temp_data_dir.h"
#include "backend_test_server.h"

namespace plannora::testing {
namespace token_refresh_process_test {
namespace {

constexpr const char* kWidgetRefresh = "com.plannora.app.WidgetRefresh";

// A background run started without waiting for it; finish() collects its output and status.
class StartedRun {
 public:
  StartedRun(const std::filesystem::path& dataDir, int backendPort) {
    const char* buildDir = std::getenv("PLANNORA_BUILD_DIR");
    const std::string host = std::string(buildDir ? buildDir : ".") + "/host/plannora-host";
    const std::string command = "'" + host + "' --background " + kWidgetRefresh + " --data-dir '" + dataDir.string() +
                                "' --backend http://127.0.0.1:" + std::to_string(backendPort) + " 2>&1";
    pipe_ = popen(command.c_str(), "r");
  }
  ~StartedRun() {
    if (pipe_) pclose(pipe_);
  }
  StartedRun(const StartedRun&) = delete;
  StartedRun& operator=(const StartedRun&) = delete;

  int finish() {
    if (!pipe_) return -1;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe_)) output.append(buffer.data(), n);
    return pclose(std::exchange(pipe_, nullptr));
  }
  std::string output;

 private:
  FILE* pipe_ = nullptr;
};

TEST(TokenRefreshAcrossProcesses, TwoProcessesRefreshingAtOnceSpendOneRefreshToken) {
  BackendProcess server;
  TempDataDir dir;
  server.setClock("2025-03-10T09:00:00Z");
  const auto [access, refresh] = server.signUp("student@example.com");
  {
    auto keychain = std::move(*KeychainStore::open(dir.dataDir().keychainFile()));
    ASSERT_TRUE(keychain->write("__access_token__", access));
    ASSERT_TRUE(keychain->write("__refresh_token__", refresh));
  }
  server.setClock("2025-03-10T13:00:00Z");  // the access token has expired; the refresh token has not
  ASSERT_EQ(server.call("GET", "/user/profile", "", access).status, 401);

  StartedRun first(dir.path(), server.port());
  StartedRun second(dir.path(), server.port());
  const int firstStatus = first.finish();
  const int secondStatus = second.finish();

  for (const StartedRun* run : {&first, &second}) {
    EXPECT_NE(run->output.find("Widget refresh completed successfully"), std::string::npos) << run->output;
    EXPECT_EQ(run->output.find(refresh), std::string::npos) << "no token in the output";
  }
  EXPECT_EQ(firstStatus, 0) << first.output;
  EXPECT_EQ(secondStatus, 0) << second.output;

  auto keychain = std::move(*KeychainStore::open(dir.dataDir().keychainFile()));
  const std::string storedAccess = keychain->read("__access_token__").value().value_or("");
  const std::string storedRefresh = keychain->read("__refresh_token__").value().value_or("");
  EXPECT_NE(storedRefresh, refresh) << "the pair was rotated";
  // A second spend of the first refresh token would have ended the session: the stored pair
  // still works.
  EXPECT_EQ(server.call("GET", "/user/profile", "", storedAccess).status, 200);
  const auto renewed =
      server.send("POST", "/auth/refresh-token", boost::json::object{{"refreshToken", storedRefresh}});
  EXPECT_EQ(renewed.status, 200) << boost::json::serialize(renewed.body);
}

}  // namespace
}  // namespace token_refresh_process_test
}  // namespace plannora::testing
