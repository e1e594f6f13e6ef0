/*
 * Draws the dashboard and ties it to HomePageCubit. User actions go to the cubit as calls, and its
 * states come back on two paths: homeErrorIsNew lets a state raise a toast, homeBodyChanged lets
 * it redraw the body. body picks between the loading picture and the scrolling page, whose parts
 * slivers puts together from top to bottom. Which week sections are unfolded is kept in the
 * screen's own state. Callbacks hold the cubit and the screen weakly, so a late tap or refresh
 * finds nothing to act on once they are gone.
 */
#include "lib/features/home/screens/home_page.h"

#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/loading_placeholders.h"
#include "lib/features/common/entry_navigation.h"
#include "lib/features/home/widgets/add_schedule_options_sheet.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "lib/features/home/widgets/home_page_day_list.h"
#include "lib/features/home/widgets/home_page_day_sections.h"
#include "lib/features/home/widgets/home_page_empty_states.h"
#include "lib/features/home/widgets/home_page_header.h"
#include "lib/features/home/widgets/home_tutorial_cutout.h"
#include "lib/features/home/widgets/vexa_task_card.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/curves.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

namespace {

// A box sliver. The SizedBox keeps the box at its own height in the page's scroll column: a
// widget announced to accessibility is drawn without a box of its own, and the column would
// squeeze what is inside it.
Widget homeSliver(Widget child) { return SliverToBoxAdapter{.child = SizedBox{.child = std::move(child)}}; }
Widget space(double height) { return homeSliver(SizedBox{.height = height}); }

LinearGradient background(bool dark) {
  return LinearGradient{.begin = Alignment::topCenter(),
                        .end = Alignment::bottomCenter(),
                        .colors = dark ? std::vector<Color>{Color{0xFF0B1120}, Color{0xFF0F172A}, Color{0xFF0B1120}}
                                       : std::vector<Color>{Color{0xFFEAF1FB}, Color{0xFFF1F4F9}, Color{0xFFF4F2FA},
                                                            Color{0xFFEEF2F7}}};
}

// The title of the holiday banner: the holiday's name.
std::string holidayTitle(const ScheduleItem& item) {
  // Falls back to the title when the holiday has no name of its own.
  return item.metaData.name.empty() ? item.metaData.title : item.metaData.name;
}

// An end that is missing or does not parse gives no date. It is parsed here with tryParse because
// parsedEndTime would turn a bad value into the current moment, and the banner would then show
// today as the last day.
std::optional<std::string> holidayUntil(const ScheduleItem& item) {
  if (item.endTime.empty()) return std::nullopt;
  const auto end = DateTime::tryParse(item.endTime);
  if (!end) return std::nullopt;
  return DateFormat("MMM d").format(end->toLocal());
}

// The task-tick and open callbacks of the rows hold the cubit weakly and the screen's context.
struct RowActions {
  ItemCallback open, toggle;
};

}  // namespace

// Shortens the range as far as the dates allow: the same day gives "Mar 11", the same month "Mar
// 11 – 15", anything else "Mar 30 – Apr 2". The year is never written, not even for a range that
// crosses New Year.
std::string homeRangeLabel(const DateTime& from, const DateTime& to) {
  const DateFormat monthDay("MMM d");
  if (from.dateOnly() == to.dateOnly()) return monthDay.format(from);
  // The year is compared as well, because the same month of two different years must not shrink to
  // a bare day number.
  if (from.year() == to.year() && from.month() == to.month())
    return monthDay.format(from) + " – " + std::to_string(to.day());
  return monthDay.format(from) + " – " + monthDay.format(to);
}

// Decides whether the builder runs again, so a state that differs only in fields not named here
// leaves the picture as it is. A field newly read by the body has to be added. The error fields
// are absent because they feed the toast and draw nothing.
bool homeBodyChanged(const HomePageState& p, const HomePageState& c) {
  return p.loading != c.loading || p.pageLoading != c.pageLoading || p.selectType != c.selectType ||
         p.selectedSection != c.selectedSection || p.isTogglingComplete != c.isTogglingComplete || !(p.user == c.user) ||
         !(p.personalisedTaughtSessionName == c.personalisedTaughtSessionName) || p.daysToDisplay != c.daysToDisplay ||
         !p.overdueItems.sameAs(c.overdueItems) || !p.timelineEntries.sameAs(c.timelineEntries) ||
         !p.taskItems.sameAs(c.taskItems) ||
         p.tasksDone != c.tasksDone || p.showProgressCard != c.showProgressCard || p.holidayItem != c.holidayItem ||
         p.classCount != c.classCount || p.examCount != c.examCount ||
         p.showTrackProgressPrompt != c.showTrackProgressPrompt || p.showLegend != c.showLegend ||
         p.tomorrowSection != c.tomorrowSection || p.laterThisWeekSection != c.laterThisWeekSection ||
         p.firstTaskCardDismissed != c.firstTaskCardDismissed || p.dateFormat != c.dateFormat ||
         p.timeFormat != c.timeFormat;
}

// Keeps one error from being shown over and over while other parts of the state change. A second
// state with the same message stays quiet, a different message is shown, and so is the same
// message after a state without an error. An empty message never raises a toast.
bool homeErrorIsNew(const HomePageState& previous, const HomePageState& current) {
  return current.hasError && !current.errorMessage.empty() &&
         (!previous.hasError || previous.errorMessage != current.errorMessage);
}

// The cubit comes from the service locator and is handed down through the provider, which is where
// initState picks it up again.
Widget HomePage::build(BuildContext&) const {
  return BlocProvider<HomePageCubit>{.value = sl().get<HomePageCubit>(), .child = HomePageView{}};
}

// cubit_ has to be set first, since everything below uses it. Each listener added here has its
// counterpart in dispose, and a new one needs the same.
void HomePageViewState::initState() {
  cubit_ = BlocProvider<HomePageCubit>::shared(context());
  WidgetsBinding::instance().addObserver(this);
  cubit_->listenToPersonaliseNameSettingsNotifier();
  cubit_->listenToTheHomeWidgetStateChange();
  // The first load, then the background tasks. Holds the cubit by value across the wait.
  launch("dashboard: first load", [](std::shared_ptr<HomePageCubit> cubit) -> Task<void> {
    // The cubit is a parameter and not a capture because a coroutine copies its parameters into
    // its own frame, while captures stay in the lambda object, a temporary that is gone once the
    // launch statement ends.
    auto load = cubit->onRefresh();
    co_await std::move(load);
    cubit->manageWorkManager();
  }(cubit_));
  cubit_->listenToRefreshStream();
  // The tutorial is optional: without a registered cubit the dashboard simply does not follow it.
  if (sl().isRegistered<AppTutorialCubit>()) {
    std::weak_ptr<HomePageCubit> weak = cubit_;
    tutorial_.follow(sl().get<AppTutorialCubit>(), [weak](const AppTutorialState& previous, const AppTutorialState& current) {
      // Only a change of section matters here; other tutorial updates are dropped before they
      // reach the dashboard cubit.
      if (previous.selectedSection == current.selectedSection) return;
      if (auto cubit = weak.lock()) cubit->onTutorialSectionChange(current.selectedSection);
    });
  }
}

// Undoes initState. A load that is still running is not stopped: it owns a share of the cubit and
// may finish after the screen is gone.
void HomePageViewState::dispose() {
  WidgetsBinding::instance().removeObserver(this);
  tutorial_.stop();
  cubit_->removeToPersonaliseNameSettingsNotifier();
  cubit_->removeToTheHomeWidgetStateChange();
  cubit_->removeRefreshStreamListener();
}

// Coming back to the front reloads the data, as it may have aged meanwhile. The background tasks
// are not set up again here; that belongs to the first load only.
void HomePageViewState::didChangeAppLifecycleState(AppLifecycleState state) {
  if (state != AppLifecycleState::resumed || !mounted()) return;
  launch("dashboard: reload on resume", [](std::shared_ptr<HomePageCubit> cubit) -> Task<void> {
    auto load = cubit->onRefresh();
    co_await std::move(load);
  }(cubit_));
}

// Tapping the chip that is already selected clears the filter: with exams shown, a second tap on
// exams goes back to none. iCal is tested first and has its own call, so a repeated tap on it does
// not take the clearing path here.
void HomePageViewState::onChipTap(DashboardScreenFiltersEnum chip) {
  if (chip == DashboardScreenFiltersEnum::iCal) {
    cubit_->onIcalSelected();
  } else if (chip == cubit_->state().selectType || chip == DashboardScreenFiltersEnum::none) {
    cubit_->onStudyItemTypeSelected(DashboardScreenFiltersEnum::none);
  } else {
    cubit_->onStudyItemTypeSelected(chip);
  }
}

void HomePageViewState::toggleSection(const std::string& key) {
  setState([&] {
    // erase returns how many keys it removed. One means the section was open and is now closed;
    // zero means it was closed, so the key is added. The change sits inside setState because
    // weekSectionSlivers reads the set during the next build.
    if (!expanded_.erase(key)) expanded_.insert(key);
  });
}

Widget HomePageViewState::build(BuildContext&) {
  auto self = weakHandle(this);
  return BlocListener<HomePageCubit>{
      .bloc = cubit_,
      .listenWhen = homeErrorIsNew,
      .listener = [](BuildContext& context, const HomePageState& state) { showCustomToast(context, state.errorMessage); },
      .child = BlocBuilder<HomePageCubit>{
          .bloc = cubit_,
          .buildWhen = homeBodyChanged,
          .builder = [self](BuildContext& context, const HomePageState& state) -> Widget {
            // The builder can outlive the state object it belongs to, so it asks for it on each
            // run and draws an empty widget when it is gone.
            auto s = self.lock();
            return s ? s->body(context, state) : Widget{};
          }}};
}

Widget HomePageViewState::body(BuildContext& context, const HomePageState& state) {
  const bool dark = Theme::of(context).brightness == Brightness::dark;
  // Has two effects: the list stops scrolling, so the Classes chip cannot slide away from under
  // the hole in the tint, and the tint itself is added as a layer.
  const bool highlighted = state.selectedSection == AppTutorialSectionEnum::homeListing;
  Widget content;
  if (state.loading) {
    content = SafeArea{.bottom = false, .child = HomePageShimmer{}};
  } else {
    // The key is the same on each build, which marks this as one and the same widget across state
    // changes. It leaves the tree while the loading picture is shown.
    content = TweenAnimationBuilder{
        .key = ValueKey<std::string>("dashboard-fade"),
        .begin = 0.0,
        .end = 1.0,
        .duration = std::chrono::milliseconds(700),
        .curve = Curves::easeOut,
        .builder = [](BuildContext&, double v, const Widget& c) -> Widget { return Opacity{.opacity = v, .child = c}; },
        .child = CustomScrollView{.controller = &scrollController_,
                                  .physics = highlighted ? ScrollPhysics::never : ScrollPhysics::always,
                                  .slivers = slivers(context, state)}};
  }
  // Later layers lie on top of earlier ones: first the page, then the tutorial tint, then the busy
  // cover.
  std::vector<Widget> layers{content};
  // The tutorial tints the screen and leaves the Classes chip clear (drawn only: the tutorial's
  // own bubble takes the taps; while the day loads there is no chip and the tint is whole).
  if (highlighted) layers.push_back(Positioned::fill(HomeTutorialCutout{.target = classesChip_}));
  if (state.isTogglingComplete) {
    // Covers the whole page and swallows taps, so no second entry can be ticked while the first is
    // still being updated. The alpha of 0x61 is 97 of 255, about 38 percent black, which leaves
    // the page visible behind the spinner.
    layers.push_back(Positioned::fill(AbsorbPointer{
        .child = Semantics{.label = "Updating",
                           .child = Container{.color = Color{0x61000000},
                                              .child = Center{.child = CircularProgressIndicator{.color = Colors::white}}}}}));
  }
  std::weak_ptr<HomePageCubit> weak = cubit_;
  return Scaffold{
      .body = Container{
          .decoration = BoxDecoration{.gradient = background(dark)},
          .child = RefreshIndicator{.onRefresh =
                                            [weak] {
                                              // Hands a task back to the refresh indicator, so it
                                              // can tell when the reload has ended. The weak
                                              // pointer goes in as a parameter and is locked once;
                                              // from then on the cubit stays alive until the load
                                              // is done.
                                              return [](std::weak_ptr<HomePageCubit> weak) -> Task<void> {
                                                auto cubit = weak.lock();
                                                if (!cubit) co_return;
                                                auto load = cubit->onRefresh();
                                                co_await std::move(load);
                                              }(weak);
                                            },
                                        .displacement = 40,
                                        .strokeWidth = 2.5,
                                        .child = Stack{.fit = StackFit::expand, .children = std::move(layers)}}},
      .backgroundColor = Color{0x00000000}};
}

// Builds the page from top to bottom, with two early exits: one while the page reloads and one for
// an empty schedule without a filter. The app bar comes before both, so search and the profile
// stay within reach in each case.
std::vector<Widget> HomePageViewState::slivers(BuildContext& context, const HomePageState& state) {
  const ScreenUnits u = ScreenUnits::of(context);
  // A raw pointer kept by the callbacks below, valid only as long as this context is. That is why
  // the stored day list is thrown away when the context changes.
  BuildContext* screen = &context;
  std::weak_ptr<HomePageCubit> weak = cubit_;
  auto self = weakHandle(this);
  const ItemCallback open = [screen](const ScheduleItem& item) { openEntry(*screen, item, kHomeRoute); };
  const ItemCallback toggle = [weak](const ScheduleItem& item) {
    if (auto cubit = weak.lock()) cubit->onToggleTaskComplete(item);
  };
  // A reference into the state, not a copy. It is taken before the loading check, so iCalData has
  // to be filled as soon as iCal is selected, and data whenever another filter is, even while the
  // page reloads.
  const std::vector<ScheduleItem>& source = state.selectType == DashboardScreenFiltersEnum::iCal ? *state.iCalData : state.data->schedule;

  std::vector<Widget> out;
  out.push_back(HomePageSliverAppBar{
      .user = state.user,
      .now = DateTime::now().toLocal(),
      .onSearch = [screen] { GoRouter::of(*screen).go(std::string(kHomeRoute) + "/search_screen_route"); },
      .onAvatar = [screen] {
        // Pushed at once; the dashboard does not wait for the page.
        auto pushed = GoRouter::of(*screen).push("/profile-screen");
      }});

  // Unlike loading, which replaces the whole page with a placeholder, this one keeps the app bar
  // and swaps only what is below it.
  if (state.pageLoading) {
    out.push_back(ShimmerTypeMapper::getSliverShimmerType());
    out.push_back(space(u.h(100)));
    return out;
  }
  // Only without a filter does an empty source mean there is nothing to show at all. With a filter
  // set the chips must remain, or there would be no way back, so that case goes on to the smaller
  // empty view below. The week ahead comes from its own sections and can have entries even here.
  if (source.empty() && state.selectType == DashboardScreenFiltersEnum::none) {
    out.push_back(homeSliver(HomePageEmptyState{
        .onAdd = [screen] { openAddScheduleOptionsSheet(*screen); },
        .onAddTask = [screen] { goToNewEntryHub(*screen, kNewEntryTasksPage); },
        .onAddClass = [screen] { goToNewEntryHub(*screen, kNewEntryClassesPage); },
        .onFocus = [screen] { auto pushed = GoRouter::of(*screen).push(kPomodoroRoute); }}));
    for (auto& sliver : weekSlivers(context, state)) out.push_back(std::move(sliver));
    out.push_back(space(u.h(100)));
    return out;
  }

  out.push_back(space(u.h(6)));
  if (state.showProgressCard) {
    out.push_back(homeSliver(HomePageProgressCard{.tasksDone = state.tasksDone, .total = static_cast<int>(state.taskItems.size())}));
    out.push_back(space(u.h(9)));
  }
  if (state.holidayItem)
    out.push_back(homeSliver(HomePageHolidayBanner{.title = holidayTitle(*state.holidayItem), .until = holidayUntil(*state.holidayItem)}));

  std::optional<ScheduleItem> target;
  // The card asks for a first task, so it needs at least one class and no tasks. targetClassFor
  // may still find no suitable class, and target then stays empty.
  if (state.selectType == DashboardScreenFiltersEnum::none && state.data->classCount >= 1 && state.data->taskCount == 0 &&
      !state.firstTaskCardDismissed)
    target = VexaTaskCard::targetClassFor(state.data->schedule);
  // At most one of the two cards appears, and the task card wins. Once it is dismissed, the
  // progress prompt can take its place if the state asks for it.
  if (target) {
    out.push_back(homeSliver(VexaTaskCard{.key = ValueKey<std::string>("vexa-task-card"),
                                   .targetClass = *target,
                                   .onDismiss = [weak] {
                                     if (auto cubit = weak.lock()) cubit->dismissFirstTaskCard();
                                   }}));
  } else if (state.showTrackProgressPrompt) {
    out.push_back(homeSliver(HomePageTrackProgressCard{.onTap = [screen] { goToNewEntryHub(*screen, kNewEntryTasksPage); }}));
  }

  const bool dark = HomeDashColors::of(context).dark;
  // The chips take their counts from the loaded data, while the legend further down takes its
  // class and exam counts from the state itself.
  const HomePageFilterHList chips{.classCount = state.data->classCount,
                                  .examCount = state.data->examCount,
                                  .taskCount = state.data->taskCount,
                                  .taughtSessionName = state.personalisedTaughtSessionName,
                                  .selected = state.selectType,
                                  .onChipTap = [self](DashboardScreenFiltersEnum chip) {
                                    if (auto s = self.lock(); s && s->mounted()) s->onChipTap(chip);
                                  },
                                  .classesChipKey = classesChip_};
  // Equal extents keep the bar at one height, so it neither shrinks nor grows as it sticks to the
  // top.
  out.push_back(SliverPersistentHeader{
      .pinned = true,
      .minExtent = HomePageFilterHList::extent(context),
      .maxExtent = HomePageFilterHList::extent(context),
      .builder = [chips, dark](BuildContext&) -> Widget {
        // The colour is opaque because the list scrolls underneath the pinned bar and would
        // otherwise show through between the chips. chips and dark are copied into the builder,
        // since it can run after this method has returned.
        return Container{.color = dark ? Color{0xFF0F172A} : Color{0xFFF1F4F9}, .child = chips};
      }});

  // Reached only with a filter or iCal selected, as an empty schedule without a filter has already
  // returned above.
  if (source.empty()) out.push_back(homeSliver(HomePageFilteredEmptyView{}));
  if (!state.overdueItems.empty() || !state.timelineEntries.empty()) {
    // The day list is built again only when one of its two lists or the context has changed;
    // otherwise the stored sliver is used as it is. A state that only moves the legend thus costs
    // no new rows. The context is part of the test because the stored open callback points to it.
    if (!dayList_.overdue.sameAs(state.overdueItems) || !dayList_.timeline.sameAs(state.timelineEntries) ||
        dayList_.context != &context) {
      dayList_ = {.overdue = state.overdueItems,
                  .timeline = state.timelineEntries,
                  .context = &context,
                  .sliver = HomePageDayList{.overdueItems = state.overdueItems,
                                            .timelineEntries = state.timelineEntries,
                                            .onTap = open,
                                            .onToggle = toggle}};
    }
    out.push_back(dayList_.sliver);
  }
  // The loop takes each sliver by reference so that it can be moved out of the temporary list
  // instead of copied.
  for (auto& sliver : weekSlivers(context, state)) out.push_back(std::move(sliver));
  if (state.showLegend) {
    out.push_back(homeSliver(HomePageLegendBar{.classCount = state.classCount,
                                        .classLabel = classWord(state.personalisedTaughtSessionName, state.classCount),
                                        .taskCount = static_cast<int>(state.taskItems.size()),
                                        .examCount = state.examCount}));
  }
  out.push_back(space(u.h(100)));
  return out;
}

// The keys given here do double duty: they name the section in the set of unfolded ones, and
// weekSectionSlivers picks the layout by them. An absent section gets an empty label, which is
// never drawn.
std::vector<Widget> HomePageViewState::weekSlivers(BuildContext& context, const HomePageState& state) {
  std::vector<Widget> out;
  const auto& tomorrow = state.tomorrowSection;
  weekSectionSlivers(context, out, tomorrow, "tomorrow", "Tomorrow",
                     tomorrow && !tomorrow->days.empty() ? DateFormat("EEE, MMM d").format(tomorrow->days.front().date)
                                                         : std::string());
  const auto& later = state.laterThisWeekSection;
  weekSectionSlivers(context, out, later, "later_this_week", "Later this week",
                     later ? homeRangeLabel(later->start, later->end) : std::string());
  return out;
}

// Adds the header and, when the section is unfolded, its rows. The summary in the header is made
// either way, so a folded section still tells what it holds.
void HomePageViewState::weekSectionSlivers(BuildContext& context, std::vector<Widget>& out,
                                           const std::optional<HomeWeekSection>& section, const std::string& key,
                                           const std::string& title, const std::string& dateLabel) {
  if (!section) return;
  BuildContext* screen = &context;
  auto self = weakHandle(this);
  const bool open = expanded_.contains(key);
  const ScreenUnits u = ScreenUnits::of(context);
  // The week ahead lines up with the cards above it.
  const auto inset = [&u](Widget child) {
    return homeSliver(Padding{.padding = EdgeInsets{u.w(16), u.h(4), u.w(16), u.h(4)}, .child = std::move(child)});
  };
  out.push_back(inset(HomePageDaySectionHeader{.key = ValueKey<std::string>("section-" + key),
                                             .title = title,
                                             .dateLabel = dateLabel,
                                             .summary = section->summary(),
                                             .expanded = open,
                                             .onTap = [self, key] {
                                               // The tap may come after the screen has been taken
                                               // down, so the state has to exist and still be
                                               // mounted before setState is called through it.
                                               if (auto s = self.lock(); s && s->mounted()) s->toggleSection(key);
                                             }}));
  if (!open) return;
  // Has to match the key passed by weekSlivers letter for letter. If only one of them were
  // renamed, the day headings and the notes for empty days would vanish without an error.
  const bool later = key == "later_this_week";
  const ItemCallback tap = [screen](const ScheduleItem& item) { openEntry(*screen, item, kHomeRoute); };
  for (const auto& day : section->days) {
    if (later) out.push_back(inset(HomePageDaySubHeader{.date = day.date, .count = static_cast<int>(day.items.size())}));
    // Empty days are pointed out only in the later section, where several days follow one another.
    // An unfolded Tomorrow without entries shows just its header.
    if (day.items.empty() && later) out.push_back(inset(HomePageNothingScheduled{}));
    // These rows can be opened but not ticked, since no toggle callback is passed.
    for (const auto& item : day.items) out.push_back(inset(HomePageDayRow{.item = item, .onTap = tap}));
  }
}

}  // namespace plannora
