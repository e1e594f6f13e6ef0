/*
 * Walks one header list through add, set and remove to check case-insensitive matching and order,
 * so each expectation depends on the steps before it.
 */
#include "platform/device/http_headers.h"

#include <gtest/gtest.h>

namespace plannora {
namespace http_headers_test {
namespace {

TEST(HttpHeaders, NamesIgnoreCaseAndKeepOrder) {
  HttpHeaders h{{"Set-Cookie", "a=1"}, {"Content-Type", "text/plain"}};
  h.add("set-cookie", "b=2");
  EXPECT_EQ(h.get("CONTENT-type"), "text/plain");
  EXPECT_EQ(h.all("SET-COOKIE"), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(h.get("missing"), std::nullopt);

  h.set("SET-COOKIE", "c=3");  // replaces both, whatever their case
  EXPECT_EQ(h.all("set-cookie"), (std::vector<std::string>{"c=3"}));
  h.remove("content-TYPE");
  EXPECT_FALSE(h.contains("Content-Type"));
  // Three fields became two when set replaced both cookies, and remove left one.
  EXPECT_EQ(h.size(), 1u);
}

}  // namespace
}  // namespace http_headers_test
}  // namespace plannora
