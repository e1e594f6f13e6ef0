/*
 * Draws the schedule tab from the states of a ScheduleCubit and sends the parent's taps back to
 * it. initState takes or makes the cubit and starts the load; each state then passes through the
 * builder in build, which lays out the header and lets body choose what fills the rest. Handlers
 * call the cubit and its next state redraws the page, so the page keeps no schedule data of its
 * own. Two flows run beside this: open waits for a detail page and hands its result to the cubit,
 * and offerTour leads to startTour through a welcome card.
 */
#include "lib/features/parent/schedule/screens/schedule_page.h"

#include <map>

#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/common/shimmer.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/features/parent/common/services/parent_use_cases.h"
#include "lib/features/parent/details/entry_detail_records.h"
#include "lib/features/parent/schedule/schedule_detail_routes.h"
#include "lib/features/parent/schedule/schedule_heading.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"
#include "lib/features/parent/schedule/widgets/schedule_day_view.h"
#include "lib/features/parent/schedule/widgets/schedule_header.h"
#include "lib/features/parent/schedule/widgets/schedule_month_view.h"
#include "lib/features/parent/schedule/widgets/schedule_week_view.h"
#include "lib/features/parent/schedule/widgets/student_picker_sheet.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/gleap_sdk_manager.h"
#include "lib/model/enums/user_types.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/route.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kInviteEntry =
    "/parent-portal-profile-screen/parent-portal-connected-students-screen/parent-portal-invite-entry-screen";

// There is no default case, so a compiler that checks enum switches can point here when a mode is
// added. Day leaves the switch and shares the last return.
const char* unitOf(ScheduleViewMode mode) {
  switch (mode) {
    case ScheduleViewMode::week: return "week";
    case ScheduleViewMode::month: return "month";
    case ScheduleViewMode::day: break;
  }
  return "day";
}

Widget loadingPlaceholder() {
  std::vector<Widget> rows;
  for (double height : {64.0, 40.0, 220.0, 120.0})
    rows.push_back(ShimmerBox{.height = height, .radius = 14, .color = Color{0x1A15264A}});
  return shimmer(Padding{.padding = EdgeInsets::all(12),
                         .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 10, .children = std::move(rows)}});
}

// The reload runs in the cubit, which outlives the pull: the indicator does not wait for it.
Task<void> reloadStarted() { co_return; }

// A state that fills the screen, still pulled to refresh.
Widget refreshable(Widget child) {
  // The refresh indicator reacts to scrolling, so even a single message sits in a list.
  return ListView{.padding = EdgeInsets::all(24), .children = {SizedBox{.height = 40}, std::move(child)}};
}

}  // namespace

// Services are looked up with getIfRegistered, so the cubit can be made when only some of them are
// registered; the others are passed on empty.
std::shared_ptr<ScheduleCubit> makeScheduleCubit() {
  return ScheduleCubit::create({.analytics = sl().getIfRegistered<IAnalyticsService>(),
                                .getAllChildren = sl().getIfRegistered<GetAllChildrenUseCase>(),
                                .getParentSchedule = sl().getIfRegistered<GetParentScheduleUseCase>(),
                                .getCalendar = sl().getIfRegistered<GetCalendarUseCase>(),
                                .getIcalData = sl().getIfRegistered<GetIcalDataUsecase>(),
                                .childData = sl().getIfRegistered<ChildDataChangedNotifier>(),
                                .parentMetadata = sl().getIfRegistered<ParentMetadataChangedNotifier>(),
                                .scheduleChanged = sl().getIfRegistered<ParentScheduleChangedNotifier>(),
                                .studentColors = sl().getIfRegistered<StudentColorChangedNotifier>()});
}

void SchedulePageState::initState() {
  cubit_ = widget().cubit;
  // A cubit handed in belongs to whoever gave it. ownsCubit_ is set only for one made here, and
  // dispose relies on it.
  if (!cubit_) {
    cubit_ = makeScheduleCubit();
    ownsCubit_ = true;
  }
  // Runs for a handed-in cubit as well, so its giver need not have loaded it.
  cubit_->load();
}

// Drops a tour that may still be held and closes only a cubit made in initState: closing a shared
// one would end it for its other users.
void SchedulePageState::dispose() {
  tour_.reset();
  if (ownsCubit_) cubit_->close();
}

void SchedulePageState::open(const ScheduleEventData& event) {
  auto route = scheduleDetailRoute(event);
  // An entry without a detail route does not react to a tap.
  if (!route) return;
  auto page = GoRouter::of(context()).push<TaskDetailsResult>(route->location, route->extra);
  // The state's task scope cancels the wait when the page goes; the cubit outlives it.
  launch("schedule: detail page",
         [](Task<std::optional<TaskDetailsResult>> page, std::shared_ptr<ScheduleCubit> cubit, std::string id) -> Task<void> {
           // The page's task, the cubit and the id come in as parameters, not captures: a
           // coroutine keeps its parameters in its own frame, while captures go with the lambda
           // object and would dangle after the first wait.
           auto result = co_await std::move(page);
           // A page left without a result changes nothing, and the cubit may have been closed
           // during the wait, so both are checked before the flag and note are handed over.
           if (result && !cubit->isClosed()) cubit->updateEventMetadata(id, result->isTagged, result->noteText);
         }(std::move(page), cubit_, event.id));
}

void SchedulePageState::offerTour(const ScheduleState& s) {
  // Runs on every build, so tourChecked_ limits it to one check. The flag is set only after these
  // conditions hold; otherwise the first loading state would use up the offer.
  if (tourChecked_ || s.isLoading || s.viewMode != ScheduleViewMode::day || s.hasNoStudents()) return;
  tourChecked_ = true;
  auto preferences = sl().getIfRegistered<ISharedPreferenceService>();
  // Without the preference service there is nowhere to record that the tour was seen, so it is not
  // offered.
  if (!preferences || preferences->getScheduleTourSeen()) return;
  // This is called from inside the builder, so the card waits for the frame to finish. The page
  // can go away before then, hence the weak handle and the check for mounted.
  WidgetsBinding::instance().addPostFrameCallback([weak = weakHandle(this), preferences] {
    auto self = weak.lock();
    if (!self || !self->mounted()) return;
    // A page opened over the schedule (a detail page pushed onto a tab not shown before builds
    // the schedule beneath it) keeps the card away: it is offered once the schedule is in front.
    if (Route* own = Route::of(self->context()); own && !own->isCurrent()) {
      // Clearing the flag lets a later build make the check again.
      self->tourChecked_ = false;
      return;
    }
    // The card can stay open for a while, so the callback that starts the tour checks the page
    // again. The other one only records the tour as seen; it holds the preferences themselves and
    // does not need the page.
    showScheduleTourWelcomeCard(
        self->context(),
        [weak] {
          if (auto self = weak.lock(); self && self->mounted()) self->startTour();
        },
        [preferences] { preferences->setScheduleTourSeen(); });
  });
}

void SchedulePageState::startTour() {
  // Held in a member so that the controller lives on after this call; dispose lets go of it.
  tour_ = std::make_shared<TourController>(TourOptions{.veilColor = Color{0x9915264A}, .targetTap = TourTap::none,
                                                       .veilTap = TourTap::none});
  // The tour counts as seen only once it has started. A failed start leaves the record alone, so a
  // later page can offer it again.
  if (!tour_->start(context(), scheduleTourSteps(*tourKeys_))) return;
  if (auto preferences = sl().getIfRegistered<ISharedPreferenceService>()) preferences->setScheduleTourSeen();
}

// The order of the checks matters: an empty student list means something only once loading is over
// and has not failed. Week and month views are drawn even with no entries, while the day view
// gives way to a message.
Widget SchedulePageState::body(BuildContext&, const ScheduleState& s) {
  // Most handlers hold the cubit itself and do not depend on the page; openEntry needs the page,
  // because open uses its context.
  auto cubit = cubit_;
  auto openEntry = [this](const ScheduleEventData& e) { open(e); };
  auto openDay = [cubit](const std::string& date) {
    // The date is set before the mode, so the day view does not first appear with the date
    // selected before.
    cubit->selectDate(date);
    cubit->selectViewMode(ScheduleViewMode::day);
  };
  auto openDayFor = [cubit](const std::string& date, const std::string& id) { cubit->openDayViewForStudent(date, id); };
  if (s.isLoading) return loadingPlaceholder();
  if (s.hasLoadError)
    return refreshable(ParentEmptyState{
        .icon = ParentEmptyState::kAlertIcon,
        .tone = ParentEmptyStateTone::red,
        .title = "Couldn't load this",
        .text = kSomethingWentWrongOnOurEnd,
        .buttonText = "Try again",
        .onButton = [cubit] { cubit->load(); },
        .secondaryText = "Contact support",
        .onSecondary = [] {
          // The support chat belongs to the app-wide feedback tool: it runs detached.
          if (auto chat = sl().getIfRegistered<GleapChatWithSupportUseCase>()) spawn(clock().executor(), chat->call(), "support chat");
        }});
  if (s.hasNoStudents())
    return refreshable(ParentEmptyState{
        .icon = "assets/icons/v3/empty_grad_cap.svg",
        .title = "No students connected",
        .text = "Connect a student to see their classes, exams, and events here.",
        .buttonText = "Invite your child",
        .onButton = [this] { GoRouter::of(context()).go(kInviteEntry, InviteEntrySource::home); }});
  if (s.viewMode == ScheduleViewMode::week) {
    // The create handler runs long after this call, so it captures copies of the callback and the
    // names and no reference to the state.
    auto onCreate = widget().onCreate;
    std::map<std::string, std::string> names;
    for (const auto& child : s.children) names[child.id] = child.name;
    return ScheduleWeekView{.state = s, .onOpen = openEntry, .onOpenDay = openDay, .onOpenDayForStudent = openDayFor,
                            .onCreate = [this, onCreate, names](const std::string& id, const std::string& date) {
                              if (!onCreate) return;
                              // The week view passes only an id and a date, so the name is looked
                              // up here; an id that is not found gives an empty name.
                              auto name = names.find(id);
                              onCreate(context(), id, name == names.end() ? "" : name->second, date);
                            },
                            .onSwipe = [cubit](int steps) { cubit->navigateWeek(steps); }};
  }
  // Selecting a date keeps the month on screen, whereas onOpenDay also switches to the day view.
  if (s.viewMode == ScheduleViewMode::month)
    return ScheduleMonthView{.state = s, .onOpen = openEntry, .onOpenDay = openDay, .onOpenDayForStudent = openDayFor,
                             .onSelectDate = [cubit](const std::string& date) { cubit->selectDate(date); }};
  // hasEvents looks at the selected students alone, so this message also shows when only an
  // unselected student has entries.
  if (!s.hasEvents())
    return refreshable(ParentEmptyState{.icon = "assets/icons/v3/empty_sun.svg",
                                        .title = "Nothing scheduled",
                                        .text = "A quieter day — no events for " + s.studentsPhrase() + "."});
  return ScheduleDayView{.state = s, .onOpen = openEntry, .tourKeys = tourKeys_};
}

Widget SchedulePageState::build(BuildContext&) {
  return BlocBuilder<ScheduleCubit>{
      .bloc = cubit_,
      .builder = [this](BuildContext& ctx, const ScheduleState& s) -> Widget {
        const ParentPortalColors& c = parentPortalColors(ctx);
        auto cubit = cubit_;
        // The header's handlers use this context when they are tapped, after the builder has
        // returned, so they keep its address; it must stay valid while the header is shown.
        BuildContext* page = &ctx;
        offerTour(s);
        const ScheduleViewMode mode = s.viewMode;
        // Takes the mode of the state being drawn, so the arrows move by the unit the header
        // names: step(-1) in the week view goes back one week.
        auto step = [cubit, mode](int n) {
          if (mode == ScheduleViewMode::day) cubit->navigateDay(n);
          else if (mode == ScheduleViewMode::week) cubit->navigateWeek(n);
          else cubit->navigateMonth(n);
        };
        auto onCreate = widget().onCreate;
        // The add button names a student only when exactly one is selected. With two selected it
        // passes no id and an empty name, and in both cases no date.
        std::optional<std::string> single = s.singleSelectedChildId();
        std::string label;
        if (single)
          for (const auto& child : s.children)
            if (child.id == *single) label = child.name;
        // The week's list serves the chip in every mode, because it holds just the selected
        // students along with their tints.
        std::vector<StudentViewAvatar> avatars;
        for (const auto& student : s.visibleStudentsForWeek())
          avatars.push_back({studentViewInitials(student.name), student.light});
        // Built whatever the state of the data, so the arrows and the view switch stay on screen
        // during loading and after a failed load.
        Widget header = Padding{
            .padding = {16, 12, 16, 4},
            .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                            .spacing = 10,
                            .children = {ScheduleAppBar{.title = headingTitle(s),
                                                        .subtitle = headingSubtitle(s),
                                                        .showToday = showsTodayButton(s),
                                                        .unit = unitOf(mode),
                                                        .onToday = [cubit] { cubit->goToToday(); },
                                                        .onPrevious = [step] { step(-1); },
                                                        .onNext = [step] { step(1); },
                                                        .onAdd = [page, onCreate, single, label] {
                                                          if (onCreate) onCreate(*page, single, single ? label : "", std::nullopt);
                                                        }},
                                         ScheduleHeading{.mode = mode,
                                                         .onSelectMode = [cubit](ScheduleViewMode m) { cubit->selectViewMode(m); },
                                                         .showChip = !s.hasNoStudents(),
                                                         .avatars = std::move(avatars),
                                                         .chipLabel = filterChipLabel(s),
                                                         .onChip = [page, cubit] { showStudentPickerSheet(*page, cubit); },
                                                         .segKey = tourKeys_->seg,
                                                         .pickerKey = tourKeys_->picker}}}};
        // The header sits outside the refresh indicator and does not scroll with the body.
        // Expanded gives the body the height that is left, which a scrolling list in a column
        // needs, as it has no bound of its own.
        return Scaffold{.body = SafeArea{.bottom = false,
                                         .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                         .children = {header,
                                                                      Expanded{.child = RefreshIndicator{
                                                                                   .onRefresh = [cubit] {
                                                                                     cubit->refresh();
                                                                                     return reloadStarted();
                                                                                   },
                                                                                   .color = c.accent,
                                                                                   .child = body(ctx, s)}}}}},
                        .backgroundColor = c.background};
      }};
}

}  // namespace plannora
