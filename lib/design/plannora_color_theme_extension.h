#pragma once
// PlannoraColorThemeExtension: the design system's theme extension. It carries the focus-timer
// colours and one colour group per screen family, in a light and a dark set; each theme holds
// one (ThemeData::extension<PlannoraColorThemeExtension>()). Screens read it through the
// ThemeEx accessors (theme_ex.h).
//
// lerp blends the timer colours and takes every group whole from the other extension: this is
// what an animated theme change draws between the two themes.
//
//   auto mid = PlannoraColorThemeExtension::dark().lerp(&PlannoraColorThemeExtension::light(), 0.5);
//
// Lifetime: an immutable value. Threading: any.
#include "lib/design/screen_color_groups.h"
#include "lib/design/shared_color_groups.h"
#include "lib/design/v3_color_groups.h"
#include "platform/ui/color.h"

namespace plannora {

struct PlannoraColorThemeExtension {
  ui::Color focusCircleStartColor;
  ui::Color focusCircleEndColor;
  ui::Color focusCircleBGColor;
  ui::Color timerFocusTextColor;
  ui::Color breakCircleStartColor;
  ui::Color breakCircleEndColor;
  ui::Color breakCircleBGColor;
  ui::Color timerBreakTextColor;
  GenericThemeData genericThemeData;
  GetStartedScreenThemeData getStartedTheme;
  LoginScreenThemeData loginScreenTheme;
  ForgotPasswordScreenThemeData forgotPasswordScreenTheme;
  SubjectThemeData subjectThemeData;
  BottomNavBarThemeData bottomNavBarThemeData;
  ActivitiesThemeData activitiesThemeData;
  ProfileScreenThemeData profileScreenThemeData;
  CreateScreenThemeData createScreenThemeData;
  DetailsScreenThemeData detailsScreenThemeData;
  CalendarScreenThemeData calendarScreenThemeData;
  PomodoroTimerThemeData pomodoroTimerThemeData;
  SubtaskThemeData subtaskThemeData;
  NewDesignSystemColors newDesignSystemColor;
  PlannoraThemeDataV3 plannoraThemeDataV3;
  FormFieldsThemeDataV3 formFieldsThemeDataV3;
  TaskRepeatingBottomSheetThemeDataV3 taskRepeatingBottomSheetThemeDataV3;
  CreateHolidayScreenThemeDataV3 createHolidayScreenThemeDataV3;
  MenuTabThemeDataV3 menuTabThemeDataV3;
  HomeDashboardThemeDataV3 homeDashboardThemeDataV3;

  // The light and the dark set, built anew on each call.
  static PlannoraColorThemeExtension light();
  static PlannoraColorThemeExtension dark();

  // The receiver when `other` is none (not an extension of this type); else the colours blended
  // at t and the groups of `other`.
  PlannoraColorThemeExtension lerp(const PlannoraColorThemeExtension* other, double t) const;
  bool operator==(const PlannoraColorThemeExtension&) const = default;
};

}  // namespace plannora
