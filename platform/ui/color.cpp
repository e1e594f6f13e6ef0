#include "platform/ui/color.h"

#include <fmt/format.h>

namespace plannora::ui {

std::string Color::css() const {
  if (alpha() == 255) return fmt::format("#{:02x}{:02x}{:02x}", red(), green(), blue());
  return fmt::format("rgba({},{},{},{:.3g})", red(), green(), blue(), opacity());
}

std::string Color::hex() const { return fmt::format("#{:08X}", value); }

}  // namespace plannora::ui
