/*
 * Cuts the query or fragment off a request target and decodes its percent escapes in a single
 * pass.
 */
#include "host/request_path.h"

namespace plannora::host {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> decodeRequestPath(std::string_view target) {
  // Cut before decoding, so an escaped "%3F" stays in the path as "?".
  if (auto query = target.find_first_of("?#"); query != std::string_view::npos) target = target.substr(0, query);
  if (!target.starts_with('/')) return std::nullopt;
  std::string path;
  path.reserve(target.size());
  for (std::size_t i = 0; i < target.size(); ++i) {
    char c = target[i];
    if (c == '%') {
      // Both digits must lie inside the target: in "/x%2", i is 2 and i + 2 equals the size 4, so
      // the escape is refused.
      int high = i + 2 < target.size() ? hexDigit(target[i + 1]) : -1;
      int low = i + 2 < target.size() ? hexDigit(target[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    path += c;
  }
  return path;
}

}  // namespace plannora::host
