/*
 * Reads linked students' entries for a window, lays one parent's follow-up flag and note over
 * them, and shapes entries into titles, clock labels and event objects. entriesBetween gathers and
 * sorts the entries, then addParentMarks replaces their parent_metadata in place; parentEvent
 * copies that object, so the marks must be added before it runs. Optional fields go through textAt
 * and objectAt, which turn a missing or wrongly typed value into an empty one, while fields taken
 * with at() must be present or the call throws.
 */
#include "backend/parent/parent_entries.h"

#include "backend/http/api_error.h"
#include "backend/parent/parent_connect.h"
#include "backend/store/schedule_store.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace plannora {

namespace {

std::string trimmed(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // All-blank input has to leave here, since substr would throw with npos as its start.
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The result refers into o or to the shared empty object, so it must not be used after o is gone
// or that member is replaced.
const boost::json::object& objectAt(const boost::json::object& o, std::string_view key) {
  static const boost::json::object empty;
  auto it = o.find(key);
  return it != o.end() && it->value().is_object() ? it->value().as_object() : empty;
}

}  // namespace

std::string textAt(const boost::json::object& o, std::string_view key) {
  auto it = o.find(key);
  return it != o.end() && it->value().is_string() ? std::string(it->value().as_string()) : std::string();
}

void addParentMarks(Database& db, const std::string& parentId, boost::json::array& items) {
  if (items.empty()) return;
  // The ids travel as one JSON array that json_each unpacks, so the SQL keeps two parameters
  // however many items there are.
  boost::json::array ids;
  for (auto& item : items) ids.emplace_back(item.as_object().at("id"));
  const std::string idList = boost::json::serialize(ids);
  // Only the presence of a key counts; the stored bool is not read.
  std::unordered_map<std::string, bool> followUps;
  for (auto& row : db.query("SELECT occurrence_id FROM parent_follow_ups WHERE parent_id = ? AND occurrence_id IN "
                            "(SELECT value FROM json_each(?))",
                            {parentId, idList}))
    followUps[row.text(0)] = true;
  struct Note {
    std::string note, name, email;
  };
  std::unordered_map<std::string, Note> notes;
  for (auto& row : db.query("SELECT occurrence_id, note, name, email FROM parent_entry_notes WHERE parent_id = ? AND "
                            "occurrence_id IN (SELECT value FROM json_each(?))",
                            {parentId, idList}))
    notes[row.text(0)] = {row.text(1), row.text(2), row.text(3)};
  for (auto& value : items) {
    boost::json::object& item = value.as_object();
    const std::string id = textAt(item, "id");
    const boost::json::object& added = objectAt(item, "parent_metadata");
    // Copied before the assignment below replaces the object that added refers to. The entry's own
    // name and email win, and the note's fill in only where those are empty.
    std::string name = textAt(added, "name"), email = textAt(added, "email");
    std::string note;
    if (auto it = notes.find(id); it != notes.end()) {
      note = it->second.note;
      if (name.empty()) name = it->second.name;
      if (email.empty()) email = it->second.email;
    }
    item["parent_metadata"] = boost::json::object{
        {"follow_up", followUps.contains(id)}, {"note", note}, {"name", name}, {"email", email}};
  }
}

// The end test is inclusive, so a zero-length entry exactly at from is read, while one that starts
// at to is not.
boost::json::array entriesBetween(Database& db, const std::string& parentId, const std::vector<LinkedStudent>& students,
                                  const LocalDateTime& from, const LocalDateTime& to) {
  boost::json::array out;
  ScheduleStore store(db);
  for (const LinkedStudent& student : students)
    for (auto& item : store.items(student.id, "AND o.start_time < ? AND o.end_time >= ?", {to.toIso(), from.toIso()}))
      out.push_back(std::move(item));
  // By start; entries that start together by end (the shorter first), then by id, so a day reads
  // the same on every request.
  std::sort(out.begin(), out.end(), [](const boost::json::value& a, const boost::json::value& b) {
    const boost::json::object &x = a.as_object(), &y = b.as_object();
    return std::tuple(textAt(x, "start_time"), textAt(x, "end_time"), textAt(x, "id")) <
           std::tuple(textAt(y, "start_time"), textAt(y, "end_time"), textAt(y, "id"));
  });
  // Marking after the loop takes one pair of queries for all students together.
  addParentMarks(db, parentId, out);
  return out;
}

std::string entryTitle(const boost::json::object& item) {
  const boost::json::object& meta = objectAt(item, "meta_data");
  std::string kind = textAt(item, "entity_type");
  // Gives the first key whose trimmed text is not empty: an exam with a blank module and the title
  // "Algebra" shows "Algebra". With no such key the title is empty.
  const auto first = [&](std::initializer_list<const char*> keys) {
    for (const char* key : keys)
      if (std::string v = trimmed(textAt(meta, key)); !v.empty()) return v;
    return std::string();
  };
  if (kind == "TASK") return first({"title", "name"});
  if (kind == "EXAM") return first({"module", "title", "name"});
  return first({"name", "title", "module"});
}

boost::json::object parentEvent(const boost::json::object& item, const std::string& childName) {
  const std::string start = textAt(item, "start_time"), end = textAt(item, "end_time");
  const boost::json::object& meta = objectAt(item, "meta_data");
  boost::json::object event{{"id", item.at("id")},
                            {"entity_type", item.at("entity_type")},
                            {"title", entryTitle(item)},
                            {"start_time", start},
                            {"end_time", end},
                            {"time", start},
                            {"is_ongoing", false},
                            {"child_id", item.at("user_id")},
                            {"child_name", childName},
                            {"meta_data", meta},
                            {"subject", item.at("subject")},
                            {"completed", item.at("completed")},
                            {"userSubTasks", item.at("userSubTasks")},
                            {"parent_metadata", objectAt(item, "parent_metadata")}};
  auto a = parseLocalDateTime(start, "UTC"), b = parseLocalDateTime(end, "UTC");
  // Tasks, unreadable times and an end not after the start get no duration_minutes key at all.
  if (a && b && *a < *b && textAt(item, "entity_type") != "TASK") {
    // The day difference carries spans over midnight: 23:30 to 00:15 is 86,400,000 + 900,000 -
    // 84,600,000 = 2,700,000 ms, or 45 minutes.
    const auto minutes = ((b->date - a->date).count() * 86'400'000LL + b->millisOfDay - a->millisOfDay) / 60'000;
    event["duration_minutes"] = minutes;
  }
  if (std::string room = trimmed(textAt(meta, "room")); !room.empty()) event["location"] = room;
  return event;
}

LocalDateTime dateQuery(const httplib::Request& req, const char* key, const std::string& zone) {
  auto t = parseLocalDateTime(req.get_param_value(key), zone);
  if (!t) throw badRequest(std::string("\"") + key + "\" must be a date (yyyy-MM-dd)");
  // Any time of day in the query is dropped, so callers get midnight.
  return t->startOfDay();
}

std::string clockLabel(const LocalDateTime& t) {
  const std::int64_t minutes = t.millisOfDay / 60'000;
  const int hour = static_cast<int>(minutes / 60), minute = static_cast<int>(minutes % 60);
  // Hours 0 and 12 both show as 12. For 17:07, 1027 minutes give hour 17 and minute 7, shown as
  // "5:07 PM"; 00:05 becomes "12:05 AM".
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(shown) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) + (hour < 12 ? " AM" : " PM");
}

}  // namespace plannora
