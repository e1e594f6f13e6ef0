#pragma once
// CreateTaskScreen: the page of "/parent-portal-today-screen/parent-portal-create-task-screen":
// the task form in the form frame ("New task", pill "Task"): "Title", "Subject", "Type", "Due
// date" and "Time", and "Details · optional".
//
// Lifetime: owns its CreateTaskCubit (closed on dispose). Threading: UI loop only.
#include <memory>

#include "lib/features/parent/create/create_task_cubit.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class CreateTaskScreenState;
struct CreateTaskScreen {
  ui::Key key;
  CreateFormArgs args;
  // Made from the registered services when absent.
  std::shared_ptr<CreateTaskCubit> cubit;
  using State = CreateTaskScreenState;
};

class CreateTaskScreenState : public ui::State<CreateTaskScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  Task<void> changeStudent(ui::BuildContext* page);
  Task<void> subjectsFailed(ui::BuildContext* page);
  Task<void> pickDue(ui::BuildContext* page, bool time);
  std::vector<ui::Widget> fields(ui::BuildContext& context, const CreateTaskState& s);

  std::shared_ptr<CreateTaskCubit> cubit_;
  ui::TextEditingController title_, details_;
};

}  // namespace plannora
