/*
 * Checks how calendar entries are read from JSON: the repairs made to their times, the overdue
 * flag, the defaults and the inputs that make the whole read throw. It also covers equality,
 * copying and the reading of a whole day. Most tests run a table of small JSON texts through one
 * helper and compare single fields. Tests that read JSON first create a FixedNow, because the
 * overdue flag of an open task depends on the current time and the local zone.
 */
#include "lib/model/records/schedule_item.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/records/pnr_schedule_data.h"
#include "platform/core/json.h"

namespace plannora {
namespace schedule_item_test {
namespace {

ScheduleItem read(std::string_view text) { return ScheduleItem::fromJson(json::decode(text)); }

// Expected values are compared as text, so they also show which path was taken. Times that are
// kept or moved from the repeat keys stay exactly as sent, while repaired ones are written again
// by toIso8601String and gain ".000". In the recurring case the end is minute 30 of the day and
// the start minute 1410, so the pair is unusable; the parent's 09:00 and 10:15 are then put on the
// occurrence's own date, 10 March.
TEST(ScheduleItem, RepairsStartAndEnd) {
  FixedNow now("Europe/London", 2025, 3, 10, 12);
  struct Case {
    const char* note;
    const char* json;
    const char* start;
    const char* end;
  } cases[] = {
      {"task takes its start from reoccurance_start",
       R"({"entity_type":"TASK","start_time":"","reoccurance_start":"2025-03-10T09:00:00.000","reoccurance_end":"2025-03-11T09:00:00.000"})",
       "2025-03-10T09:00:00.000", "2025-03-11T09:00:00.000"},
      {"exam keeps an empty start",
       R"({"entity_type":"EXAM","reoccurance_start":"2025-03-10T09:00:00.000"})", "", ""},
      {"rotational entry takes its first slot's times",
       R"({"entity_type":"CLASS","rotational_data":[{"days":["A"],"start_time":"2025-03-10T08:30:00.000","end_time":"2025-03-10T09:15:00.000"}]})",
       "2025-03-10T08:30:00.000", "2025-03-10T09:15:00.000"},
      {"occurrence with an end before its start takes the recurring parent's times",
       R"({"entity_type":"CLASS","start_time":"2025-03-10T23:30:00","end_time":"2025-03-10T00:30:00",
           "userSchedule":{"is_reoccuring":true,"start_time":"2025-01-06T09:00:00","end_time":"2025-01-06T10:15:00"}})",
       "2025-03-10T09:00:00.000", "2025-03-10T10:15:00.000"},
      {"a parent that is not recurring repairs nothing",
       R"({"entity_type":"CLASS","start_time":"2025-03-10T23:30:00","end_time":"2025-03-10T00:30:00",
           "userSchedule":{"is_reoccuring":false,"start_time":"2025-01-06T09:00:00","end_time":"2025-01-06T10:15:00"}})",
       "2025-03-10T23:30:00", "2025-03-10T00:30:00"},
      {"usable own times are kept",
       R"({"entity_type":"CLASS","start_time":"2025-03-10T11:00:00","end_time":"2025-03-10T12:00:00",
           "userSchedule":{"is_reoccuring":true,"start_time":"2025-01-06T09:00:00","end_time":"2025-01-06T10:15:00"}})",
       "2025-03-10T11:00:00", "2025-03-10T12:00:00"},
  };
  for (const auto& c : cases) {
    // A failed EXPECT lets the loop go on, so the note is what tells which case failed.
    SCOPED_TRACE(c.note);
    auto item = read(c.json);
    EXPECT_EQ(item.startTime, c.start);
    EXPECT_EQ(item.endTime, c.end);
  }
}

// "WEEKLY_V2" is matched as "WEEKLY", and "DAILY" and "MONTHLY" are sent straight to the repeating
// option. A text that matches no option, such as "YEARLY" or the empty one, falls back to once.
TEST(ScheduleItem, OccurrenceKind) {
  FixedNow now("Europe/London", 2025, 3, 10);
  struct Case {
    const char* type;
    GeneralOccurrenceListEnum kind;
  } cases[] = {
      {"WEEKLY_V2", GeneralOccurrenceListEnum::repeating}, {"WEEKLY", GeneralOccurrenceListEnum::repeating},
      {"DAILY", GeneralOccurrenceListEnum::repeating},     {"MONTHLY", GeneralOccurrenceListEnum::repeating},
      {"ROTATIONAL", GeneralOccurrenceListEnum::rotational}, {"ONCE", GeneralOccurrenceListEnum::once},
      {"YEARLY", GeneralOccurrenceListEnum::once},          {"", GeneralOccurrenceListEnum::once},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    boost::json::object obj{{"type", c.type}};
    auto item = ScheduleItem::fromJson(obj);
    EXPECT_EQ(item.occurrenceModel.value, c.kind);
    // The kind is matched on a normalised copy, so the field must still hold the text as sent,
    // "WEEKLY_V2" included.
    EXPECT_EQ(item.type, c.type);
  }
}

TEST(ScheduleItem, OverdueUsesTheDueMoment) {
  // The fixed moment must lie between 08:00 and 23:59:59 on 10 March, or the first two cases could
  // not give different answers.
  FixedNow now("Europe/London", 2025, 3, 10, 20);
  // The cases follow the reader's order of due sources: the occurrence's own start under a
  // repeating parent, then the parent's due date, the item's due date and last its end. Without
  // task_has_time the due moment moves to the end of its day, so a due date of 9 March passes at
  // 23:59:59 that day and is overdue on the 10th, even with an end on the 20th.
  struct Case {
    const char* note;
    const char* json;
    bool overdue;
  } cases[] = {
      {"date-only task due this morning is due at 23:59:59",
       R"({"entity_type":"TASK","end_time":"2025-03-10T08:00:00","task_has_time":false})", false},
      {"timed task due this morning is overdue",
       R"({"entity_type":"TASK","end_time":"2025-03-10T08:00:00","task_has_time":true})", true},
      {"completed task is never overdue",
       R"({"entity_type":"TASK","end_time":"2025-03-01T08:00:00","completed":true})", false},
      {"an exam is never overdue", R"({"entity_type":"EXAM","end_time":"2025-03-01T08:00:00"})", false},
      {"due_date wins over the end", R"({"entity_type":"TASK","due_date":"2025-03-09","end_time":"2025-03-20T08:00:00"})",
       true},
      {"parent's raw due date wins over the item's",
       R"({"entity_type":"TASK","due_date":"2025-03-01","userSchedule":{"type":"ONCE","due_date":"2025-03-20"}})", false},
      {"occurrence of a repeating parent is due at its own start",
       R"({"entity_type":"TASK","start_time":"2025-03-09T10:00:00","userSchedule":{"type":"WEEKLY","due_date":"2025-03-20"}})",
       true},
      {"no due source", R"({"entity_type":"TASK"})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(read(c.json).overDue, c.overdue);
  }
}

TEST(ScheduleItem, PercentageAndMonthDay) {
  FixedNow now("Europe/London", 2025, 3, 10);
  // The text is a percentage and the field a fraction: 45 / 100 gives 0.45.
  EXPECT_DOUBLE_EQ(read(R"({"percentage":"45"})").percentage, 0.45);
  EXPECT_DOUBLE_EQ(read(R"({})").percentage, 0.0);
  EXPECT_DOUBLE_EQ(read(R"({"percentage":null})").percentage, 0.0);
  // Unlike month_day below, percentage must be sent as text, so a JSON number is refused.
  EXPECT_THROW(read(R"({"percentage":45})"), JsonTypeError);
  EXPECT_THROW(read(R"({"percentage":"4x5"})"), JsonTypeError);
  // The number parser itself accepts "NaN"; the separate finiteness test is what refuses it.
  EXPECT_THROW(read(R"({"percentage":"NaN"})"), JsonTypeError);

  // month_day accepts a number or a text, and gives nothing instead of throwing when the whole
  // text is not an integer: 12.5 stops at the point, and the 23-digit value does not fit in 64
  // bits.
  struct Case {
    const char* json;
    std::optional<std::int64_t> monthDay;
  } cases[] = {
      {R"({"month_day":12})", 12},     {R"({"month_day":"12"})", 12},  {R"({"month_day":"twelve"})", std::nullopt},
      {R"({"month_day":12.5})", std::nullopt}, {R"({"month_day":[1]})", std::nullopt}, {R"({})", std::nullopt},
      {R"({"month_day":"99999999999999999999999"})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(read(c.json).monthDay, c.monthDay);
  }
}

TEST(ScheduleItem, WrongKindsFailTheRead) {
  FixedNow now("Europe/London", 2025, 3, 10);
  // One bad value, even inside a nested record, fails the entire entry. The last text is valid
  // JSON but has an array where the entry's object is expected.
  const char* bad[] = {
      R"({"id":5})",          R"({"completed":"yes"})",     R"({"days":"MON"})",
      R"({"days":[1]})",      R"({"meta_data":"x"})",        R"({"userSchedule":[]})",
      R"({"subject":{"name":1}})", R"({"userSubTasks":[{"start_time":"not a date"}]})",
      R"({"dueTasks":1.5})",  R"([])",
  };
  for (const char* json : bad) {
    SCOPED_TRACE(json);
    EXPECT_THROW(read(json), JsonTypeError);
  }
}

TEST(ScheduleItem, MetaDataTextFormsAndEnums) {
  FixedNow now("Europe/London", 2025, 3, 10);
  auto item = read(R"({"entity_type":"EXAM","meta_data":{"room":101,"seat":12.5,"module":true,
      "type":"groupProject","eventType":"Group Project","mode":"online","score_type":"letter_grade","duration":90}})");
  // Metadata texts accept numbers and booleans in their text form, whereas a number in the entry's
  // own "id" throws.
  EXPECT_EQ(item.metaData.room, "101");
  EXPECT_EQ(item.metaData.seat, "12.5");
  EXPECT_EQ(item.metaData.module, "true");
  EXPECT_EQ(item.metaData.type, AllScheduleTaskType::groupProject);
  // The spelling with a space is not recognised and gives none, although "groupProject" is
  // accepted for type above.
  EXPECT_EQ(item.metaData.eventType, AllScheduleTaskType::none);
  EXPECT_EQ(item.metaData.mode.value, ModesListEnum::online);
  EXPECT_EQ(item.metaData.scoreType.value, ScoreType::letterGrade);
  EXPECT_EQ(item.metaData.duration, 90);
}

TEST(ScheduleItem, EqualityIgnoresTheUnlistedFields) {
  FixedNow now("Europe/London", 2025, 3, 10);
  // This open task ended on 1 March, nine days before the fixed date, so its overDue is true and
  // the case below flips it to false.
  const auto base = read(R"({"id":"1","entity_type":"TASK","end_time":"2025-03-01T08:00:00"})");
  struct Case {
    const char* note;
    ScheduleItem other;
    bool equal;
  } cases[] = {
      {"pinned differs", base.copyWith({.pinned = true}), true},
      {"overDue differs", base.copyWith({.overDue = !base.overDue}), true},
      {"days differ", base.copyWith({.days = std::vector<DayOfWeekModel>{{"MON", DayOfWeekEnum::mon}}}), true},
      {"subtasks differ", base.copyWith({.subtasks = std::vector<SubtaskItemModel>{SubtaskItemModel::empty()}}), true},
      {"id differs", base.copyWith({.id = "2"}), false},
      {"completed differs", base.copyWith({.completed = true}), false},
      {"parent differs", base.copyWith({.userSchedule = std::make_shared<const ScheduleItem>(ScheduleItem::empty)}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // In the parent case one side has no parent and the other an empty one. Parents are equal when
    // both pointers are the same or both are set and their contents match, so a null parent
    // differs from an empty one.
    EXPECT_EQ(base == c.other, c.equal);
  }
}

TEST(ScheduleItem, CopyWithCannotClearTheParent) {
  auto item = ScheduleItem::empty.copyWith({.userSchedule = std::make_shared<const ScheduleItem>(ScheduleItem::empty)});
  ASSERT_TRUE(item.userSchedule);
  // A null userSchedule in Changes means "not given", so an empty set of changes keeps the parent.
  EXPECT_TRUE(item.copyWith({}).userSchedule);
}

TEST(ScheduleItem, DeepParentNestingIsRefused) {
  FixedNow now("Europe/London", 2025, 3, 10);
  boost::json::value v = boost::json::object{};
  // Each pass wraps the previous value as the parent of a new entry. The outermost is read at
  // depth 0 and depths up to 8 are accepted, so the read stops at depth 9, long before the
  // innermost object.
  for (int i = 0; i < 50; ++i) v = boost::json::object{{"userSchedule", v}};
  EXPECT_THROW(ScheduleItem::fromJson(v), JsonTypeError);
}

TEST(PNRScheduleData, ReadsTheDay) {
  FixedNow now("Europe/London", 2025, 3, 10);
  auto day = PNRScheduleData::fromJson(json::decode(
      R"({"schedules":[{"id":"a","entity_type":"CLASS"}],"ical":[{"title":"Gym"}],"classCount":1,"isHoliday":true})"));
  // ASSERT ends the test on a wrong size, which keeps the index below from reading past the end.
  ASSERT_EQ(day.schedule.size(), 1u);
  EXPECT_EQ(day.schedule[0].entityType, ScheduleItemType::subject);
  EXPECT_EQ(day.ical.at(0).title, "Gym");
  EXPECT_EQ(day.classCount, 1);
  EXPECT_TRUE(day.isHoliday);
  // An object without keys must read as the empty day, so the reader's defaults and the constant
  // have to change together.
  EXPECT_EQ(PNRScheduleData::fromJson(boost::json::object{}), PNRScheduleData::empty);
}

}  // namespace
}  // namespace schedule_item_test
}  // namespace plannora
