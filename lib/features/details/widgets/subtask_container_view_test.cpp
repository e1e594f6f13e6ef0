// A subtask list opens on a tap of its heading and flips a subtask on a tap of its box, except
// while that subtask's save is running.
#include "lib/features/details/widgets/subtask_container_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace subtask_container_view_test {
namespace {

namespace find = ui::find;

TEST(SubtaskContainerView, OpensAndFlipsUnlessBusy) {
  ui::WidgetTester tester;
  ScheduleItem task;
  SubtaskItemModel step = SubtaskItemModel::empty();
  step.id = "s1";
  step.title = "Outline";
  step.type = SubTasksTypes::owned;
  task.subtasks = {step};
  std::vector<std::string> flipped;
  auto pump = [&](std::set<std::string> loading) {
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                      SubtaskContainerViewV3{.entry = task,
                                                             .heading = "Subtasks (This occurrence)",
                                                             .loadingIds = std::move(loading),
                                                             .onToggle = [&](const SubtaskItemModel& s) { flipped.push_back(s.id); }}));
  };
  pump({});
  EXPECT_FALSE(tester.any(find::text("Outline")));  // starts collapsed
  tester.tap(find::text("Subtasks (This occurrence)"));
  tester.pump();
  ASSERT_TRUE(tester.any(find::text("Outline")));
  tester.tap(find::bySemanticsLabel("Subtask Outline"));
  tester.pump();
  EXPECT_EQ(flipped, std::vector<std::string>{"s1"});
  pump({"s1"});
  tester.tap(find::bySemanticsLabel("Subtask Outline"));
  tester.pump();
  EXPECT_EQ(flipped.size(), 1u) << "a tap while its save runs is ignored";
}

}  // namespace
}  // namespace subtask_container_view_test
}  // namespace plannora
