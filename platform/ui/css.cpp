#include "platform/ui/css.h"

#include <fmt/format.h>

#include <cmath>

namespace plannora::ui::css {

std::string num(double v) {
  double r = std::round(v * 1000) / 1000;
  // Most lengths are whole pixels: skip float formatting for them.
  if (r == std::floor(r) && std::abs(r) < 1e15) return std::to_string(static_cast<long long>(r));
  return fmt::format("{:g}", r);
}

std::string px(double v) {
  if (!std::isfinite(v)) return {};
  return num(v) + "px";
}

std::string insets(const EdgeInsets& e) {
  return px(e.top) + " " + px(e.right) + " " + px(e.bottom) + " " + px(e.left);
}

}  // namespace plannora::ui::css
