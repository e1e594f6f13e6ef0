// PeriodicTaskRunner: the phone's background-task scheduler as the host runs it. It reads the
// registry the App writes (BackgroundTaskScheduler, a file of the data folder) and starts each
// registered task as its own background process when it is due: first 10 s after it is seen
// (the registration's initial delay), then once per its period, and only while the phone is
// online (the registrations ask for a network). A task that could not start (too many runs at
// once) is tried again at the next check.
//
// The App re-registers its tasks on every dashboard load (cancel all, then register the same
// ones): a registration seen again unchanged keeps its schedule; one whose task name, period
// or input changed starts over with the initial delay; one that is gone is forgotten.
//
// Time comes from the caller (runDue(now)): the host calls it from a timer on its clock, tests
// with the times they choose.
//
// Lifetime: as long as the host serves. Threading: one thread at a time (the host's loop).
//
//   PeriodicTaskRunner runner(registry, [&](const PeriodicTaskRegistration& t) {
//     return runs.start(t.taskName, t.inputJson);
//   });
//   runner.runDue(std::chrono::system_clock::now());
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/background_task_scheduler.h"

namespace plannora::host {

class PeriodicTaskRunner {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  // Starts the task; false when it could not start now.
  using Launch = std::function<bool(const PeriodicTaskRegistration&)>;
  static constexpr std::chrono::seconds kInitialDelay{10};

  PeriodicTaskRunner(std::shared_ptr<BackgroundTaskScheduler> registry, Launch launch,
                     std::function<bool()> online = {})
      : registry_(std::move(registry)), launch_(std::move(launch)), online_(std::move(online)) {}

  // Starts what is due at `now`; the unique names started, in registration order.
  std::vector<std::string> runDue(TimePoint now);

 private:
  struct Scheduled {
    PeriodicTaskRegistration registration;
    TimePoint next;
  };

  std::shared_ptr<BackgroundTaskScheduler> registry_;
  Launch launch_;
  std::function<bool()> online_;
  std::map<std::string, Scheduled> scheduled_;  // by unique name
};

}  // namespace plannora::host
