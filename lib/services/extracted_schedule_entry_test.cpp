/*
 * Checks how a timetable entry is read, written, edited and displayed, and which keys the small
 * request bodies carry. The entries are built from JSON text, so most cases go through fromJson
 * first and then look at the fields, the encoded text or the display strings. Comparing whole
 * encoded strings pins the order of the keys as well as their values.
 */
#include "lib/services/extracted_schedule_entry.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "lib/services/global_params.h"
#include "platform/core/json.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace extracted_schedule_entry_test {
namespace {

TEST(ExtractedScheduleEntry, AnEmptyObjectReadsDefaultsAndWritesThemInOrder) {
  const auto entry = ExtractedScheduleEntry::fromJson(boost::json::object{});
  EXPECT_EQ(entry.entityType, "CLASS");
  EXPECT_EQ(entry.type, "WEEKLY");
  EXPECT_TRUE(entry.days.empty());
  EXPECT_EQ(entry.subjectName(), "");
  EXPECT_EQ(json::encode(entry.toJson()),
            R"({"entity_type":"CLASS","type":"WEEKLY","start_time":null,"end_time":null,"days":[],)"
            R"("rotational_data":[],"meta_data":{},"subject_id":""})");
}

TEST(ExtractedScheduleEntry, RotationalEntriesWriteTheirKindsOnlyWhenPresent) {
  // The input carries days and a start time on purpose: the expected text below has neither,
  // because a rotational entry does not write them.
  const auto rotation = ExtractedScheduleEntry::fromJson(boost::json::parse(
      R"({"type":"WEEKLY_ROTATION","days":["MON"],"start_time":"2025-03-10T09:00:00.000","subject":{"name":"Maths"}})"));
  EXPECT_TRUE(rotation.isRotational());
  EXPECT_EQ(rotation.subjectName(), "Maths");
  EXPECT_EQ(json::encode(rotation.toJson()),
            R"({"entity_type":"CLASS","type":"WEEKLY_ROTATION","rotational_data":[],"meta_data":{},)"
            R"("subject_id":"","subject":{"name":"Maths"}})");

  // The slot-based weekly type shares its display rules with rotational entries but is written
  // like a plain weekly one, so "days" must stay.
  const auto v2 = ExtractedScheduleEntry::fromJson(boost::json::parse(R"({"type":"WEEKLY_V2","days":["TUE"]})"));
  EXPECT_FALSE(v2.isRotational());
  EXPECT_TRUE(v2.isWeeklyV2());
  EXPECT_TRUE(v2.toJson().contains("days"));
}

TEST(ExtractedScheduleEntry, AWrongKindFailsTheRead) {
  EXPECT_THROW(ExtractedScheduleEntry::fromJson(boost::json::parse(R"({"days":"MON"})")), JsonTypeError);
  EXPECT_THROW(ExtractedScheduleEntry::fromJson(boost::json::parse(R"({"type":3})")), JsonTypeError);
}

TEST(ExtractedScheduleEntry, CopyWithReplacesOnlyTheEditedFields) {
  const auto entry = ExtractedScheduleEntry::fromJson(boost::json::parse(R"({"days":["MON"],"subject_id":"s"})"));
  // The start time is given as a present change whose new value is empty, which asks for the time
  // to be cleared; leaving the member out would keep it.
  const auto edited = entry.copyWith({.days = std::vector<std::string>{"WED"}, .startTime = std::optional<std::string>()});
  EXPECT_EQ(edited.days, std::vector<std::string>{"WED"});
  EXPECT_EQ(edited.subjectId, "s");
}

TEST(ExtractedScheduleEntry, DisplaysDaysAndTimes) {
  // Times are shown in local time, so the zone is pinned to keep the expected texts the same on
  // every machine.
  ZonePin zone("Europe/Berlin");
  const auto weekly = ExtractedScheduleEntry::fromJson(boost::json::parse(
      R"({"days":["MON","WED","XYZ"],"start_time":"2025-03-10T09:00:00","end_time":"2025-03-10T10:00:00"})"));
  EXPECT_EQ(weekly.displayStartTime(), "9:00 AM");
  EXPECT_EQ(weekly.displaySchedule(), "Mon, Wed, XYZ \xC2\xB7 9:00 AM - 10:00 AM");

  // The first slot has an unknown day and no end, the second is complete. The start and end texts
  // look at the first slot only, so the end is empty even though the second slot has one.
  const auto rotational = ExtractedScheduleEntry::fromJson(boost::json::parse(
      R"({"type":"ROTATIONAL","rotational_data":[)"
      R"({"days":["TUE","??"],"start_time":"2025-03-11T13:30:00"},)"
      R"({"days":["FRI"],"start_time":"2025-03-14T08:00:00","end_time":"2025-03-14T09:00:00"}]})"));
  EXPECT_EQ(rotational.displayStartTime(), "1:30 PM");
  EXPECT_EQ(rotational.displayEndTime(), "");
  EXPECT_EQ(rotational.displaySchedule(), "Tue \xC2\xB7 1:30 PM, Fri \xC2\xB7 8:00 AM - 9:00 AM");
}

TEST(GlobalParams, BodiesAreWrittenKeyByKey) {
  // Only the field that was set appears here, while the email and export bodies below write their
  // keys even when the texts are empty.
  EXPECT_EQ(json::encode(ProfileUpdateParams{.firstName = "Ada"}.toJson()), R"({"first_name":"Ada"})");
  EXPECT_EQ(json::encode(VerifyEmailParams{}.toJson()), R"({"otp":"","email":""})");
  EXPECT_EQ(json::encode(UpdateThemeParams{.darkMode = ThemeModeEnum::on}.toJson()), R"({"dark_mode":"ON"})");
  EXPECT_EQ(json::encode(RefreshTokenRequestParams{"r"}.toJson()), R"({"refreshToken":"r"})");
  EXPECT_EQ(json::encode(UpdateUserLoginFlowParams{true}.toJson()), R"({"login_flow":true})");
  EXPECT_EQ(json::encode(ExportPDFParams{}.toJson()), R"({"start_date":"","end_date":"","type":"","start_day":""})");
}

}  // namespace
}  // namespace extracted_schedule_entry_test
}  // namespace plannora
