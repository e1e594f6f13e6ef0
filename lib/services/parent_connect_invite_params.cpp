#include "lib/services/parent_connect_invite_params.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "platform/core/log.h"

namespace plannora {

namespace {

std::string inviteField(const boost::json::object& json, const char* key) {
  const auto* value = json.if_contains(key);
  return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

}  // namespace

ParentConnectInviteParams ParentConnectInviteParams::fromJson(const boost::json::object& json) {
  return {inviteField(json, "code"), inviteField(json, "invitation_token"), inviteField(json, "invitation_id")};
}

boost::json::object ParentConnectInviteParams::toJson() const {
  // The service takes one way of naming the invitation; a second key would let it guess.
  if (!code.empty()) return {{"code", code}};
  if (!invitationToken.empty()) return {{"invitation_token", invitationToken}};
  return {{"invitation_id", invitationId}};
}

void ParentConnectInviteParams::saveAsPending(ISharedPreferenceService& preferences) const {
  try {
    preferences.setPendingParentInvite(boost::json::serialize(toJson()));
  } catch (const StorageError& error) {
    // The keychain is locked or broken: the link is lost, as a link tapped offline would be.
    log::warn("pending parent invitation not kept: {}", error.what());
  }
}

std::optional<ParentConnectInviteParams> ParentConnectInviteParams::takePending(
    ISharedPreferenceService& preferences) {
  std::optional<std::string> stored;
  try {
    stored = preferences.getPendingParentInvite();
    if (!stored || stored->empty()) return std::nullopt;
    // Removed before it is read, so a text that cannot be read is dropped with it.
    preferences.clearPendingParentInvite();
  } catch (const StorageError& error) {
    log::warn("pending parent invitation unreadable: {}", error.what());
    return std::nullopt;
  }
  boost::system::error_code error;
  auto json = boost::json::parse(*stored, error);
  if (error || !json.is_object()) return std::nullopt;
  auto params = fromJson(json.as_object());
  if (params.isEmpty()) return std::nullopt;
  return params;
}

}  // namespace plannora
