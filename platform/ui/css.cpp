#include "platform/ui/css.h"

#include <charconv>
#include <cmath>

namespace plannora::ui::css {

namespace {

// Writes v (rounded to 3 decimals) at `at` and returns the end. Values with at most 3 decimals
// print exactly as a person would write them ("12", "12.5", "0.333").
char* writeNum(char* at, char* end, double v) {
  double r = std::round(v * 1000) / 1000;
  if (!(std::abs(r) < 1e15)) return std::to_chars(at, end, r, std::chars_format::general).ptr;  // huge, inf, nan
  // Most lengths are whole pixels: skip float formatting for them.
  if (r == std::floor(r)) return std::to_chars(at, end, static_cast<long long>(r)).ptr;
  return std::to_chars(at, end, r, std::chars_format::fixed).ptr;
}

char* writePx(char* at, char* end, double v) {
  at = writeNum(at, end, v);
  *at++ = 'p';
  *at++ = 'x';
  return at;
}

}  // namespace

std::string num(double v) {
  char buf[40];
  return std::string(buf, writeNum(buf, buf + sizeof buf, v));
}

std::string px(double v) {
  if (!std::isfinite(v)) return {};
  char buf[40];
  return std::string(buf, writePx(buf, buf + sizeof buf - 2, v));
}

std::string insets(const EdgeInsets& e) {
  char buf[4 * 42];
  char* at = buf;
  const double sides[] = {e.top, e.right, e.bottom, e.left};
  for (double side : sides) {
    if (at != buf) *at++ = ' ';
    if (std::isfinite(side)) at = writePx(at, buf + sizeof buf - 2, side);
  }
  return std::string(buf, at);
}

}  // namespace plannora::ui::css
