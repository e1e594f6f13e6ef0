/*
 * Checks decodeRequestPath() with a table of targets and the path expected for each, nullopt
 * standing for a refusal. The table holds C strings, which end at their first NUL, so the raw NUL
 * case follows it separately.
 */
#include "host/request_path.h"

#include <gtest/gtest.h>

namespace plannora::host {
namespace request_path_test {
namespace {

TEST(DecodeRequestPath, DecodesEscapesAndDropsTheQuery) {
  struct Case {
    const char* target;
    std::optional<std::string> path;
    const char* note;
  };
  const Case cases[] = {
      {"/", "/", "the page"},
      {"/files/Documents/My%20plan.pdf?v=2", "/files/Documents/My plan.pdf", "escape and query"},
      {"/assets/a%2fb%2Fc.png", "/assets/a/b/c.png", "escaped slashes in either case"},
      {"/files/Documents/%2e%2e/keychain.sqlite", "/files/Documents/../keychain.sqlite",
       "escaped dots decode; the file check refuses them"},
      {"/screen#top", "/screen", "fragment"},
      {"/100%25.png", "/100%.png", "an escaped percent sign"},
      {"files/x.png", std::nullopt, "not absolute"},
      {"http://127.0.0.1:8080/", std::nullopt, "absolute form"},
      {"/x%2", std::nullopt, "truncated escape"},
      {"/x%zz", std::nullopt, "bad escape"},
      {"/x%00.png", std::nullopt, "escaped NUL"},
      {"", std::nullopt, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(decodeRequestPath(c.target), c.path);
  }
  // The explicit length keeps the NUL and the "b" after it in the view; without it the view would
  // be just "/a", which decodes normally.
  EXPECT_EQ(decodeRequestPath(std::string_view("/a\0b", 4)), std::nullopt) << "raw NUL";
}

}  // namespace
}  // namespace request_path_test
}  // namespace plannora::host
