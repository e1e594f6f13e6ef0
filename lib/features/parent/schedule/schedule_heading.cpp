/*
 * Words the schedule header by switching on the view mode and reading the selected date, entries
 * and students from the state. Dates travel as text: parsed turns them into local time for
 * formatting, while the checks for today and for the current week compare the text itself. Nothing
 * is cached, so today is asked for on each call and an answer can change at midnight without a new
 * state. The week title and the Today button both rest on isCurrentWeek, so they agree.
 */
#include "lib/features/parent/schedule/schedule_heading.h"

#include <set>

#include "lib/features/parent/schedule/schedule_cubit.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"
#include "lib/features/parent/schedule/widgets/week_view_rules.h"
#include "platform/core/date_format.h"
#include "platform/core/date_time.h"

namespace plannora {

namespace {

std::optional<DateTime> parsed(const std::string& date) {
  auto d = DateTime::tryParse(date);
  if (!d) return std::nullopt;
  return d->toLocal();
}

// A selected date that does not parse falls back to now, so the month view still has a title and
// counts as the current month.
DateTime selectedOrToday(const ScheduleState& s) {
  if (auto d = parsed(s.selectedDate)) return *d;
  return DateTime::now().toLocal();
}

std::string weekRange(const ScheduleState& s) {
  const auto days = weekItems(s.selectedDate);
  const DateFormat format("MMM d");
  // The first and last day of the week give the ends: 2024-03-06 becomes "Mar 4 – Mar 10".
  return format.format(*parsed(days.front().date)) + " – " + format.format(*parsed(days.back().date));
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return n == 1 ? std::string("1 ") + one : std::to_string(n) + " " + many;
}

}  // namespace

bool isToday(const ScheduleState& s) { return s.selectedDate == ScheduleCubit::todayText(); }

bool isCurrentWeek(const ScheduleState& s) {
  return weekItems(s.selectedDate).front().date == weekItems(ScheduleCubit::todayText()).front().date;
}

bool isCurrentMonth(const ScheduleState& s) {
  const DateTime d = selectedOrToday(s), now = DateTime::now().toLocal();
  return d.year() == now.year() && d.month() == now.month();
}

bool showsTodayButton(const ScheduleState& s) {
  switch (s.viewMode) {
    case ScheduleViewMode::day: return !isToday(s);
    case ScheduleViewMode::week: return !isCurrentWeek(s);
    case ScheduleViewMode::month: return !isCurrentMonth(s);
  }
  return false;
}

std::string headingTitle(const ScheduleState& s) {
  switch (s.viewMode) {
    case ScheduleViewMode::day: {
      if (!s.scheduleData.dayLabel.empty()) return s.scheduleData.dayLabel;
      auto d = parsed(s.selectedDate);
      return d ? DateFormat("EEEE").format(*d) : "Today";
    }
    case ScheduleViewMode::week: return isCurrentWeek(s) ? "This week" : weekRange(s);
    case ScheduleViewMode::month: return DateFormat("MMMM yyyy").format(selectedOrToday(s));
  }
  return "";
}

std::string headingSubtitle(const ScheduleState& s) {
  switch (s.viewMode) {
    case ScheduleViewMode::day: {
      auto d = parsed(s.selectedDate);
      if (!d) return "";
      return DateFormat("d MMMM").format(*d) + (isToday(s) ? " · Today" : "");
    }
    case ScheduleViewMode::week: {
      std::set<std::string> dates;
      // Cutting at the T leaves the date, and the set keeps each date once: entries on 5, 5, 7 and
      // 10 March make 3 busy days. A start without a T is kept whole.
      for (const auto& e : s.calendarEventsData()) dates.insert(e.start.substr(0, e.start.find('T')));
      std::string out = weekRange(s);
      if (!dates.empty()) out += " · " + plural(dates.size(), "busy day", "busy days");
      return out;
    }
    case ScheduleViewMode::month: {
      const std::size_t n = s.calendarEventsData().size();
      return n == 0 ? "Nothing scheduled this month" : plural(n, "event this month", "events this month");
    }
  }
  return "";
}

std::string filterChipLabel(const ScheduleState& s) {
  // Checked before the names, so a single linked student reads "All" and not their own name.
  if (s.isViewingAllStudents()) return s.children.size() == 2 ? "Both" : "All";
  // Names follow the order of the linked students, not the order in which they were selected.
  std::vector<std::string> names;
  for (const auto& c : s.children)
    if (s.isSelected(c.id)) names.push_back(firstNameOf(c.name));
  if (names.size() == 1) return names[0];
  if (names.size() == 2) return names[0] + " & " + names[1];
  return "";
}

std::string studentPickerHint(const ScheduleState& s) {
  // The longer hint needs a full selection and a further student to swap in: with 3 of 3 selected
  // there is nobody left to add.
  if (s.selectedChildIds.size() >= kMaxSelectedStudents && s.children.size() > kMaxSelectedStudents)
    return "Up to 3 students at once. Untick one to add another.";
  return "Up to 3 students at once.";
}

}  // namespace plannora
