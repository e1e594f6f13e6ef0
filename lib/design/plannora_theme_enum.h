#pragma once
// PlannoraThemeEnum: the stored theme choice. Its name is what the preferences keep and what
// the widget store receives as "_theme"; only `dark` builds the dark theme, every other value
// the light one.
//
//   PlannoraThemeEnum choice = getPlannoraTheme(stored);   // "Dark" or "" give light
//   ui::ThemeData theme = PlannoraThemeStyle::getTheme(choice);
//
// Lifetime: plain values. Threading: any.
#include <array>
#include <string_view>

namespace plannora {

enum class PlannoraThemeEnum { light, dark, splash, aura, fire, wave };

inline constexpr std::array kPlannoraThemes{PlannoraThemeEnum::light, PlannoraThemeEnum::dark,
                                            PlannoraThemeEnum::splash, PlannoraThemeEnum::aura,
                                            PlannoraThemeEnum::fire,  PlannoraThemeEnum::wave};

// The stored name, equal to the value's identifier ("light", "dark", ...).
std::string_view name(PlannoraThemeEnum theme);
// The first value whose name equals the text exactly (case-sensitive); light when none does.
PlannoraThemeEnum getPlannoraTheme(std::string_view storedName);

}  // namespace plannora
