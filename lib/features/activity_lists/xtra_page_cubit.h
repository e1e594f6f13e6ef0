#pragma once
// XtraPageCubit: the extra-activity list. Filters "Academic" (the start) and "Non-Academic",
// sent as the "filter" text {"academic": true|false}; no subject filter; 10 entries a page,
// always grouped by holidayScheduleGroupedItems. Its state keeps an error message across
// copies. Reloads half a second after a saved activity (or any entry) is announced.
//
//   auto cubit = XtraPageCubit::create({.useCase = ..., .scheduleUpdates = ...});
//   cubit->getXtraList();
//
// Lifetime: registered by XtraPageDependencies; close() before dropping. Threading: UI loop.
#include <memory>

#include "lib/features/activity_lists/activity_list_cubit.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"

namespace plannora {

class XtraPageCubit final : public ActivityListCubit {
 public:
  struct Collaborators {
    std::shared_ptr<GetXtraActivitiesListUseCase> useCase;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdates;
  };
  static std::shared_ptr<XtraPageCubit> create(Collaborators c);
  using ActivityListCubit::ActivityListCubit;

  void getXtraList(int page = 1) { loadList(page); }
};

}  // namespace plannora
