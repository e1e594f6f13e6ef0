/*
 * Holds two fixed ink sets, one for dark themes and one for the rest, listed in the field order of
 * PickerColours.
 */
#include "platform/ui/picker_colours.h"

#include "platform/ui/theme.h"

namespace plannora::ui {

PickerColours PickerColours::of(BuildContext& context) {
  if (Theme::of(context).colorScheme.brightness == Brightness::dark)
    return {Color{0xFFE8ECF2}, Color{0xFF6B778A}, Color{0xFF4DB1FF}, Color{0xFF0B1220}, Color{0x334DB1FF}};
  return {Color{0xFF1D2733}, Color{0x611D2733}, Color{0xFF0093F4}, Colors::white, Color{0x1F0093F4}};
}

}  // namespace plannora::ui
