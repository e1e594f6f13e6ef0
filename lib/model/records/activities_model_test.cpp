/*
 * Tests the activities page reader: defaults, entry order, entry contents, failures and equality.
 * The cases feed literal JSON through json::decode and ActivitiesModel::fromJson. Each test first
 * fixes the clock and zone, since the entry reader looks at the current time and its results could
 * otherwise vary between runs.
 */
#include "lib/model/records/activities_model.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/rules/activity_model_extension.h"
#include "platform/core/json.h"

namespace plannora {
namespace activities_model_test {
namespace {

// Reduces a page to its ids, so that one comparison checks both the number of entries and their
// order.
std::vector<std::string> idsOf(const ActivitiesModel& m) {
  std::vector<std::string> ids;
  for (const auto& item : m.data) ids.push_back(item.id);
  return ids;
}

// Each row gives an input and the whole expected envelope. The last row lists the later entry "b"
// before "a", which would fail if the reader sorted by start time.
TEST(ActivitiesModel, Reader) {
  FixedNow now("Europe/London", 2025, 3, 30, 12);
  struct Case {
    const char* note;
    const char* json;
    bool success;
    const char* message;
    std::vector<std::string> ids;
  } cases[] = {
      {"everything missing", "{}", false, "", {}},
      {"nulls count as missing", R"({"success":null,"message":null,"data":null})", false, "", {}},
      {"an empty page", R"({"success":true,"message":"Success","data":[]})", true, "Success", {}},
      {"entries keep the server's order",
       R"({"success":true,"data":[{"id":"b","entity_type":"TASK","start_time":"2025-03-31T09:00:00"},
                                  {"id":"a","entity_type":"EXAM","start_time":"2025-03-30T09:00:00"}]})",
       true, "", {"b", "a"}},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, as every row fails on the same source lines.
    SCOPED_TRACE(c.note);
    auto m = ActivitiesModel::fromJson(json::decode(c.json));
    EXPECT_EQ(m.success, c.success);
    EXPECT_EQ(m.message, c.message);
    EXPECT_EQ(idsOf(m), c.ids);
  }
}

TEST(ActivitiesModel, EntriesAreReadWithTheEntryReader) {
  FixedNow now("Europe/London", 2025, 3, 30, 12);
  auto m = ActivitiesModel::fromJson(json::decode(
      R"({"success":true,"data":[{"id":"t","entity_type":"TASK","start_time":"2025-03-30T09:00:00","percentage":"45",
          "subject":{"name":"Maths","color":"#112233"}}]})"));
  ASSERT_EQ(m.data.size(), 1u);
  EXPECT_EQ(m.data[0].entityType, ScheduleItemType::task);
  // The server sends the percentage as the text "45"; the entry reader turns it into a fraction,
  // 45 / 100 = 0.45.
  EXPECT_DOUBLE_EQ(m.data[0].percentage, 0.45);
  EXPECT_EQ(m.data[0].subject.name, "Maths");
  // The grouping operations take the model as it is.
  auto groups = searchScreenGroupedItems(m);
  // The one task must give exactly one group, keyed by its type's upper-case text.
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].first, "TASK");
}

// The inputs go from the outside in: a page that is not an object, then envelope fields of the
// wrong kind, then bad entries. In the last group a good entry "a" does not rescue the page from a
// bad neighbour, and a null entry fails although a null "data" is accepted.
TEST(ActivitiesModel, WrongKindsFailTheWholeRead) {
  FixedNow now("Europe/London", 2025, 3, 30, 12);
  const char* cases[] = {
      R"([])",
      R"("page")",
      R"({"success":"true"})",
      R"({"message":{}})",
      R"({"data":{"id":"a"}})",
      R"({"data":"[]"})",
      R"({"data":[{"id":"a"},7]})",
      R"({"data":[null]})",
      R"({"data":[{"id":"a"},{"id":"b","completed":"no"}]})",
      R"({"data":[{"id":"a","percentage":"lots"}]})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_THROW(ActivitiesModel::fromJson(json::decode(json)), JsonTypeError);
  }
}

// Reading the same text twice must give equal pages. Each later input then changes one thing from
// the base: the flag, the message, an entry's id, and last the number of entries. A field left out
// of the comparison would make its line fail.
TEST(ActivitiesModel, EqualityCoversEveryField) {
  FixedNow now("Europe/London", 2025, 3, 30, 12);
  const auto read = [](const char* json) { return ActivitiesModel::fromJson(json::decode(json)); };
  const auto base = read(R"({"success":true,"message":"m","data":[{"id":"a"}]})");
  EXPECT_EQ(base, read(R"({"success":true,"message":"m","data":[{"id":"a"}]})"));
  EXPECT_NE(base, read(R"({"success":false,"message":"m","data":[{"id":"a"}]})"));
  EXPECT_NE(base, read(R"({"success":true,"message":"n","data":[{"id":"a"}]})"));
  EXPECT_NE(base, read(R"({"success":true,"message":"m","data":[{"id":"b"}]})"));
  EXPECT_NE(base, read(R"({"success":true,"message":"m","data":[]})"));
}

}  // namespace
}  // namespace activities_model_test
}  // namespace plannora
