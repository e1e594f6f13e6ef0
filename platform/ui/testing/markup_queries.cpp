/*
 * Scans rendered HTML as plain text to find the tags around a marker.
 */
#include "platform/ui/testing/markup_queries.h"

namespace plannora::ui {

std::vector<std::string> tagsAround(const std::string& html, const std::string& marker) {
  const auto target = html.find(marker);
  std::vector<std::string> open;
  if (target == std::string::npos) return open;
  // Keeps a stack of open tags up to the marker: for "<div><p>a</p><b>X" and marker X, p is pushed
  // and popped, leaving div and b. A marker inside a tag's attributes counts that tag as the
  // innermost.
  for (std::size_t at = html.find('<'); at != std::string::npos && at < target; at = html.find('<', at + 1)) {
    const auto end = html.find('>', at);
    const std::string tag = html.substr(at, end - at + 1);
    if (tag.starts_with("</")) {
      if (!open.empty()) open.pop_back();
    } else if (!tag.ends_with("/>") && !tag.starts_with("<img") && !tag.starts_with("<input") && !tag.starts_with("<br") &&
               !tag.starts_with("<hr")) {
      open.push_back(tag);
    }
  }
  return open;
}

std::string tagOf(const std::string& html, const std::string& marker) {
  const auto at = html.find(marker);
  if (at == std::string::npos) return "";
  const auto open = html.rfind('<', at);
  return html.substr(open, html.find('>', at) - open + 1);
}

}  // namespace plannora::ui
