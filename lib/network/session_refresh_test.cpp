// The session interceptor against the real stand-in backend: single-flight refresh, the
// forced logout after a rejected refresh, the bounded retry.
#include <gtest/gtest.h>

#include <chrono>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/services/storage_keys.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace {

using testing::InProcessBackend;
using testing::NetworkStack;

// Runs the loop until every task has finished, returning their results in order. `whenAllBut`
// runs once when all but one have finished.
std::vector<Result<ApiResponse>> runAll(NetworkStack& stack, std::vector<Task<Result<ApiResponse>>> tasks,
                                        std::function<void()> whenAllButOne = {}) {
  std::vector<std::optional<Result<ApiResponse>>> results(tasks.size());
  std::size_t done = 0;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    spawn(stack.io.get_executor(), std::move(tasks[i]), [&, i](std::exception_ptr e, Result<ApiResponse> r) {
      EXPECT_FALSE(e);
      results[i] = std::move(r);
      ++done;
    });
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (done < results.size() && std::chrono::steady_clock::now() < deadline) {
    if (whenAllButOne && done + 1 == results.size()) std::exchange(whenAllButOne, nullptr)();
    if (stack.io.stopped()) stack.io.restart();
    stack.io.run_one_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(done, results.size());
  std::vector<Result<ApiResponse>> out;
  for (auto& r : results) out.push_back(r.value_or(std::unexpected(CommonFailure("not finished"))));
  return out;
}

std::string stringAt(const Result<ApiResponse>& r, std::string_view key) {
  if (!r || !r->data || !r->data->is_object()) return {};
  const auto* data = r->data->as_object().if_contains("data");
  if (!data || !data->is_object()) return {};
  const auto* value = data->as_object().if_contains(key);
  return value && value->is_string() ? std::string(value->as_string()) : std::string();
}

// Opens a guest session and stores its tokens as the app would.
void startGuestSession(NetworkStack& stack) {
  boost::json::object body{{"guestSessionId", "guest-1"}, {"role", "USER"}};
  auto answer = stack.run(stack.wrapper->onPost(APIPaths::guestSession(), boost::json::value(body)));
  ASSERT_TRUE(answer) << answer.error().message();
  stack.run(stack.preferences->setGuestSessionId("guest-1"));
  stack.run(stack.preferences->setGuestAccessToken(stringAt(answer, "accessToken")));
  stack.run(stack.preferences->setGuestRefreshToken(stringAt(answer, "refreshToken")));
}

// Moves the backend's clock two hours ahead: every access token issued so far has expired.
void expireAccessTokens(NetworkStack& stack) {
  const auto later = DateTime::now().add(std::chrono::hours(2)).toUtc().toIso8601String();
  stack.hook("/__test/clock", R"({"now":")" + later + R"("})");
}

TEST(SessionRefresh, TwentyRequestsMeeting401ShareOneRefreshAndAllSucceed) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  startGuestSession(stack);
  const std::string oldToken = stack.run(stack.preferences->getGuestAccessToken());
  expireAccessTokens(stack);

  std::vector<Task<Result<ApiResponse>>> calls;
  for (int i = 0; i < 20; ++i) calls.push_back(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  auto results = runAll(stack, std::move(calls));

  for (const auto& r : results) {
    ASSERT_TRUE(r) << r.error().className() << ": " << r.error().message();
    EXPECT_EQ(r->statusCode, 200);
  }
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 1);
  const std::string newToken = stack.run(stack.preferences->getGuestAccessToken());
  EXPECT_NE(newToken, oldToken);
  const auto auths = stack.counter->authorizations();
  EXPECT_EQ(std::count(auths.begin(), auths.end(), "Bearer " + newToken), 20);
  EXPECT_FALSE(stack.session->isRefreshInFlight());
}

TEST(SessionRefresh, ARequestIsRetriedAtMostOnce) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  startGuestSession(stack);
  // The first answer and the retry's answer are both 401; the refresh itself succeeds.
  stack.hook("/__test/faults", R"({"path_prefix":"/user/profile","status":401,"count":2})");

  auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 1);
  EXPECT_EQ(stack.counter->count("GET /user/profile"), 2);
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
}

TEST(SessionRefresh, ARejectedRefreshShowsOneDialogThenClearsTheSession) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.run(stack.preferences->setAccessToken("stale-access"));
  stack.run(stack.preferences->setRefreshToken("revoked-refresh"));
  stack.preferences->setConsentGdprGiven(true);
  stack.ui->holdDialog = true;

  std::vector<Task<Result<ApiResponse>>> calls;
  for (int i = 0; i < 3; ++i) calls.push_back(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  bool tokensPresentWhileDialogShown = false;
  auto results = runAll(stack, std::move(calls), [&] {
    // Two requests got their error; the first still waits on the open dialog.
    EXPECT_EQ(stack.ui->sessionDialogs, 1);
    tokensPresentWhileDialogShown = !stack.keychain->read(storage_keys::kAccessToken).value_or(std::nullopt)->empty();
    stack.ui->tapOk();
  });

  for (const auto& r : results) {
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind(), FailureKind::dioUnAuthorized);
  }
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 1);
  EXPECT_EQ(stack.ui->sessionDialogs, 1);
  EXPECT_TRUE(tokensPresentWhileDialogShown);
  EXPECT_EQ(stack.ui->signInRoutes, 1);
  EXPECT_EQ(stack.run(stack.preferences->getAccessToken()), "");
  EXPECT_EQ(stack.run(stack.preferences->getRefreshToken()), "");
  EXPECT_EQ(stack.prefs->getBool(storage_keys::kFirstRun), false);
  EXPECT_TRUE(stack.preferences->getConsentGdprGiven());
}

TEST(SessionRefresh, WithoutAScreenTheSessionIsStillCleared) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.uiRegistered = false;
  stack.run(stack.preferences->setAccessToken("stale-access"));
  stack.run(stack.preferences->setRefreshToken("revoked-refresh"));

  auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
  EXPECT_EQ(stack.run(stack.preferences->getAccessToken()), "");
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
}

TEST(SessionRefresh, AWrongPasswordIsNotRefreshed) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  boost::json::object body{{"email", "nobody@example.com"}, {"password", "wrong-password"}};
  auto result = stack.run(stack.wrapper->onPost(APIPaths::login(), boost::json::value(body)));
  ASSERT_FALSE(result);
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 0);
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
}

TEST(SessionRefresh, RequestsCarryTheSessionHeaders) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  ApiRequest request{.path = "/x"};
  stack.run(stack.preferences->setGuestAccessToken("guest-token"));
  stack.run(stack.session->onRequest(request));
  EXPECT_EQ(request.headers.get("Authorization"), "Bearer guest-token");
  EXPECT_EQ(request.headers.get("X-Platform"), "ios");
  EXPECT_EQ(request.headers.get("Time-Zone"), "Europe/Berlin");
  EXPECT_EQ(request.headers.get("Accept-Language"), "de");

  stack.run(stack.preferences->clearGuestAccessToken());
  stack.ui->screen = false;
  ApiRequest anonymous{.path = "/x"};
  stack.run(stack.session->onRequest(anonymous));
  EXPECT_FALSE(anonymous.headers.contains("Authorization"));
  EXPECT_EQ(anonymous.headers.get("Accept-Language"), "en");
}

}  // namespace
}  // namespace plannora
