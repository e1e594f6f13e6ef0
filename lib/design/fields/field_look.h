#pragma once
// What the design system's text fields share: the hint cut before its first "*", the
// placeholder style, and the theme's outline borders recoloured.
//
//   decoration.hintStyle = fieldHintStyle(context, std::nullopt);
//
// Threading: UI loop only.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/build_context.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/text_style.h"

namespace plannora {

// The hint before its first "*" (the whole hint when it holds none): "Title*" gives "Title".
std::string hintBeforeStar(std::string_view hint);
// poppinsRegular15 in the given colour, else the generic group's field hint colour at 40 %.
ui::TextStyle fieldHintStyle(ui::BuildContext& context, std::optional<ui::Color> hintColor);
// The theme's outline borders (default, enabled, focused, error, focused error) set on the
// decoration with their side changed to `color` and `width`.
void recolourThemeBorders(ui::BuildContext& context, ui::InputDecoration& decoration, ui::Color color,
                          double width = 1);
// The theme's enabled border with its side changed to `color` and `width`.
std::optional<ui::InputBorder> themeEnabledBorder(ui::BuildContext& context, ui::Color color, double width = 1);

}  // namespace plannora
