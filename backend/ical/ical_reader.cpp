#include "backend/ical/ical_reader.h"

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

extern "C" {
#include <libical/ical.h>
}

namespace plannora {

namespace {

using Component = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;

std::int64_t asUtcSeconds(const LocalDateTime& t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.date.time_since_epoch()).count() + t.millisOfDay / 1000;
}

LocalDateTime fromUtcSeconds(std::int64_t seconds) {
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  return {std::chrono::sys_days{std::chrono::days{days}}, (seconds - days * 86400) * 1000};
}

std::string text(const char* value) { return value ? std::string(value) : std::string(); }

// A rule may step far more often than anything shows (FREQ=SECONDLY for years): the steps an
// event's rules may take to reach and cover the range are bounded, whatever the rule says.
constexpr std::size_t kMaxRuleSteps = 20'000;

std::string dayKey(const icaltimetype& t) {
  return "d:" + std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
}

// One event's occurrences in the range: DTSTART, each RRULE and each RDATE, as wall times of
// the reader's zone.
struct Expansion {
  icalcomponent* event = nullptr;
  icaltimetype dtstart{};
  bool floating = false, allDay = false;
  std::int64_t durationSeconds = 0;
  int allDayLength = 1;
  LocalDateTime from, to;
  std::string_view zone;
  std::set<std::string> excluded;  // EXDATE instants ("u:<seconds>") or days ("d:<y-m-d>")
  std::vector<std::tuple<std::int64_t, LocalDateTime, LocalDateTime>> occurrences;  // by start instant

  std::int64_t secondsOf(const icaltimetype& t) const {
    return floating ? icaltime_as_timet(t) : icaltime_as_timet_with_zone(t, t.zone ? t.zone : dtstart.zone);
  }
  bool isExcluded(const icaltimetype& t, std::int64_t seconds) const {
    return excluded.contains(dayKey(t)) || excluded.contains("u:" + std::to_string(seconds));
  }
  void add(const icaltimetype& t) {
    const std::int64_t seconds = secondsOf(t);
    if (isExcluded(t, seconds)) return;
    LocalDateTime start, end;
    if (floating) {
      // Floating times were read as UTC: read them back the same way.
      start = fromUtcSeconds(seconds);
      end = fromUtcSeconds(seconds + durationSeconds);
    } else {
      start = wallTimeAt(seconds * 1'000'000, zone);
      end = wallTimeAt((seconds + durationSeconds) * 1'000'000, zone);
    }
    if (allDay) end = start.addDays(allDayLength);
    if (start < to && (from < end || from == start)) occurrences.emplace_back(seconds, start, end);
  }
};

// EXDATEs with their TZID resolved against the calendar (libical's own check compares them
// without their zone).
void collectExclusions(Expansion& e) {
  for (icalproperty* p = icalcomponent_get_first_property(e.event, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(e.event, ICAL_EXDATE_PROPERTY)) {
    const icaltimetype t = icalproperty_get_datetime_with_component(p, e.event);
    if (icaltime_is_null_time(t)) continue;
    if (icaltime_is_date(t))
      e.excluded.insert(dayKey(t));
    else
      e.excluded.insert("u:" + std::to_string(icaltime_as_timet_with_zone(t, t.zone)));
  }
}

// Steps one rule from the range's first instant (or from DTSTART when the rule counts its
// occurrences, which only a walk from the first can do), at most kMaxRuleSteps times.
void expandRule(Expansion& e, const icalrecurrencetype& rule, std::int64_t firstStart, std::int64_t lastStart,
                std::size_t limit) {
  using Iterator = std::unique_ptr<icalrecur_iterator, decltype(&icalrecur_iterator_free)>;
  Iterator it(icalrecur_iterator_new(rule, e.dtstart), &icalrecur_iterator_free);
  if (!it) return;
  if (rule.count == 0 && firstStart > e.secondsOf(e.dtstart)) {
    icaltimetype start = e.floating ? icaltime_from_timet_with_zone(firstStart, e.allDay, nullptr)
                                    : icaltime_from_timet_with_zone(firstStart, 0, e.dtstart.zone ? e.dtstart.zone
                                                                                  : icaltimezone_get_utc_timezone());
    icalrecur_iterator_set_start(it.get(), start);
  }
  for (std::size_t step = 0; step < kMaxRuleSteps && e.occurrences.size() < limit; ++step) {
    const icaltimetype t = icalrecur_iterator_next(it.get());
    if (icaltime_is_null_time(t) || e.secondsOf(t) > lastStart) break;
    e.add(t);
  }
}

// The instant the wall time `t` of `zone` names, an hour early (a daylight-saving change may
// make it ambiguous).
std::int64_t earliestInstantOf(const LocalDateTime& t, std::string_view zone) {
  const std::int64_t asUtc = asUtcSeconds(t);
  const std::int64_t offset = asUtcSeconds(wallTimeAt(asUtc * 1'000'000, zone)) - asUtc;
  return asUtc - offset - 3600;
}

void expand(Expansion& e, std::size_t limit) {
  // The range in the event's own terms: wall time read as UTC when floating, instants otherwise
  // (every zone's wall time lies within a day of UTC).
  const std::int64_t first = (e.floating ? asUtcSeconds(e.from) : earliestInstantOf(e.from, e.zone)) - e.durationSeconds;
  const std::int64_t last = asUtcSeconds(e.to) + (e.floating ? 0 : 86400);
  bool hasRule = false;
  for (icalproperty* p = icalcomponent_get_first_property(e.event, ICAL_RRULE_PROPERTY); p;
       p = icalcomponent_get_next_property(e.event, ICAL_RRULE_PROPERTY)) {
    hasRule = true;
    expandRule(e, icalproperty_get_rrule(p), first, last, limit);
  }
  if (!hasRule) e.add(e.dtstart);
  for (icalproperty* p = icalcomponent_get_first_property(e.event, ICAL_RDATE_PROPERTY);
       p && e.occurrences.size() < limit; p = icalcomponent_get_next_property(e.event, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
    if (!icaltime_is_null_time(rdate.time)) e.add(rdate.time);
  }
  auto byInstant = [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); };
  std::sort(e.occurrences.begin(), e.occurrences.end(), byInstant);
  e.occurrences.erase(std::unique(e.occurrences.begin(), e.occurrences.end(),
                                  [](const auto& a, const auto& b) { return std::get<0>(a) == std::get<0>(b); }),
                      e.occurrences.end());
}

}  // namespace

std::optional<std::vector<IcalEvent>> readIcalEvents(std::string_view source, const LocalDateTime& from,
                                                     const LocalDateTime& to, std::string_view zone,
                                                     std::size_t limit) {
  const std::string copy(source);
  Component root(icalparser_parse_string(copy.c_str()), &icalcomponent_free);
  if (!root) return std::nullopt;
  icalcomponent* calendar = root.get();
  if (icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
    calendar = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
    if (!calendar) return std::nullopt;
  }
  std::vector<IcalEvent> events;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    Expansion e{.event = event, .dtstart = icalcomponent_get_dtstart(event), .from = from, .to = to, .zone = zone};
    if (icaltime_is_null_time(e.dtstart)) continue;
    e.allDay = icaltime_is_date(e.dtstart);
    e.floating = e.allDay || (!icaltime_is_utc(e.dtstart) && e.dtstart.zone == nullptr);
    const icaltimetype dtend = icalcomponent_get_dtend(event);
    if (!icaltime_is_null_time(dtend)) e.durationSeconds = std::max<std::int64_t>(0, e.secondsOf(dtend) - e.secondsOf(e.dtstart));
    // An all-day event lasts from its first day to the day its DTEND names (one day without one).
    if (e.allDay) e.allDayLength = std::max<int>(1, static_cast<int>(e.durationSeconds / 86400));
    collectExclusions(e);
    expand(e, limit - events.size());
    for (const auto& [seconds, start, end] : e.occurrences) {
      events.push_back(IcalEvent{.title = text(icalcomponent_get_summary(event)),
                                 .description = text(icalcomponent_get_description(event)),
                                 .location = text(icalcomponent_get_location(event)),
                                 .start = start,
                                 .end = end,
                                 .allDay = e.allDay});
      if (events.size() >= limit) break;
    }
    if (events.size() >= limit) break;
  }
  std::stable_sort(events.begin(), events.end(), [](const IcalEvent& a, const IcalEvent& b) { return a.start < b.start; });
  return events;
}

}  // namespace plannora
