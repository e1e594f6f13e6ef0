/*
 * Reads invitations, join codes and polling answers, and works out how long a code has left. The
 * lifetime rests on localExpiresAt: fromJson settles it once, and remaining and timeUntilRefresh
 * measure from it. toJson writes a form that the same fromJson reads back without moving that
 * expiry.
 */
#include "lib/model/parent/parent_join_code.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

namespace {

// Throws JsonTypeError both for a missing date and for text that does not parse, naming the key,
// so a record without its required dates is not built.
DateTime requiredDate(const boost::json::object& obj, std::string_view key) {
  auto text = json::optString(obj, key);
  if (!text) throw JsonTypeError("JSON key \"" + std::string(key) + "\": a date-time is required");
  auto parsed = DateTime::tryParse(*text);
  if (!parsed) throw JsonTypeError("JSON key \"" + std::string(key) + "\": not an ISO-8601 date-time");
  return *parsed;
}

}  // namespace

ParentInvitation ParentInvitation::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ParentInvitation p;
  p.id = model::text(obj, "id");
  p.email = model::text(obj, "email");
  p.name = model::text(obj, "name");
  p.status = model::text(obj, "status");
  p.expiresAt = requiredDate(obj, "expires_at");
  p.resendAvailableInSeconds = model::int32(obj, "resend_available_in_seconds");
  p.createdAt = requiredDate(obj, "created_at");
  return p;
}

ParentJoinCode ParentJoinCode::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ParentJoinCode c;
  c.id = model::text(obj, "id");
  c.code = model::text(obj, "code");
  c.displayCode = model::text(obj, "display_code");
  c.joinUrl = model::text(obj, "join_url");
  c.qrPayload = model::text(obj, "qr_payload");
  c.status = model::text(obj, "status");
  c.expiresAt = requiredDate(obj, "expires_at");
  c.refreshBufferSeconds = model::int32(obj, "refresh_buffer_seconds", 30);
  const auto serverTime = json::optDateTime(obj, "server_time");
  // Checked first because the stored form has no server_time: without this branch a stored code
  // would fall through to the plain expires_at and lose its clock correction. An explicit null
  // counts as missing.
  if (obj.if_contains("local_expires_at") && !obj.at("local_expires_at").is_null()) {
    c.localExpiresAt = requiredDate(obj, "local_expires_at");
  } else if (serverTime) {
    // Needs expiresAt to be read already. With the device at 13:00, server_time 12:00 and
    // expires_at 12:10, the ten minutes left are added to the device time, giving 13:10.
    c.localExpiresAt = DateTime::now().add(c.expiresAt.difference(*serverTime));
  } else {
    // Without the server's time there is no clock offset to correct: the code lives until its
    // own expiry (taking "now" for the server time would expire it at once).
    c.localExpiresAt = c.expiresAt;
  }
  return c;
}

boost::json::object ParentJoinCode::toJson() const {
  // The local expiry is stored in place of server_time. Reading the same server_time again five
  // minutes later would grant the full ten minutes anew.
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("id", id)
      .put("code", code)
      .put("display_code", displayCode)
      .put("join_url", joinUrl)
      .put("qr_payload", qrPayload)
      .put("status", status)
      .put("expires_at", expiresAt.toIso8601String())
      .put("refresh_buffer_seconds", refreshBufferSeconds)
      .put("local_expires_at", localExpiresAt.toIso8601String());
  return w.take();
}

Duration ParentJoinCode::remaining(const DateTime& now) const { return localExpiresAt.difference(now); }

Duration ParentJoinCode::timeUntilRefresh(const DateTime& now) const {
  // With ten minutes left and a 30 second buffer this gives 9:30. It reaches zero while the code
  // still has 30 seconds to live, which leaves time to fetch the next one.
  return remaining(now) - std::chrono::seconds(refreshBufferSeconds);
}

ParentJoinCodeStatus ParentJoinCodeStatus::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ParentJoinCodeStatus s;
  s.id = model::text(obj, "id");
  s.stage = getParentJoinCodeStageFromString(model::text(obj, "stage"));
  // A missing "scan" or "student" reads as an empty object, so the scanned names come out empty
  // before anyone has scanned.
  const auto& scanStudent = model::objectOrEmpty(model::objectOrEmpty(obj, "scan"), "student");
  s.scannedFirstName = model::text(scanStudent, "first_name");
  s.scannedName = model::text(scanStudent, "name");
  // connectedChild is set only when both the connection and its student are present.
  if (const auto* connection = json::optObject(obj, "connection")) {
    if (const auto* student = json::optObject(*connection, "student")) {
      Children child;
      child.childId = model::text(*student, "id");
      child.childName = model::text(*student, "name");
      child.profilePicture = model::text(*student, "profile_picture");
      child.firstName = model::text(*student, "first_name");
      child.lastName = model::text(*student, "last_name");
      child.email = model::text(*student, "email");
      // The date comes from the connection, not the student: for a linked child, createdAt is the
      // time of linking.
      child.createdAt = model::text(*connection, "connected_at");
      s.connectedChild = std::move(child);
    }
  }
  return s;
}

}  // namespace plannora
