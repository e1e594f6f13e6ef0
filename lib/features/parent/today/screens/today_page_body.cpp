/*
 * Chooses and draws what the Today tab shows for a given cubit state. todayBodyStateKey() reduces
 * the state to one name, and that name decides the background, the widget tree and the key of the
 * transition between them, so the three stay in step. todayBodyChanged() is the gate in front: the
 * page asks it whether a new state is worth a build. The body keeps no state of its own and
 * reports taps through its actions.
 */
#include "lib/features/parent/today/screens/today_page_body.h"

#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/features/parent/today/widgets/today_app_bar.h"
#include "lib/features/parent/today/widgets/today_overview_section.h"
#include "lib/features/parent/today/widgets/state_change_transition.h"
#include "lib/features/parent/today/widgets/today_shimmer_loader.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kGradCapIcon = "assets/icons/v3/empty_grad_cap.svg";
constexpr const char* kSunIcon = "assets/icons/v3/empty_sun.svg";

// The reload runs in the cubit, which outlives the pull: the indicator does not wait for it.
Task<void> reloadStarted() { co_return; }

// The keys listed here get the plain background; shimmer, refreshing and content get the muted
// one. A new key falls to the muted side unless it is added.
bool fullScreenState(const std::string& key) {
  return key == "today_error" || key == "today_no_students" || key == "today_caught_up" || key == "today_offline";
}

}  // namespace

// The first match wins, so the order is the priority. A state that is both loading and failed
// gives "today_shimmer"; one that is offline while refreshing gives "today_offline", so the list
// stays instead of a shimmer; one that is offline and caught up also gives "today_offline". Moving
// a line changes what such mixed states show.
std::string todayBodyStateKey(const TodayPageState& s) {
  if (s.isLoading) return "today_shimmer";
  if (s.hasLoadError) return "today_error";
  if (s.hasNoStudents()) return "today_no_students";
  if (s.isOffline) return "today_offline";
  if (s.isDashboardRefreshing) return "today_refreshing";
  if (s.isCaughtUp()) return "today_caught_up";
  return "today_content";
}

Color todayBackgroundFor(const TodayPageState& state) {
  // The default colours are used because there is no BuildContext here; that is what lets
  // todayBodyChanged() compare the backgrounds of two bare states.
  const ParentPortalColors& c = ParentPortalColors::defaults();
  return fullScreenState(todayBodyStateKey(state)) ? c.background : c.surfaceMuted;
}

// True as soon as one compared part differs. Whatever the body newly draws from the state has to
// be compared here too, or the page keeps showing the old value until something else changes.
bool todayBodyChanged(const TodayPageState& a, const TodayPageState& b) {
  return a.isLoading != b.isLoading || a.hasLoadError != b.hasLoadError || a.children.size() != b.children.size() ||
         a.isCaughtUp() != b.isCaughtUp() || a.isOffline != b.isOffline || !(a.dashboardData == b.dashboardData) ||
         a.isViewingAllStudents != b.isViewingAllStudents || a.selectedStudent.id != b.selectedStudent.id ||
         a.selectedStudent.name != b.selectedStudent.name || a.isDashboardRefreshing != b.isDashboardRefreshing ||
         a.followUpOverrides != b.followUpOverrides || a.noteOverrides != b.noteOverrides ||
         a.colourSlots != b.colourSlots ||
         // The app bar inside the body shows the students and takes the page's background.
         !(a.children == b.children) || todayBackgroundFor(a) != todayBackgroundFor(b);
}

Widget TodayPageBody::build(BuildContext& context) const {
  const TodayPageState& s = state;
  // Worked out once and reused for the branch below and for the transition's key.
  const std::string which = todayBodyStateKey(s);
  const Color background = todayBackgroundFor(s);
  const TodayPageActions& a = actions;
  // These three helpers capture by reference and are called only while build() runs. Do not store
  // them in a widget: the locals they refer to end with this call.
  auto appBar = [&] {
    return TodayAppBar{.children = s.children,
                       .colourSlots = s.childrenColourSlots(),
                       .isViewingAllStudents = s.isViewingAllStudents,
                       .selectedStudentId = s.selectedStudent.id,
                       .backgroundColor = background,
                       .profileInitials = profileInitials,
                       .onSelect = a.selectStudent,
                       .onProfile = a.openProfile};
  };
  // The bar keeps its own height and Expanded gives the child the rest. The bottom inset is left
  // out of the safe area, so the content reaches the lower edge.
  auto underBar = [&](Widget child) -> Widget {
    return SafeArea{.bottom = false,
                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .children = {appBar(), Expanded{.child = std::move(child)}}}};
  };
  // Scrollable inside the centre, so that a message taller than a small screen can be scrolled
  // instead of overflowing.
  auto emptyState = [&](Widget state) -> Widget {
    return underBar(Center{.child = SingleChildScrollView{.padding = EdgeInsets::all(24), .child = std::move(state)}});
  };

  Widget body;
  // The one branch without the app bar: during the first load the shimmer takes the whole body.
  if (which == "today_shimmer") {
    body = TodayShimmerLoader{};
  } else if (which == "today_error") {
    body = emptyState(ParentEmptyState{.icon = ParentEmptyState::kAlertIcon,
                                       .tone = ParentEmptyStateTone::red,
                                       .title = "Couldn't load this",
                                       .text = kSomethingWentWrongOnOurEnd,
                                       .buttonText = "Try again",
                                       .onButton = a.retry,
                                       .secondaryText = "Contact support",
                                       .onSecondary = a.contactSupport});
  } else if (which == "today_no_students") {
    body = emptyState(ParentEmptyState{.icon = kGradCapIcon,
                                       .tone = ParentEmptyStateTone::blue,
                                       .title = "Connect your first student",
                                       .text = "Invite your child to start seeing their schedule, tasks, and exams.",
                                       .buttonText = "Invite your child",
                                       .onButton = a.invite});
  } else if (which == "today_refreshing") {
    // Only the part under the bar turns into a shimmer, so the student picker stays on screen
    // while the dashboard reloads.
    body = underBar(TodayContentShimmer{});
  } else if (which == "today_caught_up") {
    body = emptyState(ParentEmptyState{
        .icon = kSunIcon,
        .tone = ParentEmptyStateTone::blue,
        .title = "You're all caught up",
        .text = "Nothing needs you today. We'll surface anything important the moment it appears."});
  } else {
    // Copied, because the indicator's handler runs after build() has returned and must not reach
    // back through the reference `a`.
    auto refresh = a.refresh;
    Widget list = RefreshIndicator{
        .onRefresh = [refresh] {
          // A body built without a refresh action still accepts the pull. The finished task
          // returned next lets the indicator go at once.
          if (refresh) refresh();
          return reloadStarted();
        },
        .color = parentPortalColors(context).accent,
        .child = ListView{.padding = {16, 8, 16, 96},
                          .children = {TodayGreeting{.greeting = greetingFor(localHour), .subtitle = s.greetingSubtitle()},
                                       SizedBox{.height = 20},
                                       TodayOverviewSection{.needsYou = s.needsYouItems(),
                                                            .students = s.overviewStudents(),
                                                            .onOpenItem = a.openItem,
                                                            .onSeeSchedule = a.openSchedule},
                                       SizedBox{.height = 16}}}};
    // Offline shares the content branch: the same list with the same callbacks, drawn at 0.55
    // opacity to mark it as possibly out of date.
    if (which == "today_offline") list = Opacity{.opacity = 0.55, .child = list};
    body = underBar(list);
  }
  // Keyed by the state's name and not by its data: new items within "today_content" keep the key,
  // while going from there to "today_caught_up" changes it.
  return StateChangeTransition{.stateKey = which, .child = body};
}

}  // namespace plannora
