/*
 * Builds the light and the dark colour set and blends one into the other. Each factory fills the
 * eight timer colours with literals and asks every colour group for its own matching variant, so a
 * group's values are changed in that group and not here. The blend starts from a copy of the
 * target set and then overwrites just the timer colours with interpolated ones. Nothing is shared
 * between calls: each returns an independent value.
 */
#include "lib/design/plannora_color_theme_extension.h"

namespace plannora {

using ui::Color;

PlannoraColorThemeExtension PlannoraColorThemeExtension::light() {
  // Designated initialisers must follow the declaration order of the struct, so a new field goes
  // at the same place in both factories. A field left out still compiles and silently gets its
  // default value. The form-field group comes from a free function, the others from a static
  // light().
  return {
      .focusCircleStartColor = Color{0xFF0093F4},
      .focusCircleEndColor = Color{0xFF7BD2FA},
      .focusCircleBGColor = Color{0x3373CDFA},
      .timerFocusTextColor = Color{0xFF0093F4},
      .breakCircleStartColor = Color{0xFF3DE055},
      .breakCircleEndColor = Color{0xFFD4FAD8},
      .breakCircleBGColor = Color{0x4CC9C9C9},
      .timerBreakTextColor = Color{0xFF43C634},
      .genericThemeData = GenericThemeData::light(),
      .getStartedTheme = GetStartedScreenThemeData::light(),
      .loginScreenTheme = LoginScreenThemeData::light(),
      .forgotPasswordScreenTheme = ForgotPasswordScreenThemeData::light(),
      .subjectThemeData = SubjectThemeData::light(),
      .bottomNavBarThemeData = BottomNavBarThemeData::light(),
      .activitiesThemeData = ActivitiesThemeData::light(),
      .profileScreenThemeData = ProfileScreenThemeData::light(),
      .createScreenThemeData = CreateScreenThemeData::light(),
      .detailsScreenThemeData = DetailsScreenThemeData::light(),
      .calendarScreenThemeData = CalendarScreenThemeData::light(),
      .pomodoroTimerThemeData = PomodoroTimerThemeData::light(),
      .subtaskThemeData = SubtaskThemeData::light(),
      .newDesignSystemColor = NewDesignSystemColors::light(),
      .plannoraThemeDataV3 = PlannoraThemeDataV3::light(),
      .formFieldsThemeDataV3 = lightFormFieldsThemeDataV3(),
      .taskRepeatingBottomSheetThemeDataV3 = TaskRepeatingBottomSheetThemeDataV3::light(),
      .createHolidayScreenThemeDataV3 = CreateHolidayScreenThemeDataV3::light(),
      .menuTabThemeDataV3 = MenuTabThemeDataV3::light(),
      .homeDashboardThemeDataV3 = HomeDashboardThemeDataV3::light(),
  };
}

PlannoraColorThemeExtension PlannoraColorThemeExtension::dark() {
  // The focus circle's start and end colours equal the light set's. Its backing has the same RGB
  // but a lower alpha: 0x1A is 26/255, about 10 %, against 0x33, 51/255 or 20 %, in light. The
  // break circle's backing reuses that focus value here, while the light set gives it a grey of
  // its own.
  return {
      .focusCircleStartColor = Color{0xFF0093F4},
      .focusCircleEndColor = Color{0xFF7BD2FA},
      .focusCircleBGColor = Color{0x1A73CDFA},
      .timerFocusTextColor = Color{0xFF94FEFF},
      .breakCircleStartColor = Color{0xFF2D9107},
      .breakCircleEndColor = Color{0xFFC7D1CA},
      .breakCircleBGColor = Color{0x1A73CDFA},
      .timerBreakTextColor = Color{0xFF36FD54},
      .genericThemeData = GenericThemeData::dark(),
      .getStartedTheme = GetStartedScreenThemeData::dark(),
      .loginScreenTheme = LoginScreenThemeData::dark(),
      .forgotPasswordScreenTheme = ForgotPasswordScreenThemeData::dark(),
      .subjectThemeData = SubjectThemeData::dark(),
      .bottomNavBarThemeData = BottomNavBarThemeData::dark(),
      .activitiesThemeData = ActivitiesThemeData::dark(),
      .profileScreenThemeData = ProfileScreenThemeData::dark(),
      .createScreenThemeData = CreateScreenThemeData::dark(),
      .detailsScreenThemeData = DetailsScreenThemeData::dark(),
      .calendarScreenThemeData = CalendarScreenThemeData::dark(),
      .pomodoroTimerThemeData = PomodoroTimerThemeData::dark(),
      .subtaskThemeData = SubtaskThemeData::dark(),
      .newDesignSystemColor = NewDesignSystemColors::dark(),
      .plannoraThemeDataV3 = PlannoraThemeDataV3::dark(),
      .formFieldsThemeDataV3 = darkFormFieldsThemeDataV3(),
      .taskRepeatingBottomSheetThemeDataV3 = TaskRepeatingBottomSheetThemeDataV3::dark(),
      .createHolidayScreenThemeDataV3 = CreateHolidayScreenThemeDataV3::dark(),
      .menuTabThemeDataV3 = MenuTabThemeDataV3::dark(),
      .homeDashboardThemeDataV3 = HomeDashboardThemeDataV3::dark(),
  };
}

// The receiver is the start of the blend (t = 0) and `other` its end (t = 1).
PlannoraColorThemeExtension PlannoraColorThemeExtension::lerp(const PlannoraColorThemeExtension* other,
                                                              double t) const {
  if (!other) return *this;
  // Because of this copy a newly added group needs no line below, but a new timer colour does:
  // without one it would jump to the other side's value as soon as the blend starts.
  PlannoraColorThemeExtension result = *other;  // every group comes whole from the other side
  // Alpha is blended along with the colour channels. From light to dark at t = 0.25, the focus
  // backing's alpha goes from 51 towards 26 and stands near 45.
  result.focusCircleStartColor = Color::lerp(focusCircleStartColor, other->focusCircleStartColor, t);
  result.focusCircleEndColor = Color::lerp(focusCircleEndColor, other->focusCircleEndColor, t);
  result.focusCircleBGColor = Color::lerp(focusCircleBGColor, other->focusCircleBGColor, t);
  result.timerFocusTextColor = Color::lerp(timerFocusTextColor, other->timerFocusTextColor, t);
  result.breakCircleStartColor = Color::lerp(breakCircleStartColor, other->breakCircleStartColor, t);
  result.breakCircleEndColor = Color::lerp(breakCircleEndColor, other->breakCircleEndColor, t);
  result.breakCircleBGColor = Color::lerp(breakCircleBGColor, other->breakCircleBGColor, t);
  result.timerBreakTextColor = Color::lerp(timerBreakTextColor, other->timerBreakTextColor, t);
  // At t = 0 this is not equal to the receiver unless the groups match, since they have already
  // switched to the other side.
  return result;
}

}  // namespace plannora
