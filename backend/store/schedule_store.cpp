/*
 * Saves a schedule entry as one JSON document and turns it into dated rows, then joins the two
 * again into the objects the app reads. Both create and replaceDefinition write the schedules row
 * first and then call materialise, which compares the newly expanded dates with the stored ones
 * and inserts, updates or deletes the difference. Reading goes through items, with item and
 * firstItem as narrow calls of it, so the output has one shape. Statements bind the user id, and a
 * wrong owner looks the same as a missing row.
 */
#include "backend/store/schedule_store.h"

#include "backend/schedule/local_date_time.h"
#include "backend/schedule/schedule_definition.h"
#include "backend/accounts/secrets.h"
#include "platform/core/ascii_text.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace plannora {

namespace {

// A missing key, a null and a non-string value all give an empty string, so callers test only for
// empty.
std::string textOf(const boost::json::object& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->value().is_string() ? std::string(it->value().as_string()) : std::string();
}

// The name of the user's subject; empty without a subject id or when it is not the user's.
std::string subjectNameOf(Database& db, const std::string& userId, const std::string& subjectId) {
  if (subjectId.empty()) return {};
  auto row = db.queryOne("SELECT name FROM subjects WHERE id = ? AND user_id = ?", {subjectId, userId});
  return row ? row->text(0) : std::string();
}

// Reads columns by position, in the order of the subtask SELECT in items; the two must change
// together. A subtask has one moment, its due date in column 5, which fills the notification,
// start and end times alike.
boost::json::object subtaskJson(const SqlRow& r) {
  return {{"id", r.text(0)}, {"schedule_id", r.text(1)}, {"calendar_id", r.text(2)}, {"type", r.text(3)},
          {"notification_time", r.text(5)},
          {"title", r.text(4)}, {"start_time", r.text(5)}, {"end_time", r.text(5)}, {"percentage", r.text(6)},
          {"completed", r.flag(7)}, {"user_id", r.text(8)}, {"subject_id", r.text(9)}};
}

}  // namespace

// Takes the values of meta_data, not its keys, and skips values that are not strings. Each value
// starts on a new line, so a one-line search term cannot match across two fields: subject "Maths"
// with the title "Algebra Test" gives "maths", a line break, then "algebra test".
std::string searchTextOf(const boost::json::object& doc, const std::string& subjectName) {
  std::string text = asciiLower(subjectName);
  if (auto it = doc.find("meta_data"); it != doc.end() && it->value().is_object())
    for (auto& [k, v] : it->value().as_object())
      if (v.is_string()) text += "\n" + asciiLower(std::string(v.as_string()));
  return text;
}

// The id is made before the transaction so that it can be returned after it. The document must
// already hold a boolean "academic", and "pinned" too once an occurrence is inserted, since at()
// and as_bool() throw otherwise.
std::string ScheduleStore::create(const std::string& userId, const boost::json::object& doc, std::int64_t now) {
  const std::string id = newId();
  db_.transaction([&] {
    const std::string subjectId = textOf(doc, "subject_id");
    const std::string subjectName = subjectNameOf(db_, userId, subjectId);
    db_.exec("INSERT INTO schedules(id, user_id, entity_type, type, subject_id, academic, json, search_text, "
             "created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?,?)",
             {id, userId, textOf(doc, "entity_type"), textOf(doc, "type"),
              subjectId.empty() ? SqlValue(nullptr) : SqlValue(subjectId),
              std::int64_t{doc.at("academic").as_bool()}, boost::json::serialize(doc),
              searchTextOf(doc, subjectName), now, now});
    // Runs after the insert because occurrences refer to the schedules row, and inside the same
    // transaction so that an entry and its dates are saved together.
    materialise(userId, id, doc, now);
  });
  return id;
}

// Writes the whole document over the old one rather than merging it, so a key absent from doc is
// gone afterwards. The creation time stays, and the search text is built again because the subject
// or the meta data may have changed.
void ScheduleStore::replaceDefinition(const std::string& userId, const std::string& scheduleId,
                                      const boost::json::object& doc, std::int64_t now) {
  db_.transaction([&] {
    const std::string subjectId = textOf(doc, "subject_id");
    const std::string subjectName = subjectNameOf(db_, userId, subjectId);
    db_.exec("UPDATE schedules SET entity_type = ?, type = ?, subject_id = ?, academic = ?, json = ?, "
             "search_text = ?, updated_at = ? WHERE id = ? AND user_id = ?",
             {textOf(doc, "entity_type"), textOf(doc, "type"),
              subjectId.empty() ? SqlValue(nullptr) : SqlValue(subjectId), std::int64_t{doc.at("academic").as_bool()},
              boost::json::serialize(doc), searchTextOf(doc, subjectName), now, scheduleId, userId});
    materialise(userId, scheduleId, doc, now);
  });
}

// Matches new dates to stored rows by orig_start, the start a row was first given, and not by
// start_time, which may since have moved. Must run inside the caller's transaction.
void ScheduleStore::materialise(const std::string& userId, const std::string& scheduleId,
                                const boost::json::object& doc, std::int64_t now) {
  const auto occurrences = expandOccurrences(ruleFor(doc, db_, userId));
  struct Existing { std::string id; bool detached; };
  // Holds rows marked deleted as well, as the query does not filter them out. A deleted date is
  // therefore found again below and not inserted anew, and no update here clears its mark. The
  // keys are ISO texts, so the map's order is also the order in time.
  std::map<std::string, Existing> existing;
  for (auto& row : db_.query("SELECT id, orig_start, detached FROM occurrences WHERE schedule_id = ? AND user_id = ?",
                             {scheduleId, userId}))
    existing.emplace(row.text(1), Existing{row.text(0), row.flag(2)});
  const std::string kind = textOf(doc, "entity_type");
  const bool single = !isRepeating(doc);
  std::map<std::string, bool> keep;
  for (const Occurrence& o : occurrences) {
    // A one-off entry takes over its earliest stored row whatever the new date is. Moved from 3
    // March 09:00 to 4 March 10:00, it still looks up the 3 March key, so the row keeps its id and
    // completion while start_time changes. When a series becomes a one-off, the first row survives
    // and the rest are deleted below.
    const std::string orig = single && !existing.empty() ? existing.begin()->first : o.start.toIso();
    keep[orig] = true;
    auto it = existing.find(orig);
    const SqlValue day = o.letteredDay.empty() ? SqlValue(nullptr) : SqlValue(o.letteredDay);
    const SqlValue week = o.letteredWeek.empty() ? SqlValue(nullptr) : SqlValue(o.letteredWeek);
    // The document's "pinned" counts only here, for a new row; the update below leaves the stored
    // value alone, as it does completion and percentage.
    if (it == existing.end()) {
      db_.exec("INSERT INTO occurrences(id, schedule_id, user_id, entity_type, start_time, end_time, orig_start, "
               "pinned, lettered_day, lettered_week, created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
               {newId(), scheduleId, userId, kind, o.start.toIso(), o.end.toIso(), orig,
                std::int64_t{doc.at("pinned").as_bool()}, day, week, now, now});
    } else if (!it->second.detached || single) {
      // A detached row of a series gets no update, though it stays in keep and so is not deleted.
      // A one-off is updated even when detached, and its own meta_json is cleared, because
      // otherwise those older values would hide the ones just saved in the definition.
      db_.exec("UPDATE occurrences SET entity_type = ?, start_time = ?, end_time = ?, lettered_day = ?, "
               "lettered_week = ?, updated_at = ?, meta_json = CASE WHEN ? THEN NULL ELSE meta_json END "
               "WHERE id = ? AND user_id = ?",
               {kind, o.start.toIso(), o.end.toIso(), day, week, now, std::int64_t{single}, it->second.id, userId});
    }
  }
  // Dates the new rule no longer yields lose their rows, including detached ones and those marked
  // deleted.
  for (auto& [orig, e] : existing)
    if (!keep.contains(orig)) db_.exec("DELETE FROM occurrences WHERE id = ? AND user_id = ?", {e.id, userId});
}

// Gives the document as it was saved, without occurrence edits. Stored text that is not a JSON
// object throws instead of giving nullopt.
std::optional<boost::json::object> ScheduleStore::definition(const std::string& userId, const std::string& scheduleId) {
  auto row = db_.queryOne("SELECT json FROM schedules WHERE id = ? AND user_id = ?", {scheduleId, userId});
  if (!row) return std::nullopt;
  return boost::json::parse(row->text(0)).as_object();
}

// Deletes only the schedules row and relies on the schema's cascades for its occurrences and
// subtasks. False means that no row matched.
bool ScheduleStore::removeSchedule(const std::string& userId, const std::string& scheduleId) {
  return db_.exec("DELETE FROM schedules WHERE id = ? AND user_id = ?", {scheduleId, userId}) > 0;
}

// whereSql and orderSql become part of the statement text, so values belong in params. whereSql
// must begin with "AND", and its placeholders are filled after the user id, in order. Rows marked
// deleted are left out.
boost::json::array ScheduleStore::items(const std::string& userId, const std::string& whereSql,
                                        std::vector<SqlValue> params, const std::string& orderSql) {
  std::vector<SqlValue> all{userId};
  all.insert(all.end(), params.begin(), params.end());
  auto rows = db_.query(std::string("SELECT ") + kOccurrenceColumns +
                            " FROM occurrences o JOIN schedules s ON s.id = o.schedule_id "
                            "WHERE o.user_id = ? AND o.deleted = 0 " + whereSql + " ORDER BY " + orderSql,
                        all);
  boost::json::array out;
  if (rows.empty()) return out;

  // Subjects, subtasks and parsed documents are each gathered in maps, so the number of queries
  // does not grow with the number of rows.
  std::unordered_map<std::string, boost::json::object> subjects;
  for (auto& r : db_.query("SELECT id, name, color, photo FROM subjects WHERE user_id = ?", {userId}))
    subjects[r.text(0)] = {{"name", r.text(1)}, {"color", r.text(2)}, {"photo", r.text(3)}};
  // Subtasks of the occurrences shown (own ones) and of their series (shared ones).
  std::unordered_map<std::string, std::vector<boost::json::object>> bySchedule, byOccurrence;
  {
    // The ids travel as one JSON list, so the statement text (and its prepared form) is the
    // same whatever the number of entries.
    boost::json::array ids;
    // Many rows can share a series; the set keeps each schedule id once in the list.
    std::set<std::string> seen;
    for (auto& r : rows)
      if (seen.insert(r.text(1)).second) ids.emplace_back(r.text(1));
    // Rows arrive by due date and then creation time, and the lists filled below keep that order.
    for (auto& r : db_.query("SELECT t.id, t.schedule_id, t.calendar_id, t.type, t.title, t.due_date, t.percentage, "
                             "t.completed, t.user_id, COALESCE(s.subject_id, '') FROM subtasks t JOIN schedules s ON "
                             "s.id = t.schedule_id WHERE t.user_id = ? AND t.schedule_id IN (SELECT value FROM json_each(?)) "
                             "ORDER BY t.due_date, t.created_at",
                             {userId, boost::json::serialize(ids)})) {
      // Subtasks that are not shared are filed under calendar_id, which is compared with the
      // occurrence id further down. Those of occurrences outside this result are loaded too, but
      // no item picks them up.
      if (r.text(3) == "SHARED") bySchedule[r.text(1)].push_back(subtaskJson(r));
      else byOccurrence[r.text(2)].push_back(subtaskJson(r));
    }
  }
  // A series with 40 occurrences in the result has its JSON parsed once, not 40 times.
  std::unordered_map<std::string, boost::json::object> docs;
  for (auto& r : rows) {
    const std::string scheduleId = r.text(1);
    auto docIt = docs.find(scheduleId);
    if (docIt == docs.end()) docIt = docs.emplace(scheduleId, boost::json::parse(r.text(12)).as_object()).first;
    const boost::json::object& doc = docIt->second;
    boost::json::object item;
    // The column numbers follow kOccurrenceColumns; a column added in its middle shifts those
    // after it.
    item["id"] = r.text(0);
    item["schedule_id"] = scheduleId;
    item["start_time"] = r.text(2);
    item["end_time"] = r.text(3);
    item["completed"] = r.flag(4);
    item["percentage"] = r.text(5);  // a text of percent, as the app reads it
    item["pinned"] = r.flag(6);
    item["user_id"] = r.text(14);
    item["subject_id"] = r.text(13);
    item["entity_type"] = doc.at("entity_type");
    item["type"] = doc.at("type");
    item["academic"] = doc.at("academic");
    // Works on a copy, since the parsed document is shared by later rows of the series. The
    // occurrence's own keys win: a series with title "Maths" and room "1", and an occurrence with
    // room "2", give "Maths" in room "2".
    boost::json::object meta = doc.at("meta_data").as_object();
    if (!r.isNull(7)) {
      const boost::json::value own = boost::json::parse(r.text(7));
      for (auto& [k, v] : own.as_object()) meta[k] = v;
    }
    item["meta_data"] = std::move(meta);
    // An entry without a known subject still gets a subject object, with empty texts, so the shape
    // stays the same.
    auto subject = subjects.find(r.text(13));
    item["subject"] = subject != subjects.end() ? subject->second
                                                : boost::json::object{{"name", ""}, {"color", ""}, {"photo", ""}};
    item["dueTasks"] = 0;
    // These two keys are always sent, as an empty array when the definition has none, while the
    // optional keys after them are left out.
    for (const char* key : {"days", "rotational_data"})
      item[key] = doc.contains(key) ? doc.at(key) : boost::json::array{};
    for (const char* key : {"reoccurance_start", "reoccurance_end", "day_type", "rotation_type", "academic_year_id",
                            "term_id"})
      if (doc.contains(key)) item[key] = doc.at(key);
    // A task occurrence is due at its own moment (its start), which an occurrence edit may have
    // moved; the series' due date names only the first one.
    if (doc.contains("due_date")) item["due_date"] = doc.at("entity_type") == "TASK" ? item["start_time"] : doc.at("due_date");
    if (doc.contains("month_day")) item["month_day"] = doc.at("month_day");
    if (doc.contains("parent_metadata")) item["parent_metadata"] = doc.at("parent_metadata");
    if (!r.isNull(8)) item["lettered_day"] = r.text(8);
    if (!r.isNull(9)) item["lettered_week"] = r.text(9);
    item["is_reoccuring"] = doc.at("is_reoccuring");
    item["task_has_time"] = doc.at("task_has_time");
    item["createdAt"] = utcIso(r.integer(10));
    item["updatedAt"] = utcIso(r.integer(11));
    // Shared subtasks come first and then the occurrence's own; the two lists are not merged by
    // date.
    boost::json::array subtasks;
    for (auto& st : bySchedule[scheduleId]) subtasks.push_back(st);
    for (auto& st : byOccurrence[r.text(0)]) subtasks.push_back(st);
    item["userSubTasks"] = std::move(subtasks);
    // The series definition, as the app reads it under "userSchedule".
    boost::json::object parent{{"id", scheduleId}, {"schedule_id", scheduleId}, {"entity_type", doc.at("entity_type")},
                               {"type", doc.at("type")}, {"is_reoccuring", doc.at("is_reoccuring")},
                               {"meta_data", doc.at("meta_data")}, {"percentage", "0"}};
    // The times here are those of the definition, so they can differ from the item's own start and
    // end.
    for (const char* key : {"start_time", "end_time", "due_date", "reoccurance_start", "reoccurance_end", "day_type",
                            "rotation_type", "academic_year_id", "term_id", "month_day"})
      if (doc.contains(key)) parent[key] = doc.at(key);
    // The repetition rule lives on the series: an editor of the whole series reads its weekdays,
    // month day and slots from here.
    for (const char* key : {"days", "rotational_data"})
      parent[key] = doc.contains(key) ? doc.at(key) : boost::json::array{};
    parent["academic"] = doc.at("academic");
    parent["task_has_time"] = doc.at("task_has_time");
    parent["subject_id"] = r.text(13);
    item["userSchedule"] = std::move(parent);
    out.push_back(std::move(item));
  }
  return out;
}

// An unknown id, another user's id and a deleted occurrence all give nullopt.
std::optional<boost::json::object> ScheduleStore::item(const std::string& userId, const std::string& occurrenceId) {
  auto list = items(userId, "AND o.id = ?", {occurrenceId});
  if (list.empty()) return std::nullopt;
  return list.front().as_object();
}

// The earliest occurrence that is not deleted, with the id breaking ties. The limit travels at the
// end of the order text, which items places last in the statement.
std::optional<boost::json::object> ScheduleStore::firstItem(const std::string& userId, const std::string& scheduleId) {
  auto list = items(userId, "AND o.schedule_id = ?", {scheduleId}, "o.start_time, o.id LIMIT 1");
  if (list.empty()) return std::nullopt;
  return list.front().as_object();
}

}  // namespace plannora
