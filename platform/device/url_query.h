#pragma once
// Appending query parameters to a URL.
//
// Keys and values are percent-encoded in full (everything but letters, digits and "-._~"), so
// outside text can never add a parameter, end the query or start a fragment. A list value
// repeats its key; a key without values is left out. The parameters go after any query the URL
// already has and before its fragment.
//
//   urlWithQuery("http://h/p?a=1", {{"ids", {"1", "2"}}, {"q", {"a&b"}}})
//     == "http://h/p?a=1&ids=1&ids=2&q=a%26b"
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/http_types.h"

namespace plannora {

std::string percentEncodeQueryComponent(std::string_view text);

std::string urlWithQuery(std::string_view url, const std::vector<QueryParameter>& query);

}  // namespace plannora
