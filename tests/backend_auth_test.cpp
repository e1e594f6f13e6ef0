// The running backend over loopback: accounts, tokens, concurrency and input checking.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace plannora::testing {
namespace backend_auth_test {
namespace {

using boost::json::value;

// Walks one account through its whole start: sign-up, a login that is too early, a wrong and a
// right code, a wrong and a right password, then the profile. Each step relies on the state the
// one before it left on the server.
TEST(BackendAuth, SignUpCodeVerifyLoginProfile) {
  BackendProcess server;
  ASSERT_EQ(server.send("POST", "/auth/signup",
                        value{{"type", "email"}, {"first_name", "Ada"}, {"last_name", ""}, {"email", "ada@example.com"},
                              {"password", "secret12"}, {"role", "USER"}}).status, 200);
  // Before the code: the login answers "not verified" and hands out no token.
  auto early = server.send("POST", "/auth/login",
                           value{{"provider", "email"}, {"email", "ada@example.com"}, {"password", "secret12"}, {"device", "MOBILE"}});
  // The password is right, so this is not a 401; the caller has to look at email_verified and not
  // at the status alone.
  EXPECT_EQ(early.status, 200);
  EXPECT_FALSE(early.data().at("email_verified").as_bool());
  EXPECT_EQ(early.data().at("accessToken").as_string(), "");

  // Held by value, so the array outlives the temporary reply. Exactly one mail also shows that the
  // early login did not send a second code.
  auto mails = server.call("GET", "/__test/outbox?email=ada@example.com").data().as_array();
  ASSERT_EQ(mails.size(), 1u);
  const std::string code(mails[0].at("code").as_string());
  EXPECT_EQ(code.size(), 4u);
  // The wrong code is picked to differ from the real one: "0000" normally, "1111" if the real code
  // happens to be "0000". The next request shows that one failed try does not use up the real
  // code.
  EXPECT_EQ(server.send("POST", "/auth/verify-otp/email", value{{"otp", "0000" == code ? "1111" : "0000"}, {"email", "ada@example.com"}}).status, 400);
  ASSERT_EQ(server.send("POST", "/auth/verify-otp/email", value{{"otp", code}, {"email", "ada@example.com"}}).status, 200);

  auto wrong = server.send("POST", "/auth/login", value{{"provider", "email"}, {"email", "ada@example.com"}, {"password", "nope123"}, {"device", "MOBILE"}});
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(wrong.message(), "Invalid email or password");
  auto login = server.send("POST", "/auth/login", value{{"provider", "email"}, {"email", "ada@example.com"}, {"password", "secret12"}, {"device", "MOBILE"}});
  ASSERT_EQ(login.status, 200);
  const std::string token(login.data().at("accessToken").as_string());
  auto profile = server.call("GET", "/user/profile", "", token);
  ASSERT_EQ(profile.status, 200);
  EXPECT_EQ(profile.data().at("user").at("email").as_string(), "ada@example.com");
  EXPECT_EQ(profile.data().at("user").at("first_name").as_string(), "Ada");
  // The profile is built from the account, so check that the password field does not travel with
  // it.
  EXPECT_FALSE(profile.data().at("user").as_object().contains("password"));
  // Only the address matches the first account, and only when case is ignored: "ADA@" and "ada@"
  // count as the same mailbox, hence the conflict.
  EXPECT_EQ(server.send("POST", "/auth/signup",
                        value{{"type", "email"}, {"first_name", "A"}, {"last_name", ""}, {"email", "ADA@example.com"},
                              {"password", "secret12"}, {"role", "USER"}}).status, 409);
}

// The token of the link in the newest mail to `email` ("pnrprod://open?type=...&token=..."),
// after checking that the link names the kind of page it opens and not the address.
std::string mailedLinkToken(const BackendProcess& server, const std::string& email, const std::string& type) {
  // The outbox lists mails oldest first, so the newest is at the back. An ASSERT cannot be used
  // here because it returns void; the comma after ADD_FAILURE records the failure and returns an
  // empty token, and the caller carries on with that.
  auto mails = server.call("GET", "/__test/outbox?email=" + email).data().as_array();
  if (mails.empty()) return ADD_FAILURE() << "no mail to " << email, "";
  const std::string body(mails.back().at("body").as_string());
  const std::string prefix = "pnrprod://open?type=" + type + "&token=";
  const auto at = body.find(prefix);
  if (at == std::string::npos) return ADD_FAILURE() << "no " << type << " link in: " << body, "";
  // The token runs from the end of the prefix to the next space or line break. With the link at
  // 100, a 39-character prefix and a space at 182, it starts at 139 and has 182 - 100 - 39 = 43
  // characters. If nothing follows the token, the count is huge and substr stops at the end of the
  // body.
  const std::string token = body.substr(at + prefix.size(), body.find_first_of(" \n", at) - at - prefix.size());
  EXPECT_EQ(token.find('@'), std::string::npos) << "the link must not carry the address";
  // Long enough that the four-character code from the same mail could not pass as the token.
  EXPECT_GE(token.size(), 40u);
  return token;
}

// The link's token has to identify the account by itself, since the address is sent empty. The
// test also checks that link and code are spent together.
TEST(BackendAuth, TheVerificationLinkVerifiesWithoutTheAddress) {
  BackendProcess server;
  ASSERT_EQ(server.send("POST", "/auth/signup",
                        value{{"first_name", "Ada"}, {"email", "ada@example.com"}, {"password", "secret12"}, {"role", "USER"}}).status,
            200);
  const std::string token = mailedLinkToken(server, "ada@example.com", "verify_email");
  // What the app sends for a link: the token as the code, an empty address.
  EXPECT_EQ(server.send("POST", "/auth/verify-otp/email", value{{"otp", token + "x"}, {"email", ""}}).status, 400);
  // The altered token above was refused without spending the real one. Success names the account
  // and hands out an access token, so no separate login is needed.
  auto verified = server.send("POST", "/auth/verify-otp/email", value{{"otp", token}, {"email", ""}});
  ASSERT_EQ(verified.status, 200) << verified.message();
  EXPECT_TRUE(verified.data().at("email_verified").as_bool());
  EXPECT_EQ(verified.data().at("user").at("email").as_string(), "ada@example.com");
  const std::string access(verified.data().at("accessToken").as_string());
  EXPECT_EQ(server.call("GET", "/user/profile", "", access).status, 200);
  // Once only, and the code mailed with it ends with it.
  EXPECT_EQ(server.send("POST", "/auth/verify-otp/email", value{{"otp", token}, {"email", ""}}).status, 400);
  // The last mail is still the sign-up mail, so this is the code that came with the token just
  // used.
  const std::string code(server.call("GET", "/__test/outbox?email=ada@example.com").data().as_array().back().at("code").as_string());
  EXPECT_EQ(server.send("POST", "/auth/verify-otp/email", value{{"otp", code}, {"email", "ada@example.com"}}).status, 400);
}

// The clock is set by hand, so each refusal below has one cause: an unknown token, a used one, a
// replaced one or an expired one.
TEST(BackendAuth, APasswordResetLinkResetsOnceWithinItsTime) {
  BackendProcess server;
  server.setClock("2025-03-10T09:00:00Z");
  server.signUp("ada@example.com", "secret12");
  // Returns only the status. The token travels in the otp field with an empty address, as it does
  // for a verification link.
  const auto reset = [&](const std::string& token, const std::string& password) {
    return server.send("POST", "/auth/forget-password", value{{"otp", token}, {"newPassword", password}, {"email", ""}}).status;
  };
  // Used to see which password is in force: 200 when it matches, 401 when it does not.
  const auto login = [&](const std::string& password) {
    return server.send("POST", "/auth/login", value{{"provider", "email"}, {"email", "ada@example.com"}, {"password", password}}).status;
  };
  ASSERT_EQ(server.call("GET", "/auth/forget-password-link?email=ada@example.com").status, 200);
  const std::string first = mailedLinkToken(server, "ada@example.com", "password_reset");
  // An unknown token resets nothing.
  EXPECT_EQ(reset("not-a-token", "newpass1"), 400);
  EXPECT_EQ(reset(first, "newpass1"), 200);
  // Both directions matter: the new password works and the old one has stopped working.
  EXPECT_EQ(login("newpass1"), 200);
  EXPECT_EQ(login("secret12"), 401);
  EXPECT_EQ(reset(first, "again123"), 400);  // used

  // A new mail replaces the last link; a link older than the code's 15 minutes is refused.
  server.setClock("2025-03-10T09:02:00Z");
  ASSERT_EQ(server.call("GET", "/auth/forget-password-link?email=ada@example.com").status, 200);
  const std::string older = mailedLinkToken(server, "ada@example.com", "password_reset");
  server.setClock("2025-03-10T09:04:00Z");
  ASSERT_EQ(server.call("GET", "/auth/forget-password-link?email=ada@example.com").status, 200);
  const std::string newer = mailedLinkToken(server, "ada@example.com", "password_reset");
  // At 09:04 this link is only two minutes old, so its refusal comes from the newer mail and not
  // from its age.
  EXPECT_EQ(reset(older, "older123"), 400);
  // 15 minutes and 1 second after the 09:04 mail, just past the limit. The older link's refusal
  // did not change this one, so only the time can reject it.
  server.setClock("2025-03-10T09:19:01Z");
  EXPECT_EQ(reset(newer, "late1234"), 400);
  // None of the refused resets touched the password set by the first link.
  EXPECT_EQ(login("newpass1"), 200);
}

// A brand-new account starts the first-run tour, whether it signed up by e-mail or by a
// sign-in provider; once the app says the tour is done, it stays done.
TEST(BackendAuth, ANewEmailAccountStartsTheFirstRunTourOnce) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("new@example.com");
  // Reads the flag from the server each time. It captures token by reference, so after token is
  // replaced below the same lambda reads through the new session.
  auto loginFlow = [&] {
    return server.call("GET", "/user/profile", "", token).data().at("user").at("login_flow").as_bool();
  };
  EXPECT_FALSE(loginFlow()) << "the tour has not run";
  ASSERT_EQ(server.call("PATCH", "/user/update-profile", R"({"login_flow": true})", token).status, 200);
  EXPECT_TRUE(loginFlow());
  // signUp was called without a password; the login relies on "secret12" being the one it uses by
  // default.
  auto login = server.send("POST", "/auth/login",
                           value{{"provider", "email"}, {"email", "new@example.com"}, {"password", "secret12"}, {"device", "MOBILE"}});
  ASSERT_EQ(login.status, 200);
  token = std::string(login.data().at("accessToken").as_string());
  EXPECT_TRUE(loginFlow()) << "signing in again does not start it over";
}

// Access tokens live 60 seconds here, so moving the clock is enough to expire one. The test then
// follows the refresh token through one valid use and one replay.
TEST(BackendAuth, ExpiredTokenIsRefusedAndRefreshRotatesOnce) {
  BackendProcess server("--access-ttl 60");
  server.setClock("2025-03-10T09:00:00Z");
  auto [access, refresh] = server.signUp("tok@example.com");
  EXPECT_EQ(server.call("GET", "/user/profile", "", access).status, 200);
  // 61 seconds after the sign-up, one past the lifetime.
  server.setClock("2025-03-10T09:01:01Z");
  EXPECT_EQ(server.call("GET", "/user/profile", "", access).status, 401);

  // The refresh may carry the expired bearer token.
  auto rotated = server.send("POST", "/auth/refresh-token", value{{"refreshToken", refresh}}, access);
  ASSERT_EQ(rotated.status, 200);
  const std::string newAccess(rotated.data().at("accessToken").as_string());
  const std::string newRefresh(rotated.data().at("refreshToken").as_string());
  // Both tokens must change: a refresh that returned the old refresh token would make the replay
  // check below meaningless.
  EXPECT_NE(newAccess, access);
  EXPECT_NE(newRefresh, refresh);
  EXPECT_EQ(server.call("GET", "/user/profile", "", newAccess).status, 200);

  // The used refresh token is refused, and replaying it ends the session it belonged to.
  auto replay = server.send("POST", "/auth/refresh-token", value{{"refreshToken", refresh}});
  EXPECT_EQ(replay.status, 401);
  // This token worked just before the replay and the clock has not moved since, so the 401 comes
  // from the ended session and not from expiry.
  EXPECT_EQ(server.call("GET", "/user/profile", "", newAccess).status, 401);
}

// Fifty threads share one access token, half of them reading the profile and half the dashboard.
// Results are counted in an atomic and checked once after the joins.
TEST(BackendAuth, FiftyConcurrentAuthorisedRequestsAllSucceed) {
  BackendProcess server;
  auto [access, refresh] = server.signUp("many@example.com");
  std::atomic<int> ok{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 50; ++i) {
    // i is captured by value because the loop changes it while threads start; the rest is shared
    // by reference, which holds because all threads are joined before the test ends.
    threads.emplace_back([&, i] {
      // One client per thread, so the requests do not queue behind a shared connection.
      auto c = server.client();
      httplib::Headers h{{"Authorization", "Bearer " + access}};
      auto res = i % 2 ? c->Get("/user/profile", h) : c->Get("/user-calendar/dashboard", h);
      // res is empty when the request got no response at all; that counts as a failure too and
      // leaves the total below 50.
      if (res && res->status == 200) ++ok;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok.load(), 50);
}

// Every mail of a code that a link can stand in for carries the link, whichever path sent it:
// the guest's sign-up (the onboarding's) as well as the plain one, a resend and a reset.
TEST(BackendAuth, EveryVerificationAndResetMailCarriesItsLink) {
  struct Case {
    const char* note;
    // Returns void so that the rows can use ASSERT. A failed ASSERT leaves only the row's
    // function; the loop still goes on to look for the mail.
    std::function<void(BackendProcess&, const std::string&)> send;
    const char* linkType;
  };
  // Serves as a row of its own and as the first step of the resend and reset rows, which copy it
  // into their captures.
  const auto signUp = [](BackendProcess& server, const std::string& email) {
    ASSERT_EQ(server.send("POST", "/auth/signup",
                          value{{"first_name", "Ada"}, {"email", email}, {"password", "secret12"}, {"role", "USER"}}).status,
              200);
  };
  const Case cases[] = {
      {"the sign-up", signUp, "verify_email"},
      {"the guest's sign-up",
       [](BackendProcess& server, const std::string& email) {
         // The guest id is built from the address, so it is as unique as the address is. Reusing
         // one id would be answered with 409.
         auto guest = server.send("POST", "/guest/session", value{{"guestSessionId", "g-" + email}, {"role", "USER"}});
         ASSERT_EQ(guest.status, 200);
         const std::string token(guest.data().at("accessToken").as_string());
         // Sent with the guest's token, which ties the sign-up to that guest session.
         auto signedUp = server.call("POST", "/guest/signup",
                                     boost::json::serialize(value{{"first_name", "Ada"}, {"email", email},
                                                                  {"password", "secret12"}, {"role", "USER"}}),
                                     token);
         ASSERT_EQ(signedUp.status, 200) << signedUp.message();
       },
       "verify_email"},
      {"a resend",
       [signUp](BackendProcess& server, const std::string& email) {
         signUp(server, email);
         server.setClock("2026-01-01T10:05:00Z");  // a minute past the first code
         ASSERT_EQ(server.call("GET", "/auth/resend/verification?email=" + email).status, 200);
       },
       "verify_email"},
      {"a password reset",
       [signUp](BackendProcess& server, const std::string& email) {
         signUp(server, email);
         // The sign-up has already mailed a verify_email link. Looking for password_reset keeps
         // that earlier mail from satisfying this row.
         ASSERT_EQ(server.call("GET", "/auth/forget-password-link?email=" + email).status, 200);
       },
       "password_reset"},
  };
  BackendProcess server;
  server.setClock("2026-01-01T10:00:00Z");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The rows share one server, so each gets its own account, mail1 to mail4, and its own outbox
    // entries. The clock is shared too: after the resend row it stays at 10:05.
    const std::string email = "mail" + std::to_string(++n) + "@example.com";
    c.send(server, email);
    EXPECT_FALSE(mailedLinkToken(server, email, c.linkType).empty());
  }
}

// A guest id can open one session only, and its token reaches shared endpoints but not those that
// need an account.
TEST(BackendAuth, GuestSessionAndAccountOnlyEndpoints) {
  BackendProcess server;
  auto guest = server.send("POST", "/guest/session", value{{"guestSessionId", "g-1"}, {"role", "USER"}});
  ASSERT_EQ(guest.status, 200);
  const std::string token(guest.data().at("accessToken").as_string());
  EXPECT_EQ(server.send("POST", "/guest/session", value{{"guestSessionId", "g-1"}, {"role", "USER"}}).status, 409);
  EXPECT_EQ(server.call("GET", "/setting", "", token).status, 200);
  // The token was accepted for the settings just above, so this is a 403 for the kind of session
  // and not a 401 for a bad token.
  EXPECT_EQ(server.send("POST", "/auth/reset-password", value{{"old_password", "x"}, {"new_password", "yyyyyy"}}, token).status, 403);
}

// One refused request. The body is a std::string because the oversized one is built at run time;
// the other fields point to literals.
struct BadBody {
  const char* note;
  const char* method;
  const char* path;
  std::string body;
};

TEST(BackendAuth, BadBodiesGet400WithAMessageAndChangeNothing) {
  BackendProcess server;
  auto [access, refresh] = server.signUp("bad@example.com");
  // The oversized row carries 400 * 1024 = 409,600 characters in an otherwise valid subject, so
  // its size is the only reason to refuse it. The malformed row lacks its closing brace.
  const BadBody cases[] = {
      {"malformed JSON", "POST", "/user-subject/", "{\"name\": \"Maths\""},
      {"not an object", "POST", "/user-subject/", "[1, 2]"},
      {"wrong type", "POST", "/user-subject/", R"({"name": 42})"},
      {"oversized", "POST", "/user-subject/", "{\"name\": \"" + std::string(400 * 1024, 'x') + "\"}"},
      {"bad colour", "POST", "/user-subject/", R"({"name": "Maths", "color": "red"})"},
      {"entry without kind", "POST", "/user-schedule", R"({"type": "ONCE"})"},
      {"entry with a bad date", "POST", "/user-schedule", R"({"entity_type": "EXAM", "start_time": "tomorrow"})"},
      {"entry with numeric duration text", "POST", "/user-schedule",
       R"({"entity_type": "EXAM", "start_time": "2025-03-10T09:00:00", "meta_data": {"duration": "90"}})"},
      {"settings with a text for a number", "PATCH", "/setting", R"({"duration": "sixty"})"},
      {"year ending before it starts", "POST", "/academic-year", R"({"start_date": "2025-09-01", "end_date": "2025-01-01"})"},
  };
  for (const BadBody& c : cases) {
    SCOPED_TRACE(c.note);
    // Uses call with raw text, since send takes a JSON value and could not carry a malformed body.
    auto reply = server.call(c.method, c.path, c.body, access);
    EXPECT_EQ(reply.status, 400);
    EXPECT_FALSE(reply.message().empty());
    // An error keeps the usual reply shape: a message to show and a null data field.
    EXPECT_TRUE(reply.body.at("data").is_null());
  }
  // The reads after the loop look for leftovers: no subject and no exam was stored, and the
  // duration is still 60 after the refused "sixty".
  EXPECT_TRUE(server.call("GET", "/user-subject/", "", access).data().as_array().empty());
  EXPECT_TRUE(server.call("GET", "/user-calendar/activities?entity_type=EXAM", "", access).data().as_array().empty());
  EXPECT_EQ(server.call("GET", "/setting", "", access).data().at("duration").as_int64(), 60);
}

// The texts hold quotes and comment marks that would change a statement if they were pasted into
// it. They must come back character for character, from both a plain read and a search.
TEST(BackendAuth, SqlLookingInputIsStoredAsText) {
  BackendProcess server;
  auto [access, refresh] = server.signUp("sql@example.com");
  const std::string name = "Robert'); DROP TABLE subjects;--";
  ASSERT_EQ(server.send("POST", "/user-subject/", value{{"name", name}}, access).status, 200);
  ASSERT_EQ(server.send("POST", "/user-schedule",
                        value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", "2025-03-10T09:00:00.000"},
                              {"meta_data", {{"title", "' OR 1=1 --"}}}},
                        access).status, 201);
  auto subjects = server.call("GET", "/user-subject/", "", access).data().as_array();
  ASSERT_EQ(subjects.size(), 1u);
  EXPECT_EQ(subjects[0].at("name").as_string(), name);
  // The search text is the beginning of the stored title, quote included, so exactly one hit means
  // it was matched as plain text.
  auto found = server.send("POST", "/full-text-search", value{{"search_text", "' OR 1=1"}}, access).data().as_array();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].at("meta_data").at("title").as_string(), "' OR 1=1 --");
  // As a LIKE wildcard "%" would match the stored task. Neither stored text contains that
  // character, so a literal search finds nothing.
  EXPECT_TRUE(server.send("POST", "/full-text-search", value{{"search_text", "%"}}, access).data().as_array().empty());
}

}  // namespace
}  // namespace backend_auth_test
}  // namespace plannora::testing
