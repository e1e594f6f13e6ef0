#pragma once
// The one way an entry (or anything on the schedule) is saved: send the request, and when it
// went through, tell the rest of the app before the screen hears the answer. Every editor and
// form saves through saveThenAnnounce, so no saved change can miss the lists, the dashboard or
// the calendar (the parent portal's pages on the parent's side), and the order in which they
// hear of it is the same everywhere. A change is announced even when its screen closed while it
// was being saved: the entry is saved all the same.
//
// Lifetime: saveThenAnnounce holds the use case, the params and `announce` by value, so it may
// outlive the screen that started it; what `announce` touches it must hold by value too (the
// notifiers are shared). ScheduleChangeNotifiers are held by value; each notifier may be null
// (a screen that does not refresh that part).
//
//   auto saving = saveThenAnnounce(deps_.addTasks, params, notifiers.announcing(ScheduleUpdateNotifierEnum::tasks));
//   Result<ScheduleItem> created = co_await std::move(saving);
#include <functional>
#include <memory>
#include <utility>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/core/use_case.h"
#include "platform/core/task.h"

namespace plannora {

// What a saved change tells: the lists of its kind reload, then the dashboard and the calendar.
struct ScheduleChangeNotifiers {
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;
  std::shared_ptr<RefreshNotifyModel> refresh;
  std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;

  // The app-wide notifiers the service locator holds (those registered).
  static ScheduleChangeNotifiers registered();

  void announce(ScheduleUpdateNotifierEnum kind) const;
  // announce(kind), to run later; holds the notifiers by value.
  std::function<void()> announcing(ScheduleUpdateNotifierEnum kind) const;
};

// The parent portal's announce: its pages reload the student's schedule (none: nobody is told).
std::function<void()> announcingParentChange(std::shared_ptr<ParentScheduleChangedNotifier> notifier);

// Sends `params` through `save`; when the answer is not an error, runs `announce` (if any) and
// then hands the answer back.
template <class UseCase, class P>
auto saveThenAnnounce(std::shared_ptr<UseCase> save, P params, std::function<void()> announce)
    -> decltype(save->call(std::move(params))) {
  auto request = save->call(std::move(params));
  auto answer = co_await std::move(request);
  if (answer && announce) announce();
  co_return answer;
}

}  // namespace plannora
