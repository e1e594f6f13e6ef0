/*
 * Gives screens short accessors to the app's colours, all resolved through the theme found at the
 * given context. Except for the scaffold background, each one goes through plannoraColors, which
 * fetches the app's extension from the theme and throws if it is not there. Groups come back as
 * references into that extension, while single colours and gradient lists come back by value.
 */
#include "lib/design/theme_ex.h"

#include "platform/ui/theme.h"

namespace plannora {

const PlannoraColorThemeExtension& plannoraColors(ui::BuildContext& context) {
  // The lookup goes by type and gives a pointer, null when the theme was built without this
  // extension.
  const PlannoraColorThemeExtension* extension = ui::Theme::of(context).extension<PlannoraColorThemeExtension>();
  // Throwing here lets the accessors below dereference without checks of their own; calling them
  // under a theme that lacks the extension ends in this exception.
  if (!extension) throw MissingThemeExtension();
  return *extension;
}

// Reads the theme itself rather than the extension, so it also works where the extension is not
// installed.
ui::Color scaffoldBackgroundColor(ui::BuildContext& context) { return ui::Theme::of(context).scaffoldBackgroundColor; }

// This and the following group accessors copy nothing: the reference is tied to the installed
// extension, so fetch it again in each build instead of storing it.
const GenericThemeData& genericThemeData(ui::BuildContext& context) { return plannoraColors(context).genericThemeData; }
const GetStartedScreenThemeData& getStartedTheme(ui::BuildContext& context) { return plannoraColors(context).getStartedTheme; }
const LoginScreenThemeData& loginScreenTheme(ui::BuildContext& context) { return plannoraColors(context).loginScreenTheme; }
const ForgotPasswordScreenThemeData& forgotPasswordScreenTheme(ui::BuildContext& context) { return plannoraColors(context).forgotPasswordScreenTheme; }
const SubjectThemeData& subjectThemeData(ui::BuildContext& context) { return plannoraColors(context).subjectThemeData; }
const BottomNavBarThemeData& bottomNavBarThemeData(ui::BuildContext& context) { return plannoraColors(context).bottomNavBarThemeData; }
const ActivitiesThemeData& activitiesThemeData(ui::BuildContext& context) { return plannoraColors(context).activitiesThemeData; }
const ProfileScreenThemeData& profileScreenThemeData(ui::BuildContext& context) { return plannoraColors(context).profileScreenThemeData; }
const CreateScreenThemeData& createScreenThemeData(ui::BuildContext& context) { return plannoraColors(context).createScreenThemeData; }
const DetailsScreenThemeData& detailsScreenThemeData(ui::BuildContext& context) { return plannoraColors(context).detailsScreenThemeData; }
const CalendarScreenThemeData& calendarScreenThemeData(ui::BuildContext& context) { return plannoraColors(context).calendarScreenThemeData; }
const PomodoroTimerThemeData& pomodoroTimerThemeData(ui::BuildContext& context) { return plannoraColors(context).pomodoroTimerThemeData; }
const SubtaskThemeData& subtaskThemeData(ui::BuildContext& context) { return plannoraColors(context).subtaskThemeData; }
const NewDesignSystemColors& newDesignSystemColor(ui::BuildContext& context) { return plannoraColors(context).newDesignSystemColor; }
const PlannoraThemeDataV3& plannoraThemeDataV3(ui::BuildContext& context) { return plannoraColors(context).plannoraThemeDataV3; }
// The V3 form, sheet, holiday, menu and dashboard groups are read straight from the extension,
// beside plannoraThemeDataV3 and not through it.
const FormFieldsThemeDataV3& formFieldsThemeDataV3(ui::BuildContext& context) { return plannoraColors(context).formFieldsThemeDataV3; }
const TaskRepeatingBottomSheetThemeDataV3& taskRepeatingBottomSheetThemeDataV3(ui::BuildContext& context) { return plannoraColors(context).taskRepeatingBottomSheetThemeDataV3; }
const CreateHolidayScreenThemeDataV3& createHolidayScreenThemeDataV3(ui::BuildContext& context) { return plannoraColors(context).createHolidayScreenThemeDataV3; }
const MenuTabThemeDataV3& menuTabThemeDataV3(ui::BuildContext& context) { return plannoraColors(context).menuTabThemeDataV3; }
const HomeDashboardThemeDataV3& homeDashboardThemeDataV3(ui::BuildContext& context) { return plannoraColors(context).homeDashboardThemeDataV3; }

ui::Color timerFocusTextColor(ui::BuildContext& context) { return plannoraColors(context).timerFocusTextColor; }
ui::Color timerBreakTextColor(ui::BuildContext& context) { return plannoraColors(context).timerBreakTextColor; }
ui::Color focusCircleBGColor(ui::BuildContext& context) { return plannoraColors(context).focusCircleBGColor; }
ui::Color breakCircleBGColor(ui::BuildContext& context) { return plannoraColors(context).breakCircleBGColor; }

// Start colour first, then end colour; swapping them would reverse a gradient drawn from the list.
// Each call builds a new vector, so the caller may change it freely.
std::vector<ui::Color> focusCircleColors(ui::BuildContext& context) {
  const auto& c = plannoraColors(context);
  return {c.focusCircleStartColor, c.focusCircleEndColor};
}

// Same order as focusCircleColors, so the two lists can stand in for each other when the timer
// switches between focus and break.
std::vector<ui::Color> breakCircleColors(ui::BuildContext& context) {
  const auto& c = plannoraColors(context);
  return {c.breakCircleStartColor, c.breakCircleEndColor};
}

}  // namespace plannora
