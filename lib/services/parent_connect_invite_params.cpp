#include "lib/services/parent_connect_invite_params.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace plannora {

namespace {

std::string textAt(const boost::json::object& json, const char* key) {
  const auto* value = json.if_contains(key);
  return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

}  // namespace

ParentConnectInviteParams ParentConnectInviteParams::fromJson(const boost::json::object& json) {
  return {textAt(json, "code"), textAt(json, "invitation_token"), textAt(json, "invitation_id")};
}

boost::json::object ParentConnectInviteParams::toJson() const {
  return {{"code", code}, {"invitation_token", invitationToken}, {"invitation_id", invitationId}};
}

void ParentConnectInviteParams::saveAsPending(ISharedPreferenceService& preferences) const {
  preferences.setPendingParentInvite(boost::json::serialize(toJson()));
}

std::optional<ParentConnectInviteParams> ParentConnectInviteParams::takePending(
    ISharedPreferenceService& preferences) {
  auto stored = preferences.getPendingParentInvite();
  if (!stored) return std::nullopt;
  preferences.clearPendingParentInvite();
  boost::system::error_code error;
  auto json = boost::json::parse(*stored, error);
  if (error || !json.is_object()) return std::nullopt;
  return fromJson(json.as_object());
}

}  // namespace plannora
