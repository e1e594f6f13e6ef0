#pragma once
// The V3 colour groups: the V3 editors, the repeat-settings sheet, the holiday editor and
// photo pickers, the menu tab and the today dashboard. Each has a light and a dark instance,
// built when a theme is built; screens read them through the ThemeEx accessors.
//
//   auto gradient = homeDashboardThemeDataV3(context).backgroundGradient;
//
// Lifetime: plain values. Threading: any.
#include <vector>

#include "platform/ui/color.h"

namespace plannora {

struct PlannoraThemeDataV3 {
  ui::Color screenBackgroundColor;  // task, exam, holiday and extra editors
  ui::Color sheetBackgroundColor;   // the form sheet and the class update screen
  ui::Color categoryFillColor;
  ui::Color categorySelectedFillColor;
  ui::Color categoryTextColor;
  ui::Color categorySecondaryTextColor;

  static PlannoraThemeDataV3 light();
  static PlannoraThemeDataV3 dark();
  bool operator==(const PlannoraThemeDataV3&) const = default;
};

struct TaskRepeatingBottomSheetThemeDataV3 {
  ui::Color borderColor;
  std::vector<ui::Color> backgroundGradient;
  ui::Color textColor;
  ui::Color secondaryTextColor;

  static TaskRepeatingBottomSheetThemeDataV3 light();
  static TaskRepeatingBottomSheetThemeDataV3 dark();
  bool operator==(const TaskRepeatingBottomSheetThemeDataV3&) const = default;
};

struct CreateHolidayScreenThemeDataV3 {
  ui::Color fieldFillColor;  // the holiday date picker and the V4 photo picker
  ui::Color iconColor;
  ui::Color borderColor;     // dotted photo-picker border; exam and extra form borders
  ui::Color textColor;
  ui::Color hintColor;
  ui::Color stepperTextColor;
  ui::Color stepperFillColor;

  static CreateHolidayScreenThemeDataV3 light();
  static CreateHolidayScreenThemeDataV3 dark();
  bool operator==(const CreateHolidayScreenThemeDataV3&) const = default;
};

struct MenuTabThemeDataV3 {
  ui::Color sectionLabelColor;
  ui::Color titleColor;
  ui::Color headerGlassColor;
  ui::Color headerBorderColor;
  ui::Color headerIconColor;
  ui::Color cardColor;
  ui::Color cardBorderColor;

  static MenuTabThemeDataV3 light();
  static MenuTabThemeDataV3 dark();
  bool operator==(const MenuTabThemeDataV3&) const = default;
};

struct HomeDashboardThemeDataV3 {
  std::vector<ui::Color> backgroundGradient;
  std::vector<ui::Color> appBarGradient;  // its last colour fills the filter bar
  ui::Color mutedColor;
  ui::Color emptyTitleColor;
  ui::Color cardFillColor;
  ui::Color cardBorderColor;
  ui::Color rowTextColor;
  ui::Color metaTextColor;
  ui::Color metaDividerColor;
  ui::Color sectionLabelColor;
  ui::Color filterTextColor;
  ui::Color holidayBannerFillColor;
  ui::Color holidayBannerBorderColor;
  ui::Color holidayBannerTextColor;
  ui::Color legendFillColor;

  static HomeDashboardThemeDataV3 light();
  static HomeDashboardThemeDataV3 dark();
  bool operator==(const HomeDashboardThemeDataV3&) const = default;
};

}  // namespace plannora
