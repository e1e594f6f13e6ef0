#pragma once
// FontUtilsEx: the named text styles screens use, read from the context's theme. Each takes the
// theme's labelSmall style (so "Poppins" and the theme's text colour) with size N sp, the
// weight of its name and line height 1.2: poppinsRegular12 is 12 sp at weight 400.
// Weights: Regular 400, Medium 500, SemiBold 600, Bold 700. bebasNeueRegular28 is the same
// base in "BebasNeue", 28 sp, weight 400.
//
//   Text{.data = "Today", .style = poppinsBold16(context)};
//   Text{.data = "Due", .style = poppinsMedium14(context).merge({.color = accent})};
//
// Threading: UI loop only (reads the theme and the screen size).
#include "platform/ui/build_context.h"
#include "platform/ui/text_style.h"

namespace plannora {

// The theme's labelSmall with size `sp` (scaled), `weight` and line height 1.2, in `family`.
ui::TextStyle themedFontStyle(ui::BuildContext& context, const char* family, ui::FontWeight weight, double sp);

// Every member of the family: weight name, weight, size.
#define PLANNORA_POPPINS_STYLES(X) \
  X(Regular, 400, 8) \
  X(Regular, 400, 10) \
  X(Regular, 400, 11) \
  X(Regular, 400, 12) \
  X(Regular, 400, 13) \
  X(Regular, 400, 14) \
  X(Regular, 400, 15) \
  X(Regular, 400, 16) \
  X(Regular, 400, 18) \
  X(Regular, 400, 20) \
  X(Medium, 500, 10) \
  X(Medium, 500, 11) \
  X(Medium, 500, 12) \
  X(Medium, 500, 13) \
  X(Medium, 500, 14) \
  X(Medium, 500, 15) \
  X(Medium, 500, 16) \
  X(Medium, 500, 17) \
  X(Medium, 500, 18) \
  X(Medium, 500, 20) \
  X(Medium, 500, 22) \
  X(Medium, 500, 24) \
  X(Medium, 500, 26) \
  X(Medium, 500, 28) \
  X(Medium, 500, 32) \
  X(Medium, 500, 40) \
  X(SemiBold, 600, 11) \
  X(SemiBold, 600, 12) \
  X(SemiBold, 600, 13) \
  X(SemiBold, 600, 14) \
  X(SemiBold, 600, 15) \
  X(SemiBold, 600, 16) \
  X(SemiBold, 600, 17) \
  X(SemiBold, 600, 18) \
  X(SemiBold, 600, 19) \
  X(SemiBold, 600, 24) \
  X(SemiBold, 600, 25) \
  X(Bold, 700, 10) \
  X(Bold, 700, 11) \
  X(Bold, 700, 12) \
  X(Bold, 700, 14) \
  X(Bold, 700, 15) \
  X(Bold, 700, 16) \
  X(Bold, 700, 17) \
  X(Bold, 700, 18) \
  X(Bold, 700, 19) \
  X(Bold, 700, 20) \
  X(Bold, 700, 22) \
  X(Bold, 700, 24) \
  X(Bold, 700, 26) \
  X(Bold, 700, 28) \
  X(Bold, 700, 32) \
  X(Bold, 700, 40)

#define PLANNORA_DECLARE_POPPINS(name, weight, size) ui::TextStyle poppins##name##size(ui::BuildContext& context);
PLANNORA_POPPINS_STYLES(PLANNORA_DECLARE_POPPINS)
#undef PLANNORA_DECLARE_POPPINS

ui::TextStyle bebasNeueRegular28(ui::BuildContext& context);

}  // namespace plannora
