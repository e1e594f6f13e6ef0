/*
 * Checks how answers from the HTTP client become typed results. A table of bodies and failures
 * goes through readAnswer<Named> and answered, which must agree on the error whenever answered
 * fails. A second test covers a reader that throws something other than a JSON error, and readJson
 * called without a response.
 */
#include "lib/network/api_answer.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include "platform/core/json.h"

namespace plannora {
namespace api_answer_test {
namespace {

// A record with one required text field, read as the response records read theirs.
struct Named {
  std::string name;
  static Named fromJson(const boost::json::value& body) {
    // A body that is not an object, such as [1,2], fails in asObject, so the missing-field text
    // below is only for objects without "name".
    const auto name = json::optString(json::asObject(body), "name");
    if (!name) throw JsonTypeError("\"name\" is missing");
    return {*name};
  }
};

// Two kinds of emptiness stay apart here: std::nullopt leaves data absent, while "null" gives data
// that holds a JSON null.
Result<ApiResponse> answer(std::optional<const char*> body) {
  ApiResponse response{.statusCode = 200};
  if (body) response.data = boost::json::parse(*body);
  return response;
}

TEST(ApiAnswer, EveryOutcomeIsAResultWithTheFailureItStandsFor) {
  struct Case {
    const char* name;
    Result<ApiResponse> response;
    std::optional<std::string> read;  // the name readAnswer<Named> gives; none: it fails with `failure`
    std::optional<Failure> failure;   // none: it reads (or, for a reader's own error, any non-empty text)
    bool answers;                     // whether answered() says true (else it fails as readAnswer does)
  };
  const Failure offline = NetworkFailure();
  const Failure empty = ServerFailure("Something went wrong");
  // The last two rows separate the two functions: [1,2] and {"id":3} are answers, so answered()
  // succeeds although Named cannot be read from them.
  const std::vector<Case> cases = {
      {"a body that reads", answer(R"({"name":"Algebra"})"), "Algebra", std::nullopt, true},
      {"the call's own failure, unchanged", std::unexpected(offline), std::nullopt, offline, false},
      {"no body", answer(std::nullopt), std::nullopt, empty, false},
      {"a null body", answer("null"), std::nullopt, empty, false},
      {"a body of the wrong kind", answer("[1,2]"), std::nullopt, std::nullopt, true},
      {"a body without the field", answer(R"({"id":3})"), std::nullopt, ServerFailure("\"name\" is missing"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<Named> named = readAnswer<Named>(c.response);
    // ASSERT ends the test on a mismatch, because the lines below dereference c.read or call
    // error() on the strength of this equality.
    ASSERT_EQ(named.has_value(), c.read.has_value());
    if (named) {
      EXPECT_EQ(named->name, *c.read);
    } else if (c.failure) {
      EXPECT_EQ(named.error().kind(), c.failure->kind());
      EXPECT_EQ(named.error().message(), c.failure->message());
    } else {
      EXPECT_EQ(named.error().kind(), FailureKind::server);
      EXPECT_FALSE(named.error().message().empty());
    }
    const Result<bool> answers = answered(c.response);
    EXPECT_EQ(answers.has_value(), c.answers);
    if (!answers) EXPECT_EQ(answers.error(), named.error());
  }
}

TEST(ApiAnswer, AReaderThatThrowsAnythingElseAlsoGivesAFailureNotAnException) {
  // The explicit int return type is needed because a body that only throws would deduce void.
  const Result<int> read = readAnswer(answer("{}"), [](const boost::json::value&) -> int {
    throw std::out_of_range("index 4 past the end");
  });
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().kind(), FailureKind::server);
  EXPECT_EQ(read.error().message(), "index 4 past the end");

  const Result<int> direct = readJson([] { return 7; });
  EXPECT_EQ(direct, 7);
}

}  // namespace
}  // namespace api_answer_test
}  // namespace plannora
