#pragma once
// Reads iCalendar text (RFC 5545) with libical and lists the events that fall in a range of
// wall time in the reader's zone: recurring events are expanded (RRULE, RDATE), EXDATE
// occurrences are left out, and times with a TZID (from the file's VTIMEZONE or the system's
// zone database) or in UTC are turned into wall time of the zone. Floating times and all-day
// dates are wall time already.
//
// Threading: any (each call parses its own copy).
//
//   auto events = readIcalEvents(text, LocalDateTime::of(2025, 3, 10), LocalDateTime::of(2025, 3, 17), "Europe/London");
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/schedule/local_date_time.h"

namespace plannora {

struct IcalEvent {
  std::string title, description, location;
  LocalDateTime start, end;
  bool allDay = false;
  bool operator==(const IcalEvent&) const = default;
};

// The events overlapping [from, to), by start; nullopt when the text is not iCalendar data.
// At most `limit` occurrences are listed.
std::optional<std::vector<IcalEvent>> readIcalEvents(std::string_view text, const LocalDateTime& from,
                                                     const LocalDateTime& to, std::string_view zone,
                                                     std::size_t limit = 2000);

}  // namespace plannora
