/*
 * Offers two ways to enter a timetable and carries the tap through to the right page. The sheet's
 * build makes two cards, each with a handler that looks up the router, closes the sheet and then
 * navigates. The manual path also sends an analytics event and stores the current location in
 * CreateFlowOriginNotifier, which has to happen before the navigation changes that location.
 * goToNewEntryHub does the same storing and navigating for callers that have no sheet to close.
 */
#include "lib/features/home/widgets/add_schedule_options_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/date_time.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kArrowForward = ui::material_icons::kArrowForward;
constexpr int kEdit = ui::material_icons::kEdit;

}  // namespace

// Builds the event without sending it; the manual handler passes the result to onAnalytics. The
// timestamp is taken at the call, so call this when the form is being opened and not while the
// sheet is being built.
std::pair<std::string, boost::json::object> manualEntryStartedEvent() {
  return {"manual_entry_started",
          boost::json::object{{"description", "Triggered when the manual class-add form is opened."},
                              {"source", "dashboard"},
                              {"timestamp", DateTime::now().toLocal().toIso8601String()}}};
}

// The page travels as the extra argument of the route, such as kNewEntryClassesPage (1) for
// classes or kNewEntryTasksPage (0) for tasks. The value is passed on unchecked by this function,
// so callers should use those constants.
void goToNewEntryHub(BuildContext& context, int page) {
  GoRouter& router = GoRouter::of(context);
  // The origin is read before go(), because afterwards the router's location would be the hub
  // itself. Where no notifier is registered, the origin is simply not recorded and the navigation
  // still takes place.
  if (sl().isRegistered<CreateFlowOriginNotifier>()) sl().get<CreateFlowOriginNotifier>()->setValue(router.location());
  router.go(kNewEntryRoute, page);
}

Widget AddScheduleOptionsSheet::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  // The handlers run long after build has returned, so they hold the context's address instead of
  // a reference to the parameter. That context must still be alive when a card is tapped.
  BuildContext* sheet = &context;
  auto scan = [sheet] {
    // The router is looked up through the sheet's context, so this comes before the pop that takes
    // the sheet away. The reference is then used for the push, which no longer needs that context.
    GoRouter& router = GoRouter::of(*sheet);
    Navigator::pop(*sheet);
    // Pushed at once; the sheet is gone and does not wait for the page.
    auto pushed = router.push(kOnboardingCameraRoute);
  };
  // The steps match goToNewEntryHub but are written out here because the pop has to fall between
  // storing the origin and navigating.
  auto manual = [sheet] {
    auto [name, parameters] = manualEntryStartedEvent();
    // Sent first, while the sheet's context is still in place, and independent of whether an
    // origin can be recorded.
    onAnalytics(*sheet, name, parameters);
    GoRouter& router = GoRouter::of(*sheet);
    // At this point the location is still that of the page under the navigation to come, which is
    // the place the create flow should remember.
    if (sl().isRegistered<CreateFlowOriginNotifier>())
      sl().get<CreateFlowOriginNotifier>()->setValue(router.location());
    Navigator::pop(*sheet);
    // Popping before go() means the sheet is closed on the page that opened it, and the hub is
    // then shown without it.
    router.go(kNewEntryRoute, kNewEntryClassesPage);
  };
  // The recommended card has the same blue gradient in both themes, so its text and icons use a
  // fixed white instead of the theme's colour roles.
  const Color white = Colors::white;
  // The text column is expanded to take the width left between the camera box and the arrow.
  // Inside it the title is flexible, so on a narrow screen the title gives way and the badge keeps
  // its size. Paddings, gaps and radii scale with the screen through ScreenUnits, while the icon
  // box (44), the icons and the font sizes given here are fixed numbers.
  Widget recommended = Semantics{
      .label = "Use the AI scanner",
      .role = SemanticsRole::button,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = scan,
          .child = Container{
              .padding = EdgeInsets::symmetric(u.w(16), u.h(16)),
              .decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::topLeft(),
                                                                     .end = Alignment::bottomRight(),
                                                                     .colors = {Color{0xFF0094F5}, Color{0xFF1E5FD8}}},
                                          .borderRadius = BorderRadius::circular(u.r(16))},
              .child = Row{
                  .crossAxisAlignment = CrossAxisAlignment::center,
                  .spacing = u.w(12),
                  .children = {Container{.decoration = BoxDecoration{.color = white.withOpacity(0.18),
                                                                     .borderRadius = BorderRadius::circular(u.r(12))},
                                         .width = 44,
                                         .height = 44,
                                         .child = Center{.child = CustomImageView{.imagePath = "assets/svgs/new_camera_icon.svg",
                                                                                  .width = 24,
                                                                                  .height = 24}}},
                               Expanded{.child = Column{
                                            .crossAxisAlignment = CrossAxisAlignment::start,
                                            .spacing = u.h(4),
                                            .children = {Row{.spacing = u.w(8),
                                                             .children = {Flexible{.child = Text{.data = "Use the AI scanner",
                                                                                                 .style = poppinsBold15(context).merge({.color = white})}},
                                                                          Container{.padding = EdgeInsets::symmetric(u.w(6), u.h(2)),
                                                                                    .decoration = BoxDecoration{
                                                                                        .color = white.withOpacity(0.22),
                                                                                        .borderRadius = BorderRadius::circular(u.r(6))},
                                                                                    .child = Text{.data = "RECOMMENDED",
                                                                                                  .style = {.fontSize = 9.5,
                                                                                                            .fontWeight = FontWeight::w700,
                                                                                                            .color = white,
                                                                                                            .letterSpacing = 0.5}}}}},
                                                         Text{.data = "Snap a photo of your timetable — the AI builds your week in seconds",
                                                              .style = {.fontSize = 12.5, .color = white.withOpacity(0.9), .height = 1.4}}}}},
                               Icon{.icon = IconData{kArrowForward}, .size = 20, .color = white}}}}}};
  // This card has a border but no fill, so the opaque hit test matters: without it, a tap on the
  // blank space between the icon, the text and the arrow could miss. Unlike the card above, it
  // takes its colours from the theme's roles, with a border shade picked by roles.dark.
  Widget manualOption = Semantics{
      .label = "Add a class manually",
      .role = SemanticsRole::button,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = manual,
          .child = Container{.padding = EdgeInsets::symmetric(u.w(16), u.h(16)),
                             .decoration = BoxDecoration{.border = Border::all(roles.dark ? Color{0xFF334155} : Color{0xFFE2E8F0}, 1),
                                                         .borderRadius = BorderRadius::circular(u.r(16))},
                             .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                                          .spacing = u.w(12),
                                          .children = {Icon{.icon = IconData{kEdit}, .size = 22, .color = roles.secondary},
                                                       Expanded{.child = Text{.data = "Add a class manually",
                                                                              .style = poppinsBold15(context).merge({.color = roles.title})}},
                                                       Icon{.icon = IconData{kArrowForward}, .size = 20, .color = roles.muted}}}}}};
  // The column takes only the height of its content, so the sheet is no taller than needed, and
  // stretching gives both cards the full width. The safe area guards the bottom but not the top,
  // since the sheet does not reach the top edge by design. The small box adds to the column
  // spacing on both sides of it: the gap from the text to the first card is 12 + 4 + 12 = 28
  // height units.
  return Container{
      .decoration = BoxDecoration{.color = bottomSheetColor(context),
                                  .borderRadius = BorderRadius::onlyTop(u.r(24))},
      .child = SafeArea{
          .top = false,
          .child = Padding{.padding = EdgeInsets{u.w(20), u.h(22), u.w(20), u.h(20)},
                           .child = Column{.mainAxisSize = MainAxisSize::min,
                                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                                           .spacing = u.h(12),
                                           .children = {Text{.data = "Add your schedule",
                                                             .style = poppinsBold20(context).merge({.color = roles.title})},
                                                        Text{.data = "Get your whole timetable in so Plannora can remind you before every "
                                                                     "class, task and exam. The fastest way is a photo.",
                                                             .style = {.fontSize = 13.5, .color = roles.secondary, .height = 1.5}},
                                                        SizedBox{.height = u.h(4)},
                                                        recommended,
                                                        manualOption}}}}};
}

// The alpha of zero in the background colour is what lets the sheet's rounded top corners show,
// because the sheet paints its own surface in build. An opaque colour here would fill the corners
// square.
void openAddScheduleOptionsSheet(BuildContext& context) {
  // Opened at the call on the root navigator; nobody waits for the sheet's result.
  auto closed = showModalBottomSheet<std::any>(
      context, BottomSheetOptions{.builder = [](BuildContext&) -> Widget { return AddScheduleOptionsSheet{}; },
                                  .isScrollControlled = true,
                                  .useRootNavigator = true,
                                  .backgroundColor = Color{0x00000000}});
}

}  // namespace plannora
