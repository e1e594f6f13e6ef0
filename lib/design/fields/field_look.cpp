/*
 * Derives placeholder styles and outline borders from the current theme for the field widgets. The
 * border functions read the theme's input decoration defaults through themeDefaults and change
 * copies of them, so the shared theme stays as it was.
 */
#include "lib/design/fields/field_look.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/theme.h"

namespace plannora {

// When there is no star, find returns npos and substr then takes the whole hint.
std::string hintBeforeStar(std::string_view hint) { return std::string(hint.substr(0, hint.find('*'))); }

ui::TextStyle fieldHintStyle(ui::BuildContext& context, std::optional<ui::Color> hintColor) {
  // A given colour is used at its own opacity; only the fallback is faded.
  const ui::Color colour = hintColor ? *hintColor : genericThemeData(context).fieldHintColor.withOpacity(0.4);
  return poppinsRegular15(context).merge({.color = colour});
}

namespace {

const ui::InputDecoration* themeDefaults(ui::BuildContext& context) {
  const auto* theme = ui::Theme::of(context).extension<ui::InputDecorationTheme>();
  return theme ? &theme->defaults : nullptr;
}

// An absent border stays absent; otherwise only the side's colour and width change in the copy.
std::optional<ui::InputBorder> recoloured(const std::optional<ui::InputBorder>& border, ui::Color color, double width) {
  if (!border) return std::nullopt;
  ui::BorderSide side = border->borderSide;
  side.color = color;
  side.width = width;
  return border->copyWith(side);
}

}  // namespace

void recolourThemeBorders(ui::BuildContext& context, ui::InputDecoration& decoration, ui::Color color, double width) {
  const ui::InputDecoration* theme = themeDefaults(context);
  // Without an input decoration theme, the decoration keeps the borders it came with.
  if (!theme) return;
  decoration.border = recoloured(theme->border, color, width);
  decoration.enabledBorder = recoloured(theme->enabledBorder, color, width);
  decoration.focusedBorder = recoloured(theme->focusedBorder, color, width);
  decoration.errorBorder = recoloured(theme->errorBorder, color, width);
  decoration.focusedErrorBorder = recoloured(theme->focusedErrorBorder, color, width);
}

std::optional<ui::InputBorder> themeEnabledBorder(ui::BuildContext& context, ui::Color color, double width) {
  const ui::InputDecoration* theme = themeDefaults(context);
  return theme ? recoloured(theme->enabledBorder, color, width) : std::nullopt;
}

}  // namespace plannora
