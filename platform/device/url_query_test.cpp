/*
 * Runs urlWithQuery over a table of URLs and parameter lists and compares the whole result, so
 * separators, order and encoding are checked together.
 */
#include "platform/device/url_query.h"

#include <gtest/gtest.h>

namespace plannora {
namespace url_query_test {
namespace {

TEST(UrlWithQuery, AppendsEncodedParameters) {
  struct Case {
    const char* note;
    std::string url;
    std::vector<QueryParameter> query;
    std::string expected;
  };
  // In the reserved-characters row a space must come out as %20, since a literal '+' becomes %2B
  // and the two have to stay distinct. The key is encoded as well as the value.
  const Case cases[] = {
      {"no parameters", "http://h/p", {}, "http://h/p"},
      {"list repeats the key", "http://h/p", {{"ids", {"1", "2"}}}, "http://h/p?ids=1&ids=2"},
      {"after an existing query", "http://h/p?a=1", {{"b", {"2"}}}, "http://h/p?a=1&b=2"},
      {"after a bare question mark", "http://h/p?", {{"b", {"2"}}}, "http://h/p?b=2"},
      {"before the fragment", "http://h/p#top", {{"b", {"2"}}}, "http://h/p?b=2#top"},
      {"empty list is left out", "http://h/p", {{"none", {}}, {"b", {"2"}}}, "http://h/p?b=2"},
      {"reserved characters are encoded", "http://h/p", {{"a&b=", {"x y+z/?#&"}}},
       "http://h/p?a%26b%3D=x%20y%2Bz%2F%3F%23%26"},
      {"UTF-8 is encoded byte by byte", "http://h/p", {{"q", {"é"}}}, "http://h/p?q=%C3%A9"},
      {"empty value is kept", "http://h/p", {{"q", {""}}}, "http://h/p?q="},
  };
  for (const auto& c : cases) {
    // Names the failing row in the test output.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(urlWithQuery(c.url, c.query), c.expected);
  }
}

}  // namespace
}  // namespace url_query_test
}  // namespace plannora
