// Subtasks: small steps of a task, either of one occurrence ("OWNED") or of every occurrence
// of the series ("SHARED"). Created under a task occurrence, changed and deleted by their id.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"
#include "backend/accounts/secrets.h"

namespace plannora {

namespace {

// subtaskAnswerJson reads these by position, so a column added or moved here must be matched
// there. The COALESCE gives a series without a subject an empty "subject_id" instead of NULL.
constexpr const char* kSubtaskColumns =
    "t.id, t.schedule_id, t.calendar_id, t.type, t.title, t.due_date, t.percentage, t.completed, t.user_id, "
    "COALESCE(s.subject_id, '')";

// A subtask has one moment in time, its due date, which fills "notification_time", "start_time"
// and "end_time" alike.
boost::json::object subtaskAnswerJson(const SqlRow& r) {
  const std::string due = r.text(5);
  return {{"id", r.text(0)},          {"schedule_id", r.text(1)}, {"calendar_id", r.text(2)},
          {"percentage", r.text(6)},  {"completed", r.flag(7)},   {"notification_time", due},
          {"type", r.text(3)},        {"title", r.text(4)},       {"start_time", due},
          {"end_time", due},          {"user_id", r.text(8)},     {"subject_id", r.text(9)}};
}

// The join supplies the subject, which is kept on the series and not on the subtask. Another
// user's subtask is reported as not found.
boost::json::object loadSubtask(Database& db, const std::string& userId, const std::string& id) {
  auto row = db.queryOne(std::string("SELECT ") + kSubtaskColumns +
                             " FROM subtasks t JOIN schedules s ON s.id = t.schedule_id WHERE t.id = ? AND t.user_id = ?",
                         {id, userId});
  if (!row) throw notFound("Subtask not found");
  return subtaskAnswerJson(*row);
}

// The fields of a create or update body, checked before anything is written.
struct SubtaskBody {
  std::string title, dueDate, percentage, type;
  bool completed = false;
};

// Create and update share this reader, so an update also needs "title" and "due_date". The zone is
// handed to the date parser, and the parsed value's ISO form is what gets stored, not the client's
// text.
SubtaskBody readBody(const std::string& text, const std::string& zone) {
  auto body = parseJsonObject(text);
  SubtaskBody out;
  out.title = requireString(body, "title", 500);
  auto due = parseLocalDateTime(requireString(body, "due_date", 40), zone);
  if (!due) throw badRequest("\"due_date\" must be an ISO-8601 date-time");
  out.dueDate = due->toIso();
  out.percentage = optString(body, "percentage", 8).value_or("0");
  // Has to come before the number check: strtod reads nothing from an empty text and leaves the
  // end pointer on the terminator, which would pass as 0.
  if (out.percentage.empty()) out.percentage = "0";
  char* end = nullptr;
  // The end pointer must reach the end of the text: "12.5" passes, while "50%" stops at the
  // percent sign and is refused. The value is used for this check alone; the text itself is
  // stored.
  const double value = std::strtod(out.percentage.c_str(), &end);
  if (*end != '\0' || value < 0 || value > 100)
    throw badRequest("\"percentage\" must be a number from 0 to 100 as text");
  out.type = optString(body, "type", 10).value_or("");
  if (out.type.empty()) out.type = "OWNED";  // no choice made: this occurrence only
  if (out.type != "OWNED" && out.type != "SHARED") throw badRequest("\"type\" must be OWNED or SHARED");
  out.completed = optBool(body, "completed").value_or(false);
  return out;
}

}  // namespace

void registerSubtaskRoutes(Router& r, BackendServices& s) {
  // Create under a task occurrence (the path names the occurrence).
  r.post(R"(/sub-task/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string occurrenceId = req.matches[1];
    const SubtaskBody body = readBody(req.body, ctx.timeZone);
    // Finds the series the occurrence belongs to, while making sure that it is the caller's, is a
    // task and has not been deleted.
    auto task = s.db.queryOne("SELECT schedule_id FROM occurrences WHERE id = ? AND user_id = ? AND deleted = 0 "
                              "AND entity_type = 'TASK'",
                              {occurrenceId, ctx.userId});
    if (!task) throw notFound("Task not found");
    const std::string id = newId();
    // calendar_id records the occurrence the subtask was created under, for SHARED subtasks too;
    // the type column tells the two kinds apart.
    s.db.exec("INSERT INTO subtasks(id, user_id, schedule_id, calendar_id, type, title, due_date, percentage, "
              "completed, created_at) VALUES (?,?,?,?,?,?,?,?,?,?)",
              {id, ctx.userId, task->text(0), occurrenceId, body.type, body.title, body.dueDate, body.percentage,
               std::int64_t{body.completed}, ctx.nowMicros});
    return Reply{201, loadSubtask(s.db, ctx.userId, id), "Subtask created"};
  });

  // Update by subtask id. The type is fixed at creation: a subtask never moves between one
  // occurrence and the whole series.
  r.patch(R"(/sub-task/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    const SubtaskBody body = readBody(req.body, ctx.timeZone);
    // The WHERE clause doubles as the ownership check, and a count of 0 rows means not found.
    // Every listed column is overwritten, so leaving out "percentage" or "completed" resets it to
    // "0" or false. A "type" in the body is checked but not stored.
    if (s.db.exec("UPDATE subtasks SET title = ?, due_date = ?, percentage = ?, completed = ? WHERE id = ? AND user_id = ?",
                  {body.title, body.dueDate, body.percentage, std::int64_t{body.completed}, id, ctx.userId}) == 0)
      throw notFound("Subtask not found");
    return Reply{200, loadSubtask(s.db, ctx.userId, id), "Subtask updated"};
  });

  r.del(R"(/sub-task/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    // Loaded first because the answer carries the deleted subtask, and to stop with "not found"
    // before the delete.
    auto data = loadSubtask(s.db, ctx.userId, id);
    s.db.exec("DELETE FROM subtasks WHERE id = ? AND user_id = ?", {id, ctx.userId});
    return Reply{200, data, "Subtask deleted"};
  });
}

}  // namespace plannora
