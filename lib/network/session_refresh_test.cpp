// The session interceptor against the real stand-in backend: single-flight refresh, the
// forced logout after a rejected refresh, the bounded retry.
#include <gtest/gtest.h>

#include <chrono>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/network/session_state.h"
#include "lib/services/global_params.h"
#include "platform/core/log.h"
#include "lib/services/storage_keys.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace session_refresh_test {
namespace {

using testing::InProcessBackend;
using testing::NetworkStack;

// Runs the loop until every task has finished, returning their results in order. `whenAllBut`
// runs once when all but one have finished.
std::vector<Result<ApiResponse>> runAll(NetworkStack& stack, std::vector<Task<Result<ApiResponse>>> tasks,
                                        std::function<void()> whenAllButOne = {}) {
  // One slot per task, filled by index, because the tasks may finish in a different order from the
  // one they were given in.
  std::vector<std::optional<Result<ApiResponse>>> results(tasks.size());
  std::size_t done = 0;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // The index is captured by value since the loop changes it; the rest is captured by reference
    // and lives in this frame, which keeps running the loop until all tasks are done or the
    // deadline passes.
    spawn(stack.io.get_executor(), std::move(tasks[i]), [&, i](std::exception_ptr e, Result<ApiResponse> r) {
      EXPECT_FALSE(e);
      results[i] = std::move(r);
      ++done;
    });
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (done < results.size() && std::chrono::steady_clock::now() < deadline) {
    // The exchange empties the function before calling it, so it runs a single time even though
    // the condition may hold for many rounds. With three tasks it fires at done == 2; with a
    // single task it would fire before the first handler runs.
    if (whenAllButOne && done + 1 == results.size()) std::exchange(whenAllButOne, nullptr)();
    // An io_context that ran out of work stays stopped, and run_one_for would return at once
    // without running anything until restart() is called.
    if (stack.io.stopped()) stack.io.restart();
    // Waiting in slices of 100 ms lets the loop look at the deadline again, so a task that hangs
    // fails the test after about a minute instead of blocking it.
    stack.io.run_one_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(done, results.size());
  std::vector<Result<ApiResponse>> out;
  // A slot still empty after the deadline becomes a failure, so the result always has as many
  // entries as there were tasks.
  for (auto& r : results) out.push_back(r.value_or(std::unexpected(CommonFailure("not finished"))));
  return out;
}

// Reads a string from the "data" object of an answer. A failed result, a missing key or a value of
// another type all give "", so callers can compare the result without checking each level.
std::string stringAt(const Result<ApiResponse>& r, std::string_view key) {
  if (!r || !r->data || !r->data->is_object()) return {};
  const auto* data = r->data->as_object().if_contains("data");
  if (!data || !data->is_object()) return {};
  const auto* value = data->as_object().if_contains(key);
  return value && value->is_string() ? std::string(value->as_string()) : std::string();
}

// Moves the backend's clock two hours ahead: every access token issued so far has expired.
void expireAccessTokens(NetworkStack& stack) {
  // The time is sent as UTC text. Only the backend's clock moves; the app's own clock stays, so
  // the app learns of the expiry from a 401 and not from its own time.
  const auto later = DateTime::now().add(std::chrono::hours(2)).toUtc().toIso8601String();
  stack.hook("/__test/clock", R"({"now":")" + later + R"("})");
}

// All twenty calls start with the same expired token. The first 401 starts a refresh and the
// others have to join it or pick up its result, which is why one refresh request is expected in
// total.
TEST(SessionRefresh, TwentyRequestsMeeting401ShareOneRefreshAndAllSucceed) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-1");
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
  // Each of the twenty calls is sent once with the new token, on its retry. A count above 20 would
  // mean repeated retries, a lower one that some call never got the new token.
  EXPECT_EQ(std::count(auths.begin(), auths.end(), "Bearer " + newToken), 20);
  // The in-flight state has to be gone afterwards, or a later 401 would wait on a refresh that is
  // already over.
  EXPECT_FALSE(stack.session->isRefreshInFlight());
}

// Signs up, verifies the e-mail with the code from the backend's outbox and stores the user's
// tokens as the sign-in flow would.
void signInAsUser(NetworkStack& stack) {
  // The order matters: the sign-up makes the backend send the code, the outbox gives it to the
  // test, and only the verification returns the token pair. The ASSERT macros return from the
  // enclosing function, so this helper has to return void.
  boost::json::object signup{{"email", "ada@example.com"}, {"password", "correct-horse-1"}, {"first_name", "Ada"}};
  ASSERT_TRUE(stack.run(stack.wrapper->onPost(APIPaths::registerUser(), boost::json::value(signup))));
  QueryParameters query(1);
  query[0].key = "email";
  query[0].values = {"ada@example.com"};
  auto mails = stack.run(stack.wrapper->onGet(APIModel{.path = "/__test/outbox"}, query));
  ASSERT_TRUE(mails);
  // Each test starts its own backend, so the first mail for this address is the one from the
  // sign-up above.
  const std::string code(mails->data->as_object().at("data").as_array().at(0).as_object().at("code").as_string());
  auto verified = stack.run(stack.wrapper->onPost(APIPaths::verifyEmailOTP(),
                                                  boost::json::value(VerifyEmailParams{code, "ada@example.com"}.toJson())));
  ASSERT_TRUE(verified) << verified.error().message();
  stack.run(stack.preferences->setAccessToken(stringAt(verified, "accessToken")));
  stack.run(stack.preferences->setRefreshToken(stringAt(verified, "refreshToken")));
}

// Checks which keys the refreshed pair goes to. The user's refresh token must change while the
// guest's access token stays empty, so a refresh cannot turn a user session into a guest one.
TEST(SessionRefresh, AUsersNewPairIsSavedUnderTheUserKeys) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  signInAsUser(stack);
  const std::string oldRefresh = stack.run(stack.preferences->getRefreshToken());
  expireAccessTokens(stack);

  std::vector<Task<Result<ApiResponse>>> calls;
  for (int i = 0; i < 5; ++i) calls.push_back(stack.wrapper->onGet(APIPaths::settingAPI()));
  for (const auto& r : runAll(stack, std::move(calls))) ASSERT_TRUE(r) << r.error().message();

  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 1);
  EXPECT_NE(stack.run(stack.preferences->getRefreshToken()), oldRefresh);
  EXPECT_EQ(stack.run(stack.preferences->getGuestAccessToken()), "");
}

// Builds the background client by hand on the same HTTP client and preferences as the stack, but
// with its own wrapper, repository and interceptor. Both sides therefore share the stored tokens,
// while requests of the background client are counted separately.
TEST(SessionRefresh, TheBackgroundClientRefreshesOnceAndNeverTouchesTheCache) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  signInAsUser(stack);
  expireAccessTokens(stack);

  auto bgClient = makeBackgroundClient(stack.http, backend.baseUrl());
  auto bgWrapper = std::make_shared<DioWrapperImpl>(bgClient, std::make_shared<DioErrorHandlerImpl>(), stack.networkInfo,
                                                    nullptr, WrapperFolders{.documents = stack.documents});
  auto bgRepository = std::make_shared<GlobalRepositoryImpl>(
      std::make_shared<GlobalLocalDataSourceImpl>(stack.preferences),
      std::make_shared<GlobalRemoteDatasourceImpl>(bgWrapper, std::make_shared<testing::FixedTimeZoneService>()));
  installBackgroundInterceptor(*bgClient, bgClient, std::make_shared<GetAccessTokenUseCase>(bgRepository),
                               std::make_shared<RefreshTokenApiUseCase>(bgRepository),
                               std::make_shared<testing::FixedTimeZoneService>(), stack.preferences);
  // The stack's counter belongs to the other client, so this client needs its own to show what it
  // sends.
  auto counter = std::make_shared<testing::CountingInterceptor>();
  bgClient->addInterceptor(counter);

  // Both values are taken after the sign-in and before the background request, so a difference
  // later can only come from that request.
  const std::string oldAccess = stack.run(stack.preferences->getAccessToken());
  const std::size_t storedBefore = stack.cacheOptions->store->size();
  auto answer = stack.run(bgWrapper->onGet(APIPaths::settingAPI()));
  ASSERT_TRUE(answer) << answer.error().message();
  EXPECT_EQ(counter->count("POST /auth/refresh-token"), 1);
  // One send that met the 401 and one retry with the new token.
  EXPECT_EQ(counter->count("GET /setting"), 2);
  EXPECT_NE(stack.run(stack.preferences->getAccessToken()), oldAccess);
  // A successful GET through this client adds nothing to the shared store.
  EXPECT_EQ(stack.cacheOptions->store->size(), storedBefore);

  stack.connectivity->setOnline(false);
  // Runs the handlers that are ready without blocking, so that a connectivity change posted to the
  // loop is delivered before the next request.
  stack.io.poll();
  auto offline = stack.run(bgWrapper->onGet(APIPaths::settingAPI()));
  ASSERT_FALSE(offline);
  // The same GET succeeded a moment ago, yet offline it fails with NetworkFailure instead of being
  // answered from a stored copy.
  EXPECT_EQ(offline.error(), NetworkFailure());
  bgClient->close();
}

// Guards against an endless cycle of 401, refresh and retry.
TEST(SessionRefresh, ARequestIsRetriedAtMostOnce) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-1");
  // The first answer and the retry's answer are both 401; the refresh itself succeeds.
  stack.hook("/__test/faults", R"({"path_prefix":"/user/profile","status":401,"count":2})");

  auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 1);
  // The two faults are used up by the first send and the retry. A third send would get past them
  // and succeed, so the failure above also shows that the client stopped in time.
  EXPECT_EQ(stack.counter->count("GET /user/profile"), 2);
  // The refresh itself worked, so the session is still good: the second 401 goes to the caller and
  // nobody is signed out.
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
}

// Three calls share one refresh that the backend refuses. One of them takes the session through
// the dialog, and the clearing must come after the user's tap, not before.
TEST(SessionRefresh, ARejectedRefreshShowsOneDialogThenClearsTheSession) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.run(stack.preferences->setAccessToken("stale-access"));
  stack.run(stack.preferences->setRefreshToken("revoked-refresh"));
  stack.preferences->setConsentGdprGiven(true);
  // The dialog stays open until tapOk(), which gives the test a moment to look at the state in
  // between.
  stack.ui->holdDialog = true;

  std::vector<Task<Result<ApiResponse>>> calls;
  for (int i = 0; i < 3; ++i) calls.push_back(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  bool tokensPresentWhileDialogShown = false;
  auto results = runAll(stack, std::move(calls), [&] {
    // Two requests got their error; the first still waits on the open dialog.
    EXPECT_EQ(stack.ui->sessionDialogs, 1);
    // Reads the keychain directly, so the check sees what is stored and not a value the
    // preferences might hold in memory. The tokens must still be there while the dialog is open.
    tokensPresentWhileDialogShown = !stack.keychain->read(storage_keys::kAccessToken).value_or(std::nullopt)->empty();
    // Without this tap the first call would never finish and runAll would run into its deadline.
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
  // Clearing the session must not put the app back into its first-run state, nor drop the consent
  // given before: that choice is not part of the session.
  EXPECT_EQ(stack.prefs->getBool(storage_keys::kFirstRun), false);
  EXPECT_TRUE(stack.preferences->getConsentGdprGiven());
}

// With no UI registered there is nobody to tap a dialog, so the rejected refresh has to clear the
// tokens without waiting for one.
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

// A refresh that fails because the server is unavailable says nothing about the refresh token, so
// unlike a rejected one it must leave the session alone. The test also collects the log to check
// that no token gets into it.
TEST(SessionRefresh, AFailedRefreshKeepsTheSessionAndLogsNoToken) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-1");
  const std::string access = stack.run(stack.preferences->getGuestAccessToken());
  const std::string refresh = stack.run(stack.preferences->getGuestRefreshToken());
  expireAccessTokens(stack);
  // The fault hits the refresh path only; the profile request still gets its 401 from the expired
  // token.
  stack.hook("/__test/faults", R"({"path_prefix":"/auth/refresh-token","status":503})");
  std::vector<std::string> lines;
  log::setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });

  auto failed = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  auto mended = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  // The sink refers to the local vector and an ASSERT may leave the test early, so it is removed
  // before the first one.
  log::setLogSinkForTesting({});

  ASSERT_FALSE(failed);
  // The caller sees its own 401 and not the 503 of the refresh behind it.
  EXPECT_EQ(failed.error().kind(), FailureKind::dioUnAuthorized);
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
  ASSERT_TRUE(mended) << mended.error().message();  // the next request refreshes normally
  // The expected line is matched whole: it names the path and the failure, which is enough to
  // trace the cause without any token.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "[session] kept: refresh failed on /user/profile (ServiceUnavailableFailure: Server not "
                      "available (503))"),
            lines.end());
  // The second call stored this token, so the search below covers the old pair as well as the one
  // issued while the log was being collected.
  const std::string newAccess = stack.run(stack.preferences->getGuestAccessToken());
  for (const auto& line : lines) {
    for (const auto& secret : {access, refresh, newAccess}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

// During a sign-out a 401 is to be expected. Refreshing or showing the session dialog would get in
// the way of the sign-out already running, so the error goes straight to the caller.
TEST(SessionRefresh, A401DuringTheUsersOwnSignOutIsPassedOn) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.run(stack.preferences->setAccessToken("stale-access"));
  stack.run(stack.preferences->setRefreshToken("revoked-refresh"));
  setLoggingOut(true);
  auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  // The flag is not part of the stack and would outlive this test, so it is reset before an ASSERT
  // can return early.
  setLoggingOut(false);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 0);
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
  // The interceptor leaves the tokens in place here; removing them is up to the sign-out itself.
  EXPECT_EQ(stack.run(stack.preferences->getAccessToken()), "stale-access");
}

// A refused login is an answer about the password, not about an expired session, so it must reach
// the caller without a refresh attempt or a session dialog.
TEST(SessionRefresh, AWrongPasswordIsNotRefreshed) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  boost::json::object body{{"email", "nobody@example.com"}, {"password", "wrong-password"}};
  auto result = stack.run(stack.wrapper->onPost(APIPaths::login(), boost::json::value(body)));
  ASSERT_FALSE(result);
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 0);
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
}

// Calls the interceptor's onRequest directly on a request that is never sent, so the headers can
// be read as the interceptor left them.
TEST(SessionRefresh, RequestsCarryTheSessionHeaders) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  ApiRequest request{.path = "/x"};
  stack.run(stack.preferences->setGuestAccessToken("guest-token"));
  // Only a guest token is stored at this point, so it is the one used for Authorization.
  stack.run(stack.session->onRequest(request));
  EXPECT_EQ(request.headers.get("Authorization"), "Bearer guest-token");
  EXPECT_EQ(request.headers.get("X-Platform"), "ios");
  EXPECT_EQ(request.headers.get("Time-Zone"), "Europe/Berlin");
  EXPECT_EQ(request.headers.get("Accept-Language"), "de");

  stack.run(stack.preferences->clearGuestAccessToken());
  // With no screen the language falls back from "de" to "en".
  stack.ui->screen = false;
  ApiRequest anonymous{.path = "/x"};
  stack.run(stack.session->onRequest(anonymous));
  // Without a token the header is left out altogether rather than sent as "Bearer " with nothing
  // after it.
  EXPECT_FALSE(anonymous.headers.contains("Authorization"));
  EXPECT_EQ(anonymous.headers.get("Accept-Language"), "en");
}

}  // namespace
}  // namespace session_refresh_test
}  // namespace plannora
