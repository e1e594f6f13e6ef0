// Token refresh across processes: the app and a background process hold the same token pair,
// and the backend ends the whole session when a refresh token is spent twice. Both refresh
// under the data directory's lock; whoever comes second finds the pair the first stored and
// spends nothing. The "other process" here is the test itself, holding the lock and storing a
// new pair the way a background process would.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/services/global_params.h"
#include "platform/core/test_loop.h"
#include "platform/device/file_lock.h"

namespace plannora {
namespace session_refresh_lock_test {
namespace {

using testing::InProcessBackend;
using testing::NetworkStack;

struct TokenPair {
  std::string access;
  std::string refresh;
};

class RefreshLockFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    boost::json::object signup{{"email", "ada@example.com"}, {"password", "correct-horse-1"}, {"first_name", "Ada"}};
    ASSERT_TRUE(stack.run(stack.wrapper->onPost(APIPaths::registerUser(), boost::json::value(signup))));
    QueryParameters query(1);
    query[0].key = "email";
    query[0].values = {"ada@example.com"};
    auto mails = stack.run(stack.wrapper->onGet(APIModel{.path = "/__test/outbox"}, query));
    ASSERT_TRUE(mails);
    const std::string code(mails->data->as_object().at("data").as_array().at(0).as_object().at("code").as_string());
    auto verified = stack.run(stack.wrapper->onPost(
        APIPaths::verifyEmailOTP(), boost::json::value(VerifyEmailParams{code, "ada@example.com"}.toJson())));
    ASSERT_TRUE(verified) << verified.error().message();
    const auto& data = verified->data->as_object().at("data").as_object();
    stack.run(stack.preferences->setAccessToken(std::string(data.at("accessToken").as_string())));
    stack.run(stack.preferences->setRefreshToken(std::string(data.at("refreshToken").as_string())));
    // Every access token issued so far expires.
    const auto later = DateTime::now().add(std::chrono::hours(2)).toUtc().toIso8601String();
    stack.hook("/__test/clock", R"({"now":")" + later + R"("})");
  }

  // What a background process does while it holds the lock: spends the stored refresh token
  // (straight at the backend, past this process's clients) and stores the new pair.
  TokenPair refreshAsAnotherProcess() {
    const std::string refresh = stack.run(stack.preferences->getRefreshToken());
    HttpRequest request{.method = "POST",
                        .url = backend.baseUrl() + "/auth/refresh-token",
                        .body = JsonBody{boost::json::serialize(boost::json::object{{"refreshToken", refresh}})}};
    auto answer = runTask(stack.io, stack.http->send(std::move(request)));
    EXPECT_TRUE(answer && answer->status == 200);
    if (!answer) return {};
    const auto body = boost::json::parse(answer->body);
    TokenPair pair{std::string(body.at("data").at("accessToken").as_string()),
                   std::string(body.at("data").at("refreshToken").as_string())};
    stack.run(stack.preferences->setAccessToken(pair.access));
    stack.run(stack.preferences->setRefreshToken(pair.refresh));
    return pair;
  }

  // Runs the loop (real I/O from the backend's thread, virtual time for the lock's retries)
  // until `done` holds.
  void runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      if (stack.io.stopped()) stack.io.restart();
      stack.io.run_one_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(done());
  }

  std::filesystem::path lockFile() const { return stack.data.path() / kTokenRefreshLockFile; }

  InProcessBackend backend;
  NetworkStack stack{backend.baseUrl()};
};

TEST_F(RefreshLockFixture, TheAppWaitsForAnotherProcessAndTakesThePairItStored) {
  auto manual = std::make_shared<ManualClock>(stack.io, 0);
  ScopedClockForTesting scoped(manual);
  auto held = FileLock::tryAcquire(lockFile());
  ASSERT_TRUE(held && *held);

  std::optional<Result<ApiResponse>> result;
  spawn(stack.io.get_executor(), stack.wrapper->onGet(APIPaths::settingAPI()),
        [&](std::exception_ptr e, Result<ApiResponse> r) {
          EXPECT_FALSE(e);
          result = std::move(r);
        });
  // The request met 401 and its refresh waits for the lock on the loop's clock.
  runUntil([&] { return stack.session->isRefreshInFlight() && manual->pendingTimers() > 0; });
  manual->advance(std::chrono::seconds(3));
  EXPECT_FALSE(result) << "still waiting while the other process holds the lock";

  const TokenPair other = refreshAsAnotherProcess();
  (*held)->release();
  manual->advance(FileLock::kRetryEvery);
  runUntil([&] { return result.has_value(); });

  ASSERT_TRUE(*result) << result->error().message();
  EXPECT_EQ((*result)->statusCode, 200);
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 0) << "the other process's pair was used";
  EXPECT_EQ(stack.counter->authorizations().back(), "Bearer " + other.access);
  EXPECT_EQ(stack.run(stack.preferences->getRefreshToken()), other.refresh);
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
}

TEST_F(RefreshLockFixture, TheBackgroundClientWaitsForTheAppAndTakesThePairItStored) {
  auto bgClient = makeBackgroundClient(stack.http, backend.baseUrl());
  auto bgWrapper = std::make_shared<DioWrapperImpl>(bgClient, std::make_shared<DioErrorHandlerImpl>(), stack.networkInfo,
                                                    nullptr, WrapperFolders{.documents = stack.documents});
  auto zones = std::make_shared<testing::FixedTimeZoneService>();
  auto bgRepository = std::make_shared<GlobalRepositoryImpl>(std::make_shared<GlobalLocalDataSourceImpl>(stack.preferences),
                                                             std::make_shared<GlobalRemoteDatasourceImpl>(bgWrapper, zones));
  installBackgroundInterceptor(*bgClient, bgClient, std::make_shared<GetAccessTokenUseCase>(bgRepository),
                               std::make_shared<RefreshTokenApiUseCase>(bgRepository), zones, stack.preferences,
                               lockFile());
  auto counter = std::make_shared<testing::CountingInterceptor>();
  bgClient->addInterceptor(counter);

  auto manual = std::make_shared<ManualClock>(stack.io, 0);
  ScopedClockForTesting scoped(manual);
  auto held = FileLock::tryAcquire(lockFile());
  ASSERT_TRUE(held && *held);
  std::optional<Result<ApiResponse>> result;
  spawn(stack.io.get_executor(), bgWrapper->onGet(APIPaths::settingAPI()), [&](std::exception_ptr e, Result<ApiResponse> r) {
    EXPECT_FALSE(e);
    result = std::move(r);
  });
  runUntil([&] { return counter->count("GET /setting") == 1 && manual->pendingTimers() > 0; });
  EXPECT_FALSE(result);

  const TokenPair other = refreshAsAnotherProcess();
  (*held)->release();
  manual->advance(FileLock::kRetryEvery);
  runUntil([&] { return result.has_value(); });

  ASSERT_TRUE(*result) << result->error().message();
  EXPECT_EQ(counter->count("POST /auth/refresh-token"), 0);
  EXPECT_EQ(counter->count("GET /setting"), 2);
  EXPECT_EQ(counter->authorizations().back(), "Bearer " + other.access);
  EXPECT_EQ(stack.run(stack.preferences->getRefreshToken()), other.refresh);
  bgClient->close();
}

TEST_F(RefreshLockFixture, AFreeLockRefreshesAtOnceAndIsLeftFree) {
  auto result = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 1);
  auto again = FileLock::tryAcquire(lockFile());
  ASSERT_TRUE(again);
  EXPECT_TRUE(*again) << "released once the new pair was stored";
}

}  // namespace
}  // namespace session_refresh_lock_test
}  // namespace plannora
