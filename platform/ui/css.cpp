#include "platform/ui/css.h"

#include <fmt/format.h>

namespace plannora::ui::css {

std::string num(double v) { return fmt::format("{:g}", std::round(v * 1000) / 1000); }

std::string px(double v) {
  if (!std::isfinite(v)) return {};
  return num(v) + "px";
}

std::string insets(const EdgeInsets& e) {
  return px(e.top) + " " + px(e.right) + " " + px(e.bottom) + " " + px(e.left);
}

}  // namespace plannora::ui::css
