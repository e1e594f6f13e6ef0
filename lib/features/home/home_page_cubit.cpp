/*
 * Loads the dashboard's day, turns it into the lists, counts and flags the screen shows, and keeps
 * the phone's home widgets supplied from the same data. A load starts the week ahead and the
 * overdue tasks beside the day's own request; dashboardFields then derives the screen's fields,
 * while the widgets get the unfiltered day through pushWidgets, which writes one at a time. Newer
 * requests win: a cancel token guards the day, and generation counters guard the side loads. After
 * a successful load a minute timer refreshes the view, and close() stops the timer and the request
 * in flight.
 */
#include "lib/features/home/home_page_cubit.h"

#include <algorithm>

#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/core/log.h"

namespace plannora {
namespace {

// The day's iCal events as entries; an event whose start or end does not parse is left out.
std::vector<ScheduleItem> icalEntries(const std::vector<ICalData>& events) {
  std::vector<ScheduleItem> entries;
  for (const auto& event : events) {
    if (!DateTime::tryParse(event.startTime) || !DateTime::tryParse(event.endTime)) continue;
    ScheduleItem item = ScheduleItem::empty;
    item.startTime = event.startTime;
    item.endTime = event.endTime;
    item.entityType = ScheduleItemType::ics;
    item.metaData = PNRScheduleMetaData::empty;
    item.metaData.title = event.title;
    item.metaData.description = event.description;
    entries.push_back(std::move(item));
  }
  return entries;
}

// Whether an entry belongs on today's timeline.
bool onTodayTimeline(const ScheduleItem& item, const DateTime& todayStart) {
  // Open overdue items are left out because dashboardFields lists them separately. A completed one
  // goes on to the checks below.
  if (item.overDue && !item.completed) return false;
  switch (item.entityType) {
    case ScheduleItemType::holiday:
    case ScheduleItemType::quotation:
    case ScheduleItemType::partnership: return false;
    case ScheduleItemType::task: {
      // A task without a due date stays. One due today at 00:00 is not before todayStart and stays
      // too, while one due yesterday at 23:59 is dropped even when it is completed.
      const auto due = trueDueDate(item);
      return !due || !due->isBefore(todayStart);
    }
    default: return true;
  }
}

// Sets `done` when its owner's frame goes, however it ends (finished or dropped on close), so
// whoever waits for it is never left waiting.
struct SetOnExit {
  std::shared_ptr<OneShot<bool>> done;
  ~SetOnExit() {
    if (done) done->set(true);
  }
};

}  // namespace

std::shared_ptr<HomePageCubit> HomePageCubit::create(Collaborators collaborators) {
  return std::make_shared<HomePageCubit>(std::move(collaborators));
}

// The writer is built from c_ because the parameter has already been moved from. Members are
// initialised in the order they are declared, so c_ has to stay declared ahead of writer_.
HomePageCubit::HomePageCubit(Collaborators collaborators)
    : Cubit(HomePageState::initial()),
      c_(std::move(collaborators)),
      writer_({.bridge = c_.widgetBridge, .preferences = c_.preferences, .syncLiveActivity = c_.syncLiveActivity}) {
  HomePageState::Changes start;
  if (c_.userDataModelNotifier) {
    start.user = c_.userDataModelNotifier->value();
    userListener_ = c_.userDataModelNotifier->addListener([this] {
      // The error message is handed over again so that a change of user leaves a shown error in
      // place. Other emits that have nothing to do with a load do the same.
      emit(state().copyWith({.errorMessage = state().errorMessage, .user = c_.userDataModelNotifier->value()}));
    });
  }
  if (c_.settingsDataNotifier) {
    // The first day of the week may have changed.
    settingsListener_ = c_.settingsDataNotifier->addListener([this] {
      if (isClosed()) return;
      // Splits the items already loaded by the new week boundaries, with no new request.
      applyWeekAhead(state().weekAheadItems);
      const GlobalSettingsData& settings = c_.settingsDataNotifier->value();
      emit(state().copyWith({.dateFormat = settings.dateFormat.value, .timeFormat = settings.timeFormat.value}));
    });
    start.dateFormat = c_.settingsDataNotifier->value().dateFormat.value;
    start.timeFormat = c_.settingsDataNotifier->value().timeFormat.value;
  }
  if (c_.preferences) start.firstTaskCardDismissed = c_.preferences->getFirstTaskCardDismissed();
  emit(state().copyWith(start));
}

void HomePageCubit::getHomePageData() { launch("dashboard: load the day", loadHomePageData()); }

Task<void> HomePageCubit::onRefresh() {
  auto load = runOwned("dashboard: refresh", loadHomePageData());
  co_await std::move(load);
}

// The cubit owns the work and the caller only waits for a signal. A caller that goes away
// therefore doesn't stop the load, and a close that drops the load still releases the caller.
Task<void> HomePageCubit::runOwned(std::string name, Task<void> work) {
  auto done = std::make_shared<OneShot<bool>>();
  // The task and the signal are parameters, not captures. The lambda object is gone once this
  // statement ends, while parameters are kept in the coroutine's own frame.
  launch(std::move(name), [](Task<void> inner, std::shared_ptr<OneShot<bool>> signal) -> Task<void> {
    SetOnExit onExit{std::move(signal)};
    co_await std::move(inner);
  }(std::move(work), done));
  auto wait = done->wait();
  co_await std::move(wait);
}

// Launched by this cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> HomePageCubit::loadHomePageData() {
  if (state().selectType == DashboardScreenFiltersEnum::iCal) {
    auto view = showIcalView();
    co_await std::move(view);
    co_return;
  }
  // These two run beside the day's request and are not awaited, so a slow or failed one doesn't
  // hold up the timeline.
  launch("dashboard: week ahead", loadWeekAhead());
  launch("dashboard: widget overdue tasks", loadWidgetOverdueTasks());
  emit(state().copyWith({.hasError = false}));
  if (c_.homeFilterNotifier && c_.homeFilterNotifier->value() == DashboardScreenFiltersEnum::taskDue)
    emit(state().copyWith({.selectType = DashboardScreenFiltersEnum::taskDue}));

  if (dashboardRequest_) {
    log::debug("dashboard: cancelling the request in flight: superseded by a newer getHomePageData request");
    dashboardRequest_->cancel();
  }
  // The code relies on copies of a token sharing one state: the member lets a later load or
  // close() cancel, and the local copy lets this load see that it was cancelled.
  const CancelToken token;
  dashboardRequest_ = token;
  // Taken before the wait. A request sent at 23:59 and answered at 00:01 counts as the old day, so
  // the next minute tick sees the change and loads again.
  const DateTime requestedDay = DateTime::now().toLocal().dateOnly();
  // Fixed for the whole load, because the user can pick another filter during the wait and the
  // answer must be read by the filter it was asked for.
  const DashboardScreenFiltersEnum filter = state().selectType;
  const HomePageApiParams params{.entityType = std::string(wireString(filter)), .cancelToken = token};
  auto request = c_.getHomePageData->call(params);
  Result<HomeScreenResponseModel> answer = co_await std::move(request);
  // A superseded load shows nothing, even when its answer came before the cancel.
  if (isClosed() || token.isCancelled()) co_return;
  // Must follow the cancelled check: in a superseded load this member already holds the newer
  // request's token, and resetting it would lose that request.
  dashboardRequest_.reset();
  if (!answer) {
    if (answer.error().isA(FailureKind::cancel)) co_return;
    emit(state().copyWith(
        {.loading = false, .hasError = true, .pageLoading = false, .errorMessage = answer.error().message()}));
    co_return;
  }

  PNRScheduleData day = answer->data;
  // Only an unfiltered answer is the whole day and can serve the widgets as it is; with a filter
  // the widgets need a request of their own. Raising the generation makes an older loadWidgetDay
  // still on its way drop its answer instead of overwriting this one.
  if (filter == DashboardScreenFiltersEnum::none) {
    ++widgetDayGeneration_;
    widgetDay_ = day;  // a copy: the iCal merge below never reaches the widgets' day
    auto write = pushWidgets();
    co_await std::move(write);
  } else {
    launch("dashboard: widget day", loadWidgetDay());
  }
  // Writing the widgets may have suspended, so the cubit can have closed since the last check.
  if (isClosed()) co_return;

  std::vector<ScheduleItem> iCalItems = icalEntries(day.ical);
  if (filter == DashboardScreenFiltersEnum::none) {
    day.schedule.insert(day.schedule.end(), iCalItems.begin(), iCalItems.end());
    // The iCal entries were appended, and a stable sort keeps equal start times in order: a class
    // and an event both at 09:00 stay class first.
    std::ranges::stable_sort(day.schedule, {}, [](const ScheduleItem& i) { return parsedStartTime(i); });
  }
  // Has to run before day and iCalItems are moved into the changes below, as it reads both.
  HomePageState::Changes changes = dashboardFields(filter, day, iCalItems);
  changes.loading = false;
  changes.hasError = false;
  changes.pageLoading = false;
  changes.data = std::move(day);
  changes.iCalData = std::move(iCalItems);
  emit(state().copyWith(changes));
  startFollowingTheClock(requestedDay);
}

// One timer serves all loads. A later load only moves the day it compares with.
void HomePageCubit::startFollowingTheClock(DateTime day) {
  shownDay_ = day;
  if (minuteTick_.isActive()) return;
  minuteTick_ = Timer::periodic(std::chrono::minutes(1), [this] { followTheClock(); });
}

// A class starts or ends, a countdown moves, the day changes: without this the timeline stayed
// as it was at the load (an "Up next" card counting down to a class long over, yesterday's day
// after midnight) until something else reloaded it.
void HomePageCubit::followTheClock() {
  if (isClosed() || !shownDay_ || dashboardRequest_) return;  // a load on its way shows the time itself
  if (DateTime::now().toLocal().dateOnly() != *shownDay_) {
    getHomePageData();  // and the week ahead from the new day
    return;
  }
  if (state().loading || state().hasError) return;
  // Works from the day already in the state, so a tick within the same day costs no request.
  HomePageState::Changes changes = dashboardFields(state().selectType, state().data, state().iCalData);
  changes.errorMessage = state().errorMessage;
  emit(state().copyWith(changes));
}

// The iCal filter shows the events of the day already loaded; only the widgets' day is fetched
// again. The view is shown either way, so the screen never stays on its loading shimmer.
Task<void> HomePageCubit::showIcalView() {
  // Read before the wait, since a first load has no day in the state to show yet.
  const bool firstLoad = state().loading;
  auto reload = loadWidgetDay();
  co_await std::move(reload);
  // The user may have left the iCal filter during the wait, and the view must not be drawn over
  // the newly chosen one.
  if (isClosed() || state().selectType != DashboardScreenFiltersEnum::iCal) co_return;
  PNRScheduleData day = state().data;
  std::vector<ScheduleItem> events = state().iCalData;
  // On a first load the day just fetched for the widgets fills the screen. If that fetch failed
  // too, the state's initial day is used and loading still ends.
  if (firstLoad && widgetDay_) {
    day = *widgetDay_;
    events = icalEntries(day.ical);
  }
  HomePageState::Changes changes = dashboardFields(DashboardScreenFiltersEnum::iCal, day, events);
  changes.loading = false;
  changes.pageLoading = false;
  changes.data = std::move(day);
  changes.iCalData = std::move(events);
  emit(state().copyWith(changes));
}

HomePageState::Changes HomePageCubit::dashboardFields(DashboardScreenFiltersEnum filter, const PNRScheduleData& day,
                                                      const std::vector<ScheduleItem>& iCalItems) const {
  // The iCal filter swaps the source of the timeline, overdue list, holiday and counts. The tasks
  // below are taken from day.schedule whatever the filter.
  const std::vector<ScheduleItem>& source = filter == DashboardScreenFiltersEnum::iCal ? iCalItems : day.schedule;
  const DateTime todayStart = DateTime::now().toLocal().dateOnly();
  std::vector<ScheduleItem> overdue, today, tasks;
  std::optional<ScheduleItem> holiday;
  int classes = 0, exams = 0;
  for (const auto& item : source) {
    // An open overdue item lands here and is refused by onTodayTimeline, so it is never listed
    // twice.
    if (item.overDue && !item.completed) overdue.push_back(item);
    if (onTodayTimeline(item, todayStart)) today.push_back(item);
    if (!holiday && item.entityType == ScheduleItemType::holiday) holiday = item;
    classes += item.entityType == ScheduleItemType::subject;
    exams += item.entityType == ScheduleItemType::exam;
  }
  for (const auto& item : day.schedule)
    if (item.entityType == ScheduleItemType::task) tasks.push_back(item);
  const int done = static_cast<int>(std::ranges::count_if(tasks, [](const ScheduleItem& t) { return t.completed; }));
  std::vector<HomeTimelineEntry> timeline = HomeTimelineEntry::fromSchedule(today);

  HomePageState::Changes c;
  // The card needs at least one task and the prompt needs none, so they can't show together.
  // Unfiltered, three classes and no task give the prompt; one task added gives the card instead.
  c.showProgressCard = !tasks.empty() && (filter == DashboardScreenFiltersEnum::none || filter == DashboardScreenFiltersEnum::taskDue);
  c.showTrackProgressPrompt = filter == DashboardScreenFiltersEnum::none && tasks.empty() && classes > 0 && !timeline.empty();
  c.showLegend = filter == DashboardScreenFiltersEnum::none && !timeline.empty();
  c.overdueItems = std::move(overdue);
  c.timelineEntries = std::move(timeline);
  c.taskItems = std::move(tasks);
  c.tasksDone = done;
  // Leaving holidayItem unset would read as "no change", so a day without a holiday needs the flag
  // to remove the earlier one.
  if (holiday) c.holidayItem = std::move(*holiday);
  else c.clearHolidayItem = true;
  c.classCount = classes;
  c.examCount = exams;
  return c;
}

void HomePageCubit::onStudyItemTypeSelected(DashboardScreenFiltersEnum filter) {
  // The filter goes into the state first, because both calls below read it from there.
  emit(state().copyWith({.pageLoading = true, .selectType = filter}));
  applyWeekAhead(state().weekAheadItems);
  getHomePageData();
}

// Switches at once with the events already loaded and sends no request.
void HomePageCubit::onIcalSelected() {
  HomePageState::Changes changes = dashboardFields(DashboardScreenFiltersEnum::iCal, state().data, state().iCalData);
  changes.selectType = DashboardScreenFiltersEnum::iCal;
  emit(state().copyWith(changes));
}

// The range runs from tomorrow to the last day of the current week. With weekday 3 and a first
// weekday of 1, back is 2 and the week ends four days from today. On the last day back is 6, the
// week ends today, and the range becomes tomorrow alone.
std::pair<DateTime, DateTime> HomePageCubit::weekAheadRange() const {
  const DateTime today = DateTime::now().toLocal().dateOnly();
  const DateTime start = today.addDays(1);
  int firstWeekday = 1;
  if (c_.settingsDataNotifier) {
    const auto index = enumIndex(c_.settingsDataNotifier->value().firstDay.value);
    // Settings count from 0 and weekdays from 1. A larger index keeps the default of 1.
    if (index <= 6) firstWeekday = static_cast<int>(index) + 1;
  }
  // Adding 7 keeps the left side from going negative, since % in C++ keeps the sign: weekday 1
  // with first weekday 7 gives 1, not -6.
  const int back = (today.weekday() - firstWeekday + 7) % 7;
  const DateTime weekEnd = today.addDays(6 - back);
  return {start, weekEnd.isBefore(start) ? start : weekEnd};
}

// Tomorrow is a range of one day and the rest begins the day after. On the last two days of a week
// that second range starts after its end, so HomeWeekSection::build must accept such a range.
void HomePageCubit::applyWeekAhead(Shared<std::vector<ScheduleItem>> items) {
  const auto [start, end] = weekAheadRange();
  const DashboardScreenFiltersEnum filter = state().selectType;
  emit(state().copyWith({.errorMessage = state().errorMessage,
                         .weekAheadItems = items,
                         .tomorrowSection = HomeWeekSection::build(start, start, filter, *items),
                         .laterThisWeekSection = HomeWeekSection::build(start.addDays(1), end, filter, *items)}));
}

Task<void> HomePageCubit::loadWeekAhead() {
  // Each call takes the next number and its answer counts only while that is still the latest.
  // With calls 1 and 2 in flight, a late answer to 1 is dropped. A failed answer also changes
  // nothing, so the earlier items stay.
  const int generation = ++weekAheadGeneration_;
  const CalendarPageParam param = widgetWeekAheadParam();
  auto request = c_.getCalendarData->call(param);
  Result<CalendarEventsDataModel> answer = co_await std::move(request);
  if (isClosed() || generation != weekAheadGeneration_ || !answer) co_return;
  applyWeekAhead(std::move(answer->data));
  auto write = pushWidgets();
  co_await std::move(write);
}

Task<void> HomePageCubit::loadWidgetDay() {
  const int generation = ++widgetDayGeneration_;
  // Default parameters, so the screen's filter doesn't narrow the widgets' day.
  const HomePageApiParams params{};
  auto request = c_.getHomePageData->call(params);
  Result<HomeScreenResponseModel> answer = co_await std::move(request);
  if (isClosed() || generation != widgetDayGeneration_ || !answer) co_return;
  widgetDay_ = answer->data;
  auto write = pushWidgets();
  co_await std::move(write);
}

Task<void> HomePageCubit::loadWidgetOverdueTasks() {
  // This collaborator is optional; without it the widgets are written with the overdue tasks they
  // have.
  if (!c_.getTasksActivitiesList) co_return;
  const int generation = ++widgetOverdueGeneration_;
  const GetActivitiesTasksListParams params = widgetOverdueTasksParam();
  auto request = c_.getTasksActivitiesList->call(params);
  Result<ActivitiesModel> answer = co_await std::move(request);
  if (isClosed() || generation != widgetOverdueGeneration_ || !answer) co_return;
  widgetOverdueTasks_ = answer->data;
  auto write = pushWidgets();
  co_await std::move(write);
}

Task<void> HomePageCubit::pushWidgets() {
  // Each write waits for the one queued before it. With A running, B waits for A and C for B,
  // because writeChain_ always points to the last in line. Nothing suspends between reading and
  // replacing it, so two calls on the loop can't pick the same predecessor.
  const std::shared_ptr<OneShot<bool>> previous = writeChain_;
  auto mine = std::make_shared<OneShot<bool>>();
  writeChain_ = mine;
  // In place before the first wait, so the next in line is released even if this one is dropped
  // while still queued.
  SetOnExit onExit{mine};
  if (previous) {
    auto waitPrevious = previous->wait();
    co_await std::move(waitPrevious);
  }
  // Caught here because loadHomePageData awaits this before it shows the day; a failed widget
  // write must not cost the screen its data.
  try {
    auto write = writeWidgets();
    co_await std::move(write);
  } catch (const std::exception& e) {
    log::warn("home widgets: write failed: {}", e.what());
  }
}

Task<void> HomePageCubit::writeWidgets() {
  if (!widgetDay_ || isClosed() || !c_.widgetBridge) co_return;
  const NoParams none;
  auto read = c_.getAccessToken->call(none);
  Result<std::string> token = co_await std::move(read);
  if (isClosed() || !token || token->empty()) co_return;  // signed out: nothing is written
  // Reads the members when the write runs, not when it was queued, so a write that had to wait
  // carries the newest data.
  auto write = writer_.writeDay(*widgetDay_, widgetOverdueTasks_, state().weekAheadItems);
  co_await std::move(write);
}

void HomePageCubit::onToggleTaskComplete(const ScheduleItem& task) {
  launch("dashboard: tick task", toggleTask(task));
}

// Takes the task by value, because the coroutine can outlive the reference given to
// onToggleTaskComplete.
Task<void> HomePageCubit::toggleTask(ScheduleItem task) {
  emit(state().copyWith({.errorMessage = state().errorMessage, .isTogglingComplete = true}));
  const auto& useCase = task.completed ? c_.inCompleteTask : c_.completeTask;
  auto request = useCase->call(task.id);
  Result<bool> ticked = co_await std::move(request);
  if (isClosed()) co_return;
  // Lists and counts are not changed locally: success reloads the day, and a refusal leaves them
  // as they were. In both cases the toggling flag falls only at the end.
  if (ticked) {
    auto reload = loadHomePageData();
    co_await std::move(reload);
    if (isClosed()) co_return;
  }
  emit(state().copyWith({.errorMessage = state().errorMessage, .isTogglingComplete = false}));
}

void HomePageCubit::dismissFirstTaskCard() {
  // Stored as well as emitted, since the constructor reads it back the next time a cubit is
  // created.
  if (c_.preferences) c_.preferences->setFirstTaskCardDismissed();
  emit(state().copyWith({.firstTaskCardDismissed = true, .errorMessage = state().errorMessage}));
}

void HomePageCubit::onTutorialSectionChange(AppTutorialSectionEnum section) {
  emit(state().copyWith({.errorMessage = state().errorMessage, .selectedSection = section}));
}

void HomePageCubit::listenToRefreshStream() {
  // A second call adds nothing while a listener is registered, so one signal can't start two
  // reloads from here.
  if (!c_.refreshNotifyModel || refreshListener_) return;
  refreshListener_ = c_.refreshNotifyModel->addListener([this] {
    const RefreshModes mode = c_.refreshNotifyModel->value();
    if (mode == RefreshModes::dashboard || mode == RefreshModes::both || mode == RefreshModes::settings)
      launch("dashboard: refresh on signal", refreshFromNotifier());
  });
}

Task<void> HomePageCubit::refreshFromNotifier() {
  auto load = loadHomePageData();
  co_await std::move(load);
  // Happens after a failed load too. It may call the listener again, but none passes no test
  // there, so no further reload follows.
  if (!isClosed()) c_.refreshNotifyModel->setValue(RefreshModes::none);
}

void HomePageCubit::removeRefreshStreamListener() {
  // The exchange empties the member as the listener is taken off, so a repeated call does nothing
  // and listening can start again later.
  if (refreshListener_) c_.refreshNotifyModel->removeListener(*std::exchange(refreshListener_, std::nullopt));
}

void HomePageCubit::listenToTheHomeWidgetStateChange() {
  if (!c_.homeFilterNotifier || filterListener_) return;
  filterListener_ = c_.homeFilterNotifier->addListener([this] {
    const DashboardScreenFiltersEnum filter = c_.homeFilterNotifier->value();
    // Stops the call that the reset at the end of this listener may cause. That reset comes after
    // the selection, so the filter is used once.
    if (filter == DashboardScreenFiltersEnum::none) return;
    onStudyItemTypeSelected(filter);
    c_.homeFilterNotifier->setValue(DashboardScreenFiltersEnum::none);
  });
}

void HomePageCubit::removeToTheHomeWidgetStateChange() {
  if (filterListener_) c_.homeFilterNotifier->removeListener(*std::exchange(filterListener_, std::nullopt));
}

void HomePageCubit::listenToPersonaliseNameSettingsNotifier() {
  if (!c_.personalizedSettingsNotifier || personalisedListener_) return;
  personalisedListener_ = c_.personalizedSettingsNotifier->addListener([this] {
    const auto& value = c_.personalizedSettingsNotifier->value();
    emit(state().copyWith({.errorMessage = state().errorMessage,
                           .personalisedTaughtSessionName = value.taughtSessionName,
                           .daysToDisplay = value.noOfWeeks}));
  });
}

void HomePageCubit::removeToPersonaliseNameSettingsNotifier() {
  if (personalisedListener_)
    c_.personalizedSettingsNotifier->removeListener(*std::exchange(personalisedListener_, std::nullopt));
}

void HomePageCubit::manageWorkManager() { launch("dashboard: background tasks", manageWorkManagerTask()); }

// Earlier registrations are cleared before the two tasks are registered. When signed out the
// clearing still happens but registerPeriodic adds nothing, so no background task is left.
Task<void> HomePageCubit::manageWorkManagerTask() {
  if (!c_.cancelAllTasks || !c_.registerPeriodicTask) co_return;
  const NoParams none;
  auto cancel = c_.cancelAllTasks->call(none);
  co_await std::move(cancel);
  auto appRefresh = registerPeriodic(kBackgroundAppRefresh);
  co_await std::move(appRefresh);
  auto widgetRefresh = registerPeriodic(kWidgetRefresh);
  co_await std::move(widgetRefresh);
}

Task<void> HomePageCubit::registerPeriodic(std::string name) {
  auto read = getWorkManagerData();
  boost::json::object input = co_await std::move(read);
  // Empty input is how getWorkManagerData reports that no one is signed in.
  if (input.empty()) co_return;
  const RegisterPeriodicTaskParams params{.uniqueName = name, .taskName = name, .inputData = std::move(input)};
  auto registration = c_.registerPeriodicTask->call(params);
  Result<void> done = co_await std::move(registration);
  if (!done) log::warn("dashboard: registering {} failed: {}", name, done.error().message());
}

Task<boost::json::object> HomePageCubit::getWorkManagerData() {
  const NoParams none;
  auto read = c_.getAccessToken->call(none);
  Result<std::string> token = co_await std::move(read);
  if (!token || token->empty()) co_return boost::json::object{};
  // The token served only as the sign-in check; the task's input carries the base URL alone.
  co_return boost::json::object{{"baseUrl", c_.baseUrl}};
}

// The listeners removed here and the timer call back into this object, so they go before the base
// class closes. The refresh, home filter and naming listeners are not taken off here; they come
// off through their own remove methods, which the owner has to call.
void HomePageCubit::close() {
  if (isClosed()) return;
  if (dashboardRequest_) {
    log::debug("dashboard: cancelling the request in flight: cubit closed");
    dashboardRequest_->cancel();
  }
  if (userListener_) c_.userDataModelNotifier->removeListener(*std::exchange(userListener_, std::nullopt));
  if (settingsListener_) c_.settingsDataNotifier->removeListener(*std::exchange(settingsListener_, std::nullopt));
  minuteTick_.cancel();
  Cubit::close();
}

}  // namespace plannora
