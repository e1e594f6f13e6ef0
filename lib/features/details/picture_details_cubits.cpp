/*
 * Runs two flows for each of two detail pages: showing an entry and replacing its picture.
 * onSetData emits the given entry at once, then refresh looks it up in the calendar and swaps in
 * the occurrence it finds. uploadPictureAndUpdateXtra emits the progress state, then changePicture
 * uploads the file, sends the update, announces the change and puts the new address into the shown
 * item. Both flows work on the same state and can overlap at their waits, so code after a co_await
 * has to read state() afresh.
 */
#include "lib/features/details/picture_details_cubits.h"

#include <chrono>

#include "lib/entries/entry_save.h"
#include "lib/features/details/details_reload.h"

namespace plannora {

namespace {

// The date the reload window is laid around: the first one present of start time, series start and
// creation time. It is empty when the entry has none of them.
std::string anchorOf(const ScheduleItem& e) {
  if (!e.startTime.empty()) return e.startTime;
  if (!e.reoccuranceStart.empty()) return e.reoccuranceStart;
  return e.createdAt;
}

// The schedule's id, or the entry's own when it has none. An empty result means there is nothing
// to look for, and refresh then makes no request.
std::string matchIdOf(const ScheduleItem& e) { return e.scheduleId.empty() ? e.id : e.scheduleId; }

// ScheduleItem's equality leaves the picture's owner record alone, but the pages show the
// metadata (name, photo, details), which it compares; the overdue flag and lists do not matter here.
bool sameItem(const ScheduleItem& a, const ScheduleItem& b) { return a == b && a.metaData == b.metaData; }

}  // namespace

ExtraDetailsScreenState ExtraDetailsScreenState::copyWith(const Changes& c) const {
  // Since stateEnum is not carried over, a success or failure lasts for one emitted state; the
  // next copy that does not name it goes back to none.
  return {.item = c.item.value_or(item), .stateEnum = c.stateEnum.value_or(XtraDetailsStateEnum::none)};
}

bool ExtraDetailsScreenState::operator==(const ExtraDetailsScreenState& o) const {
  return sameItem(item, o.item) && stateEnum == o.stateEnum;
}

HolidayDetailsScreenState HolidayDetailsScreenState::copyWith(const Changes& c) const {
  return {.item = c.item.value_or(item),
          .stateEnum = c.stateEnum.value_or(HolidayDetailsStateEnum::none),
          .holidayName = c.holidayName.value_or(holidayName),
          .isRefreshingOccurrence = c.isRefreshingOccurrence.value_or(isRefreshingOccurrence)};
}

bool HolidayDetailsScreenState::operator==(const HolidayDetailsScreenState& o) const {
  return sameItem(item, o.item) && stateEnum == o.stateEnum && holidayName == o.holidayName &&
         isRefreshingOccurrence == o.isRefreshingOccurrence;
}

// Only the photo is new; name, details, event type and academic are repeated from the entry. An
// occurrence kind of none is sent as once, and an event type of none as empty text.
UpdateXtraParams xtraPictureUpdate(const ScheduleItem& a, const std::string& photo) {
  const auto kind = a.occurrenceModel.value == GeneralOccurrenceListEnum::none ? GeneralOccurrenceListEnum::once
                                                                               : a.occurrenceModel.value;
  return UpdateXtraParams{
      .onlyThisEvent = true,
      .id = a.id,
      .type = std::string(wireString(kind)),
      .metaData = {.eventType = a.metaData.eventType == AllScheduleTaskType::none ? std::string()
                                                                                  : std::string(identifierName(a.metaData.eventType)),
                   .name = a.metaData.name,
                   .details = a.metaData.details,
                   .photo = photo},
      .isReoccuring = false,
      .academic = a.academic};
}

UpdateHolidayParams holidayPictureUpdate(const ScheduleItem& h, const std::string& photo) {
  return UpdateHolidayParams{.id = h.id, .metaData = {.name = h.metaData.name, .photo = photo, .details = h.metaData.details}};
}

std::string holidayDayCountText(const ScheduleItem& h) {
  const auto start = DateTime::tryParse(h.startTime);
  const auto end = DateTime::tryParse(h.endTime);
  if (!start || !end) return "";
  // Hours are cut to whole days, and the 1 counts the first day. From the 10th at 00:00 to the
  // 12th at 00:00 is 48 / 24 + 1 = "3 days"; 09:00 to 17:00 on one day is 8 / 24 + 1 = "1 day".
  const long days = std::chrono::duration_cast<std::chrono::hours>(end->difference(*start)).count() / 24 + 1;
  return std::to_string(days) + (days == 1 ? " day" : " days");
}

void PictureDetailsDeps::announce(ScheduleUpdateNotifierEnum kind) const {
  ScheduleChangeNotifiers{scheduleUpdate, refresh, calendarRefresh}.announce(kind);
}

// ---- activity ----

void ExtraDetailsScreenCubit::onSetData(const ScheduleItem& entry) {
  // Raising the counter makes every reload already under way outdated; the new one takes its
  // number along to compare after its wait.
  const int generation = ++generation_;
  emit(state().copyWith({.item = entry}));
  launch("activity details: reload", refresh(entry, generation));
}

// The entry is taken by value because a coroutine does not extend the life of what a reference
// parameter refers to, and the caller's entry may be gone once the request answers.
Task<void> ExtraDetailsScreenCubit::refresh(ScheduleItem entry, int generation) {
  const std::string matchId = matchIdOf(entry);
  if (matchId.empty() || !deps_.getCalendarData) co_return;
  const CalendarPageParam window = reloadWindow(anchorOf(entry), 3, 3);
  auto request = deps_.getCalendarData->call(window);
  Result<CalendarEventsDataModel> result = co_await std::move(request);
  // onSetData may have run during the wait, so the number is compared before anything is emitted.
  // A failed request leaves the entry as it was first shown.
  if (generation != generation_ || !result) co_return;
  if (const ScheduleItem* found = findOccurrence(result->data, entry.id, matchId)) emit(state().copyWith({.item = *found}));
}

void ExtraDetailsScreenCubit::uploadPictureAndUpdateXtra(const std::string& path) {
  // Must come before the launch: changePicture can report uploadFailed without waiting for
  // anything, and a progress state emitted after that would never end.
  emit(state().copyWith({.stateEnum = XtraDetailsStateEnum::inProgress}));
  launch("activity details: picture", changePicture(path));
}

Task<void> ExtraDetailsScreenCubit::changePicture(std::string path) {
  if (!deps_.uploadPicture || !updateXtra_) {
    emit(state().copyWith({.stateEnum = XtraDetailsStateEnum::uploadFailed}));
    co_return;
  }
  const UploadPictureParams upload{.imagePath = path, .uploadingFor = UploadingForEnum::userImage};
  auto sending = deps_.uploadPicture->call(upload);
  Result<std::string> url = co_await std::move(sending);
  // An upload without an address is a failed upload too: the overlay must end.
  if (!url || url->empty()) {
    emit(state().copyWith({.stateEnum = XtraDetailsStateEnum::uploadFailed}));
    co_return;
  }
  // Read after the upload, so the update is built from the entry as a reload may have replaced it
  // meanwhile.
  const ScheduleItem shown = state().item;
  const UpdateXtraParams params = xtraPictureUpdate(shown, *url);
  auto updating = updateXtra_->call(params);
  Result<bool> updated = co_await std::move(updating);
  if (!updated) {
    // failure, unlike uploadFailed, means that the picture was uploaded but the entry's update did
    // not go through.
    emit(state().copyWith({.stateEnum = XtraDetailsStateEnum::failure}));
    co_return;
  }
  deps_.announce(ScheduleUpdateNotifierEnum::extra);
  // Read again after the second wait. Using `shown` here would undo a reload that finished during
  // the update; this way only the photo changes.
  const ScheduleItem current = state().item;
  emit(state().copyWith({.item = current.copyWith({.metaData = current.metaData.copyWith({.photo = *url})}),
                         .stateEnum = XtraDetailsStateEnum::success}));
}

// ---- holiday ----

void HolidayDetailsScreenCubit::getPersonalisedSettingsNameInitialValue() {
  std::string name = "Holiday";
  // "Holiday" stays when there is no settings notifier or its label is empty.
  if (personalised_ && !personalised_->value().daysOffName.label.empty()) name = personalised_->value().daysOffName.label;
  emit(state().copyWith({.holidayName = name}));
}

void HolidayDetailsScreenCubit::onSetData(const ScheduleItem& entry) {
  const int generation = ++generation_;
  // The refreshing flag goes up here, so each way out of refresh has to lower it, unless a newer
  // reload has taken over.
  emit(state().copyWith({.item = entry, .isRefreshingOccurrence = true}));
  launch("holiday details: reload", refresh(entry, generation));
}

Task<void> HolidayDetailsScreenCubit::refresh(ScheduleItem entry, int generation) {
  const std::string matchId = matchIdOf(entry);
  if (matchId.empty() || !deps_.getCalendarData) {
    // No request will follow, so the flag has to be lowered here or the page would stay in its
    // refreshing state.
    if (generation == generation_) emit(state().copyWith({.isRefreshingOccurrence = false}));
    co_return;
  }
  const CalendarPageParam window = reloadWindow(anchorOf(entry), 3, 3);
  auto request = deps_.getCalendarData->call(window);
  Result<CalendarEventsDataModel> result = co_await std::move(request);
  // Returns without touching the flag: it now belongs to the newer reload, which lowers it when it
  // ends.
  if (generation != generation_) co_return;  // a newer reload owns the page now
  if (!result) {
    emit(state().copyWith({.isRefreshingOccurrence = false}));
    co_return;
  }
  const ScheduleItem* found = findOccurrence(result->data, entry.id, matchId);
  // An occurrence that was not found keeps the shown item, but the flag is lowered all the same.
  emit(state().copyWith({.item = found ? *found : state().item, .isRefreshingOccurrence = false}));
}

void HolidayDetailsScreenCubit::uploadPictureAndUpdateXtra(const std::string& path) {
  emit(state().copyWith({.stateEnum = HolidayDetailsStateEnum::inProgress}));
  launch("holiday details: picture", changePicture(path));
}

Task<void> HolidayDetailsScreenCubit::changePicture(std::string path) {
  if (!deps_.uploadPicture || !updateHoliday_) {
    // Holidays have a single failure state, used for a missing dependency, a failed upload and a
    // failed update alike.
    emit(state().copyWith({.stateEnum = HolidayDetailsStateEnum::failed}));
    co_return;
  }
  const UploadPictureParams upload{.imagePath = path, .uploadingFor = UploadingForEnum::userImage};
  auto sending = deps_.uploadPicture->call(upload);
  Result<std::string> url = co_await std::move(sending);
  if (!url || url->empty()) {  // no address: the change ends here, and so does the overlay
    emit(state().copyWith({.stateEnum = HolidayDetailsStateEnum::failed}));
    co_return;
  }
  const UpdateHolidayParams params = holidayPictureUpdate(state().item, *url);
  auto updating = updateHoliday_->call(params);
  auto updated = co_await std::move(updating);
  if (!updated) {
    emit(state().copyWith({.stateEnum = HolidayDetailsStateEnum::failed}));
    co_return;
  }
  deps_.announce(ScheduleUpdateNotifierEnum::holiday);
  // Taken from the current state, not from the item the update was built from, so that a reload
  // finished in between is kept.
  const ScheduleItem current = state().item;
  emit(state().copyWith({.item = current.copyWith({.metaData = current.metaData.copyWith({.photo = *url})}),
                         .stateEnum = HolidayDetailsStateEnum::success}));
}

}  // namespace plannora
