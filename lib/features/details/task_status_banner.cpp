/*
 * Turns a task and the current moment into one line of text. The overDue flag picks the branch,
 * the time difference is cut down to its largest whole unit, and an empty string comes back when
 * the needed date doesn't parse or the end is not near.
 */
#include "lib/features/details/task_status_banner.h"

#include <chrono>

namespace plannora {

namespace {

std::optional<DateTime> endOfStartDay(const ScheduleItem& task) {
  auto start = DateTime::tryParse(task.startTime);
  if (!start) return std::nullopt;
  // Local time first, because the UTC date can be a day off from the user's date.
  const DateTime local = start->toLocal();
  return DateTime::local(local.year(), local.month(), local.day(), 23, 59);
}

std::string plural(long n) { return n == 1 ? "" : "s"; }

}  // namespace

std::optional<DateTime> taskDueTime(const ScheduleItem& task) {
  if (task.taskHasTime) return DateTime::tryParse(task.startTime);
  return endOfStartDay(task);
}

std::string taskStatusBanner(const ScheduleItem& task, const DateTime& now) {
  using namespace std::chrono;
  if (task.overDue) {
    const auto due = taskDueTime(task);
    if (!due) return "";
    const auto late = now.difference(*due);
    // Rounds down: 47 hours late gives 1 day, 48 gives 2.
    const long days = duration_cast<std::chrono::hours>(late).count() / 24;
    if (days >= 2) return "Overdue by " + std::to_string(days) + " days";
    if (days == 1) return "Overdue by 1 day";
    const long h = duration_cast<std::chrono::hours>(late).count();
    if (h >= 1) return "Overdue by " + std::to_string(h) + " hour" + plural(h);
    // 20 seconds late casts to 0 minutes and is raised to 1.
    const long m = std::max<long>(1, duration_cast<std::chrono::minutes>(late).count());
    return "Overdue by " + std::to_string(m) + " minute" + plural(m);
  }
  const auto end = task.taskHasTime ? DateTime::tryParse(task.endTime) : endOfStartDay(task);
  if (!end) return "";
  const auto left = end->difference(now);
  // Exactly 8 hours left still shows; zero left doesn't.
  if (left <= Duration::zero() || left > hours(8)) return "";
  const long h = duration_cast<std::chrono::hours>(left).count();
  if (h >= 1) return "Due in ~" + std::to_string(h) + " hour" + plural(h) + " — finish today";
  const long m = duration_cast<std::chrono::minutes>(left).count();
  return "Due in ~" + std::to_string(m) + " minute" + plural(m) + " — finish today";
}

}  // namespace plannora
