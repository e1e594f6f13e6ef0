/*
 * Supplies the fixed light and dark colour values of the V3 theme groups. The two factories of a
 * group build independent values and share no state, so a shade that changes in one theme has to
 * be changed separately in the other. The smaller groups are filled by position and the dashboard
 * group by member name, which decides how a new member has to be added.
 */
#include "lib/design/v3_color_groups.h"

namespace plannora {

using ui::Color;

PlannoraThemeDataV3 PlannoraThemeDataV3::light() {
  // The values follow the member order in the header: screen background, sheet background,
  // category fill, selected fill, text, secondary text. All six are Color, so two swapped entries
  // still compile and paint the wrong parts.
  return {Color{0xFFFFFFFF}, Color{0xFFFFFFFF}, Color{0xFFF5F5F7},
          Color{0xFFFFFFFF}, Color{0xFF1A1A2E}, Color{0xFF6B7280}};
}
PlannoraThemeDataV3 PlannoraThemeDataV3::dark() {
  return {Color{0xFF111A2E}, Color{0xFF111A2E}, Color{0xFF182238},
          Color{0x14FFFFFF}, Color{0xFFE2E8F0}, Color{0xFF8899B0}};
}

TaskRepeatingBottomSheetThemeDataV3 TaskRepeatingBottomSheetThemeDataV3::light() {
  // The inner braces fill the backgroundGradient vector, the second member.
  return {Color{0x1F4A90E2}, {Color{0xFFEEF4FD}, Color{0xFFF0ECFB}}, Color{0xFF1A1A2E}, Color{0xFF6B7280}};
}
TaskRepeatingBottomSheetThemeDataV3 TaskRepeatingBottomSheetThemeDataV3::dark() {
  // Both gradient colours are the same, so the dark sheet gets an even tint while the list still
  // holds two entries.
  return {Color{0x334A90E2}, {Color{0x1A4A90E2}, Color{0x1A4A90E2}}, Color{0xFFE2E8F0}, Color{0xFF8899B0}};
}

CreateHolidayScreenThemeDataV3 CreateHolidayScreenThemeDataV3::light() {
  return {Color{0xFFF5F5F7}, Color{0xFFC4C4C4}, Color{0xFFEBEBEB}, Color{0xFF1A1A2E},
          Color{0xFF9CA3AF}, Color{0xFF1A1A2E}, Color{0xFFFFFFFF}};
}
CreateHolidayScreenThemeDataV3 CreateHolidayScreenThemeDataV3::dark() {
  return {Color{0xFF182238}, Color{0xFF475569}, Color{0xFF1E293B}, Color{0xFFE2E8F0},
          Color{0xFF64748B}, Color{0xFFE2E8F0}, Color{0xFF0C1220}};
}

MenuTabThemeDataV3 MenuTabThemeDataV3::light() {
  return {Color{0xFF8A92A6}, Color{0xFF1A1F2E}, Color{0xBFFFFFFF}, Color{0x14000000},
          Color{0xFF1A1F2E}, Color{0xFFFFFFFF}, Color{0x0F000000}};
}
MenuTabThemeDataV3 MenuTabThemeDataV3::dark() {
  return {Color{0xFF6B7A9B}, Color{0xFFFFFFFF}, Color{0x12FFFFFF}, Color{0x1AFFFFFF},
          Color{0xFFFFFFFF}, Color{0xFF172035}, Color{0x0FFFFFFF}};
}

HomeDashboardThemeDataV3 HomeDashboardThemeDataV3::light() {
  // Designated initialisers have to keep the declaration order of the struct, or the code stops
  // compiling.
  return {
      .backgroundGradient = {Color{0xFFEAF1FB}, Color{0xFFF1F4F9}, Color{0xFFF4F2FA}, Color{0xFFEEF2F7}},
      .appBarGradient = {Color{0xF7EAF1FB}, Color{0xF2F0F3F9}},
      .mutedColor = Color{0xFF94A3B8},
      .emptyTitleColor = Color{0xFF0F172A},
      .cardFillColor = Color{0xBDFFFFFF},
      .cardBorderColor = Color{0xD9FFFFFF},
      .rowTextColor = Color{0xFF1E293B},
      .metaTextColor = Color{0xFF94A3B8},
      .metaDividerColor = Color{0xFFCBD5E1},
      .sectionLabelColor = Color{0xFF94A3B8},
      .filterTextColor = Color{0xFF0F172A},
      .holidayBannerFillColor = Color{0x0F334155},
      .holidayBannerBorderColor = Color{0x24334155},
      .holidayBannerTextColor = Color{0xFF1E293B},
      .legendFillColor = Color{0x120F172A},
  };
}
HomeDashboardThemeDataV3 HomeDashboardThemeDataV3::dark() {
  // The dark background has three gradient colours where the light one has four, so code that
  // paints it must take the number from the list.
  return {
      .backgroundGradient = {Color{0xFF0B1120}, Color{0xFF0F172A}, Color{0xFF0B1120}},
      .appBarGradient = {Color{0xF70B1120}, Color{0xF20F172A}},
      .mutedColor = Color{0xFF64748B},
      .emptyTitleColor = Color{0xFFF1F5F9},
      .cardFillColor = Color{0x991E293B},
      .cardBorderColor = Color{0x66334155},
      .rowTextColor = Color{0xFFE2E8F0},
      .metaTextColor = Color{0xFF64748B},
      .metaDividerColor = Color{0xFF334155},
      .sectionLabelColor = Color{0xFF64748B},
      .filterTextColor = Color{0xFFF1F5F9},
      .holidayBannerFillColor = Color{0x26334155},
      .holidayBannerBorderColor = Color{0x4C334155},
      .holidayBannerTextColor = Color{0xFFE2E8F0},
      .legendFillColor = Color{0x12FFFFFF},
  };
}

}  // namespace plannora
