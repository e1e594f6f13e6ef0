/*
 * Builds the objects sent with parent-portal requests and reads the envelopes that come back.
 * boost::json::object keeps insertion order, so the order of the assignments in each toJson is the
 * order of the encoded keys; moving a line changes the text sent.
 */
#include "lib/model/parent/parent_request_params.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

const ParentChildrenData ParentChildrenData::empty{};
const VerifyChildOTPResponse VerifyChildOTPResponse::empty{};

namespace {
// Treats an absent id and an empty one alike, so callers may pass either to mean no particular
// child.
bool present(const std::optional<std::string>& s) { return s && !s->empty(); }
}  // namespace

boost::json::object GetCalendarParams::toJson() const {
  boost::json::object out;
  out["start_date"] = startDate;
  out["end_date"] = endDate;
  // An empty list leaves the key out instead of sending an empty array; a single id still goes out
  // as an array of one.
  if (!childIds.empty()) {
    boost::json::array ids;
    for (const auto& id : childIds) ids.emplace_back(id);
    out["child_id"] = std::move(ids);
  }
  return out;
}

boost::json::object GetDashboardParams::toJson() const {
  boost::json::object out;
  out["timeline"] = timeline;
  if (present(childId)) out["child_id"] = *childId;
  return out;
}

boost::json::object GetFollowUpsParams::toJson() const {
  boost::json::object out;
  if (present(childId)) out["child_id"] = *childId;
  // "all" is expressed by leaving the filter out.
  if (filter != FilterOption::all) out["filter"] = wireString(filter);
  return out;
}

boost::json::object GetParentScheduleParams::toJson() const {
  boost::json::object out;
  if (present(childId)) out["child_id"] = *childId;
  out["date"] = date;
  return out;
}

boost::json::object InviteChildParams::toJson() const {
  // The return type is an object, so each inner brace pair is read as a key and its value, not as
  // an array.
  return {{"email", email}, {"name", name}};
}

boost::json::object VerifyChildOTPParams::toJson() const {
  return {{"email", email}, {"name", name}, {"otp", otp}};
}

boost::json::object SetFollowUpParams::toJson() const {
  return {{"calendar_id", calendarId}, {"follow_up", followUp}};
}

boost::json::object UpdateParentMetadataParams::toJson() const {
  boost::json::object meta;
  meta["follow_up"] = followUp;
  // Written even when empty, unlike name and email below, so an emptied note still reaches the
  // server.
  meta["note"] = note;
  if (!name.empty()) meta["name"] = name;
  if (!email.empty()) meta["email"] = email;
  boost::json::object out;
  out["parent_metadata"] = std::move(meta);
  return out;
}

ParentChildrenData ParentChildrenData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Filled by position, so the order has to follow the member order in the header.
  return {model::flag(obj, "success"), model::text(obj, "path"), model::int32(obj, "statusCode"),
          model::recordList<Children>(obj, "data")};
}

InviteChildResponseModel InviteChildResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::flag(obj, "success"), model::text(obj, "path"), model::int32(obj, "statusCode")};
}

VerifyChildOTPResponse VerifyChildOTPResponse::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // The trailing braces give a default child, which stays in place when the answer has no "data"
  // object.
  VerifyChildOTPResponse r{model::flag(obj, "success"), model::text(obj, "path"), model::int32(obj, "statusCode"), {}};
  if (const auto* data = json::optObject(obj, "data")) r.data = Children::fromJson(*data);
  return r;
}

}  // namespace plannora
