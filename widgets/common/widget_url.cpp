/*
 * Builds web app links, encoding the id byte by byte so that it stays one query value.
 */
#include "widgets/common/widget_url.h"

#include <cctype>
#include <fmt/format.h>

namespace plannora::widgets {

std::string percentEncodeQueryValue(std::string_view value) {
  static constexpr std::string_view kAllowed = "-._~!$'()*,;:@/?";
  std::string out;
  // A UTF-8 character of several bytes becomes several escapes.
  for (unsigned char c : value) {
    if (std::isalnum(c) || kAllowed.find(static_cast<char>(c)) != std::string_view::npos) out += static_cast<char>(c);
    else out += fmt::format("%{:02X}", c);
  }
  return out;
}

std::string webAppLink(std::string_view type, const std::optional<std::string>& id) {
  std::string url = std::string(kWebAppAddress) + "/#/?type=" + std::string(type);
  // An empty id still adds "&id="; only an absent one leaves it out.
  if (id) url += "&id=" + percentEncodeQueryValue(*id);
  return url;
}

}  // namespace plannora::widgets
