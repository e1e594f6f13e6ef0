/*
 * Checks when a background request may be sent again after a 401, at three depths: the decision
 * function with a scripted refresher, onError called directly, and a whole background client
 * against a recording server. BackgroundStack shares the token store of a NetworkStack, so tokens
 * set through the foreground stack are the ones the background client sends and replaces. The last
 * tests turn to the foreground side: the account prompt for a guest and the lookup of the
 * registered session screen handler.
 */
#include "lib/services/dio_custom_interceptors_for_bg_worker.h"

#include <gtest/gtest.h>

#include <atomic>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "platform/core/service_locator.h"

namespace plannora {
namespace dio_custom_interceptors_for_bg_worker_test {
namespace {

using testing::CannedReply;
using testing::NetworkStack;
using testing::RecordedRequest;
using testing::RecordingServer;

// Each row gives the stored pair, the refused token and the refresher's answer, then the expected
// verdict, the pair left in the store and the number of refresher calls.
TEST(BackgroundRefresh, DecidesWhetherTheRequestMayBeSentAgain) {
  struct Case {
    const char* note;
    std::string storedAccess, storedRefresh, failedToken;
    std::optional<RefreshedTokens> answer;
    // When set, the refresher stores "rF" before it answers, as if the foreground had saved its
    // own pair during the call.
    bool rotateMeanwhile;
    bool expected;
    std::string accessAfter, refreshAfter;
    // Zero means that the decision fell before a refresh token was spent; one means that the
    // answer itself was judged.
    int refresherCalls;
  };
  // In the second row "a2" is stored while "a1" was refused, so the verdict is true and the
  // offered "a3" is never asked for. In the rotated row "r1" was sent but "rF" is found
  // afterwards, so neither "a2" nor "r2" is saved.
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
    // A new stack for each row keeps the tokens of one case out of the next. No request is sent,
    // so nothing has to listen at the base URL.
    NetworkStack stack("http://127.0.0.1:9");
    auto& prefs = *stack.preferences;
    // An empty string in the table stands for a token that was never stored.
    if (!c.storedAccess.empty()) stack.run(prefs.setAccessToken(c.storedAccess));
    if (!c.storedRefresh.empty()) stack.run(prefs.setRefreshToken(c.storedRefresh));
    int calls = 0;
    TokenRefresher refresher = [&](std::string sent) -> Task<std::optional<RefreshedTokens>> {
      ++calls;
      EXPECT_EQ(sent, c.storedRefresh);
      if (c.rotateMeanwhile) co_await prefs.setRefreshToken("rF");
      co_return c.answer;
    };
    EXPECT_EQ(stack.run(refreshAccessTokenInBackground(stack.preferences, c.failedToken, refresher)), c.expected);
    EXPECT_EQ(stack.run(prefs.getAccessToken()), c.accessAfter);
    EXPECT_EQ(stack.run(prefs.getRefreshToken()), c.refreshAfter);
    EXPECT_EQ(calls, c.refresherCalls);
  }
}

TEST(BackgroundRefresh, ARequestAlreadyRetriedIsNotRefreshedAgain) {
  NetworkStack stack("http://127.0.0.1:9");
  // The use cases and the time zone service may be null here, since onError returns at its first
  // check for both requests below.
  auto interceptor = std::make_shared<DioCustomInterceptorsForBgWorker>(
      stack.client, nullptr, nullptr, nullptr, stack.preferences);
  ApiRequest request{.path = "/user/profile"};
  request.extras.emplace(std::string(DioCustomInterceptorsForBgWorker::kRetriedExtra), true);
  HttpError unauthorized{.kind = HttpErrorKind::badResponse, .response = HttpResponse{.status = 401}};
  auto result = stack.run(interceptor->onError(request, unauthorized));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().response->status, 401);

  // The refresh call itself carries no retry mark; its path alone keeps it from starting another
  // refresh.
  ApiRequest refresh{.method = "POST", .path = "/auth/refresh-token"};
  EXPECT_FALSE(stack.run(interceptor->onError(refresh, unauthorized)));
}

// The background context's own stack over the foreground stack's stores: a client with only
// the background interceptor and a wrapper without cache options.
struct BackgroundStack {
  std::shared_ptr<DioClient> client;
  std::shared_ptr<DioWrapperImpl> wrapper;

  explicit BackgroundStack(NetworkStack& stack) {
    client = makeBackgroundClient(stack.http, stack.baseUrl);
    wrapper = std::make_shared<DioWrapperImpl>(client, std::make_shared<DioErrorHandlerImpl>(), stack.networkInfo,
                                               nullptr, WrapperFolders{.documents = stack.documents});
    auto zones = std::make_shared<testing::FixedTimeZoneService>();
    // The repository sends through this same wrapper, so the refresh request passes the background
    // interceptor too and depends on the path exception in onError.
    auto repository = std::make_shared<GlobalRepositoryImpl>(std::make_shared<GlobalLocalDataSourceImpl>(stack.preferences),
                                                             std::make_shared<GlobalRemoteDatasourceImpl>(wrapper, zones));
    installBackgroundInterceptor(*client, client, std::make_shared<GetAccessTokenUseCase>(repository),
                                 std::make_shared<RefreshTokenApiUseCase>(repository), zones, stack.preferences);
  }
  ~BackgroundStack() { client->close(); }
};

TEST(BackgroundRefresh, ARetryThatMeets401AgainIsPassedOnWithoutAnotherRefresh) {
  std::atomic<int> settingsRequests = 0, refreshes = 0;
  RecordingServer server;
  server.setAnswer([&](const RecordedRequest& r) {
    if (r.path == "/auth/refresh-token") {
      // The first refresh counts to 1 and yields "a2" and "r2", a second would yield "a3" and
      // "r3", so a token in the record tells which refresh it came from.
      const std::string n = std::to_string(++refreshes + 1);
      return CannedReply{.body = R"({"success":true,"data":{"accessToken":"a)" + n + R"(","refreshToken":"r)" + n + R"("}})"};
    }
    // Refused three times, then accepted: only a client that ignores its retry mark gets through.
    return ++settingsRequests <= 3 ? CannedReply{.status = 401} : CannedReply{};
  });
  NetworkStack stack(server.baseUrl());
  stack.run(stack.preferences->setAccessToken("a1"));
  stack.run(stack.preferences->setRefreshToken("r1"));
  BackgroundStack background(stack);

  // The request goes out with "a1" and is refused, one refresh stores "a2", and the retry is
  // refused as well. Its mark ends the exchange there, with the server's third refusal unused.
  auto result = stack.run(background.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
  EXPECT_EQ(server.count("POST", "/auth/refresh-token"), 1);
  EXPECT_EQ(server.authorizations("GET", "/setting"), (std::vector<std::string>{"Bearer a1", "Bearer a2"}));
  // The refreshed pair stays stored although the retry failed.
  EXPECT_EQ(stack.run(stack.preferences->getAccessToken()), "a2");
}

// The 403 goes back to the caller in both halves; the prompt comes in addition and does not change
// the result.
TEST(SessionInterceptor, AGuestMeeting403IsAskedOnceForAnAccount) {
  NetworkStack stack("http://127.0.0.1:9");
  HttpError forbidden{.kind = HttpErrorKind::badResponse, .response = HttpResponse{.status = 403}};
  ApiRequest request{.path = "/parent/children"};
  EXPECT_FALSE(stack.run(stack.session->onError(request, forbidden)));
  stack.io.poll();
  EXPECT_EQ(stack.ui->accountPrompts, 0);  // a signed-in user sees nothing

  // The stored guest id is the only difference between the two calls, so it alone brings up the
  // prompt.
  stack.run(stack.preferences->setGuestSessionId("guest-1"));
  EXPECT_FALSE(stack.run(stack.session->onError(request, forbidden)));
  // An io_context that ran out of work stays stopped, and poll would then run nothing; the restart
  // lets the waiting prompt start.
  if (stack.io.stopped()) stack.io.restart();
  stack.io.poll();
  EXPECT_EQ(stack.ui->accountPrompts, 1);
}

}  // namespace
}  // namespace dio_custom_interceptors_for_bg_worker_test
}  // namespace plannora

namespace plannora {
namespace dio_custom_interceptors_for_bg_worker_test {
namespace {

TEST(SessionUiHandler, NoneUntilTheShellRegistersOne) {
  // The locator is shared by the whole process. It is emptied first to drop what earlier tests
  // registered, and again at the end so this handler does not reach later ones.
  sl().reset();
  EXPECT_EQ(registeredSessionUi(), nullptr);
  auto ui = std::make_shared<testing::RecordingSessionUi>();
  // Registered under the interface type, which is the type the lookup asks for, and not under the
  // recording class.
  sl().registerSingleton<SessionUiHandler>(ui);
  EXPECT_EQ(registeredSessionUi(), ui);
  sl().reset();
}

}  // namespace
}  // namespace dio_custom_interceptors_for_bg_worker_test
}  // namespace plannora
