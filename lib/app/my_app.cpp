#include "lib/app/my_app.h"

#include "lib/app/app_theme_view.h"
#include "lib/app/router_session_ui_handler.h"
#include "lib/design/plannora_theme_style.h"
#include "lib/design/widgets/offline_banner/offline_banner_host.h"
#include "lib/features/notifications/services/clear_home_widgets.h"
#include "lib/features/family_connect/widgets/parent_connect_banner_host.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/app_remote_config.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/utils.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/save_outbox.h"
#include "lib/services/time_zone_service.h"
#include "lib/shell/app_cubit.h"
#include "lib/ui_common/build_context_x.h"
#include "platform/core/clock.h"
#include "platform/core/service_locator.h"
#include "platform/device/app_group_store.h"
#include "platform/device/app_icon_changer.h"
#include "platform/sdk/system_chrome.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/element.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/media_query.h"
#include "platform/ui/theme.h"

namespace plannora {

namespace {
constexpr auto kUpdateCheckDelay = std::chrono::seconds(2);

// Marks every builder of the tree for the next frame, the pages a navigator keeps under the top
// one included, as a phone redraws everything when its locale changes; states survive.
// Primitives rebuild from their own configurations, which have not changed.
void markEveryBuilderOfTheAppDirty(ui::Element& element) {
  if (!element.asRenderElement()) element.markNeedsBuild();
  element.visitChildren([](ui::Element& child) { markEveryBuilderOfTheAppDirty(child); });
}
}  // namespace

void MyAppState::initState() {
  ui::WidgetsBinding::instance().addObserver(this);
  router_ = widget().platform->makeRouter();
  updateGate_ = std::make_unique<UpdateGate>(UpdateGate::Deps{
      .config = sl().get<IAppRemoteConfig>(),
      .preferences = sl().get<ISharedPreferenceService>(),
      .buildNumber = widget().platform->packageInfo.buildNumber,
      .rootContext = [router = router_]() { return router->navigatorKey().currentContext(); },
      .openStoreListing = [] { return Utils::openStoreListing(); }});
  // The screens' side of a forced sign-out: blank the widgets, reset the theme, sign-in route.
  if (!sl().isRegistered<SessionUiHandler>()) {
    sl().registerSingleton<SessionUiHandler>(std::make_shared<RouterSessionUiHandler>(
        router_, RouterSessionUiHandler::SignOutSteps{
                     .clearHomeWidgets = []() -> Task<void> {
                       clearHomeWidgetData(*sl().get<AppGroupStore>());
                       co_return;
                     },
                     .resetTheme = [] { sl().get<AppCubit>()->initInitialThemeState(); },
                     .setLauncherIcon = [](std::string name) -> Task<void> {
                       if (!sl().isRegistered<AppIconChanger>()) co_return;
                       const std::shared_ptr<AppIconChanger> icons = sl().get<AppIconChanger>();
                       auto change = icons->setAlternateIconName(std::move(name));
                       co_await std::move(change);
                     }}));
  }
  // A new date or time pattern shows at once on every screen, the pages kept under the top one
  // included: their texts were printed with the old one when they were built.
  patternListener_ = DateFormatterUtil::addPatternListener([] {
    auto* binding = ui::WidgetsBinding::maybeInstance();
    if (!binding || !binding->rootElement()) return;
    markEveryBuilderOfTheAppDirty(*binding->rootElement());
    binding->scheduleFrame();
  });
  checkForUpdatesDelayed();
}

void MyAppState::dispose() {
  DateFormatterUtil::removePatternListener(patternListener_);
  updateCheck_.cancel();
  if (auto* binding = ui::WidgetsBinding::maybeInstance()) binding->removeObserver(this);
}

void MyAppState::checkForUpdatesDelayed() {
  // The timer is cancelled in dispose(), so `this` is alive when it fires; the check runs in this
  // state's task scope.
  updateCheck_ = Timer::once(kUpdateCheckDelay, [this] { launch("update check", updateGate_->checkForUpdates()); });
}

void MyAppState::didChangeAppLifecycleState(ui::AppLifecycleState state) {
  const std::shared_ptr<SaveOutbox> saves = sl().isRegistered<SaveOutbox>() ? sl().get<SaveOutbox>() : nullptr;
  if (state != ui::AppLifecycleState::resumed) {
    // The app may not come back: changes still waiting to be saved go out now.
    if (saves && state != ui::AppLifecycleState::detached) saves->appGoingToBackground();
    return;
  }
  if (saves) saves->retryKept();
  // App-wide services: the spawned calls hold their own shared handles, nothing of this state.
  const Executor loop = clock().executor();
  spawn(loop, sl().get<IAppRemoteConfig>()->reFetch(), "remote config re-fetch");
  checkForUpdatesDelayed();
  spawn(loop, sl().get<ITimeZoneService>()->initializeTimeZones(), "time zone refresh");
  launch("foreground trigger", onForeground());
}

Task<void> MyAppState::onForeground() {
  auto loggedIn = sl().get<UserLoggedInUseCase>();
  auto analytics = sl().get<IAnalyticsService>();
  NoParams none;
  Result<bool> signedIn = co_await loggedIn->call(none);
  if (signedIn && *signedIn) analytics->logInAppMessagingEvent("on_foreground");
}

ui::Widget MyAppState::build(ui::BuildContext& context) {
  ui::MediaQueryData screen = ui::MediaQuery::of(context);
  screen.textScaleFactor = 1.0;  // the system font size is ignored
  ui::BuildContext* self = &context;
  auto chrome = widget().platform->systemChrome;
  return ui::GestureDetector{
      .behavior = ui::HitTestBehavior::opaque,
      .onTap = [self] { unFocus(*self); },
      .excludeFromSemantics = true,  // a tap anywhere closes the keyboard: no control of its own
      .child = AppThemeView{
          .onThemeApplied =
              [chrome](bool dark) {
                if (!chrome) return;
                chrome->setSystemUIOverlayStyle(
                    dark ? SystemUiOverlayStyle{.statusBarBrightness = StatusBarBrightness::dark,
                                                .statusBarIconBrightness = StatusBarBrightness::light}
                         : SystemUiOverlayStyle{.statusBarBrightness = StatusBarBrightness::light,
                                                .statusBarIconBrightness = StatusBarBrightness::dark});
              },
          .child = ui::MediaQuery{
              .data = screen,
              // The banner floats above every route, dialog and sheet.
              .child = OfflineBannerHost{
                  .notifier = sl().get<ConnectivityStatusNotifier>(),
                  .child = ParentConnectBannerHost{.notifier = sl().isRegistered<ParentConnectPushNotifier>()
                                                                   ? sl().get<ParentConnectPushNotifier>()
                                                                   : nullptr,
                                                   .router = router_,
                                                   .child = ui::GoRouterView{.router = router_}}}}}};
}

}  // namespace plannora
