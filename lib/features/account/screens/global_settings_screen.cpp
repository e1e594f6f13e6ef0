/*
 * Draws the settings menu, a single card whose rows either push a sub-route, open support or
 * switch the theme. Taps on the theme switch go to GlobalSettingsCubit, while the position of the
 * switch is read from AppCubit, so the row follows the app's theme rather than its own last tap.
 */
#include "lib/features/account/screens/global_settings_screen.h"

#include "lib/features/account/global_settings_cubit.h"
#include "lib/features/account/widgets/account_screen_frame.h"
#include "lib/services/shared_preference_service.h"
#include "lib/shell/app_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/go_router.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kSettings = "/activities-screen/settings-screen";

void setDarkMode(bool dark) { sl().get<GlobalSettingsCubit>()->onDarkModeChanged(dark); }

}  // namespace

Widget GlobalSettingsScreen::build(BuildContext& context) const {
  auto settings = sl().get<GlobalSettingsCubit>();
  BuildContext* screen = &context;
  // Builds a tap handler for one route. The handler holds its own copy of the path, since the
  // string passed in is a temporary that is gone by the time the user taps.
  auto open = [screen](std::string path) {
    return [screen, path] { auto page = GoRouter::of(*screen).push(path); };  // not waited for
  };
  auto row = [](const char* title, std::function<void()> onTap) -> Widget {
    return AccountMenuRow{.title = title, .onTap = std::move(onTap)};
  };
  // A std::string, so that + can join the route parts; two string literals cannot be added.
  const std::string base = kSettings;
  auto darkModeRow = [](bool dark) -> Widget {
    return AccountMenuRow{.title = "Dark mode", .switchValue = dark, .onSwitchChanged = [](bool on) { setDarkMode(on); }};
  };
  // With an AppCubit the row sits in its own BlocBuilder, so a theme change redraws this row and
  // not the whole card. Without one the switch is drawn as off, though tapping it still calls
  // GlobalSettingsCubit.
  Widget darkMode = sl().isRegistered<AppCubit>()
                        ? Widget(BlocBuilder<AppCubit>{
                              .bloc = sl().get<AppCubit>(),
                              .builder = [darkModeRow](BuildContext&, const AppState& app) -> Widget {
                                // Any theme other than dark shows the switch as off.
                                return darkModeRow(app.selectedTheme == PlannoraThemeEnum::dark);
                              }})
                        : darkModeRow(false);
  return AccountScreenFrame{
      .title = "Settings",
      .children = {AccountMenuCard{.rows = {
                       row("Schedule Setup", open(base + "/general-screen")),
                       row("Personalize", open(base + "/personalize-screen")),
                       row("Reminders", open(base + "/reminder-notification-screen")),
                       row("Manage Subjects", open(base + "/manage-subject-screen")),
                       darkMode,
                       row("Support", [settings] { settings->chatWithSupport(); }),
                       row("About", open(base + "/about-screen")),
                       row("Clear Account Data", open(base + "/clear-account-data-screen")),
                       row("Export Schedule as PDF", open(base + "/export-pdf-screen"))}}}};
}

}  // namespace plannora
