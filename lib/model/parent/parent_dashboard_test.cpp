/*
 * Feeds JSON literals to the dashboard, follow-up, schedule and calendar readers and checks what
 * they derive: titles, urgency, due labels and the order of the needs-you list. Expectations that
 * depend on today's date sit behind a FixedNow, which has to stay in scope while the code under
 * test runs. Tables are walked under SCOPED_TRACE, so a failure names its row. Values of the wrong
 * JSON kind are expected to throw, whereas an unparsable due time just gives an empty label.
 */
#include "lib/model/parent/parent_dashboard.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/parent/parent_follow_ups.h"
#include "lib/model/parent/parent_schedule.h"
#include "platform/core/json.h"

namespace plannora {
namespace parent_dashboard_test {
namespace {

// The aggregate item comes first in the input, yet entry 0 must be t1, so aggregates are skipped.
// An alert with id t1 repeats that item and adds nothing (count 1); t9 is new and is appended
// after the today items (count 2).
TEST(ParentDashboard, DerivesNeedsYouFromTodayItemsAndAlert) {
  FixedNow now("Europe/London", 2025, 4, 1, 9);
  struct Case {
    const char* note;
    const char* alertId;
    std::size_t count;
  } cases[] = {{"alert repeats the today item", "t1", 1}, {"alert of another entry comes last", "t9", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // The alert id is spliced between two raw literals, so the rows differ in nothing but that id.
    auto text = std::string(R"({"data":{"children":[{"child_id":"c1","name":"Emma","today_items":[
        {"is_aggregate":true,"id":"agg","entity_type":"TASK"},
        {"id":"t1","entity_type":"TASK","due_at":"2025-04-01T13:07:00","meta_data":{"title":"Essay","room":" 4B ","teacher":"Mr Lee","description":"Ch. 3"}}],
        "alert":{"id":")") + c.alertId + R"(","entity_type":"EXAM","message":"Revise","meta_data":{"module":"Maths"}}}]}})";
    auto d = ParentDashboard::fromJson(json::decode(text));
    // ASSERT, not EXPECT: the indexing below would run past a list that came out too short.
    ASSERT_EQ(d.data.needsYou.size(), c.count);
    const auto& first = d.data.needsYou[0];
    EXPECT_EQ(first.id, "t1");
    EXPECT_EQ(first.childName, "Emma");
    EXPECT_EQ(first.title, "Essay");
    EXPECT_EQ(first.urgency, "high");
    EXPECT_EQ(first.trailingLabel, "1:07 PM");
    // The room is " 4B " in the input, so this also checks that it is trimmed before being joined.
    EXPECT_EQ(first.roomTeacher, "4B · Mr Lee");
    EXPECT_EQ(first.todayTopic, "Today: Ch. 3");
    if (c.count == 2) {
      EXPECT_EQ(d.data.needsYou[1].id, "t9");
      // The alert carries no due_at and still gets an urgency; its title comes from the module and
      // its action label from the message.
      EXPECT_EQ(d.data.needsYou[1].urgency, "medium");
      EXPECT_EQ(d.data.needsYou[1].title, "Maths");
      EXPECT_EQ(d.data.needsYou[1].actionLabel, "Revise");
    }
  }
}

// With today at 1 April, times on that day show as a 12-hour clock (00:05 is 12:05 AM) and 2 April
// shows as "Tomorrow". 4 April shows its clock time again, with no day name.
TEST(ParentDashboard, DueLabels) {
  FixedNow now("Europe/London", 2025, 4, 1, 9);
  struct Case {
    std::optional<std::string> raw;
    const char* label;
  } cases[] = {
      {"2025-04-01T00:05:00", "12:05 AM"}, {"2025-04-01T13:07:00", "1:07 PM"}, {"2025-04-02T08:00:00", "Tomorrow"},
      {"2025-04-04T18:30:00", "6:30 PM"},  {"not a date", ""},                 {std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw.value_or("absent"));
    EXPECT_EQ(parent_rules::dueLabel(c.raw), c.label);
  }
  // The raw due text survives in dueAt even when no label can be made from it.
  auto item = NeedsYouItem::fromAlertJson(json::decode(R"({"id":"x","due_at":"soon"})"), "c", "n");
  EXPECT_EQ(item.trailingLabel, "");
  EXPECT_EQ(item.dueAt, "soon");
}

TEST(ParentDashboard, EmptyAndWrongKinds) {
  EXPECT_EQ(ParentDashboard::fromJson(json::decode("{}")), ParentDashboard::empty);
  EXPECT_THROW(ParentDashboard::fromJson(json::decode(R"({"data":{"children":[{"picture":5}]}})")), JsonTypeError);
  EXPECT_THROW(ParentDashboard::fromJson(json::decode(R"({"data":{"timeline":[{"parent_metadata":"x"}]}})")),
               JsonTypeError);
}

TEST(ParentFollowUps, TaskFallbacks) {
  auto f = ParentFollowUps::fromJson(json::decode(R"({"success":true,"data":{"children":[{"child_id":"c1","groups":[
      {"key":"tonight","tasks":[{"id":"a","due_at":"2025-04-01T18:00:00","subject":{"name":"Art"},"meta_data":{"name":"Poster"}},
                                {"id":"b","title":"Own title"}]}]}]}})"));
  const auto& tasks = f.data.children.at(0).groups.at(0).tasks;
  // This task has no start_time, so the due time stands in; the second task has neither and ends
  // up with an empty string.
  EXPECT_EQ(tasks[0].startTime, "2025-04-01T18:00:00");
  EXPECT_EQ(tasks[0].subject->color, "#4A90D9");
  EXPECT_EQ(tasks[0].title, "Poster");
  EXPECT_EQ(tasks[1].startTime, "");
  EXPECT_EQ(tasks[1].title, "Own title");
}

// The rows fix the precedence. Exams prefer module over title, in either letter case of the kind;
// the class row prefers title over module, and the task row name over module.
TEST(ParentSchedule, DisplayTitlesAndCalendarShape) {
  struct Case {
    const char* kind;
    const char* meta;
    const char* title;
  } cases[] = {
      {"EXAM", R"({"title":"Mock","name":"n"})", "Mock"},
      {"exam", R"({"module":"Maths","title":"Mock"})", "Maths"},
      {"TASK", R"({"name":"n","module":"m"})", "n"},
      {"CLASS", R"({})", ""},
      {"CLASS", R"({"module":"Bio","title":"t"})", "t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meta);
    EXPECT_EQ(ScheduleApiEventMeta::fromJson(json::decode(c.meta)).displayTitle(c.kind), c.title);
  }
  // A "data" that is an object instead of a list reads as no events and does not throw.
  EXPECT_TRUE(UserCalendar::fromJson(json::decode(R"({"data":{"a":1}})")).events.empty());
  EXPECT_EQ(UserCalendar::fromJson(json::decode(R"({"data":[{"id":"e","user_id":"u"}]})")).events.at(0).userId, "u");
  auto day = ParentSchedule::fromJson(json::decode(
      R"({"data":{"date":"2025-04-01","ongoing":[{"id":"o","is_ongoing":true,"parent_metadata":{"follow_up":true}}]}})"));
  EXPECT_TRUE(day.data.ongoing.at(0).followUp);
}

}  // namespace
}  // namespace parent_dashboard_test
}  // namespace plannora
