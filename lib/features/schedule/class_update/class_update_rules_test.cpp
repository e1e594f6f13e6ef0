// The class edit sends only what changed: a table of edits of one occurrence and of the series,
// each with the exact body, and the scope of a delete.
#include "lib/features/schedule/class_update/class_update_rules.h"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

namespace plannora {
namespace class_update_rules_test {
namespace {

DateTime at(int month, int day, int hour, int minute = 0) { return DateTime::local(2025, month, day, hour, minute); }
// Indexing by the enum value relies on the list being in the same order as the enum.
const DayOfWeekModel& weekday(DayOfWeekEnum day) { return dayOfWeekList()[static_cast<std::size_t>(day)]; }

// A Monday class from 9:00 to 10:00, running from 1 Sep to 19 Dec 2025. Only the type varies, so
// one entry can stand for the older weekly form, the slot form or a rotation.
ScheduleItem weeklyClass(const std::string& type) {
  ScheduleItem e;
  e.id = "occ-1";
  e.scheduleId = "sch-1";
  e.entityType = ScheduleItemType::subject;
  e.subjectId = "s1";
  // The subject record's own id is left empty on purpose: the "s1" in the expected bodies can then
  // only come from the entry's subjectId.
  e.subject = {"Biology", "#112233", ""};
  e.startTime = "2025-09-01T09:00:00.000";
  e.endTime = "2025-09-01T10:00:00.000";
  e.type = type;
  // Index 1 has to be the repeating kind, since the expected "WEEKLY" and "WEEKLY_V2" types depend
  // on it.
  e.occurrenceModel = generalOccurrenceList()[1];
  e.days = {weekday(DayOfWeekEnum::mon)};
  e.reoccuranceStart = "2025-09-01T00:00:00.000";
  // The stored end already sits at the close of its day, so the untouched series also shows that
  // the time of day plays no part in the range comparison.
  e.reoccuranceEnd = "2025-12-19T23:59:59.000";
  e.rotationalDates = {RotationalDate{.days = {"MON"}, .startTime = at(9, 1, 9), .endTime = at(9, 1, 10)}};
  return e;
}

TEST(ClassUpdateRules, SendOnlyWhatChanged) {
  // A fixed day keeps the bodies independent of the clock. The entry supplies a start day and both
  // range dates, so this value does not appear in any expected body.
  const DateTime today = at(9, 3, 12);
  struct Case {
    const char* note;
    ScheduleItem entry;
    bool single;
    std::function<void(UpdateClassEdit&, ClassFormInput&)> change;
    const char* expected;
  };
  // Each expected body is the complete serialized text, so a field that should have been left out
  // fails a case just as a wrong value does. Key order counts too.
  const std::vector<Case> cases = {
      {"room of one occurrence: its id, type unchanged, no times, days, range or rotation", weeklyClass("WEEKLY_V2"), true,
       [](UpdateClassEdit&, ClassFormInput& in) { in.room = "Lab 2"; },
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson","room":"Lab 2"},"is_reoccuring":true,"subject_id":"s1",)"
       R"("type":"WEEKLY_V2"})"},
      {"series left untouched: no times and no range", weeklyClass("WEEKLY"), false, [](UpdateClassEdit&, ClassFormInput&) {},
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson"},"is_reoccuring":true,"subject_id":"s1","type":"WEEKLY"})"},
      {"series moved from 9:00 to 9:30: both times", weeklyClass("WEEKLY"), false,
       [](UpdateClassEdit& e, ClassFormInput&) {
         // Half an hour's difference is enough to send the times. The range and the days stay as
         // loaded and are therefore absent from the body.
         e.startTime = at(9, 1, 9, 30);
         e.endTime = at(9, 1, 10, 30);
       },
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson"},"is_reoccuring":true,"start_time":"2025-09-01T09:30:00.000",)"
       R"("end_time":"2025-09-01T10:30:00.000","subject_id":"s1","type":"WEEKLY"})"},
      {"range end moved to 20 Dec: both sides, the end at 23:59:59", weeklyClass("WEEKLY"), false,
       [](UpdateClassEdit& e, ClassFormInput&) { e.reocurranceEnd = at(12, 20, 8); },
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson"},"is_reoccuring":true,)"
       R"("reoccurance_start":"2025-09-01T00:00:00.000","reoccurance_end":"2025-12-20T23:59:59.000","subject_id":"s1","type":"WEEKLY"})"},
      {"older weekly class: a day toggled off and on again is not a change; a new day is",
       weeklyClass("WEEKLY"), false,
       [](UpdateClassEdit& e, ClassFormInput&) { e.selectedDays = {weekday(DayOfWeekEnum::mon), weekday(DayOfWeekEnum::thu)}; },
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson"},"is_reoccuring":true,"days":["MON","THU"],"subject_id":"s1",)"
       R"("type":"WEEKLY"})"},
      {"weekly with slots: WEEKLY_V2, its slots, no days, the first slot's times on the entry's day",
       weeklyClass("WEEKLY_V2"), false,
       [](UpdateClassEdit& e, ClassFormInput&) {
         // The slot is dated 1 January to show which parts are used: start_time takes its 13:00
         // but the entry's 1 Sep, while rotational_data keeps the January date as given.
         e.newTimes = {RotationalDate{.days = {"TUE"}, .startTime = at(1, 1, 13), .endTime = at(1, 1, 14)}};
       },
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson"},"is_reoccuring":true,"start_time":"2025-09-01T13:00:00.000",)"
       R"("end_time":"2025-09-01T14:00:00.000","subject_id":"s1","type":"WEEKLY_V2","rotational_data":[{"days":["TUE"],)"
       R"("start_time":"2025-01-01T13:00:00.000","end_time":"2025-01-01T14:00:00.000"}]})"},
      {"weekly with slots opened from a later occurrence: the times on the series' first day, no earlier one dropped",
       [] {
         // The series record keeps its 1 Sep start, and the entry under test is a copy of it moved
         // to 8 Sep, as when the editor is opened from the second week.
         const ScheduleItem series = weeklyClass("WEEKLY_V2");
         // Attaching the series as userSchedule is what makes the save take its day from there
         // instead of from the copied start time.
         return series.copyWith({.endTime = "2025-09-08T10:00:00.000",
                                 .startTime = "2025-09-08T09:00:00.000",
                                 .userSchedule = std::make_shared<const ScheduleItem>(series)});
       }(),
       false,
       [](UpdateClassEdit& e, ClassFormInput&) {
         // The same slot as in the case before, with the same expected body: opening the editor a
         // week later must not turn 1 Sep into 8 Sep.
         e.newTimes = {RotationalDate{.days = {"TUE"}, .startTime = at(1, 1, 13), .endTime = at(1, 1, 14)}};
       },
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson"},"is_reoccuring":true,"start_time":"2025-09-01T13:00:00.000",)"
       R"("end_time":"2025-09-01T14:00:00.000","subject_id":"s1","type":"WEEKLY_V2","rotational_data":[{"days":["TUE"],)"
       R"("start_time":"2025-01-01T13:00:00.000","end_time":"2025-01-01T14:00:00.000"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The edit is loaded the way the screen loads it, and the change is applied on top, so
    // whatever a case leaves alone equals the stored entry.
    UpdateClassEdit edit = updateClassEditFrom(c.entry, c.single, "");
    ClassFormInput input;
    c.change(edit, input);
    auto built = buildUpdateClassParams(edit, input, today);
    // This has to stop the case, because std::get below would throw if a refusal message came
    // back.
    ASSERT_TRUE(std::holds_alternative<UpdateClassParams>(built));
    const auto& params = std::get<UpdateClassParams>(built);
    // Id and scope are checked on the parameters themselves, as the serialized body contains
    // neither.
    EXPECT_EQ(params.id, c.single ? "occ-1" : "sch-1");
    EXPECT_EQ(params.onlyThisEvent, c.single);
    EXPECT_EQ(boost::json::serialize(params.toJson()), c.expected);
  }
}

TEST(ClassUpdateRules, RotationalSeriesNeedsATimeAndDeleteFollowsTheScope) {
  ScheduleItem entry = weeklyClass("ROTATIONAL");
  // Index 2 is the rotational kind, which makes the missing slots a reason to refuse.
  entry.occurrenceModel = generalOccurrenceList()[2];
  // The loader copies the entry's slots into the edit, so they must be emptied here for the
  // refusal to happen.
  entry.rotationalDates.clear();
  UpdateClassEdit series = updateClassEditFrom(entry, false, "child-7");
  auto refused = buildUpdateClassParams(series, {}, at(9, 3, 12));
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused), "Please add at least one time");

  // The same edit goes through once it has a slot, which shows that the empty list alone caused
  // the refusal.
  series.newTimes = {RotationalDate{.type = "ROTATION_DAY", .days = {"A"}, .startTime = at(1, 1, 8), .endTime = at(1, 1, 9)}};
  series.rotationalDayType = "ROTATION_DAY";
  // No year is chosen in this edit, so the rotation set here in the user's settings is the one
  // that takes effect.
  series.settingsScreenData.rotationSchedule = {"Day Rotation", RotationScheduleTypeEnum::lettered};
  auto sent = buildUpdateClassParams(series, {}, at(9, 3, 12));
  ASSERT_TRUE(std::holds_alternative<UpdateClassParams>(sent));
  const auto& params = std::get<UpdateClassParams>(sent);
  // The lettered rotation is sent under its wire name, and the day kind is copied from the edit
  // instead of the fixed "DAY_OF_WEEK" of a weekly rotation.
  EXPECT_EQ(params.rotationType, "DAY_ROTATION");
  EXPECT_EQ(params.dayType, "ROTATION_DAY");
  EXPECT_EQ(params.childId, std::optional<std::string>("child-7"));
  EXPECT_EQ(params.rotationalData.size(), 1u);

  // One entry, two scopes: the series is deleted by its schedule id, a lone occurrence by its own
  // id.
  EXPECT_EQ(deleteClassParams(series), (DeleteScheduleParams{.id = "sch-1", .onlyThisEvent = false}));
  EXPECT_EQ(deleteClassParams(updateClassEditFrom(entry, true, "")), (DeleteScheduleParams{.id = "occ-1", .onlyThisEvent = true}));
}

}  // namespace
}  // namespace class_update_rules_test
}  // namespace plannora
