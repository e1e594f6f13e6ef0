/*
 * Checks that a Shared value is copied as a pointer, reads like the value it holds, and compares
 * by content. Counted records copies of itself in a static counter, which lets a test show that
 * copying a whole list copies no element. sameAs() tells sharing apart from mere equality.
 */
#include "platform/core/shared_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plannora {
namespace shared_value_test {
namespace {

// Counts the copies of itself, to show which operations copy the value.
struct Counted {
  static inline int copies = 0;
  std::string text;
  Counted(std::string t = "") : text(std::move(t)) {}
  Counted(const Counted& o) : text(o.text) { ++copies; }
  // Moves stay uncounted; without this line they would fall back to the copy constructor and count
  // as copies.
  Counted(Counted&&) = default;
  Counted& operator=(const Counted& o) {
    text = o.text;
    ++copies;
    return *this;
  }
  Counted& operator=(Counted&&) = default;
  bool operator==(const Counted&) const = default;
};

TEST(SharedValue, CopiesShareOneInstance) {
  Counted::copies = 0;
  Shared<std::vector<Counted>> a = std::vector<Counted>{Counted("x"), Counted("y")};
  // The baseline is 2, one copy per element, so only copies made after this line can fail the
  // test.
  const int afterBuild = Counted::copies;  // the initializer list copies; Shared moves
  Shared<std::vector<Counted>> b = a;
  Shared<std::vector<Counted>> c;
  c = b;
  EXPECT_EQ(Counted::copies, afterBuild);
  EXPECT_TRUE(a.sameAs(b) && b.sameAs(c));
  EXPECT_EQ(&a.get(), &c.get());
}

TEST(SharedValue, ReadsLikeTheContainer) {
  Shared<std::vector<std::string>> v = std::vector<std::string>{"a", "b", "c"};
  EXPECT_EQ(v.size(), 3u);
  EXPECT_FALSE(v.empty());
  EXPECT_EQ(v.front(), "a");
  EXPECT_EQ(v.back(), "c");
  EXPECT_EQ(v[1], "b");
  std::string joined;
  for (const auto& s : v) joined += s;
  EXPECT_EQ(joined, "abc");
  const std::vector<std::string>& plain = v;
  EXPECT_EQ(plain.size(), 3u);
  EXPECT_EQ(v->at(2), "c");
}

TEST(SharedValue, EqualityIsByValueAndIdentityIsSeparate) {
  Shared<std::vector<int>> a = std::vector<int>{1, 2};
  Shared<std::vector<int>> b = std::vector<int>{1, 2};
  Shared<std::vector<int>> c = std::vector<int>{3};
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a.sameAs(b));
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a == (std::vector<int>{1, 2}));
  // Only Shared == T is declared; C++20 also tries the operands in reverse order, which makes this
  // line compile.
  EXPECT_TRUE((std::vector<int>{3}) == c);
}

TEST(SharedValue, DefaultsAreEmptyAndReplacingLeavesOtherCopiesAlone) {
  Shared<std::vector<int>> a;
  Shared<std::vector<int>> b;
  EXPECT_TRUE(a.empty());
  EXPECT_TRUE(a.sameAs(b)) << "defaults share one empty instance";
  Shared<std::vector<int>> kept = std::vector<int>{7};
  Shared<std::vector<int>> other = kept;
  // Assigning builds a new instance and points `other` at it; the vector that `kept` holds is
  // untouched.
  other = std::vector<int>{8, 9};
  EXPECT_EQ(kept, (std::vector<int>{7}));
  EXPECT_EQ(other.size(), 2u);
}

}  // namespace
}  // namespace shared_value_test
}  // namespace plannora
