// The foreground session interceptor's rules against a scripted loopback server: what it sends
// (the refresh, the retry and their tokens) and what it stores, for the cases the stand-in
// backend cannot be made to answer.
#include "lib/services/dio_custom_interceptors.h"

#include <gtest/gtest.h>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "lib/network/session_state.h"
#include "lib/services/session_logger.h"
#include "lib/services/storage_keys.h"

namespace plannora {
namespace dio_custom_interceptors_test {
namespace {

using testing::CannedReply;
using testing::NetworkStack;
using testing::RecordedRequest;
using testing::RecordingServer;

// The scripted servers and the request counts compare with these paths, so they must equal what
// APIPaths and the refresh call really send.
constexpr std::string_view kProfile = "/user/profile";
constexpr std::string_view kRefresh = "/auth/refresh-token";

// Builds a successful refresh answer. An empty argument gives a field with an empty string, not a
// missing field: tokens("a2", "") still contains "refreshToken".
CannedReply tokens(std::string_view access, std::string_view refresh) {
  return {.body = R"({"success":true,"data":{"accessToken":")" + std::string(access) + R"(","refreshToken":")" +
                  std::string(refresh) + R"("}})"};
}

// Runs a callback on the loop when a request to one path passes it (after the session
// interceptor has signed it) or when its answer comes back.
class PathHook final : public Interceptor {
 public:
  explicit PathHook(std::string path) : path_(std::move(path)) {}
  std::function<Task<void>()> onSent;
  std::function<void()> onAnswered;

  Task<std::optional<HttpResult>> onRequest(ApiRequest& request) override {
    if (request.path == path_ && onSent) {
      // The hook is taken out before it runs, so the retry to the same path does not fire it
      // again. The local copy also keeps the lambda's captures alive while its coroutine is
      // suspended.
      const auto hook = std::exchange(onSent, nullptr);  // the first request only
      Task<void> step = hook();
      co_await std::move(step);
    }
    co_return std::nullopt;
  }
  Task<HttpResponse> onResponse(const ApiRequest& request, HttpResponse response) override {
    // Unlike onSent this stays set and runs for each answer on the path. It runs before the
    // response is handed on, so its effect is in place when the caller sees the answer.
    if (request.path == path_ && onAnswered) onAnswered();
    co_return response;
  }

 private:
  std::string path_;
};

// Collects what SessionLogger records while it lives.
struct SessionLog {
  std::vector<std::string> lines;
  SessionLog() {
    // The reporter holds a pointer to this object, so the destructor has to take it out again. A
    // line reads "kept: " or "cleared: " followed by the reason.
    SessionLogger::setReporter([this](SessionLogger::Outcome outcome, std::string_view reason) {
      lines.push_back((outcome == SessionLogger::Outcome::kept ? "kept: " : "cleared: ") + std::string(reason));
    });
  }
  ~SessionLog() { SessionLogger::setReporter({}); }
};

// Clears the process-wide sign-out flag however the test ends.
struct SignOutFlagReset {
  // A flag left set would keep the interceptor from mending a 401 in the tests that follow.
  ~SignOutFlagReset() { setLoggingOut(false); }
};

// An empty refresh token is left unset instead of being written, which gives the state of a
// session that never had one.
void storeUserTokens(NetworkStack& stack, const std::string& access, const std::string& refresh) {
  stack.run(stack.preferences->setAccessToken(access));
  if (!refresh.empty()) stack.run(stack.preferences->setRefreshToken(refresh));
}

// A missing refresh token is treated like a refused one: the session cannot be renewed, so the
// logout follows at once. The rule is the same for a user and for a guest.
TEST(SessionInterceptor, AnEmptyStoredRefreshTokenForcesTheLogoutWithoutAskingTheServer) {
  struct Case {
    const char* note;
    bool guest;
  } cases[] = {{"a user", false}, {"a guest", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    RecordingServer server;
    // The server would hand out a good pair if asked, so a refresh sent by mistake would show up
    // as a retry and not only in the refresh count.
    server.setAnswer([](const RecordedRequest& r) {
      return r.path == kProfile ? CannedReply{.status = 401} : tokens("a2", "r2");
    });
    NetworkStack stack(server.baseUrl());
    if (c.guest) {
      stack.run(stack.preferences->setGuestAccessToken("g1"));
    } else {
      storeUserTokens(stack, "a1", "");
    }
    SessionLog log;

    auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
    EXPECT_EQ(server.count("POST", kRefresh), 0);
    EXPECT_EQ(server.count("GET", kProfile), 1);
    // The dialog comes first and the sign-in route follows once it is answered; each may happen
    // only once.
    EXPECT_EQ(stack.ui->sessionDialogs, 1);
    EXPECT_EQ(stack.ui->signInRoutes, 1);
    // SessionLog adds "cleared: "; the rest is the reason given by the interceptor.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cleared: refresh rejected: No refresh token stored"}));
    EXPECT_EQ(stack.run(stack.preferences->getAccessToken()), "");
    EXPECT_EQ(stack.run(stack.preferences->getGuestAccessToken()), "");
  }
}

// The refresh succeeds on the wire, but by the time its answer is looked at the sign-out flag is
// set. The new pair must then be dropped, or it would bring back a session the user is ending.
TEST(SessionInterceptor, ARefreshAnsweredWhileTheUserSignsOutSavesNothing) {
  RecordingServer server;
  server.setAnswer([](const RecordedRequest& r) {
    return r.path == kProfile ? CannedReply{.status = 401} : tokens("a2", "r2");
  });
  NetworkStack stack(server.baseUrl());
  storeUserTokens(stack, "a1", "r1");
  auto hook = std::make_shared<PathHook>(std::string(kRefresh));
  SignOutFlagReset resetFlag;
  hook->onAnswered = [] { setLoggingOut(true); };  // the user taps "Log out" while the refresh travels
  stack.client->addInterceptor(hook);

  auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
  EXPECT_EQ(server.count("POST", kRefresh), 1);
  EXPECT_EQ(server.count("GET", kProfile), 1);  // no retry with the refused pair
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
  // The test only raises the flag and runs no sign-out, so the old pair is still there; "a2" or
  // "r2" here would mean that the late answer was saved.
  EXPECT_EQ(stack.run(stack.preferences->getAccessToken()), "a1");
  EXPECT_EQ(stack.run(stack.preferences->getRefreshToken()), "r1");
}

// An incomplete answer is not a refusal of the refresh token. It ends as a ServerFailure, so no
// logout is forced and the old pair stays for a later attempt.
TEST(SessionInterceptor, ARefreshAnswerWithoutBothTokensSavesNothingAndKeepsTheSession) {
  struct Case {
    const char* note;
    CannedReply answer;
    bool guest;
  } cases[] = {
      {"no data", {.body = R"({"success":true})"}, false},
      {"only the access token", tokens("a2", ""), false},
      {"only the refresh token", tokens("", "r2"), false},
      {"a guest: only the access token", tokens("a2", ""), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    RecordingServer server;
    // The callback gets its own copy of the answer and does not refer to the loop's row.
    const CannedReply refreshAnswer = c.answer;
    server.setAnswer([refreshAnswer](const RecordedRequest& r) {
      return r.path == kProfile ? CannedReply{.status = 401} : refreshAnswer;
    });
    NetworkStack stack(server.baseUrl());
    if (c.guest) {
      stack.run(stack.preferences->setGuestAccessToken("g1"));
      stack.run(stack.preferences->setGuestRefreshToken("gr1"));
    } else {
      storeUserTokens(stack, "a1", "r1");
    }
    SessionLog log;

    auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
    ASSERT_FALSE(result);
    // The caller sees the 401 of its own request; the refresh failure appears only in the session
    // log.
    EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
    EXPECT_EQ(server.count("GET", kProfile), 1);
    EXPECT_EQ(stack.ui->sessionDialogs, 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "kept: refresh failed on /user/profile (ServerFailure: Refresh response had no tokens)"}));
    // The pair of the active session is unchanged and the other one is still empty, so a guest's
    // refresh has not written into the user's tokens or the reverse.
    EXPECT_EQ(stack.run(stack.preferences->getAccessToken()), c.guest ? "" : "a1");
    EXPECT_EQ(stack.run(stack.preferences->getRefreshToken()), c.guest ? "" : "r1");
    EXPECT_EQ(stack.run(stack.preferences->getGuestAccessToken()), c.guest ? "g1" : "");
    EXPECT_EQ(stack.run(stack.preferences->getGuestRefreshToken()), c.guest ? "gr1" : "");
  }
}

// The first request is signed with "a1" and held in the hook while "a2" is stored. Its 401 then
// finds a stored token that differs from the one it was sent with, so it is sent again with "a2"
// and "r2" is not spent.
TEST(SessionInterceptor, ARequestSentWithAnOldTokenIsRetriedWithTheStoredOneWithoutRefreshing) {
  RecordingServer server;
  server.setAnswer([](const RecordedRequest& r) {
    // A refresh would store "a3", which this server refuses, so an unneeded refresh makes the
    // request fail as well.
    if (r.path == kRefresh) return tokens("a3", "r3");
    return r.authorization == "Bearer a2" ? CannedReply{} : CannedReply{.status = 401};
  });
  NetworkStack stack(server.baseUrl());
  storeUserTokens(stack, "a1", "r1");
  // While the first request travels with "a1", another request stores the pair it refreshed.
  auto hook = std::make_shared<PathHook>(std::string(kProfile));
  // Runs after the request was signed and before it leaves, which is why the server still sees
  // "a1" first.
  hook->onSent = [&stack]() -> Task<void> {
    Task<void> saveAccess = stack.preferences->setAccessToken("a2");
    co_await std::move(saveAccess);
    Task<void> saveRefresh = stack.preferences->setRefreshToken("r2");
    co_await std::move(saveRefresh);
  };
  stack.client->addInterceptor(hook);

  auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(server.count("POST", kRefresh), 0);
  EXPECT_EQ(server.authorizations("GET", kProfile), (std::vector<std::string>{"Bearer a1", "Bearer a2"}));
  EXPECT_EQ(stack.run(stack.preferences->getAccessToken()), "a2");
}

TEST(SessionInterceptor, AForcedLogoutWithoutAScreenStillRunsTheSignOutSteps) {
  RecordingServer server;
  server.setAnswer([](const RecordedRequest&) { return CannedReply{.status = 401}; });  // the refresh is refused too
  NetworkStack stack(server.baseUrl());
  storeUserTokens(stack, "a1", "r1");
  // Without a screen there is no dialog to wait for, so the clear and the sign-out steps follow
  // directly on the refused refresh.
  stack.ui->screen = false;
  std::optional<std::string> accessTokenAtSignOut;
  // Reads the keychain at the moment of the sign-in step, because a check after the run could not
  // tell whether the clear came before or after it. A failed read counts as no token.
  stack.ui->onSignIn = [&] { accessTokenAtSignOut = stack.keychain->read(storage_keys::kAccessToken).value_or(std::nullopt); };

  auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
  EXPECT_EQ(server.count("POST", kRefresh), 1);
  EXPECT_EQ(stack.ui->sessionDialogs, 0);
  EXPECT_EQ(stack.ui->signInRoutes, 1);
  // The steps run after the clear, so the widgets and the theme are reset to a signed-out app.
  EXPECT_EQ(accessTokenAtSignOut.value_or(""), "");
  EXPECT_EQ(stack.run(stack.preferences->getAccessToken()), "");
  EXPECT_FALSE(stack.session->isSessionDialogShown());
}

TEST(SessionInterceptor, AGuestIsNeverAskedForAnAccountTwiceAtOnce) {
  NetworkStack stack("http://127.0.0.1:9");
  stack.run(stack.preferences->setGuestSessionId("guest-1"));
  // Keeps the prompt open until answerPrompt is called, so a second 403 can arrive in between.
  stack.ui->holdPrompt = true;
  const HttpError forbidden{.kind = HttpErrorKind::badResponse, .response = HttpResponse{.status = 403}};
  const ApiRequest request{.path = "/parent/children"};
  // onError returns without waiting for the prompt, so the loop is polled afterwards to let the
  // prompt start. A stopped io_context has to be restarted first, or poll would do nothing.
  const auto meet403 = [&] {
    EXPECT_FALSE(stack.run(stack.session->onError(request, forbidden)));
    if (stack.io.stopped()) stack.io.restart();
    stack.io.poll();
  };

  meet403();
  meet403();  // the prompt is still open
  EXPECT_EQ(stack.ui->accountPrompts, 1);

  // The answer only takes effect once the loop runs the waiting prompt to its end; without the
  // poll the next 403 would still find it open.
  stack.ui->answerPrompt();
  if (stack.io.stopped()) stack.io.restart();
  stack.io.poll();
  meet403();  // closed: the next 403 asks again
  EXPECT_EQ(stack.ui->accountPrompts, 2);
  // Lets the second prompt finish too, so that none is left waiting when the stack is destroyed.
  stack.ui->answerPrompt();
  if (stack.io.stopped()) stack.io.restart();
  stack.io.poll();
}

}  // namespace
}  // namespace dio_custom_interceptors_test
}  // namespace plannora
