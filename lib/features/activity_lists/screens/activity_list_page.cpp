/*
 * Draws a paged activity list from an ActivityListCubit, with a page spec deciding the title,
 * extras, empty state and routes. initState connects the scroll controller to the cubit and
 * requests page 1; after that each emitted state passes through build to content, which lays the
 * whole screen out again as a list of slivers. User actions go back to the cubit through weak
 * pointers, or on to the router and the widget's own callbacks. The page keeps no list data of its
 * own, so what is shown follows from the state alone.
 */
#include "lib/features/activity_lists/screens/activity_list_page.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/design/widgets/common/empty_state_widget.h"
#include "lib/design/widgets/common/loading_placeholders.h"
#include "lib/design/widgets/dropdown/custom_dropdown.h"
#include "lib/design/widgets/list_items/custom_grouped_sliver_list.h"
#include "lib/design/widgets/other/pnr_custom_animated_toggle_switch.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/activity_lists/see_all_screen_params.h"
#include "lib/features/activity_lists/widgets/task_list_banners.h"
#include "lib/features/common/entry_navigation.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// Lets an ordinary box widget sit among the slivers of the scroll view. In content everything goes
// through here except CustomGroupedSliverList, which is added directly.
Widget activitySliver(Widget child) { return SliverToBoxAdapter{.child = std::move(child)}; }

// The opaque hit test makes the padding around the words respond to taps as well. The separate
// semantics text lets several links with the same visible label be told apart by a screen reader.
Widget textLink(BuildContext& context, std::string label, std::string semantics, std::function<void()> onTap) {
  return GestureDetector{.behavior = HitTestBehavior::opaque,
                         .onTap = std::move(onTap),
                         .child = Padding{.padding = EdgeInsets::symmetric(4, 6),
                                          .child = Text{.data = std::move(label),
                                                        .style = poppinsMedium13(context).merge({.color = kAccentColor}),
                                                        .semanticsLabel = std::move(semantics)}}};
}

// Makes a new controller on every call, with the selected item marked from the state. The cubit
// therefore remains the one place where the chosen subject is kept.
Widget subjectDropdown(BuildContext& context, const std::shared_ptr<ActivityListCubit>& cubit,
                       const ActivityListState& state) {
  std::vector<DropdownItem<CustomSubjectDropdownModel>> items;
  for (const auto& option : state.studentSubjects) items.push_back({option, option == state.selectedFilter});
  // The controller stores the callback, so a weak pointer keeps the dropdown from extending the
  // cubit's life.
  std::weak_ptr<ActivityListCubit> weak = cubit;
  auto controller = std::make_shared<DropdownController<CustomSubjectDropdownModel>>(
      std::move(items), DropdownController<CustomSubjectDropdownModel>::Options{
                            .onSelectionChanged = [weak](const DropdownItem<CustomSubjectDropdownModel>& item) {
                              if (auto c = weak.lock()) c->subjectFilterChanged(item.value);
                            }});
  // The colour is read once and copied into both builders, which run later with a context of their
  // own.
  const Color text = newDesignSystemColor(context).textColor;
  return CustomDropdown<CustomSubjectDropdownModel>{
      .key = ValueKey<std::string>("subject-dropdown"),
      .controller = controller,
      .dropdownStyle = {.borderRadius = kRadiusAll(10), .elevation = 2,
                        .color = newDesignSystemColor(context).cardColor,
                        .padding = EdgeInsets::symmetric(8, 8), .width = 200},
      .itemBuilder = [text](BuildContext& c, const DropdownItem<CustomSubjectDropdownModel>& item, int, bool selected) -> Widget {
        return Padding{.padding = EdgeInsets::symmetric(8, 8),
                       .child = Text{.data = item.value.key,
                                     .style = (selected ? poppinsSemiBold14(c) : poppinsMedium14(c)).merge(
                                         {.color = selected ? kAccentColor : text})}};
      },
      .buttonBuilder = [label = state.selectedFilter.key, text](BuildContext& c, std::function<void()> toggle) -> Widget {
        return GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = std::move(toggle),
            .child = Row{.mainAxisSize = MainAxisSize::min,
                         .children = {CustomImageView{.imagePath = "assets/icons/ic_filter.png", .width = 18, .height = 18},
                                      SizedBox{.width = 8},
                                      Text{.data = label, .style = poppinsMedium14(c).merge({.color = text})}}}};
      }};
}

}  // namespace

void openNewEntry(BuildContext& context, int pageIndex) {
  // The current location has to be stored before go() changes it. Without a registered notifier
  // the navigation still takes place, but no origin is recorded.
  if (sl().isRegistered<CreateFlowOriginNotifier>())
    sl().get<CreateFlowOriginNotifier>()->setValue(GoRouter::of(context).location());
  GoRouter::of(context).go("/add-new-event-screen", pageIndex);
}

void ActivityListPageState::initState() {
  auto self = weakHandle(this);
  // The controller may call back at any scroll, so the handle is weak and the listener checks that
  // the page still exists, is mounted and has a cubit.
  scrollListener_ = controller_.addListener([self] {
    auto s = self.lock();
    if (s && s->mounted() && s->widget().cubit) s->widget().cubit->addScrollListener(s->controller_);
  });
  if (widget().cubit) widget().cubit->loadList(1);
}

// Stops scroll reports to a page that is going away; the id is empty if initState never ran.
void ActivityListPageState::dispose() {
  if (scrollListener_) controller_.removeListener(*scrollListener_);
}

Widget ActivityListPageState::build(BuildContext&) {
  auto cubit = widget().cubit;
  const std::string screenName = widget().spec.screenName;
  auto self = weakHandle(this);
  // The listener reports errors beside the builder, so a failure brings a log entry and a toast
  // without replacing the list. The condition looks only at the new state, so an error is reported
  // even when the state before it also had one.
  return BlocListener<ActivityListCubit>{
      .bloc = cubit,
      .listenWhen = [](const ActivityListState&, const ActivityListState& current) { return current.hasError; },
      .listener = [screenName](BuildContext& context, const ActivityListState& state) {
        onAnalytics(context, "error_log", {{"error_message", state.errorMessage}, {"screen_name", screenName}});
        showCustomToast(context, state.errorMessage);
      },
      .child = BlocBuilder<ActivityListCubit>{
          .bloc = cubit,
          .builder = [self](BuildContext& context, const ActivityListState& state) -> Widget {
            // The builder may be called after the page state is gone, and then it yields an empty
            // widget.
            auto s = self.lock();
            return s ? s->content(context, state) : Widget{};
          }}};
}

// Builds the slivers from top to bottom: filter switch, actions, banner, then the list or what
// stands in for it, and finally the paging loader. The order of the push_back calls is the order
// on screen.
Widget ActivityListPageState::content(BuildContext& context, const ActivityListState& state) {
  const ActivityListPageSpec& spec = widget().spec;
  auto cubit = widget().cubit;
  const ScreenUnits units = ScreenUnits::of(context);
  const std::string title = spec.title ? spec.title(state) : std::string();
  BuildContext* screen = &context;
  std::weak_ptr<ActivityListCubit> weak = cubit;

  std::vector<Widget> slivers{activitySliver(SizedBox{.height = units.h(5)})};
  std::vector<std::string> labels;
  // The wire strings serve both as the visible options and as the way back to a filter, so no two
  // filters on a page may share one.
  for (TimeFilter f : state.timeFilters) labels.emplace_back(wireString(f));
  // A copy, because the switch calls back after this build, when the state reference may no longer
  // be valid.
  const std::vector<TimeFilter> filters = state.timeFilters;
  slivers.push_back(activitySliver(Padding{
      .padding = EdgeInsets::symmetric(units.w(20), 0),
      .child = PNRCustomAnimatedToggleSwitch{.options = labels,
                                .selectedOption = std::string(wireString(state.selectedTimeFilter)),
                                .onChanged = [weak, filters](const std::string& option) {
                                  auto c = weak.lock();
                                  if (!c) return;
                                  // The switch reports only a text, so the filter and its position
                                  // are looked up again. With the filters current and past,
                                  // picking the second option calls onTimeFilterChanged with past
                                  // and 1.
                                  for (std::size_t i = 0; i < filters.size(); ++i)
                                    if (wireString(filters[i]) == option)
                                      c->onTimeFilterChanged(filters[i], static_cast<int>(i));
                                }}}));

  std::vector<Widget> actions;
  if (spec.subjectDropdown && !state.studentSubjects.empty()) actions.push_back(subjectDropdown(context, cubit, state));
  const ScheduleGroups& groups = state.selectedGroups();
  // Looks only at the entries loaded for the selected filter; one that is not completed is enough
  // to offer the link.
  const bool anyOpen = [&] {
    for (const auto& [group, items] : groups)
      for (const auto& item : items)
        if (!item.completed) return true;
    return false;
  }();
  if (spec.taskExtras && anyOpen && widget().onCompleteAll) {
    // The spacer takes up the free width, which keeps the link at the right edge with or without
    // the dropdown beside it.
    actions.push_back(Spacer{});
    actions.push_back(textLink(context, "Mark all as complete", "Mark all as complete", widget().onCompleteAll));
  }
  // Skipping an empty row also skips its top padding, so pages without actions have no gap there.
  if (!actions.empty())
    slivers.push_back(activitySliver(Padding{.padding = EdgeInsets{units.w(20), units.h(10), units.w(20), 0},
                                  .child = Row{.crossAxisAlignment = CrossAxisAlignment::center, .children = std::move(actions)}}));
  slivers.push_back(activitySliver(SizedBox{.height = units.h(12)}));

  if (spec.taskExtras) {
    // Stays empty for the other filters, and for the current filter while the selected subject has
    // an empty value; then no banner or padding is added.
    std::optional<Widget> banner;
    if (state.selectedTimeFilter == TimeFilter::overDue) {
      banner = OverdueTasksBanner{.count = static_cast<int>(state.entryCount(TimeFilter::overDue))};
    } else if (state.selectedTimeFilter == TimeFilter::current && !state.selectedFilter.value.empty()) {
      // With 3 entries in Today, 1 of them completed, 2 completed ones in This Week and 4 in
      // another group, tasks becomes 5 and done becomes 3.
      int tasks = 0, done = 0;
      for (const auto& [group, items] : groups) {
        // The titles are compared as text, so they must match exactly what the grouping function
        // writes. Renaming a group there without changing this line would leave its entries out of
        // the summary.
        if (group != "Today" && group != "This Week") continue;
        for (const auto& item : items) {
          ++tasks;
          done += item.completed ? 1 : 0;
        }
      }
      banner = SubjectWeekSummaryBanner{.label = state.selectedFilter.key, .tasks = tasks, .done = done};
    }
    if (banner)
      slivers.push_back(activitySliver(Padding{.padding = EdgeInsets{units.w(20), 0, units.w(20), units.h(6)}, .child = *banner}));
  }

  // Loading is tested before emptiness, so the empty state does not flash up while page 1 is still
  // on its way. Either flag also hides groups already held, whereas paginating leaves them
  // visible.
  if (state.loading || state.pageLoading) {
    slivers.push_back(activitySliver(GenericListItemShimmer{}));
  } else if (groups.empty()) {
    slivers.push_back(activitySliver(spec.emptyState ? spec.emptyState(context, state) : Widget{}));
  } else {
    // The routes and the filter are copied into locals because the tap callbacks below run long
    // after this build.
    const std::string origin = spec.routePath;
    const std::string seeAll = spec.routePath + "/see-all-screen";
    const TimeFilter filter = state.selectedTimeFilter;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const auto& [group, items] = groups[i];
      auto onTaskCheck = widget().onTaskCheck;
      // Each group gets its own sliver list so that a See all link can follow it. The key is made
      // from the title, which ties the widget to its group even when groups above it appear or
      // vanish.
      slivers.push_back(CustomGroupedSliverList{
          .key = ValueKey<std::string>("group-" + group),
          .params = {.filter = filter,
                     .groups = {groups[i]},
                     .onItemTap = [screen, origin, filter](const ScheduleItem& item) {
                       // The overdue mark comes from the selected filter and is set on a copy, so
                       // the entry in the state is not changed by opening it.
                       openEntry(*screen, item.copyWith({.overDue = filter == TimeFilter::overDue}), origin);
                     },
                     .onTaskCheck = onTaskCheck}});
      // Carries the group's entries as loaded at this build; pages that arrive later are not added
      // to a see-all screen already opened.
      SeeAllScreenParams params{.items = items, .groupTitle = group, .screenTitle = title};
      slivers.push_back(activitySliver(Row{
          .mainAxisAlignment = MainAxisAlignment::end,
          .children = {Padding{.padding = EdgeInsets{0, 0, units.w(16), units.h(8)},
                           .child = textLink(context, "See all", "See all " + group, [screen, seeAll, params] {
                             auto result = GoRouter::of(*screen).push(seeAll, params);
                           })}}}));
    }
  }
  // Sits below the groups, so the entries already loaded stay readable while the next page is
  // fetched.
  slivers.push_back(activitySliver(SliverPaginationLoader{.isLoading = state.paginating}));
  slivers.push_back(activitySliver(SizedBox{.height = units.h(120)}));

  // The physics allow dragging even when the content is shorter than the screen; otherwise a short
  // or empty list could not be pulled to refresh.
  std::vector<Widget> layers{RefreshIndicator{
      .onRefresh = [weak] {
        // The weak pointer is passed as a parameter so that the coroutine has its own copy. While
        // the refresh is awaited, c keeps the cubit alive; if the cubit is already gone, the task
        // ends at once.
        return [](auto weak) -> Task<void> {
          if (auto c = weak.lock()) co_await c->onRefresh();
        }(weak);
      },
      .child = CustomScrollView{.controller = &controller_, .physics = ScrollPhysics::always, .slivers = std::move(slivers)}}};
  // A stack paints its children in order, so the dimmed layer must be added after the list to lie
  // on top of it.
  if (spec.taskExtras && state.isTogglingComplete) {
    layers.push_back(Positioned::fill(Container{.color = Colors::black.withOpacity(0.38),
                                                .child = Center{.child = CustomLoader{}}}));
  }
  // The list takes the height left under the app bar, so it scrolls inside it.
  return Scaffold{.appBar = SimpleAppBarView{.title = title},
                  .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .children = {Expanded{.child = Stack{.fit = StackFit::expand,
                                                                      .children = std::move(layers)}}}}};
}

}  // namespace plannora
