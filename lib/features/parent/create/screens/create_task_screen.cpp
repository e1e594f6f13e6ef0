/*
 * Connects the task form's widgets to its cubit. Edits go from the field callbacks into the cubit,
 * and each state it emits rebuilds the frame and the fields from that state. Work that has to wait
 * for the parent, such as a picker, the student sheet or the error dialog, runs as a launched task
 * that writes its answer back to the cubit. A failed subject load is handled by the listener
 * rather than the builder, because it opens a dialog once instead of drawing something.
 */
#include "lib/features/parent/create/screens/create_task_screen.h"

#include "lib/features/parent/create/screens/create_form_page.h"
#include "lib/features/parent/create/screens/create_form_services.h"
#include "lib/features/parent/create/widgets/create_form_widgets.h"
#include "lib/features/parent/create/widgets/subject_dropdown_field.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

// A cubit supplied with the widget is used as it is, and the widget's args are then not applied to
// it. Otherwise one is created for the student in args. Either way cubit_ is set before the first
// build, which the other methods rely on.
void CreateTaskScreenState::initState() {
  cubit_ = widget().cubit;
  if (cubit_) return;
  const CreateFormServices services = createFormServices();
  cubit_ = CreateTaskCubit::create({.getSubjects = services.getSubjects,
                                    .addTasks = services.addTasks,
                                    .analytics = services.analytics,
                                    .scheduleChanged = services.scheduleChanged},
                                   widget().args);
}

// This also closes a cubit that was passed in with the widget, so its provider must not reuse it
// for another page.
void CreateTaskScreenState::dispose() { cubit_->close(); }

// The tasks below are launched by this state, which cancels them on dispose: `this` and the
// page's context are alive whenever they resume.
Task<void> CreateTaskScreenState::changeStudent(BuildContext* page) {
  auto picking = pickOtherStudent(page, CreateEntryType::task, cubit_->state().childId);
  const std::optional<Children> child = co_await std::move(picking);
  // No value means the sheet was dismissed or the same student was picked, and the form stays as
  // it is.
  if (child) cubit_->changeChild(*child);
}

// Retry starts the load again and ends this task; if that load fails too, the listener in build
// opens a new dialog. Any other answer leaves the form, since its fields depend on the subjects.
Task<void> CreateTaskScreenState::subjectsFailed(BuildContext* page) {
  auto asking = showSubjectsErrorDialog(*page, cubit_->state().studentName);
  const bool retry = co_await std::move(asking);
  if (retry) cubit_->loadSubjects();
  else GoRouter::of(*page).pop();
}

// One method serves both tiles: true asks for the time, false for the date. Dismissing either
// picker leaves the cubit's current value in place.
Task<void> CreateTaskScreenState::pickDue(BuildContext* page, bool time) {
  if (time) {
    auto picking = CreateFormHelpers::pickTime(*page, cubit_->state().dueTime);
    if (const std::optional<TimeOfDay> picked = co_await std::move(picking)) cubit_->updateDueTime(*picked);
    co_return;
  }
  // No minimum is passed, so the earliest day offered is today.
  auto picking = CreateFormHelpers::pickDate(*page, cubit_->state().dueDate);
  if (const std::optional<DateTime> picked = co_await std::move(picking)) cubit_->updateDueDate(*picked);
}

// Called on each rebuild with the current state. The chips, subject and due values come from s,
// while the typed text lives in the controllers, which belong to this State object and therefore
// survive the rebuild.
std::vector<Widget> CreateTaskScreenState::fields(BuildContext& context, const CreateTaskState& s) {
  BuildContext* page = &context;
  // The callbacks hold their own shared pointer to the cubit, so they need not reach it through
  // this object.
  auto cubit = cubit_;
  std::vector<Widget> types;
  // The selected mark is derived from the state and not kept in the chip: tapping a chip changes
  // the cubit's type, and the next rebuild moves the mark.
  for (ParentTaskType type : kParentTaskTypes)
    types.push_back(CreateChoiceChip{.label = std::string(parentTaskTypeLabel(type)),
                                     .selected = s.taskType == type,
                                     .onTap = [cubit, type] { cubit->selectTaskType(type); }});
  return {createField("Title", CreateTextField{.label = "Title",
                                               .controller = &title_,
                                               .hint = "e.g. Practice set 9",
                                               .onChanged = [cubit](const std::string& t) { cubit->updateTitle(t); }}),
          createField("Subject", SubjectDropdownField{.choice = s.subjectChoice,
                                                      .studentName = s.studentName,
                                                      .onSelect = [cubit](const SubjectOption& o) { cubit->selectSubject(o); }}),
          createField("Type", Wrap{.spacing = 6, .runSpacing = 6, .children = std::move(types)}),
          Row{.spacing = 12,
              .children = {Expanded{.child = createField("Due date", CreatePickerTile{.label = "Due date",
                                                                                      .value = CreateFormHelpers::formatDate(s.dueDate),
                                                                                      .icon = kCalendarIcon,
                                                                                      .onTap = [this, page] {
                                                                                        launch("task form: due date", pickDue(page, false));
                                                                                      }})},
                           Expanded{.child = createField("Time", CreatePickerTile{.label = "Time",
                                                                                  .value = CreateFormHelpers::formatTime(s.dueTime),
                                                                                  .icon = kClockIcon,
                                                                                  .onTap = [this, page] {
                                                                                    launch("task form: due time", pickDue(page, true));
                                                                                  }})}}},
          createField("Details",
                      CreateTextField{.label = "Details",
                                      .controller = &details_,
                                      .hint = "Add notes\u2026",
                                      .onChanged = [cubit](const std::string& t) { cubit->updateDetails(t); }},
                      true)};
}

Widget CreateTaskScreenState::build(BuildContext&) {
  return BlocConsumer<CreateTaskCubit>{
      .bloc = cubit_,
      .listenWhen = [](const CreateTaskState& before, const CreateTaskState& now) {
        // Reacts to the change from no error to error, not to the error itself. While the flag
        // stays true, other state changes such as a typed title give true to true and open no
        // second dialog. A repeated failure is noticed only if the flag went back to false in
        // between.
        return !before.subjectChoice.hasSubjectsError && now.subjectChoice.hasSubjectsError;
      },
      .listener = [this](BuildContext& ctx, const CreateTaskState&) { launch("task form: subjects failed", subjectsFailed(&ctx)); },
      .builder = [this](BuildContext& ctx, const CreateTaskState& s) -> Widget {
        BuildContext* page = &ctx;
        // The parent's name, email and preferred date come from the arguments the page was opened
        // with, as the switch below needs them alongside the student held in the state.
        const CreateFormArgs opened = widget().args;
        return createFormFrame(
            ctx, {.type = CreateEntryType::task,
                  .studentName = s.studentName,
                  .grade = s.grade,
                  .onSwitchType = [page, opened, s](CreateEntryType to) {
                    // The student is taken from the state, not from the opening arguments: if the
                    // form was opened for one student and changed to another, the next form opens
                    // for the second one.
                    switchCreateForm(*page, CreateEntryType::task, to,
                                     {s.childId, s.studentName, s.grade, opened.parentName, opened.parentEmail, opened.preferredDate});
                  },
                  .onChangeStudent = [this, page] { launch("task form: change student", changeStudent(page)); },
                  .isSubjectsLoading = s.subjectChoice.isSubjectsLoading,
                  .fields = fields(ctx, s),
                  .onSave = [this, page] { launch("task form: save", runCreateSave(page, cubit_, "Task", "\u2019s calendar")); },
                  .isSaving = s.isSaving});
      }};
}

}  // namespace plannora
