// Ticking a task in the stored to-do snapshots: every listing of the task changes, "doneCount"
// moves by one per call within its bounds, and un-ticking puts back what the row showed.
#include "lib/features/notifications/background/todo_payload_completion.h"

#include <gtest/gtest.h>

#include "platform/core/json.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace todo_payload_completion_test {
namespace {

// Each call parses anew, so a test can patch its object without affecting another's. Text that is
// not a JSON object throws and fails the test.
boost::json::object snapshot(const char* text) { return boost::json::parse(text).as_object(); }

// Task t1 is listed twice with different trailing values, so a mix-up between rows would show. The
// 7, the null and the string under "tomorrow" are there to be passed over without an error.
const char* kSnapshot = R"({
  "today":[{"id":"t1","completed":false,"trailingText":"17:00","trailingStyle":"time"},
           {"id":"t2","completed":true,"trailingText":"Done","trailingStyle":"done"}, 7, null],
  "tomorrow":"not a list",
  "smallItems":[{"id":"t1","completed":false,"trailingText":"Today","trailingStyle":"overdue"}],
  "doneCount":1,"dueTodayCount":4})";

// Two rows change but "doneCount" goes from 1 to 2, not 3, because it counts calls that changed
// something. The un-tick takes it back to 1.
TEST(UpdateTodoPayloadCompletion, TicksEveryListingOfTheTaskAndCountsOnce) {
  auto payload = snapshot(kSnapshot);
  ASSERT_TRUE(updateTodoPayloadCompletion(payload, "t1", true));
  const auto& today = payload.at("today").as_array()[0].as_object();
  EXPECT_EQ(today.at("completed"), true);
  EXPECT_EQ(today.at("trailingText"), "Done");
  EXPECT_EQ(today.at("trailingStyle"), "done");
  EXPECT_EQ(today.at("_trailingTextBeforeDone"), "17:00");
  EXPECT_EQ(today.at("_trailingStyleBeforeDone"), "time");
  const auto& small = payload.at("smallItems").as_array()[0].as_object();
  EXPECT_EQ(small.at("trailingText"), "Done");
  EXPECT_EQ(small.at("_trailingStyleBeforeDone"), "overdue");
  EXPECT_EQ(payload.at("doneCount"), 2);
  EXPECT_EQ(payload.at("dueTodayCount"), 4) << "no other count is touched";

  ASSERT_TRUE(updateTodoPayloadCompletion(payload, "t1", false));
  // Comparing whole objects also proves that the two "BeforeDone" keys are gone again. The order
  // of keys does not matter to Boost.JSON's equality, which is needed because erasing can reorder
  // them.
  EXPECT_EQ(payload, [] {
    auto back = snapshot(kSnapshot);
    return back;
  }()) << "un-ticking restores the rows and the count";
}

// Rows compare the whole payload, so a key added or lost by accident fails too.
TEST(UpdateTodoPayloadCompletion, EdgeCases) {
  struct Case {
    const char* note;
    const char* payload;
    const char* id;
    bool completed;
    bool changed;
    const char* after;  // the payload afterwards ("" = unchanged)
  };
  // With nothing kept, an un-tick leaves the trailing text as it is and writes null for a style
  // that was absent. A missing "doneCount" is created: 0 - 1 is clamped to 0. At the ceiling,
  // 1073741824 + 1 is clamped back to 1073741824, yet the row still changes and the answer is
  // true.
  const Case cases[] = {
      {"already ticked", R"({"today":[{"id":"a","completed":true}],"doneCount":3})", "a", true, false, ""},
      {"unknown id", R"({"today":[{"id":"a","completed":false}]})", "b", true, false, ""},
      {"un-tick at zero stays zero", R"({"today":[{"id":"a","completed":true,"trailingText":"Done"}],"doneCount":0})",
       "a", false, true, R"({"today":[{"id":"a","completed":false,"trailingText":"Done","trailingStyle":null}],"doneCount":0})"},
      {"ticked elsewhere keeps Done", R"({"today":[{"id":"a","completed":true,"trailingText":"Done","trailingStyle":"done"}]})",
       "a", false, true, R"({"today":[{"id":"a","completed":false,"trailingText":"Done","trailingStyle":"done"}],"doneCount":0})"},
      {"count at its ceiling", R"({"today":[{"id":"a"}],"doneCount":1073741824})", "a", true, true,
       R"({"today":[{"id":"a","_trailingTextBeforeDone":null,"_trailingStyleBeforeDone":null,"trailingText":"Done",)"
       R"("trailingStyle":"done","completed":true}],"doneCount":1073741824})"},
      {"a number id is not the task", R"({"today":[{"id":7,"completed":false}]})", "7", true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto payload = snapshot(c.payload);
    EXPECT_EQ(updateTodoPayloadCompletion(payload, c.id, c.completed), c.changed);
    // An empty `after` falls back to the input, so unchanged rows need not repeat their JSON.
    EXPECT_EQ(payload, snapshot(*c.after ? c.after : c.payload));
  }
}

TEST(SetCompletedInPayload, PatchesBothStoredSnapshotsAndAnswersForTodayOnly) {
  // Declared before the store, so the folder outlives the store that works in it.
  TempDataDir dir;
  auto store = std::move(*AppGroupStore::open(dir.path() / "app-groups", "group.com.plannora.app"));
  ASSERT_TRUE(store->setString(kTodoSnapshotNextDayKey, R"({"today":[{"id":"t9","completed":false}]})"));
  EXPECT_FALSE(setCompletedInPayload(*store, "t9", true)) << "today's snapshot is absent";
  // The next day's snapshot was patched although the answer was false; it had no count, so this
  // one starts at 1.
  EXPECT_EQ(json::decode(**store->getString(kTodoSnapshotNextDayKey)).at("doneCount"), 1);

  ASSERT_TRUE(store->setString(kTodoSnapshotKey, "not json"));
  // Decoding throws inside the function, which turns that into false and leaves the stored text
  // alone.
  EXPECT_FALSE(setCompletedInStoredPayload(*store, kTodoSnapshotKey, "t9", true));
  EXPECT_EQ(**store->getString(kTodoSnapshotKey), "not json");

  // The next day's t9 is already ticked by now, so only today's snapshot changes. A task listed
  // just under "smallItems" is enough for a true answer.
  ASSERT_TRUE(store->setString(kTodoSnapshotKey, R"({"smallItems":[{"id":"t9","completed":false}]})"));
  EXPECT_TRUE(setCompletedInPayload(*store, "t9", true));
  EXPECT_EQ(json::decode(**store->getString(kTodoSnapshotKey)).at("doneCount"), 1);
}

}  // namespace
}  // namespace todo_payload_completion_test
}  // namespace plannora
