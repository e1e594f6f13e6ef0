// The subtask form's state holder: the bodies it sends (exact JSON) for new and edited subtasks
// of each type, the due moment, a double tap, and create / update / complete / delete against
// plannora-backend in this process.
#include "lib/features/details/subtask_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/editor_testing.h"
#include "lib/features/common/testing/signed_in_backend_testing.h"

namespace plannora {
namespace subtask_screen_cubit_test {
namespace {

using testing::RecordingUseCase;
using SaveSubtask = RecordingUseCase<SaveSubTaskModel, SubtaskUploadParams>;
using DeleteSubtask = RecordingUseCase<bool, std::string>;

// The 30 seconds are there to show that the form keeps time only to the minute.
SubtaskItemModel storedSubtask(SubTasksTypes type, bool completed = false) {
  SubtaskItemModel s = SubtaskItemModel::empty();
  s.id = "st-1";
  s.title = "Outline";
  s.type = type;
  s.completed = completed;
  s.startTime = DateTime::local(2025, 3, 12, 16, 45, 30);
  s.endTime = s.startTime;
  return s;
}

// The form is mounted on the cubit's own formKey, since without one every save is refused. Its
// check returns `problem`: empty text passes, and a test sets a message to make validation fail.
// The destructor closes the cubit before the tester and fakes go.
struct SubtaskForm {
  ui::WidgetTester tester;
  std::shared_ptr<SaveSubtask> create = std::make_shared<SaveSubtask>(SaveSubTaskModel{});
  std::shared_ptr<SaveSubtask> edit = std::make_shared<SaveSubtask>(SaveSubTaskModel{});
  std::shared_ptr<DeleteSubtask> remove = std::make_shared<DeleteSubtask>(true);
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<SubtaskScreenCubit> cubit = std::make_shared<SubtaskScreenCubit>(SubtaskScreenCubit::Deps{
      .createSubtask = create, .editSubtask = edit, .deleteSubtask = remove, .scheduleUpdate = scheduleUpdate});
  std::string problem;
  SubtaskForm() { testing::pumpForm(tester, cubit->formKey, [this] { return problem; }); }
  ~SubtaskForm() { cubit->close(); }
};

// Runs each row through the same edits and compares the full body sent. The rows cover where a
// subtask's type comes from: the list it was opened from, a choice in the sheet, or the stored
// subtask.
TEST(SubtaskScreenCubit, BodiesOfNewAndEditedSubtasks) {
  const std::string due = R"("due_date":"2025-03-05T14:30:00.000","percentage":"0.0",)";
  struct Row {
    const char* note;
    bool everyOccurrence;
    std::optional<SubtaskItemModel> editing;
    // When absent, onRepeatingChange is not called and the type follows everyOccurrence or the
    // edited subtask.
    std::optional<bool> chosen;  // a choice in the repeating sheet
    std::string json;
  };
  // In the edited rows both flags point away from the stored type: true for an owned subtask,
  // false for a shared one. A body built from the flags instead of the model would fail.
  const Row rows[] = {
      {"new, from the every-occurrence list", true, std::nullopt, std::nullopt,
       R"({"title":"Read ch. 3",)" + due + R"("type":"SHARED","completed":false})"},
      {"new, from the this-occurrence list", false, std::nullopt, std::nullopt,
       R"({"title":"Read ch. 3",)" + due + R"("type":"OWNED","completed":false})"},
      {"new, changed to every occurrence in the sheet", false, std::nullopt, true,
       R"({"title":"Read ch. 3",)" + due + R"("type":"SHARED","completed":false})"},
      {"edited OWNED: the chip ignores the choice", true, storedSubtask(SubTasksTypes::owned), true,
       R"({"title":"Read ch. 3",)" + due + R"("type":"OWNED","completed":false})"},
      {"edited SHARED", false, storedSubtask(SubTasksTypes::shared), false,
       R"({"title":"Read ch. 3",)" + due + R"("type":"SHARED","completed":false})"},
      {"edited, of a type the app does not know: it keeps it", false, storedSubtask(SubTasksTypes::none), false,
       R"({"title":"Read ch. 3",)" + due + R"("type":"","completed":false})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // A fresh form for each row keeps the call count at one and lets no state pass between rows.
    SubtaskForm form;
    // Has to come before the edits below, because it replaces the whole state.
    form.cubit->populateInitialData(row.everyOccurrence, row.editing);
    if (row.chosen) form.cubit->onRepeatingChange(*row.chosen);
    form.cubit->onTitleChange("Read ch. 3");
    form.cubit->onDateChange(DateTime::local(2025, 3, 5));
    // The day, 1 January, and the 59 seconds must not reach the body; only 14:30 is used.
    form.cubit->onTimeChange(DateTime::local(2025, 1, 1, 14, 30, 59));
    if (row.editing)
      form.cubit->onUpdateSubtask();
    else
      form.cubit->onSubmit("occ-1");
    form.tester.runAsync();
    auto& calls = row.editing ? form.edit->calls : form.create->calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(boost::json::serialize(calls[0].toJson()), row.json);
    // The task id goes with a create only, and the subtask id with an update only.
    EXPECT_EQ(calls[0].taskId, row.editing ? "" : "occ-1");
    EXPECT_EQ(calls[0].id, row.editing ? "st-1" : "");
    EXPECT_EQ(form.cubit->state().enumState,
              row.editing ? CreateSubtaskStateEnum::editSuccess : CreateSubtaskStateEnum::success);
    // Shows that a successful save, new or edited, announces a change of tasks.
    EXPECT_EQ(form.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::tasks);
  }
}

TEST(SubtaskScreenCubit, EditingFillsTheFormFromTheSubtask) {
  SubtaskForm form;
  // The repeating argument is false but the stored type is shared, so isRepeating must come from
  // the subtask.
  form.cubit->populateInitialData(false, storedSubtask(SubTasksTypes::shared));
  const SubtaskScreenState& s = form.cubit->state();
  EXPECT_TRUE(form.cubit->isEditing());
  EXPECT_TRUE(s.isRepeating);
  EXPECT_EQ(s.title, "Outline");
  EXPECT_EQ(s.date, DateTime::local(2025, 3, 12));
  EXPECT_EQ(s.time, DateTime::local(2025, 3, 12, 16, 45)) << "to the minute";
  form.cubit->reset();
  // Compares the whole state, so a field that reset leaves behind fails here.
  EXPECT_EQ(form.cubit->state(), SubtaskScreenState{});
}

TEST(SubtaskScreenCubit, ADoubleTapSendsOneRequestAndAFailedCheckNone) {
  SubtaskForm form;
  form.cubit->populateInitialData(false, std::nullopt);
  // A failed check returns before the loading state is set, so the later submit is not blocked by
  // this one.
  form.problem = kSubtaskTitleRequired;
  form.cubit->onSubmit("occ-1");
  EXPECT_TRUE(form.create->calls.empty());
  form.problem.clear();
  // Holds the answer back for a second, which keeps the form in its loading state while the next
  // taps arrive.
  form.create->wait = std::chrono::seconds(1);
  form.cubit->onSubmit("occ-1");
  form.tester.runAsync();
  // Both this submit and the delete below find the form busy and return without a request.
  form.cubit->onSubmit("occ-1");
  form.cubit->onDeletedSubtask();
  // Goes past the one-second wait, so the count is taken after the first request has been
  // answered.
  form.tester.clock().advance(std::chrono::seconds(2));
  EXPECT_EQ(form.create->calls.size(), 1u);
  EXPECT_TRUE(form.remove->calls.empty());
}

TEST(SubtaskScreenCubit, AFailureKeepsTheFormWithItsMessage) {
  SubtaskForm form;
  // Stored as completed, for the toggle at the end of the test.
  form.cubit->populateInitialData(false, storedSubtask(SubTasksTypes::owned, true));
  form.remove->answer = std::unexpected(Failure(ServerFailure("Subtask not found")));
  form.cubit->onDeletedSubtask();
  form.tester.runAsync();
  EXPECT_EQ(form.cubit->state().enumState, CreateSubtaskStateEnum::error);
  EXPECT_EQ(form.cubit->state().error, "Subtask not found");
  // The failed delete leaves the fields as they were, and its error state does not block the next
  // action.
  EXPECT_EQ(form.cubit->state().title, "Outline");
  // A completed subtask is marked incomplete.
  form.cubit->markSubtaskAsComplete();
  form.tester.runAsync();
  ASSERT_EQ(form.edit->calls.size(), 1u);
  // The stored value is true, so marking it sends false.
  EXPECT_FALSE(form.edit->calls[0].completed);
}

// Takes one subtask through its whole life with the real use cases, repository and data source. No
// schedule notifier is given, so the saves also run without one.
TEST(SubtaskScreenCubitBackend, CreateUpdateCompleteAndDeleteAgainstTheBackend) {
  testing::SignedInBackend backend;
  const std::string taskId = backend.createTask("Essay", "2025-03-14T17:00:00.000");
  auto repository = std::make_shared<SubtaskRepositoryImp>(std::make_shared<SubtaskDatasourceImp>(backend.wrapper));
  auto cubit = std::make_shared<SubtaskScreenCubit>(SubtaskScreenCubit::Deps{
      .createSubtask = std::make_shared<CreateSubtaskUsecase>(repository),
      .editSubtask = std::make_shared<EditSubtaskUsecase>(repository),
      .deleteSubtask = std::make_shared<DeleteSubtaskUsecase>(repository)});
  testing::pumpForm(backend.tester, cubit->formKey, [] { return std::string(); });
  // Names the same four loading states as the cubit's busy(). Each action sets one before it
  // returns, so runUntil cannot stop on the result of the step before.
  auto settled = [&] {
    const auto k = cubit->state().enumState;
    return k != CreateSubtaskStateEnum::loading && k != CreateSubtaskStateEnum::editLoading &&
           k != CreateSubtaskStateEnum::completeLoading && k != CreateSubtaskStateEnum::deleteLoading;
  };

  cubit->populateInitialData(false, std::nullopt);
  cubit->onTitleChange("Outline");
  cubit->onDateChange(DateTime::local(2025, 3, 12));
  cubit->onTimeChange(DateTime::local(2025, 3, 12, 16, 0));
  cubit->onSubmit(taskId);
  backend.runUntil(settled);
  ASSERT_EQ(cubit->state().enumState, CreateSubtaskStateEnum::success) << cubit->state().error.value_or("");
  // A copy, because later answers replace the subtask in the state while its id is still needed
  // for the request counts.
  const SubtaskItemModel created = *cubit->state().subtaskItemModel;
  EXPECT_FALSE(created.id.empty());
  EXPECT_EQ(created.title, "Outline");
  EXPECT_EQ(created.type, SubTasksTypes::owned);
  EXPECT_EQ(backend.requests("POST /sub-task/" + taskId), 1);

  // Fills the form again from the saved subtask, as opening it for editing would.
  cubit->populateInitialData(false, created);
  cubit->onTitleChange("Outline v2");
  cubit->onUpdateSubtask();
  backend.runUntil(settled);
  ASSERT_EQ(cubit->state().enumState, CreateSubtaskStateEnum::editSuccess) << cubit->state().error.value_or("");
  // The title is read from the subtask in the server's answer, not from the form field.
  EXPECT_EQ(cubit->state().subtaskItemModel->title, "Outline v2");
  EXPECT_FALSE(cubit->state().subtaskItemModel->completed);

  cubit->populateInitialData(false, *cubit->state().subtaskItemModel);
  cubit->markSubtaskAsComplete();
  backend.runUntil(settled);
  ASSERT_EQ(cubit->state().enumState, CreateSubtaskStateEnum::editSuccess) << cubit->state().error.value_or("");
  EXPECT_TRUE(cubit->state().subtaskItemModel->completed);
  // Two in all: the change of title and the completion use the same request.
  EXPECT_EQ(backend.requests("PATCH /sub-task/" + created.id), 2);

  cubit->onDeletedSubtask();
  backend.runUntil(settled);
  EXPECT_EQ(cubit->state().enumState, CreateSubtaskStateEnum::deleteSuccess) << cubit->state().error.value_or("");
  EXPECT_EQ(backend.requests("DELETE /sub-task/" + created.id), 1);

  // An update without a subtask id is refused before any request.
  cubit->populateInitialData(false, SubtaskItemModel::empty());
  cubit->onTitleChange("Stray");
  cubit->onDateChange(DateTime::local(2025, 3, 12));
  cubit->onTimeChange(DateTime::local(2025, 3, 12, 16, 0));
  cubit->onUpdateSubtask();
  backend.runUntil(settled);
  EXPECT_EQ(cubit->state().error, "Subtask id is required.");
  // The path is counted exactly as given: the two earlier updates, which carried an id, are not
  // included.
  EXPECT_EQ(backend.requests("PATCH /sub-task/"), 0);
  // There is no fixture here to close the cubit, so the test does it while the backend still
  // exists.
  cubit->close();
}

}  // namespace
}  // namespace subtask_screen_cubit_test
}  // namespace plannora
