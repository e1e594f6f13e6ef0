/*
 * Hosts the Today tab: it connects the Today cubit to the drawn body and turns the body's taps
 * into cubit calls or navigation. State flows one way, from the cubit through a BlocBuilder into
 * TodayPageBody, and taps come back through TodayPageActions. If the portal's home cubit is
 * registered, a second BlocBuilder around the first redraws the page when the parent's initials
 * change. Detail pages are opened by openItem(), which waits for their result and announces it, so
 * the change reaches the cubit by notifier and not by a direct call.
 */
#include "lib/features/parent/today/screens/today_page.h"

#include "lib/design/icon_points.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/common/services/parent_use_cases.h"
#include "lib/features/parent/details/entry_detail_records.h"
#include "lib/features/parent/portal/parent_home_cubit.h"
#include "lib/features/parent/today/screens/today_page_body.h"
#include "lib/features/parent/today/today_detail_routes.h"
#include "lib/features/parent/today/widgets/today_app_bar.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/gleap_sdk_manager.h"
#include "lib/model/enums/user_types.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/core/date_time.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/semantics.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kInviteEntry =
    "/parent-portal-profile-screen/parent-portal-connected-students-screen/parent-portal-invite-entry-screen";

// The icon has no text, so the Semantics label is what a screen reader announces. The opaque hit
// test makes the whole 56 by 56 box take taps, including the corners outside the circle.
Widget addButton(BuildContext& context, std::function<void()> onTap) {
  const ParentPortalColors& c = parentPortalColors(context);
  return Semantics{.label = "Add",
                   .role = SemanticsRole::button,
                   .child = GestureDetector{
                       .behavior = HitTestBehavior::opaque,
                       .onTap = std::move(onTap),
                       .child = Container{.alignment = Alignment::center(),
                                          .decoration = BoxDecoration{.color = c.accent,
                                                                      .boxShadow = {BoxShadow{.color = c.accent.withOpacity(0.35),
                                                                                              .offset = {0, 6},
                                                                                              .blurRadius = 16}},
                                                                      .shape = BoxShape::circle},
                                          .width = 56,
                                          .height = 56,
                                          .child = Icon{.icon = IconData{icon_points::kAdd}, .size = 28, .color = Colors::white}}}};
}

// Used both for the initials shown and for the decision to redraw, so the two cannot disagree
// about what counts as a change.
std::string profileInitialsOf(const ParentHomeState& home) {
  const UserModel& user = home.profileData.userInfo;
  return parentProfileInitials(user.firstName, user.lastName, user.email);
}

}  // namespace

// Each dependency is looked up only if registered, so a scope that lacks one still gets a cubit
// here instead of failing in the lookup. The cubit has to cope with the gaps.
std::shared_ptr<TodayPageCubit> makeTodayPageCubit() {
  return TodayPageCubit::create({.analytics = sl().getIfRegistered<IAnalyticsService>(),
                                 .getAllChildren = sl().getIfRegistered<GetAllChildrenUseCase>(),
                                 .getDashboard = sl().getIfRegistered<GetDashboardUseCase>(),
                                 .getParentSchedule = sl().getIfRegistered<GetParentScheduleUseCase>(),
                                 .setTimezone = sl().getIfRegistered<SetTimezoneUseCase>(),
                                 .childData = sl().getIfRegistered<ChildDataChangedNotifier>(),
                                 .connectivity = sl().getIfRegistered<ConnectivityStatusNotifier>(),
                                 .parentMetadata = sl().getIfRegistered<ParentMetadataChangedNotifier>(),
                                 .scheduleChanged = sl().getIfRegistered<ParentScheduleChangedNotifier>(),
                                 .studentColors = sl().getIfRegistered<StudentColorChangedNotifier>()});
}

void TodayPageScreenState::initState() {
  cubit_ = widget().cubit;
  // Ownership follows from who made the cubit: one passed in through the widget stays open after
  // dispose(), one made here is closed there. ownsCubit_ keeps that difference.
  if (!cubit_) {
    cubit_ = makeTodayPageCubit();
    ownsCubit_ = true;
  }
  // Runs for a passed-in cubit as well, so a test's cubit also gets its load request when the page
  // opens.
  cubit_->getAllChildren();
}

void TodayPageScreenState::dispose() {
  if (ownsCubit_) cubit_->close();
}

void TodayPageScreenState::openItem(const NeedsYouItemData& item) {
  auto route = todayDetailRoute(item);
  // An item without a detail route ignores the tap.
  if (!route) return;
  // The push yields a task that ends when the detail page closes, with the parent's tag and note
  // if the page returned them.
  auto page = GoRouter::of(context()).push<TaskDetailsResult>(route->location, route->extra);
  // The state's task scope cancels the wait when the page goes; the notifier is looked up
  // again on return, as the portal's scope may have been left meanwhile.
  launch("today: detail page", [](Task<std::optional<TaskDetailsResult>> page, std::string id) -> Task<void> {
    // The lambda captures nothing and takes the task and the id as parameters, because a coroutine
    // keeps its parameters in its own frame, whereas captures would go with the temporary lambda.
    // The id is a copy for the same reason: `item` is only a reference and need not last until the
    // page closes.
    auto result = co_await std::move(page);
    // Closed without a result: nothing was reported, so the tag and note known so far stay as they
    // are.
    if (!result) co_return;
    if (auto metadata = sl().getIfRegistered<ParentMetadataChangedNotifier>()) metadata->update(id, result->isTagged, result->noteText);
  }(std::move(page), item.id));
}

Widget TodayPageScreenState::build(BuildContext&) {
  auto cubit = cubit_;
  auto home = sl().getIfRegistered<ParentHomeCubit>();
  // Made anew on each build, so that a new profile draws the page again.
  auto makePage = [this, cubit, home]() -> Widget {
    // todayBodyChanged filters the states: one that differs only in a field it does not compare
    // draws nothing new.
    return BlocBuilder<TodayPageCubit>{
      .bloc = cubit,
      .buildWhen = [](const TodayPageState& a, const TodayPageState& b) { return todayBodyChanged(a, b); },
      .builder = [this, cubit, home](BuildContext& ctx, const TodayPageState& s) -> Widget {
        BuildContext* page = &ctx;
        // The actions capture the cubit by value, so they hold their own handle to it, but the
        // page's context by address: the navigation ones need the page still in place when they
        // run.
        TodayPageActions actions{
            .retry = [cubit] { cubit->getAllChildren(); },
            .contactSupport = [] {
              // The support chat belongs to the app-wide feedback tool: it runs detached.
              if (auto chat = sl().getIfRegistered<GleapChatWithSupportUseCase>()) spawn(clock().executor(), chat->call(), "support chat");
            },
            .invite = [page] { GoRouter::of(*page).go(kInviteEntry, InviteEntrySource::home); },
            .refresh = [cubit] { cubit->refreshChildren(); },
            .selectStudent = [cubit](const StudentViewOption& o) { cubit->selectStudentViewOption(o); },
            .openProfile = [page] { GoRouter::of(*page).go("/parent-portal-profile-screen"); },
            .openSchedule = [page] { GoRouter::of(*page).go("/parent-portal-schedule-screen"); },
            .openItem = [this](const NeedsYouItemData& item) { openItem(item); }};
        // Left empty during the first load, which leaves the scaffold without a button.
        Widget add;
        if (!s.isLoading) {
          auto onCreate = widget().onCreate;
          // Three outcomes, told apart by id: viewing everyone gives "" with "All students"; a
          // chosen student with id "s1" named Maya gives "s1" with "Maya"; the placeholder leaves
          // id unset and the label empty. Do not merge "" with unset, as onCreate reads them
          // differently.
          std::optional<std::string> id;
          std::string label;
          if (s.isViewingAllStudents) {
            id = "";
            label = "All students";
          } else if (s.selectedStudent.id != placeholderStudent().id) {
            id = s.selectedStudent.id;
            label = s.selectedStudent.name;
          }
          // The student is fixed when the button is built. That holds up because todayBodyChanged
          // compares the selected id, the name and the all-students flag, so a new choice builds a
          // new button.
          add = addButton(ctx, [page, onCreate, id, label] {
            if (onCreate) onCreate(*page, id, label);
          });
        }
        return Scaffold{.body = TodayPageBody{.state = s,
                                              .profileInitials = home ? profileInitialsOf(home->state()) : "",
                                              .localHour = DateTime::now().toLocal().hour(),
                                              .actions = std::move(actions)},
                        .floatingActionButton = add,
                        .backgroundColor = todayBackgroundFor(s)};
      }};
  };
  // Without a home cubit there are no initials to wait for, and the page is drawn with an empty
  // string for them.
  if (!home) return makePage();
  // The parent's initials arrive with the profile: a new profile builds the page again.
  return BlocBuilder<ParentHomeCubit>{
      .bloc = home,
      .buildWhen = [](const ParentHomeState& a, const ParentHomeState& b) { return profileInitialsOf(a) != profileInitialsOf(b); },
      .builder = [makePage](BuildContext&, const ParentHomeState&) { return makePage(); }};
}

}  // namespace plannora
