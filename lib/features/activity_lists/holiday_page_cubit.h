#pragma once
// HolidayPageCubit: the holiday list. Filters "Upcoming" (the start) and "Past", no subject
// filter, 10 entries a page; Upcoming is grouped by holidayScheduleGroupedItems, Past by
// groupPastSchedules. Reloads at once when a saved holiday (or any entry) is announced.
//
//   auto cubit = HolidayPageCubit::create({.useCase = ..., .scheduleUpdates = ...});
//   cubit->getHolidayList();
//
// Lifetime: registered by HolidayPageDependencies; close() before dropping. Threading: UI loop.
#include <memory>

#include "lib/features/activity_lists/activity_list_cubit.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"

namespace plannora {

class HolidayPageCubit final : public ActivityListCubit {
 public:
  struct Collaborators {
    std::shared_ptr<GetHolidayActivitiesListUseCase> useCase;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdates;
  };
  static std::shared_ptr<HolidayPageCubit> create(Collaborators c);
  using ActivityListCubit::ActivityListCubit;

  void getHolidayList(int page = 1) { loadList(page); }
};

}  // namespace plannora
