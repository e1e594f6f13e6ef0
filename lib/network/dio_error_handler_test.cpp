/*
 * Checks how client errors become failures and how a response body is shortened for error texts. A
 * table of errors, each with its expected kind and message, runs through one handler; a second
 * test covers the parent-connect answers, whose failure also carries a code and a retry delay; the
 * last calls bodyPreview directly. The errors are built in memory, so no server takes part.
 */
#include "lib/network/dio_error_handler.h"

#include <gtest/gtest.h>

namespace plannora {
namespace dio_error_handler_test {
namespace {

// The URL is a parameter because the parent-connection endpoints are mapped differently. Rows that
// leave it out use an ordinary path and so get the plain mapping by status.
HttpError badResponse(int status, std::string body, std::string url = "http://127.0.0.1/user/profile") {
  return HttpError{.kind = HttpErrorKind::badResponse,
                   .message = "status " + std::to_string(status),
                   .response = HttpResponse{.status = status, .body = std::move(body)},
                   .requestUrl = std::move(url)};
}

// One row of the table: the error goes in, kind and message must come out, and the note names the
// row when a check fails.
struct Case {
  const char* note;
  HttpError error;
  FailureKind kind;
  std::string message;
};

TEST(DioErrorHandler, MapsEveryStatusAndErrorKind) {
  // Collapsing turns the newline and two spaces into one space, so the text starts with "<html> ",
  // 7 characters. The cut at 160 then falls after 153 of the 300 x's, and the closing tag does not
  // appear in the expected text.
  const std::string html300 = "<html>\n  " + std::string(300, 'x') + "</html>";
  const Case cases[] = {
      {"connect time-out", {.kind = HttpErrorKind::connectionTimeout}, FailureKind::timeOut, "CONNECTION TIMEOUT"},
      {"send time-out", {.kind = HttpErrorKind::sendTimeout}, FailureKind::timeOut, "CONNECTION TIMEOUT"},
      {"receive time-out whatever the body",
       {.kind = HttpErrorKind::receiveTimeout, .response = HttpResponse{.status = 500, .body = R"({"message":"x"})"}},
       FailureKind::timeOut, "CONNECTION TIMEOUT"},
      {"cancelled", {.kind = HttpErrorKind::cancelled}, FailureKind::cancel, "CANCEL ERROR"},
      {"connection error", {.kind = HttpErrorKind::connectionError, .message = "refused"},
       FailureKind::dioDefault, "Connection error: refused"},
      {"connection error without text", {.kind = HttpErrorKind::connectionError},
       FailureKind::dioDefault, "Connection error: unknown"},
      {"unknown without status", {.kind = HttpErrorKind::unknown, .message = "boom"},
       FailureKind::dioDefault, "Network error: boom"},
      {"unknown, 418, long HTML body",
       {.kind = HttpErrorKind::unknown, .response = HttpResponse{.status = 418, .body = html300}},
       FailureKind::dioDefault,
       "HTTP 418 " + ("<html> " + std::string(300, 'x')).substr(0, 160) + "\xE2\x80\xA6"},
      {"unknown, 418, no body", {.kind = HttpErrorKind::unknown, .response = HttpResponse{.status = 418}},
       FailureKind::dioDefault, "HTTP 418"},
      {"bad response without status", {.kind = HttpErrorKind::badResponse, .response = HttpResponse{.status = 0}},
       FailureKind::dioDefault, "Bad response (no status)"},
      {"204 with message", badResponse(204, R"({"message":"Nothing here"})"), FailureKind::dioContentNotFound, "Nothing here"},
      {"204 bare", badResponse(204, ""), FailureKind::dioContentNotFound, "Content not found"},
      {"400 with message", badResponse(400, R"({"message":"Bad e-mail"})"), FailureKind::dioUnAuthorized, "Bad e-mail"},
      {"400 bare", badResponse(400, ""), FailureKind::dioUnAuthorized, "Something went wrong"},
      {"401 with message", badResponse(401, R"({"message":"Wrong password"})"), FailureKind::dioUnAuthorized, "Wrong password"},
      {"401 bare", badResponse(401, ""), FailureKind::dioUnAuthorized, "Un-Authorized Request"},
      {"401 message not text", badResponse(401, R"({"message":42})"), FailureKind::dioUnAuthorized, "Un-Authorized Request"},
      {"404", badResponse(404, "no such file"), FailureKind::dioNotFound, "Not found"},
      {"409", badResponse(409, R"({"message":null})"), FailureKind::resourceAlreadyExists, "Already Exists"},
      {"422 with message", badResponse(422, R"({"message":"No match"})"), FailureKind::resultsNotFound, "No match"},
      {"422 bare", badResponse(422, ""), FailureKind::resultsNotFound, "Result Not Found"},
      {"429", badResponse(429, "[]"), FailureKind::rateLimit, "Too many requests"},
      {"500", badResponse(500, R"({"message":"db down"})"), FailureKind::dioInternal, "Internal error"},
      {"501", badResponse(501, ""), FailureKind::dioInternal, "Internal error"},
      {"502", badResponse(502, ""), FailureKind::serviceUnavailable,
       "Upstream unreachable (502) \xE2\x80\x94 backend service is down or restarting"},
      {"503 keeps its fixed text", badResponse(503, R"({"message":"maintenance"})"), FailureKind::serviceUnavailable,
       "Server not available (503)"},
      {"504", badResponse(504, ""), FailureKind::serviceUnavailable, "Upstream timed out (504)"},
      {"unmapped 418", badResponse(418, R"({"message":"teapot"})"), FailureKind::dioDefault, "HTTP 418"},
      {"parent-connect without error_code falls through",
       badResponse(429, R"({"message":"slow down"})", "http://h/v2/parent-connect/join-codes"),
       FailureKind::rateLimit, "slow down"},
  };
  DioErrorHandlerImpl handler;
  // Where a text has two possible sources, the rows cover both: a usable "message" from the server
  // and the built-in text. A message that is a number (401) or null (409) counts as no message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Failure failure = handler.resolveErrors(c.error);
    // EXPECT rather than ASSERT lets the remaining rows run after one has failed.
    EXPECT_EQ(failure.kind(), c.kind) << failure.className();
    EXPECT_EQ(failure.message(), c.message);
  }
}

TEST(DioErrorHandler, ParentConnectBodyGivesItsOwnFailure) {
  DioErrorHandlerImpl handler;
  // The table maps a 429 of this same URL without "error_code" to rateLimit; here the code in the
  // body turns it into a parentConnect failure.
  const Failure failure = handler.resolveErrors(badResponse(
      429, R"({"error_code":"RATE_LIMITED","message":"Try later","retry_after_seconds":30})",
      "http://h/v2/parent-connect/join-codes"));
  EXPECT_EQ(failure.kind(), FailureKind::parentConnect);
  EXPECT_EQ(failure.message(), "Try later");
  EXPECT_EQ(failure.code(), ParentConnectErrorCode::rateLimited);
  EXPECT_EQ(failure.retryAfterSeconds(), 30);

  // An unknown code keeps the parentConnect kind. The absent message and delay become the built-in
  // text and 0.
  const Failure bare = handler.resolveErrors(
      badResponse(400, R"({"error_code":"SOMETHING_NEW"})", "http://h/v2/parent-connect/resolve"));
  EXPECT_EQ(bare.kind(), FailureKind::parentConnect);
  EXPECT_EQ(bare.message(), "Something went wrong");
  EXPECT_EQ(bare.code(), ParentConnectErrorCode::unknown);
  EXPECT_EQ(bare.retryAfterSeconds(), 0);
}

TEST(DioErrorHandler, PreviewCollapsesWhiteSpaceAndCutsWholeCharacters) {
  // The ends are trimmed and the inner run of space, newline, tab and space becomes one space.
  EXPECT_EQ(bodyPreview(boost::json::value("  a \n\t b  ")), "a b");
  // White space alone leaves nothing, which counts as absent and not as an empty text.
  EXPECT_EQ(bodyPreview(boost::json::value("   ")), std::nullopt);
  EXPECT_EQ(bodyPreview(std::nullopt), std::nullopt);
  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";  // é
  auto preview = bodyPreview(boost::json::value(accents));
  ASSERT_TRUE(preview);
  // Each é takes two bytes, so 160 whole characters end at byte 320 of 400. A limit counted in
  // bytes would stop after 80 of them. The last three bytes are the "…".
  EXPECT_EQ(*preview, accents.substr(0, 320) + "\xE2\x80\xA6");
}

}  // namespace
}  // namespace dio_error_handler_test
}  // namespace plannora
