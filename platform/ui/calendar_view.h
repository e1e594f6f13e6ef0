// Calendar: day, week, month and schedule views over a list of appointments.
//
// The appointments come from a CalendarDataSource (or, for a fixed list, from `appointments`);
// each is drawn by `appointmentBuilder` when given, otherwise as a coloured tile. The day and
// week views lay the day out on a time grid (an hour ruler on the leading edge, one row per
// `timeIntervalMinutes`, all-day appointments in a row above the grid); the month view shows six
// weeks of cells with at most `appointmentDisplayCount` appointments and a "+N more" region;
// the schedule view lists the appointments day by day under month headers.
//
//   CalendarDataSource source(appointments);
//   CalendarController controller;
//   Widget w = Calendar{.view = CalendarView::week, .controller = &controller,
//                       .dataSource = &source, .firstDayOfWeek = 1, .allowDragAndDrop = true,
//                       .onViewChanged = [](const ViewChangedDetails& d) { load(d.visibleDates); },
//                       .onDragEnd = [](const AppointmentDragEndDetails& d) { move(d); }};
//
// Navigation: a horizontal swipe (or controller.forward()/backward()) moves one whole period
// (with ViewNavigationMode::snap); every change of the visible period reports the visible dates
// through `onViewChanged`, also once after the first frame.
// Drag and drop (with `allowDragAndDrop`): a long press on an appointment picks it up; while it
// moves, the drop time (snapped to the time interval in the day and week views, to whole days in
// the month view) is shown beside the finger; dropping moves the appointment in the data
// source, keeping its length, and reports it through `onDragEnd`. Holding it at the leading or
// trailing edge for `autoNavigateDelay` moves to the previous or next period.
// Scrolling: the time grid opens scrolled to the display date's time of day (set the display
// date to "an hour before now" to show the coming hours).
//
// Lifetime: a given controller and data source must outlive the calendar.
// Threading: UI loop only.
#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/change_notifier.h"
#include "platform/core/date_time.h"
#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/state.h"

namespace plannora::ui {

enum class CalendarView { day, week, month, schedule };

// snap: one period per swipe; none: swiping does not navigate.
enum class ViewNavigationMode { snap, none };

// One thing drawn on the calendar.
struct CalendarAppointment {
  std::string title;
  DateTime start;
  DateTime end;
  Color color{0xFF78909C};
  bool isAllDay = false;
  std::any source;  // what the appointment stands for (the caller's entry); carried untouched

  // Same title, times, colour and all-day flag (the source is not compared).
  bool sameAs(const CalendarAppointment& other) const {
    return title == other.title && start == other.start && end == other.end && color == other.color &&
           isAllDay == other.isAllDay;
  }
};

// The appointments of a calendar. Changing them notifies the calendars that show them.
// Lifetime: outlives the calendars given it. Threading: UI loop only.
class CalendarDataSource : public ChangeNotifier {
 public:
  CalendarDataSource() = default;
  explicit CalendarDataSource(std::vector<CalendarAppointment> appointments)
      : appointments_(std::make_shared<const std::vector<CalendarAppointment>>(std::move(appointments))) {}

  const std::vector<CalendarAppointment>& appointments() const { return *appointments_; }
  // The appointments as they are now, kept unchanged by later changes (a change makes a new
  // list), so a calendar can hold on to what it drew without copying it.
  std::shared_ptr<const std::vector<CalendarAppointment>> snapshot() const { return appointments_; }
  // Replaces every appointment and redraws ("reset").
  void setAppointments(std::vector<CalendarAppointment> appointments);
  void add(CalendarAppointment appointment);
  // Removes the first appointment that is sameAs `appointment`; false when there is none.
  bool remove(const CalendarAppointment& appointment);
  // Replaces the first appointment that is sameAs `old`; false when there is none.
  bool replace(const CalendarAppointment& old, CalendarAppointment now);
  // Redraws without a change (after the caller changed what the tiles show).
  void reset() { notifyListeners(); }

 private:
  std::shared_ptr<const std::vector<CalendarAppointment>> appointments_ =
      std::make_shared<const std::vector<CalendarAppointment>>();
};

// Reads and moves what a calendar shows. Setting a value notifies; the calendar follows.
// Lifetime: outlives the calendar given it. Threading: UI loop only.
class CalendarController : public ChangeNotifier {
 public:
  std::optional<CalendarView> view() const { return view_; }
  void setView(CalendarView view);
  // The date the calendar shows (and, in the day and week views, the time the grid scrolls to).
  std::optional<DateTime> displayDate() const { return displayDate_; }
  void setDisplayDate(DateTime date);
  std::optional<DateTime> selectedDate() const { return selectedDate_; }
  void setSelectedDate(std::optional<DateTime> date);
  // One period forward or back (a day, a week, a month; a month in the schedule view).
  void forward();
  void backward();
  // The dates the attached calendar showed at its last frame (empty before).
  const std::vector<DateTime>& visibleDates() const { return visibleDates_; }

 private:
  friend class CalendarState;
  std::optional<CalendarView> view_;
  std::optional<DateTime> displayDate_, selectedDate_;
  std::vector<DateTime> visibleDates_;
};

struct TimeSlotViewSettings {
  int startHour = 0;
  int endHour = 24;
  int timeIntervalMinutes = 60;
  double timeIntervalHeight = 60;  // units per interval
  double timeRulerWidth = 52;
  std::string timeFormat = "h a";  // ruler labels (DateFormat pattern); "" shows none
  std::string dayFormat = "EE";    // day-of-week in the view header
  std::string dateFormat = "d";    // date in the view header
  std::vector<int> nonWorkingDays = {6, 7};  // weekdays, 1 = Monday .. 7 = Sunday
  int maxColumns = 3;  // overlapping appointments side by side before a "+N" region
  double allDayRowHeight = 22;
  bool operator==(const TimeSlotViewSettings&) const = default;
};

enum class MonthAppointmentDisplayMode { appointment, indicator, none };

struct MonthViewSettings {
  int appointmentDisplayCount = 3;
  MonthAppointmentDisplayMode appointmentDisplayMode = MonthAppointmentDisplayMode::appointment;
  Axis navigationDirection = Axis::horizontal;
  std::string dayFormat = "EE";
  bool showTrailingAndLeadingDates = true;
  double appointmentHeight = 16;
  bool operator==(const MonthViewSettings&) const = default;
};

struct ScheduleMonthHeaderDetails {
  DateTime date;  // the first day of the month
  Rect bounds;
};

struct ScheduleViewSettings {
  // Draws the header above each month (default: the month's name and year).
  std::function<Widget(BuildContext&, const ScheduleMonthHeaderDetails&)> monthHeaderBuilder;
  double monthHeaderHeight = 120;
  double appointmentItemHeight = 48;
  int monthCount = 12;  // months listed from the display date's month on
};

struct DragAndDropSettings {
  bool allowNavigation = true;    // holding at an edge moves to the next or previous period
  bool showTimeIndicator = true;  // the drop time beside the finger
  std::string indicatorTimeFormat = "HH:mm a";
  std::chrono::milliseconds autoNavigateDelay{1000};
};

// What was tapped.
enum class CalendarElement { viewHeader, calendarCell, appointment, allDayPanel, moreAppointmentRegion };

struct CalendarTapDetails {
  std::optional<DateTime> date;  // the cell's date and time
  std::vector<CalendarAppointment> appointments;
  CalendarElement targetElement = CalendarElement::calendarCell;
};

struct ViewChangedDetails {
  std::vector<DateTime> visibleDates;  // each at midnight, in order
};

struct AppointmentDragStartDetails {
  CalendarAppointment appointment;
};

struct AppointmentDragUpdateDetails {
  CalendarAppointment appointment;
  DateTime draggingTime;  // where the appointment would start when dropped now
  Offset globalPosition;
};

struct AppointmentDragEndDetails {
  CalendarAppointment appointment;  // as dropped: the new start and end, everything else kept
  CalendarAppointment original;     // as it was picked up
  DateTime droppedStart;
  DateTime droppedEnd;
};

// Handed to the appointment builder: the appointments of one tile (one appointment, or the
// hidden ones of a "+N" / "+N more" region).
struct CalendarAppointmentDetails {
  DateTime date;  // the day of the tile
  std::vector<CalendarAppointment> appointments;
  Size bounds;
  bool isMoreAppointmentRegion = false;
  CalendarView view = CalendarView::day;
  // Of a month cell's "+N more" region: how many of the day's appointments the data source could
  // not list (counted in N, though not in `appointments`).
  std::size_t unlistedCount = 0;

  // The N of a "+N more" region: the hidden appointments and the unlisted ones.
  std::size_t moreCount() const { return appointments.size() + unlistedCount; }
};

using CalendarAppointmentBuilder = std::function<Widget(BuildContext&, const CalendarAppointmentDetails&)>;

// What an appointment builder returns for a tile that carries controls of its own (a task's tick
// box): `face` is the tile as it shows, which opens the appointment on a tap; `controls` are
// Positioned widgets laid over the tile's box. The calendar lays them over the face beside its tap
// area rather than inside it, so that the keyboard and assistive technology reach the tile and
// each control as controls of their own, one never inside another. The face leaves the room the
// controls take.
struct CalendarTileWithControls {
  Widget face;
  std::vector<Widget> controls;
  // On its own (a tile lifted by a drag): the face with the controls over it.
  Widget build(BuildContext& context) const;
};

class CalendarState;

struct Calendar {
  Key key;
  CalendarView view = CalendarView::day;  // the controller's view wins once set
  CalendarController* controller = nullptr;
  CalendarDataSource* dataSource = nullptr;
  std::vector<CalendarAppointment> appointments;  // used when there is no data source
  std::optional<DateTime> initialDisplayDate;     // default: now
  std::optional<DateTime> initialSelectedDate;
  int firstDayOfWeek = 7;  // 1 = Monday .. 7 = Sunday (0 is taken as Sunday)
  ViewNavigationMode viewNavigationMode = ViewNavigationMode::snap;
  bool allowDragAndDrop = false;
  bool showCurrentTimeIndicator = true;
  double viewHeaderHeight = 48;  // day names (and dates in the day and week views)
  std::optional<Color> todayHighlightColor;
  std::optional<Color> cellBorderColor;
  std::optional<Color> backgroundColor;
  TimeSlotViewSettings timeSlotViewSettings;
  MonthViewSettings monthViewSettings;
  ScheduleViewSettings scheduleViewSettings;
  DragAndDropSettings dragAndDropSettings;
  CalendarAppointmentBuilder appointmentBuilder;
  // How many appointments a day holds that the data source could not list (a day too full to
  // load): the month view counts them in the day's "+N more" region, which then shows even when
  // the day lists none.
  std::function<std::size_t(const DateTime& day)> unlistedAppointments;
  std::function<void(const ViewChangedDetails&)> onViewChanged;
  std::function<void(const CalendarTapDetails&)> onTap;
  std::function<void(const AppointmentDragStartDetails&)> onDragStart;
  std::function<void(const AppointmentDragUpdateDetails&)> onDragUpdate;
  std::function<void(const AppointmentDragEndDetails&)> onDragEnd;
  using State = CalendarState;
};

}  // namespace plannora::ui

#include "platform/ui/calendar_state.h"
