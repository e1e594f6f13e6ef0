/*
 * Gathers colours from four theme groups, and the brightness from the ambient Theme, into one
 * plain value. The hint and error colours are the exceptions: they are fixed constants, the same
 * in both brightnesses. The two free functions need no build context, so they can be used without
 * a WidgetLook.
 */
#include "lib/design/widgets/widget_look.h"

#include "lib/design/theme_constants.h"
#include "lib/design/default_text_theme.h"
#include "lib/design/theme_ex.h"
#include "lib/design/subject_palette.h"
#include "platform/ui/theme.h"

namespace plannora {


// The result holds copies, so a look kept after the build does not follow a later theme change.
WidgetLook WidgetLook::of(ui::BuildContext& context) {
  const NewDesignSystemColors& shared = newDesignSystemColor(context);
  const FormFieldsThemeDataV3& fields = formFieldsThemeDataV3(context);
  const SubjectThemeData& subject = subjectThemeData(context);
  const CreateHolidayScreenThemeDataV3& holiday = createHolidayScreenThemeDataV3(context);
  // Designated initialisers must keep the order in which the struct declares its fields.
  return WidgetLook{
      .brightness = ui::Theme::of(context).brightness,
      .textColor = shared.textColor,
      .secondaryTextColor = shared.secondaryTextColor,
      .cardColor = shared.cardColor,
      .accentTintColor = shared.accentTintColor,
      .backgroundColor = shared.backgroundColor,
      .fieldFillColor = fields.fieldFillColor,
      .fieldTextColor = fields.fieldTextColor,
      .fieldLabelColor = fields.fieldLabelColor,
      .pickerAccentColor = fields.pickerAccentColor,
      .pickerActiveFillColor = fields.pickerActiveFillColor,
      .pickerActiveBorderColor = fields.pickerActiveBorderColor,
      .pickerPlaceholderColor = fields.pickerPlaceholderColor,
      .hintColor = ui::Color{0xFF8899B0},
      .subjectCardColor = subject.backgroundColor,
      .subjectShadowColor = subject.itemShadowColor,
      .subjectQuotationTextColor = subject.quotationTextColor,
      .holidayFieldFillColor = holiday.fieldFillColor,
      .holidayBorderColor = holiday.borderColor,
      .holidayTextColor = holiday.textColor,
      .holidayHintColor = holiday.hintColor,
      .errorColor = kErrorColor,
  };
}

// A colour left out stays unset in the style instead of becoming a default one.
ui::TextStyle poppins(double size, ui::FontWeight weight, std::optional<ui::Color> color) {
  return ui::TextStyle{.fontFamily = kPoppins, .fontSize = size, .fontWeight = weight, .color = color};
}

// The subject palette alone decides how the text is read.
ui::Color resolveEntryColour(std::string_view hex, ui::Brightness brightness) {
  return resolveSubjectColourForBrightness(hex, brightness);
}

}  // namespace plannora
