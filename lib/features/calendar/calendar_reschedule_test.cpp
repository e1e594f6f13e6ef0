// The update a drop sends, per entry kind: the exact body, the path scope and the child query.
#include "lib/features/calendar/calendar_reschedule.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"

namespace plannora {
namespace calendar_reschedule_test {
namespace {

// One case of the table test: the entry and child id go in, and the remaining fields are what the
// resulting update must give. The note names the row in failure output.
struct MoveRow {
  const char* note;
  ScheduleItem entry;
  std::string childId;
  const char* body;
  const char* query;
  const char* id;
  bool onlyThisEvent;
};

// Fills more fields than any single update sends, such as the series id, the repeat range, the
// year and the term. The exact body comparison then also proves that these are left out.
ScheduleItem entryOf(ScheduleItemType kind) {
  ScheduleItem e;
  e.id = "occ-1";
  e.scheduleId = "series-1";
  e.entityType = kind;
  e.subjectId = "s-math";
  e.subject.name = "Math";
  e.startTime = "2025-03-10T09:00:00";
  e.endTime = "2025-03-10T10:00:00";
  e.type = "WEEKLY_V2";
  e.occurrenceModel = {.label = "Repeating", .value = GeneralOccurrenceListEnum::repeating};
  e.reoccuranceStart = "2025-01-01T00:00:00";
  e.reoccuranceEnd = "2025-06-30T23:59:59";
  e.academicYearId = "y1";
  e.termId = "t1";
  e.pinned = true;
  e.academic = true;
  return e;
}

// The generic lambda is instantiated for every alternative of the variant, so a kind added to
// CalendarMove must also offer toJson().
std::string bodyOf(const CalendarMove& move) {
  return std::visit([](const auto& p) { return boost::json::serialize(p.toJson()); }, move);
}
std::string queryOf(const CalendarMove& move) {
  return std::visit(
      [](const auto& p) {
        // The parameter types spell this method in two ways. The requires test picks the one that
        // exists, and if constexpr discards the other branch, which would not compile for that
        // type.
        if constexpr (requires { p.queryPrams(); }) return boost::json::serialize(p.queryPrams());
        else return boost::json::serialize(p.queryParams());
      },
      move);
}
std::string idOf(const CalendarMove& move) {
  return std::visit([](const auto& p) { return p.id; }, move);
}
bool onlyThisOf(const CalendarMove& move) {
  return std::visit(
      [](const auto& p) {
        // Parameter types without the flag count as true, which lets one expected value cover all
        // five kinds.
        if constexpr (requires { p.onlyThisEvent; }) return p.onlyThisEvent;
        else return true;  // exams and holidays always address the occurrence
      },
      move);
}

TEST(CalendarMove, OneUpdatePerKindForThisOccurrenceOnly) {
  // Pins the clock and the time zone, so the local times in the expected bodies do not depend on
  // the machine running the test.
  FixedNow now{"Europe/Berlin", 2025, 3, 10};
  ScheduleItem cls = entryOf(ScheduleItemType::subject);
  cls.metaData.mode = inPersonMode();
  cls.metaData.room = "B12";
  cls.metaData.teacher = "Ms Lee";
  cls.metaData.building = "North";
  cls.metaData.note = "bring calculator";
  // Gives the class a repeat day only to show that it does not reach the body.
  cls.days = {DayOfWeekModel{}};
  ScheduleItem xtra = entryOf(ScheduleItemType::extras);
  // An extra's update has no subject field filled, so the entry is made without one.
  xtra.subjectId.clear();
  xtra.type = "WEEKLY";
  xtra.metaData.eventType = AllScheduleTaskType::academic;
  xtra.metaData.name = "Robotics club";
  xtra.metaData.details = "Lab 3";
  ScheduleItem exam = entryOf(ScheduleItemType::exam);
  exam.type = "ONCE";
  exam.metaData.type = AllScheduleTaskType::quiz;
  exam.metaData.mode = inPersonMode();
  exam.metaData.duration = 45;
  exam.metaData.seat = "14";
  ScheduleItem task = entryOf(ScheduleItemType::task);
  task.type = "ONCE";
  task.occurrenceModel = {.label = "Once", .value = GeneralOccurrenceListEnum::once};
  task.metaData.title = "Essay";
  task.metaData.description = "Two pages";
  task.metaData.type = AllScheduleTaskType::essay;
  // The old values are chosen to differ from what is expected: the body must say task_has_time
  // true and must not mention the percentage.
  task.taskHasTime = false;
  task.percentage = 0.5;
  // This entry keeps the "WEEKLY_V2" type from entryOf, yet its body says "ONCE": calendarMoveFor
  // passes no type for a holiday.
  ScheduleItem holiday = entryOf(ScheduleItemType::holiday);
  holiday.metaData.name = "Spring break";
  holiday.metaData.photo = "https://img/spring.jpg";

  // Bodies and queries are compared as serialized text, so the order of the keys counts as well as
  // their values. The two rows with "kid-7" show the child going into the query and not into the
  // body.
  const MoveRow rows[] = {
      {"class: meta data carried, repeat fields, year and term left out", cls, "",
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson","teacher":"Ms Lee","room":"B12","building":"North","note":"bring calculator"},)"
       R"("start_time":"2025-03-12T14:00:00","end_time":"2025-03-12T15:00:00","subject_id":"s-math","type":"WEEKLY_V2"})",
       "{}", "occ-1", true},
      {"extra: not repeating, with the parent's child", xtra, "kid-7",
       R"({"entity_type":"EXTRA","type":"WEEKLY","meta_data":{"eventType":"academic","name":"Robotics club","details":"Lab 3"},)"
       R"("is_reoccuring":false,"start_time":"2025-03-12T14:00:00","end_time":"2025-03-12T15:00:00","academic":true})",
       R"({"child_id":"kid-7"})", "occ-1", true},
      {"exam: exam meta data, subject and pin", exam, "",
       R"({"id":"occ-1","entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false,"type":"Quiz","mode":"inPerson","seat":"14","duration":45},)"
       R"("start_time":"2025-03-12T14:00:00","end_time":"2025-03-12T15:00:00","subject_id":"s-math","pinned":true})",
       "{}", "occ-1", true},
      {"task: has a time of day now, no percentage", task, "",
       R"({"id":"occ-1","entity_type":"TASK","subject_id":"s-math","meta_data":{"title":"Essay","description":"Two pages","type":"Essay"},)"
       R"("type":"ONCE","is_reoccuring":false,"due_date":"2025-03-12T14:00:00","start_time":"2025-03-12T14:00:00",)"
       R"("end_time":"2025-03-12T15:00:00","pinned":true,"task_has_time":true})",
       "{}", "occ-1", true},
      {"holiday: meta data only", holiday, "kid-7",
       R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Spring break","photo":"https://img/spring.jpg"},)"
       R"("start_time":"2025-03-12T14:00:00.000","end_time":"2025-03-12T15:00:00.000"})",
       R"({"child_id":"kid-7"})", "occ-1", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    // The start carries 250 milliseconds on purpose. The text kinds must give "14:00:00" and the
    // holiday "14:00:00.000", so both ways of cutting the fraction are covered.
    auto move = calendarMoveFor(row.entry, DateTime::local(2025, 3, 12, 14, 0, 0, 250), DateTime::local(2025, 3, 12, 15),
                                row.childId);
    // Stops this test before the optional is dereferenced below if no update came back.
    ASSERT_TRUE(move);
    EXPECT_EQ(bodyOf(*move), row.body);
    EXPECT_EQ(queryOf(*move), row.query);
    EXPECT_EQ(idOf(*move), row.id);
    EXPECT_EQ(onlyThisOf(*move), row.onlyThisEvent);
  }
}

TEST(CalendarMove, KindsWithoutAnUpdateAreNotMoved) {
  FixedNow now{"Europe/Berlin", 2025, 3, 10};
  // These kinds reach the default branch of calendarMoveFor. The entries are otherwise filled in
  // completely, so the kind alone decides the outcome.
  for (auto kind : {ScheduleItemType::ics, ScheduleItemType::quotation, ScheduleItemType::partnership,
                    ScheduleItemType::none}) {
    EXPECT_FALSE(calendarMoveFor(entryOf(kind), DateTime::local(2025, 3, 12, 14), DateTime::local(2025, 3, 12, 15), ""));
  }
}

TEST(CalendarMove, DropTimesAreLocalToTheSecond) {
  FixedNow now{"Europe/Berlin", 2025, 3, 10};
  // Single digits show the zero padding, and 999 milliseconds show that the second is cut rather
  // than rounded up to 10.
  EXPECT_EQ(calendarDropText(DateTime::local(2025, 3, 9, 7, 5, 9, 999)), "2025-03-09T07:05:09");
  // Berlin is one hour ahead of UTC on this winter date, so 07:05:09 becomes 08:05:09.
  EXPECT_EQ(calendarDropText(DateTime::utc(2025, 3, 9, 7, 5, 9)), "2025-03-09T08:05:09");
}

}  // namespace
}  // namespace calendar_reschedule_test
}  // namespace plannora
