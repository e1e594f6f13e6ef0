/*
 * Draws the schedule tab and turns taps into calls on one ScheduleCubit. initState takes the
 * widget's cubit or makes one and starts loading; from then on build redraws header, chips and
 * body from the ScheduleState that BlocBuilder hands over. The controls change nothing here
 * themselves: they call the cubit, and the new state comes back through the builder. A tapped
 * entry takes another path, through open to its detail page, and openDetails waits for that page's
 * answer and hands it to the cubit.
 */
#include "lib/features/parent_schedule/screens/schedule_page.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent_portal/services/parent_use_cases.h"
#include "lib/features/parent_schedule/widgets/day_view_rules.h"
#include "lib/features/parent_schedule/widgets/schedule_day_view.h"
#include "lib/features/parent_schedule/widgets/schedule_week_view.h"
#include "lib/features/parent_schedule/widgets/week_view_rules.h"
#include "lib/managers/analytics_service.h"
#include "lib/services/global_use_cases.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kChevronLeft = 0xe5cb;
constexpr int kChevronRight = 0xe5cc;

// Asks the locator only for registered types and answers null for the others, so a scope that
// lacks a service can still build the page.
template <class T>
std::shared_ptr<T> maybe() {
  return sl().isRegistered<T>() ? sl().get<T>() : nullptr;
}

// "Monday, 10 March" of a "yyyy-MM-dd" text.
std::string dateHeading(const std::string& date) {
  // Text that isn't a date is returned unchanged, so the header shows it as it stands instead of
  // going blank.
  auto d = DateTime::tryParse(date);
  if (!d) return date;
  return DateFormat("EEEE, d MMMM").format(*d);
}

// The label gives the icon-only button a name for screen readers. The padding of 6 on each side
// makes a 24 icon a 36 by 36 target, and the opaque hit test lets taps on that padding count.
Widget iconButton(const char* label, int icon, Color color, std::function<void()> onTap) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Padding{.padding = EdgeInsets::all(6),
                                                             .child = Icon{.icon = IconData{icon}, .size = 24, .color = color}}}};
}

}  // namespace

// Any of these may be null when its type isn't registered, and the null is passed on to the cubit
// as it is.
std::shared_ptr<ScheduleCubit> makeScheduleCubit() {
  return ScheduleCubit::create({.analytics = maybe<IAnalyticsService>(),
                                .getAllChildren = maybe<GetAllChildrenUseCase>(),
                                .getParentSchedule = maybe<GetParentScheduleUseCase>(),
                                .getCalendar = maybe<GetCalendarUseCase>(),
                                .getIcalData = maybe<GetIcalDataUsecase>(),
                                .childData = maybe<ChildDataChangedNotifier>(),
                                .parentMetadata = maybe<ParentMetadataChangedNotifier>(),
                                .scheduleChanged = maybe<ParentScheduleChangedNotifier>(),
                                .studentColors = maybe<StudentColorChangedNotifier>()});
}

void SchedulePageState::initState() {
  cubit_ = widget().cubit;
  // A cubit given by the widget is used as it is and ownsCubit_ stays false; only one made here is
  // marked for closing in dispose().
  if (!cubit_) {
    cubit_ = makeScheduleCubit();
    ownsCubit_ = true;
  }
  // Runs for a supplied cubit too, so a test's cubit also starts loading when the page is entered.
  cubit_->load();
}

void SchedulePageState::dispose() {
  // A supplied cubit belongs to whoever passed it in and may be used after this page, so it stays
  // open.
  if (ownsCubit_) cubit_->close();
}

void SchedulePageState::open(BuildContext& context, const ScheduleEventData& event) {
  std::optional<DetailRoute> route = detailRouteFor(event);
  // Kinds without a detail page, such as holidays, make the tap do nothing.
  if (!route) return;
  // The coroutine gets the route and the id by value, because it waits as long as the detail page
  // is open, while the event reference is only good for the tap.
  launch("schedule: entry details", openDetails(&context, std::move(*route), event.id));
}

// Launched by this state: cancelled before dispose(), so `this` is alive on resume. The page
// answers the tag and note as the parent left them; the schedule shows them before it refetches.
Task<void> SchedulePageState::openDetails(BuildContext* context, DetailRoute route, std::string entryId) {
  // The context is used only here, before the wait; after it the code touches just the cubit and
  // its own parameters.
  auto page = GoRouter::of(*context).push<TaskDetailsResult>(route.location, std::move(route.record));
  const std::optional<TaskDetailsResult> result = co_await std::move(page);
  // No result means the page closed without an answer, and an entry without an id can't be found
  // again, so in both cases the schedule stays as it was.
  if (result && !entryId.empty()) cubit_->updateEventMetadata(entryId, result->isTagged, result->noteText);
}

Widget SchedulePageState::build(BuildContext& context) {
  // Taps navigate with the page's own context, while the builder's ctx serves for colours and text
  // styles.
  BuildContext* page = &context;
  return BlocBuilder<ScheduleCubit>{
      .bloc = cubit_,
      .builder = [this, page](BuildContext& ctx, const ScheduleState& s) -> Widget {
        const ParentPortalColors& c = parentPortalColors(ctx);
        // The callbacks copy this shared pointer, so each one keeps the cubit object alive without
        // needing the page state.
        auto cubit = cubit_;
        // Every mode other than day is laid out as a week. The arrows, the heading and the body
        // all read this one flag, so they can't disagree.
        const bool week = s.viewMode != ScheduleViewMode::day;
        // The week heading names the first day of the week, not the selected one: with 2025-03-12
        // selected, weekItems starts at 2025-03-10 and the text is "Week of Monday, 10 March". The
        // arrows move by one week or one day to match.
        std::vector<Widget> rows{
            Row{.children = {Expanded{.child = Text{.data = "Schedule", .style = poppinsBold24(ctx).merge({.color = c.ink})}},
                             GestureDetector{.behavior = HitTestBehavior::opaque,
                                             .onTap = [cubit] { cubit->goToToday(); },
                                             .child = Text{.data = "Today", .style = poppinsSemiBold14(ctx).merge({.color = c.accent})}}}},
            Row{.children = {week ? iconButton("Previous week", kChevronLeft, c.ink, [cubit] { cubit->navigateWeek(-1); })
                                  : iconButton("Previous day", kChevronLeft, c.ink, [cubit] { cubit->navigateDay(-1); }),
                             Expanded{.child = Text{.data = week ? "Week of " + dateHeading(weekItems(s.selectedDate).front().date)
                                                                 : dateHeading(s.selectedDate),
                                                    .style = poppinsSemiBold16(ctx).merge({.color = c.ink}),
                                                    .textAlign = TextAlign::center}},
                             week ? iconButton("Next week", kChevronRight, c.ink, [cubit] { cubit->navigateWeek(1); })
                                  : iconButton("Next day", kChevronRight, c.ink, [cubit] { cubit->navigateDay(1); })}}};
        std::vector<Widget> modes;
        // This list decides which modes can be chosen; each becomes an equally wide button because
        // of its Expanded.
        for (const auto& [mode, label] : {std::pair{ScheduleViewMode::day, "Day"}, std::pair{ScheduleViewMode::week, "Week"}}) {
          const bool on = s.viewMode == mode;
          modes.push_back(Expanded{.child = GestureDetector{
                                       .behavior = HitTestBehavior::opaque,
                                       .onTap = [cubit, mode] { cubit->selectViewMode(mode); },
                                       .child = Semantics{.label = label, .role = SemanticsRole::button, .selected = on,
                                                          .child = Container{.alignment = Alignment::center(),
                                                                             .padding = {0, 6, 0, 6},
                                                                             .decoration = BoxDecoration{.color = on ? c.surface : c.surfaceMuted,
                                                                                                         .borderRadius = BorderRadius::circular(10)},
                                                                             .child = Text{.data = label,
                                                                                           .style = poppinsSemiBold13(ctx).merge({.color = on ? c.ink : c.inkMuted})}}}}});
        }
        rows.push_back(Row{.spacing = 6, .children = std::move(modes)});
        std::vector<Widget> chips;
        for (const auto& avatar : s.allStudentAvatars()) {
          // Selection goes by id, so two students with the same name are switched separately. The
          // chip shows only the first name, while its semantics label carries the full one. The
          // tap handler copies the id because it outlives this loop.
          const bool on = s.isSelected(avatar.id);
          chips.push_back(GestureDetector{
              .behavior = HitTestBehavior::opaque,
              .onTap = [cubit, id = avatar.id] { cubit->toggleStudentSelection(id); },
              .child = Semantics{.label = avatar.name, .role = SemanticsRole::button, .selected = on,
                                 .child = Container{.padding = {10, 5, 10, 5},
                                                    .decoration = BoxDecoration{.color = on ? avatar.light : c.surface,
                                                                                .border = Border::all(on ? avatar.dark : c.cardBorder),
                                                                                .borderRadius = BorderRadius::circular(16)},
                                                    .child = Text{.data = firstNameOf(avatar.name),
                                                                  .style = poppinsSemiBold12(ctx).merge({.color = on ? avatar.dark : c.inkMuted})}}}});
        }
        // An empty row would still take up the column's spacing, so it is left out when there are
        // no students.
        if (!chips.empty()) rows.push_back(Row{.spacing = 6, .children = std::move(chips)});

        Widget body;
        // The order of these checks matters: loading hides an error or an empty list from before,
        // and the invitation to connect a student appears only once loading has ended without an
        // error.
        if (s.isLoading) {
          body = Center{.child = CircularProgressIndicator{.color = c.accent}};
        } else if (s.hasLoadError) {
          // Trying again runs the same load() as entering the page.
          body = Center{.child = Column{.mainAxisSize = MainAxisSize::min, .spacing = 8,
                                        .children = {Text{.data = "Couldn't load this", .style = poppinsSemiBold16(ctx).merge({.color = c.ink})},
                                                     GestureDetector{.onTap = [cubit] { cubit->load(); },
                                                                     .child = Text{.data = "Try again", .style = poppinsSemiBold14(ctx).merge({.color = c.accent})}}}}};
        } else if (s.hasNoStudents()) {
          body = Center{.child = Text{.data = "Connect your first student", .style = poppinsSemiBold16(ctx).merge({.color = c.ink})}};
        } else if (week) {
          body = ScheduleWeekView{.state = s,
                                  .onOpen = [this, page](const ScheduleEventData& e) { open(*page, e); },
                                  .onOpenDay = [cubit](const std::string& date) {
                                    // The date is set before the mode, so the day view opens on
                                    // the tapped day; the other way round it could first show the
                                    // day selected before.
                                    cubit->selectDate(date);
                                    cubit->selectViewMode(ScheduleViewMode::day);
                                  },
                                  .onOpenDayForStudent = [cubit](const std::string& date, const std::string& id) {
                                    // Date and student go to the cubit in one call, unlike the two
                                    // steps above.
                                    cubit->openDayViewForStudent(date, id);
                                  }};
        } else {
          body = ScheduleDayView{.state = s, .onOpen = [this, page](const ScheduleEventData& e) { open(*page, e); }};
        }
        // The bottom inset is left off so that the content can run down to the screen's edge.
        // Expanded gives the body the height that remains under the header.
        return Scaffold{.body = SafeArea{.bottom = false,
                                         .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                         .children = {Padding{.padding = {16, 12, 16, 0},
                                                                              .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                                              .spacing = 8, .children = std::move(rows)}},
                                                                      Expanded{.child = body}}}},
                        .backgroundColor = c.background};
      }};
}

}  // namespace plannora
