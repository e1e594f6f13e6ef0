/*
 * Parses iCalendar text with libical and returns its events as wall times in the reader's zone.
 * For each VEVENT libical hands spans in UTC seconds to a callback; these are then checked against
 * the event's own EXDATE set, converted and tested against the range. Floating and all-day times
 * skip the zone conversion. One handle owns the parsed tree for the whole call, and the component
 * pointers borrow from it. Sorting comes last, once the events are gathered.
 */
#include "backend/ical_reader.h"

#include <algorithm>
#include <memory>
#include <set>

extern "C" {
#include <libical/ical.h>
}

namespace plannora {

namespace {

using Component = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;

// Reads the wall time as if it were UTC and drops the milliseconds: 1970-01-02 01:00 gives 90000.
std::int64_t asUtcSeconds(const LocalDateTime& t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.date.time_since_epoch()).count() + t.millisOfDay / 1000;
}

LocalDateTime fromUtcSeconds(std::int64_t seconds) {
  // Rounds down for times before 1970 too, so the time of day is never negative: -1 gives day -1
  // and 86399000 ms, where plain division would give day 0.
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  return {std::chrono::sys_days{std::chrono::days{days}}, (seconds - days * 86400) * 1000};
}

// libical returns null for a property the event lacks; that becomes empty text.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }

struct Expansion {
  icalcomponent* event = nullptr;
  icaltimetype dtstart{};
  std::set<std::string> excluded;  // EXDATE instants ("u:<seconds>") or days ("d:<y-m-d>")
  std::vector<icaltime_span> spans;
  std::size_t limit = 0;
};

// Numbers are not padded, as in "d:2025-3-12". Keys are only compared with others made here.
std::string dayKey(const icaltimetype& t) {
  return "d:" + std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
}

// EXDATEs with their TZID resolved against the calendar (libical's own check compares them
// without their zone).
void collectExclusions(Expansion& e) {
  for (icalproperty* p = icalcomponent_get_first_property(e.event, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(e.event, ICAL_EXDATE_PROPERTY)) {
    const icaltimetype t = icalproperty_get_datetime_with_component(p, e.event);
    if (icaltime_is_null_time(t)) continue;
    // A date-only EXDATE removes the whole day, a timed one a single instant: 20250317T090000 in
    // New York is 13:00 UTC, stored as "u:1742216400".
    if (icaltime_is_date(t))
      e.excluded.insert(dayKey(t));
    else
      e.excluded.insert("u:" + std::to_string(icaltime_as_timet_with_zone(t, t.zone)));
  }
}

// Called by libical for each occurrence; data must be the Expansion given to
// icalcomponent_foreach_recurrence.
void collectSpan(icalcomponent*, struct icaltime_span* span, void* data) {
  auto* e = static_cast<Expansion*>(data);
  if (e->spans.size() < e->limit) e->spans.push_back(*span);
}

}  // namespace

std::optional<std::vector<IcalEvent>> readIcalEvents(std::string_view source, const LocalDateTime& from,
                                                     const LocalDateTime& to, std::string_view zone,
                                                     std::size_t limit) {
  // The parser needs a terminating null, which a string_view does not promise.
  const std::string copy(source);
  Component root(icalparser_parse_string(copy.c_str()), &icalcomponent_free);
  if (!root) return std::nullopt;
  icalcomponent* calendar = root.get();
  // Text with several top-level components comes back under a wrapping root; its first VCALENDAR
  // is the one read.
  if (icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
    calendar = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
    if (!calendar) return std::nullopt;
  }
  // Wall times of any zone lie within 14 hours of UTC: a day each side covers them all.
  const icaltimetype windowStart = icaltime_from_timet_with_zone(asUtcSeconds(from) - 86400, 0, icaltimezone_get_utc_timezone());
  const icaltimetype windowEnd = icaltime_from_timet_with_zone(asUtcSeconds(to) + 86400, 0, icaltimezone_get_utc_timezone());

  std::vector<IcalEvent> events;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    Expansion e{.event = event, .dtstart = icalcomponent_get_dtstart(event), .limit = limit};
    if (icaltime_is_null_time(e.dtstart)) continue;
    collectExclusions(e);
    icalcomponent_foreach_recurrence(event, windowStart, windowEnd, collectSpan, &e);
    const bool allDay = icaltime_is_date(e.dtstart);
    // A DTSTART that is neither UTC nor tied to a zone is taken as wall time.
    const bool floating = allDay || (!icaltime_is_utc(e.dtstart) && e.dtstart.zone == nullptr);
    // An all-day event lasts from its first day to the day its DTEND names (one day without one).
    int allDayLength = 1;
    if (allDay) {
      const icaltimetype dtend = icalcomponent_get_dtend(event);
      // DTEND is the day after the last one: 14 to 15 March is 86400 seconds, so one day. An end
      // on or before the start also counts as one day.
      if (!icaltime_is_null_time(dtend) && icaltime_is_date(dtend))
        allDayLength = std::max<int>(1, static_cast<int>((icaltime_as_timet(dtend) - icaltime_as_timet(e.dtstart)) / 86400));
    }
    for (const icaltime_span& span : e.spans) {
      IcalEvent out{.title = text(icalcomponent_get_summary(event)),
                    .description = text(icalcomponent_get_description(event)),
                    .location = text(icalcomponent_get_location(event)),
                    .allDay = allDay};
      if (floating) {
        // libical read the wall time as UTC: read it back the same way.
        out.start = fromUtcSeconds(span.start);
        // An end before the start is raised to the start, giving an event of no length.
        out.end = fromUtcSeconds(std::max(span.end, span.start));
        const icaltimetype startTime = icaltime_from_timet_with_zone(span.start, allDay, nullptr);
        if (e.excluded.contains(dayKey(startTime))) continue;
      } else {
        if (e.excluded.contains("u:" + std::to_string(span.start))) continue;
        out.start = wallTimeAt(static_cast<std::int64_t>(span.start) * 1'000'000, zone);
        out.end = wallTimeAt(static_cast<std::int64_t>(std::max(span.end, span.start)) * 1'000'000, zone);
        // A date-only EXDATE names a day in the event's own zone: 23:00 on 3 March in New York is
        // already 4 March in UTC, yet must match the 3rd.
        const icaltimetype startTime = icaltime_from_timet_with_zone(span.start, 0, e.dtstart.zone);
        if (e.excluded.contains(dayKey(startTime))) continue;
      }
      if (allDay) out.end = out.start.addDays(allDayLength);
      // An event that ends exactly at from is left out, but one of no length that starts there is
      // kept.
      if (!(out.start < to && (from < out.end || from == out.start))) continue;
      events.push_back(std::move(out));
      if (events.size() >= limit) break;
    }
    if (events.size() >= limit) break;
  }
  // Stable, so events with the same start keep their order in the calendar.
  std::stable_sort(events.begin(), events.end(), [](const IcalEvent& a, const IcalEvent& b) { return a.start < b.start; });
  return events;
}

}  // namespace plannora
