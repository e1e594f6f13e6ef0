#pragma once
// Family connect: how a parent account links to students. A parent shows a short-lived join
// code (or e-mails an invitation); the student resolves it, then accepts or declines; a link
// row joins the two accounts. Errors carry a machine-readable code and, for limits, the
// seconds until a retry makes sense (the {"error_code", "message", "retry_after_seconds"}
// shape), so the app can tell an expired code from a used one.
// Threading: the functions run inside the caller's request; writes go through transactions.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace plannora {

inline constexpr std::int64_t kJoinCodeLifetimeSeconds = 10 * 60;
inline constexpr std::int64_t kInvitationLifetimeSeconds = 7 * 24 * 3600;

inline ApiError connectError(int status, std::string code, std::string message, int retryAfterSeconds = 0) {
  return {status, std::move(message), std::move(code), retryAfterSeconds};
}

// The request body as a JSON object; a malformed one is a VALIDATION_ERROR.
boost::json::object parseConnectBody(const std::string& body, bool allowEmpty = false);

struct ConnectUser {
  std::string id, email, firstName, lastName, role;
  bool isGuest = false;
  std::string picture;
  std::string name() const { return lastName.empty() ? firstName : firstName + " " + lastName; }
};

ConnectUser loadConnectUser(Database& db, const std::string& userId);
// The caller, who must have an account with the given role ("PARENT" or "USER").
ConnectUser requireRole(Database& db, const RequestContext& ctx, const std::string& role);

// "j***@example.com": enough for a student to recognise a parent, not enough to harvest.
std::string maskEmail(const std::string& email);
// Whether the two accounts are linked (what connecting answers; who may read or write a
// student's data is parent_access.h's to say).
bool isLinked(Database& db, const std::string& parentId, const std::string& studentId);
// A student has one parent at a time: a link to any other parent while one stands is refused
// (409 FAMILY_SLOTS_FULL, naming the parent to remove first). Call inside the linking
// transaction, so two answers at once cannot both get through.
void requireNoOtherParent(Database& db, const std::string& studentId, const std::string& parentId);

// One parent as the student side lists it: {"invitation_id", "parent": {...}, "connected_at"}.
boost::json::object parentInviteJson(const ConnectUser& parent, const std::string& invitationId,
                                     const std::string& connectedAtIso);
// A student as the parent side shows it once connected.
boost::json::object studentJson(const ConnectUser& student);

// A linked student as the parent's student list shows it (GET /parent/children).
boost::json::object linkedChildJson(Database& db, const std::string& studentId, std::int64_t connectedAtMicros);

void registerParentInvitationRoutes(Router& router, BackendServices& services, PushRelay& relay);
void registerParentChildrenRoutes(Router& router, BackendServices& services);
void registerParentChildLinkRoutes(Router& router, BackendServices& services);
void registerParentFollowUpRoutes(Router& router, BackendServices& services);
void registerParentFollowUpListRoutes(Router& router, BackendServices& services);
void registerParentScheduleRoutes(Router& router, BackendServices& services);
void registerParentDashboardRoutes(Router& router, BackendServices& services);

}  // namespace plannora
