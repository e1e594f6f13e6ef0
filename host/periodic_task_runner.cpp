/*
 * Compares the registry with the schedule kept between calls, then launches what is due. The first
 * pass gives each registered task an entry, which the second pass relies on when it looks the
 * tasks up.
 */
#include "host/periodic_task_runner.h"

#include <set>

namespace plannora::host {

std::vector<std::string> PeriodicTaskRunner::runDue(TimePoint now) {
  std::vector<std::string> started;
  auto registered = registry_->registeredTasks();
  if (!registered) return started;  // an unreadable registry is read again next time

  std::set<std::string> seen;
  for (const PeriodicTaskRegistration& task : *registered) {
    seen.insert(task.uniqueName);
    auto [it, fresh] = scheduled_.try_emplace(task.uniqueName, Scheduled{task, now + kInitialDelay});
    if (!fresh && it->second.registration != task) it->second = Scheduled{task, now + kInitialDelay};
  }
  std::erase_if(scheduled_, [&](const auto& entry) { return !seen.contains(entry.first); });

  const bool online = !online_ || online_();
  for (const PeriodicTaskRegistration& task : *registered) {
    Scheduled& slot = scheduled_.at(task.uniqueName);
    if (!online || now < slot.next) continue;
    if (!launch_(task)) continue;
    // Counted from this start, not from the missed due time, so a gap of several periods leads to
    // one run.
    slot.next = now + task.frequency;
    started.push_back(task.uniqueName);
  }
  return started;
}

}  // namespace plannora::host
