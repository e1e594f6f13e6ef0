/*
 * Checks when AnswerCache finds an answer and how it keeps to its byte budget. Each test fills a
 * cache of its own with store() and judges it through find() alone, so the tests share no state
 * and can run in any order.
 */
#include "backend/http/answer_cache.h"

#include <gtest/gtest.h>

namespace plannora {
namespace answer_cache_test {
namespace {

TEST(AnswerCache, AnswersOnlyAtItsGenerationAndWithinItsMoments) {
  AnswerCache cache(16);
  cache.store("day", 7, "answer", 100, 200);
  struct Row {
    const char* note;
    std::uint64_t generation;
    std::int64_t moment;
    bool found;
  } rows[] = {
      {"within its moments", 7, 150, true},
      {"at its first moment", 7, 100, true},
      {"at the moment it ends", 7, 200, false},
      {"before it was computed", 7, 99, false},
      {"after a write", 8, 150, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(cache.find("day", row.generation, row.moment).has_value(), row.found);
  }
  // Stored without moments, the answer holds for the whole range, which includes find()'s default
  // moment 0.
  cache.store("always", 7, "answer");
  EXPECT_TRUE(cache.find("always", 7).has_value());
}

TEST(AnswerCache, KeepsNoMoreBytesThanItsBudget) {
  AnswerCache cache(1000, 10'000);
  const std::string answer(3'000, 'a');
  // Key and text take 3,007 bytes, so three fit and a fourth would reach 12,028. All are of one
  // generation, so the cache is emptied then, and "query 9" ends up alone.
  for (int i = 0; i < 10; ++i) cache.store("query " + std::to_string(i), 1, answer);
  int kept = 0;
  for (int i = 0; i < 10; ++i) kept += cache.find("query " + std::to_string(i), 1).has_value();
  EXPECT_GE(kept, 1);
  EXPECT_LE(kept, 3) << "three answers of 3,000 bytes fill 10,000";
  EXPECT_TRUE(cache.find("query 9", 1).has_value()) << "the newest answer is kept";
  cache.store("too large", 1, std::string(20'000, 'b'));
  EXPECT_FALSE(cache.find("too large", 1).has_value());
  // Storing one key again replaces its answer, not adds to it.
  for (int i = 0; i < 50; ++i) cache.store("same", 2, answer);
  EXPECT_TRUE(cache.find("same", 2).has_value());
}

}  // namespace
}  // namespace answer_cache_test
}  // namespace plannora
