#pragma once
// HomeWeekSection: a run of days of the week ahead (tomorrow, or the rest of the user's week),
// one HomeDayGroup per calendar day, each holding the day's entries the dashboard filter shows,
// by start. Days without entries stay (the screen shows them as empty days).
//
// Lifetime: plain values. Threading: UI loop.
//
//   auto tomorrow = HomeWeekSection::build(start, start, DashboardScreenFiltersEnum::none, weekAhead);
//   tomorrow->summary();   // "2 exams · 1 class +3"
#include <optional>
#include <string>
#include <vector>

#include "lib/model/enums/schedule_item_type.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

struct HomeDayGroup {
  DateTime date;  // local midnight
  std::vector<ScheduleItem> items;
  bool operator==(const HomeDayGroup&) const = default;
};

struct HomeWeekSection {
  DateTime start;
  DateTime end;
  std::vector<HomeDayGroup> days;

  // None when `to` is before `from`. Entries without a start, or of a kind the filter hides,
  // are left out (none: classes, exams, tasks and activities; iCal: nothing).
  static std::optional<HomeWeekSection> build(const DateTime& from, const DateTime& to, DashboardScreenFiltersEnum filter,
                                              const std::vector<ScheduleItem>& items);
  // Every day's entries, in day order.
  std::vector<ScheduleItem> items() const;
  // "2 exams · 1 class +3"; "3 items" with neither exams nor classes; "" for nothing.
  std::string summary() const;

  bool operator==(const HomeWeekSection&) const = default;
};

}  // namespace plannora
