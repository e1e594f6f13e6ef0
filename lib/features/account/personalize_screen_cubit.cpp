/*
 * Holds the display preferences as selections and saves them together in one request. Each select
 * listener goes through updatePersonalizeState(), which emits the choice and tells saves_; saves_
 * later calls back to launch send(). send() brackets the request with begin() and finish(), and
 * only the newest save may change the shown outcome. For a screen that closes with a change
 * unsent, saves_ holds a second route, saveDetached(), which works on copies and never touches the
 * cubit.
 */
#include "lib/features/account/personalize_screen_cubit.h"

#include "lib/entries/entry_save.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"

namespace plannora {

// errorMessage and stateEnum keep their defaults here, so a caller that wants other values sets
// them afterwards, as onInit() and send() do.
PersonalizeScreenState PersonalizeScreenState::fromSettings(const GlobalSettingsData& s) {
  PersonalizeScreenState state;
  state.globalSettingsData = s;
  state.selectedCountry = s.country;
  state.selectedDateFormat = s.dateFormat;
  state.selectedTimeFormat = s.timeFormat;
  state.selectedTaughtSessions = s.taughtSessionName;
  state.selectedDayOffList = s.daysOffName;
  state.selectedNumberOfDays = s.daysToDisplay;
  // Depends on the order of the list: true takes entry 0 and false takes entry 1.
  state.selectedTaskCompletionConfetti = taskCompletionConfettiList()[s.taskConfetti ? 0 : 1];
  state.selectedShowCompletedTasksOnDashboard = s.hideDashboardTasks ? ShowCompletedTasksOnDashboardModel::off()
                                                                     : ShowCompletedTasksOnDashboardModel::empty();
  return state;
}

PersonalizeScreenRequestParams PersonalizeScreenState::requestParams() const {
  // A none value becomes an empty string instead of the enumerator's name, so an unset format is
  // not sent as if it were a choice.
  auto unlessNone = [](auto value, auto none) {
    return value == none ? std::string() : std::string(identifierName(value));
  };
  return {.country = selectedCountry.name,
          .dateFormat = unlessNone(selectedDateFormat.value, DateFormatEnum::none),
          .timeFormat = unlessNone(selectedTimeFormat.value, TimeFormatEnum::none),
          .taughtSessionName = std::string(wireString(selectedTaughtSessions.value)),
          .daysOffName = std::string(wireString(selectedDayOffList.value)),
          .daysToDisplay = selectedNumberOfDays.value,
          .taskConfetti = selectedTaskCompletionConfetti.value == TaskCompletionConfetti::on,
          .hideDashboardTasks =
              selectedShowCompletedTasksOnDashboard.value == ShowCompletedTasksOnDashboard::hide};
}

namespace {

// A successful save seen by the rest of the app: the calendar, the dashboard and every list
// reload with the new names and formats.
void announceSaved(const PersonalizeScreenCubit::Deps& deps) {
  ScheduleChangeNotifiers{deps.scheduleUpdate, deps.refreshNotifyModel, deps.calendarRefresh}.announce(
      ScheduleUpdateNotifierEnum::all);
}

// The save of a closed screen, from the outbox: everything it needs is held by value.
Task<bool> saveDetached(PersonalizeScreenCubit::Deps deps, PersonalizeScreenRequestParams params) {
  // deps and params are by-value parameters, so they live in the coroutine frame for as long as
  // the request runs.
  auto request = deps.setPersonalizeData->call(params);
  const Result<SettingsScreenResponseModel> answer = co_await std::move(request);
  // A failed call and an answer with success false both end here, before the settings are changed
  // or anything is announced.
  if (!answer || !answer->success) co_return false;
  deps.settings->setValue(answer->data);
  announceSaved(deps);
  co_return true;
}

}  // namespace

// The sequence's timer and send are stopped by close(), so `this` is alive when they run.
PersonalizeScreenCubit::PersonalizeScreenCubit(Deps deps)
    : Cubit(PersonalizeScreenState{}),
      deps_(std::move(deps)),
      saves_([this] { launch("personalize: save", send()); },
             {.outbox = deps_.outbox,
              .key = "settings.personalize",
              .detached = [this]() -> SaveOutbox::Send {
                // The outer lambda uses `this`, so it must be called while the cubit lives. It
                // copies the dependencies and the current selections into the inner lambda, which
                // can then run after the cubit is gone. deps_ is declared before saves_, so it is
                // already set when .outbox is read above.
                return [deps = deps_, params = state().requestParams()] { return saveDetached(deps, params); };
              }}) {}

namespace {

// The pattern is kept in this frame: the use case's call() only refers to its argument.
Task<void> storePattern(std::shared_ptr<IUseCase<void, std::string>> store, std::string pattern) {
  auto call = store->call(pattern);
  const Result<void> stored = co_await std::move(call);
  if (!stored) log::warn("a display pattern was not stored: {}", stored.error().message());
}

}  // namespace

// The two patterns are launched as separate tasks, so one that fails to store does not hold back
// the other. A failure is only logged, and without a use case that pattern is skipped.
void PersonalizeScreenCubit::storeLocalPatterns(DateFormatEnum date, TimeFormatEnum time) {
  if (deps_.setUserPreferDate)
    launch("personalize: date pattern", storePattern(deps_.setUserPreferDate, std::string(wireString(date))));
  if (deps_.setUserPreferTime)
    launch("personalize: time pattern", storePattern(deps_.setUserPreferTime, std::string(wireString(time))));
}

void PersonalizeScreenCubit::onInit() {
  const GlobalSettingsData settings = deps_.settings->value();
  storeLocalPatterns(settings.dateFormat.value, settings.timeFormat.value);
  PersonalizeScreenState next = PersonalizeScreenState::fromSettings(settings);
  // fromSettings() starts from the default status, so the current message and status are carried
  // over.
  next.errorMessage = state().errorMessage;
  next.stateEnum = state().stateEnum;
  // Emitted directly and not through updatePersonalizeState(), because filling in the stored
  // settings must not count as a change to save.
  emit(std::move(next));
}

void PersonalizeScreenCubit::onRefresh() {
  PersonalizeScreenState none = state();
  // onInit() keeps the status it finds, so it has to be set to none before that call.
  none.stateEnum = PersonaliseSettingsScreenStateEnum::none;
  emit(std::move(none));
  onInit();
}

void PersonalizeScreenCubit::updatePersonalizeState(PersonalizeScreenState next) {
  // Emitted before saves_ is told, because both send() and the detached save take their request
  // from state().
  emit(std::move(next));
  saves_.changed();
}

void PersonalizeScreenCubit::onCountrySelectListener(const CountryModel& country) {
  auto next = state();
  next.selectedCountry = country;
  updatePersonalizeState(std::move(next));
}

void PersonalizeScreenCubit::onDateFormatSelectListener(const DateFormatModel& format) {
  // Both patterns are written each time; the time format not being changed here comes from the
  // state.
  storeLocalPatterns(format.value, state().selectedTimeFormat.value);
  auto next = state();
  next.selectedDateFormat = format;
  updatePersonalizeState(std::move(next));
}

void PersonalizeScreenCubit::onTimeFormatSelectListener(const TimeFormatModel& format) {
  storeLocalPatterns(state().selectedDateFormat.value, format.value);
  auto next = state();
  next.selectedTimeFormat = format;
  updatePersonalizeState(std::move(next));
}

void PersonalizeScreenCubit::onDashboardDayChangeListener(const NumberOfDaysModel& days) {
  auto next = state();
  next.selectedNumberOfDays = days;
  updatePersonalizeState(std::move(next));
}

void PersonalizeScreenCubit::onTaughtSessionsSelectListener(const TaughtSessionsModel& name) {
  auto next = state();
  next.selectedTaughtSessions = name;
  updatePersonalizeState(std::move(next));
}

void PersonalizeScreenCubit::onDaysOffSelectListener(const DaysOffModel& name) {
  auto next = state();
  next.selectedDayOffList = name;
  updatePersonalizeState(std::move(next));
}

void PersonalizeScreenCubit::onTaskConfettiSelectListener(const TaskCompletionConfettiModel& confetti) {
  auto next = state();
  next.selectedTaskCompletionConfetti = confetti;
  updatePersonalizeState(std::move(next));
}

void PersonalizeScreenCubit::onShowCompletedTasksSelectListener(const ShowCompletedTasksOnDashboardModel& show) {
  auto next = state();
  next.selectedShowCompletedTasksOnDashboard = show;
  updatePersonalizeState(std::move(next));
}

void PersonalizeScreenCubit::onSubmit() { saves_.requestSave(); }

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> PersonalizeScreenCubit::send() {
  // Numbers this save, so that after the wait it can be told apart from one started later.
  const std::uint64_t number = saves_.begin();
  auto busy = state();
  busy.errorMessage = "";
  busy.stateEnum = PersonaliseSettingsScreenStateEnum::inProgress;
  emit(std::move(busy));
  // A snapshot: choices made while the request runs do not alter it. It is a named local because
  // it has to outlive the co_await.
  const PersonalizeScreenRequestParams params = state().requestParams();
  log::debug("PersonalizeScreenRequestParams :: [{}]", boost::json::serialize(params.toJson()));
  auto request = deps_.setPersonalizeData->call(params);
  const Result<SettingsScreenResponseModel> answer = co_await std::move(request);
  // Done before the newest check, so the answer of an overtaken save counts too. If save 1
  // succeeds late and save 2 then fails, the selections fall back to what save 1 stored.
  if (answer && answer->success) deps_.settings->setValue(answer->data);
  if (saves_.isNewest(number)) {
    if (!answer || !answer->success) {
      PersonalizeScreenState shown = state();
      if (!saves_.hasPendingChange()) {
        // Back to what the backend holds, local patterns included; a newer edit (its save still
        // to come) stays.
        const GlobalSettingsData saved = deps_.settings->value();
        storeLocalPatterns(saved.dateFormat.value, saved.timeFormat.value);
        shown = PersonalizeScreenState::fromSettings(saved);
      }
      // Set after fromSettings(), which would have reset both fields. An answer that arrived with
      // success false has no error object, so it gets the fixed text.
      shown.errorMessage = answer ? kSomethingWentWrongTryAgain : answer.error().message();
      shown.stateEnum = PersonaliseSettingsScreenStateEnum::failed;
      emit(std::move(shown));
    } else {
      announceSaved(deps_);
      auto done = state();
      // The selected fields are left as they are, so a choice made during the request is not
      // overwritten by the older answer.
      done.globalSettingsData = answer->data;
      done.stateEnum = PersonaliseSettingsScreenStateEnum::success;
      emit(std::move(done));
    }
  }
  // Reached after success, failure and an overtaken save alike, so each begin() that gets its
  // answer has its finish(). When it returns true, the next send() reads the selections afresh
  // from the state.
  if (saves_.finish()) launch("personalize: save", send());
}

void PersonalizeScreenCubit::close() {
  // Comes before Cubit::close(), because the detached save is built from deps_ and state() through
  // `this`.
  saves_.close();
  Cubit::close();
}

}  // namespace plannora
