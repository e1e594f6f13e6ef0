/*
 * Turns a day's class list into dated entries by walking the classes in start order with a cursor
 * that moves from "now" to the end of each class shown. Each step adds a gap entry when the next
 * class has not begun, then an in-class entry, and a closing entry follows the last class. A
 * second layer joins today's entries to those of the next day at that day's start. The outermost
 * function loads the documents and hands them to these layers, or returns a fixed sample for
 * previews.
 */
#include "widgets/lessonwidgets/current_class_timeline.h"

#include <algorithm>
#include <map>

#include "widgets/common/widget_time.h"

namespace plannora::widgets {
namespace {

// An item with both of its times already parsed, so sorting and comparing need not read the text
// again.
struct Timed {
  CurrentClassItem item;
  DateTime start, end;
};

// The base of the entries built from a snapshot. Current, next, rest of today and period index
// stay empty here, and the gap and in-class branches fill in what they need.
CurrentClassEntry emptyEntry(const DateTime& date, CurrentClassPhase phase, const CurrentClassSnapshot& snapshot,
                             const CurrentClassSettings& settings, const std::string& timePattern) {
  return {.date = date,
          .phase = phase,
          .settings = settings,
          .upcomingExamNote = snapshot.upcomingExamNote,
          .nextDayFirst = snapshot.nextDayFirst,
          .timePattern = timePattern};
}

}  // namespace

bool hasClassTimes(const CurrentClassItem& item) { return item.start() && item.end(); }

// The comparison is strict: after a class ending at 10:00, one starting at 10:00 is left out and
// one starting at 10:30 is kept.
std::vector<CurrentClassItem> restOfTodayAfter(const std::optional<CurrentClassItem>& item,
                                               const std::vector<CurrentClassItem>& timed) {
  const std::optional<DateTime> end = item ? item->end() : std::nullopt;
  if (!end) return timed;
  std::vector<CurrentClassItem> rest;
  for (const auto& t : timed)
    if (auto s = t.start(); s && *s > *end) rest.push_back(t);
  return rest;
}

std::vector<CurrentClassEntry> currentClassEntriesForDay(const CurrentClassSnapshot& snapshot,
                                                         const CurrentClassSettings& settings, const DateTime& start,
                                                         const std::string& timePattern) {
  // Holiday is tested first, so it wins when both flags are set. Either way the items are not
  // looked at and the day is one entry.
  if (snapshot.isHoliday) return {emptyEntry(start, CurrentClassPhase::holiday, snapshot, settings, timePattern)};
  if (snapshot.isWeekend) return {emptyEntry(start, CurrentClassPhase::weekend, snapshot, settings, timePattern)};

  std::vector<Timed> timed;
  // An item needs both times. One that lacks either is dropped before numbering, so it takes no
  // period number.
  for (const auto& item : snapshot.items)
    if (auto s = item.start(), e = item.end(); s && e) timed.push_back({item, *s, *e});
  // Stable, so classes with equal starts keep their document order, which also decides their
  // period numbers.
  std::ranges::stable_sort(timed, {}, &Timed::start);
  std::vector<CurrentClassItem> timedItems;
  std::map<std::string, int> position;
  for (std::size_t i = 0; i < timed.size(); ++i) {
    timedItems.push_back(timed[i].item);
    // Numbers start at 1 in start order. Items sharing an id share one slot, and the later one
    // overwrites it.
    position[timed[i].item.id] = static_cast<int>(i) + 1;
  }
  const auto none = [&](const DateTime& at) {
    return emptyEntry(at, CurrentClassPhase::none, snapshot, settings, timePattern);
  };
  if (timed.empty()) return {none(start)};

  // These pointers, like previous below, point into timed, which must not grow or be reordered
  // from here on.
  std::vector<const Timed*> remaining;
  // The class that ended last before the start: the day already had a class, so the first gap
  // is measured from its end.
  const Timed* previous = nullptr;
  for (const auto& t : timed) {
    // A class ending exactly at the start counts as over and can become previous.
    if (t.end > start) remaining.push_back(&t);
    else if (!previous || t.end > previous->end) previous = &t;
  }
  if (remaining.empty()) return {none(start)};

  std::vector<CurrentClassEntry> entries;
  DateTime cursor = start;
  // With 09:00–10:00 and 10:10–11:00 from 08:00 the entries fall at 08:00, 09:00, 10:00, 10:10 and
  // 11:00.
  for (std::size_t k = 0; k < remaining.size(); ++k) {
    const Timed& item = *remaining[k];
    // Skips a class that ended while an earlier one was shown: after 09:00–11:00 the cursor is
    // 11:00, so 10:00–10:30 adds nothing.
    if (!(item.end > cursor)) continue;
    if (item.start > cursor) {
      CurrentClassEntry gapEntry = emptyEntry(cursor, CurrentClassPhase::before, snapshot, settings, timePattern);
      if (previous) {
        // Measured from the end of the previous class, not from the cursor, so opening the widget
        // late in a free period does not turn it into a short break. Microseconds become whole
        // seconds: 31 minutes is 1860 and free, 30 minutes is 1800 and between.
        const long long gapSeconds = item.start.difference(previous->end).count() / 1'000'000;
        gapEntry.phase = gapSeconds > kGapThresholdSeconds ? CurrentClassPhase::free : CurrentClassPhase::between;
      }
      gapEntry.next = item.item;
      // Counted from the class before the gap, so the list includes the upcoming class as well as
      // the later ones.
      gapEntry.restOfToday = restOfTodayAfter(previous ? std::optional(previous->item) : std::nullopt, timedItems);
      gapEntry.periodIndex = position[item.item.id];
      entries.push_back(std::move(gapEntry));
    }
    // The later of cursor and start dates the entry: "now" for a class already running, or the end
    // of an overlapping class before it.
    CurrentClassEntry inClass =
        emptyEntry(std::max(cursor, item.start), CurrentClassPhase::inClass, snapshot, settings, timePattern);
    inClass.current = item.item;
    // The following class by start time, even if it overlaps this one and gets no entry of its
    // own.
    if (k + 1 < remaining.size()) inClass.next = remaining[k + 1]->item;
    inClass.restOfToday = restOfTodayAfter(item.item, timedItems);
    inClass.periodIndex = position[item.item.id];
    entries.push_back(std::move(inClass));
    previous = &item;
    cursor = item.end;
  }
  // The cursor now stands at the end of the last class shown, which is when the day turns to none.
  entries.push_back(none(cursor));
  return entries;
}

std::vector<CurrentClassEntry> currentClassEntries(const CurrentClassSnapshot& today,
                                                   const std::optional<std::pair<CurrentClassSnapshot, DateTime>>& nextDay,
                                                   const CurrentClassSettings& settings, const DateTime& now) {
  const std::string pattern = timePatternOf(today);
  if (!nextDay) return currentClassEntriesForDay(today, settings, now, pattern);
  const auto& [next, dayStart] = *nextDay;
  // The next day has already begun, so its document describes the current day and today's is
  // stale.
  if (!(dayStart > now)) return currentClassEntriesForDay(next, settings, now, pattern);
  std::vector<CurrentClassEntry> entries;
  // Entries dated at or after the next day's start are dropped, so a class running past midnight
  // cannot put dates out of order with those appended below.
  for (auto& e : currentClassEntriesForDay(today, settings, now, pattern))
    if (e.date < dayStart) entries.push_back(std::move(e));
  // Built from the day's start rather than from now, so its first entry is dated midnight and
  // covers the time until the first class.
  for (auto& e : currentClassEntriesForDay(next, settings, dayStart, pattern)) entries.push_back(std::move(e));
  return entries;
}

CurrentClassEntry currentClassPlaceholderEntry(const DateTime& now) {
  // Offsets in seconds from now, written as UTC text so that the sample's times are parsed like
  // those of a real document. With now at 11:00, -3960 is 09:54 and 1440 is 11:24.
  const auto at = [&](long long seconds) { return now.add(std::chrono::seconds(seconds)).toUtc().toIso8601String(); };
  const CurrentClassItem english{.id = "mock-english", .subjectName = "English", .subjectColorHex = "#FF5A7A",
                                 .room = "Room E-3", .teacher = "", .startTime = at(4140), .endTime = at(7740),
                                 .handInTitle = "Macbeth notes"};
  return {.date = now,
          .phase = CurrentClassPhase::inClass,
          .current = CurrentClassItem{.id = "mock", .subjectName = "Chemistry", .subjectColorHex = "#5C6BC0",
                                      .room = "Lab 2", .teacher = "Ms Okafor", .startTime = at(-3960),
                                      .endTime = at(1440)},
          .next = english,
          .restOfToday = {english,
                          {.id = "mock-maths", .subjectName = "Mathematics", .subjectColorHex = "#4A7BF7",
                           .room = "Room M-7", .teacher = "", .startTime = at(11340), .endTime = at(14940),
                           .handInTitle = "exercises p.108", .handInOverdue = true},
                          {.id = "mock-football", .subjectName = "Football training", .subjectColorHex = "#8A6FE0",
                           .room = "Lower field · bring kit", .teacher = "", .startTime = at(17640),
                           .endTime = at(21240)}},
          .periodIndex = 3,
          .upcomingExamNote = "Chemistry test Friday · 3 days to prepare",
          .timePattern = std::string(kDefaultTimePattern)};
}

Timeline<CurrentClassEntry> currentClassTimeline(const AppGroupReader& store, const DateTime& now, bool preview) {
  // Returns before the store is touched, so a preview works with a reader that has no store.
  if (preview) return {.entries = {currentClassPlaceholderEntry(now)}, .policy = ReloadPolicy::atEnd};
  const CurrentClassSnapshot today = loadCurrentClassSnapshot(store);
  const CurrentClassSettings settings = loadCurrentClassSettings(store);
  const auto nextDay = loadCurrentClassNextDay(store);
  return {.entries = currentClassEntries(today, nextDay, settings, now), .policy = ReloadPolicy::atEnd};
}

}  // namespace plannora::widgets
