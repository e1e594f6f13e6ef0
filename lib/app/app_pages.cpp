/*
 * Builds the app's navigation table and the routers that run over it. table() assembles a fresh
 * list of routes from page builders the feature folders supply, and create() joins it with the
 * navigator key, a start location and the redirect; routes() keeps one such router for the
 * process. The web-link observer and the student shell hooks live in function-local statics
 * outside any router, so every router made here shares them. Whoever sets them must clear them
 * before anything they capture by reference goes away.
 */
#include "lib/app/app_pages.h"

#include "lib/app/parent/parent_connection_pages.h"
#include "lib/app/parent/parent_portal_landing_screen.h"
#include "lib/app/parent/parent_routes.h"
#include "lib/app/parent/parent_shell_route.h"
#include "lib/app/splash_screen.h"
#include "lib/app/student_shell_route.h"
#include "lib/design/gallery/widget_gallery.h"
#include "lib/design/plannora_theme_style.h"
#include "lib/features/account/account_routes.h"
#include "lib/features/auth/auth_routes.h"
#include "lib/features/editors/editor_routes.h"
#include "lib/features/ical/ical_routes.h"
#include "lib/features/import_csv/import_csv_screen.h"
#include "lib/features/family_connect/invite_parent/invite_parent_routes.h"
#include "lib/features/manage_academic_year/academic_year_routes.h"
#include "lib/features/notifications/widget_settings/widget_settings_dependencies.h"
#include "lib/features/onboarding/onboarding_routes.h"
#include "lib/features/onboarding/welcome/welcome_routes.h"
#include "lib/features/family_connect/parent_connect_routes.h"
#include "lib/features/pomodoro_timer/pomodoro_routes.h"
#include "lib/features/scan_schedule/scan_schedule_screen.h"
#include "lib/features/schedule/academic_year_picker/select_academic_year_screen.h"
#include "lib/features/schedule/class_update/update_class_screen.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/route_arguments.h"
#include "lib/shell/flavor.h"
#include "lib/shell/navigator_key.h"
#include "lib/shell/route_page.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/ui/theme.h"

namespace plannora {

namespace {

using ui::GoRoute;
using ui::GoRouterState;

using Line = std::function<std::string(const GoRouterState&)>;

// A top-level route for a screen known by its name alone; screenPage makes the builder. The
// table's calls all leave `line` out, so screenPage is handed an empty function there.
GoRoute top(const char* path, const char* screen, Line line = {}) {
  return GoRoute{.path = path, .name = path, .builder = screenPage(screen, std::move(line))};
}

// A top-level route whose page is a built screen.
GoRoute built(const char* path, ui::GoRouterWidgetBuilder builder) {
  return GoRoute{.path = path, .name = path, .builder = std::move(builder)};
}

// The one slot for the observer, returned by reference so that setWebLinkObserver can assign
// through it and redirect can read it. Being a function-local static, it is created on first use
// and starts empty, so setting it early does not depend on the order in which other statics are
// made.
std::function<void(const std::string&)>& webLinkObserver() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

std::optional<std::string> redirect(ui::BuildContext&, const GoRouterState& state) {
  if (state.uri.host().empty()) return std::nullopt;
  // Takes the whole text of the link, not just its path, because the deep link's type may stand
  // after the "#", as in the example above.
  const std::string location(state.uri.buffer());
  // Runs whether or not a notifier is registered below. The check is needed because calling an
  // empty std::function throws.
  if (webLinkObserver()) webLinkObserver()(location);
  const DeepLinkData link = parseDeepLinkUri(location);
  log::debug("web link opened the app: {}", link.describe());
  // The link is stored before the splash path is returned, so it is already in the notifier when
  // the splash page opens. With no notifier registered this step is skipped, and the user still
  // goes to the splash screen.
  if (sl().isRegistered<DeepLinkNotifierModel>()) sl().get<DeepLinkNotifierModel>()->setValue(link);
  return std::string(kSplashRoute);
}

}  // namespace

// The extra beats the query even when it is false: "/scan-schedule?onboarding=true" with an extra
// of false gives false.
bool scanScheduleOnboardingFlag(const GoRouterState& state) {
  // The pointer form of any_cast gives null instead of throwing when the extra is empty or holds
  // another type. An extra of std::string("false") therefore falls through to the query and does
  // not count as a false.
  if (const bool* flag = std::any_cast<bool>(&state.extra)) return *flag;
  auto it = state.queryParameters.find("onboarding");
  // An exact, case-sensitive match: "onboarding=TRUE" gives false, as does a missing key.
  return it != state.queryParameters.end() && it->second == "true";
}

namespace {

// The gallery in the app's theme of the ambient brightness (the router may show it outside the
// app's themes).
ui::GoRoute widgetGalleryRoute() {
  return ui::GoRoute{.path = "/widget-gallery",
                     .name = "/widget-gallery",
                     .builder = [](ui::BuildContext& context, const ui::GoRouterState&) -> ui::Widget {
                       // Read inside the builder, so the brightness is that of the place where the
                       // page is built, not of the moment the table was made. Anything but dark
                       // takes the light theme.
                       bool dark = ui::Theme::of(context).brightness == ui::Brightness::dark;
                       return ui::Theme{.data = PlannoraThemeStyle::getTheme(dark ? PlannoraThemeEnum::dark
                                                                                  : PlannoraThemeEnum::light),
                                        .child = WidgetGallery{.page = GalleryPage::lists}};
                     }};
}

}  // namespace

// Every call builds a new list, so routers never share one. The flavour is read during the call: a
// router made before F::appFlavor changes keeps the table it was given, with or without the
// gallery. A new top-level path must differ from the others, since it also serves as the route's
// name.
std::vector<ui::RouteBase> AppPages::table() {
  std::vector<ui::RouteBase> routes{
      GoRoute{.path = kSplashRoute, .name = kSplashRoute, .builder = splashScreenPage()},
      built("/onboarding-screen-view", onboardingInitialScreenPage()),
      built("/onboarding-slides-screen", onboardingSlidesScreenPage()),
      built("/onboarding-new-or-returning-screen", onboardingNewOrReturningScreenPage()),
      built("/onboarding-grades-intro-screen", onboardingGradesIntroScreenPage()),
      built("/onboarding-method-screen", onboardingMethodScreenPage()),
      built("/onboarding-camera-screen", onboardingCameraScreenPage()),
      built("/onboarding-confirm-classes-screen", onboardingConfirmClassesScreenPage()),
      built("/onboarding-class-editor-screen", onboardingClassEditorScreenPage()),
      built("/onboarding-settings-screen", onboardingSettingsScreenPage()),
      built("/onboarding-reveal-screen", onboardingRevealScreenPage()),
      built("/onboarding-notify-screen", onboardingNotifyScreenPage()),
      built("/onboarding-save-gate-screen", onboardingSaveGateScreenPage()),
      built("/onboarding-save-gate-empty-screen", onboardingSaveGateEmptyScreenPage()),
      built("/onboarding-email-signup-screen", onboardingEmailSignupScreenPage()),
      built("/onboarding-otp-screen", onboardingOtpScreenPage()),
      built("/onboarding-sign-in-screen", onboardingSignInScreenPage()),
      built("/parent-portal-sign-in-screen", parentPortalSigninPage()),
      GoRoute{.path = "/parent-portal-landing-screen",
              .name = "/parent-portal-landing-screen",
              .builder = [](ui::BuildContext&, const GoRouterState&) -> ui::Widget { return ParentPortalLandingScreen{}; }},
      built("/parent-signup-verify-email-screen", parentSignupVerifyEmailScreenPage()),
      built("/parent-signup-account-screen", parentSignupAccountScreenPage()),
      built("/parent-signup-why-families-screen", parentSignupWhyFamiliesScreenPage()),
      built("/parent-signup-connect-child-screen", parentSignupConnectChildScreenPage(InviteEntrySource::onboarding)),
      built("/parent-signup-invite-qr-screen", inviteQrScreenPage()),
      built("/parent-signup-invite-email-screen", inviteEmailScreenPage()),
      built("/parent-signup-linked-screen", parentSignupLinkedScreenPage()),
      built("/parent-signup-notifications-screen", parentSignupNotificationsScreenPage()),
      built("/parent-signup-all-set-screen", parentSignupAllSetScreenPage()),
      built("/parent-onboarding-how-pnr-works", parentHowPnrWorksPage()),
      built("/get-started-screen", getStartedScreenPage()),
      built("/parent-portal-verify-child-otp", verifyChildOtpScreenPage()),
      built("/login-screen", loginScreenPage()),
      built("/register-screen", registerScreenPage()),
      built("/app-onboarding-screen", welcomeOnboardingScreenPage()),
      built("/welcome-onboarding-loading-screen", welcomeOnboardingLoadingScreenPage()),
      built("/onboarding-review-classes", onboardingReviewClassesScreenPage()),
      built("/onboarding-chat-assistant", onboardingChatAssistantScreenPage()),
      built("/onboarding-manual-entry", onboardingManualEntryScreenPage()),
      built("/onboarding-class-added", onboardingClassAddedScreenPage()),
      built("/onboarding-schedule-setup", onboardingScheduleSetupScreenPage()),
      built("/parent-portal-onboarding-screen", parentOnboardingScreenPage()),
      built("/parent-portal-onboarding-loading-screen", parentOnboardingLoadingScreenPage()),
      built("/general-screen", generalScreenPage()),
      built("/register-verify-otp-screen", registerVerifyOtpScreenPage()),
      built("/forgot-screen", forgotScreenPage()),
      built("/forgot-verify-otp-screen", forgotVerifyOtpScreenPage()),
      built("/forgot-password-reset-screen", forgotPasswordResetScreenPage()),
      studentShellRoute(),
      GoRoute{.path = "/profile-screen",
              .name = "/profile-screen",
              .builder = profileScreenPage(),
              .routes = {GoRoute{.path = "import-csv-screen", .name = "import-csv-screen",
                                 .builder = [](ui::BuildContext&, const GoRouterState& s) -> ui::Widget {
                                   // The child's path has no leading slash because it is joined to
                                   // its parent's, giving "/profile-screen/import-csv-screen". Its
                                   // name stays the bare "import-csv-screen", so here, unlike at
                                   // the top level, name and path are different strings.
                                   return importCSVScreenPage(s.pageKey);
                                 }}}},
      built("/pomodoro-timer-screen", pomodoroTimerScreenPage()),
      built("/pomodoro-timer-setting-screen", pomodoroTimerSettingScreenPage()),
      built("/i-cal-screen", icalScreenPage()),
      built("/scan-schedule", [](ui::BuildContext&, const GoRouterState& s) -> ui::Widget {
        // The flag is worked out from the state each time the builder runs, so it follows the
        // extra and query of the navigation that opened this page.
        return scanScheduleScreenPage(s.pageKey, scanScheduleOnboardingFlag(s));
      }),
      built("/profile-edit-screen", profileEditScreenPage()),
      built("/change-password-screen", changePasswordScreenPage()),
      built("/change-email-screen", changeEmailScreenPage()),
      built("/change-email-verify-otp-screen", changeEmailVerifyOtpScreenPage()),
      built("/parent-connect-invite-screen", parentConnectInviteScreenPage()),
      built("/family-connect-screen", familyConnectScreenPage()),
      built("/update-exam-screen", examUpdateScreenPage()),
      built("/update-holiday-edit-screen", updateHolidayEditScreenPage()),
      built("/delete-account-screen", deleteAccountScreenPage()),
      built("/account-already-exists-screen", accountAlreadyExistScreenPage()),
      built("/password-reset-success-screen", passwordResetSuccessScreenPage()),
      built("/email-verified-screen", emailVerifiedScreenPage()),
      built("/update-class-screen-route", updateClassScreenPage()),
      built("/update-task-screen", updateTaskScreenPage()),
      built("/update-xtra-screen", updateXtraScreenPage()),
      built("/manage_academic_year", manageAcademicYearScreenPage()),
      built("/add_update_academic_year", addUpdateAcademicYearScreenPage()),
      built("/select_academic_year_screen", selectAcademicYearScreenPage()),
      parentShellRoute(),
      top("/change-icon-popup", "ChangeIconPopupScreen"),
      built("/change-icon-picker", changeIconPickerScreenPage()),
      top("/intro/calendar-sync", "CalendarSyncIntroScreen"),
      top("/intro/xtra", "XtraIntroScreen"),
      built("/parent-portal/intro", parentPortalIntroScreenPage()),
      built("/parent-portal/share", inviteParentScreenPage()),
      built("/widget-settings-screen", widgetSettingsScreenPage()),
      built("/current-class-widget-settings", currentClassWidgetScreenPage()),
      built("/todo-list-widget-settings", todoListWidgetScreenPage()),
      built("/today-glance-widget-settings", todayGlanceWidgetScreenPage()),
      top("/connect-student-explainer-screen", "ConnectStudentExplainerScreen"),
  };
  // The development flavour also shows the design system's widget gallery.
  if (F::appFlavor == Flavor::dev) routes.push_back(widgetGalleryRoute());
  return routes;
}

// The start location is taken as given and is not checked against the table here. Each call gives
// an independent router with its own table, while the observer and the shell hooks stay common to
// all of them.
std::shared_ptr<ui::GoRouter> AppPages::create(std::string initialLocation) {
  ui::GoRouter::Config config;
  config.routes = table();
  config.navigatorKey = navigatorKey();
  config.initialLocation = std::move(initialLocation);
  // The function keeps no state of its own. It looks up the observer and the notifier at each
  // navigation, so one set or registered after the router was made is still used.
  config.redirect = redirect;
  return std::make_shared<ui::GoRouter>(std::move(config));
}

// The static is initialised once, by the first call, and that call fixes the flavour the table is
// built for. The static keeps its own shared pointer, so a caller that drops its copy does not end
// the router.
std::shared_ptr<ui::GoRouter> AppPages::routes() {
  static std::shared_ptr<ui::GoRouter> router = create();
  return router;
}

namespace {
// Same pattern as webLinkObserver: one process-wide slot, made on first use with both hooks empty.
AppPages::StudentShellHooks& shellHooks() {
  static AppPages::StudentShellHooks hooks;
  return hooks;
}
}  // namespace

// Replaces both hooks at once. A hook left out of the argument becomes empty and does not keep its
// earlier value, and passing {} clears the pair.
void AppPages::setStudentShellHooks(StudentShellHooks hooks) { shellHooks() = std::move(hooks); }
// Gives a reference to the live slot, not a snapshot, so a later setStudentShellHooks shows
// through a reference already held. Either hook may be empty and has to be checked before it is
// called.
const AppPages::StudentShellHooks& AppPages::studentShellHooks() { return shellHooks(); }

// There is a single observer: a new one replaces the last, and an empty function turns observing
// off.
void AppPages::setWebLinkObserver(std::function<void(const std::string&)> observer) {
  webLinkObserver() = std::move(observer);
}

}  // namespace plannora
