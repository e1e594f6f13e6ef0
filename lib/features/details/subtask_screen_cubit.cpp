/*
 * Keeps the fields of a subtask form and sends them as create, update or delete requests. Filling
 * the form decides between a new subtask and an edit, by whether a stored subtask is put in the
 * state. Each action first checks that nothing is in flight, then emits a loading state and
 * launches its request, whose answer ends in a success or error state. That loading state is
 * itself the lock against a second request. A successful create or update is also announced to the
 * rest of the app.
 */
#include "lib/features/details/subtask_screen_cubit.h"

#include "lib/entries/entry_save.h"

namespace plannora {

// For the doubly optional fields, an empty outer value keeps the field and an empty inner one
// clears it. Callers therefore pass std::optional<std::string>() to clear the error; a plain
// nullopt would keep it.
SubtaskScreenState SubtaskScreenState::copyWith(const Changes& c) const {
  return {.enumState = c.enumState.value_or(enumState),
          .title = c.title.value_or(title),
          .date = c.date.value_or(date),
          .time = c.time.value_or(time),
          .isRepeating = c.isRepeating.value_or(isRepeating),
          .error = c.error.value_or(error),
          .subtaskItemModel = c.subtaskItemModel.value_or(subtaskItemModel)};
}

std::string subtaskDueDate(const std::optional<DateTime>& date, const std::optional<DateTime>& time) {
  if (!date || !time) return {};
  // Both are made local before their parts are taken. A date of 5 March 2025 with a time of
  // 14:30:59 on 1 January gives 2025-03-05T14:30:00.000: the time's own day and its seconds are
  // dropped.
  const DateTime d = date->toLocal(), t = time->toLocal();
  return DateTime::local(d.year(), d.month(), d.day(), t.hour(), t.minute()).toIso8601String();
}

void SubtaskScreenCubit::populateInitialData(bool repeating, const std::optional<SubtaskItemModel>& subtask) {
  if (!subtask) {
    // A whole new state rather than a copy, so no text, error or result of an earlier use remains.
    emit(SubtaskScreenState{.isRepeating = repeating});
    return;
  }
  // One start moment fills both fields: 16:45:30 on 12 March becomes that day and 16:45.
  const DateTime start = subtask->startTime.toLocal();
  emit(SubtaskScreenState{.title = subtask->title,
                          .date = DateTime::local(start.year(), start.month(), start.day()),
                          .time = DateTime::local(start.year(), start.month(), start.day(), start.hour(), start.minute()),
                          .isRepeating = subtask->type != SubTasksTypes::owned,
                          .subtaskItemModel = subtask});
}

void SubtaskScreenCubit::onTitleChange(const std::string& title) { emit(state().copyWith({.title = title})); }
void SubtaskScreenCubit::onDateChange(const DateTime& date) {
  emit(state().copyWith({.date = std::optional<DateTime>(date)}));
}
void SubtaskScreenCubit::onTimeChange(const DateTime& time) {
  emit(state().copyWith({.time = std::optional<DateTime>(time)}));
}
void SubtaskScreenCubit::onRepeatingChange(bool repeating) {
  // buildParams takes an edited subtask's type from the model, so a change here would show a
  // choice that is not sent.
  if (isEditing()) return;
  emit(state().copyWith({.isRepeating = repeating}));
}

bool SubtaskScreenCubit::busy() const {
  switch (state().enumState) {
    case CreateSubtaskStateEnum::loading:
    case CreateSubtaskStateEnum::editLoading:
    case CreateSubtaskStateEnum::deleteLoading:
    case CreateSubtaskStateEnum::completeLoading:
      return true;
    // Error and success states do not block, so a failed request can be tried again.
    default:
      return false;
  }
}

bool SubtaskScreenCubit::formValid() {
  ui::FormState* form = formKey.currentState();
  // Without a mounted form there is no state to validate and nothing is saved.
  return form && form->validate();
}

SubtaskUploadParams SubtaskScreenCubit::buildParams(bool completed) const {
  const SubtaskScreenState& s = state();
  // An edited subtask keeps the type it has, even one this app does not know.
  const SubTasksTypes type = s.subtaskItemModel ? s.subtaskItemModel->type
                                                : (s.isRepeating ? SubTasksTypes::shared : SubTasksTypes::owned);
  return SubtaskUploadParams{.title = s.title,
                             .dueDate = subtaskDueDate(s.date, s.time),
                             .percentage = "0.0",
                             .type = type,
                             .id = s.subtaskItemModel ? s.subtaskItemModel->id : std::string(),
                             .completed = completed};
}

void SubtaskScreenCubit::announce() {
  // Only the schedule signal is passed on; the two other refresh signals are left out.
  ScheduleChangeNotifiers{deps_.scheduleUpdate, nullptr, nullptr}.announce(ScheduleUpdateNotifierEnum::tasks);
}

void SubtaskScreenCubit::onSubmit(const std::string& taskId) {
  if (isClosed() || busy() || !formValid()) return;
  SubtaskUploadParams params = buildParams(false);
  // After a successful create the state holds the saved subtask, and buildParams would copy its id
  // into this new one.
  params.id.clear();
  params.taskId = taskId;
  // Emitted before the launch, so a second tap already finds the form busy. The old error is
  // cleared in the same step.
  emit(state().copyWith({.enumState = CreateSubtaskStateEnum::loading, .error = std::optional<std::string>()}));
  launch("subtask form: create", create(std::move(params)));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> SubtaskScreenCubit::create(SubtaskUploadParams params) {
  auto request = deps_.createSubtask->call(params);
  Result<SaveSubTaskModel> saved = co_await std::move(request);
  if (!saved) {
    emit(state().copyWith({.enumState = CreateSubtaskStateEnum::error, .error = std::optional<std::string>(saved.error().message())}));
    co_return;
  }
  announce();
  // Storing the saved subtask turns the form into an edit of it: isEditing() is true from here on.
  emit(state().copyWith({.enumState = CreateSubtaskStateEnum::success, .subtaskItemModel = std::optional<SubtaskItemModel>(saved->data)}));
}

void SubtaskScreenCubit::onUpdateSubtask(bool completed) {
  if (isClosed() || busy() || !formValid()) return;
  // The flag picks which loading state shows; both kinds of update end in editSuccess.
  emit(state().copyWith({.enumState = completed ? CreateSubtaskStateEnum::completeLoading : CreateSubtaskStateEnum::editLoading,
                         .error = std::optional<std::string>()}));
  launch("subtask form: update", update(buildParams(completed)));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> SubtaskScreenCubit::update(SubtaskUploadParams params) {
  auto request = deps_.editSubtask->call(params);
  Result<SaveSubTaskModel> saved = co_await std::move(request);
  if (!saved) {
    emit(state().copyWith({.enumState = CreateSubtaskStateEnum::error, .error = std::optional<std::string>(saved.error().message())}));
    co_return;
  }
  announce();
  emit(state().copyWith({.enumState = CreateSubtaskStateEnum::editSuccess, .subtaskItemModel = std::optional<SubtaskItemModel>(saved->data)}));
}

void SubtaskScreenCubit::markSubtaskAsComplete() {
  if (busy()) return;
  const bool done = state().subtaskItemModel && state().subtaskItemModel->completed;
  // Works as a toggle and goes through the normal update, so the form must be valid and unsaved
  // field changes are sent along.
  onUpdateSubtask(!done);
}

void SubtaskScreenCubit::onDeletedSubtask() {
  // The form is not validated here, so an empty title does not stop a delete.
  if (isClosed() || busy()) return;
  const std::string id = state().subtaskItemModel ? state().subtaskItemModel->id : std::string();
  emit(state().copyWith({.enumState = CreateSubtaskStateEnum::deleteLoading, .error = std::optional<std::string>()}));
  launch("subtask form: delete", remove(id));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> SubtaskScreenCubit::remove(std::string id) {
  auto request = deps_.deleteSubtask->call(id);
  Result<bool> deleted = co_await std::move(request);
  if (!deleted) {
    emit(state().copyWith({.enumState = CreateSubtaskStateEnum::error, .error = std::optional<std::string>(deleted.error().message())}));
    co_return;
  }
  // The fields and the deleted subtask stay in the state until the form is reset or filled again.
  emit(state().copyWith({.enumState = CreateSubtaskStateEnum::deleteSuccess}));
}

void SubtaskScreenCubit::reset() { emit(SubtaskScreenState{}); }

}  // namespace plannora
