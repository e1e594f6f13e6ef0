#include "platform/ui/color.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <fmt/format.h>

namespace plannora::ui {

std::string Color::css() const {
  // Written by hand: a page has thousands of colours, and this is much cheaper than formatting.
  static constexpr char kHex[] = "0123456789abcdef";
  char buf[32];
  char* at = buf;
  if (alpha() == 255) {
    *at++ = '#';
    for (int channel : {red(), green(), blue()}) {
      *at++ = kHex[channel >> 4];
      *at++ = kHex[channel & 15];
    }
    return std::string(buf, at);
  }
  auto put = [&](std::string_view s) { at = std::copy(s.begin(), s.end(), at); };
  put("rgba(");
  for (int channel : {red(), green(), blue()}) {
    at = std::to_chars(at, buf + sizeof buf, channel).ptr;
    *at++ = ',';
  }
  // Three significant digits, like printf's %.3g.
  at = std::to_chars(at, buf + sizeof buf - 1, opacity(), std::chars_format::general, 3).ptr;
  *at++ = ')';
  return std::string(buf, at);
}

std::string Color::hex() const { return fmt::format("#{:08X}", value); }

}  // namespace plannora::ui
