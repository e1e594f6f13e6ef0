#pragma once
// The review of the classes read from the photo:
//
//   OnboardingConfirmClassesScreen  "/onboarding-confirm-classes-screen": one card per class of
//                                   the store in weekly order; a tap opens the editor for that
//                                   class's store position; "Build my timetable" goes on to the
//                                   reveal. When the photo gave no class, it offers to take the
//                                   photo again or to add a class by hand (the editor, for a new
//                                   class at the end of the store)
//   OnboardingClassEditorScreen     "/onboarding-class-editor-screen" (extra: ClassEditorArgs):
//                                   name, days and times (per slot for rotating classes); saves
//                                   into the store, or deletes the class
//
// Threading: UI loop only.
#include <cstddef>
#include <optional>

#include "lib/features/onboarding/services/class_editor_draft.h"
#include "lib/features/onboarding/services/mock_class.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/widget.h"

namespace plannora {

// index == the store's size: a class added by hand, appended when saved.
struct ClassEditorArgs {
  std::size_t index = 0;
  MockClass mockClass;
};

// The class a student adds by hand at `index`: no name yet, 9:00 AM to 10:00 AM, with an
// extracted entry of its own so that the reveal sends it like a scanned class.
MockClass classAddedByHand(std::size_t index);

class OnboardingConfirmClassesScreenState;
struct OnboardingConfirmClassesScreen {
  ui::Key key;
  bool isOnboarding = true;  // how a retake opens the camera
  using State = OnboardingConfirmClassesScreenState;
};

class OnboardingConfirmClassesScreenState : public ui::State<OnboardingConfirmClassesScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
};

class OnboardingClassEditorScreenState;
struct OnboardingClassEditorScreen {
  ui::Key key;
  std::optional<ClassEditorArgs> args;  // none: the editor says there is nothing to edit
  using State = OnboardingClassEditorScreenState;
};

class OnboardingClassEditorScreenState : public ui::State<OnboardingClassEditorScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

  void save();
  void remove();
  const ClassEditorDraft& draft() const { return draft_; }

 private:
  Task<void> pickTime(int slot, bool start);
  ui::Widget dayToggles(ui::BuildContext& context, const std::set<int>& days, int slot);
  ui::Widget timeRow(ui::BuildContext& context, const std::string& start, const std::string& end, int slot);

  ClassEditorDraft draft_;
  ui::TextEditingController name_;
};

}  // namespace plannora
