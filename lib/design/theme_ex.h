#pragma once
// ThemeEx: the accessors through which widgets read the design system's colours from the
// ambient theme. Each looks up the theme's PlannoraColorThemeExtension and throws
// MissingThemeExtension when the theme carries none (a screen mounted outside the app's theme).
// A widget that reads one rebuilds when the theme changes.
//
//   ui::Color card = newDesignSystemColor(context).cardColor;
//   std::vector<ui::Color> ring = focusCircleColors(context);
//
// Lifetime: the references stay valid while the ambient theme is unchanged (for the current
// build); copy what you keep. Threading: UI loop only.
#include <stdexcept>
#include <vector>

#include "lib/design/plannora_color_theme_extension.h"
#include "platform/ui/build_context.h"
#include "platform/ui/color.h"

namespace plannora {

struct MissingThemeExtension : std::logic_error {
  MissingThemeExtension()
      : std::logic_error("the theme carries no PlannoraColorThemeExtension: wrap the screen in "
                         "PlannoraThemeStyle::getTheme(...)") {}
};

// The extension itself.
const PlannoraColorThemeExtension& plannoraColors(ui::BuildContext& context);
// The toolkit theme's scaffold background (not the extension's).
ui::Color scaffoldBackgroundColor(ui::BuildContext& context);

const GenericThemeData& genericThemeData(ui::BuildContext& context);
const GetStartedScreenThemeData& getStartedTheme(ui::BuildContext& context);
const LoginScreenThemeData& loginScreenTheme(ui::BuildContext& context);
const ForgotPasswordScreenThemeData& forgotPasswordScreenTheme(ui::BuildContext& context);
const SubjectThemeData& subjectThemeData(ui::BuildContext& context);
const BottomNavBarThemeData& bottomNavBarThemeData(ui::BuildContext& context);
const ActivitiesThemeData& activitiesThemeData(ui::BuildContext& context);
const ProfileScreenThemeData& profileScreenThemeData(ui::BuildContext& context);
const CreateScreenThemeData& createScreenThemeData(ui::BuildContext& context);
const DetailsScreenThemeData& detailsScreenThemeData(ui::BuildContext& context);
const CalendarScreenThemeData& calendarScreenThemeData(ui::BuildContext& context);
const PomodoroTimerThemeData& pomodoroTimerThemeData(ui::BuildContext& context);
const SubtaskThemeData& subtaskThemeData(ui::BuildContext& context);
const NewDesignSystemColors& newDesignSystemColor(ui::BuildContext& context);
const PlannoraThemeDataV3& plannoraThemeDataV3(ui::BuildContext& context);
const FormFieldsThemeDataV3& formFieldsThemeDataV3(ui::BuildContext& context);
const TaskRepeatingBottomSheetThemeDataV3& taskRepeatingBottomSheetThemeDataV3(ui::BuildContext& context);
const CreateHolidayScreenThemeDataV3& createHolidayScreenThemeDataV3(ui::BuildContext& context);
const MenuTabThemeDataV3& menuTabThemeDataV3(ui::BuildContext& context);
const HomeDashboardThemeDataV3& homeDashboardThemeDataV3(ui::BuildContext& context);

ui::Color timerFocusTextColor(ui::BuildContext& context);
ui::Color timerBreakTextColor(ui::BuildContext& context);
ui::Color focusCircleBGColor(ui::BuildContext& context);
ui::Color breakCircleBGColor(ui::BuildContext& context);
// A new list on every call: [start, end].
std::vector<ui::Color> focusCircleColors(ui::BuildContext& context);
std::vector<ui::Color> breakCircleColors(ui::BuildContext& context);

}  // namespace plannora
