/*
 * Shows the two-step entry to the timetable scan and ties its state holder to the route's life.
 * scanScheduleScreenPage() wraps the screen with a dependencies object that registers a bloc, and
 * build() looks that bloc up in the service locator, so registration has to come before the first
 * build. "Continue" sends an event to the bloc, the emitted state runs the builder again, and the
 * builder puts the other view inside the switcher. The onboarding flag takes no part in that
 * state: it travels from the page function through the screen into the camera route's query.
 */
#include "lib/features/scan_schedule/scan_schedule_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/scan_schedule/scan_schedule_bloc.h"
#include "lib/model/core/dependencies.h"
#include "lib/shell/go_route_wrapper.h"
#include "platform/core/service_locator.h"
#include "platform/ui/animated_switcher.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Registers the bloc for the route and takes it away again. The using declarations keep the base
// class's other overloads callable, because overriding one function of a name hides the rest of
// that name.
class ScanScheduleScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>&) override {
    // A bloc that is already registered is shared, not replaced. bloc_ then stays null, which
    // marks this object as not the owner and turns its dispose() into a no-op.
    if (sl().isRegistered<ScanScheduleBloc>()) return;
    bloc_ = std::make_shared<ScanScheduleBloc>();
    sl().registerSingleton<ScanScheduleBloc>(bloc_);
  }
  // Removes only its own bloc: another page of the route may have registered one meanwhile.
  void dispose(const std::optional<std::string>&) override {
    // Null when another object registered the bloc, or when dispose() has already run.
    if (!bloc_) return;
    bloc_->close();
    // Compares the instance as well as the type. If this page registered bloc A and the locator
    // now holds bloc B, A is closed above and B stays registered for its own page.
    if (sl().isRegistered<ScanScheduleBloc>() && sl().get<ScanScheduleBloc>() == bloc_) sl().unregister<ScanScheduleBloc>();
    bloc_.reset();
  }

 private:
  // Set only when this object did the registering, so it doubles as the ownership mark.
  std::shared_ptr<ScanScheduleBloc> bloc_;
};

// Builds one warning row. Expanded gives the text the width left beside the sign so that long
// sentences wrap, and the start alignment keeps the sign level with the first line. The merge
// replaces the colour and leaves the rest of the font style as it was.
Widget note(BuildContext& context, const std::string& text) {
  return Row{.crossAxisAlignment = CrossAxisAlignment::start,
             .spacing = 10,
             .children = {Text{.data = "⚠️", .style = poppinsRegular14(context)},
                          Expanded{.child = Text{.data = text,
                                                 .style = poppinsRegular13(context).merge(
                                                     {.color = newDesignSystemColor(context).secondaryTextColor})}}}};
}

// Builds the first view. Its button does not navigate: it adds a view-change event, and the
// screen's builder swaps the view when the new state arrives. The callback holds the bloc by
// shared pointer, so the object exists for as long as the button does.
Widget supportedSchedules(BuildContext& context, const std::shared_ptr<ScanScheduleBloc>& bloc) {
  const auto secondary = poppinsRegular14(context).merge({.color = newDesignSystemColor(context).secondaryTextColor});
  // Both views are a Column at the top, so the key is what lets the switcher tell one from the
  // other and fade between them.
  return Column{
      .key = ValueKey(std::string("supportedSchedules")),
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 16,
      .children = {CustomImageView{.imagePath = "assets/images/supported_schedule_header.png", .height = 180},
                   Text{.data = "Supported Schedules", .style = poppinsSemiBold19(context), .textAlign = TextAlign::center},
                   Text{.data = "This feature is designed for particular schedule types. Please review the supported "
                                "format before continuing.",
                        .style = secondary,
                        .textAlign = TextAlign::center},
                   note(context, "Currently, our AI Schedule Wizard auto import feature supports only non-rotational "
                                 "schedules, meaning it can handle varying class times within a week but not schedules "
                                 "that rotate between weeks (e.g., Week A and Week B). You can still add rotational "
                                 "schedules manually"),
                   note(context, "We're actively working to support additional schedule types. Stay tuned for updates!"),
                   PrimaryButtonView{.onPressed = [bloc] { bloc->add({ScanScheduleActiveView::uploadSchedule}); }, .text = "Continue"}}};
}

// Builds the second view, whose button opens the camera route. The flag is written into the query
// as a word, so true gives "/onboarding-camera-screen?onboarding=true", and the result of the push
// is discarded. Nothing here leads back to the first view; a newly created bloc starts there
// again.
Widget uploadSchedule(BuildContext& context, bool isFromOnboarding) {
  BuildContext* screen = &context;
  const auto secondary = poppinsRegular14(context).merge({.color = newDesignSystemColor(context).secondaryTextColor});
  return Column{
      .key = ValueKey(std::string("uploadSchedule")),
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 16,
      .children = {Text{.data = "👋", .style = {.fontSize = 56}, .textAlign = TextAlign::center},
                   Text{.data = "Let us upload your class schedule 🧑🏫", .style = poppinsSemiBold19(context),
                        .textAlign = TextAlign::center},
                   Text{.data = "Leave the heavy lifting to us. Snap a pic of your timetable, effortlessly upload it, "
                                "and have your classes organized in just 2 minutes.",
                        .style = secondary,
                        .textAlign = TextAlign::center},
                   Semantics{.label = "Let's go!",
                             .role = SemanticsRole::button,
                             .child = CustomInkWell{
                                 .onTap = [screen, isFromOnboarding] {
                                   (void)GoRouter::of(*screen).push(std::string("/onboarding-camera-screen?onboarding=") +
                                                                    (isFromOnboarding ? "true" : "false"));
                                 },
                                 .height = 50,
                                 .alignment = Alignment::center(),
                                 .gradient = LinearGradient{.colors = {Color{0xFF5683F4}, Color{0xFF84DCF8}}},
                                 .borderRadius = BorderRadius::circular(14),
                                 .child = Text{.data = "Let's go!",
                                               .style = poppinsSemiBold16(context).merge({.color = Colors::white})}}}}};
}

}  // namespace

// Each call makes its own dependencies object, so ownership of the bloc is recorded per object.
// The page key is passed on as the tag of the wrapper.
Widget scanScheduleScreenPage(const std::string& pageKey, bool isFromOnboarding) {
  return GoRouteWrapper{.routeName = "ScanScheduleScreen",
                        .dependencies = std::make_shared<ScanScheduleScreenDependencies>(),
                        .tag = pageKey,
                        .child = ScanScheduleScreen{.isFromOnboarding = isFromOnboarding}};
}

Widget ScanScheduleScreen::build(BuildContext& context) const {
  // The route's scope owns the state holder; once the page is leaving it is gone, and the last
  // frames of the page show nothing.
  if (!sl().isRegistered<ScanScheduleBloc>()) return SizedBox{};
  // The builder below captures this shared pointer, so the bloc object outlives its removal from
  // the locator while the builder is still held.
  auto bloc = sl().get<ScanScheduleBloc>();
  BuildContext* screen = &context;
  // Copied into a local so that the builder captures the value and not `this`; the screen struct
  // may be gone by the time a new state runs the builder.
  const bool onboarding = isFromOnboarding;
  return BlocBuilder<ScanScheduleBloc>{
      .bloc = bloc,
      .builder = [bloc, screen, onboarding](BuildContext& ctx, const ScanScheduleState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // Only the chosen view is built. The test names just the first view, so a further enum
        // value would fall through to the upload view until it gets a branch here.
        Widget view = s.activeView == ScanScheduleActiveView::supportedSchedules ? supportedSchedules(ctx, bloc) : uploadSchedule(ctx, onboarding);
        // The close row sits outside the scroll view and the switcher, so it stays in place and
        // usable while the content below scrolls or runs its 800 ms fade.
        return Container{
            .color = colors.backgroundColor,
            .child = Column{
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = {Padding{.padding = EdgeInsets{16, 16, 16, 0},
                                     .child = Row{.children = {Semantics{
                                                      .label = "Close",
                                                      .role = SemanticsRole::button,
                                                      .child = CustomInkWell{
                                                          .onTap = [screen] {
                                                            // Opened as the router's first location, the screen
                                                            // has nothing below it, canPop() is false and the
                                                            // tap does nothing. Pushed over "/menu", the same
                                                            // tap returns there.
                                                            if (GoRouter::of(*screen).canPop()) GoRouter::of(*screen).pop();
                                                          },
                                                          .width = 40,
                                                          .height = 40,
                                                          .alignment = Alignment::center(),
                                                          .color = colors.cardColor,
                                                          .shape = BoxShape::circle,
                                                          .child = Text{.data = "✕", .style = poppinsMedium16(ctx)}}}}}},
                             Expanded{.child = SingleChildScrollView{
                                          .padding = EdgeInsets{24, 12, 24, 40},
                                          .child = AnimatedSwitcher{.duration = std::chrono::milliseconds(800),
                                                                    .switchInCurve = Curves::easeOut,
                                                                    .child = view}}}}}};
      }};
}

}  // namespace plannora
