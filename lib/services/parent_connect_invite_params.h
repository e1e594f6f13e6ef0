#pragma once
// ParentConnectInviteParams: a family-connect invitation to act on: a join code or an
// invitation token (and id). A link that arrives while nobody is signed in is kept as the
// pending invitation and taken again right after the next sign-in.
//
//   ParentConnectInviteParams{.code = "K7Q2"}.saveAsPending(*preferences);
//   if (auto invite = ParentConnectInviteParams::takePending(*preferences)) open(*invite);
//
// Lifetime: a plain value. Threading: UI loop (the preference service's thread).
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "lib/services/shared_preference_service.h"

namespace plannora {

struct ParentConnectInviteParams {
  std::string code;
  std::string invitationToken;
  std::string invitationId;

  // Keys "code", "invitation_token", "invitation_id"; absent or not a text: empty.
  static ParentConnectInviteParams fromJson(const boost::json::object& json);
  boost::json::object toJson() const;
  bool isEmpty() const { return code.empty() && invitationToken.empty() && invitationId.empty(); }

  // Stores it as the pending invitation (replacing an earlier one).
  void saveAsPending(ISharedPreferenceService& preferences) const;
  // The pending invitation, cleared as it is taken; none when none is stored or the stored text
  // cannot be read.
  static std::optional<ParentConnectInviteParams> takePending(ISharedPreferenceService& preferences);

  bool operator==(const ParentConnectInviteParams&) const = default;
};

}  // namespace plannora
