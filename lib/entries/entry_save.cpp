/*
 * Tells the app's shared notifiers that something on the schedule changed. The notifiers are
 * collected once, then told either at once or through a callback that saveThenAnnounce runs after
 * a successful save.
 */
#include "lib/entries/entry_save.h"

#include "platform/core/service_locator.h"

namespace plannora {

ScheduleChangeNotifiers ScheduleChangeNotifiers::registered() {
  return {.scheduleUpdate = sl().getIfRegistered<ScheduleUpdateNotifier>(),
          .refresh = sl().getIfRegistered<RefreshNotifyModel>(),
          .calendarRefresh = sl().getIfRegistered<CalendarRefreshNotifyModel>()};
}

void ScheduleChangeNotifiers::announce(ScheduleUpdateNotifierEnum kind) const {
  // Lists first, then dashboard, then calendar: entry_save_test checks this order.
  if (scheduleUpdate) scheduleUpdate->setValue(ScheduleNotifierModel{kind});
  if (refresh) refresh->setValue(RefreshModes::dashboard);
  if (calendarRefresh) calendarRefresh->setValue(DateTime::now());
}

std::function<void()> ScheduleChangeNotifiers::announcing(ScheduleUpdateNotifierEnum kind) const {
  // Copies the whole struct, not `this`: the callback may run after the screen that owned it is
  // gone, and its shared pointers keep the notifiers alive.
  return [notifiers = *this, kind] { notifiers.announce(kind); };
}

std::function<void()> announcingParentChange(std::shared_ptr<ParentScheduleChangedNotifier> notifier) {
  return [notifier = std::move(notifier)] {
    if (notifier) notifier->notifyListeners();
  };
}

}  // namespace plannora
