/*
 * Decides whether a push payload carries a link the app may open. The payload's type comes first,
 * then the link's shape, scheme and host, and only a link that passes is handed to the deep-link
 * parser, whose result must be an invitation with a token.
 */
#include "lib/services/parent_connect_push_link.h"

#include <boost/url/grammar/ci_string.hpp>
#include <boost/url/parse.hpp>

namespace plannora {

namespace {

// The view points into the payload's own string, so it must not outlive the payload.
std::string_view pushField(const boost::json::object& payload, std::string_view key) {
  const auto* value = payload.if_contains(key);
  return value && value->is_string() ? std::string_view(value->get_string()) : std::string_view();
}

// Hosts compare without regard to case; a port or user info rules the address out.
bool isOurWebAddress(const boost::urls::url_view& url) {
  auto own = boost::urls::parse_uri(kWebAppAddress);
  return url.scheme_id() == boost::urls::scheme::https && boost::urls::grammar::ci_is_equal(url.encoded_host(), own->encoded_host()) &&
         !url.has_port() && !url.has_userinfo();
}

}  // namespace

std::optional<DeepLinkData> parentInviteLinkFromPush(const boost::json::object& payload) {
  if (pushField(payload, "type") != "PARENT_CONNECT_INVITATION") return std::nullopt;
  const std::string_view text = pushField(payload, "deep_link");
  auto url = boost::urls::parse_uri(text);
  if (!url || !url->has_fragment() || url->encoded_fragment().empty() || !isOurWebAddress(*url)) return std::nullopt;
  DeepLinkData link = parseDeepLinkUri(text);
  const bool invitation =
      link.type == DeepLinkTypes::parentConnectCode || link.type == DeepLinkTypes::parentConnectInvite;
  if (!invitation || link.token.empty()) return std::nullopt;
  return link;
}

}  // namespace plannora
