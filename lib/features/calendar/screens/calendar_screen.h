#pragma once
// CalendarScreen: the day, week and month calendar of the student (or, with a child id, of a
// parent's linked child). An app bar with the drawer button, the period arrows around the
// displayed month and "Today"; a header (the month strip in the month view, the week strip in
// the day and week views) with the subject legend and the colour hint; the connected-calendar
// banner; the calendar itself, whose tiles open an entry, tick a task or switch to a day, and
// whose dropped appointments are moved through CalendarPageCubit. The drawer switches views and
// toggles subjects and kinds.
//
// The screen reads the CalendarPageCubit its route's scope registered.
//
// Lifecycle: initState follows the cubit and the calendar-tab signal; after the first frame
// it passes the child id, counts the opening and may offer the timetable scan; dispose stops
// following.
//
// Threading: UI loop only.
//
//   GoRouteWrapper{.dependencies = std::make_shared<CalendarPageDependency>(), .child = CalendarScreen{}}
#include <memory>
#include <optional>
#include <string>

#include "lib/features/calendar/calendar_page_cubit.h"
#include "platform/core/stream.h"
#include "platform/ui/calendar_view.h"
#include "platform/ui/state.h"

namespace plannora {

class CalendarScreenState;
struct CalendarScreen {
  ui::Key key;
  std::string childId;  // a parent's linked child; empty for the student
  // A parent's view of a linked child: the student's own prompts (the timetable scan, adding
  // classes) are never offered, even before the child's id is known.
  bool parentView = false;
  using State = CalendarScreenState;

  bool forParent() const { return parentView || !childId.empty(); }
};

class CalendarScreenState : public ui::State<CalendarScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

  // The route the detail screens come back to.
  std::string basePath() const;

 private:
  void onState(const CalendarPageInitial& state);
  void onViewChanged(const ui::ViewChangedDetails& details);
  void onTap(const ui::CalendarTapDetails& details);
  void onDrop(const ui::AppointmentDragEndDetails& details);
  void showDate(const DateTime& date);
  void switchView(ui::CalendarView view);
  void onOpened();
  // Brings the selected day's time grid into view: today an hour before now, another day an
  // hour before its first entry. `always`: also when it was brought into view for that day.
  void scrollIntoView(bool always);
  Task<void> pickDate();
  Task<void> offerTimetableScan();
  Task<void> setUpCalendarSync();

  ui::Widget appBar(ui::BuildContext& context, const CalendarPageInitial& state);
  ui::Widget header(ui::BuildContext& context, const CalendarPageInitial& state);
  ui::Widget weekStrip(ui::BuildContext& context, const CalendarPageInitial& state);
  ui::Widget monthStrip(ui::BuildContext& context);
  ui::Widget legend(ui::BuildContext& context, const CalendarPageInitial& state);
  ui::Widget drawer(ui::BuildContext& context, const CalendarPageInitial& state);
  ui::Widget banner(ui::BuildContext& context, const CalendarPageInitial& state);
  ui::Widget calendarArea(ui::BuildContext& context, const CalendarPageInitial& state);

  std::shared_ptr<CalendarPageCubit> cubit_;
  ui::CalendarController controller_;
  ui::CalendarDataSource source_;
  StreamSubscription subscription_;
  std::optional<ListenerId> tabListener_;
  bool drawerOpen_ = false;
  bool showColourHint_ = false;
  bool bannerLogged_ = false;
  DateTime shownMonth_ = DateTime::now();
  // The day and view the time grid was last brought into view for. A new state of the same day
  // (a class moved, a task ticked, the day's entries again) keeps where the student scrolled to.
  std::optional<std::pair<DateTime, ui::CalendarView>> broughtIntoView_;
};

}  // namespace plannora
