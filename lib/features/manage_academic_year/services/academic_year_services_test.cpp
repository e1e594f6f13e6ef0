// The year and term request bodies, exactly as they go out, and the year and term requests
// against the stand-in backend.
#include "lib/features/manage_academic_year/services/academic_year_services.h"

#include <gtest/gtest.h>

#include "lib/network/network_stack_testing.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace academic_year_services_test {
namespace {

// Expected and actual are compared as serialized text, so the order of the keys counts as much as
// their values. Fields a row does not set fall back on the struct's defaults: the first row sets
// neither count and still expects "no_of_weeks":1 and "number_of_days":1. The last row pins the
// omission rule: the empty rotation, start week and start day texts and the empty day list vanish,
// while the two counts stay.
TEST(CreateAcademicYearParams, WritesItsKeysInOrderAndLeavesOutEmptyOnes) {
  struct Row {
    const char* note;
    CreateAcademicYearParams params;
    const char* json;
  };
  const Row rows[] = {
      {"a fixed year still sends the untouched rotation defaults",
       {.startDate = "2025-09-01T00:00:00.000", .endDate = "2026-06-30T00:00:00.000", .rotationSchedule = "FIXED",
        .startWeek = "WEEKA", .startDay = "A"},
       R"({"start_date":"2025-09-01T00:00:00.000","end_date":"2026-06-30T00:00:00.000","rotation_schedule":"FIXED",)"
       R"("no_of_weeks":1,"number_of_days":1,"start_week":"WEEKA","start_day":"A"})"},
      {"days keep the order of picking; the id is never written",
       {.id = "y1", .startDate = "2025-09-01T00:00:00.000", .endDate = "2026-06-30T00:00:00.000",
        .rotationSchedule = "DAY_ROTATION", .noOfWeeks = 1, .numberOfDays = 3, .startWeek = "WEEKA",
        .days = {"WED", "MON"}, .startDay = "C"},
       R"({"start_date":"2025-09-01T00:00:00.000","end_date":"2026-06-30T00:00:00.000",)"
       R"("rotation_schedule":"DAY_ROTATION","no_of_weeks":1,"number_of_days":3,"start_week":"WEEKA",)"
       R"("days":["WED","MON"],"start_day":"C"})"},
      {"a week rotation",
       {.startDate = "2025-01-06T00:00:00.000", .endDate = "2025-12-19T00:00:00.000",
        .rotationSchedule = "WEEK_ROTATION", .noOfWeeks = 2, .startWeek = "WEEKB", .startDay = "A"},
       R"({"start_date":"2025-01-06T00:00:00.000","end_date":"2025-12-19T00:00:00.000",)"
       R"("rotation_schedule":"WEEK_ROTATION","no_of_weeks":2,"number_of_days":1,"start_week":"WEEKB","start_day":"A"})"},
      {"empty rotation texts are left out",
       {.startDate = "2025-09-01T00:00:00.000", .endDate = "2026-06-30T00:00:00.000"},
       R"({"start_date":"2025-09-01T00:00:00.000","end_date":"2026-06-30T00:00:00.000","no_of_weeks":1,"number_of_days":1})"},
  };
  // The rows share one EXPECT line, so the trace adds the row's note to a failure message. EXPECT
  // rather than ASSERT lets the remaining rows run after a mismatch.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(boost::json::serialize(row.params.toJson()), row.json);
  }
}

// Unlike the year body, a term body keeps its empty texts: the second row leaves the name unset
// and still expects "name":"". Both rows set accId, and the second also termId, to show that
// neither reaches the JSON.
TEST(CreateTermParams, AlwaysWritesDatesAndName) {
  struct Row {
    const char* note;
    CreateTermParams params;
    const char* json;
  };
  const Row rows[] = {
      {"a new term", {.accId = "y1", .startDate = "2025-09-01T00:00:00.000", .endDate = "2025-12-19T00:00:00.000", .name = "Fall"},
       R"({"start_date":"2025-09-01T00:00:00.000","end_date":"2025-12-19T00:00:00.000","name":"Fall"})"},
      {"ids travel in the path only",
       {.accId = "y1", .termId = "t9", .startDate = "2026-01-05T00:00:00.000", .endDate = "2026-06-30T00:00:00.000"},
       R"({"start_date":"2026-01-05T00:00:00.000","end_date":"2026-06-30T00:00:00.000","name":""})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(boost::json::serialize(row.params.toJson()), row.json);
  }
}

// The time of day is cut off, not rounded: 17:45:12.300 on 1 September gives that day's
// 00:00:00.000, and 23:59 on 28 February stays on the 28th instead of moving to 1 March. The text
// carries three digits of milliseconds and no zone suffix.
TEST(MidnightIso, TakesTheCalendarDateAtLocalMidnight) {
  EXPECT_EQ(midnightIso(DateTime::local(2025, 9, 1, 17, 45, 12, 300)), "2025-09-01T00:00:00.000");
  EXPECT_EQ(midnightIso(DateTime::local(2026, 2, 28, 23, 59)), "2026-02-28T00:00:00.000");
}

// One round trip in which the steps feed each other: the id of the created year goes into the term
// requests, and the id of the created term into its update and deletion. The order of the blocks
// therefore matters.
TEST(AcademicYearScreenRepository, CreatesAYearAndItsTermsAndDeletesThemOnTheBackend) {
  testing::InProcessBackend backend;
  testing::NetworkStack stack(backend.baseUrl());
  // Built on the stack's executor, so it has to be declared after the stack; locals are destroyed
  // in reverse order, which ends the clock override while the stack still exists.
  ScopedClockForTesting clock(std::make_shared<SystemClock>(stack.io.get_executor()));
  stack.signInAsGuest("guest-academic-years");
  // The use cases below share this one repository, each holding its own shared_ptr to it.
  auto repository = std::make_shared<AcademicYearScreenRepositoryImpl>(
      std::make_shared<AcademicYearScreenRemoteDataSourceImpl>(stack.wrapper));

  CreateAcademicYearUsecase createYear(repository);
  // noOfWeeks is not set, so the default goes out. The rotation is sent as the text "DAY_ROTATION"
  // and is expected back below as the lettered kind, which checks the writing and the reading of
  // the value together.
  auto year = stack.run(createYear.call({.startDate = "2025-09-01T00:00:00.000",
                                         .endDate = "2026-06-30T00:00:00.000",
                                         .rotationSchedule = "DAY_ROTATION",
                                         .numberOfDays = 2,
                                         .startWeek = "WEEKA",
                                         .days = {"MON", "WED"},
                                         .startDay = "B"}));
  // ASSERT ends the test here on a failure, because the following lines read the body of the
  // answer, which a failed result does not have.
  ASSERT_TRUE(year) << year.error().message();
  const std::string yearId = year->data.id;
  ASSERT_FALSE(yearId.empty());
  EXPECT_EQ(year->data.rotationSchedule.value, RotationScheduleTypeEnum::lettered);
  EXPECT_EQ(year->data.startDay.value, "B");

  CreateTermUsecase createTerm(repository);
  auto fall = stack.run(createTerm.call(
      {.accId = yearId, .startDate = "2025-09-01T00:00:00.000", .endDate = "2025-12-19T00:00:00.000", .name = "Fall"}));
  ASSERT_TRUE(fall) << fall.error().message();
  EXPECT_EQ(fall->data.title, "Fall");

  UpdateTermUsecase updateTerm(repository);
  // The body of an update has the same shape as that of a creation, so the unchanged start date is
  // sent again along with the new name and the end date moved from 19 to 20 December.
  auto renamed = stack.run(updateTerm.call({.accId = yearId,
                                            .termId = fall->data.id,
                                            .startDate = "2025-09-01T00:00:00.000",
                                            .endDate = "2025-12-20T00:00:00.000",
                                            .name = "Autumn"}));
  ASSERT_TRUE(renamed) << renamed.error().message();

  GetAllAcademicYearUseCase all(stack.repository);
  // The check reads the list back through the stack's own repository instead of relying on the
  // answer to the update. One year with one term titled "Autumn" shows that the existing term was
  // changed and no second one added.
  auto listed = stack.run(all.call(NoParams{}));
  ASSERT_TRUE(listed);
  // The sizes are asserted before the [0] accesses, since indexing an empty vector is undefined.
  ASSERT_EQ(listed->data.size(), 1u);
  ASSERT_EQ(listed->data[0].terms.size(), 1u);
  EXPECT_EQ(listed->data[0].terms[0].title, "Autumn");

  DeleteTermUsecase deleteTerm(repository);
  // The term goes first, while the year that forms part of its path still exists.
  ASSERT_TRUE(stack.run(deleteTerm.call({.accId = yearId, .termId = fall->data.id})));
  DeleteAcademicYearUsecase deleteYear(repository);
  ASSERT_TRUE(stack.run(deleteYear.call(yearId)));
  listed = stack.run(all.call(NoParams{}));
  ASSERT_TRUE(listed);
  EXPECT_TRUE(listed->data.empty());

  // A year that is gone answers the backend's failure, not a success.
  auto missing = stack.run(deleteYear.call(yearId));
  EXPECT_FALSE(missing);
}

}  // namespace
}  // namespace academic_year_services_test
}  // namespace plannora
