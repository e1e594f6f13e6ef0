/*
 * Drives the calendar screen by keeping three things in step: the calendar controller, the page
 * cubit and the appointment source. Cubit states flow in through onState, which refills the source
 * and scrolls, while view changes, taps and drops flow back to the cubit. Longer exchanges such as
 * the date picker, the scan offer and the feed setup are coroutines that check the screen is still
 * mounted after each wait. Services looked up with getIfRegistered are optional, and the step that
 * needs one is skipped when it is absent.
 */
#include "lib/features/calendar/screens/calendar_screen.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/features/calendar/calendar_meetings.h"
#include "lib/features/calendar/widgets/calendar_date_picker.h"
#include "lib/features/calendar/widgets/calendar_tiles.h"
#include "lib/features/ical/ical_cubit.h"
#include "lib/features/ical/ical_routes.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/discovery/discovery_prompt.h"
#include "lib/model/enums/enum_table.h"
#include "lib/model/records/date_format_model.h"
#include "lib/model/rules/date_time_extensions.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

using Color = ui::Color;

// Any page other than week and month opens as the day view, and pageOf falls back to days in the
// same way.
CalendarView viewOf(CalendarPageEnum e) {
  switch (e) {
    case CalendarPageEnum::week: return CalendarView::week;
    case CalendarPageEnum::month: return CalendarView::month;
    default: return CalendarView::day;
  }
}
CalendarPageEnum pageOf(CalendarView v) {
  switch (v) {
    case CalendarView::week: return CalendarPageEnum::week;
    case CalendarView::month: return CalendarPageEnum::month;
    default: return CalendarPageEnum::days;
  }
}

// Opaque hit testing makes the whole area of the child react, including the padding around its
// text. The label is what a screen reader announces.
Widget calendarTapTarget(std::string label, std::function<void()> onTap, Widget child) {
  return Semantics{.label = std::move(label),
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap),
                                            .child = std::move(child)}};
}

// The feed kinds the connect banner offers, in its order.
constexpr ICalendarsTypeEnum kBannerProviders[] = {ICalendarsTypeEnum::canvas, ICalendarsTypeEnum::blackboard,
                                                   ICalendarsTypeEnum::classroom, ICalendarsTypeEnum::google,
                                                   ICalendarsTypeEnum::apple};

// A kind absent from the list still gets a usable model, with its wire string as the label, so the
// banner's rows and the later steps need no empty case.
ICalendarTypeModel providerOf(ICalendarsTypeEnum kind) {
  for (const auto& provider : iCalendarTypeList())
    if (provider.value == kind) return provider;
  return {std::string(wireString(kind)), kind, ""};
}

// Keeps the feed screen's state holder for one visit from the banner: registered before the
// screen opens (so the provider and the form are chosen already) and removed after it, also
// when the visit is cut short.
struct BannerFeedScope {
  std::shared_ptr<ICalScreenDependencies> dependencies = std::make_shared<ICalScreenDependencies>();
  BannerFeedScope() { dependencies->dependencies(std::nullopt); }
  ~BannerFeedScope() { dependencies->dispose(std::nullopt); }
  // A copy would dispose the same dependencies a second time.
  BannerFeedScope(const BannerFeedScope&) = delete;
  BannerFeedScope& operator=(const BannerFeedScope&) = delete;
};

// Where today's grid opens: an hour before now, but never before today's midnight (in a day's
// first hour that hour is yesterday, and the calendar would show yesterday).
DateTime anHourBeforeNow() {
  const DateTime now = DateTime::now();
  // At 14:30 this gives 13:30. At 00:20 the hour before is 23:20 yesterday, so midnight of today,
  // the later of the two, is used.
  return std::max(now.subtract(std::chrono::hours(1)), now.dateOnly());
}

}  // namespace

// The same screen is reached under two routes, and entries opened from it need the one it was
// reached by.
std::string CalendarScreenState::basePath() const {
  return widget().forParent() ? "/parent-portal-linked-account-screen/calendar-tab-screen" : "/calendar-screen";
}

// Takes view, date and appointments from the cubit's current state before subscribing, so the
// first build already has content. The view is set first because the record of what was brought
// into view includes it.
void CalendarScreenState::initState() {
  cubit_ = sl().get<CalendarPageCubit>();
  controller_.setView(viewOf(cubit_->state().calendarPageEnum));
  const bool today = isToday(cubit_->state().selectedDate);
  controller_.setDisplayDate(today ? anHourBeforeNow() : cubit_->state().selectedDate);
  // Only today counts as already positioned. For another day this stays unset, so the first state
  // that brings its entries can still scroll to the earliest one.
  if (today) broughtIntoView_ = {cubit_->state().selectedDate.toLocal().dateOnly(), controller_.view().value_or(CalendarView::day)};
  controller_.setSelectedDate(cubit_->state().selectedDate);
  source_.setAppointments(calendarMeetings(cubit_->state()));
  // The callbacks hold a weak handle, so they neither keep this state alive nor act on it once it
  // is gone or unmounted.
  auto self = weakHandle(this);
  subscription_ = cubit_->stream().listen([self](const CalendarPageInitial& state) {
    if (auto s = self.lock(); s && s->mounted()) s->onState(state);
  });
  // Coming back to the tab scrolls again even if that day was already brought into view, and it
  // counts as another opening.
  if (auto tab = sl().getIfRegistered<CalendarTabActivatedNotifier>())
    tabListener_ = tab->addListener([self] {
      if (auto s = self.lock(); s && s->mounted()) {
        s->scrollIntoView(true);
        s->onOpened();
      }
    });
  // Read before the callback below marks the hint as dismissed. This screen therefore keeps
  // showing it, while the next one finds it dismissed.
  if (auto prefs = sl().getIfRegistered<ISharedPreferenceService>()) showColourHint_ = !prefs->getColourInfoPillDismissed();
  // Runs after the first frame, so changes to the cubit and the preferences do not happen while
  // the screen is still being set up.
  WidgetsBinding::instance().addPostFrameCallback([self] {
    auto s = self.lock();
    if (!s || !s->mounted()) return;
    if (!s->widget().childId.empty()) s->cubit_->setChildId(s->widget().childId);
    if (s->showColourHint_)
      if (auto prefs = sl().getIfRegistered<ISharedPreferenceService>()) prefs->setColourInfoPillDismissed();
    s->onOpened();
  });
}

void CalendarScreenState::dispose() {
  subscription_ = {};
  // Needs the notifier to be registered still and a listener to have been added; otherwise there
  // is nothing to remove.
  if (auto tab = sl().getIfRegistered<CalendarTabActivatedNotifier>(); tab && tabListener_) tab->removeListener(*tabListener_);
}

void CalendarScreenState::onState(const CalendarPageInitial& state) {
  // The connect banner's first showing (no feed yet) is reported once per screen.
  if (state.connectedCalendarCount == 0 && !bannerLogged_ && !widget().forParent()) {
    // Set before the analytics lookup, so the banner's showing is handled once even when no
    // analytics service is registered.
    bannerLogged_ = true;
    if (auto analytics = sl().getIfRegistered<IAnalyticsService>()) analytics->logAppEvent("calendar_banner_view");
  }
  // The source is filled before scrolling, because scrollIntoView searches it for the day's
  // earliest appointment.
  source_.setAppointments(calendarMeetings(state));
  scrollIntoView(false);
  setState();
}

// Reports what the calendar now displays to the cubit: the selected date first, then the range of
// the visible window. Without a window for these dates nothing changes.
void CalendarScreenState::onViewChanged(const ViewChangedDetails& details) {
  const auto view = controller_.view().value_or(CalendarView::day);
  auto window = viewWindow(view, details.visibleDates);
  if (!window) return;
  // A month grid also holds days of the neighbouring months, so its middle date stands for the
  // month. In a 42-day grid from 24 February to 6 April 2025, index 21 is 17 March.
  DateTime shown = controller_.displayDate().value_or(DateTime::now());
  if (view == CalendarView::month && !details.visibleDates.empty())
    shown = details.visibleDates[details.visibleDates.size() / 2];
  // Kept for pickDate, which opens on this date in the month view.
  shownMonth_ = shown;
  cubit_->setSelectedDate(view == CalendarView::month ? shown : controller_.displayDate().value_or(DateTime::now()));
  cubit_->changeCalendarView(window->first, window->second);
  setState();
}

// Sets the date in all the places that hold one, so the controller, the cubit and the remembered
// month cannot disagree. It does not call setState itself.
void CalendarScreenState::showDate(const DateTime& date) {
  controller_.setDisplayDate(date);
  controller_.setSelectedDate(date);
  cubit_->setSelectedDate(date);
  shownMonth_ = date;
}

void CalendarScreenState::switchView(CalendarView view) {
  // Must be read before setView, which overwrites the view it asks about.
  const bool fromMonth = controller_.view() == CalendarView::month;
  controller_.setView(view);
  cubit_->updateCalendarView(pageOf(view));
  // Leaving the month view goes to today. A caller that wants another day has to call showDate
  // again afterwards, as onTap does.
  if (fromMonth && view != CalendarView::month) showDate(DateTime::now());
  drawerOpen_ = false;
  setState();
}

// A tap on an appointment opens its entry. Other taps matter only where a day can be opened from
// them, in the month view or on the week's overflow mark.
void CalendarScreenState::onTap(const CalendarTapDetails& details) {
  if (details.targetElement == CalendarElement::appointment && !details.appointments.empty()) {
    const ScheduleItem* entry = meetingEntry(details.appointments.front());
    // An appointment with no entry behind it ignores the tap.
    if (!entry) return;
    BuildContext* screen = &context();
    ItemTapActions actions{
        .open = [screen](const std::string& location, const RouteArguments<ScheduleItem>& arguments, bool) {
          auto result = GoRouter::of(*screen).push(location, arguments);
        },
        .showToast = [screen](const std::string& message) { showCustomToast(*screen, message); }};
    onItemTapV2(*entry, actions, basePath(), widget().childId, true);
    return;
  }
  const auto view = controller_.view().value_or(CalendarView::day);
  const bool more = details.targetElement == CalendarElement::moreAppointmentRegion;
  // The week's "+N" and any day of the month open that day.
  if (details.date && (view == CalendarView::month || (more && view == CalendarView::week))) {
    // Puts the day in place before the view changes. From the week view this is enough, since
    // switchView then leaves the date alone.
    showDate(*details.date);
    switchView(CalendarView::day);
    // Coming from the month view, switchView has just jumped to today. With today on 10 March and
    // a tap on 20 March, this call brings the 20th back.
    showDate(*details.date);
  }
}

// The entry is passed on as it was before the drag, together with the new times, so the cubit gets
// both the old and the wanted position.
void CalendarScreenState::onDrop(const AppointmentDragEndDetails& details) {
  const ScheduleItem* entry = meetingEntry(details.original);
  if (!entry) return;
  // Refused here with a message, in line with calendarMoveFor, which has no update for this kind.
  if (entry->entityType == ScheduleItemType::ics) {
    showCustomToast(context(), "iCal events cannot be rescheduled.");
    // Back to where the event is in its own calendar.
    source_.setAppointments(calendarMeetings(cubit_->state()));
    return;
  }
  cubit_->updateSchedule(*entry, details.droppedStart, details.droppedEnd);
}

// Places the day or week view at a useful hour: shortly before now for today, otherwise shortly
// before the day's first timed entry. The month and schedule views have no such position and are
// left alone.
void CalendarScreenState::scrollIntoView(bool always) {
  const auto view = controller_.view().value_or(CalendarView::day);
  if (view == CalendarView::month || view == CalendarView::schedule) return;
  const DateTime selected = cubit_->state().selectedDate;
  // The day and the view together form the key, so changing either one allows a new scroll.
  const std::pair<DateTime, CalendarView> shown{selected.toLocal().dateOnly(), view};
  // Without this check each cubit state, even a plain refresh, would pull the user back from where
  // they had scrolled.
  if (!always && broughtIntoView_ == shown) return;
  if (isToday(selected)) {
    controller_.setDisplayDate(anHourBeforeNow());
    broughtIntoView_ = shown;
    return;
  }
  const DateTime day = DateTime::local(selected.year(), selected.month(), selected.day());
  std::optional<DateTime> earliest;
  // All-day entries are passed over because they have no hour to scroll to. The start is made
  // local before the days are compared, so an entry counts for the day it is displayed on.
  for (const auto& a : source_.appointments())
    if (!a.isAllDay && compareWithoutTime(a.start.toLocal(), day) && (!earliest || a.start < *earliest)) earliest = a.start;
  // Returns without recording the day, so a later state that brings its entries can still scroll
  // to them.
  if (!earliest) return;
  // A first entry at 09:00 gives 08:00. One at 00:30 would give 23:30 of the day before, so the
  // target is held at midnight of the selected day.
  DateTime target = earliest->toLocal().subtract(std::chrono::hours(1));
  if (target < day) target = day;
  // Setting the same date again is avoided, but the day is recorded either way.
  if (controller_.displayDate() != target) controller_.setDisplayDate(target);
  broughtIntoView_ = shown;
}

// Called once after the first frame and again on each tab activation, so both add to the count.
void CalendarScreenState::onOpened() {
  auto prefs = sl().getIfRegistered<ISharedPreferenceService>();
  if (!prefs) return;
  // Incremented before it is read below, so the second opening already meets the limit of two.
  prefs->incrementCalendarOpensCount();
  // Looks only at the events the cubit holds at this moment.
  const bool hasClass = std::ranges::any_of(cubit_->state().events,
                                            [](const ScheduleItem& e) { return e.entityType == ScheduleItemType::subject; });
  if (prefs->getCalendarOpensCount() >= 2 && !prefs->getTimetableScanSheetSeen() && !hasClass && !widget().forParent())
    launch("calendar: timetable scan prompt", offerTimetableScan());
}

// Launched by this state, which cancels it on dispose. The shared discovery sheet adds "Scan my
// timetable" and "No thanks" and may decline (once a run, once a day); the offer counts as seen
// either way.
Task<void> CalendarScreenState::offerTimetableScan() {
  // Stored before the sheet is asked for, so the offer is not repeated even if this task is
  // cancelled while waiting.
  if (auto prefs = sl().getIfRegistered<ISharedPreferenceService>()) prefs->setTimetableScanSheetSeen();
  // Shared between the sheet's tap handler and this coroutine, because the sheet's own result only
  // tells whether to scan.
  auto byHand = std::make_shared<bool>(false);
  auto content = [byHand](BuildContext& c) -> Widget {
    const ui::Color text = newDesignSystemColor(c).textColor;
    // The sheet's own context is kept for the tap handler, which uses it to find the navigator
    // that closes the sheet.
    BuildContext* sheet = &c;
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = {Text{.data = "Your whole timetable, from one photo.",
                                    .style = poppinsMedium18(c).merge({.color = text})},
                               SizedBox{.height = 8},
                               Text{.data = "Point Vexa's camera at your timetable and we'll fill in your classes for you.",
                                    .style = poppinsRegular14(c).merge({.color = text})},
                               SizedBox{.height = 12},
                               calendarTapTarget("Add classes by hand",
                                         [sheet, byHand] {
                                           *byHand = true;
                                           Navigator::of(*sheet).pop();
                                         },
                                         Center{.child = Text{.data = "Add classes by hand",
                                                              .style = poppinsMedium14(c).merge({.color = kAccentColor})}})}};
  };
  // Built before the co_await, never as a temporary inside it (see platform/core/task.h).
  auto asking = DiscoveryPromptBottomSheet::show(context(), std::move(content));
  const bool scan = co_await std::move(asking);
  // The screen may have gone while the sheet was open, and its context must not be used after
  // that.
  if (!mounted()) co_return;
  if (scan) {
    auto result = GoRouter::of(context()).push("/onboarding-camera-screen?source=timetable_scan_prompt");
  } else if (*byHand) {
    auto result = GoRouter::of(context()).push("/add-new-event-screen");
  }
}

// Launched by this state, which cancels it on dispose.
Task<void> CalendarScreenState::pickDate() {
  // The picker starts from what the user is looking at, and in the month view it opens on its year
  // page. Its weeks begin on the day chosen in the settings.
  const auto view = controller_.view().value_or(CalendarView::day);
  // The month view's displayed date is a day of the month it shows.
  const DateTime shown = view == CalendarView::month ? shownMonth_ : controller_.displayDate().value_or(DateTime::now());
  CalendarDatePickerOptions options{.shown = shown,
                                    .yearPage = view == CalendarView::month,
                                    .firstDayOfWeek = calendarFirstWeekday(cubit_->state().settingsData.firstDay.value)};
  auto picking = showCalendarDatePicker(context(), std::move(options));
  auto picked = co_await std::move(picking);
  // Dismissing the picker leaves the date as it was.
  if (!mounted() || !picked) co_return;
  showDate(*picked);
  setState();
}

// Lets the user choose a feed provider, opens the feed screen with that choice filled in, and
// tells the cubit when the user returns. Closing the provider sheet without a choice ends it
// before anything is reported or registered.
Task<void> CalendarScreenState::setUpCalendarSync() {
  BottomSheetOptions providers{.builder = [](BuildContext& c) -> Widget {
                    std::vector<Widget> rows;
                    const ui::Color text = newDesignSystemColor(c).textColor;
                    for (const ICalendarsTypeEnum kind : kBannerProviders) {
                      BuildContext* sheet = &c;
                      const std::string name = providerOf(kind).label;
                      // The kind is captured by value because the loop variable is gone when the
                      // tap comes. The std::any must hold exactly the enum type that
                      // showModalBottomSheet is called with below.
                      rows.push_back(calendarTapTarget(name, [sheet, kind] { Navigator::of(*sheet).pop(std::any(kind)); },
                                               Padding{.padding = EdgeInsets::symmetric(20, 14),
                                                       .child = Text{.data = name, .style = poppinsMedium15(c).merge({.color = text})}}));
                    }
                    return SafeArea{.top = false, .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                  .children = rows}};
                  },
                  .backgroundColor = newDesignSystemColor(context()).cardColor,
                  .borderRadius = BorderRadius::onlyTop(20)};
  auto choosing = showModalBottomSheet<ICalendarsTypeEnum>(context(), std::move(providers));
  auto chosen = co_await std::move(choosing);
  if (!mounted() || !chosen) co_return;
  const ICalendarTypeModel provider = providerOf(*chosen);
  // The provider is reported by its kind ("canvas", "classroom"), which stays the same whatever
  // the label says.
  if (auto analytics = sl().getIfRegistered<IAnalyticsService>())
    analytics->logAppEvent("calendar_sync_connect",
                           {{"target", std::string(identifierName(provider.value))}, {"source", "banner"}});
  // A local of the coroutine, so it lives across the wait below and is destroyed on return as well
  // as on cancellation.
  BannerFeedScope feeds;
  // Looked up only after the scope exists, so the choice is made on the holder this visit uses.
  // The form is then set to editing for the chosen provider.
  if (auto ical = sl().getIfRegistered<IcalCubit>()) {
    ical->onICalendarTypeChanged(provider);
    ical->updateICalViewState(AddIcalViewEnums::edit);
  }
  auto visit = toNamedAny(context(), "/i-cal-screen");
  auto back = co_await std::move(visit);
  if (!mounted()) co_return;
  // Runs whatever the visit returned, since the user may have connected a feed and simply gone
  // back. The provider is a local copy, so its label is still valid after the wait.
  cubit_->onReturnedFromCalendarSync(provider.label);
}

}  // namespace plannora

