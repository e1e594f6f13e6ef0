#include "backend/schedule/occurrence_expander.h"

#include <algorithm>

namespace plannora {

using namespace std::chrono;

namespace {

std::string letterAt(int index) { return std::string(1, static_cast<char>('A' + index)); }

// The wall-clock span of a first occurrence, in whole days between its start and end dates,
// so a repeated entry ending after midnight ends after midnight every time.
int spanDays(const RepeatRule& rule) {
  if (!rule.start || !rule.end) return 0;
  return std::max(0, static_cast<int>((rule.end->date - rule.start->date).count()));
}

Occurrence make(sys_days day, std::int64_t startMs, std::int64_t endMs, int span) {
  Occurrence o{{day, startMs}, {day + days{span}, endMs}, {}, {}};
  if (o.end < o.start) o.end = o.start;
  return o;
}

sys_days mondayOf(sys_days d) {
  const int iso = static_cast<int>(weekday{d}.iso_encoding());
  return d - days{iso - 1};
}

bool matchesWeekday(const std::vector<std::string>& codes, int weekdayNumber) {
  return std::any_of(codes.begin(), codes.end(),
                     [&](const std::string& c) { return weekdayFromCode(c) == weekdayNumber; });
}

// Lettered week and day of each date of the range, computed by walking from the anchor.
class RotationCalendar {
 public:
  explicit RotationCalendar(const RotationSetup& setup) : setup_(setup) {
    weeks_ = std::clamp(setup.numberOfWeeks, 1, 10);
    daysCount_ = std::clamp(setup.numberOfDays, 1, 10);
    startWeek_ = std::max(0, weekLetterIndex(setup.startWeek));
    startDay_ = std::max(0, rotationLetterIndex(setup.startDay));
    schoolDays_ = setup.schoolDays.empty() ? std::vector<int>{1, 2, 3, 4, 5} : setup.schoolDays;
    cursor_ = setup.anchor;
  }

  std::string weekLetter(sys_days d) const {
    const auto weeksSince = (mondayOf(d) - mondayOf(setup_.anchor)).count() / 7;
    long idx = (startWeek_ + weeksSince) % weeks_;
    if (idx < 0) idx += weeks_;
    return "WEEK" + letterAt(static_cast<int>(idx));
  }

  // Days must be asked in increasing order (the walk only moves forward).
  std::string dayLetter(sys_days d) {
    if (d < setup_.anchor) return {};
    while (cursor_ < d) {
      if (isSchoolDay(cursor_)) ++counted_;
      cursor_ += days{1};
    }
    if (!isSchoolDay(d)) return {};
    return letterAt(static_cast<int>((startDay_ + counted_) % daysCount_));
  }

 private:
  bool isSchoolDay(sys_days d) const {
    const int wd = static_cast<int>(weekday{d}.iso_encoding());
    if (std::find(schoolDays_.begin(), schoolDays_.end(), wd) == schoolDays_.end()) return false;
    return !(setup_.bumpHolidays && setup_.holidays.contains(d));
  }

  const RotationSetup& setup_;
  int weeks_, daysCount_, startWeek_, startDay_;
  std::vector<int> schoolDays_;
  sys_days cursor_;
  long counted_ = 0;
};

std::vector<TimeSlot> slotsOf(const RepeatRule& rule) {
  if (!rule.slots.empty()) return rule.slots;
  // A rotational class sent with days and one time instead of slots.
  return {TimeSlot{"", rule.days, rule.start, rule.end}};
}

}  // namespace

int rotationLetterIndex(const std::string& letter) {
  if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'J') return letter[0] - 'A';
  return -1;
}

int weekLetterIndex(const std::string& week) {
  if (week.size() == 5 && week.starts_with("WEEK")) return rotationLetterIndex(week.substr(4));
  return -1;
}

std::vector<Occurrence> expandOccurrences(const RepeatRule& rule) {
  std::vector<Occurrence> out;
  const std::string& type = rule.type;
  if (type == "ONCE" || type.empty()) {
    if (rule.start) out.push_back({*rule.start, rule.end.value_or(*rule.start), {}, {}});
    return out;
  }

  std::optional<sys_days> first = rule.rangeStart;
  if (!first && rule.start) first = rule.start->date;
  if (!first) return out;
  const sys_days last = rule.rangeEnd.value_or(*first + days{kDefaultRepeatDays - 1});
  const int span = spanDays(rule);
  const std::int64_t startMs = rule.start ? rule.start->millisOfDay : 0;
  const std::int64_t endMs = rule.end ? rule.end->millisOfDay : startMs;

  if (type == "DAILY" || type == "WEEKLY" || type == "MONTHLY") {
    std::vector<std::string> weekDays = rule.days;
    if (type == "WEEKLY" && weekDays.empty() && rule.start) weekDays = {weekdayCode(rule.start->weekday())};
    int monthDay = rule.monthDay.value_or(rule.start ? static_cast<int>(unsigned(rule.start->ymd().day()))
                                                     : static_cast<int>(unsigned(year_month_day{*first}.day())));
    for (sys_days d = *first; d <= last && out.size() < kMaxOccurrences; d += days{1}) {
      bool take = false;
      if (type == "DAILY") {
        take = true;
      } else if (type == "WEEKLY") {
        take = matchesWeekday(weekDays, static_cast<int>(weekday{d}.iso_encoding()));
      } else {
        // A month without that day (the 31st in April) takes its last day instead.
        const year_month_day ymd{d};
        const unsigned lastDay = unsigned((ymd.year() / ymd.month() / std::chrono::last).day());
        const unsigned want = std::min<unsigned>(static_cast<unsigned>(std::clamp(monthDay, 1, 31)), lastDay);
        take = unsigned(ymd.day()) == want;
      }
      if (take) out.push_back(make(d, startMs, endMs, span));
    }
    return out;
  }

  if (type == "WEEKLY_V2" || type == "ROTATIONAL") {
    const std::vector<TimeSlot> slots = slotsOf(rule);
    const bool rotational = type == "ROTATIONAL";
    // A weekly class with slots that says it follows the week rotation (as the assistant's
    // classes do) takes its slots' week letters like a rotational one; read as plain weekly,
    // a slot of week A would match no week and the class would have no date at all.
    const bool byWeek = (rotational && (rule.rotationType == "WEEK_ROTATION" ||
                                        (rule.rotationType.empty() && rule.rotation.schedule == "WEEK_ROTATION"))) ||
                        (type == "WEEKLY_V2" && rule.rotationType == "WEEK_ROTATION");
    const bool byDay = rotational && !byWeek;
    RotationSetup setup = rule.rotation;
    if (setup.anchor == sys_days{}) setup.anchor = *first;
    RotationCalendar calendar(setup);
    for (sys_days d = *first; d <= last && out.size() < kMaxOccurrences; d += days{1}) {
      const int wd = static_cast<int>(weekday{d}.iso_encoding());
      const std::string dayLetter = byDay ? calendar.dayLetter(d) : std::string{};
      const std::string weekLetter = byWeek ? calendar.weekLetter(d) : std::string{};
      for (const TimeSlot& slot : slots) {
        if (weekLetterIndex(slot.type) >= 0 && slot.type != weekLetter) continue;
        const bool dayMatch = std::any_of(slot.days.begin(), slot.days.end(), [&](const std::string& c) {
          if (weekdayFromCode(c) == wd) return true;
          return byDay && !dayLetter.empty() && c == dayLetter;
        });
        if (!dayMatch) continue;
        const std::int64_t s = slot.startTime ? slot.startTime->millisOfDay : startMs;
        const std::int64_t e = slot.endTime ? slot.endTime->millisOfDay : endMs;
        Occurrence o = make(d, s, e, 0);
        o.letteredDay = dayLetter;
        o.letteredWeek = weekLetter;
        out.push_back(std::move(o));
        if (out.size() >= kMaxOccurrences) break;
      }
    }
    std::stable_sort(out.begin(), out.end(), [](const Occurrence& a, const Occurrence& b) { return a.start < b.start; });
    return out;
  }
  return out;
}

}  // namespace plannora
