/*
 * Checks redaction at two levels. The first test feeds sample lines straight to redact() and
 * compares the whole result, so both a leaked value and an over-wide mask fail. The second goes
 * through the logging calls with a capturing sink, proving that write() applies the same redaction
 * after the message has been formatted.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <vector>

namespace plannora {
namespace log_test {
namespace {

TEST(LogRedact, HidesSecrets) {
  struct Case {
    const char* note;
    const char* line;
    const char* redacted;
  };
  // The rows cover where a value ends as much as which names count. After "=" it stops at "&", so
  // code=4821&apiKey=K1 gives two masks; after ":" a header loses everything to the line end. The
  // last rows must come back unchanged: statusCode is compared as a whole name and does not match
  // code.
  const Case cases[] = {
      {"authorization header", "Authorization: Bearer eyJhbGciOi.x.y", "Authorization: ***"},
      {"authorization header, other scheme", "authorization: Basic dXNlcjpwYXNz\nnext", "authorization: ***\nnext"},
      {"bearer token in free text", "retrying with bearer abc.DEF-123_x= now", "retrying with bearer *** now"},
      {"JSON access token", R"({"accessToken":"abc","name":"Sam"})", R"({"accessToken":"***","name":"Sam"})"},
      {"JSON with spaces", R"({ "refreshToken" : "r-1", "idToken": "i-2" })", R"({ "refreshToken" : "***", "idToken": "***" })"},
      {"JSON escaped quote in value", R"({"password":"a\"b","x":1})", R"({"password":"***","x":1})"},
      {"JSON numeric code", R"({"code":123456,"email":"a@b.c"})", R"({"code":***,"email":"a@b.c"})"},
      {"JSON push tokens", R"({"fcmToken":"f","pushToken":"p","token":"t"})", R"({"fcmToken":"***","pushToken":"***","token":"***"})"},
      {"JSON password changes", R"({"oldPassword":"o","newPassword":"n"})", R"({"oldPassword":"***","newPassword":"***"})"},
      {"JSON inside a string", R"(body: "{\"otp\":\"9911\",\"a\":1}")", R"(body: "{\"otp\":\"***\",\"a\":1}")"},
      {"query string", "GET /verify?email=a%40b.c&code=4821&apiKey=K1 200", "GET /verify?email=a%40b.c&code=***&apiKey=*** 200"},
      {"snake case names", "api_key=abc&access_token=xyz", "api_key=***&access_token=***"},
      {"header lines", "X-Api-Key: k-123\r\nAccept: */*", "X-Api-Key: ***\r\nAccept: */*"},
      {"printed map", "{Authorization: Bearer t0k, Content-Type: application/json}", "{Authorization: ***, Content-Type: application/json}"},
      {"secret field", "secret=s3cr3t; path=/", "secret=***; path=/"},
      {"unterminated value", R"({"password":"abc)", R"({"password":"***")"},
      {"case-insensitive names", R"({"PASSWORD":"x"})", R"({"PASSWORD":"***"})"},
      {"similar names untouched", R"({"statusCode":404,"tokenCount":2,"codes":[1]})", R"({"statusCode":404,"tokenCount":2,"codes":[1]})"},
      {"name without a value untouched", "password reset requested", "password reset requested"},
      {"plain line untouched", "GET /v1/entries 200 (12 ms)", "GET /v1/entries 200 (12 ms)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(log::redact(c.line), c.redacted);
  }
}

TEST(Log, EveryLinePassesThroughRedaction) {
  std::vector<std::string> lines;
  // The sink gets a view of a string local to write(), so each line is copied into the vector.
  log::setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
  log::info("plain {}", 1);
  // Doubled braces are fmt's escape for literal ones; only the inner {} takes the argument.
  log::warn(R"(login {{"password":"{}"}})", "hunter2");
  log::error("Authorization: Bearer abc");
  log::debug("{}", "token=abc");
  // The sink outlives this test and its lambda refers to the local vector, so it is cleared before
  // lines goes away.
  log::setLogSinkForTesting({});
  EXPECT_EQ(lines, (std::vector<std::string>{"plain 1", R"(login {"password":"***"})", "Authorization: ***",
                                             "token=***"}));
}

}  // namespace
}  // namespace log_test
}  // namespace plannora
