/*
 * Tests the year reader on a full record and on poor input, then the subject model's reader and
 * writer. Each case decodes a literal JSON text and checks the fields or the re-encoded text, so
 * the key names and their order are part of what is tested.
 */
#include "lib/model/records/academic_year_model.h"

#include <gtest/gtest.h>

#include "lib/model/records/subject_model.h"
#include "platform/core/json.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace academic_year_model_test {
namespace {

TEST(AcademicYearModel, ReadsRotationAndTerms) {
  // Dates are taken in local time, so the zone is pinned to keep the expected years and days the
  // same on every machine.
  ZonePin zone("Europe/London");
  auto year = AcademicYearModel::fromJson(json::decode(
      R"({"id":"y1","name":"","start_date":"2024-09-01","end_date":"2025-06-30","rotation_schedule":"DAY_ROTATION",
          "no_of_weeks":6,"number_of_days":4,"start_day":"C","start_week":"WEEKB","days":["MON","FRI"],
          "academicTerm":[{"id":"t1","name":"Autumn","start_date":"2024-09-01","end_date":"2024-12-20"}]})"));
  EXPECT_EQ(year.rotationSchedule.value, RotationScheduleTypeEnum::lettered);
  // The input has 6 weeks, which the converter turns into the empty value, while the 4 days below
  // are kept.
  EXPECT_EQ(year.noOfWeeks, emptyNumberOfDays());
  EXPECT_EQ(year.numberOfDays.value, 4);
  EXPECT_EQ(year.startDay.value, "C");
  EXPECT_EQ(year.startWeek.value, "WEEKB");
  ASSERT_EQ(year.days.size(), 2u);
  EXPECT_EQ(year.startYear(), "2024");
  EXPECT_EQ(year.endYear(), "2025");
  // The name is empty, so the two dates stand in for it. The term further down has a name and
  // shows that instead.
  EXPECT_EQ(year.displayValue(), "Sep 1, 2024 - Jun 30, 2025");
  ASSERT_EQ(year.terms.size(), 1u);
  EXPECT_EQ(year.terms[0].displayValue(), "Autumn");

  auto term = TermModel::fromAccYearModel(year.terms[0], year);
  EXPECT_EQ(term.id, "t1");
  EXPECT_EQ(term.startDate, "2024-09-01");
  // The term keeps its own id "t1"; the year's "y1" goes only here.
  EXPECT_EQ(term.academicYearId, "y1");
}

TEST(AcademicYearModel, UnparsableDatesAndEnvelopes) {
  auto year = AcademicYearModel::fromJson(json::decode(R"({"start_date":"soon"})"));
  EXPECT_FALSE(year.parsedStartYear());
  EXPECT_FALSE(year.startYear());
  EXPECT_EQ(AcademicYearResponseModel::fromJson(json::decode("{}")).data, AcademicYearModel::empty);
  EXPECT_TRUE(AcademicYearListingResponseModel::fromJson(json::decode(R"({"data":null})")).data.empty());
  // A null list is accepted as empty, but an object in place of a list is an error.
  EXPECT_THROW(AcademicYearModel::fromJson(json::decode(R"({"academicTerm":{}})")), JsonTypeError);
}

TEST(SubjectModel, ReadWriteAndCopy) {
  auto s = SubjectModel::fromJson(json::decode(R"({"id":"1","subject_id":"s","color":"#112233","name":"Maths"})"));
  EXPECT_EQ(s.icon, "");
  EXPECT_EQ(s.title, "Maths");
  // Only the icon is changed; the other fields must come through as they were. The JSON key "name"
  // holds the member title.
  EXPECT_EQ(json::encode(s.copyWith({.icon = "🧮"}).toJson()),
            R"({"id":"1","subject_id":"s","color":"#112233","name":"Maths","photo":"","icon":"🧮"})");
  ManageSubjectResponseModel list{true, "ok", {s}};
  // The icon is empty again because copyWith left s itself alone. The writer puts out only the
  // list, without success or message.
  EXPECT_EQ(json::encode(list.toJson()),
            R"({"data":[{"id":"1","subject_id":"s","color":"#112233","name":"Maths","photo":"","icon":""}]})");
}

}  // namespace
}  // namespace academic_year_model_test
}  // namespace plannora
