// A parent marks or unmarks one of a linked student's entries for follow-up
// (POST /parent/follow-up {"calendar_id", "follow_up"}) and reads how many marked entries are
// still open (GET /parent/follow-up/count). An entry of a student who is not linked to the
// caller is answered as unknown: nobody learns about other families' entries.
#include "backend/database.h"
#include "backend/json_body.h"
#include "backend/parent_connect.h"
#include "backend/parent_follow_ups.h"
#include "backend/server_clock.h"

namespace plannora {

std::int64_t openFollowUpCount(Database& db, const std::string& parentId) {
  auto row = db.queryOne(
      "SELECT COUNT(*) FROM parent_follow_ups f JOIN occurrences o ON o.id = f.occurrence_id "
      "JOIN parent_links l ON l.parent_id = f.parent_id AND l.student_id = o.user_id "
      "WHERE f.parent_id = ? AND o.completed = 0 AND o.deleted = 0",
      {parentId});
  return row ? row->integer(0) : 0;
}

void registerParentFollowUpRoutes(Router& r, BackendServices& s) {
  r.post("/parent/follow-up", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    const boost::json::object body = parseJsonObject(req.body);
    const std::string entryId = requireString(body, "calendar_id", 64);
    const std::optional<bool> followUp = optBool(body, "follow_up");
    if (!followUp) throw badRequest("\"follow_up\" is required");
    auto owner = s.db.queryOne("SELECT user_id FROM occurrences WHERE id = ? AND deleted = 0", {entryId});
    if (!owner || !isLinked(s.db, me.id, owner->text(0))) throw notFound("Entry not found");
    if (*followUp) {
      s.db.exec("INSERT OR IGNORE INTO parent_follow_ups(parent_id, occurrence_id, created_at) VALUES (?,?,?)",
                {me.id, entryId, s.clock.nowMicros()});
    } else {
      s.db.exec("DELETE FROM parent_follow_ups WHERE parent_id = ? AND occurrence_id = ?", {me.id, entryId});
    }
    return Reply{200, boost::json::object{{"calendar_id", entryId}, {"follow_up", *followUp}}, "Follow-up updated"};
  });

  r.get("/parent/follow-up/count", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    return Reply{200, boost::json::object{{"count", openFollowUpCount(s.db, me.id)}}, "Success"};
  });
}

}  // namespace plannora
