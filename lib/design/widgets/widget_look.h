#pragma once
// WidgetLook: the design-system colours the shared widgets read, gathered from the ambient
// theme's groups (NewDesignSystemColors, FormFieldsThemeDataV3, SubjectThemeData,
// CreateHolidayScreenThemeDataV3) through ThemeEx, so a widget reads one value.
//
//   const WidgetLook look = WidgetLook::of(context);
//   Text{.data = "Today", .style = poppinsMedium15(context).merge({.color = look.textColor})};
//
// Throws MissingThemeExtension outside the app's theme, as ThemeEx does.
// Lifetime: a plain value. Threading: UI loop only.
#include "platform/ui/build_context.h"
#include "platform/ui/color.h"
#include "platform/ui/media_query.h"
#include "platform/ui/text_style.h"

#include <optional>
#include <string_view>

namespace plannora {

struct WidgetLook {
  ui::Brightness brightness = ui::Brightness::light;
  // NewDesignSystemColors
  ui::Color textColor, secondaryTextColor, cardColor, accentTintColor, backgroundColor;
  // FormFieldsThemeDataV3
  ui::Color fieldFillColor, fieldTextColor, fieldLabelColor, pickerAccentColor, pickerActiveFillColor,
      pickerActiveBorderColor, pickerPlaceholderColor;
  // the input decoration's hint colour
  ui::Color hintColor;
  // SubjectThemeData: the card of the list items and its shadow
  ui::Color subjectCardColor, subjectShadowColor, subjectQuotationTextColor;
  // CreateHolidayScreenThemeDataV3 (photo pickers)
  ui::Color holidayFieldFillColor, holidayBorderColor, holidayTextColor, holidayHintColor;
  // the colour scheme's error colour
  ui::Color errorColor;

  static WidgetLook of(ui::BuildContext& context);
};

// The app's accent blue.
inline constexpr ui::Color kAccentBlue{0xFF0093F4};
// The fixed muted text colour of list rows, the same in both themes.
inline constexpr ui::Color kMutedText{0xFF6B7A91};

// A bare Poppins style at a fixed size, not scaled with the screen. The design system's own
// widgets use FontUtilsEx (font_utils_ex.h), whose styles follow the theme and the screen;
// this remains for screens that have not moved to it yet.
ui::TextStyle poppins(double size, ui::FontWeight weight, std::optional<ui::Color> color = {});

// The colour to draw a stored subject colour text ("#RRGGBB") with in the given brightness.
ui::Color resolveEntryColour(std::string_view hex, ui::Brightness brightness);

}  // namespace plannora
