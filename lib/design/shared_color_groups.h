#pragma once
// The colour groups that the shared widgets read: the generic group, the design system's
// shared colours, the tab bar, the focus screen's background picture and the V3 form
// controls. Each group has a light and a dark instance; screens reach them through the
// ThemeEx accessors (theme_ex.h), never by building them.
//
//   ui::Color text = newDesignSystemColor(context).textColor;
//
// Lifetime: the light() and dark() instances are shared constants. Threading: any.
#include <string>
#include <vector>

#include "lib/design/custom_theme_data.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/color.h"

namespace plannora {

struct GenericThemeData : CustomThemeData {
  ui::Color iconColor;              // trailing icons of selection fields, the country picker
  ui::Color fieldHintColor;         // placeholders of the text fields, used at 40 %
  ui::Color primaryButtonColor;     // primary buttons of get-started, change-e-mail, profile edit
  ui::Color shimmerBaseColor;
  ui::Color shimmerHighlightColor;  // used with reduced opacity
  ui::Color bottomSheetColor;       // modal bottom sheets
  ui::Color deleteAccountTextColor;

  static const GenericThemeData& light();
  static const GenericThemeData& dark();
  bool operator==(const GenericThemeData&) const = default;
};

struct NewDesignSystemColors : CustomThemeData {
  ui::Color secondaryTextColor;
  ui::Color fieldBackgroundColor;  // fields, pickers, calendar pickers
  ui::Color cardColor;             // cards, sheets, dialogs, dropdown rows
  ui::LinearGradient cardGradient;  // the family-connect card
  ui::Color outlineColor;          // outlined secondary buttons
  ui::Color accentTintColor;       // tinted chips and legends
  ui::Color inputTextColor;        // text typed into the text fields (and their cursor)
  std::vector<ui::Color> headerGradientColors;  // vertical header gradients

  static const NewDesignSystemColors& light();
  static const NewDesignSystemColors& dark();
  bool operator==(const NewDesignSystemColors&) const = default;
};

struct BottomNavBarThemeData {
  ui::Color activeColor;    // the selected tab's icon and label
  ui::Color inactiveColor;  // the other tabs
  ui::Color overlayColor;   // used with reduced opacity by the tab host

  static const BottomNavBarThemeData& light();
  static const BottomNavBarThemeData& dark();
  bool operator==(const BottomNavBarThemeData&) const = default;
};

struct PomodoroTimerThemeData {
  std::string backgroundImage;  // the focus screen's background picture (asset path)

  static const PomodoroTimerThemeData& light();
  static const PomodoroTimerThemeData& dark();
  bool operator==(const PomodoroTimerThemeData&) const = default;
};

// The V3 form controls: fields, pickers, chip views, repeat chips and class-form rows.
struct FormFieldsThemeDataV3 {
  ui::Color fieldFillColor;
  ui::Color fieldTextColor;
  ui::Color fieldLabelColor;
  ui::Color pickerAccentColor;
  ui::Color pickerActiveFillColor;
  ui::Color pickerActiveBorderColor;
  ui::Color pickerPlaceholderColor;
  ui::Color chipWrapSelectedColor;
  ui::Color viewType3SelectedFillColor;
  ui::Color viewType3FillColor;
  ui::Color viewType3TextColor;
  ui::Color monthRepeatsFillColor;
  ui::Color monthRepeatsTextColor;
  ui::Color monthRepeatsIconColor;
  ui::Color viewType4SelectedBorderColor;
  ui::Color viewType4BorderColor;
  ui::Color viewType4SelectedFillColor;
  ui::Color viewType4FillColor;
  ui::Color viewType4SelectedTextColor;
  ui::Color viewType4TextColor;
  ui::Color timeSlotBorderColor;
  ui::Color repeatChipSelectedFillColor;
  ui::Color repeatChipSelectedBorderColor;
  ui::Color repeatChipFillColor;
  ui::Color repeatChipBorderColor;
  ui::Color repeatChipSelectedTextColor;
  ui::Color repeatChipTextColor;
  ui::Color viewType5SelectedFillColor;
  ui::Color viewType5FillColor;
  ui::Color viewType5SelectedTextColor;
  ui::Color viewType5TextColor;
  ui::Color viewType6SelectedFillColor;
  ui::Color viewType6SelectedBorderColor;
  ui::Color viewType6FillColor;
  ui::Color viewType6BorderColor;
  ui::Color viewType6SelectedTextColor;
  ui::Color viewType6TextColor;
  ui::Color repeatingRowFillColor;
  ui::Color classFormRowFillColor;
  ui::Color classFormRowTextColor;
  ui::Color classFormRowHintColor;
  ui::Color classFormRowAltFillColor;
  bool operator==(const FormFieldsThemeDataV3&) const = default;
};

FormFieldsThemeDataV3 lightFormFieldsThemeDataV3();
FormFieldsThemeDataV3 darkFormFieldsThemeDataV3();

}  // namespace plannora
