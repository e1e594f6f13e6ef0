#pragma once
// CreateClassScreen: the page of "/parent-portal-today-screen/parent-portal-create-class-screen":
// the class form in the form frame ("Log a class", pill "Class"): "Class name", "Subject",
// "Teacher · optional", "Room · optional", "Type" (Once / Repeating / Rotational), the type's
// own part, and for repeating classes the "Date range".
//
// Lifetime: owns its CreateClassCubit (closed on dispose). Threading: UI loop only.
#include <memory>

#include "lib/features/parent/create/create_class_cubit.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class CreateClassScreenState;
struct CreateClassScreen {
  ui::Key key;
  CreateFormArgs args;
  std::shared_ptr<CreateClassCubit> cubit;  // made from the registered services when absent
  using State = CreateClassScreenState;
};

class CreateClassScreenState : public ui::State<CreateClassScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  // Which time a picker sets: the form's own, a weekly slot's or a rotation slot's.
  enum class TimeTarget { form, timeSlot, rotSlot };
  Task<void> changeStudent(ui::BuildContext* page);
  Task<void> subjectsFailed(ui::BuildContext* page);
  Task<void> pickDate(ui::BuildContext* page);
  Task<void> pickTime(ui::BuildContext* page, TimeTarget target, int id, bool start);
  std::vector<ui::Widget> fields(ui::BuildContext& context, const CreateClassState& s);
  void scheduleFields(ui::BuildContext& context, const CreateClassState& s, std::vector<ui::Widget>& out);

  std::shared_ptr<CreateClassCubit> cubit_;
  ui::TextEditingController name_, teacher_, room_;
};

}  // namespace plannora
