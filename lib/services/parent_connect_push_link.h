#pragma once
// What a family-connect push may open, and the product's web address.
//
// A push is outside input: whoever can get a message to the device chooses its "deep_link".
// Only an invitation push may open a link, and only a family-connect invitation link
// ("parent_connect_code" or "parent_connect_invite" with a token) on the app's own web address
// with its query in the fragment; any other link (a password reset, an e-mail verification, a
// sign-up, another host, the custom scheme) is ignored, so a push can never start another flow.
//
//   if (auto link = parentInviteLinkFromPush(payload)) deepLinks->setValue(*link);
//
// Threading: any.
#include <optional>
#include <string_view>

#include <boost/json/object.hpp>

#include "lib/model/records/deep_link_data.h"

namespace plannora {

// The product's web app; links into the app are this address with a "#/?type=..." fragment.
inline constexpr std::string_view kWebAppAddress = "https://plannora.app/";

// The invitation link a push carries, or none (see above).
std::optional<DeepLinkData> parentInviteLinkFromPush(const boost::json::object& payload);

}  // namespace plannora
