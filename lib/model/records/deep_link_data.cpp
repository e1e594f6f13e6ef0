/*
 * Reduces link text to a DeepLinkData. parseDeepLinkUri picks one source for the parameters (the
 * custom scheme's query, the fragment, or the path with its query) and collects them in a map.
 * fromParameters then turns that map into the kind, token and id, and fromJson ends in the same
 * step, so both inputs share one rule for kinds.
 */
#include "lib/model/records/deep_link_data.h"

#include <cctype>

#include <boost/url/parse.hpp>

#include "lib/model/rules/string_extension.h"
#include "platform/core/ascii_text.h"

namespace plannora {

namespace {

std::string textOf(const std::map<std::string, std::string>& parameters, const std::string& key) {
  auto it = parameters.find(key);
  return it == parameters.end() ? std::string() : it->second;
}

}  // namespace

const DeepLinkData DeepLinkData::empty{};

DeepLinkTypes DeepLinkTypesFromString(std::string_view text) {
  return enumFromWire<DeepLinkTypes>(text).value_or(DeepLinkTypes::none);
}

std::string_view customSchemeName(DeepLinkCustomSchemes) { return "pnrprod"; }

DeepLinkData DeepLinkData::fromParameters(const std::map<std::string, std::string>& parameters) {
  return {DeepLinkTypesFromString(textOf(parameters, "type")), textOf(parameters, "token"), textOf(parameters, "id")};
}

DeepLinkData DeepLinkData::fromJson(const boost::json::object& json) {
  std::map<std::string, std::string> parameters;
  // A value that is not a text is skipped, so {"token":7} leaves the token empty and the other
  // keys are still read.
  for (const char* key : {"type", "token", "id"})
    if (const auto* v = json.if_contains(key); v && v->is_string()) parameters[key] = std::string(v->get_string());
  return fromParameters(parameters);
}

std::string DeepLinkData::describe() const {
  // An empty token prints as nothing, so the output still tells whether the link had one.
  return "DeepLinkData(type: " + std::string(wireString(type)) + ", token: " + (token.empty() ? "" : "***") +
         ", id: " + id + ")";
}

DeepLinkData parseDeepLinkUri(std::string_view uri) {
  auto parsed = boost::urls::parse_uri_reference(uri);
  if (!parsed) return DeepLinkData::empty;
  const boost::urls::url_view& u = *parsed;
  std::map<std::string, std::string> parameters;
  // Decoded query parameters; a later key overwrites an earlier one.
  auto addQuery = [&] {
    for (auto param : u.params()) parameters[std::string(param.key)] = param.has_value ? std::string(param.value) : "";
  };
  if (u.has_scheme() && asciiLower(u.scheme()) == asciiLower(customSchemeName(DeepLinkCustomSchemes::pnrProd))) {
    addQuery();
  } else if (u.has_fragment() && !u.encoded_fragment().empty()) {
    // Chosen for a non-empty fragment even if it holds no parameters, so "/parents#section" gives
    // the empty link, not the kind of its path.
    parameters = getQueryParams(u.encoded_fragment());
  } else {
    std::string path = u.path();
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    // Stored before the query is added so that a query "type" overwrites it:
    // "/parents?type=verify_email" ends as verifyEmail.
    parameters["type"] = path;
    addQuery();
  }
  return DeepLinkData::fromParameters(parameters);
}

}  // namespace plannora
