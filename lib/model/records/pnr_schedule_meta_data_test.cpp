/*
 * Pins how the metadata record travels to and from JSON. One test fixes the exact text that toJson
 * produces. Another shows where fromJson reads a written value back differently, and the last
 * checks that copyWith keeps what it is not given.
 */
#include "lib/model/records/pnr_schedule_meta_data.h"

#include <gtest/gtest.h>

#include "platform/core/json.h"

namespace plannora {
namespace pnr_schedule_meta_data_test {
namespace {

TEST(PNRScheduleMetaData, WriterKeyOrderAndIdentifierNames) {
  PNRScheduleMetaData meta;
  meta.type = AllScheduleTaskType::groupProject;
  // Index 2 ties this test to the order of scoreTypeList, so inserting an option before Grade
  // breaks it.
  meta.scoreType = scoreTypeList()[2];  // Grade
  meta.duration = 45;
  // Comparing encoded text rather than parsed objects makes key order part of the check.
  EXPECT_EQ(json::encode(meta.toJson()),
            R"({"name":"","photo":"","eventType":"none","mode":"none","room":"","module":"","teacher":"",)"
            R"("online_url":"","teacher_email":"","seat":"","title":"","details":"","building":"","description":"",)"
            R"("type":"groupProject","resit":false,"duration":45,"score":"","score_type":"letterGrade",)"
            R"("platform_name":"","note":"","location":""})");
}

TEST(PNRScheduleMetaData, ReadWriteAsymmetry) {
  struct Case {
    const char* note;
    const char* json;
    ScoreType scoreType;
    ModesListEnum mode;
  } cases[] = {
      {"written letterGrade reads back as no score kind", R"({"score_type":"letterGrade"})", ScoreType::none,
       ModesListEnum::inPerson},
      {"wire letter_grade reads as Grade", R"({"score_type":"letter_grade"})", ScoreType::letterGrade,
       ModesListEnum::inPerson},
      {"written mode none reads back as In Person", R"({"mode":"none"})", ScoreType::none, ModesListEnum::inPerson},
      {"online", R"({"mode":"online","score_type":"percent"})", ScoreType::percent, ModesListEnum::online},
  };
  // The first two inputs carry no mode, so they also pin that a missing mode reads as In Person.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    auto meta = PNRScheduleMetaData::fromJson(json::decode(c.json));
    EXPECT_EQ(meta.scoreType.value, c.scoreType);
    EXPECT_EQ(meta.mode.value, c.mode);
  }
  // A full round trip loses the letter grade and the unset mode.
  PNRScheduleMetaData meta;
  meta.scoreType = scoreTypeList()[2];
  auto back = PNRScheduleMetaData::fromJson(meta.toJson());
  EXPECT_EQ(back.scoreType.value, ScoreType::none);
  EXPECT_EQ(back.mode.value, ModesListEnum::inPerson);
}

TEST(PNRScheduleMetaData, CopyWithReplacesOnlyTheGivenFields) {
  // A nullopt change means "leave alone", so score stays as it was and only title is replaced.
  auto meta = PNRScheduleMetaData::empty.copyWith({.score = std::nullopt, .title = "Essay"});
  EXPECT_EQ(meta.title, "Essay");
  EXPECT_EQ(meta.copyWith({.name = "Trip"}).title, "Essay");
}

}  // namespace
}  // namespace pnr_schedule_meta_data_test
}  // namespace plannora
