// A parent marks or unmarks one of a linked student's entries for follow-up
// (POST /parent/follow-up {"calendar_id", "follow_up"}), saves the entry's follow-up flag and
// private note at once (PATCH /parent/<entry id>/parent-metadata {"parent_metadata":
// {"follow_up", "note", "name", "email"}}) and reads how many marked entries are still open
// (GET /parent/follow-up/count). An entry of a student who is not linked to the caller, and an
// unknown entry id, are refused alike (403): nobody learns about other families' entries.
// The note is the parent's own: it is kept apart from the entry and never reaches the student.
#include "backend/store/database.h"
#include "backend/http/json_body.h"
#include "backend/parent/parent_access.h"
#include "backend/parent/parent_connect.h"
#include "backend/parent/parent_entries.h"
#include "backend/parent/parent_follow_ups.h"
#include "backend/store/server_clock.h"

namespace plannora {

std::int64_t openFollowUpCount(Database& db, const std::string& parentId) {
  auto row = db.queryOne(
      "SELECT COUNT(*) FROM parent_follow_ups f JOIN occurrences o ON o.id = f.occurrence_id "
      "JOIN parent_links l ON l.parent_id = f.parent_id AND l.student_id = o.user_id "
      "WHERE f.parent_id = ? AND o.completed = 0 AND o.deleted = 0",
      {parentId});
  return row ? row->integer(0) : 0;
}

namespace {

constexpr std::size_t kMaxNoteLength = 2000;

void setFollowUp(BackendServices& s, const std::string& parentId, const std::string& entryId, bool on) {
  if (on) {
    s.db.exec("INSERT OR IGNORE INTO parent_follow_ups(parent_id, occurrence_id, created_at) VALUES (?,?,?)",
              {parentId, entryId, s.clock.nowMicros()});
  } else {
    s.db.exec("DELETE FROM parent_follow_ups WHERE parent_id = ? AND occurrence_id = ?", {parentId, entryId});
  }
}

}  // namespace

void registerParentFollowUpRoutes(Router& r, BackendServices& s) {
  r.patch(R"(/parent/([^/]+)/parent-metadata)", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    const std::string entryId = req.matches[1];
    requireLinkedEntry(s.db, me.id, entryId);
    const boost::json::object body = parseJsonObject(req.body);
    const boost::json::object* metadata = optObject(body, "parent_metadata");
    if (!metadata) throw badRequest("\"parent_metadata\" is required");
    // A null follow_up leaves the flag as it is; a null note clears the note.
    const std::optional<bool> followUp = optBool(*metadata, "follow_up");
    const std::string note = optString(*metadata, "note", kMaxNoteLength).value_or("");
    const std::string name = optString(*metadata, "name", 200).value_or("");
    const std::string email = optString(*metadata, "email", 320).value_or("");
    s.db.transaction([&] {
      if (followUp) setFollowUp(s, me.id, entryId, *followUp);
      s.db.exec("INSERT INTO parent_entry_notes(parent_id, occurrence_id, note, name, email, updated_at) "
                "VALUES (?,?,?,?,?,?) ON CONFLICT(parent_id, occurrence_id) DO UPDATE SET note = excluded.note, "
                "name = excluded.name, email = excluded.email, updated_at = excluded.updated_at",
                {me.id, entryId, note, name, email, s.clock.nowMicros()});
    });
    const bool flagged = s.db.queryOne("SELECT 1 FROM parent_follow_ups WHERE parent_id = ? AND occurrence_id = ?",
                                       {me.id, entryId}).has_value();
    return Reply{200,
                 boost::json::object{{"calendar_id", entryId},
                                     {"parent_metadata", {{"follow_up", flagged}, {"note", note}, {"name", name},
                                                          {"email", email}}}},
                 "Parent metadata updated"};
  });

  r.post("/parent/follow-up", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    const boost::json::object body = parseJsonObject(req.body);
    const std::string entryId = requireString(body, "calendar_id", 64);
    const std::optional<bool> followUp = optBool(body, "follow_up");
    if (!followUp) throw badRequest("\"follow_up\" is required");
    requireLinkedEntry(s.db, me.id, entryId);
    setFollowUp(s, me.id, entryId, *followUp);
    return Reply{200, boost::json::object{{"calendar_id", entryId}, {"follow_up", *followUp}}, "Follow-up updated"};
  });

  r.get("/parent/follow-up/count", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    return Reply{200, boost::json::object{{"count", openFollowUpCount(s.db, me.id)}}, "Success"};
  });
}

}  // namespace plannora
