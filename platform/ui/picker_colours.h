// The inks of the toolkit's date and time pickers (the date and time dialogs and the date-range
// picker), chosen by the ambient theme's brightness so they read on the surface they sit on:
// dark ink on a light dialog, light ink on a dark one.
//
//   const PickerColours c = PickerColours::of(context);
//   Text{.data = "March 2026", .style = {.color = c.text}};
//
// Lifetime: a plain value. Threading: UI loop only (reads the theme).
#pragma once

#include "platform/ui/build_context.h"
#include "platform/ui/color.h"

namespace plannora::ui {

struct PickerColours {
  Color text;      // titles, day numbers
  Color muted;     // weekday initials, days out of range, disabled buttons
  Color accent;    // buttons, today, the picked day's fill
  Color onAccent;  // the picked day's number
  Color band;      // the days between a range's ends

  static PickerColours of(BuildContext& context);
};

}  // namespace plannora::ui
