#pragma once
// ScheduleScreenCubit: the "Schedule" screen's two paged, grouped tabs: classes (20 a page,
// no subject or order, grouped by groupSchedules) and holidays (order "present", 10 a page,
// grouped by holidayScheduleGroupedItems). Each tab's values are kept under its label.
//
// A tab loads page 1 on every change to it (no cache), pages at 80 % of the scroll while it is
// not loading and has more data, and reloads when an editor announces a saved entry of its
// kind (or all) while it is the tab shown. A failed load only clears the tab's loading flags.
// An answer that a newer page-1 load of the same tab has overtaken is dropped. When the
// settings' words rename the tabs after they have loaded, both tabs load again under the new
// labels (their values would otherwise be lost under the old ones).
//
//   auto cubit = ScheduleScreenCubit::create({.classes = ..., .holidays = ..., .scheduleUpdates = ...});
//   cubit->onFilterList({"Lessons", "Days Off"});
//   cubit->getClassList();
//   cubit->getHolidayList();
//
// Lifetime: provided by the screen's page; close() stops listening. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/activity_lists/schedule_screen_state.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"
#include "lib/model/core/app_notifiers.h"
#include "platform/core/cubit.h"
#include "platform/ui/scroll_controller.h"

namespace plannora {

class ScheduleScreenCubit final : public Cubit<ScheduleScreenState> {
 public:
  struct Collaborators {
    std::shared_ptr<GetClassActivitiesListUseCase> classes;
    std::shared_ptr<GetHolidayActivitiesListUseCase> holidays;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdates;
  };
  static std::shared_ptr<ScheduleScreenCubit> create(Collaborators c);
  explicit ScheduleScreenCubit(Collaborators c) : Cubit(ScheduleScreenState{}), c_(std::move(c)) {}
  ~ScheduleScreenCubit() override;

  void getClassList(int page = 1);
  void getHolidayList(int page = 1);
  void onFilterChange(int index);
  void onFilterList(std::vector<std::string> labels);
  void addScrollListener(const ui::ScrollController& controller);
  // Page 1 of the current tab, awaited.
  Task<void> onRefresh();
  void close() override;

 private:
  void load(int tab, int page);
  Task<void> loadPage(int tab, int page);
  Task<void> fetchPage(int tab, int page, std::string key, int ticket);
  void onScheduleUpdated();

  Collaborators c_;
  std::optional<ListenerId> listener_;
  int generation_[2] = {0, 0};
  bool loadedOnce_ = false;
};

}  // namespace plannora
