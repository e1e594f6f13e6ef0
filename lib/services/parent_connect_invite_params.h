#pragma once
// ParentConnectInviteParams: a family-connect invitation to act on, named one way: a join code,
// an invitation link's token or a listed invitation's id. A link that arrives while nobody is
// signed in is kept as the pending invitation and taken again right after the next sign-in.
// A code or a token lets whoever holds it connect, so the pending one is kept in the keychain,
// not among the plain preferences.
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
  // Exactly one key: "code" when there is a code, else "invitation_token" when there is a
  // token, else "invitation_id" (even when empty). The body of resolve, accept and decline.
  boost::json::object toJson() const;
  bool isEmpty() const { return code.empty() && invitationToken.empty() && invitationId.empty(); }

  // Stores it as the pending invitation (replacing an earlier one).
  void saveAsPending(ISharedPreferenceService& preferences) const;
  // The pending invitation, cleared as it is taken (before it is read); none when none is
  // stored, the stored text cannot be read or names nothing. A store failure is logged and
  // counts as none.
  static std::optional<ParentConnectInviteParams> takePending(ISharedPreferenceService& preferences);

  bool operator==(const ParentConnectInviteParams&) const = default;
};

}  // namespace plannora
