/*
 * Keeps an edited copy of the schedule settings in the state and sends it to the backend as a
 * whole. Edits go through change(), which emits the new copy and tells saves_; the sequence
 * launches send(), which reports back through begin(), isNewest() and finish(). The shared
 * settings notifier takes the successful answers and is also where onInit() and a failed save read
 * from. A change left unsent at closing goes out through saveDetached(), which uses nothing of the
 * cubit.
 */
#include "lib/features/account/general_screen_cubit.h"

#include <algorithm>

#include "platform/core/delay.h"
#include "platform/core/log.h"

namespace plannora {

GeneralScreenState GeneralScreenState::copyWith(const Changes& c) const {
  // An unset optional keeps the current value; a set one replaces it even when empty, so
  // errorMessage "" clears the old text.
  return {c.globalSettingsData.value_or(globalSettingsData), c.timeZone.value_or(timeZone),
          c.selectedSection.value_or(selectedSection), c.errorMessage.value_or(errorMessage),
          c.stateEnum.value_or(stateEnum)};
}

namespace {

// The save of a closed screen, from the outbox: everything it needs is held by value.
Task<bool> saveDetached(GeneralScreenCubit::Deps deps, GeneralScreenRequestParams params) {
  auto request = deps.setGeneralData->call(params);
  const Result<SettingsScreenResponseModel> answer = co_await std::move(request);
  // A failed request and a refused one both return false and leave the settings alone; the outbox
  // then keeps the change for a retry.
  if (!answer || !answer->success) co_return false;
  deps.settings->setValue(answer->data);
  if (deps.refreshNotifyModel) deps.refreshNotifyModel->setValue(RefreshModes::settings);
  co_return true;
}

}  // namespace

// The sequence's timer and send are stopped by close(), so `this` is alive when they run.
GeneralScreenCubit::GeneralScreenCubit(Deps deps)
    : Cubit(GeneralScreenState{}),
      deps_(std::move(deps)),
      saves_([this] { launch("general settings: save", send()); },
             {.outbox = deps_.outbox,
              .key = "settings.general",
              .detached = [this]() -> SaveOutbox::Send {
                // The values are copied when the outbox asks for the send, because the inner
                // lambda may run after the cubit is gone; it must not capture `this`.
                return [deps = deps_,
                        params = GeneralScreenRequestParams::fromSettings(state().globalSettingsData, state().timeZone)] {
                  return saveDetached(deps, params);
                };
              }}) {}

void GeneralScreenCubit::onInit() {
  std::string zone;
  // With no service, or one that throws, the zone stays empty and the settings are still shown.
  try {
    if (deps_.timeZone) zone = deps_.timeZone->getCurrentTimeZone();
  } catch (const std::exception& e) {
    log::warn("the device time zone could not be read: {}", e.what());
  }
  emit(state().copyWith({.globalSettingsData = deps_.settings->value(), .timeZone = zone}));
}

void GeneralScreenCubit::onRefresh() {
  emit(state().copyWith({.stateEnum = GeneralSettingsScreenStateEnum::none}));
  onInit();
}

void GeneralScreenCubit::change(const GlobalSettingsData::Changes& changes) {
  // send() reads the state rather than these arguments, so a burst of edits goes out as one
  // request with the last values.
  emit(state().copyWith({.globalSettingsData = state().globalSettingsData.copyWith(changes)}));
  saves_.changed();
}

void GeneralScreenCubit::onStartTimeChangeListener(DateTime time) { change({.defaultTime = time}); }
void GeneralScreenCubit::onDayChangeListener(const DayOfWeekModel& day) { change({.firstDay = day}); }
void GeneralScreenCubit::onDurationChangeListener(const CustomDurationModel& d) { change({.duration = d}); }
void GeneralScreenCubit::onRotationChangeListener(const RotationScheduleModel& r) { change({.rotationSchedule = r}); }
void GeneralScreenCubit::onNumberDayChangeListener(const NumberOfDaysModel& n) { change({.numberOfDays = n}); }
void GeneralScreenCubit::onStartDayChangeListener(const LetteredDayAlphabetsModel& d) { change({.startDay = d}); }
void GeneralScreenCubit::onStartWeeksChange(const LetteredDayAlphabetsModel& w) { change({.startWeek = w}); }
void GeneralScreenCubit::onNumberWeeksChange(const NumberOfDaysModel& n) { change({.noOfWeeks = n}); }
void GeneralScreenCubit::onBumpRotationChangeListener(bool bump) { change({.bumpHoliday = bump}); }

void GeneralScreenCubit::onMultiDayChangeListener(const DayOfWeekModel& weekday) {
  std::vector<DayOfWeekModel> days = state().globalSettingsData.days;
  // Weekdays match by value alone and a new one goes to the end, so the list keeps the order of
  // selection, not of the week.
  auto same = [&](const DayOfWeekModel& d) { return d.value == weekday.value; };
  if (std::any_of(days.begin(), days.end(), same)) {
    std::erase_if(days, same);
  } else {
    days.push_back(weekday);
  }
  change({.days = days});
}

void GeneralScreenCubit::saveNow() { saves_.requestSave(); }

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> GeneralScreenCubit::send() {
  const std::uint64_t number = saves_.begin();
  emit(state().copyWith({.errorMessage = "", .stateEnum = GeneralSettingsScreenStateEnum::inProgress}));
  // A snapshot from before the wait: an edit made while the request runs is not in it and needs a
  // save of its own.
  const GeneralScreenRequestParams params =
      GeneralScreenRequestParams::fromSettings(state().globalSettingsData, state().timeZone);
  log::debug("--------GENERAL SETTINGS JSON--------\n{}\n--------END GENERAL SETTINGS JSON--------",
             boost::json::serialize(params.toJson()));
  auto request = deps_.setGeneralData->call(params);
  const Result<SettingsScreenResponseModel> answer = co_await std::move(request);
  const bool newest = saves_.isNewest(number);
  // Stored even when a newer save exists, since a later failure falls back to it: if save 1
  // succeeds and save 2 fails, the screen returns to save 1's settings.
  if (answer && answer->success) deps_.settings->setValue(answer->data);
  if (newest) {
    if (!answer || !answer->success) {
      // The screen goes back to what the backend holds and says the change was not saved; an
      // edit made meanwhile (its save still to come) stays.
      GlobalSettingsData shown =
          saves_.hasPendingChange() ? state().globalSettingsData : deps_.settings->value();
      emit(state().copyWith({.globalSettingsData = std::move(shown),
                             .errorMessage = answer ? kSomethingWentWrongTryAgain : answer.error().message(),
                             .stateEnum = GeneralSettingsScreenStateEnum::failed}));
    } else {
      if (deps_.refreshNotifyModel) deps_.refreshNotifyModel->setValue(RefreshModes::settings);
      // The edited copy is not replaced by answer->data, so an edit still waiting for its timer
      // survives.
      emit(state().copyWith({.stateEnum = GeneralSettingsScreenStateEnum::success}));
    }
  }
  // Reached after success and failure alike, and for older saves too; true means edits were held
  // back by this save, and they go out now without another timer.
  if (saves_.finish()) launch("general settings: save", send());
}

void GeneralScreenCubit::onTutorialSectionChange(AppTutorialSectionEnum section) {
  launch("general settings: tutorial section", showSection(section));
}

Task<void> GeneralScreenCubit::showSection(AppTutorialSectionEnum section) {
  if (deps_.scrollToSection) deps_.scrollToSection(section);
  // The section is selected 700 ms (400 + 300) after the scroll is requested, also when no scroll
  // callback is set.
  auto scrolled = delay(std::chrono::milliseconds(400 + 300));
  co_await std::move(scrolled);
  emit(state().copyWith({.selectedSection = section}));
}

void GeneralScreenCubit::close() {
  saves_.close();
  Cubit::close();
}

}  // namespace plannora
