#pragma once
// MockClass: one class of the onboarding review, before anything is sent to the backend. It is
// immutable; the editor replaces it as a whole. Days are three-letter names matched without
// regard to case ("Mon", "MON"); times are clock texts ("9:00 AM", see clock_text.h). `source`
// is the backend's entry the class was read from, kept in step by the editor; sample classes
// have none.
//
// nextOccurrence(now): the first start of the class strictly after `now`, looking at today and
// the next seven calendar days (so a class whose time today has passed is found next week);
// none without a readable start time or a recognised day.
// weeklyOrderKey(): (first weekday 1..7, or 8 without one; start minute, or 1440 when the start
// does not read): the order of a week view.
//
// mockClassFromEntry(entry, i): the review's class for the i-th extracted entry: emoji and
// colour cycle through fixed lists, an unnamed entry is "Class <i + 1>", rotational and
// "WEEKLY_V2" entries take the days of their first slot.
// sortByNextOccurrence(classes, now): soonest first, classes that never occur last (stable).
// onboardingPreviewDay(classes, now): the day the calendar preview shows, with its classes.
//
// Lifetime: plain values. Threading: any (local times read the process's zone).
//
//   auto classes = classesFromEntries(entries, DateTime::now());
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/features/onboarding/services/clock_text.h"
#include "lib/services/extracted_schedule_entry.h"
#include "platform/core/date_time.h"
#include "platform/ui/color.h"

namespace plannora {

struct MockClass {
  std::string emoji;
  std::string name;
  std::string schedule;
  ui::Color colour;
  std::vector<std::string> days;
  std::string startTime;
  std::string endTime;
  std::string room;
  std::string teacher;
  std::optional<ExtractedScheduleEntry> source;

  std::optional<ClockTime> start() const { return parseClockText(startTime); }
  std::optional<ClockTime> end() const { return parseClockText(endTime); }
  // Monday = 1 .. Sunday = 7, each matched day once, in Monday-to-Sunday order.
  std::vector<int> weekdays() const;
  std::optional<DateTime> nextOccurrence(const DateTime& now) const;
  std::pair<int, int> weeklyOrderKey() const;
  // The source is rotational ("ROTATIONAL", "WEEKLY_ROTATION") or "WEEKLY_V2".
  bool hasSlots() const { return source && (source->isRotational() || source->isWeeklyV2()); }

  bool operator==(const MockClass&) const = default;
};

// "Mon" .. "Sun" for 1 .. 7.
const std::string& shortDayName(int weekday);
// 1 .. 7 for a three-letter day name in any case; 0 for anything else.
int weekdayOfName(std::string_view name);

MockClass mockClassFromEntry(const ExtractedScheduleEntry& entry, int index);
void sortByNextOccurrence(std::vector<MockClass>& classes, const DateTime& now);
// The entries mapped in their order, then sorted by next occurrence from `now`.
std::vector<MockClass> classesFromEntries(const std::vector<ExtractedScheduleEntry>& entries, const DateTime& now);
// Positions of `classes` in weekly order (first weekday, then start minute).
std::vector<std::size_t> weeklyOrder(const std::vector<MockClass>& classes);

// The day the calendar preview behind the onboarding's sheets shows: today with the classes
// that meet today, in start order. A timetable with nothing today (a weekend) shows the next
// day that has classes instead, named "Tomorrow" or by its weekday, so no class is put under a
// day it does not meet on.
struct OnboardingPreviewDay {
  std::string title;                 // "Today", "Tomorrow" or the weekday's name ("Monday")
  DateTime date;                     // local midnight of the day shown
  std::vector<std::size_t> classes;  // positions in `classes`, by start time (unreadable last)

  bool operator==(const OnboardingPreviewDay&) const = default;
};
// Today, else the first of the next six days with a class; "Today" without classes when no class
// meets on any day.
OnboardingPreviewDay onboardingPreviewDay(const std::vector<MockClass>& classes, const DateTime& now);

}  // namespace plannora
