/*
 * Carries a reviewed class through an edit: it is copied into a draft of plain texts and weekday
 * sets, checked, and merged back into a new class. Classes with slots and classes with a single
 * time take separate branches in every step. Slots have no identifier and are matched by position,
 * so the draft must keep them in the source's order. All functions leave their input unchanged,
 * and passing the same `now` to the check and the save makes unreadable times resolve alike in
 * both.
 */
#include "lib/features/onboarding/services/class_editor_draft.h"

#include <array>

#include "lib/model/rules/validation_utils.h"

namespace plannora {

namespace {

// Starts at Monday, so weekday d is found at index d - 1.
const std::array<const char*, 7> kWireDays = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

// A name that gives weekday 0 is skipped. The set drops duplicates and sorts, so WED, MON, MON
// becomes {1, 3}.
std::set<int> daysOf(const std::vector<std::string>& names) {
  std::set<int> days;
  for (const auto& name : names)
    if (int d = weekdayOfName(name)) days.insert(d);
  return days;
}

// Each day must lie in 1..7, as there is no range check; {1, 3} gives MON, WED.
std::vector<std::string> wireDays(const std::set<int>& days) {
  std::vector<std::string> out;
  for (int d : days) out.emplace_back(kWireDays[static_cast<std::size_t>(d - 1)]);
  return out;
}

// A missing time becomes an empty text, which clockOrNow later reads as the current time of day.
std::string slotClock(const std::optional<DateTime>& time) {
  if (!time) return "";
  const DateTime local = time->toLocal();
  return formatClockText(local.hour(), local.minute());
}

// The clock placed on the date of `on` (today when absent), local.
DateTime onDateOf(const std::optional<DateTime>& on, ClockTime clock, const DateTime& now) {
  // Only the date is taken from the stored time; hour and minute come from the clock.
  const DateTime day = (on ? on->toLocal() : now.toLocal());
  return DateTime::local(day.year(), day.month(), day.day(), clock.hour, clock.minute);
}

// Both times are put on one fixed date, so only the time of day counts: 11:00 PM to 1:00 AM fails,
// as the end isn't carried to the next day.
std::optional<std::string> check(const std::string& start, const std::string& end, const DateTime& now) {
  const ClockTime s = clockOrNow(start, now), e = clockOrNow(end, now);
  return TimeValidationUtil::validate(DateTime::local(2000, 1, 1, s.hour, s.minute),
                                      DateTime::local(2000, 1, 1, e.hour, e.minute), std::nullopt,
                                      std::string(kEndAfterStartMessage));
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

}  // namespace

ClockTime clockOrNow(const std::string& text, const DateTime& now) {
  if (auto parsed = parseClockText(text)) return *parsed;
  const DateTime local = now.toLocal();
  return ClockTime{.hour = local.hour(), .minute = local.minute()};
}

ClassEditorDraft draftFromClass(const MockClass& c) {
  ClassEditorDraft draft{.name = c.name, .days = daysOf(c.days), .start = c.startTime, .end = c.endTime};
  if (!c.hasSlots()) return draft;
  for (const auto& slot : c.source->rotationalData) {
    OccurrenceDraft d{.days = daysOf(slot.days), .start = slotClock(slot.startTime), .end = slotClock(slot.endTime)};
    // "WEEKA" has five characters and gives "A"; "WEEKLY" has six and leaves the week unset.
    if (c.source->isRotational() && slot.type.size() == 5 && slot.type.starts_with("WEEK"))
      d.week = slot.type.substr(4);
    draft.slots.push_back(std::move(d));
  }
  return draft;
}

std::optional<std::string> validateDraft(const ClassEditorDraft& draft, const DateTime& now) {
  // With slots, the draft's own start and end are ignored.
  if (!draft.slotForm()) return check(draft.start, draft.end, now);
  for (const auto& slot : draft.slots)
    if (auto message = check(slot.start, slot.end, now)) return message;
  return std::nullopt;
}

MockClass applyDraft(const MockClass& c, const ClassEditorDraft& draft, const DateTime& now) {
  // What the editor can't change is carried over here; days, times and schedule are filled in
  // below.
  MockClass saved{.emoji = c.emoji, .colour = c.colour, .room = c.room, .teacher = c.teacher, .source = c.source};
  saved.name = draft.name;
  if (draft.slotForm() && c.source) {
    std::vector<RotationalDate> slots = c.source->rotationalData;
    // Stops at the shorter list, so source slots without a draft stay as they were.
    for (std::size_t i = 0; i < slots.size() && i < draft.slots.size(); ++i) {
      const auto& d = draft.slots[i];
      slots[i] = slots[i].copyWith({.days = wireDays(d.days),
                                    .startTime = onDateOf(slots[i].startTime, clockOrNow(d.start, now), now),
                                    .endTime = onDateOf(slots[i].endTime, clockOrNow(d.end, now), now)});
    }
    saved.source = c.source->copyWith({.rotationalData = slots});
    // slotForm guarantees at least one slot. The first one stands for the whole class in its short
    // days and times.
    const auto& first = draft.slots.front();
    for (int d : first.days) saved.days.push_back(shortDayName(d));
    saved.startTime = formatClockText(clockOrNow(first.start, now));
    saved.endTime = formatClockText(clockOrNow(first.end, now));
    // Must follow the update of the source, since the line is built from the new slots.
    saved.schedule = joined(saved.source->rotationalOccurrenceLines(), ", ");
    return saved;
  }
  for (int d : draft.days) saved.days.push_back(shortDayName(d));
  saved.startTime = formatClockText(clockOrNow(draft.start, now));
  saved.endTime = formatClockText(clockOrNow(draft.end, now));
  if (c.source) {
    // Text that is missing or doesn't parse yields no date, so onDateOf falls back to today.
    auto dateOf = [](const std::optional<std::string>& text) {
      return text ? DateTime::tryParse(*text) : std::nullopt;
    };
    const DateTime start = onDateOf(dateOf(c.source->startTime), clockOrNow(draft.start, now), now);
    const DateTime end = onDateOf(dateOf(c.source->endTime), clockOrNow(draft.end, now), now);
    saved.source = c.source->copyWith({.days = wireDays(draft.days),
                                       .startTime = std::optional<std::string>(start.toLocal().toIso8601String()),
                                       .endTime = std::optional<std::string>(end.toLocal().toIso8601String())});
    saved.schedule = saved.source->displaySchedule();
  } else {
    // With no source to format the line, it is put together from the display days and times just
    // set.
    saved.schedule = joined(saved.days, ", ") + " · " + saved.startTime + " - " + saved.endTime;
  }
  return saved;
}

}  // namespace plannora
