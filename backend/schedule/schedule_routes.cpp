// Creating, changing and deleting entries of every kind: POST /user-schedule, the whole
// series under /user-schedule/{scheduleId}, one occurrence under /user-calendar/{occurrenceId}.
// Exams and holidays happen once, so changing their occurrence changes the entry.
// A parent creates in a linked student's planner with POST /user-schedule?child_id=<student>.
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/parent/parent_access.h"
#include "backend/parent/parent_connect.h"
#include "backend/schedule/schedule_definition.h"
#include "backend/store/schedule_store.h"

namespace plannora {

namespace {

// A series update: the stored definition with the body's keys laid over it, checked again.
boost::json::object mergedDefinition(const boost::json::object& stored, const boost::json::object& body) {
  boost::json::object merged = stored;
  for (auto& [k, v] : body) {
    if (v.is_null() || k == "id") continue;
    if (k == "meta_data" && v.is_object() && stored.contains("meta_data")) {
      boost::json::object meta = stored.at("meta_data").as_object();
      for (auto& [mk, mv] : v.as_object()) meta[mk] = mv;
      merged[k] = std::move(meta);
    } else {
      merged[k] = v;
    }
  }
  return merged;
}

// A change to an entry keeps the parent the server named when it was added; a body cannot
// name one.
void keepWhoAdded(const boost::json::object& stored, boost::json::object& doc) {
  if (const auto* added = stored.if_contains("parent_metadata")) doc["parent_metadata"] = *added;
}

// A plain decimal text from 0 to 100 ("50", "37.5"). strtod alone would also take "nan", "inf",
// hexadecimal and leading spaces, which the app cannot read back as progress.
bool isPercentText(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  return error == std::errc() && stop == end && std::isfinite(value) && value >= 0 && value <= 100;
}

// Applies a one-occurrence change: own times, meta data, progress and pin.
void updateOccurrence(BackendServices& s, const RequestContext& ctx, const std::string& occurrenceId,
                      const boost::json::object& body) {
  auto row = s.db.queryOne("SELECT start_time, end_time, meta_json FROM occurrences WHERE id = ? AND user_id = ? AND deleted = 0",
                           {occurrenceId, ctx.userId});
  if (!row) throw notFound("Entry not found");
  std::string start = row->text(0), end = row->text(1);
  auto readTime = [&](const char* key, std::string& out) {
    if (auto text = optString(body, key, 64); text && !text->empty()) {
      auto t = parseLocalDateTime(*text, ctx.timeZone);
      if (!t) throw badRequest(std::string("\"") + key + "\" must be an ISO-8601 date-time");
      out = t->toIso();
    }
  };
  readTime("start_time", start);
  readTime("end_time", end);
  if (auto due = optString(body, "due_date", 64); due && !due->empty()) {
    readTime("due_date", start);
    end = start;
  }
  if (end < start) throw badRequest("\"end_time\" must not be before \"start_time\"");
  boost::json::object meta = row->isNull(2) ? boost::json::object{} : boost::json::parse(row->text(2)).as_object();
  if (auto* m = optObject(body, "meta_data"))
    for (auto& [k, v] : normaliseMetaData(*m)) meta[k] = v;
  auto percentage = optString(body, "percentage", 8);
  if (percentage && !isPercentText(*percentage))
    throw badRequest("\"percentage\" must be a number from 0 to 100 as text");
  auto pinned = optBool(body, "pinned");
  auto completed = optBool(body, "completed");
  s.db.transaction([&] {
    s.db.exec("UPDATE occurrences SET start_time = ?, end_time = ?, meta_json = ?, detached = 1, updated_at = ? "
              "WHERE id = ? AND user_id = ?",
              {start, end, meta.empty() ? SqlValue(nullptr) : SqlValue(boost::json::serialize(meta)), ctx.nowMicros,
               occurrenceId, ctx.userId});
    if (percentage)
      s.db.exec("UPDATE occurrences SET percentage = ? WHERE id = ? AND user_id = ?", {*percentage, occurrenceId, ctx.userId});
    if (pinned)
      s.db.exec("UPDATE occurrences SET pinned = ? WHERE id = ? AND user_id = ?", {std::int64_t{*pinned}, occurrenceId, ctx.userId});
    if (completed)
      s.db.exec("UPDATE occurrences SET completed = ? WHERE id = ? AND user_id = ?",
                {std::int64_t{*completed}, occurrenceId, ctx.userId});
  });
}

}  // namespace

void registerScheduleRoutes(Router& r, BackendServices& s) {
  r.post("/user-schedule", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string owner = plannerOwner(s.db, ctx, req);
    auto doc = normaliseDefinition(parseJsonObject(req.body), s.db, owner, ctx.timeZone);
    if (owner != ctx.userId) {
      // The student's entry names the parent who added it as the parent's account says, not
      // as the body claims, so nobody can add in another parent's name.
      const ConnectUser parent = loadConnectUser(s.db, ctx.userId);
      doc["parent_metadata"] = boost::json::object{{"name", parent.name()}, {"email", parent.email}};
    }
    ScheduleStore store(s.db);
    const std::string id = store.create(owner, doc, ctx.nowMicros);
    auto item = store.firstItem(owner, id);
    boost::json::value data = item ? boost::json::value(*item) : boost::json::value(boost::json::object{{"id", id}, {"schedule_id", id}});
    return Reply{201, data, "Entry created"};
  });

  r.patch(R"(/user-schedule/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    auto body = parseJsonObject(req.body);
    ScheduleStore store(s.db);
    auto stored = store.definition(ctx.userId, id);
    if (!stored) throw notFound("Entry not found");
    auto doc = normaliseDefinition(mergedDefinition(*stored, body), s.db, ctx.userId, ctx.timeZone);
    keepWhoAdded(*stored, doc);
    store.replaceDefinition(ctx.userId, id, doc, ctx.nowMicros);
    auto item = store.firstItem(ctx.userId, id);
    return Reply{200, item ? boost::json::value(*item) : boost::json::value(boost::json::object{{"id", id}}), "Entry updated"};
  });

  r.del(R"(/user-schedule/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    if (!ScheduleStore(s.db).removeSchedule(ctx.userId, id)) throw notFound("Entry not found");
    return Reply{200, true, "Entry deleted"};
  });

  r.patch(R"(/user-calendar/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    auto body = parseJsonObject(req.body);
    ScheduleStore store(s.db);
    auto row = s.db.queryOne("SELECT schedule_id FROM occurrences WHERE id = ? AND user_id = ? AND deleted = 0", {id, ctx.userId});
    if (!row) throw notFound("Entry not found");
    const std::string scheduleId = row->text(0);
    auto stored = store.definition(ctx.userId, scheduleId);
    if (!stored) throw notFound("Entry not found");
    if (!isRepeating(*stored)) {
      // A one-off entry: the occurrence is the entry.
      boost::json::object merged = mergedDefinition(*stored, body);
      if (stored->contains("due_date") && body.contains("start_time") && !body.contains("due_date"))
        merged["due_date"] = merged["start_time"];
      auto doc = normaliseDefinition(merged, s.db, ctx.userId, ctx.timeZone);
      keepWhoAdded(*stored, doc);
      updateOccurrence(s, ctx, id, boost::json::object{{"percentage", body.contains("percentage") ? body.at("percentage") : nullptr},
                                                        {"pinned", body.contains("pinned") ? body.at("pinned") : nullptr},
                                                        {"completed", body.contains("completed") ? body.at("completed") : nullptr}});
      store.replaceDefinition(ctx.userId, scheduleId, doc, ctx.nowMicros);
      s.db.exec("UPDATE occurrences SET detached = 0 WHERE id = ? AND user_id = ?", {id, ctx.userId});
    } else {
      updateOccurrence(s, ctx, id, body);
    }
    auto item = store.item(ctx.userId, id);
    return Reply{200, item ? boost::json::value(*item) : boost::json::value(boost::json::object{{"id", id}}), "Entry updated"};
  });

  r.del(R"(/user-calendar/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    ScheduleStore store(s.db);
    auto row = s.db.queryOne("SELECT schedule_id FROM occurrences WHERE id = ? AND user_id = ? AND deleted = 0", {id, ctx.userId});
    if (!row) throw notFound("Entry not found");
    auto stored = store.definition(ctx.userId, row->text(0));
    if (stored && !isRepeating(*stored)) {
      store.removeSchedule(ctx.userId, row->text(0));
    } else {
      // Kept as a tombstone so re-expanding the series does not bring it back.
      s.db.exec("UPDATE occurrences SET deleted = 1, updated_at = ? WHERE id = ? AND user_id = ?", {ctx.nowMicros, id, ctx.userId});
    }
    return Reply{200, true, "Entry deleted"};
  });
}

}  // namespace plannora
