#pragma once
// The subject colour palette: the twelve colours new subjects get, a stable pick of one for
// any text, and how a stored subject colour is drawn in the light and the dark theme.
// Colours are "#RRGGBB" texts, compared upper-cased.
//
//   std::string colour = nextSubjectColour(existingColours);   // first unused palette colour
//   ui::Color drawn = resolveSubjectColourForBrightness(colour, ui::Brightness::dark);
//
// Threading: any.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/media_query.h"

namespace plannora {

inline constexpr std::array<std::string_view, 12> kSubjectPalette{
    "#FF7A59", "#FF5A7A", "#EC5FA3", "#C062D6", "#8A6FE0", "#5C6BC0",
    "#4A7BF7", "#2196F3", "#0EA5B7", "#14B8A6", "#23B27E", "#78909C"};

// The first palette colour no used colour equals (ignoring case); when all twelve are used,
// the palette colour at (number of used colours, repeats included) modulo 12.
std::string nextSubjectColour(const std::vector<std::string>& usedColours);
// The palette colour at (31-bit rolling hash of the key's UTF-16 code units) modulo 12.
std::string stableSubjectColour(std::string_view key);
// Whether the text is one of the twelve palette colours, ignoring case.
bool isPaletteColour(std::string_view colour);
// Light: the stored colour as it is. Dark: its known dark pair, else the colour lightened.
ui::Color resolveSubjectColourForBrightness(std::string_view storedColour, ui::Brightness brightness);
// The colour with its HSL lightness raised by 0.14 (at most 1), hue, saturation and alpha kept.
ui::Color liftLightnessForDark(ui::Color colour);

}  // namespace plannora
