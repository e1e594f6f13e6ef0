/*
 * Counts the undeleted occurrences that overlap a range, user by user, and throws a bad request as
 * soon as the running sum passes the cap.
 */
#include "backend/schedule/entry_read_cap.h"

#include "backend/http/api_error.h"

namespace plannora {

void requireEntriesWithinCap(Database& db, const std::vector<std::string>& users, const LocalDateTime& from,
                             const LocalDateTime& to, RangeEnd end) {
  const std::string sql = end == RangeEnd::Inclusive
                              ? "SELECT COUNT(*) FROM (SELECT 1 FROM occurrences o WHERE o.user_id = ? AND o.deleted = 0 "
                                "AND o.start_time <= ? AND o.end_time >= ? LIMIT ?)"
                              : "SELECT COUNT(*) FROM (SELECT 1 FROM occurrences o WHERE o.user_id = ? AND o.deleted = 0 "
                                "AND o.start_time < ? AND o.end_time >= ? LIMIT ?)";
  std::int64_t entries = 0;
  for (const std::string& user : users) {
    // One row more than the room left is enough to prove the cap is passed: after 1500 entries the
    // next query stops at 501, and 2001 throws.
    const std::int64_t left = static_cast<std::int64_t>(kMaxEntriesPerRead) + 1 - entries;
    // The range's end is bound before its start, because the SQL tests start_time first.
    entries += db.queryOne(sql, {user, to.toIso(), from.toIso(), left})->integer(0);
    if (entries > static_cast<std::int64_t>(kMaxEntriesPerRead))
      throw badRequest("This range holds more than " + std::to_string(kMaxEntriesPerRead) +
                       " entries. Ask for a shorter range.");
  }
}

}  // namespace plannora
