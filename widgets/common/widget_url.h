#pragma once
// The links widgets open: the web app's address followed by "/#/?type=" and the link type the
// app's deep-link handling knows.
//
//   webAppLink("current_class_detail", "id 7");   // ".../#/?type=current_class_detail&id=id%207"
#include <optional>
#include <string>
#include <string_view>

namespace plannora::widgets {

inline constexpr std::string_view kWebAppAddress = "https://plannora.app";

// Percent-encodes everything outside the characters a URL query allows (letters, digits and
// -._~!$'()*,;:@/?) plus "&", "=" and "#", which would split the query.
std::string percentEncodeQueryValue(std::string_view value);

// kWebAppAddress + "/#/?type=" + type, and "&id=" + the encoded id when one is given.
std::string webAppLink(std::string_view type, const std::optional<std::string>& id = std::nullopt);

}  // namespace plannora::widgets
