// The mocked endpoint, the cache version check and the log lines of the wrapper.
#include <gtest/gtest.h>

#include <fstream>

#include "lib/network/api_paths.h"
#include "lib/services/client_setup.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/storage_keys.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace mock_response_test {
namespace {

// The delay runs on a ManualClock installed for this scope, so the three seconds pass by advance()
// and the test does not really wait.
TEST(DioWrapperMock, TheAudioListAnswersAfterThreeSecondsFromItsAssetEvenOffline) {
  boost::asio::io_context io;
  auto clock = std::make_shared<ManualClock>(io, 0);
  ScopedClockForTesting scoped(clock);
  TempDataDir dir;
  std::filesystem::create_directories(dir.path() / "assets/mock_json");
  // The temporary stream closes at the end of this statement, so the asset is fully written before
  // the wrapper reads it.
  std::ofstream(dir.path() / "assets/mock_json/getAudioList.json") << R"({"data":[{"name":"Rain"}]})";
  auto monitor = std::make_shared<ConnectivityMonitor>();
  monitor->setOnline(false);
  // No client is needed: a mocked endpoint never reaches the network.
  DioWrapperImpl wrapper(nullptr, std::make_shared<DioErrorHandlerImpl>(),
                         std::make_shared<NetworkInfoImpl>(io.get_executor(), monitor), nullptr,
                         WrapperFolders{.assets = dir.path()});
  // Stays empty until the spawned call completes, which lets the checks below tell "not finished
  // yet" from "finished with a failure".
  std::optional<Result<ApiResponse>> result;
  spawn(io.get_executor(), wrapper.onGet(APIPaths::getAudioList()),
        [&](std::exception_ptr, Result<ApiResponse> r) { result = std::move(r); });
  // One millisecond short of the delay: at 2999 ms nothing may have arrived, and the next step to
  // 3000 ms must deliver the answer.
  clock->advance(std::chrono::milliseconds(2999));
  EXPECT_FALSE(result);
  clock->advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(result && *result);
  EXPECT_EQ((*result)->statusCode, 200);
  EXPECT_EQ(json::encode(*(*result)->data), R"({"data":[{"name":"Rain"}]})");
}

TEST(ResponseCache, ANewBuildStartsEmptyAndTheSameBuildKeepsIt) {
  TempDataDir dir;
  auto prefs = std::move(*PreferencesStore::open(dir.dataDir().preferencesFile()));
  auto options = getCacheOptions(dir.path() / "tmp", [] { return std::string("user:1"); });
  ASSERT_TRUE(options->store->put("user:1", "GET http://h/setting", {.status = 200, .body = "{}"}));
  // The fresh preferences hold no version yet, which counts as a change: the entry goes and "1.0.0
  // (1)" is stored. The second call finds the same text and keeps the new entry; "1.0.1 (2)"
  // differs and empties the store again.
  clearCacheIfVersionChanged(*prefs, *options->store, "1.0.0 (1)");
  EXPECT_EQ(options->store->size(), 0u);
  EXPECT_EQ(prefs->getString(storage_keys::kApiCacheVersion), "1.0.0 (1)");
  ASSERT_TRUE(options->store->put("user:1", "GET http://h/setting", {.status = 200, .body = "{}"}));
  clearCacheIfVersionChanged(*prefs, *options->store, "1.0.0 (1)");
  EXPECT_EQ(options->store->size(), 1u);
  clearCacheIfVersionChanged(*prefs, *options->store, "1.0.1 (2)");
  EXPECT_EQ(options->store->size(), 0u);
}

TEST(ResponseCache, EntriesOlderThanSevenDaysAreNotServed) {
  boost::asio::io_context io;
  auto clock = std::make_shared<ManualClock>(io, 1'000'000'000'000);
  ScopedClockForTesting scoped(clock);
  TempDataDir dir;
  auto store = *ResponseCacheStore::open(dir.path() / "cache.sqlite");
  ASSERT_TRUE(store->put("", "k", {.status = 200, .body = "x"}));
  // The age limit is passed in microseconds: 7 * 24 hours give 604,800,000,000.
  const std::int64_t week = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::hours(24 * 7)).count();
  clock->advance(std::chrono::hours(24 * 7));
  // The limit is inclusive: an entry exactly seven days old is still served, and one second more
  // makes it too old.
  EXPECT_TRUE(store->get("", "k", week));
  clock->advance(std::chrono::seconds(1));
  EXPECT_FALSE(store->get("", "k", week));
  // The entry is a week and a second old, well within two weeks, so age cannot explain this miss:
  // it was stored under the empty identity, not "other".
  EXPECT_FALSE(store->get("other", "k", week * 2));
}

}  // namespace
}  // namespace mock_response_test
}  // namespace plannora
