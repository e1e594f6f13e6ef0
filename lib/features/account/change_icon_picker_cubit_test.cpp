// The launcher icon: the picker and the profile show the icon in use (classic for the primary
// icon or a name that matches no design), a choice is kept across a restart, and a refused
// switch keeps the previous selection and is counted for the toast.
#include "lib/features/account/change_icon_picker_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/account/profile_screen_cubit.h"
#include "platform/device/temp_data_dir.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace change_icon_picker_cubit_test {
namespace {

// The icon names handed to the headless changer, taken from the list itself so that a newly added
// design is included.
std::set<std::string> allNames() {
  std::set<std::string> names;
  for (const auto& icon : appIcons()) names.insert(icon.iconName);
  return names;
}

TEST(AppIconModel, ListAndLabels) {
  ASSERT_EQ(appIcons().size(), 8u);
  EXPECT_EQ(appIcons()[0].iconName, "classic");
  EXPECT_EQ(appIconTileLabel(appIcons()[0]), "Classic");
  EXPECT_EQ(appIconTileLabel(appIcons()[3]), "Match Day '26' icon");
  // No name, and a name that matches no design, both end at the first entry.
  EXPECT_EQ(appIconFor(std::nullopt).iconName, "classic");
  EXPECT_EQ(appIconFor("rainbow").iconName, "classic");
  EXPECT_EQ(appIconFor("bw").name, "Black & White");
}

// The inner block ends the first cubit and its changer before the second pair is made, so the
// choice can only come back through the files in dir.
TEST(ChangeIconPickerCubit, TheChoiceIsKeptAcrossARestart) {
  TempDataDir dir;
  {
    ui::WidgetTester tester;
    auto cubit = ChangeIconPickerCubit::create(std::make_shared<HeadlessAppIconChanger>(dir.path(), allNames()));
    tester.runAsync();
    EXPECT_EQ(cubit->state().selectedIcon.iconName, "classic") << "the primary icon";
    // Index 5 is Exam Mode, whose icon name is "exam".
    cubit->selectIcon(appIcons()[5]);
    tester.runAsync();
    EXPECT_EQ(cubit->state().selectedIcon.iconName, "exam");
    cubit->close();
  }
  ui::WidgetTester tester;
  auto changer = std::make_shared<HeadlessAppIconChanger>(dir.path(), allNames());
  auto picker = ChangeIconPickerCubit::create(changer);
  // The profile cubit shares the changer but shows the design's asset path, so one stored name is
  // checked in both forms.
  auto profile = ProfileScreenCubit::create({.appIcons = changer});
  tester.runAsync();
  EXPECT_EQ(picker->state().selectedIcon.iconName, "exam");
  EXPECT_EQ(profile->state().currentAppIconPath, "assets/icons/ic_launcher_exam.svg");
  picker->close();
  profile->close();
}

TEST(ChangeIconPickerCubit, ARefusedSwitchKeepsTheSelectionAndChoosingItAgainAsksAgain) {
  TempDataDir dir;
  ui::WidgetTester tester;
  auto changer = std::make_shared<HeadlessAppIconChanger>(dir.path(), allNames());
  auto cubit = ChangeIconPickerCubit::create(changer);
  cubit->selectIcon(appIcons()[1]);
  tester.runAsync();
  changer->failSwitches(true);
  cubit->selectIcon(appIcons()[2]);
  tester.runAsync();
  // Gold was accepted and Back to School refused, so the state is still gold, with one failure
  // counted.
  EXPECT_EQ(cubit->state(), (ChangeIconPickerState{appIcons()[1], 1}));
  changer->failSwitches(false);
  cubit->selectIcon(appIcons()[1]);
  tester.runAsync();
  // The three requests are gold, the refused Back to School, and gold again. The refused one
  // counts too, and the last is sent although gold is already selected.
  EXPECT_EQ(changer->switchCount(), 3) << "the selected design is asked for again";
  EXPECT_EQ(cubit->state().selectedIcon, appIcons()[1]);
  cubit->close();
}

TEST(ChangeIconPickerCubit, AnUnreadableIconLeavesTheDefaults) {
  TempDataDir dir;
  ui::WidgetTester tester;
  auto changer = std::make_shared<HeadlessAppIconChanger>(dir.path(), allNames());
  // Set before the cubits are created, because create launches the reading of the icon.
  changer->failReads(true);
  auto picker = ChangeIconPickerCubit::create(changer);
  auto profile = ProfileScreenCubit::create({.appIcons = changer});
  tester.runAsync();
  EXPECT_EQ(picker->state().selectedIcon.iconName, "classic");
  // The two defaults differ: the picker stays on the classic design, while the profile keeps its
  // separate placeholder picture.
  EXPECT_EQ(profile->state().currentAppIconPath, kCustomAppIconAsset);
  picker->close();
  profile->close();
}

}  // namespace
}  // namespace change_icon_picker_cubit_test
}  // namespace plannora
