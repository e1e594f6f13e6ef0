/*
 * Turns extracted timetable entries into review classes and works out when, and in what order,
 * those classes meet. The orderings rest on two readings of a class: weekdays(), which turns its
 * day names into numbers, and start(), which reads its clock text. Neither result is cached, so
 * each call reads the texts anew. classesFromEntries maps first and sorts afterwards, so emoji,
 * colour and fallback name follow an entry's place in the input, not its place in the sorted list.
 */
#include "lib/features/onboarding/services/mock_class.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>

#include "platform/core/date_format.h"

namespace plannora {

namespace {

const std::array<std::string, 7> kDayNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const std::array<const char*, 8> kEmojis = {"📚", "📖", "✏️", "🎓", "🔬", "🧮", "🎨", "🌍"};
constexpr std::array<std::uint32_t, 6> kColours = {0xFF2196F3, 0xFF7B5FC4, 0xFF34A853,
                                                   0xFFE89B0C, 0xFFFF6B6B, 0xFF00BCD4};

}  // namespace

// `weekday` must be 1..7: at() throws std::out_of_range for anything else, including the 0 that
// weekdayOfName gives for an unknown name.
const std::string& shortDayName(int weekday) { return kDayNames.at(static_cast<std::size_t>(weekday - 1)); }

int weekdayOfName(std::string_view name) {
  // Checked before the loops because they read name[0..2] unconditionally; it also means "Monday"
  // gives 0.
  if (name.size() != 3) return 0;
  for (std::size_t i = 0; i < kDayNames.size(); ++i) {
    bool same = true;
    // The casts matter: std::tolower is undefined for a negative char, which a byte of a UTF-8
    // name can be.
    for (std::size_t c = 0; c < 3; ++c)
      same = same && std::tolower(static_cast<unsigned char>(name[c])) ==
                         std::tolower(static_cast<unsigned char>(kDayNames[i][c]));
    if (same) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::vector<int> MockClass::weekdays() const {
  std::vector<int> result;
  // Walking the week instead of the names gives order and uniqueness in one go: {"FRI", "mon",
  // "Mon"} becomes {1, 5}.
  for (int day = 1; day <= 7; ++day)
    if (std::ranges::any_of(days, [day](const std::string& d) { return weekdayOfName(d) == day; }))
      result.push_back(day);
  return result;
}

std::optional<DateTime> MockClass::nextOccurrence(const DateTime& now) const {
  const auto time = start();
  if (!time) return std::nullopt;
  const std::vector<int> set = weekdays();
  if (set.empty()) return std::nullopt;
  const DateTime local = now.toLocal();
  const DateTime today = local.dateOnly();
  // Eight days, not seven: d == 7 is today's weekday again, needed when today's start has passed
  // or is exactly now.
  for (int d = 0; d <= 7; ++d) {
    const DateTime day = today.addDays(d);
    if (std::ranges::find(set, day.weekday()) == set.end()) continue;
    // Built from calendar fields, not by adding hours to midnight, so 9:00 stays 9:00 on a day
    // when the clocks change.
    const DateTime at = DateTime::local(day.year(), day.month(), day.day(), time->hour, time->minute);
    if (at.isAfter(local)) return at;
  }
  return std::nullopt;
}

std::pair<int, int> MockClass::weeklyOrderKey() const {
  const std::vector<int> set = weekdays();
  const auto time = start();
  // 8 and 1440 lie one past the largest real values (Sunday 7, 23:59 = 1439), so missing days or
  // times sort last.
  return {set.empty() ? 8 : set.front(), time ? time->minutesOfDay() : 1440};
}

MockClass mockClassFromEntry(const ExtractedScheduleEntry& entry, int index) {
  const auto i = static_cast<std::size_t>(index);
  const std::string subject = entry.subjectName();
  std::vector<std::string> days = entry.days;
  // Without slots the days stay empty; the entry's own days are not used as a fallback.
  if (entry.isRotational() || entry.isWeeklyV2())
    days = entry.rotationalData.empty() ? std::vector<std::string>{} : entry.rotationalData.front().days;
  return MockClass{.emoji = kEmojis[i % kEmojis.size()],
                   .name = subject.empty() ? "Class " + std::to_string(index + 1) : subject,
                   .schedule = entry.displaySchedule(),
                   .colour = ui::Color{kColours[i % kColours.size()]},
                   .days = std::move(days),
                   .startTime = entry.displayStartTime(),
                   .endTime = entry.displayEndTime(),
                   .source = entry};
}

void sortByNextOccurrence(std::vector<MockClass>& classes, const DateTime& now) {
  std::vector<std::pair<std::optional<DateTime>, MockClass>> keyed;
  keyed.reserve(classes.size());
  // Each start is computed once, not in every comparison. std::move is only a cast here: the class
  // is moved when the pair is built, after nextOccurrence has read it.
  for (auto& c : classes) keyed.emplace_back(c.nextOccurrence(now), std::move(c));
  std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) {
    // Two classes without a next start compare as equal, which keeps the ordering valid and leaves
    // them in their former order.
    if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
    return a.first->isBefore(*b.first);
  });
  classes.clear();
  for (auto& [next, c] : keyed) classes.push_back(std::move(c));
}

std::vector<MockClass> classesFromEntries(const std::vector<ExtractedScheduleEntry>& entries, const DateTime& now) {
  std::vector<MockClass> classes;
  classes.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) classes.push_back(mockClassFromEntry(entries[i], static_cast<int>(i)));
  sortByNextOccurrence(classes, now);
  return classes;
}

std::vector<std::size_t> weeklyOrder(const std::vector<MockClass>& classes) {
  std::vector<std::size_t> order(classes.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts positions and leaves `classes` untouched, so indices held elsewhere stay valid. Pairs
  // compare by day first, then by minute.
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
    return classes[a].weeklyOrderKey() < classes[b].weeklyOrderKey();
  });
  return order;
}

OnboardingPreviewDay onboardingPreviewDay(const std::vector<MockClass>& classes, const DateTime& now) {
  const DateTime today = now.toLocal().dateOnly();
  for (int d = 0; d < 7; ++d) {
    const DateTime day = today.addDays(d);
    std::vector<std::size_t> meeting;
    for (std::size_t i = 0; i < classes.size(); ++i) {
      const std::vector<int> days = classes[i].weekdays();
      if (std::ranges::find(days, day.weekday()) != days.end()) meeting.push_back(i);
    }
    if (meeting.empty()) continue;
    // Only the minute counts here: on a Wednesday, a Mon/Wed class at 2 PM has key (1, 840) and
    // would wrongly precede a Wed class at 9 AM with (3, 540).
    std::ranges::stable_sort(meeting, [&](std::size_t a, std::size_t b) {
      return classes[a].weeklyOrderKey().second < classes[b].weeklyOrderKey().second;
    });
    const std::string title = d == 0 ? "Today" : d == 1 ? "Tomorrow" : DateFormat("EEEE").format(day);
    return {title, day, std::move(meeting)};
  }
  return {"Today", today, {}};
}

}  // namespace plannora
