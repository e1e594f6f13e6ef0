/*
 * Checks the entry rules by building entries from small JSON texts, or directly for the tap test,
 * and comparing what the functions return. A FixedNow in the tests that depend on the date pins
 * the clock, so labels such as "Today" and the lateness results do not vary with the day of the
 * run. The tap test passes recording callbacks in place of navigation and toasts.
 */
#include "lib/model/rules/study_item_method_extension.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/rules/date_formatter_util.h"
#include "platform/core/json.h"

namespace plannora {
namespace study_item_method_extension_test {
namespace {

// Reading through fromJson means the tests also rely on the stored kind names, such as "CLASS" for
// the subject kind.
ScheduleItem read(std::string_view text) { return ScheduleItem::fromJson(json::decode(text)); }

// Two tasks with the same end, one with a time of day and one without, are judged at moments
// around their limits. They have no parent, start or due date, so trueDueDate falls through to
// end_time, 08:00 on 30 March. The timed task is late at 08:01, but the other only once the day is
// over.
TEST(StudyItem, OverdueAtAcrossTheClockChange) {
  FixedNow now("Europe/London", 2025, 3, 30, 12);  // the clocks went forward at 01:00 today
  const auto dateOnly = read(R"({"entity_type":"TASK","end_time":"2025-03-30T08:00:00"})");
  const auto timed = read(R"({"entity_type":"TASK","end_time":"2025-03-30T08:00:00","task_has_time":true})");
  struct Case {
    const char* note;
    // A reference, so the entries must outlive the table; both are locals declared above it.
    const ScheduleItem& item;
    DateTime at;
    bool overdue;
  } cases[] = {
      {"date-only, late evening", dateOnly, DateTime::local(2025, 3, 30, 23, 59, 58), false},
      {"date-only, after 23:59:59", dateOnly, DateTime::local(2025, 3, 31, 0, 0, 0), true},
      {"timed, before its time", timed, DateTime::local(2025, 3, 30, 7, 59), false},
      {"timed, after its time", timed, DateTime::local(2025, 3, 30, 8, 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(isOverdueAt(c.item, c.at), c.overdue);
  }
  // An occurrence of a repeating parent is due at its own start, whatever the parent says.
  const auto occurrence = read(
      R"({"entity_type":"TASK","start_time":"2025-03-29T10:00:00","userSchedule":{"type":"WEEKLY","due_date":"2025-04-20"}})");
  // The parent is weekly, so its own date of 20 April is passed over and the start on the 29th is
  // used.
  EXPECT_EQ(trueDueDate(occurrence)->day(), 29);
  // The entry has no time of day, so it runs out at 23:59:59 on 29 March, before the pinned noon
  // of the 30th.
  EXPECT_TRUE(isOverdueAt(occurrence, DateTime::now()));
  // The end is weeks past, yet the answer is false because only tasks can be late.
  EXPECT_FALSE(isOverdueAt(read(R"({"entity_type":"EXAM","end_time":"2025-03-01"})"), DateTime::now()));
}

TEST(StudyItem, TitlesScoresImagesAndColours) {
  FixedNow now("Europe/London", 2025, 3, 10, 12);
  // The URL is kept in a static string and outlives this test, so later tests in the same process
  // still see it.
  setDefaultImageUrl("https://img.example/default_images/default.png");
  const auto exam = read(R"({"entity_type":"EXAM","subject":{"name":"Maths","color":""},
      "meta_data":{"title":"Mock","type":"exam","duration":90,"score":"85","score_type":"percent"}})");
  // The metadata has a title but no module, so the title wins over the subject's name "Maths".
  EXPECT_EQ(resolvedModule(exam), "Mock");
  EXPECT_EQ(titleV2(exam), "Mock");
  EXPECT_EQ(durationAndType(exam), "90 min - Exam");
  EXPECT_EQ(scores(exam), "85%");
  EXPECT_EQ(image(exam), "https://img.example/default_images/default.png");
  // The colour is present but empty, which counts as no colour and gives the fallback.
  EXPECT_EQ(examSolidFillColor(exam), "#78909C");
  const auto klass = read(R"({"entity_type":"CLASS","subject":{"name":"Biology","color":"#112233","photo":"p.png"}})");
  EXPECT_EQ(homeWidgetTitle(klass), "Biology Class");
  EXPECT_EQ(image(klass), "p.png");
  EXPECT_EQ(examSolidFillColor(read(R"({"entity_type":"HOLIDAY"})")), "#3A4A63");
  // The kind is checked before the score type, so a task with a stored score still shows none.
  EXPECT_EQ(scores(read(R"({"entity_type":"TASK","meta_data":{"score":"9","score_type":"number"}})")), "");
}

// The clock stands at 10 March 2025, which makes the first exam row "Today" and the second a full
// date. The task rows differ only in task_has_time, which decides between an empty label and the
// time. The last two rows are empty for different reasons: a kind that has no label, and a class
// without a start.
TEST(StudyItem, TimeLabels) {
  FixedNow now("Europe/London", 2025, 3, 10, 8);
  struct Case {
    const char* json;
    const char* label;
  } cases[] = {
      {R"({"entity_type":"HOLIDAY","start_time":"2025-03-14T00:00:00","end_time":"2025-03-14T23:59:00"})", "Fri, 14 Mar"},
      {R"({"entity_type":"HOLIDAY","start_time":"2025-12-29T00:00:00","end_time":"2026-01-02T00:00:00"})",
       "Dec 29, 2025 - Jan 2, 2026"},
      {R"({"entity_type":"EXAM","start_time":"2025-03-10T14:05:00"})", "2.05 PM Today"},
      {R"({"entity_type":"EXAM","start_time":"2025-03-11T14:05:00"})", "2.05 PM, Mar 11, 2025"},
      {R"({"entity_type":"TASK","start_time":"2025-03-11T14:05:00"})", ""},
      {R"({"entity_type":"TASK","start_time":"2025-03-11T14:05:00","task_has_time":true})", "2.05 PM"},
      {R"({"entity_type":"CLASS","start_time":"2025-03-11T09:00:00","end_time":"2025-03-11T10:15:00"})",
       "11, Tue Mar  9.00 AM - 10.15 AM"},
      {R"({"entity_type":"QUOTATION","start_time":"2025-03-11T09:00:00"})", ""},
      {R"({"entity_type":"CLASS"})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(time(read(c.json)), c.label);
  }
}

TEST(StudyItem, TapRouting) {
  std::vector<std::string> opened, toasts;
  // The lambdas hold references to the two vectors, which are declared first and so outlive them.
  ItemTapActions actions{
      [&](const std::string& location, const RouteArguments<ScheduleItem>& args, bool push) {
        opened.push_back(location + (push ? " push" : " go") + " " + args.data.id);
      },
      [&](const std::string& message) { toasts.push_back(message); }};
  auto item = [](ScheduleItemType kind) {
    ScheduleItem i;
    i.entityType = kind;
    // The id repeats the kind's name, so the recorded text shows that the tapped entry itself
    // reached the page arguments.
    i.id = std::string(identifierName(kind));
    return i;
  };
  onItemTapV2(item(ScheduleItemType::exam), actions, "/home");
  onItemTapV2(item(ScheduleItemType::task), actions, "/tasks", std::string("/back"), true);
  onItemTapV2(item(ScheduleItemType::ics), actions, "/home");
  onItemTapV2(item(ScheduleItemType::quotation), actions, "/home");
  // Comparing the whole lists also proves what did not happen: the imported entry opened no page,
  // and the quotation neither opened a page nor showed a toast.
  EXPECT_EQ(opened, (std::vector<std::string>{"/home/subject-details-screen go exam", "/tasks/task-details-screen push task"}));
  EXPECT_EQ(toasts, (std::vector<std::string>{
                        "Due to the limitations of iCal, you can only modify events in their original calendar."}));
}

}  // namespace
}  // namespace study_item_method_extension_test
}  // namespace plannora
