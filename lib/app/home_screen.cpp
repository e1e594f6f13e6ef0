/*
 * Runs the student's tab host: it draws the navigation shell under a floating bar and turns taps,
 * deep links and tour states into navigation. initState looks up the optional collaborators and
 * subscribes to them, and leaves work that needs a built context to a callback after the first
 * frame. Cubit states trigger a rebuild, link changes go to deepLinkListener, and tutorial states
 * go to onTutorialChanged. Delayed steps share one timer and hold only a weak handle to the state.
 * dispose detaches these sources before it closes the home cubit.
 */
#include "lib/app/home_screen.h"

#include "lib/app/app_colors.h"
#include "lib/app/chat_sheet_entry.h"
#include "lib/app/home_screen_cubit.h"
#include "lib/design/widgets/tab_bar/custom_style15_bottom_bar.h"
#include "lib/features/onboarding/widgets/onboarding_all_set_dialogs.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"
#include "lib/features/schedule/screens/form_bottom_sheet_view.h"
#include "lib/managers/rating/rating_helper.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/parent_connect_invite_params.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/app_tutorial_cubit.h"
#include "lib/shell/deep_link_handler.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/navigator_key.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/element.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/provider.h"
#include "platform/ui/route.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_end_inset.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

namespace {

// Looks a service up without requiring it: an unregistered type gives null, so callers must test
// the result before using it.
template <class T>
std::shared_ptr<T> registered() {
  return sl().isRegistered<T>() ? sl().get<T>() : nullptr;
}

// The four tabs in order: dashboard, calendar, "+", apps.
std::vector<CustomNavBarItem> navbarItems(BuildContext& context) {
  const BottomNavBarThemeData& c = appColors(context).bottomNavBarThemeData;
  const TextStyle label{.fontSize = 12, .fontWeight = kFontNormal};
  // Captures by reference, which is fine because the lambda is used only within this call, while
  // the colors and label are alive.
  auto item = [&](std::string active, std::string inactive, std::string semantics) {
    return CustomNavBarItem{.activeIcon = std::move(active), .inactiveIcon = std::move(inactive),
                            .activeForegroundColor = c.activeColor, .inactiveForegroundColor = c.inactiveColor,
                            .textStyle = label, .semanticsLabel = std::move(semantics)};
  };
  return {item("assets/bottom_tab_icons/home_active.svg", "assets/bottom_tab_icons/home_inactive.svg", "Home"),
          item("assets/bottom_tab_icons/calendar_active.svg", "assets/bottom_tab_icons/calendar_inactive.svg",
               "Calendar"),
          item("assets/svgs/Add.svg", "", "New entry"),
          item("assets/bottom_tab_icons/category_active.svg", "assets/bottom_tab_icons/category_inactive.svg", "Apps")};
}

}  // namespace

// The subscriptions made here capture a raw this, so dispose has to undo each of them. Work that
// navigates or shows dialogs waits for the post-frame callback, since the context is not ready for
// it during initState.
void HomeScreenViewState::initState() {
  cubit_ = registered<HomeScreenCubit>();
  deepLinks_ = registered<DeepLinkNotifierModel>();
  if (cubit_) {
    cubit_->runTasks();
    cubit_->listenToRefreshModel();
    cubitSubscription_ = cubit_->stream().listen([this](const HomeScreenState&) { setState(); });
  }
  // The id is kept because removeListener needs it. A link set before this point triggers no call
  // here, which is why the callback below checks the current value once.
  if (deepLinks_) deepLinkListener_ = deepLinks_->addListener([this] { deepLinkListener(); });
  // The state may be disposed before the frame ends, so the callback holds a weak handle and also
  // checks mounted() before touching the context.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto state = self.lock();
    if (!state || !state->mounted()) return;
    if (state->deepLinks_ && state->deepLinks_->value().type != DeepLinkTypes::none) state->deepLinkListener();
    // A student is signed in from here on: links are handled and the user's subjects are loaded
    // (the settings come with the sign-in's theme check).
    if (auto app = registered<AppCubit>()) {
      app->initDeepLinkListener();
      app->onGetUserSubjectsDataGlobal();
    }
    // The order matters for what is shown first: a waiting deep link is acted on, then the tour
    // starts, and only then are the invitation, the onboarding dialog and the rating prompt
    // considered.
    state->startTutorial();
    state->takePendingInvite();
    // The first visit after the onboarding closes it with its one-time dialog.
    ScanOnboardingAllSetHelper::checkAndShow(state->context());
    // The rating prompt, when its rule says so.
    state->launch("rating prompt", RatingHelper::checkAndShowRatingDialog(state->context()));
  });
}

void HomeScreenViewState::startTutorial() {
  // Start-up registers the one app tutorial; the creation forms' tours follow that same holder.
  tutorial_ = registered<AppTutorialCubit>();
  if (!tutorial_) return;
  // Subscribed before onInit so that a state emitted during initialisation already reaches
  // onTutorialChanged.
  tutorialSubscription_ = tutorial_->stream().listen([this](const AppTutorialState&) { onTutorialChanged(); });
  tutorial_->onInit();
}

// Runs on each tutorial state, and the first matching branch wins. A start state or a due home
// step is moved on to the create step, a due task step opens the new-entry tab, and a completed
// tour reruns the cubit's tasks. States that match none of these are ignored.
void HomeScreenViewState::onTutorialChanged() {
  const AppTutorialState& tour = tutorial_->state();
  using Action = AppTutorialLastActionEnum;
  // The start state alone is not enough: the onboarding must also be due, otherwise the later
  // branches get their turn.
  const bool atStart = tour.tutorialState == TutorialStateEnum::startTutorial && tutorial_->isOnboardingShow();
  if (atStart || tutorial_->isHomeTutorialShow()) {
    tutorial_->onUpdateTutorialState(Action::homeTutorial, Action::createTutorial, AppTutorialSectionEnum::classSubject);
  } else if (tutorial_->isCreateTaskShow()) {
    // The wait lets the current state change settle before the branch switches. Assigning to
    // tutorialDelay_ replaces an earlier pending step, so at most one is held at a time.
    tutorialDelay_ = Timer::once(std::chrono::milliseconds(150), [self = weakHandle(this)] {
      if (auto state = self.lock(); state && state->mounted()) state->goToNewEntryTab();
    });
  } else if (tour.tutorialLastAction == Action::completed && cubit_) {
    cubit_->runTasks();
  }
}

void HomeScreenViewState::goToNewEntryTab() {
  GoRouter& router = GoRouter::of(context());
  // The origin must be recorded before go(): afterwards location() would name the new-entry page
  // itself instead of the page the student came from.
  if (auto origin = registered<CreateFlowOriginNotifier>()) origin->setValue(router.location());
  router.go("/add-new-event-screen");
}

// Listeners and subscriptions go first, so that closing the cubit cannot call setState on a state
// that is going away. The tutorial cubit is not closed here, because it is the app's shared holder
// and outlives this page.
void HomeScreenViewState::dispose() {
  if (deepLinks_ && deepLinkListener_) deepLinks_->removeListener(*deepLinkListener_);
  tutorialSubscription_.cancel();
  cubitSubscription_.cancel();
  // Replaces a waiting step with an empty timer. Its callback also checks the weak handle, so a
  // step that still fires does nothing.
  tutorialDelay_ = Timer();
  if (cubit_) {
    cubit_->removeRefreshListener();
    cubit_->close();  // the page that provides the cubit closes it
  }
}

// Opens the family invitation page when an invitation was stored earlier. Without a preference
// service or a stored invitation, nothing is opened.
void HomeScreenViewState::takePendingInvite() {
  auto preferences = registered<ISharedPreferenceService>();
  if (!preferences) return;
  auto invite = ParentConnectInviteParams::takePending(*preferences);
  if (!invite) return;
  auto result = toNamedAny(context(), "/parent-connect-invite-screen", {.arguments = *invite});
}

// Writing the empty value changes the notifier, which may call deepLinkListener again; that nested
// call ends at the none case.
void HomeScreenViewState::clearDeepLink() {
  if (deepLinks_) deepLinks_->setValue(DeepLinkData::empty);
}

void HomeScreenViewState::deepLinkListener() {
  // A copy, not a reference: the branches below clear the notifier and still need the link's id or
  // the whole link afterwards.
  const DeepLinkData link = deepLinks_->value();
  switch (link.type) {
    case DeepLinkTypes::none:
      return;
    case DeepLinkTypes::dueTasksSeeAll:
      // The filter is set only when its notifier is registered, but the link is cleared either
      // way, so it is not left pending.
      if (auto filter = registered<HomeFilterNotifier>()) filter->setValue(DashboardScreenFiltersEnum::taskDue);
      clearDeepLink();
      return;
    case DeepLinkTypes::dueTasksAddTask:
      clearDeepLink();
      onAddButtonTap();
      return;
    case DeepLinkTypes::currentClassTodaySchedule:
      clearDeepLink();
      return;
    case DeepLinkTypes::currentClassDetail:
      clearDeepLink();
      openCurrentClassDetail(link.id);
      return;
    case DeepLinkTypes::pomodoroTimer:
      // Whether this page is on top is judged after the frame, when navigation already under way
      // has been built. The link is deliberately not cleared here; openPomodoroWhenOnTop decides
      // that.
      WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
        if (auto state = self.lock(); state && state->mounted()) state->openPomodoroWhenOnTop();
      });
      return;
    default: {
      // Cleared before acting: what the handler opens may rebuild this tab host.
      clearDeepLink();
      if (auto handler = registered<DeepLinkHandler>()) launch("home: deep link", handler->handle(link, context(), true));
      return;
    }
  }
}

// Clears the link only when it is fulfilled: either the timer page is already open, or it is about
// to be pushed.
void HomeScreenViewState::openPomodoroWhenOnTop() {
  // Checked again because a frame has passed since the link was seen, and it may have been cleared
  // or replaced by another one.
  if (!deepLinks_ || deepLinks_->value().type != DeepLinkTypes::pomodoroTimer) return;
  GoRouter& router = GoRouter::of(context());
  // A link that arrives while the timer page is open is used up without pushing a second copy. The
  // prefix test also accepts a location with a query or a deeper path.
  if (router.location().starts_with("/pomodoro-timer-screen")) {
    clearDeepLink();
    return;
  }
  Route* route = Route::of(context());
  if (route && !route->isCurrent()) return;  // another page is on top: the link waits
  // Cleared before the push, so a rebuild caused by the new page does not find the same link
  // again.
  clearDeepLink();
  auto result = toNamedAny(context(), "/pomodoro-timer-screen");
}

void HomeScreenViewState::openCurrentClassDetail(const std::string& id) {
  // The class detail needs the dashboard's entries, which the dashboard's state holder owns;
  // without it (not built or not registered) there is nothing to open.
  (void)id;
}

// Records where the creation flow began, then shows the sheet. Without a chosen tab the first
// form, index 0, opens. By default the sheet can be dragged but isDismissible is false;
// closeOnSave lets the form end it.
void HomeScreenViewState::onAddButtonTap(std::optional<int> defaultSelectedTab, bool enableDrag, bool isDismissible) {
  if (auto origin = registered<CreateFlowOriginNotifier>()) {
    const std::string current = GoRouter::of(context()).location();
    // Detail pages are not kept as an origin: "/calendar-screen" is stored as it is, while
    // "/calendar-screen/task-details-screen" contains "details-screen" and stores no value.
    // Writing nullopt also removes an origin left from an earlier flow.
    origin->setValue(current.find("details-screen") == std::string::npos ? std::optional(current) : std::nullopt);
  }
  // The root navigator's context puts the sheet above the tab shell and its bar. This page's own
  // context is the fallback while the root has none.
  BuildContext* root = navigatorKey().currentContext();
  BuildContext& sheetContext = root ? *root : context();
  // Copied into a plain int so that the builder, which runs later, does not depend on this call's
  // parameters.
  const int page = defaultSelectedTab.value_or(0);
  auto closed = showModalBottomSheet<std::any>(
      sheetContext,
      {.builder = [page](BuildContext&) -> Widget {
         return GoRouteWrapper{.routeName = "FormBottomSheetView",
                               .dependencies = std::make_shared<FormBottomSheetDependencies>(),
                               .child = FormBottomSheetView{.initialIndex = page, .closeOnSave = true}};
       },
       .isScrollControlled = true,
       .isDismissible = isDismissible,
       .enableDrag = enableDrag,
       .useSafeArea = true,
       .useRootNavigator = true,
       .backgroundColor = Theme::of(context()).scaffoldBackgroundColor,
       .borderRadius = BorderRadius::onlyTop(20),
       .clipBehavior = Clip::antiAlias});
}

// The second argument asks for a return to the branch's first page. With branch 1 showing, tapping
// 1 passes true and resets its stack, while tapping 3 passes false and keeps the stack of branch
// 3. The cubit is told after the switch, and also when the same tab is tapped again.
void HomeScreenViewState::onTabSelected(int index) {
  const StatefulNavigationShell& shell = widget().navigationShell;
  shell.goBranch(index, index == shell.currentIndex());
  if (cubit_) cubit_->onTabChangeListener(index);
}

// The first step of the tour: how the student wants to add classes.
Widget HomeScreenViewState::tutorialOverlay(BuildContext& context) {
  const auto& colors = appColors(context);
  const Color text = colors.newDesignSystemColor.textColor;
  const Color muted = colors.newDesignSystemColor.secondaryTextColor;
  // Builds one tappable row of the card. The title doubles as the accessibility label, and the
  // opaque hit test makes the padding and gaps of the row tappable as well.
  auto choice = [&](std::string icon, std::string title, std::string subtitle, std::function<void()> onTap) -> Widget {
    return Semantics{
        .label = title,
        .child = GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = std::move(onTap),
            .child = Container{
                .padding = EdgeInsets::all(14),
                .decoration = BoxDecoration{.color = colors.newDesignSystemColor.fieldBackgroundColor,
                                            .borderRadius = BorderRadius::circular(14)},
                .child = Row{.spacing = 12,
                             .children = {Image{.source = ImageSource::asset(icon), .width = 28, .height = 28},
                                          Expanded{.child = Column{
                                                       .mainAxisSize = MainAxisSize::min,
                                                       .crossAxisAlignment = CrossAxisAlignment::start,
                                                       .spacing = 2,
                                                       .children = {Text{.data = title,
                                                                         .style = {.fontSize = 14,
                                                                                   .fontWeight = FontWeight::w600,
                                                                                   .color = text}},
                                                                    Text{.data = subtitle,
                                                                         .style = {.fontSize = 12, .color = muted}}}}},
                                          Image{.source = ImageSource::asset("assets/svgs/arrow_btn_right.svg"),
                                                .width = 24,
                                                .height = 24}}}}}};
  };
  // Sends the tour to the scan section, hides the card and opens the scan page 150 ms later.
  auto scan = [this] {
    if (tutorial_)
      tutorial_->onUpdateTutorialState(AppTutorialLastActionEnum::aiScanScheduleTutorial,
                                       AppTutorialLastActionEnum::aiScanScheduleTutorial,
                                       AppTutorialSectionEnum::aiScanScheduleTutorial);
    // Any section other than homeFirstTutorial makes showTour false; the cubit's new state then
    // triggers the rebuild that removes the card.
    cubit_->onTutorialSectionChange(AppTutorialSectionEnum::none);
    tutorialDelay_ = Timer::once(std::chrono::milliseconds(150), [self = weakHandle(this)] {
      auto state = self.lock();
      if (!state || !state->mounted()) return;
      auto result = toNamedAny(state->context(), "/scan-schedule");
    });
  };
  // Logs the menu's screen view, moves the tour to the class step and goes to the new-entry tab.
  // The event is logged when this choice is tapped, not when the card appears.
  auto manual = [this] {
    // The welcome wizard's step 11 screen view; no earlier step timed this session, so 0 s.
    if (auto navigator = registered<INavigator>())
      navigator->analyticEventLog("screen_view", {{"screen_name", "onboarding_add_classes_menu"},
                                                  {"screen_type", "onboarding"},
                                                  {"onboarding_step", 11},
                                                  {"schedule_type", ""},
                                                  {"ai_option_available", "false"},
                                                  {"previous_screen", "onboarding_success"},
                                                  {"time_on_previous_screen_seconds", 0}});
    if (tutorial_)
      tutorial_->onUpdateTutorialState(AppTutorialLastActionEnum::homeTutorial, AppTutorialLastActionEnum::createTutorial,
                                       AppTutorialSectionEnum::classSubject);
    cubit_->onTutorialSectionChange(AppTutorialSectionEnum::classSubject);
    // Goes through goToNewEntryTab instead of a plain route change, so the current location is
    // stored as the flow's origin. The short delay lets the section change be handled first.
    tutorialDelay_ = Timer::once(std::chrono::milliseconds(10), [self = weakHandle(this)] {
      if (auto state = self.lock(); state && state->mounted()) state->goToNewEntryTab();
    });
  };
  // Fills the Stack in build, so it covers the pages and the tab bar alike. The backdrop's empty
  // tap handler keeps touches from reaching them, while the rows inside the card have detectors of
  // their own.
  return Positioned::fill(GestureDetector{
      .behavior = HitTestBehavior::opaque,
      .onTap = [] {},  // the backdrop swallows taps
      .excludeFromSemantics = true,
      .child = Container{
          .color = Color{0x99000000},
          .child = Center{.child = Container{
                              .padding = EdgeInsets::all(20),
                              .decoration = BoxDecoration{.color = colors.newDesignSystemColor.cardColor,
                                                          .borderRadius = BorderRadius::circular(20)},
                              .margin = EdgeInsets::symmetric(20, 0),
                              .child = Column{
                                  .mainAxisSize = MainAxisSize::min,
                                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                                  .spacing = 12,
                                  .children = {Text{.data = "Time to add your\n classes!",
                                                    .style = {.fontSize = 22, .fontWeight = FontWeight::w500, .color = text},
                                                    .textAlign = TextAlign::center},
                                               Text{.data = "Choose how you’d like to get started",
                                                    .style = {.fontSize = 14, .fontWeight = kFontNormal, .color = muted},
                                                    .textAlign = TextAlign::center},
                                               choice("assets/svgs/new_camera_icon.svg", "Scan your timetable",
                                                      "Take a picture and auto-fill your schedule", scan),
                                               choice("assets/svgs/new_settings_icon.svg", "Add classes manually",
                                                      "Learn how to set up your schedule manually.", manual)}}}}}});
}

Widget HomeScreenViewState::build(BuildContext& context) {
  const ThemeData& theme = Theme::of(context);
  const StatefulNavigationShell& shell = widget().navigationShell;
  // Read afresh on each build, and nothing here subscribes to it: a change of loginFlow alone does
  // not rebuild this page, so it takes effect at the next rebuild.
  auto user = registered<UserDataModelNotifier>();
  // All conditions are needed: a cubit, its section at the first tour step, and a registered user
  // whose loginFlow is false. Without a user notifier the card stays hidden.
  const bool showTour = cubit_ && cubit_->state().selectedSection == AppTutorialSectionEnum::homeFirstTutorial &&
                        user && !user->value().loginFlow;
  // Built once as a local because it is used twice below: for its covered height and as the widget
  // itself.
  const CustomStyle15BottomBar bar{.items = navbarItems(context),
                                   .selectedIndex = shell.currentIndex(),
                                   .onItemSelected = [this](int i) { onTabSelected(i); },
                                   .extraIcon = "assets/bottom_tab_icons/ai_inactive.svg",
                                   .onExtraTap = [this] { showChatBottomSheet(this->context()); },
                                   .onMiddleTap = [this] { onAddButtonTap(); }};
  // The bar floats over the pages: every page's scroll view ends with room for it, so that its
  // last rows and buttons can be scrolled out from under it.
  const MediaQueryData* media = MediaQuery::maybeOf(context);
  // SafeArea raises the bar by the bottom inset, so the hidden strip is the bar plus that inset. A
  // bar covering 80 with an inset of 34 gives 114; without media data the inset counts as 0.
  const double covered = bar.coveredHeight() + (media ? media->padding.bottom : 0);
  // Stack children paint in list order: pages at the back, the bar over them, the tour card on
  // top. When there is no tour an empty box takes the third place, so the number of children stays
  // the same.
  return Container{
      .color = theme.scaffoldBackgroundColor,
      .child = Stack{
          .fit = StackFit::expand,
          .children = {ScrollEndInset{.extent = covered, .child = shell},
                       Positioned{.left = 0, .right = 0, .bottom = 0, .child = SafeArea{.top = false, .child = bar}},
                       showTour ? tutorialOverlay(context) : Widget(SizedBox{})}}};
}

}  // namespace plannora
