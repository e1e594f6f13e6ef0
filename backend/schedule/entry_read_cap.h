#pragma once
// How many entries one read may cover. A heavy user's month is about 500 entries (8 classes a
// school day, 10 tasks a day); past the cap an answer would be megabytes and take seconds to
// build, so the range is refused instead, the same way for a student's calendar and for the
// views a linked parent reads.
#include "backend/store/database.h"
#include "backend/schedule/local_date_time.h"

#include <cstddef>
#include <string>
#include <vector>

namespace plannora {

inline constexpr std::size_t kMaxEntriesPerRead = 2000;

// Whether the range's last moment belongs to it: the calendar's end_date does, a parent's
// window [from, to) does not.
enum class RangeEnd { Inclusive, Exclusive };

// 400 "This range holds more than 2000 entries. Ask for a shorter range." when the users'
// entries overlapping the range number more than the cap together. Counts with a bounded
// index scan, so a refused read costs little.
void requireEntriesWithinCap(Database& db, const std::vector<std::string>& users, const LocalDateTime& from,
                             const LocalDateTime& to, RangeEnd end);

}  // namespace plannora
