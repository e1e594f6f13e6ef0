/*
 * Turns the schedule cubit's state into a page. A wrapper creates the cubit from the service
 * locator; the widget state below it subscribes to scrolling and settings; and content() rebuilds
 * the whole page from each cubit state. The current tab's label ties it together: it is the
 * selected option and the key under which groups and loading flags are looked up. User actions go
 * back to the cubit (tab change, refresh, scrolling) or straight to navigation. Long-lived
 * callbacks hold weak handles to the state or cubit, while tap handlers keep a plain pointer to
 * the build context.
 */
#include "lib/features/activity_lists/screens/schedule_screen.h"

#include "lib/design/buttons/custom_button.h"
#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/design/widgets/common/empty_state_widget.h"
#include "lib/design/widgets/common/loading_placeholders.h"
#include "lib/design/widgets/list_items/custom_grouped_sliver_list.h"
#include "lib/design/widgets/other/pnr_custom_animated_toggle_switch.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/activity_lists/screens/activity_list_page.h"
#include "lib/features/activity_lists/see_all_screen_params.h"
#include "lib/features/common/entry_navigation.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/semantics.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_end_inset.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {

// Serves as both the origin passed to openEntry and the prefix of the see-all route, so pages
// opened from rows here get paths under classes-screen, not schedule-screen.
constexpr const char* kClassesOrigin = "/activities-screen/classes-screen";

// A CustomScrollView takes slivers, so ordinary box widgets go through this wrapper before joining
// the list.
Widget sliverBox(Widget child) { return SliverToBoxAdapter{.child = std::move(child)}; }

// The picture keeps a fixed 85 by 106 size while the paddings and the gap scale with the screen
// units. The column shrinks to its content, since inside the scroll view it has no bounded height
// to fill.
Widget emptyFrame(BuildContext& context, const char* picture, Widget text) {
  const ScreenUnits units = ScreenUnits::of(context);
  return Padding{.padding = EdgeInsets::symmetric(units.w(30), units.h(40)),
                 .child = Center{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                 .children = {CustomImageView{.imagePath = picture, .width = 85, .height = 106},
                                                              SizedBox{.height = units.h(16)}, std::move(text)}}}};
}

// The divider is a bottom border on a wrapping container, so the last item of a menu passes false
// to avoid a line under it.
Widget menuItemText(BuildContext& context, const char* label, bool divider) {
  Widget text = Align{.alignment = Alignment::centerLeft(),
                      .child = Text{.data = label,
                                    .style = poppinsMedium14(context).merge({.color = newDesignSystemColor(context).textColor})}};
  if (!divider) return text;
  return Container{.decoration = BoxDecoration{.border = Border{.bottom = BorderSide{.color = kAccentColor.withOpacity(0.2), .width = 1}}},
                   .child = text};
}

}  // namespace

Widget EmptyClassView::build(BuildContext& context) const {
  // The tap handler runs after build() has returned, so it stores the context's address; the
  // context must still exist when the tap arrives.
  BuildContext* screen = &context;
  const TextStyle base = poppinsRegular14(context).merge({.color = newDesignSystemColor(context).textColor});
  return emptyFrame(
      context, "assets/images/empty_class.png",
      Text{.textAlign = TextAlign::center,
           .span = TextSpan{.style = base,
                            .children = {TextSpan{.text = "Your schedule is empty! Add your first class here."},
                                         TextSpan{.text = " Then "},
                                         TextSpan{.text = "click here",
                                                  .style = TextStyle{.fontWeight = FontWeight::w500, .color = kAccentColor},
                                                  .onTap = [screen] {
                                                    // The result is deliberately left unused: nothing on
                                                    // this page reacts to the outcome of the scanner
                                                    // page.
                                                    auto result = toNamedAny(*screen, "/scan-schedule");
                                                  }},
                                         TextSpan{.text = " for AI Schedule scanner"}}}});
}

Widget EmptyHolidayView::build(BuildContext& context) const {
  return emptyFrame(context, "assets/images/holiday_empty.png",
                    Text{.data = "Your schedule is empty! Add your first Holiday here.",
                         .style = poppinsRegular14(context).merge({.color = newDesignSystemColor(context).textColor}),
                         .textAlign = TextAlign::center});
}

Widget ScheduleScreenV2::build(BuildContext&) const {
  return BlocProvider<ScheduleScreenCubit>{
      .create = [](BuildContext&) {
        // The two list use cases are fetched with get(), so they have to be registered before the
        // provider creates the cubit. The update notifier is optional and is looked up with
        // getIfRegistered().
        return ScheduleScreenCubit::create({.classes = sl().get<GetClassActivitiesListUseCase>(),
                                            .holidays = sl().get<GetHolidayActivitiesListUseCase>(),
                                            .scheduleUpdates = sl().getIfRegistered<ScheduleUpdateNotifier>()});
      },
      .child = ScheduleScreenWidgetV2{}};
}

void ScheduleScreenWidgetV2State::initState() {
  cubit_ = BlocProvider<ScheduleScreenCubit>::shared(context());
  // Listeners and the frame callback can fire after this state is gone or unmounted. Each
  // therefore locks a weak handle and checks mounted() before touching members.
  auto self = weakHandle(this);
  scrollListener_ = controller_.addListener([self] {
    if (auto s = self.lock(); s && s->mounted()) s->cubit_->addScrollListener(s->controller_);
  });
  // Without a registered settings notifier there is nothing to follow, and settingsListener_ stays
  // empty, which dispose() checks for.
  if (auto settings = sl().getIfRegistered<SettingsDataNotifier>())
    settingsListener_ = settings->addListener([self] {
      if (auto s = self.lock(); s && s->mounted()) s->onSettingsChanged();
    });
  // The labels are handed to the cubit before either list is requested, because content() looks
  // everything up by label. Both tabs are loaded here, so the holidays do not wait for the first
  // switch to their tab.
  WidgetsBinding::instance().addPostFrameCallback([self] {
    auto s = self.lock();
    if (!s || !s->mounted()) return;
    s->onSettingsChanged();
    s->cubit_->getClassList();
    s->cubit_->getHolidayList();
  });
}

void ScheduleScreenWidgetV2State::dispose() {
  // Undoes the subscriptions made in initState(). The settings notifier is looked up again instead
  // of being stored, so if it has been unregistered in the meantime the removal is skipped.
  if (scrollListener_) controller_.removeListener(*scrollListener_);
  if (auto settings = sl().getIfRegistered<SettingsDataNotifier>(); settings && settingsListener_)
    settings->removeListener(*settingsListener_);
}

void ScheduleScreenWidgetV2State::onSettingsChanged() {
  auto settings = sl().getIfRegistered<SettingsDataNotifier>();
  // Supplies the default words when no notifier is registered. It is a local that outlives the
  // reference bound to it on the next line.
  SettingsDataNotifier defaults;
  const SettingsDataNotifier& words = settings ? *settings : defaults;
  // The order is fixed: index 0 is the class tab and index 1 the day-off tab. content() relies on
  // it when it picks the empty view, the new-entry form and the filter index.
  cubit_->onFilterList({words.getTaughtSessionName(), words.getDayOffName()});
  setState();
}

Widget ScheduleScreenWidgetV2State::build(BuildContext&) {
  auto self = weakHandle(this);
  return BlocBuilder<ScheduleScreenCubit>{
      .bloc = cubit_,
      .builder = [self](BuildContext& context, const ScheduleScreenState& state) -> Widget {
        // The builder may be called through a handle whose state has already gone; it then yields
        // an empty widget.
        auto s = self.lock();
        return s ? s->content(context, state) : Widget{};
      }};
}

Widget ScheduleScreenWidgetV2State::content(BuildContext& context, const ScheduleScreenState& state) {
  const ScreenUnits units = ScreenUnits::of(context);
  BuildContext* screen = &context;
  // The closures below hold the cubit weakly, so a widget that lingers does not keep it alive
  // beyond its provider.
  std::weak_ptr<ScheduleScreenCubit> weak = cubit_;
  const std::string key = state.currentLabel();
  const int tab = state.currentFilterIndex;

  Widget menu = PopupMenuButton{
      .itemBuilder = [](BuildContext& c) {
        return std::vector<PopupMenuItem>{
            PopupMenuItem{.value = 0, .child = menuItemText(c, "Schedule Set up", true)},
            PopupMenuItem{.value = 1, .child = menuItemText(c, "Manage Subjects", true)},
            PopupMenuItem{.value = 2, .child = menuItemText(c, "Manage Academic Years", false)}};
      },
      .onSelected = [screen](const std::any& value) {
        // The pointer form of any_cast gives null for a value of another type, so such a selection
        // is ignored instead of throwing.
        const int* item = std::any_cast<int>(&value);
        if (!item) return;
        // Indexed directly by the item's value, so the values 0 to 2 above and this array must
        // stay in step: value 2, for example, opens "/manage_academic_year". A new menu item needs
        // a route at the matching position.
        static const char* const routes[] = {"/general-screen", "manage-subject-screen", "/manage_academic_year"};
        auto result = toNamedAny(*screen, routes[*item]);
      },
      .child = RoundedButton{.width = 48, .height = 48, .icon = "assets/svgs/vertical_more.svg",
                             .backgroundColor = newDesignSystemColor(context).cardColor}};
  // The round button only shows dots: it is named as a menu button is.
  menu = Semantics{.label = "Show menu", .role = SemanticsRole::button, .child = std::move(menu)};

  std::vector<Widget> slivers{sliverBox(SizedBox{.height = units.h(5)})};
  // While the shown tab is loading or fetching a further page, the selector ignores touches, so
  // the tab cannot be switched in the middle of a request.
  const bool busy = state.isLoading(key) || state.isPaginating(key);
  const std::vector<std::string> labels = state.filterItems;
  slivers.push_back(sliverBox(Padding{
      .padding = EdgeInsets::symmetric(units.w(20), 0),
      .child = IgnorePointer{.ignoring = busy,
                             .child = PNRCustomAnimatedToggleSwitch{.options = labels,
                                                       .selectedOption = key,
                                                       .onChanged = [weak, labels](const std::string& option) {
                                                         auto c = weak.lock();
                                                         if (!c) return;
                                                         // Maps the chosen label back to an index. With
                                                         // labels {"Class", "Holiday"}, "Holiday" gives 1 and
                                                         // "Class" gives 0. at(1) throws if there are fewer
                                                         // than two labels, so the filter list must hold
                                                         // both.
                                                         c->onFilterChange(option == labels.at(1) ? 1 : 0);
                                                       }}}}));
  const ScheduleGroups& groups = state.groupsOf(key);
  // Loading is tested before emptiness, so the empty view appears only once no load is running for
  // this tab.
  if (state.isLoading(key) || state.isPageLoading(key)) {
    slivers.push_back(sliverBox(GenericListItemShimmer{}));
  } else if (groups.empty()) {
    slivers.push_back(sliverBox(tab == 0 ? Widget(EmptyClassView{}) : Widget(EmptyHolidayView{})));
  } else {
    slivers.push_back(sliverBox(SizedBox{.height = units.h(10)}));
    const std::string seeAll = std::string(kClassesOrigin) + "/see-all-screen";
    // Each group gets a grouped list of its own, which leaves room for its "See all" link directly
    // below it. The key is built from the title, so titles should be distinct within a tab.
    for (const auto& group : groups) {
      slivers.push_back(CustomGroupedSliverList{
          .key = ValueKey<std::string>("group-" + group.first),
          .params = {.filter = ActivitiesTimeFilterEnums::current,
                     .groups = {group},
                     .onItemTap = [screen](const ScheduleItem& item) {
                       // Pushing puts the detail page on top of this one, so going back returns to
                       // the schedule although the entry's path lies under the classes screen.
                       openEntry(*screen, item, kClassesOrigin, EntryOpening::push);
                     }}});
      // Copies the group's entries, and the tap handler captures that copy, so the see-all page
      // receives the entries as they were when this frame was built.
      SeeAllScreenParams params{.items = group.second, .groupTitle = group.first, .screenTitle = key};
      // The opaque hit test makes the padding around the small text tappable too. The visible text
      // is the same under every group, so the semantics label adds the group title, as in "See all
      // This Week".
      slivers.push_back(sliverBox(Row{
          .mainAxisAlignment = MainAxisAlignment::end,
          .children = {Padding{.padding = EdgeInsets{0, 0, units.w(16), units.h(8)},
                           .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                    .onTap = [screen, seeAll, params] {
                                                      auto result = GoRouter::of(*screen).push(seeAll, params);
                                                    },
                                                    .child = Padding{.padding = EdgeInsets::symmetric(4, 6),
                                                                     .child = Text{.data = "See all",
                                                                                   .style = poppinsMedium13(context).merge({.color = kAccentColor}),
                                                                                   .semanticsLabel = "See all " + group.first}}}}}}));
    }
    slivers.push_back(sliverBox(SliverPaginationLoader{.isLoading = state.isPaginating(key)}));
    slivers.push_back(sliverBox(SizedBox{.height = units.h(20)}));
  }

  // The list can always be dragged, so pull to refresh works even when the content is shorter than
  // the page. Keying the scroll view by label gives each tab its own scroll view instead of
  // reusing the other's.
  Widget body = RefreshIndicator{
      .onRefresh = [weak] {
        // The weak pointer is passed as a parameter so that it is copied into the coroutine's
        // frame; a capture would live in the closure, which may be gone by the time the coroutine
        // resumes.
        return [](auto weak) -> Task<void> {
          // The locked pointer lives until the awaited refresh ends, which keeps the cubit alive
          // for that time. If the cubit is already gone, the refresh completes at once.
          if (auto c = weak.lock()) co_await c->onRefresh();
        }(weak);
      },
      .child = CustomScrollView{.key = ValueKey<std::string>(key),
                                .controller = &controller_,
                                .physics = ScrollPhysics::always,
                                .slivers = std::move(slivers)}};
  // Under the tab bar's floating surface the button rises above it (the room includes the safe
  // area) and the list above the button needs no room of its own.
  const double barRoom = ScrollEndInset::of(context);
  // The handler captures the tab index of this build: tab 0 opens the new entry with 1, tab 1 with
  // 3.
  Widget addButton = Padding{.padding = EdgeInsets{units.w(20), units.h(8), units.w(20), units.h(12) + barRoom},
                             .child = PrimaryButtonView{.onPressed = [screen, tab] { openNewEntry(*screen, tab == 0 ? 1 : 3); },
                                                        .text = "Add " + key}};
  // barRoom already contains the safe area, so SafeArea is added only when it is zero; otherwise
  // the bottom inset would be counted twice.
  if (barRoom == 0) addButton = SafeArea{.top = false, .child = addButton};
  return Scaffold{.appBar = SimpleAppBarView{.title = "Schedule", .trailing = menu},
                  .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .children = {Expanded{.child = ScrollEndInset{.extent = 0, .child = body}}, addButton}}};
}

}  // namespace plannora
