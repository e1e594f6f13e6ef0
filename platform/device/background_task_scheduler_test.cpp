/*
 * Tests the task registry against real SQLite files in a temporary directory. One test covers what
 * is stored and in which order, the other covers removal and the refusal of an empty name.
 */
#include "platform/device/background_task_scheduler.h"

#include <gtest/gtest.h>

#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace background_task_scheduler_test {
namespace {

using namespace std::chrono_literals;

// The first scheduler is destroyed before the file is reopened, so the list must come from disk.
TEST(BackgroundTaskScheduler, RegistrationsSurviveReopeningAndASecondRegistrationReplacesTheFirst) {
  TempDataDir temp;
  const auto file = temp.dataDir().path() / "background_tasks.sqlite";
  {
    auto scheduler = BackgroundTaskScheduler::open(file);
    ASSERT_TRUE(scheduler) << scheduler.error().message;
    ASSERT_TRUE((*scheduler)->registerPeriodicTask({"refresh", "refresh", 1h, R"({"baseUrl":"a"})"}));
    ASSERT_TRUE((*scheduler)->registerPeriodicTask({"widgets", "widgets", 1h, ""}));
    ASSERT_TRUE((*scheduler)->registerPeriodicTask({"refresh", "refresh-v2", 2h, R"({"baseUrl":"b"})"}));
  }
  auto reopened = BackgroundTaskScheduler::open(file);
  ASSERT_TRUE(reopened);
  auto tasks = (*reopened)->registeredTasks();
  ASSERT_TRUE(tasks);
  // The replaced task carries its second task name, period and input but keeps first place, ahead
  // of widgets, which was registered before the replacement.
  const std::vector<PeriodicTaskRegistration> expected{{"refresh", "refresh-v2", 2h, R"({"baseUrl":"b"})"},
                                                       {"widgets", "widgets", 1h, ""}};
  EXPECT_EQ(*tasks, expected);
}

TEST(BackgroundTaskScheduler, CancellingByNameAndCancellingAll) {
  TempDataDir temp;
  // The "tasks" subdirectory is not made by the test, so this also covers open() creating the
  // parent directory.
  auto scheduler = BackgroundTaskScheduler::open(temp.dataDir().path() / "tasks" / "background_tasks.sqlite");
  ASSERT_TRUE(scheduler) << scheduler.error().message;
  auto& tasks = **scheduler;
  ASSERT_TRUE(tasks.registerPeriodicTask({"a", "a", 1h, ""}));
  ASSERT_TRUE(tasks.registerPeriodicTask({"b", "b", 1h, ""}));
  ASSERT_TRUE(tasks.cancelByUniqueName("a"));
  // Cancelling an unknown name must succeed and leave "b" in place.
  ASSERT_TRUE(tasks.cancelByUniqueName("missing"));
  ASSERT_EQ(tasks.registeredTasks()->size(), 1u);
  EXPECT_EQ(tasks.registeredTasks()->front().uniqueName, "b");
  ASSERT_TRUE(tasks.cancelAll());
  EXPECT_TRUE(tasks.registeredTasks()->empty());

  auto unnamed = tasks.registerPeriodicTask({"", "x", 1h, ""});
  ASSERT_FALSE(unnamed);
  EXPECT_EQ(unnamed.error().kind, StoreError::Kind::InvalidArgument);
}

}  // namespace
}  // namespace background_task_scheduler_test
}  // namespace plannora
