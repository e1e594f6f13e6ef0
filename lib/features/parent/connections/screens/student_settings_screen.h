#pragma once
// StudentSettingsScreen: one student's settings. A header with the student's initials on their
// colour and their name; "APPEARANCE" with the colour card ("Colour", the colour's name and
// where it is used) that opens the colour sheet; and "Remove student", which asks first and,
// once removed, closes this screen.
//
// It makes its own ConnectedStudentsCubit for the student list (the colours other students
// have) and the removal; a removal publishes the new list, so the list screen reloads.
//
// Lifecycle: the cubit closes with the screen. Threading: UI loop only.
#include <memory>

#include "lib/features/parent/connections/connected_students_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

class StudentSettingsScreenState;

struct StudentSettingsScreen {
  ui::Key key;
  Children student;
  std::shared_ptr<ConnectedStudentsCubit> cubit;  // none: made from the registered use cases
  using State = StudentSettingsScreenState;
};

class StudentSettingsScreenState : public ui::State<StudentSettingsScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  Task<void> remove(ui::BuildContext* context);
  Task<void> pickColour(ui::BuildContext* context);

  std::shared_ptr<ConnectedStudentsCubit> cubit_;
  bool ownsCubit_ = false;
  ListenerId colourListener_ = 0;
};

}  // namespace plannora
