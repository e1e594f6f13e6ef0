/*
 * Sorts schedule entries into labelled lists relative to a given moment, and academic years and
 * terms into lists by date range. The date-based functions share one path: boundaries or day
 * counts come from now, Groups is built with the labels in display order, an entry is reduced to a
 * Start and added under the first range it fits, and take() drops the empty groups. Search uses
 * Groups too, but by kind instead of date. An entry added under a label that Groups was not given
 * vanishes from the result, so listed and added labels must match exactly, and the order of the
 * range checks matters.
 */
#include "lib/model/rules/activity_model_extension.h"

#include <algorithm>
#include <tuple>

#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/date_time_extensions.h"
#include "platform/core/date_format.h"

namespace plannora {

namespace {

// Keeps the moment and its date side by side: at still has the time of day for comparisons with
// now, while date lets whole days be compared against midnight boundaries.
struct Start {
  DateTime at;     // the parsed start (now when unparsable)
  DateTime date;   // local midnight of its calendar date
  int year, month, day;
};

Start startOf(const ScheduleItem& item, const DateTime& now) {
  const DateTime at = tryParse(item.startTime).value_or(now);
  return {at, DateTime::local(at.year(), at.month(), at.day()), at.year(), at.month(), at.day()};
}

std::string monthLabel(const DateTime& t) {
  // Built once per thread and reused, because a label is needed for every entry when the month
  // list is made and often again when the entry is placed.
  thread_local const DateFormat format = DateFormat::fromSkeleton("yMMMM", "en");
  return format.format(t);
}

// Tuples compare year first, then month, then day, so == tests for the same calendar day and <=
// orders dates whatever their time of day.
std::tuple<int, int, int> ymd(const DateTime& t) { return {t.year(), t.month(), t.day()}; }

DateTime midnight(const DateTime& now) { return DateTime::local(now.year(), now.month(), now.day()); }

// Labels with the (year, month) they stand for, in first-seen order.
std::vector<std::pair<std::string, std::pair<int, int>>> monthLabels(const std::vector<ScheduleItem>& data,
                                                                     const DateTime& now) {
  std::vector<std::pair<std::string, std::pair<int, int>>> out;
  for (const auto& item : data) {
    const auto s = startOf(item, now);
    auto label = monthLabel(s.at);
    // The label alone decides what counts as a duplicate. It contains the year, so March 2025 and
    // March 2026 stay apart.
    if (std::none_of(out.begin(), out.end(), [&](const auto& e) { return e.first == label; })) {
      out.push_back({std::move(label), {s.year, s.month}});
    }
  }
  return out;
}

// Ordered label-to-entries list that fixes the group order up front. Entries are appended, so
// input order survives within a group. Lookup is a linear scan, and the first group wins if a
// label was given twice.
class Groups {
 public:
  explicit Groups(const std::vector<std::string>& labels) {
    for (const auto& label : labels) groups_.push_back({label, {}});
  }
  // Adds to the group of that label; false when there is none.
  bool add(const std::string& label, const ScheduleItem& item) {
    for (auto& g : groups_) {
      if (g.first == label) {
        g.second.push_back(item);
        return true;
      }
    }
    return false;
  }
  // Call this last: it moves the groups out and leaves the object without usable content. The
  // explicit move is needed because a member is not moved implicitly on return.
  GroupedSchedules take() {
    std::erase_if(groups_, [](const auto& g) { return g.second.empty(); });
    return std::move(groups_);
  }

 private:
  GroupedSchedules groups_;
};

// Month labels in date order, without those named in leaveOut. Leaving a label out also decides
// that entries falling back to that month are dropped.
std::vector<std::string> sortedMonthLabels(const std::vector<ScheduleItem>& data, const DateTime& now, bool newestFirst,
                                           const std::vector<std::string>& leaveOut) {
  auto labels = monthLabels(data, now);
  std::erase_if(labels, [&](const auto& e) {
    return std::find(leaveOut.begin(), leaveOut.end(), e.first) != leaveOut.end();
  });
  // Sorts on the (year, month) pair and not on the text, where "April 2025" would come before
  // "January 2025". December 2024 is (2024, 12) and so sorts before (2025, 1).
  std::stable_sort(labels.begin(), labels.end(), [&](const auto& a, const auto& b) {
    return newestFirst ? a.second > b.second : a.second < b.second;
  });
  std::vector<std::string> out;
  for (auto& e : labels) out.push_back(std::move(e.first));
  return out;
}

}  // namespace

// An entry with an unreadable start contributes the current month, as startOf falls back to now.
std::vector<std::string> generateFutureMonthLabels(const std::vector<ScheduleItem>& data) {
  std::vector<std::string> out;
  for (auto& e : monthLabels(data, DateTime::now())) out.push_back(std::move(e.first));
  return out;
}

std::vector<std::string> generatePastMonthLabels(const std::vector<ScheduleItem>& data) {
  return sortedMonthLabels(data, DateTime::now(), true, {});
}

GroupedSchedules groupSchedules(const std::vector<ScheduleItem>& data, const DateTime& now) {
  const DateTime today = midnight(now);
  const DateTime tomorrow = today.addDays(1);
  // weekday() runs from 1 for Monday to 7 for Sunday. On Wednesday 12 March 2025 it is 3, so the
  // week starts two days back on the 10th and ends on the 16th.
  const DateTime weekStart = today.addDays(-(now.weekday() - 1));
  const DateTime weekEnd = weekStart.addDays(6);
  const DateTime nextMonthStart = DateTime::local(now.year(), now.month() + 1, 1);
  // Day 0 of the month after next is the last day of next month: from March 2025 this asks for 0
  // May and gets 30 April. It is a midnight, so the check below compares dates through ymd;
  // comparing moments would lose an entry at 23:30 on the 30th.
  const DateTime nextMonthLast = DateTime::local(now.year(), now.month() + 2, 0);
  // These two months have fixed groups instead of a month label. With the current month's label
  // missing, an entry from 3 March seen on 12 March finds no group.
  const std::vector<std::string> leaveOut{monthLabel(today), monthLabel(nextMonthStart)};

  std::vector<std::string> labels{"Pinned", "Today", "Tomorrow", "This Week", "This Month", "Next Month"};
  const auto months = sortedMonthLabels(data, now, false, leaveOut);
  labels.insert(labels.end(), months.begin(), months.end());
  Groups groups(labels);
  for (const auto& item : data) {
    const auto s = startOf(item, now);
    // Tested before any date, so a pinned entry appears only under "Pinned", even when it is today
    // or long past.
    if (item.pinned) {
      groups.add("Pinned", item);
    } else if (ymd(s.at) == ymd(today)) {
      groups.add("Today", item);
    } else if (ymd(s.at) == ymd(tomorrow)) {
      groups.add("Tomorrow", item);
    } else if (s.date > tomorrow && s.date <= weekEnd) {
      // Starts after tomorrow, so the group stays empty on Saturday and Sunday. On a Sunday,
      // weekEnd is today and Tuesday already counts as "This Month".
      groups.add("This Week", item);
    } else if (s.date > weekEnd && s.at < nextMonthStart) {
      groups.add("This Month", item);
    } else if (s.at >= nextMonthStart && ymd(s.at) <= ymd(nextMonthLast)) {
      groups.add("Next Month", item);
    } else {
      groups.add(monthLabel(s.at), item);  // none for earlier days of this month: left out
    }
  }
  return groups.take();
}

GroupedSchedules groupPastSchedules(const std::vector<ScheduleItem>& data, const DateTime& now) {
  const DateTime today = midnight(now);
  const DateTime weekStart = today.addDays(-(now.weekday() - 1));
  const DateTime weekEnd = weekStart.addDays(6);
  const DateTime lastWeekStart = weekStart.addDays(-7);
  const DateTime lastWeekEnd = weekStart.addDays(-1);
  std::vector<std::string> labels{"This Week", "Last Week"};
  // No month is left out here, so an entry outside both weeks finds its month label and none is
  // dropped. Months whose entries all went into the week groups end up empty and are removed.
  const auto months = sortedMonthLabels(data, now, true, {});
  labels.insert(labels.end(), months.begin(), months.end());
  Groups groups(labels);
  for (const auto& item : data) {
    const auto s = startOf(item, now);
    // Covers Monday to Sunday in full, including days of this week still to come.
    if (s.date >= weekStart && s.date <= weekEnd) {
      groups.add("This Week", item);
    } else if (s.date >= lastWeekStart && s.date <= lastWeekEnd) {
      groups.add("Last Week", item);
    } else {
      groups.add(monthLabel(s.at), item);
    }
  }
  return groups.take();
}

GroupedSchedules groupOverdueSchedules(const std::vector<ScheduleItem>& data, const DateTime& now) {
  Groups groups({"7+ days late", "6 days late", "5 days late", "4 days late", "3 days late", "2 days late",
                 "1 day late", "Today"});
  for (const auto& item : data) {
    const auto s = startOf(item, now);
    // Counts calendar days and not 24-hour spans: from 30 March 09:00 to 31 March 10:00 is 1, even
    // across a clock change.
    const int days = calendarDaysBetween(s.at, now);
    if (days < 0) continue;
    if (days == 0) {
      // A start later today is not overdue. An unreadable start equals now, so it is left out here
      // as well.
      if (s.at < now) groups.add("Today", item);
    } else if (days >= 7) {
      groups.add("7+ days late", item);
    } else {
      // Must produce exactly the labels given to Groups above: 1 gives "1 day late", 5 gives "5
      // days late".
      groups.add(std::to_string(days) + (days == 1 ? " day late" : " days late"), item);
    }
  }
  return groups.take();
}

GroupedSchedules taskScheduleGroupedItems(const std::vector<ScheduleItem>& data, const DateTime& now) {
  const DateTime today = midnight(now);
  // The coming Sunday, or today on a Sunday. On Wednesday 26 March 2025 it is 26 + (7 - 3) = 30
  // March, which makes next week 31 March to 6 April.
  const DateTime thisWeekEnd = today.addDays(7 - now.weekday());
  const DateTime nextWeekStart = thisWeekEnd.addDays(1);
  const DateTime nextWeekEnd = nextWeekStart.addDays(6);
  const DateTime nextMonthStart = DateTime::local(now.year(), now.month() + 1, 1);
  const DateTime monthAfterStart = DateTime::local(now.year(), now.month() + 2, 1);
  std::vector<std::string> labels{"Today", "This Week", "Next Week", "Next 3 Weeks", "Next Month"};
  // Entries before today in the current month have no group and are dropped, while those from
  // earlier months still get their month label.
  const auto months = sortedMonthLabels(data, now, false, {monthLabel(today), monthLabel(nextMonthStart)});
  labels.insert(labels.end(), months.begin(), months.end());
  Groups groups(labels);
  for (const auto& item : data) {
    const auto s = startOf(item, now);
    const DateTime& d = s.date;
    if (d == today) {
      groups.add("Today", item);
    } else if (d > today && d <= thisWeekEnd) {
      groups.add("This Week", item);
    } else if (d >= nextWeekStart && d <= nextWeekEnd) {
      // Checked before the month ranges, so when next week runs into April, 1 April lands here and
      // not in "Next Month".
      groups.add("Next Week", item);
    } else if (d > nextWeekEnd && d < nextMonthStart) {
      // Holds what remains of the current month after next week. It stays empty when next week
      // already reaches the month's end.
      groups.add("Next 3 Weeks", item);
    } else if (d >= nextMonthStart && d < monthAfterStart) {
      groups.add("Next Month", item);
    } else {
      groups.add(monthLabel(s.at), item);
    }
  }
  return groups.take();
}

GroupedSchedules holidayScheduleGroupedItems(const std::vector<ScheduleItem>& data, const DateTime& now) {
  const DateTime today = midnight(now);
  const DateTime monday = today.addDays(-(now.weekday() - 1));
  const DateTime sunday = monday.addDays(6);
  std::vector<std::string> labels{"Today", "This week", "This month", "This year"};
  // Every month found is listed, including those of this year. Entries of this year go to the
  // fixed groups, so their month labels stay empty and take() removes them.
  for (auto& e : monthLabels(data, now)) labels.push_back(std::move(e.first));
  Groups groups(labels);
  for (const auto& item : data) {
    const auto s = startOf(item, now);
    if (ymd(s.at) == ymd(now)) {
      groups.add("Today", item);
    } else if (s.date >= monday && s.date <= sunday) {
      // Comes before the month and year checks, so a day of this week that falls in the next month
      // or year still counts as this week.
      groups.add("This week", item);
    } else if (s.year == now.year() && s.month == now.month()) {
      groups.add("This month", item);
    } else if (s.year == now.year()) {
      groups.add("This year", item);
    } else {
      groups.add(monthLabel(s.at), item);
    }
  }
  return groups.take();
}

GroupedSchedules searchScreenGroupedItems(const std::vector<ScheduleItem>& data) {
  Groups groups({"TASK", "CLASS", "EXAM", "EXTRA", "HOLIDAY"});
  // The wire text of the kind serves as the label, so a kind whose text is not in the list above
  // is dropped.
  for (const auto& item : data) groups.add(std::string(wireString(item.entityType)), item);
  return groups.take();
}

GroupedMap<AcademicYearOrTerm> getGroupedAcademicYears(const std::vector<AcademicYearOrTerm>& years) {
  // std::visit needs one return type for both alternatives. Naming the reference type provides it
  // and avoids copying the model.
  const auto asYear = [](const AcademicYearOrTerm& e) -> const AcademicYearModel& {
    return std::visit([](const auto& v) -> const AcademicYearModel& { return v; }, e);
  };
  const auto rangeLabel = [](const AcademicYearModel& y) {
    return DateFormatterUtil::dateFormatMMMMyyyyFromAndTo(y.parsedStartYear(), y.parsedEndYear());
  };
  GroupedMap<AcademicYearOrTerm> out;
  for (const auto& element : years) {
    std::string label = rangeLabel(asYear(element));
    // A term starts with its own range as label and takes over its year's when that year is in the
    // list. A September to December 2024 term thus joins "September 2024 - June 2025".
    if (const auto* term = std::get_if<TermModel>(&element)) {
      auto parent = std::find_if(years.begin(), years.end(),
                                 [&](const auto& e) { return asYear(e).id == term->academicYearId; });
      if (parent != years.end()) label = rangeLabel(asYear(*parent));
    }
    // Groups are keyed by label text, not by id, so two years with the same range share a group.
    // Entries lacking a start or end date share the empty label.
    auto group = std::find_if(out.begin(), out.end(), [&](const auto& g) { return g.first == label; });
    if (group == out.end()) {
      out.push_back({label, {element}});
    } else {
      group->second.push_back(element);
    }
  }
  return out;
}

}  // namespace plannora
