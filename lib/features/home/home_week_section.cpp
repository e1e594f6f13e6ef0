/*
 * Cuts a range of dates into calendar days and files each matching entry under the local day of
 * its start. build makes the groups, and items and summary only read them back, so whatever the
 * filter left out is missing from both. The order of entries inside a day is settled once, in
 * build.
 */
#include "lib/features/home/home_week_section.h"

#include <algorithm>

#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/rules/study_item_method_extension.h"

namespace plannora {
namespace {

// Kinds outside the four named ones, such as holiday, stay hidden even with no filter.
bool filterShows(DashboardScreenFiltersEnum filter, ScheduleItemType kind) {
  using F = DashboardScreenFiltersEnum;
  using K = ScheduleItemType;
  switch (filter) {
    case F::classes: return kind == K::subject;
    case F::exams: return kind == K::exam;
    case F::taskDue: return kind == K::task;
    case F::activities: return kind == K::extras;
    case F::iCal: return false;
    case F::none: return kind == K::subject || kind == K::exam || kind == K::task || kind == K::extras;
  }
  return false;
}

}  // namespace

std::optional<HomeWeekSection> HomeWeekSection::build(const DateTime& from, const DateTime& to,
                                                      DashboardScreenFiltersEnum filter,
                                                      const std::vector<ScheduleItem>& items) {
  // Only the dates count for the loop, so a range within a single day still gives one group. The
  // section itself keeps both moments as they were passed in.
  const DateTime first = from.toLocal().dateOnly(), last = to.toLocal().dateOnly();
  if (last < first) return std::nullopt;
  HomeWeekSection section{.start = from, .end = to};
  for (DateTime day = first; !(last < day); day = day.addDays(1)) {
    HomeDayGroup group{.date = day};
    // An entry belongs to the day it starts on, so one that runs past midnight is not repeated on
    // the next day.
    for (const auto& item : items)
      if (!item.startTime.empty() && filterShows(filter, item.entityType) && isSameLocalDay(parsedStartTime(item), day))
        group.items.push_back(item);
    // Stable, so entries with the same start keep the order they had in the input.
    std::ranges::stable_sort(group.items, {}, [](const ScheduleItem& i) { return parsedStartTime(i); });
    section.days.push_back(std::move(group));
  }
  return section;
}

std::vector<ScheduleItem> HomeWeekSection::items() const {
  std::vector<ScheduleItem> all;
  for (const auto& day : days) all.insert(all.end(), day.items.begin(), day.items.end());
  return all;
}

std::string HomeWeekSection::summary() const {
  int exams = 0, classes = 0, all = 0;
  for (const auto& day : days) {
    for (const auto& item : day.items) {
      ++all;
      exams += item.entityType == ScheduleItemType::exam;
      classes += item.entityType == ScheduleItemType::subject;
    }
  }
  const int others = all - exams - classes;
  std::vector<std::string> parts;
  if (exams > 0) parts.push_back(std::to_string(exams) + " exam" + (exams == 1 ? "" : "s"));
  if (classes > 0) parts.push_back(std::to_string(classes) + " class" + (classes == 1 ? "" : "es"));
  // With neither exams nor classes the text ends here, which also guarantees that parts.front()
  // below has something to return.
  if (parts.empty()) return others > 0 ? std::to_string(others) + " item" + (others == 1 ? "" : "s") : "";
  std::string text = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) text += " · " + parts[i];
  if (others > 0) text += " +" + std::to_string(others);
  return text;
}

}  // namespace plannora
