/*
 * Checks the refresh decision on its own with a scripted refresher, then the error hooks of the
 * background and session interceptors, and last the lookup of the registered session UI. The first
 * tests call the coroutines directly on a NetworkStack's loop, so no request has to fail over the
 * network to reach them.
 */
#include "lib/network/dio_custom_interceptors_for_bg_worker.h"

#include <gtest/gtest.h>

#include "lib/network/network_stack_testing.h"
#include "platform/core/service_locator.h"

namespace plannora {
namespace {

using testing::NetworkStack;

TEST(BackgroundRefresh, DecidesWhetherTheRequestMayBeSentAgain) {
  // Each row gives the stored pair, the token that failed and the refresher's answer, then the
  // expected result, the pair left in storage and the number of refresher calls. Rows expecting 0
  // calls must be decided from storage alone.
  struct Case {
    const char* note;
    std::string storedAccess, storedRefresh, failedToken;
    std::optional<RefreshedTokens> answer;
    bool rotateMeanwhile;
    bool expected;
    std::string accessAfter, refreshAfter;
    int refresherCalls;
  };
  const Case cases[] = {
      {"no user token", "", "r1", "a1", RefreshedTokens{"a2", "r2"}, false, false, "", "r1", 0},
      {"someone refreshed already", "a2", "r2", "a1", RefreshedTokens{"a3", "r3"}, false, true, "a2", "r2", 0},
      {"no refresh token", "a1", "", "a1", RefreshedTokens{"a2", "r2"}, false, false, "a1", "", 0},
      {"refresh failed", "a1", "r1", "a1", std::nullopt, false, false, "a1", "r1", 1},
      {"answer without tokens", "a1", "r1", "a1", RefreshedTokens{"a2", ""}, false, false, "a1", "r1", 1},
      {"the foreground rotated meanwhile", "a1", "r1", "a1", RefreshedTokens{"a2", "r2"}, true, false, "a1", "rF", 1},
      {"refreshed and saved", "a1", "r1", "a1", RefreshedTokens{"a2", "r2"}, false, true, "a2", "r2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    NetworkStack stack("http://127.0.0.1:9");
    auto& prefs = *stack.preferences;
    if (!c.storedAccess.empty()) stack.run(prefs.setAccessToken(c.storedAccess));
    if (!c.storedRefresh.empty()) stack.run(prefs.setRefreshToken(c.storedRefresh));
    int calls = 0;
    TokenRefresher refresher = [&](std::string sent) -> Task<std::optional<RefreshedTokens>> {
      ++calls;
      EXPECT_EQ(sent, c.storedRefresh);
      // Plays the foreground saving a new pair while the refresh call is under way: r1 was sent,
      // rF is found afterwards, so a2 and r2 are dropped and the result is false.
      if (c.rotateMeanwhile) co_await prefs.setRefreshToken("rF");
      co_return c.answer;
    };
    EXPECT_EQ(stack.run(refreshAccessTokenInBackground(prefs, c.failedToken, refresher)), c.expected);
    EXPECT_EQ(stack.run(prefs.getAccessToken()), c.accessAfter);
    EXPECT_EQ(stack.run(prefs.getRefreshToken()), c.refreshAfter);
    EXPECT_EQ(calls, c.refresherCalls);
  }
}

TEST(BackgroundRefresh, ARequestAlreadyRetriedIsNotRefreshedAgain) {
  NetworkStack stack("http://127.0.0.1:9");
  // The use cases are null because neither request below may get as far as a refresh.
  auto interceptor = std::make_shared<DioCustomInterceptorsForBgWorker>(
      stack.client, nullptr, nullptr, nullptr, stack.preferences);
  ApiRequest request{.path = "/user/profile"};
  request.extras.emplace(std::string(DioCustomInterceptorsForBgWorker::kRetriedExtra), true);
  HttpError unauthorized{.kind = HttpErrorKind::badResponse, .response = HttpResponse{.status = 401}};
  auto result = stack.run(interceptor->onError(request, unauthorized));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().response->status, 401);

  // This request carries no retry mark, so it is the path alone that rules out the refresh.
  ApiRequest refresh{.method = "POST", .path = "/auth/refresh-token"};
  EXPECT_FALSE(stack.run(interceptor->onError(refresh, unauthorized)));
}

// The same 403 is sent twice, first without and then with a guest session id; the error comes back
// both times, and only the guest is prompted.
TEST(SessionInterceptor, AGuestMeeting403IsAskedOnceForAnAccount) {
  NetworkStack stack("http://127.0.0.1:9");
  HttpError forbidden{.kind = HttpErrorKind::badResponse, .response = HttpResponse{.status = 403}};
  ApiRequest request{.path = "/parent/children"};
  EXPECT_FALSE(stack.run(stack.session->onError(request, forbidden)));
  stack.io.poll();
  EXPECT_EQ(stack.ui->accountPrompts, 0);  // a signed-in user sees nothing

  stack.run(stack.preferences->setGuestSessionId("guest-1"));
  EXPECT_FALSE(stack.run(stack.session->onError(request, forbidden)));
  // A loop that ran out of work is stopped, and poll() would return without running handlers until
  // it is restarted.
  if (stack.io.stopped()) stack.io.restart();
  stack.io.poll();
  EXPECT_EQ(stack.ui->accountPrompts, 1);
}

}  // namespace
}  // namespace plannora

namespace plannora {
namespace {

TEST(SessionUiHandler, NoneUntilTheShellRegistersOne) {
  // The locator is shared by the whole process, so it is emptied before the test and again after
  // it to keep registrations from leaking between tests.
  sl().reset();
  EXPECT_EQ(registeredSessionUi(), nullptr);
  auto ui = std::make_shared<testing::RecordingSessionUi>();
  sl().registerSingleton<SessionUiHandler>(ui);
  EXPECT_EQ(registeredSessionUi(), ui);
  sl().reset();
}

}  // namespace
}  // namespace plannora
