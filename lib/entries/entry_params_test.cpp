// The entry request bodies key by key, in writing order: omitted keys, nulls and the query.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include "lib/entries/class_params.h"
#include "lib/entries/exam_params.h"
#include "lib/entries/holiday_params.h"
#include "lib/entries/task_params.h"
#include "lib/entries/xtra_params.h"

namespace plannora {
namespace entry_params_test {
namespace {

// One row of a table: a body already built by toJson and the exact text it must serialise to. The
// bodies are built while the table is initialised, before the first comparison runs.
struct Case {
  const char* note;
  boost::json::object body;
  const char* expected;
};

// Serialises each body and compares the whole text, so a key that is missing, added, renamed or
// moved fails the row. Order can be checked this way because boost::json objects keep their keys
// in insertion order and serialize adds no whitespace. EXPECT_EQ doesn't stop the loop, so one run
// reports every row that differs.
void expectBodies(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // All rows fail at the same source line, so the note is what tells them apart in the output.
    // The trace lasts for one pass of the loop.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(boost::json::serialize(c.body), c.expected);
  }
}

// Builds a timetable slot from whole hours: slot({"MON", "WED"}, 9, 10) runs from
// 2025-09-01T09:00:00.000 to 2025-09-01T10:00:00.000. Without an endHour the end time stays unset,
// which the body shows as "end_time":null rather than by leaving the key out. An empty type, the
// default, does leave its key out.
RotationalDate slot(std::vector<std::string> days, int startHour, std::optional<int> endHour, std::string type = {}) {
  // The date is the same for every slot and isn't derived from days: the {"FRI"} slot also carries
  // 2025-09-01, a Monday. Only the hour differs between slots.
  return RotationalDate{.type = std::move(type),
                        .days = std::move(days),
                        .startTime = DateTime::local(2025, 9, 1, startHour),
                        .endTime = endHour ? std::optional(DateTime::local(2025, 9, 1, *endHour)) : std::nullopt};
}

// Covers create and update bodies for a class. On create, entity_type, meta_data and is_reoccuring
// appear even when nothing was set, as the row with default parameters shows. On update only
// meta_data does, so the row with an empty entityType starts straight at "meta_data".
TEST(ClassParams, WriteTheirBodiesInOrder) {
  // The child ids c1 and c9 are set in two rows and must not show up in the expected text, nor may
  // the update's id or onlyThisEvent. The two update rows also separate an unknown pin from a
  // false one: with pinned unset there is no key, with pinned = false the body has "pinned":false.
  // Setting termId t1 and academicYearId y1 gives y1 first, since the writing order and not the
  // field order decides.
  expectBodies({
      {"weekly class with two slots: WEEKLY_V2, no days, slots without type",
       CustomClassParams{.type = "WEEKLY_V2",
                         .metaData = {.mode = "inPerson", .teacher = "Ms Ray", .room = "B12"},
                         .reoccuranceStart = "2025-09-01T00:00:00.000",
                         .reoccuranceEnd = "2026-06-30T23:59:59.000",
                         .subjectId = "s1",
                         .rotationalData = {slot({"MON", "WED"}, 9, 10), slot({"FRI"}, 13, 14)}}
           .toJson(),
       R"({"entity_type":"CLASS","type":"WEEKLY_V2","meta_data":{"mode":"inPerson","teacher":"Ms Ray","room":"B12"},)"
       R"("is_reoccuring":true,"subject_id":"s1","reoccurance_start":"2025-09-01T00:00:00.000",)"
       R"("reoccurance_end":"2026-06-30T23:59:59.000","rotational_data":[)"
       R"({"days":["MON","WED"],"start_time":"2025-09-01T09:00:00.000","end_time":"2025-09-01T10:00:00.000"},)"
       R"({"days":["FRI"],"start_time":"2025-09-01T13:00:00.000","end_time":"2025-09-01T14:00:00.000"}]})"},
      {"once-only class without room or building: meta_data still present",
       CustomClassParams{.type = "ONCE", .isReoccuring = false, .startTime = "2025-09-03T09:00:00.000",
                         .endTime = "2025-09-03T10:00:00.000"}
           .toJson(),
       R"({"entity_type":"CLASS","type":"ONCE","meta_data":{},"is_reoccuring":false,)"
       R"("start_time":"2025-09-03T09:00:00.000","end_time":"2025-09-03T10:00:00.000"})"},
      {"day rotation in a year: letters, rotation and day kind, year id before term id",
       CustomClassParams{.type = "ROTATIONAL",
                         .metaData = {.module = "M1", .onlineUrl = "https://x.y", .teacherEmail = "t@s.co",
                                      .building = "Main", .note = "bring book"},
                         .rotationType = "DAY_ROTATION",
                         .dayType = "ROTATION_DAY",
                         .termId = "t1",
                         .academicYearId = "y1",
                         .rotationalData = {slot({"A", "C"}, 8, std::nullopt, "ROTATION_DAY")}}
           .toJson(),
       R"({"entity_type":"CLASS","type":"ROTATIONAL","meta_data":{"module":"M1","online_url":"https://x.y",)"
       R"("teacher_email":"t@s.co","building":"Main","note":"bring book"},"is_reoccuring":true,)"
       R"("rotational_data":[{"type":"ROTATION_DAY","days":["A","C"],"start_time":"2025-09-01T08:00:00.000","end_time":null}],)"
       R"("rotation_type":"DAY_ROTATION","day_type":"ROTATION_DAY","academic_year_id":"y1","term_id":"t1"})"},
      {"parent creating for a child: parent_metadata last, child id not in the body",
       CustomClassParams{.type = "ONCE", .isReoccuring = false, .startTime = "2025-09-03T09:00:00.000",
                         .days = {"WED"}, .childId = "c1", .parentName = "Pat", .parentEmail = "p@x.co"}
           .toJson(),
       R"({"entity_type":"CLASS","type":"ONCE","meta_data":{},"is_reoccuring":false,"start_time":"2025-09-03T09:00:00.000",)"
       R"("days":["WED"],"parent_metadata":{"name":"Pat","email":"p@x.co"}})"},
      {"empty type is left out", CustomClassParams{}.toJson(),
       R"({"entity_type":"CLASS","meta_data":{},"is_reoccuring":true})"},
      {"series update: no id, no parent metadata, pin left out when unknown",
       UpdateClassParams{.id = "sch-1",
                         .metaData = {.room = "C3"},
                         .reoccuranceStart = "2025-09-01T00:00:00.000",
                         .reoccuranceEnd = "2026-06-30T23:59:59.000",
                         .isReoccuring = true,
                         .type = "WEEKLY_V2",
                         .subjectId = "s1",
                         .childId = "c9",
                         .rotationalData = {slot({"TUE"}, 9, 10)}}
           .toJson(),
       R"({"entity_type":"CLASS","meta_data":{"room":"C3"},"is_reoccuring":true,)"
       R"("reoccurance_start":"2025-09-01T00:00:00.000","reoccurance_end":"2026-06-30T23:59:59.000","subject_id":"s1",)"
       R"("type":"WEEKLY_V2","rotational_data":[{"days":["TUE"],"start_time":"2025-09-01T09:00:00.000",)"
       R"("end_time":"2025-09-01T10:00:00.000"}]})"},
      {"occurrence update with pinned false and days",
       UpdateClassParams{.id = "occ-1", .entityType = "", .startTime = "2025-09-02T09:00:00.000",
                         .endTime = "2025-09-02T10:00:00.000", .pinned = false, .days = {"TUE"}, .onlyThisEvent = true,
                         .rotationType = "WEEK_ROTATION", .dayType = "DAY_OF_WEEK", .termId = "t2", .academicYearId = "y2"}
           .toJson(),
       R"({"meta_data":{},"start_time":"2025-09-02T09:00:00.000","end_time":"2025-09-02T10:00:00.000","days":["TUE"],)"
       R"("rotation_type":"WEEK_ROTATION","day_type":"DAY_OF_WEEK","pinned":false,"academic_year_id":"y2","term_id":"t2"})"},
  });
}

// The child id left out of the bodies above must come out here instead, as the single key
// child_id.
TEST(ClassParams, QueryNamesTheChildOnlyWhenThereIsOne) {
  EXPECT_EQ(boost::json::serialize(CustomClassParams{.childId = "c1"}.queryParams()), R"({"child_id":"c1"})");
  // An empty id counts as no child: the query is empty, without a "child_id":"" entry.
  EXPECT_TRUE(CustomClassParams{.childId = ""}.queryParams().empty());
  EXPECT_TRUE(CustomClassParams{}.queryParams().empty());
  EXPECT_EQ(boost::json::serialize(UpdateClassParams{.childId = "c2"}.queryPrams()), R"({"child_id":"c2"})");
  EXPECT_TRUE(UpdateClassParams{}.queryPrams().empty());
}

// The fields that Changes can name are replaced, and everything else must come through from the
// base.
TEST(ClassParams, CopyWithReplacesOnlyTheTimetableFields) {
  const CustomClassParams base{.type = "ONCE", .metaData = {.room = "R"}, .subjectId = "s", .days = {"MON"}};
  // Members of Changes not named here stay unset, so rotationalData is left as it was in the base.
  const CustomClassParams copy = base.copyWith({.type = "ROTATIONAL", .rotationType = "DAY_ROTATION",
                                                .dayType = "ROTATION_DAY", .days = std::vector<std::string>{"A"}});
  EXPECT_EQ(copy.type, "ROTATIONAL");
  // The list is replaced and not merged: base has {"MON"}, the change has {"A"}, and the copy
  // holds "A" alone.
  EXPECT_EQ(copy.days, std::vector<std::string>{"A"});
  EXPECT_EQ(copy.metaData, base.metaData);
  EXPECT_EQ(copy.subjectId, "s");
  // With no change set the copy must equal the base; the defaulted operator== compares every
  // member, so a field lost in copying would show here.
  EXPECT_EQ(base.copyWith({}), base);
}

// Covers create and update bodies for a task. The top-level type and is_reoccuring follow from
// occurrence: left at its default they are "ONCE" and false, while repeating gives true and the
// repeatType, such as "MONTHLY". The taskType is a separate matter and lands inside meta_data, so
// the first row holds "type":"Essay" there and "type":"ONCE" outside.
TEST(TaskParams, WriteTheirBodiesInOrder) {
  // Unlike a class update, a task update carries its id in the body, as the first key, and drops
  // it when empty, as in the daily row. The percentage stays text ("50") while month_day is a
  // number (15). The two bodies also differ in order: create writes month_day before
  // task_has_time, update writes it after.
  expectBodies({
      {"one-off task with a time",
       TasksParams{.title = "Essay", .taskType = "Essay", .dueDate = "2025-03-12T17:00:00.000", .taskHasTime = true}.toJson(),
       R"({"entity_type":"TASK","meta_data":{"title":"Essay","type":"Essay"},"type":"ONCE","is_reoccuring":false,)"
       R"("due_date":"2025-03-12T17:00:00.000","task_has_time":true})"},
      {"monthly task on the 15th",
       TasksParams{.subjectId = "s1", .title = "Rent", .description = "pay", .occurrence = GeneralOccurrenceListEnum::repeating,
                   .repeatType = "MONTHLY", .dueDate = "2025-03-15T00:00:00.000",
                   .reoccuranceStart = "2025-03-15T00:00:00.000", .reoccuranceEnd = "2025-06-30T23:59:59.000", .monthDay = 15}
           .toJson(),
       R"({"entity_type":"TASK","subject_id":"s1","meta_data":{"title":"Rent","description":"pay"},"type":"MONTHLY",)"
       R"("is_reoccuring":true,"due_date":"2025-03-15T00:00:00.000","reoccurance_start":"2025-03-15T00:00:00.000",)"
       R"("reoccurance_end":"2025-06-30T23:59:59.000","month_day":15,"task_has_time":false})"},
      {"weekly task for a child from a parent",
       TasksParams{.title = "Read", .occurrence = GeneralOccurrenceListEnum::repeating, .repeatType = "WEEKLY",
                   .dueDate = "2025-03-10T00:00:00.000", .days = {"MON", "THU"}, .childId = "c1", .parentName = "Pat",
                   .parentEmail = "p@x.co"}
           .toJson(),
       R"({"entity_type":"TASK","meta_data":{"title":"Read"},"type":"WEEKLY","is_reoccuring":true,)"
       R"("due_date":"2025-03-10T00:00:00.000","days":["MON","THU"],"task_has_time":false,)"
       R"("parent_metadata":{"name":"Pat","email":"p@x.co"}})"},
      {"task update with progress",
       UpdateTasksParams{.id = "occ-1", .title = "Essay", .dueDate = "2025-03-12T17:00:00.000", .percentage = "50",
                         .pinned = true, .taskHasTime = true}
           .toJson(),
       R"({"id":"occ-1","entity_type":"TASK","meta_data":{"title":"Essay"},"type":"ONCE","is_reoccuring":false,)"
       R"("due_date":"2025-03-12T17:00:00.000","percentage":"50","pinned":true,"task_has_time":true})"},
      {"daily task update: times, range, no id",
       UpdateTasksParams{.occurrence = GeneralOccurrenceListEnum::repeating, .startTime = "2025-03-10T08:00:00.000",
                         .endTime = "2025-03-10T09:00:00.000", .reoccuranceStart = "2025-03-10T00:00:00.000",
                         .reoccuranceEnd = "2025-03-31T23:59:59.000", .days = {"MON"}, .monthDay = 3,
                         .repeatType = "DAILY"}
           .toJson(),
       R"({"entity_type":"TASK","meta_data":{},"type":"DAILY","is_reoccuring":true,"start_time":"2025-03-10T08:00:00.000",)"
       R"("end_time":"2025-03-10T09:00:00.000","days":["MON"],"reoccurance_start":"2025-03-10T00:00:00.000",)"
       R"("reoccurance_end":"2025-03-31T23:59:59.000","task_has_time":false,"month_day":3})"},
  });
  // As with classes, the child travels in the query; the weekly row above sets childId c1 and
  // expects no trace of it in the body.
  EXPECT_EQ(boost::json::serialize(TasksParams{.childId = "c1"}.queryParams()), R"({"child_id":"c1"})");
  EXPECT_TRUE(UpdateTasksParams{}.queryParams().empty());
}

// Covers create and update bodies for an exam. Create writes "pinned":false even when the
// parameters say true, so a pin can take effect only through an update. Update writes the key just
// when the pin is known, so a change of score alone doesn't send a pin value.
TEST(ExamParams, WriteTheirBodiesInOrder) {
  // The resit flag is written in every row, even when false, so an exam's meta_data is never {}. A
  // duration of 90 is expected as a number and is left out when unset, whereas seat "12" and score
  // "88" stay text. The update's id leads its body, as it does for a task.
  expectBodies({
      {"exam without duration: no duration key, pinned false",
       ExamsParams{.type = "ONCE", .metaData = {.type = "Exam", .mode = "inPerson", .room = "Hall"},
                   .startTime = "2025-05-01T09:00:00.000", .endTime = "2025-05-01T11:00:00.000", .subjectId = "s1"}
           .toJson(),
       R"({"entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false,"type":"Exam","mode":"inPerson","room":"Hall"},)"
       R"("start_time":"2025-05-01T09:00:00.000","end_time":"2025-05-01T11:00:00.000","subject_id":"s1","pinned":false})"},
      {"a pinned create still starts unpinned; a 90-minute duration is a number",
       ExamsParams{.metaData = {.resit = true, .module = "M", .seat = "12", .duration = 90, .onlineUrl = "u",
                                .platformName = "Zoom", .scoreType = "percent", .score = "88", .note = "n"},
                   .pinned = true}
           .toJson(),
       R"({"entity_type":"EXAM","meta_data":{"resit":true,"module":"M","seat":"12","duration":90,"online_url":"u",)"
       R"("platform_name":"Zoom","score_type":"percent","score":"88","note":"n"},"pinned":false})"},
      {"exam update without a known pin: no pinned key at all",
       ExamsUpdateParams{.id = "occ-7", .type = "ONCE", .metaData = {.score = "A"}, .startTime = "2025-05-01T09:00:00.000"}
           .toJson(),
       R"({"id":"occ-7","entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false,"score":"A"},)"
       R"("start_time":"2025-05-01T09:00:00.000"})"},
      {"exam update that pins",
       ExamsUpdateParams{.id = "occ-7", .metaData = {}, .subjectId = "s2", .pinned = true}.toJson(),
       R"({"id":"occ-7","entity_type":"EXAM","meta_data":{"resit":false},"subject_id":"s2","pinned":true})"},
  });
  EXPECT_EQ(boost::json::serialize(ExamsUpdateParams{.childId = "c"}.queryPrams()), R"({"child_id":"c"})");
  EXPECT_TRUE(ExamsUpdateParams{}.queryPrams().empty());
}

// Covers create and update bodies for a holiday, whose times are DateTime values and not
// ready-made texts. A local 7 April 2025 without an hour comes out as 2025-04-07T00:00:00.000, and
// the end is given as 23:59:59 so that the last day is included.
TEST(HolidayParams, WriteTheirBodiesInOrder) {
  // The type is "ONCE" in both bodies although neither row sets it. The update row sets only an
  // end, so start_time must be absent and not null, and its id h1 stays out of the body.
  expectBodies({
      {"a holiday always carries ONCE and both times",
       HolidayParams{.metaData = {.name = "Spring break", .details = "home"},
                     .startTime = DateTime::local(2025, 4, 7),
                     .endTime = DateTime::local(2025, 4, 11, 23, 59, 59)}
           .toJson(),
       R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Spring break","details":"home"},)"
       R"("start_time":"2025-04-07T00:00:00.000","end_time":"2025-04-11T23:59:59.000"})"},
      {"holiday update with a photo and only a new end",
       UpdateHolidayParams{.id = "h1", .metaData = {.photo = "https://cdn/x.jpg"},
                           .endTime = DateTime::local(2025, 4, 12, 23, 59, 59)}
           .toJson(),
       R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"photo":"https://cdn/x.jpg"},)"
       R"("end_time":"2025-04-12T23:59:59.000"})"},
  });
  // A bare "child_id" would name no one: the key travels only with a child.
  EXPECT_TRUE(UpdateHolidayParams{.id = "h1"}.queryParams().empty());
  EXPECT_EQ(boost::json::serialize(UpdateHolidayParams{.childId = "c3"}.queryParams()), R"({"child_id":"c3"})");
}

// Covers create and update bodies for an extra activity. An unset type is written as "type":"" on
// create but left out on update, so the two bodies can't share one way of writing that key.
TEST(XtraParams, WriteTheirBodiesInOrder) {
  // The place of academic differs too: create puts it right after is_reoccuring, update after
  // days. In the meta data, photo comes before details although the fields are declared the other
  // way round, and eventType keeps its camel case among keys that otherwise use underscores. The
  // parent's details close the create body, and childId c1 is absent from it.
  expectBodies({
      {"empty type still carries the key",
       XtraParams{.metaData = {.eventType = "nonAcademic", .name = "Chess", .details = "club", .photo = "p.jpg"},
                  .startTime = "2025-03-11T16:00:00.000", .endTime = "2025-03-11T17:00:00.000"}
           .toJson(),
       R"({"entity_type":"EXTRA","type":"","meta_data":{"eventType":"nonAcademic","name":"Chess","photo":"p.jpg","details":"club"},)"
       R"("is_reoccuring":false,"academic":false,"start_time":"2025-03-11T16:00:00.000","end_time":"2025-03-11T17:00:00.000"})"},
      {"monthly academic activity from a parent",
       XtraParams{.type = "MONTHLY", .metaData = {.eventType = "academic", .name = "Olympiad"}, .isReoccuring = true,
                  .academic = true, .startTime = "2025-03-05T15:00:00.000", .days = {"WED"},
                  .reoccuranceStart = "2025-03-05T00:00:00.000", .reoccuranceEnd = "2025-06-30T23:59:59.000",
                  .monthDay = 5, .childId = "c1", .parentName = "Pat", .parentEmail = "p@x.co"}
           .toJson(),
       R"({"entity_type":"EXTRA","type":"MONTHLY","meta_data":{"eventType":"academic","name":"Olympiad"},)"
       R"("is_reoccuring":true,"academic":true,"start_time":"2025-03-05T15:00:00.000","days":["WED"],)"
       R"("reoccurance_start":"2025-03-05T00:00:00.000","reoccurance_end":"2025-06-30T23:59:59.000","month_day":5,)"
       R"("parent_metadata":{"name":"Pat","email":"p@x.co"}})"},
      {"update: academic after days, empty type left out",
       UpdateXtraParams{.id = "x", .metaData = {.name = "Chess"}, .isReoccuring = true, .academic = true,
                        .startTime = "2025-03-11T16:00:00.000", .days = {"TUE"}, .monthDay = 2}
           .toJson(),
       R"({"entity_type":"EXTRA","meta_data":{"name":"Chess"},"is_reoccuring":true,"start_time":"2025-03-11T16:00:00.000",)"
       R"("days":["TUE"],"academic":true,"month_day":2})"},
  });
  EXPECT_EQ(boost::json::serialize(XtraParams{.childId = "c"}.queryParams()), R"({"child_id":"c"})");
  // Empty and unset ids are treated alike for updates as well, so a caller may pass on an empty
  // child id without checking it first.
  EXPECT_TRUE(UpdateXtraParams{.childId = ""}.queryParams().empty());
}

}  // namespace
}  // namespace entry_params_test
}  // namespace plannora
