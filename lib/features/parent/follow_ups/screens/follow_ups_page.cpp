/*
 * Turns one cubit's state into the parent's list of open follow-ups and sends the parent's taps
 * back to that cubit. initState takes or makes the cubit, starts the load and follows the router.
 * After that each state passes through build into content, which either returns one full-page
 * state or assembles the dropdown, heading, chips and sections. Most callbacks hold the cubit by
 * shared pointer and call it directly. A tapped task goes through open and openDetails instead,
 * which wait for the detail page's result before handing it to the cubit. dispose detaches the
 * router listener before it closes a cubit made here.
 */
#include "lib/features/parent/follow_ups/screens/follow_ups_page.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/features/parent/common/services/parent_use_cases.h"
#include "lib/features/parent/details/entry_detail_records.h"
#include "lib/features/parent/follow_ups/follow_up_detail_route.h"
#include "lib/features/parent/follow_ups/widgets/follow_up_widgets.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/gleap_sdk_manager.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/core/clock.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kInviteEntry =
    "/parent-portal-profile-screen/parent-portal-connected-students-screen/parent-portal-invite-entry-screen";
constexpr const char* kGradCapIcon = "assets/icons/v3/empty_grad_cap.svg";
constexpr const char* kSunIcon = "assets/icons/v3/empty_sun.svg";

// Both pointers refer to string literals, so the struct owns nothing and can be copied or outlived
// freely.
struct FilteredEmpty {
  const char* title;
  const char* text;
};

// The unfiltered view has no text of its own and falls through to the empty pair. With no default
// label, a compiler that warns about switches can point out a filter added later without its text.
FilteredEmpty filteredEmptyOf(FilterOption filter) {
  switch (filter) {
    case FilterOption::tonight: return {"Nothing tonight", "No tasks due tonight. Check Tomorrow or This week."};
    case FilterOption::tomorrow: return {"Nothing tomorrow", "No tasks due tomorrow. Check Tonight or This week."};
    case FilterOption::thisWeek: return {"Nothing this week", "No tasks due this week. Check Tonight or Tomorrow."};
    case FilterOption::overdue: return {"No overdue items", "No overdue tasks. Great work!"};
    case FilterOption::all: break;
  }
  return {"", ""};
}

// The reload runs in the cubit, which outlives the pull: the indicator does not wait for it. (A
// coroutine lambda would keep its captures in the lambda, which may be gone when it resumes.)
Task<void> reloadStarted() { co_return; }

// "All caught up" speaks of one student when only one is shown.
std::string caughtUpText(const FollowUpsState& s, const std::optional<StudentViewOption>& shown) {
  // A lone student is named whichever option the dropdown holds. front() needs a non-empty list,
  // so this branch relies on studentsCount() agreeing with children.
  if (s.studentsCount() == 1) return "No open follow-ups for " + s.children.front().name + ". Nice.";
  // The option for all students carries no studentId, so it falls through to the plural text even
  // if it was passed as shown. With Ben chosen, the result is "No open follow-ups for Ben. Nice."
  if (!s.isViewingAllStudents && shown && shown->studentId) return "No open follow-ups for " + shown->label + ". Nice.";
  return "No open follow-ups across your students. Nice.";
}

// The tab's states are cards: the empty state on the portal's surface, in a rounded outline.
Widget followUpsCard(BuildContext& context, Widget state) {
  const ParentPortalColors& c = parentPortalColors(context);
  return Container{.decoration = BoxDecoration{.color = c.surface,
                                               .border = Border::all(c.cardBorder),
                                               .borderRadius = BorderRadius::circular(20)},
                   .child = std::move(state)};
}

// The scroll view inside Center lets a card taller than the screen be scrolled, while a shorter
// one sits in the middle.
Widget centred(BuildContext& context, Widget state) {
  return Center{.child = SingleChildScrollView{.padding = EdgeInsets::all(24), .child = followUpsCard(context, std::move(state))}};
}

}  // namespace

// The lookups run once, during this call, so the cubit works with what was registered at that
// moment. getIfRegistered makes each service optional at this point.
std::shared_ptr<FollowUpsCubit> makeFollowUpsCubit() {
  return FollowUpsCubit::create({.analytics = sl().getIfRegistered<IAnalyticsService>(),
                                 .getAllChildren = sl().getIfRegistered<GetAllChildrenUseCase>(),
                                 .getParentFollowUps = sl().getIfRegistered<GetParentFollowUpsUseCase>(),
                                 .childData = sl().getIfRegistered<ChildDataChangedNotifier>(),
                                 .parentMetadata = sl().getIfRegistered<ParentMetadataChangedNotifier>(),
                                 .followUpBadge = sl().getIfRegistered<FollowUpBadgeNotifier>(),
                                 .studentColors = sl().getIfRegistered<StudentColorChangedNotifier>()});
}

// The cubit has to be in place first, since both load() and the router listener use cubit_ without
// a check.
void FollowUpsPageState::initState() {
  cubit_ = widget().cubit;
  if (!cubit_) {
    cubit_ = makeFollowUpsCubit();
    // A cubit passed in with the widget belongs to whoever made it. The flag records that this one
    // is ours, and dispose closes the cubit only then.
    ownsCubit_ = true;
  }
  cubit_->load();
  // The tab is on screen while the location is in its branch (its list or a page opened from
  // it): the first segment of the location it was built for.
  router_ = GoRouter::maybeOf(context());
  // Without a router above the page there is no listener, and this state then never calls
  // setShown.
  if (router_) {
    const std::string at = router_->location();
    // The search starts at index 1 to skip the leading slash. "/follow-ups/x" has its next slash
    // at 11, which gives "/follow-ups"; plain "/follow-ups" has none, and substr with npos keeps
    // it whole.
    tabPath_ = at.substr(0, at.find('/', 1));
    // The lambda holds a bare `this`, so the returned id must be kept: dispose needs it to detach
    // the listener before the state goes away.
    routerListener_ = router_->addListener([this] { cubit_->setShown(router_->location().starts_with(tabPath_)); });
  }
}

void FollowUpsPageState::dispose() {
  // Detached first, so a navigation can't reach a closed cubit or a state that is gone. The same
  // null check as in initState covers a page built without a router.
  if (router_) router_->removeListener(routerListener_);
  if (ownsCubit_) cubit_->close();
}

// The route is a local, so its location and record are moved out. openDetails takes its arguments
// by value because a coroutine's reference parameters would dangle once this function returns and
// the coroutine is still waiting.
void FollowUpsPageState::open(const FollowUpTask& task, const StudentFollowUpsData& student) {
  FollowUpDetailRoute route = followUpDetailRoute(task, student);
  launch("follow-ups: entry details", openDetails(std::move(route.location), std::move(route.record), task.entryId));
}

// Launched by this state: cancelled before dispose(), so `this` is alive on resume. The page
// answers the tag and note as the parent left them; the list shows them before it refetches.
Task<void> FollowUpsPageState::openDetails(std::string location, std::any record, std::string entryId) {
  // context() is read before the wait, so nothing after it depends on the build context.
  auto page = GoRouter::of(context()).push<TaskDetailsResult>(location, std::move(record));
  const std::optional<TaskDetailsResult> result = co_await std::move(page);
  // A page closed without a result leaves the list as it was, and so does a task with no entryId,
  // as there is no entry to update. For entry "t2" popped with isTagged false and a note, the
  // cubit gets both values.
  if (result && !entryId.empty()) cubit_->updateEventMetadata(entryId, result->isTagged, result->noteText);
}

// The early returns run from least to most known: nothing fetched yet, a failed load, no students.
// The code after them builds the dropdown and list, so a new full-page state belongs above that
// point.
Widget FollowUpsPageState::content(BuildContext& context, const FollowUpsState& s) {
  const ParentPortalColors& c = parentPortalColors(context);
  // The callbacks capture this copy rather than `this`, so they keep the cubit object alive for as
  // long as a widget holds them.
  auto cubit = cubit_;
  // Only the address is captured by the invite button, so that callback may run only while this
  // context exists.
  BuildContext* page = &context;
  // The skeleton needs both conditions. Once fetchCount is above zero, a later load leaves the
  // current content on screen instead of blanking it.
  if (s.isLoading && s.fetchCount == 0) return FollowUpsSkeleton{};
  // Checked before the student count, so if both conditions hold the parent sees the error and can
  // retry. "Try again" calls the same load() that initState uses.
  if (s.hasLoadError)
    return centred(context, ParentEmptyState{.icon = ParentEmptyState::kAlertIcon,
                                    .tone = ParentEmptyStateTone::red,
                                    .title = "Couldn't load this",
                                    .text = kSomethingWentWrongOnOurEnd,
                                    .buttonText = "Try again",
                                    .onButton = [cubit] { cubit->load(); },
                                    .secondaryText = "Contact support",
                                    .onSecondary = [] {
                                      // The support chat belongs to the app-wide feedback tool: it runs detached.
                                      if (auto chat = sl().getIfRegistered<GleapChatWithSupportUseCase>())
                                        spawn(clock().executor(), chat->call(), "support chat");
                                    }});
  if (s.hasNoStudents())
    return centred(context, ParentEmptyState{.icon = kGradCapIcon,
                                    .tone = ParentEmptyStateTone::blue,
                                    .title = "No students connected",
                                    .text = "Connect a student to start tracking their homework and deadlines here.",
                                    .buttonText = "Invite your child",
                                    .onButton = [page] { GoRouter::of(*page).go(kInviteEntry, InviteEntrySource::home); }});

  const std::vector<StudentViewOption> options = buildStudentViewOptions(s.children);
  // Starts at the first option and is replaced only when one student is viewed and an option has
  // that id. If the selected student is no longer among the options, the first one stays. The
  // extra check on o.studentId matters because two empty ids would compare equal and match the
  // option for all students.
  std::optional<StudentViewOption> selected;
  if (!options.empty()) selected = options.front();
  if (!s.isViewingAllStudents)
    for (const auto& o : options)
      if (o.studentId && o.studentId == s.selectedChildId) selected = o;
  // The dropdown stays in every state with students, so a student with nothing tagged never
  // hides the others.
  std::vector<Widget> list{Row{.children = {StudentViewDropdown{.options = options,
                                                                .selected = selected,
                                                                .onChanged = [cubit](const StudentViewOption& o) {
                                                                  cubit->selectStudentViewOption(o.label, o.studentId);
                                                                }}}}};
  // This card replaces the heading, summary and chips together, leaving only the dropdown above
  // it.
  if (s.isAllCaughtUp()) {
    list.push_back(followUpsCard(context, ParentEmptyState{.icon = kSunIcon,
                                                           .tone = ParentEmptyStateTone::green,
                                                           .title = "All caught up",
                                                           .text = caughtUpText(s, selected)}));
  } else {
    list.push_back(Column{.crossAxisAlignment = CrossAxisAlignment::start,
                          .spacing = 4,
                          .children = {Text{.data = "Follow-ups", .style = poppinsBold24(context).merge({.color = c.ink})},
                                       Text{.data = s.summaryText(), .style = poppinsRegular14(context).merge({.color = c.inkSecondary})}}});
    list.push_back(FollowUpFilterChips{.active = s.activeFilter, .counts = s.filterCounts(), .onSelect = [cubit](FilterOption f) {
                                         cubit->selectFilter(f);
                                       }});
  }
  // Tested apart from the caught-up case, so the state must not report both at once, or two empty
  // cards would be stacked. With a filter on, an empty answer belongs here, because clearing the
  // filter may still bring tasks back.
  if (s.isFilteredEmpty()) {
    const FilteredEmpty empty = filteredEmptyOf(s.activeFilter);
    list.push_back(followUpsCard(context, ParentEmptyState{.icon = kSunIcon,
                                                           .tone = ParentEmptyStateTone::blue,
                                                           .title = empty.title,
                                                           .text = empty.text,
                                                           .buttonText = "Clear filter",
                                                           .onButton = [cubit] { cubit->clearFilter(); }}));
  }
  // Each section stores its own copy of the student, so it doesn't depend on the loop variable
  // after this pass.
  for (const StudentFollowUpsData& student : s.filteredFollowUps())
    list.push_back(FollowUpStudentSection{.student = student, .onOpen = [this](const FollowUpTask& t, const StudentFollowUpsData& st) {
                                            // This one needs `this`, unlike the cubit callbacks,
                                            // because opening a task is launched by the state and
                                            // uses its context.
                                            open(t, st);
                                          }});
  // The always-scrollable physics let a short list, such as a single empty card, still be pulled
  // down to refresh. All content sits in one Column, so the 16-point spacing applies evenly
  // between the pieces.
  return RefreshIndicator{.onRefresh = [cubit] {
                            cubit->refresh();
                            return reloadStarted();
                          },
                          .color = c.accent,
                          .child = ListView{.physics = ScrollPhysics::always, .padding = {16, 8, 16, 96}, .children = {Column{
                                                                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                            .spacing = 16,
                                                                            .children = std::move(list)}}}};
}

// Only the builder's own context is used, and it runs again when the cubit's state changes. The
// bottom safe area is left off so the list can scroll to the screen's edge; the list's bottom
// padding of 96 keeps its last item clear of it.
Widget FollowUpsPageState::build(BuildContext&) {
  return BlocBuilder<FollowUpsCubit>{.bloc = cubit_, .builder = [this](BuildContext& ctx, const FollowUpsState& s) -> Widget {
                                       return Scaffold{.body = SafeArea{.bottom = false, .child = content(ctx, s)},
                                                       .backgroundColor = parentPortalColors(ctx).background};
                                     }};
}

}  // namespace plannora
