#pragma once
// ScheduleStore: entry definitions ("schedules") and their dated occurrences.
//
// Occurrences are expanded when a definition is saved and kept as rows, so reading a day or
// a range is one indexed query. A series change re-expands the definition and keeps, by
// their original start, the ids, completion and edits of the occurrences that remain; an
// occurrence changed on its own is detached and keeps its own times and meta data; one
// deleted on its own stays deleted.
// Threading: each call runs in one database transaction.
#include "backend/store/database.h"
#include "backend/http/request_context.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace plannora {

// Columns every occurrence query selects, in this order (the item writer reads them so).
inline constexpr const char* kOccurrenceColumns =
    "o.id, o.schedule_id, o.start_time, o.end_time, o.completed, o.percentage, o.pinned, o.meta_json, "
    "o.lettered_day, o.lettered_week, o.created_at, o.updated_at, s.json, s.subject_id, s.user_id";

class ScheduleStore {
 public:
  explicit ScheduleStore(Database& db) : db_(db) {}

  std::string create(const std::string& userId, const boost::json::object& doc, std::int64_t now);
  void replaceDefinition(const std::string& userId, const std::string& scheduleId,
                         const boost::json::object& doc, std::int64_t now);
  std::optional<boost::json::object> definition(const std::string& userId, const std::string& scheduleId);
  bool removeSchedule(const std::string& userId, const std::string& scheduleId);

  // Occurrences as the app's schedule items.
  boost::json::array items(const std::string& userId, const std::string& whereSql,
                           std::vector<SqlValue> params, const std::string& orderSql = "o.start_time, o.id");
  std::optional<boost::json::object> item(const std::string& userId, const std::string& occurrenceId);
  std::optional<boost::json::object> firstItem(const std::string& userId, const std::string& scheduleId);

 private:
  void materialise(const std::string& userId, const std::string& scheduleId, const boost::json::object& doc,
                   std::int64_t now);
  Database& db_;
};

std::string searchTextOf(const boost::json::object& doc, const std::string& subjectName);

}  // namespace plannora
