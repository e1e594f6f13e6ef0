/*
 * Pins down when the notifiers call their listeners and what they hold before a first write. The
 * tests attach a listener that counts its calls, write some values and compare the count, so a
 * lost or an extra signal fails. Each test builds its own notifiers, so no state passes between
 * tests.
 */
#include "lib/model/core/app_notifiers.h"

#include <gtest/gtest.h>

#include "lib/model/core/parent_notifiers.h"

namespace plannora {
namespace app_notifiers_test {
namespace {

TEST(AppNotifiers, PulsesNotifyOnEveryWrite) {
  ScheduleUpdateNotifier schedule;
  int calls = 0;
  schedule.addListener([&] { ++calls; });
  schedule.setValue({ScheduleUpdateNotifierEnum::tasks});
  schedule.setValue({ScheduleUpdateNotifierEnum::tasks});
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(schedule.value().kind, ScheduleUpdateNotifierEnum::tasks);

  AcademicYearNotifier years;
  int yearCalls = 0;
  years.addListener([&] { ++yearCalls; });
  years.setValue({});
  years.setValue({});
  EXPECT_EQ(yearCalls, 2);
}

// The notifier starts at none, so the first write is silent; the step to dashboard counts once and
// its repeat is silent, which gives 1.
TEST(AppNotifiers, ValuesNotifyOnlyOnChange) {
  RefreshNotifyModel refresh;
  int calls = 0;
  refresh.addListener([&] { ++calls; });
  refresh.setValue(RefreshModes::none);
  refresh.setValue(RefreshModes::dashboard);
  refresh.setValue(RefreshModes::dashboard);
  EXPECT_EQ(calls, 1);

  SettingsDataNotifier settings;
  EXPECT_EQ(settings.value(), GlobalSettingsData::empty);
  EXPECT_EQ(settings.getDayOffName(), "Holiday");
  EXPECT_EQ(settings.getTaughtSessionName(), "Classes");
  PersonalizedSettingsNotifier personalized;
  EXPECT_EQ(personalized.value().noOfWeeks, 1);
  EXPECT_EQ(UserDataModelNotifier().value(), UserModel::empty);
  EXPECT_EQ(HomeFilterNotifier().value(), DashboardScreenFiltersEnum::none);
}

// The rows share one notifier, so callsAfter is a running total and the order of the rows matters.
// The fourth row shows that notifying and being taken are separate: the count goes from 2 to 3
// although offer() returns false.
TEST(ParentConnectPushNotifier, OfferRules) {
  ParentConnectPushNotifier push;
  int calls = 0;
  push.addListener([&] { ++calls; });
  struct Case {
    const char* note;
    std::optional<std::string> onScreen;
    boost::json::object message;
    bool taken;
    int callsAfter;
  } cases[] = {
      {"another kind of push is not taken", std::nullopt, {{"type", "TASK_DUE"}}, false, 0},
      {"accepted is always taken", std::nullopt, {{"type", "PARENT_CONNECT_ACCEPTED"}}, true, 1},
      {"other type with the join code on screen", "jc1", {{"type", "PARENT_CONNECT_SCANNED"}, {"join_code_id", "jc1"}},
       true, 2},
      {"other type, nothing on screen", std::nullopt, {{"type", "PARENT_CONNECT_SCANNED"}, {"join_code_id", "jc1"}},
       false, 3},
      {"other type, invitation on screen", "inv", {{"type", "PARENT_CONNECT_DECLINED"}, {"invitation_id", "inv"}}, true,
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Setting the id for every row also clears the last one: with jc1 left over from the third
    // row, the fourth would be taken.
    push.setOnScreenId(c.onScreen);
    EXPECT_EQ(push.offer(c.message), c.taken);
    EXPECT_EQ(calls, c.callsAfter);
  }
  boost::json::object unrelated{{"type", "OTHER"}};
  // A copy, not a reference, or the value would be compared with itself.
  const auto before = push.value();
  push.offer(unrelated);
  EXPECT_EQ(push.value(), before);
}

TEST(ParentNotifiers, MetadataOverrides) {
  ParentMetadataChangedNotifier meta;
  int calls = 0;
  meta.addListener([&] { ++calls; });
  meta.update("e1", true, "bring book");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(meta.followUpOverrides().at("e1"), true);
  EXPECT_EQ(meta.noteOverrides().at("e1"), "bring book");
  meta.clearQuietly();
  // Still the one call from update().
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(meta.followUpOverrides().empty());
}

}  // namespace
}  // namespace app_notifiers_test
}  // namespace plannora
