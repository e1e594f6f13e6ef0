#pragma once
// The quick-capture card: on a day with classes and no task yet, the student types one sentence
// ("lab write-up due Friday") and the study assistant turns it into a task for the target class.
//
// Submit (keyboard send, an example chip, the microphone's final words): empty text or a submit already running does nothing.
// Otherwise the card turns busy, asks a fresh ChatCubit (with {"subject_id": the target class's
// subject} added to the message) and looks at the last reply's first "create_study_task"
// action:
//   none   the sentence becomes the pending title of the manual task form, which opens;
//   found  the confirmation sheet shows it; when the sheet created the task the input clears
//          and the dashboard reloads.
// The card is never left busy: every path ends the busy state (leaving for the manual form
// included, since the dashboard tab stays alive behind it), and the ChatCubit is closed on
// every path, also when the card goes away first.
//
// Threading: UI loop only.
//
//   VexaTaskCard{.targetClass = *VexaTaskCard::targetClassFor(day.schedule), .onDismiss = dismiss}
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/features/chat/chat_cubit.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

inline constexpr const char* kVexaExampleHomework = "Homework due tomorrow";
inline constexpr const char* kVexaExampleTest = "Test next week";

class VexaTaskCardState;
struct VexaTaskCard {
  ui::Key key;
  ScheduleItem targetClass;
  std::function<void()> onDismiss;
  using State = VexaTaskCardState;

  // The class the card asks about: the first class on now or up next, else the most recently
  // created one (an unreadable creation time counts as the epoch); none without classes.
  static std::optional<ScheduleItem> targetClassFor(const std::vector<ScheduleItem>& items);
};

class VexaTaskCardState : public ui::State<VexaTaskCard> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  bool submitting() const { return submitting_; }
  void onSubmit(std::optional<std::string> text = std::nullopt);

 private:
  Task<void> submit(std::string text);
  void goToManualForm();
  std::shared_ptr<ChatCubit> makeChat() const;

  ui::TextEditingController input_;
  bool submitting_ = false;
};

// The first proposed "create_study_task" of the conversation's last message.
std::optional<SuggestedAction> quickCaptureAction(const ChatState& state);

}  // namespace plannora
