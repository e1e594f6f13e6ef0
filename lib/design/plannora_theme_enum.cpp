/*
 * Turns a theme choice into its stored name and back; the way back compares against name() for
 * each entry of kPlannoraThemes, so a new value needs both a case and an array entry.
 */
#include "lib/design/plannora_theme_enum.h"

namespace plannora {

std::string_view name(PlannoraThemeEnum theme) {
  switch (theme) {
    case PlannoraThemeEnum::light: return "light";
    case PlannoraThemeEnum::dark: return "dark";
    case PlannoraThemeEnum::splash: return "splash";
    case PlannoraThemeEnum::aura: return "aura";
    case PlannoraThemeEnum::fire: return "fire";
    case PlannoraThemeEnum::wave: return "wave";
  }
  // Reached only by a value outside the enumerators, such as a bad cast.
  return "light";
}

PlannoraThemeEnum getPlannoraTheme(std::string_view storedName) {
  for (PlannoraThemeEnum theme : kPlannoraThemes) {
    if (name(theme) == storedName) return theme;
  }
  return PlannoraThemeEnum::light;
}

}  // namespace plannora
