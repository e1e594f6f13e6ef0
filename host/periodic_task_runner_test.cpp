/*
 * Drives the runner through made-up times against a real registry file in a temporary folder, with
 * a launch callback that records tasks instead of starting processes. Each test registers tasks,
 * calls at() with growing offsets and compares the names returned. No test sleeps, since the
 * offsets stand in for the clock.
 */
#include "host/periodic_task_runner.h"

#include <gtest/gtest.h>

#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace periodic_task_runner_test {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

const PeriodicTaskRegistration kAppRefresh{.uniqueName = "com.plannora.app.BackgroundAppRefresh",
                                           .taskName = "com.plannora.app.BackgroundAppRefresh",
                                           .frequency = 1h,
                                           .inputJson = R"({"baseUrl":"http://b"})"};
const PeriodicTaskRegistration kWidgetRefresh{.uniqueName = "com.plannora.app.WidgetRefresh",
                                              .taskName = "com.plannora.app.WidgetRefresh",
                                              .frequency = 1h,
                                              .inputJson = R"({"baseUrl":"http://b"})"};

// Member order matters: the folder must exist before the registry opens its file there, and be
// destroyed after it. The runner's callbacks capture `this`, so a Runner has to stay where it was
// built; tests flip `accepting` and `online` between calls to change the answers.
struct Runner {
  TempDataDir dir;
  std::shared_ptr<BackgroundTaskScheduler> registry{
      std::move(*BackgroundTaskScheduler::open(dir.path() / "background_tasks.sqlite"))};
  std::vector<PeriodicTaskRegistration> launched;
  bool accepting = true;
  bool online = true;
  PeriodicTaskRunner runner{registry,
                            [this](const PeriodicTaskRegistration& task) {
                              if (!accepting) return false;
                              launched.push_back(task);
                              return true;
                            },
                            [this] { return online; }};
  // An arbitrary fixed start, 20000 days after the clock's epoch; only the offsets from it affect
  // the results.
  const PeriodicTaskRunner::TimePoint t0 = PeriodicTaskRunner::TimePoint{} + std::chrono::hours(24 * 20000);

  Strings at(std::chrono::seconds offset) { return runner.runDue(t0 + offset); }
};

TEST(PeriodicTaskRunner, ATaskRunsAfterItsInitialDelayThenOncePerPeriod) {
  Runner r;
  ASSERT_TRUE(r.registry->registerPeriodicTask(kAppRefresh));
  ASSERT_TRUE(r.registry->registerPeriodicTask(kWidgetRefresh));
  struct Step {
    std::chrono::seconds at;
    Strings started;
    const char* note;
  };
  // The run at 10s + 1h sets the next one to 10s + 2h. The check at 10s + 5h is past that and
  // starts each task once, moving the next run to 10s + 6h, so 11s + 5h starts nothing.
  const Step steps[] = {
      {0s, {}, "first seen: waits its initial delay"},
      {9s, {}, "still within the delay"},
      {10s, {kAppRefresh.uniqueName, kWidgetRefresh.uniqueName}, "due: both start, in registration order"},
      {11s, {}, "ran a second ago"},
      {10s + 59min, {}, "not an hour yet"},
      {10s + 1h, {kAppRefresh.uniqueName, kWidgetRefresh.uniqueName}, "an hour later"},
      {10s + 5h, {kAppRefresh.uniqueName, kWidgetRefresh.uniqueName}, "several periods missed: runs once"},
      {11s + 5h, {}, "and not again for each missed period"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.note);
    EXPECT_EQ(r.at(s.at), s.started);
  }
  // Three of the steps start both tasks, which makes six launches.
  ASSERT_EQ(r.launched.size(), 6u);
  EXPECT_EQ(r.launched[0], kAppRefresh) << "the task is started with its registered name and input";
}

TEST(PeriodicTaskRunner, ReRegisteringTheSameTaskKeepsItsScheduleAChangedOneStartsOver) {
  Runner r;
  ASSERT_TRUE(r.registry->registerPeriodicTask(kWidgetRefresh));
  EXPECT_EQ(r.at(0s), Strings{});
  // The dashboard cancels and registers again on every load.
  ASSERT_TRUE(r.registry->cancelAll());
  ASSERT_TRUE(r.registry->registerPeriodicTask(kWidgetRefresh));
  // Due at 10s because the schedule from 0s survived. Had registering again restarted the delay,
  // this check would have moved the start to 20s and returned nothing.
  EXPECT_EQ(r.at(10s), Strings{kWidgetRefresh.uniqueName});
  PeriodicTaskRegistration changed = kWidgetRefresh;
  changed.inputJson = R"({"baseUrl":"http://other"})";
  ASSERT_TRUE(r.registry->registerPeriodicTask(changed));
  // The run at 10s had set the next one an hour ahead; the changed input replaces that entry, so
  // the next start is 20s + 10s = 30s.
  EXPECT_EQ(r.at(20s), Strings{}) << "a changed registration waits its initial delay again";
  EXPECT_EQ(r.at(30s), Strings{kWidgetRefresh.uniqueName});
  EXPECT_EQ(r.launched.back().inputJson, changed.inputJson);
}

TEST(PeriodicTaskRunner, ACancelledTaskNoLongerRuns) {
  Runner r;
  ASSERT_TRUE(r.registry->registerPeriodicTask(kAppRefresh));
  ASSERT_TRUE(r.registry->registerPeriodicTask(kWidgetRefresh));
  EXPECT_EQ(r.at(0s), Strings{});
  ASSERT_TRUE(r.registry->cancelByUniqueName(kAppRefresh.uniqueName));  // sign-out
  EXPECT_EQ(r.at(10s), Strings{kWidgetRefresh.uniqueName});
}

TEST(PeriodicTaskRunner, ADueTaskWaitsWhileOfflineOrWhileItCannotStart) {
  Runner r;
  ASSERT_TRUE(r.registry->registerPeriodicTask(kWidgetRefresh));
  EXPECT_EQ(r.at(0s), Strings{});
  r.online = false;
  // The task is due at 10s but skipped, and its due time stays at 10s, so it remains due at the
  // later checks.
  EXPECT_EQ(r.at(10s), Strings{});
  r.online = true;
  r.accepting = false;
  EXPECT_EQ(r.at(15s), Strings{});
  r.accepting = true;
  EXPECT_EQ(r.at(16s), Strings{kWidgetRefresh.uniqueName}) << "tried again at the next check";
  // The start at 16s, unlike the skipped attempts, moved the due time on by an hour.
  EXPECT_EQ(r.at(17s), Strings{});
}

}  // namespace
}  // namespace periodic_task_runner_test
}  // namespace plannora::host
