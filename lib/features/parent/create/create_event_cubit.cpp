/*
 * Holds the state of a parent's event form and turns it into one create request. Edits go through
 * change(), which copies the state, alters the copy and emits it. submit() checks validate(),
 * marks the state as saving, builds the request from the current state and awaits the answer. Text
 * stays as typed until buildParams() trims it, and dates are kept as local midnights that are
 * joined with the times of day only when the request is built.
 */
#include "lib/features/parent/create/create_event_cubit.h"

#include "lib/entries/entry_save.h"
#include "lib/features/parent/create/create_save_log.h"
#include "lib/model/core/json_fields.h"

namespace plannora {

// The cubit must be owned by a shared_ptr, because submit() calls shared_from_this().
std::shared_ptr<CreateEventCubit> CreateEventCubit::create(Deps deps, const CreateFormArgs& args) {
  return std::make_shared<CreateEventCubit>(std::move(deps), args);
}

// A given date is cut to its local day, so a cell at 14 March 09:00 gives 14 March; its time of
// day does not become the event's start.
CreateEventCubit::CreateEventCubit(Deps deps, const CreateFormArgs& args)
    : Cubit(CreateEventState{.childId = args.childId,
                             .studentName = args.studentName,
                             .grade = args.grade,
                             .date = args.preferredDate ? args.preferredDate->toLocal().dateOnly() : tomorrowMidnight()}),
      deps_(std::move(deps)),
      parentName_(args.parentName),
      parentEmail_(args.parentEmail) {}

void CreateEventCubit::changeChild(const Children& child) {
  change([&](CreateEventState& s) {
    s.childId = child.childId;
    s.studentName = child.getChildName();
    s.grade = child.grade;
  });
}

void CreateEventCubit::updateName(std::string name) { change([&](CreateEventState& s) { s.name = std::move(name); }); }
void CreateEventCubit::updateDetails(std::string details) {
  change([&](CreateEventState& s) { s.details = std::move(details); });
}
void CreateEventCubit::updateLocation(std::string location) {
  change([&](CreateEventState& s) { s.location = std::move(location); });
}
void CreateEventCubit::selectCategory(EventCategory category) {
  change([&](CreateEventState& s) { s.category = category; });
}
// Days and repeat dates stay in the state when the choice goes back to "once", so switching to and
// fro loses nothing; buildParams() leaves them out of a one-off event.
void CreateEventCubit::selectOccurrence(EventOccurrence occurrence) {
  change([&](CreateEventState& s) { s.occurrence = occurrence; });
}
void CreateEventCubit::toggleDay(RepeatDay day) { change([&](CreateEventState& s) { toggleRepeatDay(s.selectedDays, day); }); }
// Converts to local time before dropping the time of day. The other order could pick the wrong
// day: 22:30 UTC is already tomorrow at UTC+2.
void CreateEventCubit::updateDate(const DateTime& date) {
  change([&](CreateEventState& s) { s.date = date.toLocal().dateOnly(); });
}
void CreateEventCubit::updateRepeatStart(const DateTime& date) {
  change([&](CreateEventState& s) { s.repeatStart = date.toLocal().dateOnly(); });
}
void CreateEventCubit::updateRepeatEnd(const DateTime& date) {
  change([&](CreateEventState& s) { s.repeatEnd = date.toLocal().dateOnly(); });
}
void CreateEventCubit::clearRepeatEnd() { change([](CreateEventState& s) { s.repeatEnd.reset(); }); }
void CreateEventCubit::updateStartTime(TimeOfDay time) { change([&](CreateEventState& s) { s.startTime = time; }); }
void CreateEventCubit::updateEndTime(TimeOfDay time) { change([&](CreateEventState& s) { s.endTime = time; }); }

// Checks run in a fixed order and the first failure wins. A name of spaces counts as empty, and
// days are required only for a repeating event.
std::optional<std::string> CreateEventCubit::validate() const {
  const CreateEventState& s = state();
  if (s.childId.empty()) return kPleaseChooseStudent;
  if (model::trim(s.name).empty()) return "Please enter a name";
  if (s.occurrence == EventOccurrence::repeating && s.selectedDays.empty()) return "Please select at least one day";
  // Compares minutes within one day: 16:30 is 990 and 18:00 is 1080, which passes. Equal times are
  // refused, and so is an event running past midnight.
  if (minutesOf(s.endTime) <= minutesOf(s.startTime)) return "End time must be after start time";
  return std::nullopt;
}

// Does not validate; submit() does that first.
XtraParams CreateEventCubit::buildParams() const {
  const CreateEventState& s = state();
  const bool repeating = s.occurrence == EventOccurrence::repeating;
  // A repeating event's times are times of day: they ride on today's date.
  const DateTime base = repeating ? DateTime::now() : s.date;
  XtraParams params{.type = repeating ? "WEEKLY" : "ONCE",
                    .metaData = {.eventType = s.category == EventCategory::academic ? "academic" : "nonAcademic",
                                 .name = model::trim(s.name),
                                 .details = model::trim(s.details),
                                 .location = model::trim(s.location)},
                    .isReoccuring = repeating,
                    .academic = s.category == EventCategory::academic,
                    .startTime = atTime(base, s.startTime).toIso8601String(),
                    .endTime = atTime(base, s.endTime).toIso8601String(),
                    .childId = s.childId,
                    .parentName = parentName_,
                    .parentEmail = parentEmail_};
  // For a one-off event the days and the range stay unset, even if the state still holds some from
  // an earlier choice.
  if (repeating) {
    params.days = repeatDayWires(s.selectedDays);
    if (s.repeatStart) params.reoccuranceStart = atTime(*s.repeatStart, {0, 0}).toIso8601String();
    if (s.repeatEnd) {
      const DateTime end = s.repeatEnd->toLocal();
      // repeatEnd is stored as midnight, which would cut off the last day. Sending 23:59:59 keeps
      // it in: an end of 30 June covers an event at 16:30 that day.
      params.reoccuranceEnd = DateTime::local(end.year(), end.month(), end.day(), 23, 59, 59).toIso8601String();
    }
  }
  return params;
}

Task<bool> CreateEventCubit::submit() {
  // The page awaits this; holding the cubit keeps it alive until the answer is handled.
  auto self = std::static_pointer_cast<CreateEventCubit>(shared_from_this());
  // A refusal is silent: the message is not put into the state, so the page has to ask validate()
  // for it. The isSaving check stops a second tap from creating the event twice.
  if (validate() || state().isSaving || !deps_.addXtra) co_return false;
  // Set before the first suspension, so a tap during the await already sees it.
  change([](CreateEventState& s) { s.isSaving = true; });
  XtraParams params = buildParams();
  auto request = saveThenAnnounce(deps_.addXtra, std::move(params), announcingParentChange(deps_.scheduleChanged));
  Result<ScheduleItem> answer = co_await std::move(request);
  // The page may have closed the cubit during the await. No state is emitted then, and the result
  // is false whatever the answer was.
  if (isClosed()) co_return false;
  if (!answer) {
    logCreateFailure(deps_.analytics, "create_event", answer.error());
    // Only these two fields change, so what the parent typed is kept and the form can be sent
    // again.
    change([&](CreateEventState& s) {
      s.isSaving = false;
      s.errorMessage = answer.error().message();
    });
    co_return false;
  }
  logCreated(deps_.analytics, AnalyticsEvents::parentEventCreated());
  // Also removes the message left by an earlier failed attempt.
  change([](CreateEventState& s) {
    s.isSaving = false;
    s.errorMessage.clear();
  });
  co_return true;
}

}  // namespace plannora
