/*
 * Holds the parent's task form as one state value that setters copy, change and emit, and turns it
 * into a save request. Creating the cubit or changing the student starts a subject load, whose
 * outcome feeds the subject part of validate(). submit() validates, marks the state as saving,
 * sends the built parameters and then writes the outcome back. The saving flag blocks a second
 * submit while one is running, and a closed cubit emits nothing after the answer.
 */
#include "lib/features/parent/create/create_task_cubit.h"

#include "lib/entries/entry_save.h"
#include "lib/features/parent/create/create_save_log.h"
#include "lib/model/core/json_fields.h"

namespace plannora {

std::string_view parentTaskTypeLabel(ParentTaskType type) {
  // Indexed by the enum's value, as is the wire table below: a new kind needs an entry in both, at
  // the position it has in the enum.
  static constexpr std::string_view labels[] = {"Assignment", "Reminder", "Revision", "Essay",
                                                "Group Project", "Reading", "Meeting"};
  return labels[static_cast<int>(type)];
}

std::string_view parentTaskTypeWire(ParentTaskType type) {
  static constexpr std::string_view wires[] = {"assignment", "reminder", "revision", "essay",
                                               "groupProject", "reading", "meeting"};
  return wires[static_cast<int>(type)];
}

// Loading starts here and not in the constructor, because it calls shared_from_this(), which works
// once a shared_ptr owns the object.
std::shared_ptr<CreateTaskCubit> CreateTaskCubit::create(Deps deps, const CreateFormArgs& args) {
  auto cubit = std::make_shared<CreateTaskCubit>(std::move(deps), args);
  cubit->loadSubjects();
  return cubit;
}

// A preferred date gives its local day only; its clock time is dropped and the due time keeps its
// 23:00 default. A cell at 2025-03-14 15:45 thus opens as due on the 14th at 23:00.
CreateTaskCubit::CreateTaskCubit(Deps deps, const CreateFormArgs& args)
    : Cubit(CreateTaskState{.childId = args.childId,
                            .studentName = args.studentName,
                            .grade = args.grade,
                            .dueDate = args.preferredDate ? args.preferredDate->toLocal().dateOnly() : tomorrowMidnight()}),
      deps_(std::move(deps)),
      parentName_(args.parentName),
      parentEmail_(args.parentEmail) {}

void CreateTaskCubit::loadSubjects() {
  auto self = std::static_pointer_cast<CreateTaskCubit>(shared_from_this());
  launch("parent task form: load subjects", loadSubjectChoice(self, deps_.getSubjects));
}

void CreateTaskCubit::changeChild(const Children& child) {
  auto s = state();
  s.childId = child.childId;
  s.studentName = child.getChildName();
  s.grade = child.grade;
  // The chosen subject belongs to the previous student, so its id must not be sent for the new
  // one.
  s.subjectChoice.selectedSubject.reset();
  s.subjectChoice.subjectsLoaded = false;
  // Emitted before loading, so that the load finds the new student's id in the state.
  emit(s);
  loadSubjects();
}

void CreateTaskCubit::updateTitle(std::string title) {
  auto s = state();
  s.title = std::move(title);
  emit(s);
}

void CreateTaskCubit::updateDetails(std::string details) {
  auto s = state();
  s.details = std::move(details);
  emit(s);
}

void CreateTaskCubit::selectSubject(const SubjectOption& subject) {
  auto s = state();
  s.subjectChoice.selectedSubject = subject;
  emit(s);
}

void CreateTaskCubit::selectTaskType(ParentTaskType type) {
  auto s = state();
  s.taskType = type;
  emit(s);
}

void CreateTaskCubit::updateDueDate(const DateTime& date) {
  auto s = state();
  // Stored as a bare local day; the time lives in dueTime and the two are joined in buildParams().
  s.dueDate = date.toLocal().dateOnly();
  emit(s);
}

void CreateTaskCubit::updateDueTime(TimeOfDay time) {
  auto s = state();
  s.dueTime = time;
  emit(s);
}

// The order decides which message is shown: student, then title, then subject. A title of spaces
// counts as empty.
std::optional<std::string> CreateTaskCubit::validate() const {
  if (state().childId.empty()) return kPleaseChooseStudent;
  if (model::trim(state().title).empty()) return "Please enter a title";
  return state().subjectChoice.problem();
}

TasksParams CreateTaskCubit::buildParams() const {
  const CreateTaskState& s = state();
  return TasksParams{.subjectId = s.subjectChoice.selectedId(),
                     .title = model::trim(s.title),
                     .description = model::trim(s.details),
                     .taskType = std::string(parentTaskTypeWire(s.taskType)),
                     .occurrence = GeneralOccurrenceListEnum::once,
                     .dueDate = atTime(s.dueDate, s.dueTime).toIso8601String(),
                     .taskHasTime = true,
                     .childId = s.childId,
                     .parentName = parentName_,
                     .parentEmail = parentEmail_};
}

Task<bool> CreateTaskCubit::submit() {
  // The page awaits this; holding the cubit keeps it alive until the answer is handled.
  auto self = std::static_pointer_cast<CreateTaskCubit>(shared_from_this());
  // A refusal returns before anything is emitted and sets no error message; the reason is
  // available from validate().
  if (validate() || state().isSaving || !deps_.addTasks) co_return false;
  auto saving = state();
  saving.isSaving = true;
  emit(saving);
  TasksParams params = buildParams();
  // The announcement is tied to the request rather than to this coroutine's later steps, so the
  // portal hears of a created task even if the form closes during the save.
  auto request = saveThenAnnounce(deps_.addTasks, std::move(params), announcingParentChange(deps_.scheduleChanged));
  Result<ScheduleItem> answer = co_await std::move(request);
  // The form was closed during the wait: the answer is false even though the task may have been
  // created.
  if (isClosed()) co_return false;
  // Read again after the wait instead of reusing `saving`, which would undo edits made in the
  // meantime.
  auto done = state();
  done.isSaving = false;
  if (!answer) {
    logCreateFailure(deps_.analytics, "create_task", answer.error());
    done.errorMessage = answer.error().message();
    emit(done);
    co_return false;
  }
  logCreated(deps_.analytics, AnalyticsEvents::parentTaskCreated());
  // Removes the message a previous failed attempt may have left.
  done.errorMessage.clear();
  emit(done);
  co_return true;
}

}  // namespace plannora
