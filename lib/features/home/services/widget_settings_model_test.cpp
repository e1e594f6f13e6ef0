// The widget settings document: its defaults, lenient reading part by part, the header-label
// migration, a read that fails as a whole, and the writer's shape.
#include "lib/features/home/services/widget_settings_model.h"

#include <gtest/gtest.h>

#include "platform/core/json.h"

namespace plannora {
namespace widget_settings_model_test {
namespace {

// Boost.JSON walks an object in insertion order, so comparing this list with an expected one
// checks the order of the keys as well as their presence.
std::vector<std::string> keysOf(const boost::json::object& o) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : o) keys.emplace_back(k);
  return keys;
}

TEST(WidgetSettingsModel, DefaultsBreakThePatternWhereTheyShould) {
  const WidgetSettingsModel& d = WidgetSettingsModel::initial;
  EXPECT_EQ(d.shared.appearance, "system");
  EXPECT_EQ(d.shared.timeFormat, "device_24h");
  EXPECT_FALSE(d.shared.liveActivityDuringClass);
  EXPECT_FALSE(d.shared.hideDetailsOnLockScreen);
  EXPECT_FALSE(d.todoList.overdueOnly);
  EXPECT_FALSE(d.todayGlance.showDoneForToday);
  EXPECT_TRUE(d.currentClass.showRoom);
  EXPECT_EQ(d.currentClass.smallWidgetTapOpens, "today_schedule");
  EXPECT_EQ(d.currentClass.nowZoneTapOpens, "class_detail");
  // No stored text and an empty text are both ordinary first-run input and must give the defaults,
  // not an error.
  EXPECT_EQ(loadWidgetSettings(std::nullopt), d);
  EXPECT_EQ(loadWidgetSettings(""), d);
}

TEST(WidgetSettingsModel, ReadsEachPartOnItsOwnAndMigratesTheHeaderLabel) {
  struct Case {
    const char* note;
    const char* stored;
    const char* headerLabel;
  };
  // "start_end_time" must come back as "time_range", while an empty or null label falls back to
  // "period_number". "subject_only" shows that a current name passes through untouched.
  const Case cases[] = {
      {"old name", R"({"currentClass":{"headerLabel":"start_end_time"}})", "time_range"},
      {"empty", R"({"currentClass":{"headerLabel":""}})", "period_number"},
      {"null", R"({"currentClass":{"headerLabel":null}})", "period_number"},
      {"kept", R"({"currentClass":{"headerLabel":"subject_only"}})", "subject_only"},
  };
  // Each document holds only currentClass, so the parts it leaves out must equal their defaults.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const WidgetSettingsModel read = loadWidgetSettings(c.stored);
    EXPECT_EQ(read.currentClass.headerLabel, c.headerLabel);
    EXPECT_EQ(read.shared, WidgetSettingsModel::initial.shared);
    EXPECT_EQ(read.todoList, WidgetSettingsModel::initial.todoList);
  }
  // One document mixes three situations: a choice outside the known set, a flag that differs from
  // its default, and a part stored as null, which reads like an absent one.
  const WidgetSettingsModel partial =
      loadWidgetSettings(R"({"shared":{"appearance":"sepia","liveActivityDuringClass":true},"todayGlance":null})");
  EXPECT_EQ(partial.shared.appearance, "sepia") << "an unknown choice is kept";
  EXPECT_TRUE(partial.shared.liveActivityDuringClass);
  EXPECT_EQ(partial.todayGlance, WidgetSettingsModel::initial.todayGlance);
}

TEST(WidgetSettingsModel, AValueOfTheWrongKindFailsTheWholeRead) {
  // In the first document the numeric size also costs the valid "dark" of the shared part, since
  // nothing is kept from a failed read. "[1]" is valid JSON but not an object, and "not json"
  // fails in the parser already.
  for (const char* stored : {R"({"currentClass":{"size":2},"shared":{"appearance":"dark"}})",
                             R"({"shared":"dark"})", R"({"todoList":{"overdueOnly":"yes"}})", "[1]", "not json"}) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(loadWidgetSettings(stored), WidgetSettingsModel::initial);
  }
  // fromJson lets the type error out; loadWidgetSettings is the layer that turns it into defaults.
  EXPECT_THROW(WidgetSettingsModel::fromJson(json::decode(R"({"currentClass":{"size":2}})")), JsonTypeError);
}

TEST(WidgetSettingsModel, WritesEveryPartAndKeyInOrderAndReadsBackEqual) {
  // One field in each of the four parts is moved off its default, so a part lost in writing or
  // reading would break the equality at the end.
  WidgetSettingsModel s = WidgetSettingsModel::initial;
  s.shared.appearance = "dark";
  s.currentClass.headerLabel = "time_range";
  s.todoList.sortBy = "priority";
  s.todayGlance.showDoneForToday = true;
  const boost::json::object written = s.toJson();
  EXPECT_EQ(keysOf(written), (std::vector<std::string>{"shared", "currentClass", "todoList", "todayGlance"}));
  EXPECT_EQ(keysOf(written.at("shared").as_object()),
            (std::vector<std::string>{"appearance", "tintToSubjectColour", "liveActivityDuringClass", "timeFormat",
                                      "hideDetailsOnLockScreen"}));
  EXPECT_EQ(keysOf(written.at("currentClass").as_object()),
            (std::vector<std::string>{"size", "showRoom", "showTeacher", "showUpNext", "showHandInReminder",
                                      "showRestOfToday", "headerLabel", "whenNoClass", "smallWidgetTapOpens",
                                      "nowZoneTapOpens"}));
  // The last two parts are checked by key count alone, so a key added to either needs its number
  // raised here.
  EXPECT_EQ(keysOf(written.at("todoList").as_object()).size(), 9u);
  EXPECT_EQ(keysOf(written.at("todayGlance").as_object()).size(), 11u);
  EXPECT_EQ(WidgetSettingsModel::fromJson(written), s);
}

}  // namespace
}  // namespace widget_settings_model_test
}  // namespace plannora
