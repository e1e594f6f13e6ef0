// The entry service layer against plannora-backend in this process: each body it sends is
// accepted, stored and expanded into the occurrences a student expects, and changes of one
// occurrence or of the series land where they should.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/features/common/testing/signed_in_backend_testing.h"
#include "lib/network/api_paths.h"

namespace plannora {
namespace entry_service_backend_test {
namespace {

using testing::SignedInBackend;

// One signed-in backend and the real repository on top of it, so a test goes through use case,
// repository, data source and HTTP wrapper. Member order matters: `repository` is built from
// `backend.wrapper`, so `backend` has to be declared first.
struct Fixture {
  SignedInBackend backend;
  std::shared_ptr<IBottomSheetCreateRepository> repository = std::make_shared<BottomSheetCreateRepositoryImpl>(
      std::make_shared<BottomSheetCreateRemoteDataSourceImpl>(backend.wrapper));

  // Runs a task to its end on the backend's loop and returns its result, which lets the tests read
  // as plain sequential code.
  template <class T>
  T sync(Task<T> task) {
    // Optional, so that T needs no default constructor.
    std::optional<T> out;
    // The task and the pointer are parameters, not captures: parameters are moved into the
    // coroutine's frame, while captures would stay in the temporary lambda, which ends with this
    // statement.
    backend.run([](Task<T> t, std::optional<T>* o) -> Task<void> { o->emplace(co_await std::move(t)); }(std::move(task), &out));
    return std::move(*out);
  }

  // The backend's occurrences between two local days, as it answers the calendar.
  std::vector<boost::json::object> calendar(const char* from, const char* to) {
    // Both days count in full: "2025-03-10" to "2025-03-23" asks from 00:00:00 on the 10th to
    // 23:59:59 on the 23rd.
    Result<ApiResponse> answer = sync(backend.wrapper->onGet(
        APIPaths::calendar(), {{"start_date", {std::string(from) + "T00:00:00.000"}}, {"end_date", {std::string(to) + "T23:59:59.000"}}}));
    EXPECT_TRUE(answer) << (answer ? "" : answer.error().message());
    std::vector<boost::json::object> out;
    // EXPECT_TRUE above records the failure but does not stop, so this return keeps the loop from
    // reading an answer that is not there.
    if (!answer || !answer->data) return out;
    for (const auto& item : answer->data->at("data").as_array()) out.push_back(item.as_object());
    return out;
  }

  // "day start-end" of each occurrence, e.g. "2025-03-10 09:00-10:00".
  static std::vector<std::string> slots(const std::vector<boost::json::object>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
      const std::string start(item.at("start_time").as_string()), end(item.at("end_time").as_string());
      // In "2025-03-10T09:00:00.000" the first 10 characters are the day and the 5 from index 11
      // are "09:00". The end's day is dropped, so an entry that spans days needs its end_time
      // checked separately.
      out.push_back(start.substr(0, 10) + " " + start.substr(11, 5) + "-" + end.substr(11, 5));
    }
    return out;
  }
};

// The date is the same Monday for each slot; only the hours differ. The weekday comes from `days`:
// the FRI slot below carries 10 March and still lands on the 14th.
RotationalDate timeSlot(std::vector<std::string> days, int startHour, int endHour, std::string type = {}) {
  return {.type = std::move(type), .days = std::move(days), .startTime = DateTime::local(2025, 3, 10, startHour),
          .endTime = DateTime::local(2025, 3, 10, endHour)};
}

// One story told in order: each step works on what the step before left in the backend, and the
// ids come from the first calendar.
TEST(EntryServiceBackend, WeeklyClassWithTwoSlotsThenOneOccurrenceThenTheSeries) {
  Fixture f;
  const std::string subject = f.backend.createSubject("Biology");
  AddCustomClassUseCase addClass(f.repository);
  // Two weeks with Monday and Wednesday at 9 and Friday at 13 make 2 x 3 = 6 occurrences.
  Result<ScheduleItem> created = f.sync(addClass.call({.type = "WEEKLY_V2",
                                                        .metaData = {.mode = "inPerson", .room = "B12"},
                                                        .reoccuranceStart = "2025-03-10T00:00:00.000",
                                                        .reoccuranceEnd = "2025-03-21T23:59:59.000",
                                                        .subjectId = subject,
                                                        .rotationalData = {timeSlot({"MON", "WED"}, 9, 10), timeSlot({"FRI"}, 13, 14)}}));
  ASSERT_TRUE(created) << created.error().message();
  EXPECT_FALSE(created->scheduleId.empty());
  auto items = f.calendar("2025-03-10", "2025-03-23");
  EXPECT_EQ(Fixture::slots(items),
            (std::vector<std::string>{"2025-03-10 09:00-10:00", "2025-03-12 09:00-10:00", "2025-03-14 13:00-14:00",
                                      "2025-03-17 09:00-10:00", "2025-03-19 09:00-10:00", "2025-03-21 13:00-14:00"}));
  // Stops the test here if the count is off, since the lines below index into the list.
  ASSERT_EQ(items.size(), 6u);
  // `schedule_id` names the whole series and `id` a single occurrence. Updates and deletes below
  // pass the first with onlyThisEvent false and the second with true.
  const std::string scheduleId(items[0].at("schedule_id").as_string());
  // Index 1 is Wednesday 12 March, as the slots just compared show.
  const std::string wednesday(items[1].at("id").as_string());

  // One occurrence moves; the rest of the series stays.
  UpdateClassUseCase updateClass(f.repository);
  Result<CreateResponseModel> moved = f.sync(updateClass.call({.id = wednesday, .metaData = {.room = "Lab 2"},
                                                              .startTime = "2025-03-12T11:00:00.000",
                                                              .endTime = "2025-03-12T12:00:00.000", .onlyThisEvent = true}));
  ASSERT_TRUE(moved) << moved.error().message();
  items = f.calendar("2025-03-10", "2025-03-23");
  EXPECT_EQ(Fixture::slots(items)[1], "2025-03-12 11:00-12:00");
  // The new room must stay on the moved occurrence; Friday the 14th, next in the list, still has
  // the room given at creation.
  EXPECT_EQ(items[1].at("meta_data").at("room"), "Lab 2");
  EXPECT_EQ(items[2].at("meta_data").at("room"), "B12");
  EXPECT_EQ(Fixture::slots(items)[3], "2025-03-17 09:00-10:00");

  // The series: a new room, Friday's slot dropped; the occurrence changed on its own keeps its
  // own room and time.
  Result<CreateResponseModel> series = f.sync(updateClass.call({.id = scheduleId, .metaData = {.room = "C3"},
                                                               .onlyThisEvent = false,
                                                               .rotationalData = {timeSlot({"MON", "WED"}, 9, 10)}}));
  ASSERT_TRUE(series) << series.error().message();
  items = f.calendar("2025-03-10", "2025-03-23");
  // Six occurrences less the Fridays 14 and 21 March leave four.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(Fixture::slots(items), (std::vector<std::string>{"2025-03-10 09:00-10:00", "2025-03-12 11:00-12:00",
                                                             "2025-03-17 09:00-10:00", "2025-03-19 09:00-10:00"}));
  // Index 1 is left out because it is the occurrence with its own room, checked on the next line.
  for (std::size_t i : {0u, 2u, 3u}) EXPECT_EQ(items[i].at("meta_data").at("room"), "C3");
  EXPECT_EQ(items[1].at("meta_data").at("room"), "Lab 2");

  // Deleting one occurrence, then the series.
  DeleteScheduleUsecase remove(f.repository);
  // Index 0 is Monday 10 March; without it the 12th, 17th and 19th remain.
  EXPECT_EQ(f.sync(remove.call({.id = std::string(items[0].at("id").as_string()), .onlyThisEvent = true})), Result<bool>(true));
  EXPECT_EQ(f.calendar("2025-03-10", "2025-03-23").size(), 3u);
  // Deleting the series also takes the occurrence that was changed on its own, so the calendar
  // ends up empty.
  EXPECT_EQ(f.sync(remove.call({.id = scheduleId, .onlyThisEvent = false})), Result<bool>(true));
  EXPECT_TRUE(f.calendar("2025-03-10", "2025-03-23").empty());
  // The series is gone: deleting it again is the backend's "not found", shown as a failure.
  Result<bool> again = f.sync(remove.call({.id = scheduleId, .onlyThisEvent = false}));
  // An assert, because error() may only be read when the result holds a failure.
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message(), "Entry not found");
}

// Both classes are saved to the same account, so the single calendar at the end shows them side by
// side.
TEST(EntryServiceBackend, OnceAndDayRotationClasses) {
  Fixture f;
  AddCustomClassUseCase addClass(f.repository);
  ASSERT_TRUE(f.sync(addClass.call({.type = "ONCE", .isReoccuring = false, .startTime = "2025-03-11T15:00:00.000",
                                    .endTime = "2025-03-11T16:30:00.000"})));
  // The default rotation: five lettered days over Monday to Friday, starting with A.
  Result<ScheduleItem> rotation = f.sync(addClass.call({.type = "ROTATIONAL",
                                                        .reoccuranceStart = "2025-03-10T00:00:00.000",
                                                        .reoccuranceEnd = "2025-03-21T23:59:59.000",
                                                        .rotationType = "DAY_ROTATION",
                                                        .dayType = "ROTATION_DAY",
                                                        .rotationalData = {timeSlot({"A"}, 8, 9, "ROTATION_DAY")}}));
  ASSERT_TRUE(rotation) << rotation.error().message();
  // Five letters over five weekdays repeat weekly: A falls on Monday the 10th and again on the
  // 17th. The single class of the 11th stands between them, so the list follows start times and
  // not the order of creation.
  EXPECT_EQ(Fixture::slots(f.calendar("2025-03-10", "2025-03-23")),
            (std::vector<std::string>{"2025-03-10 08:00-09:00", "2025-03-11 15:00-16:30", "2025-03-17 08:00-09:00"}));
}

// Saves one entry of each kind, changes each once, and only then reads the calendar, so the checks
// at the end see the combined result of create and update.
TEST(EntryServiceBackend, TasksExamsHolidaysAndExtrasRoundTrip) {
  Fixture f;
  AddTasksUseCase addTask(f.repository);
  // Monthly on the 15th until the end of May gives 15 March, April and May; only the first lies in
  // the window read below.
  Result<ScheduleItem> task = f.sync(addTask.call({.title = "Read", .occurrence = GeneralOccurrenceListEnum::repeating,
                                                   .repeatType = "MONTHLY", .dueDate = "2025-03-15T18:00:00.000",
                                                   .reoccuranceStart = "2025-03-15T00:00:00.000",
                                                   .reoccuranceEnd = "2025-05-31T23:59:59.000", .taskHasTime = true,
                                                   .monthDay = 15}));
  ASSERT_TRUE(task) << task.error().message();
  UpdateTasksUseCase updateTask(f.repository);
  Result<TaskResponseModel> progressed =
      f.sync(updateTask.call({.id = task->id, .title = "Read", .percentage = "50", .onlyThisEvent = true, .taskHasTime = true}));
  ASSERT_TRUE(progressed) << progressed.error().message();
  // The result above says that the call went through; this is the `success` flag inside the
  // answer, which reads as false when missing.
  EXPECT_TRUE(progressed->success);

  AddExamsUseCase addExam(f.repository);
  Result<ScheduleItem> exam = f.sync(addExam.call({.type = "ONCE", .metaData = {.type = "Exam", .duration = 90},
                                                   .startTime = "2025-03-13T09:00:00.000", .endTime = "2025-03-13T10:30:00.000"}));
  ASSERT_TRUE(exam) << exam.error().message();
  UpdateExamsUseCase updateExam(f.repository);
  // The exam was created with `pinned` false, so this update is what sets the pin that the next
  // edit must leave alone.
  ASSERT_TRUE(f.sync(updateExam.call({.id = exam->id, .metaData = {.type = "Exam"}, .pinned = true})));
  // An edit that does not mention the pin keeps it.
  Result<ExamsResponseModel> edited =
      f.sync(updateExam.call({.id = exam->id, .type = "ONCE", .metaData = {.type = "Exam", .room = "Hall"},
                              .startTime = "2025-03-13T10:00:00.000", .endTime = "2025-03-13T11:30:00.000"}));
  ASSERT_TRUE(edited) << edited.error().message();

  AddHolidayUseCase addHoliday(f.repository);
  // Starts at midnight on the 17th and ends in the last second of the 18th: two whole days.
  Result<ScheduleItem> holiday = f.sync(addHoliday.call({.metaData = {.name = "Break"},
                                                         .startTime = DateTime::local(2025, 3, 17),
                                                         .endTime = DateTime::local(2025, 3, 18, 23, 59, 59)}));
  ASSERT_TRUE(holiday) << holiday.error().message();
  UpdateHolidayUseCase updateHoliday(f.repository);
  // Only the name and the end are sent; the start has to stay on the 17th.
  ASSERT_TRUE(f.sync(updateHoliday.call({.id = holiday->id, .metaData = {.name = "Long break"},
                                         .endTime = DateTime::local(2025, 3, 19, 23, 59, 59)})));

  AddXtraUseCase addXtra(f.repository);
  Result<ScheduleItem> club = f.sync(addXtra.call({.type = "WEEKLY", .metaData = {.eventType = "nonAcademic", .name = "Chess"},
                                                   .isReoccuring = true, .startTime = "2025-03-11T16:00:00.000",
                                                   .endTime = "2025-03-11T17:00:00.000", .days = {"TUE"},
                                                   .reoccuranceStart = "2025-03-10T00:00:00.000",
                                                   .reoccuranceEnd = "2025-03-23T23:59:59.000"}));
  ASSERT_TRUE(club) << club.error().message();
  UpdateXtraUseCase updateXtra(f.repository);
  // The series moves from Tuesday to Thursday. No new range is sent, so the one given at creation,
  // 10 to 23 March, still applies.
  EXPECT_EQ(f.sync(updateXtra.call({.onlyThisEvent = false, .id = club->scheduleId, .type = "WEEKLY",
                                    .metaData = {.name = "Chess club"}, .isReoccuring = true,
                                    .startTime = "2025-03-11T16:00:00.000", .endTime = "2025-03-11T17:00:00.000",
                                    .days = {"THU"}})),
            Result<bool>(true));

  // Grouping keeps the calendar's order within a kind. Looking up a kind that is absent creates an
  // empty list, which is why sizes are asserted before index 0 is read.
  std::map<std::string, std::vector<boost::json::object>> byKind;
  for (auto& item : f.calendar("2025-03-10", "2025-03-23")) byKind[std::string(item.at("entity_type").as_string())].push_back(item);
  ASSERT_EQ(byKind["TASK"].size(), 1u);
  EXPECT_EQ(byKind["TASK"][0].at("percentage"), "50");
  ASSERT_EQ(byKind["EXAM"].size(), 1u);
  EXPECT_EQ(byKind["EXAM"][0].at("pinned"), true);
  EXPECT_EQ(byKind["EXAM"][0].at("meta_data").at("room"), "Hall");
  // The edit gave a room but no duration; 90 from the creation is still there, so meta_data is
  // merged key by key and not replaced.
  EXPECT_EQ(byKind["EXAM"][0].at("meta_data").at("duration"), 90);
  EXPECT_EQ(Fixture::slots(byKind["EXAM"]), std::vector<std::string>{"2025-03-13 10:00-11:30"});
  ASSERT_EQ(byKind["HOLIDAY"].size(), 1u);
  EXPECT_EQ(byKind["HOLIDAY"][0].at("meta_data").at("name"), "Long break");
  // This shows the start's day and both clock times only; the next line proves that the end moved
  // to the 19th.
  EXPECT_EQ(Fixture::slots(byKind["HOLIDAY"]), std::vector<std::string>{"2025-03-17 00:00-23:59"});
  EXPECT_EQ(std::string(byKind["HOLIDAY"][0].at("end_time").as_string()).substr(0, 10), "2025-03-19");
  // The Thursdays between 10 and 23 March are the 13th and the 20th; no Tuesday may be left.
  EXPECT_EQ(Fixture::slots(byKind["EXTRA"]), (std::vector<std::string>{"2025-03-13 16:00-17:00", "2025-03-20 16:00-17:00"}));
  EXPECT_EQ(byKind["EXTRA"][0].at("meta_data").at("name"), "Chess club");
}

// A refusal has to reach the caller as a failure carrying the backend's own words, since that text
// is what is shown.
TEST(EntryServiceBackend, RefusedBodiesComeBackAsTheBackendsMessage) {
  Fixture f;
  AddCustomClassUseCase addClass(f.repository);
  // The subject id matches nothing that was created in this fixture.
  Result<ScheduleItem> refused = f.sync(addClass.call({.type = "ONCE", .startTime = "2025-03-11T15:00:00.000",
                                                       .subjectId = "no-such-subject"}));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "Subject not found");
}

}  // namespace
}  // namespace entry_service_backend_test
}  // namespace plannora
