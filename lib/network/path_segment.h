#pragma once
// Percent-encoding of one URL path segment.
//
// Identifiers from outside (server ids, deep links) are put into paths as exactly one segment:
// every byte but letters, digits and "-._~" is encoded, so "/", "?", "#" and "%" cannot end the
// segment, add a query or decode into something else; the dot segments "." and ".." are
// encoded as well so that no client or server folds them into a parent path.
//
//   encodePathSegment("a/b")  == "a%2Fb"
//   encodePathSegment("..")   == "%2E%2E"
#include <string>
#include <string_view>

namespace plannora {

std::string encodePathSegment(std::string_view segment);

}  // namespace plannora
