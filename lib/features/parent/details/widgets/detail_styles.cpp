/*
 * Turns a size, weight and colour into a themed Poppins style, with the colour merged in last.
 */
#include "lib/features/parent/details/widgets/detail_styles.h"

#include "lib/design/font_utils_ex.h"

namespace plannora::detail_style {

ui::TextStyle text(ui::BuildContext& context, double size, int weight, ui::Color color) {
  return themedFontStyle(context, "Poppins", static_cast<ui::FontWeight>(weight), size).merge({.color = color});
}

}  // namespace plannora::detail_style
