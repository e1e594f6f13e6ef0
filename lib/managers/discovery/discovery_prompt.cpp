/*
 * Paces a sheet that recommends the timetable scan, shows it and reports what the user did with
 * it. The manager combines a flag held in memory with a time held in preferences, so both use
 * cases must reach the same manager instance for the flag to count; the lazy singletons see to
 * that. The sheet asks for permission, records the showing, then takes the process-wide flag
 * before it opens. Each wait may outlast the asking screen, so the context is fetched again after
 * it.
 */
#include "lib/managers/discovery/discovery_prompt.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/managers/analytics_events.h"
#include "lib/managers/analytics_service.h"
#include "lib/ui_common/mounted_context.h"
#include "platform/core/date_time.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {

// Kept apart from the manager's own flag: a freshly registered manager may allow a prompt while a
// sheet is still up, and this flag still refuses it. A plain bool is enough because everything
// runs on the UI loop.
bool sheetShowing = false;

// What the screen-analytics extension does, without needing the app's navigator service: the
// sheet is asked for from screens that tests and previews show without one.
void logEvent(const AnalyticsModel& event) {
  if (sl().isRegistered<IAnalyticsService>()) sl().get<IAnalyticsService>()->logAppEvent(event.name, event.properties);
}

}  // namespace

Task<Result<bool>> DiscoveryPromptManagerImpl::canShowPrompt() {
  try {
    // The flag of this run is checked first, so a long session gets no second prompt even after
    // the stored time has aged past a day.
    if (shownThisRun_) co_return false;
    const std::optional<DateTime> last = preferences_->getLastDiscoveryPromptFiredAt();
    // No stored time means the prompt was never recorded as shown, so it may be offered.
    if (!last) co_return true;
    // The bound is inclusive: 23 hours 59 minutes after the last showing answers no, exactly 24
    // hours answers yes.
    co_return DateTime::now().difference(*last) >= std::chrono::hours(24);
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(CommonFailure(e.what())));
  }
}

Task<Result<void>> DiscoveryPromptManagerImpl::recordPromptShown() {
  try {
    // Set before the preference write, so a write that throws still leaves this run closed to
    // further prompts.
    shownThisRun_ = true;
    preferences_->setLastDiscoveryPromptFiredAt(DateTime::now());
    co_return Result<void>{};
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(CommonFailure(e.what())));
  }
}

// Each registration is guarded on its own, so a repeated call keeps the existing instances and a
// test can register a replacement first. The factories run on first use, which is when the
// preference service has to be registered.
void registerDiscoveryPromptDependencies() {
  auto& locator = sl();
  if (!locator.isRegistered<IDiscoveryPromptManager>())
    locator.registerLazySingleton<IDiscoveryPromptManager>(
        [] { return std::make_shared<DiscoveryPromptManagerImpl>(sl().get<ISharedPreferenceService>()); });
  if (!locator.isRegistered<CanShowDiscoveryPromptUsecase>())
    locator.registerLazySingleton<CanShowDiscoveryPromptUsecase>(
        [] { return std::make_shared<CanShowDiscoveryPromptUsecase>(sl().get<IDiscoveryPromptManager>()); });
  if (!locator.isRegistered<RecordDiscoveryPromptShownUsecase>())
    locator.registerLazySingleton<RecordDiscoveryPromptShownUsecase>(
        [] { return std::make_shared<RecordDiscoveryPromptShownUsecase>(sl().get<IDiscoveryPromptManager>()); });
}

bool DiscoveryPromptBottomSheet::showing() { return sheetShowing; }

// Wraps a ready-made widget in a builder that ignores the sheet's context and returns a copy on
// each build.
Task<bool> DiscoveryPromptBottomSheet::show(BuildContext& context, Widget content) {
  return show(context, [content](BuildContext&) { return content; });
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<bool> DiscoveryPromptBottomSheet::show(BuildContext& context, std::function<Widget(BuildContext& sheet)> content) {
  // Both refusals come before any wait and before the pacing is touched, so a refused asker does
  // not use up the day's showing.
  if (sheetShowing || !sl().isRegistered<CanShowDiscoveryPromptUsecase>()) co_return false;
  // Taken before the first wait: the context may be gone after it.
  MountedContext screen(context);
  const Result<bool> may = co_await sl().get<CanShowDiscoveryPromptUsecase>()->call();
  // A failed pacing check counts as a no, the same as a clear refusal or a screen that has gone.
  if (!may || !*may || !screen.get()) co_return false;
  const Result<void> recorded = co_await sl().get<RecordDiscoveryPromptShownUsecase>()->call();
  (void)recorded;  // the pacing is best effort: a sheet already asked for is still shown
  BuildContext* mounted = screen.get();
  // The flag is tested again because another asker may have opened a sheet during the waits above.
  // No wait lies between this test and setting the flag, so two askers cannot both pass.
  if (!mounted || sheetShowing) co_return false;

  sheetShowing = true;
  // Cleared on every way out, also when the asking screen goes away and its task ends here.
  struct ClearShowing {
    ~ClearShowing() { sheetShowing = false; }
  } clearShowing;
  logEvent(AnalyticsEvents::discoveryPromptView());
  // Shared with the button's callback rather than captured by reference: this coroutine can end
  // with its screen while the callback still exists.
  auto used = std::make_shared<bool>(false);
  // Measured once from the asking screen: a height of 852 gives a limit of about 750. Longer
  // content scrolls inside the Flexible, while the buttons below it stay in view.
  const double maxHeight = MediaQuery::of(*mounted).size.height * 0.88;
  auto builder = [content, used, maxHeight](BuildContext& sheet) -> Widget {
    // The callbacks pop through the sheet's own context, so they reach the navigator that holds
    // the sheet and not a tab's inner one.
    BuildContext* self = &sheet;
    return ConstrainedBox{
        .constraints = BoxConstraints{.maxHeight = maxHeight},
        // The sheet reaches the phone's bottom edge: its buttons keep clear of the home indicator.
        .child = SafeArea{.top = false, .child = Padding{
            .padding = EdgeInsets::all(20),
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = {Align{.alignment = Alignment::topRight(),
                                   .child = InkWell{.onTap = [self] { Navigator::pop(*self); },
                                                    .child = Icon{.icon = IconData{.codePoint = icon_points::kClose},
                                                                  .semanticLabel = "Close"}}},
                             Flexible{.child = SingleChildScrollView{.child = content(sheet)}},
                             SizedBox{.height = 16},
                             PrimaryButtonView{.onPressed = [self, used] {
                                                 *used = true;
                                                 Navigator::pop(*self);
                                               },
                                               .text = "Scan my timetable"},
                             SizedBox{.height = 8},
                             InkWell{.onTap = [self] { Navigator::pop(*self); },
                                     .child = Text{.data = "No thanks",
                                                   .style = poppinsMedium14(sheet).merge({.color = newDesignSystemColor(sheet).textColor}),
                                                   .textAlign = TextAlign::center}}}}}}};
  };
  // Over the whole phone, the tab bar included: its buttons must not sit under the bar.
  BottomSheetOptions options{.builder = std::move(builder),
                             .isScrollControlled = true,
                             .useRootNavigator = true,
                             .backgroundColor = newDesignSystemColor(*mounted).cardColor,
                             .borderRadius = BorderRadius::onlyTop(24)};
  // The sheet's own result is ignored, since the pops pass none. Any way of closing that bypasses
  // the main button leaves `used` false.
  co_await showModalBottomSheet<bool>(*mounted, std::move(options));
  // The closing event is logged only while the asking screen is still there.
  if (screen.get()) logEvent(*used ? AnalyticsEvents::discoveryPromptCta() : AnalyticsEvents::discoveryPromptDismiss());
  co_return *used;
}

}  // namespace plannora
