#pragma once
// The quick-capture confirmation sheet: what the assistant understood (title and due date), for
// the student to correct before the task is created.
//
// "Add task" replaces the proposal in the conversation with the edited one (the title as typed,
// the due date as picked) and accepts it. A created task closes the sheet with true; a failed
// one stays open and says why, so the student can try again or close it (nothing is reported
// as added that was not). "Change details" opens the assistant's adjust sheet first. The sheet
// opens on the root navigator, above the tab bar, whichever navigator the context is in.
//
// Threading: UI loop only.
//
//   std::optional<bool> created = co_await VexaParsedResultSheet::show(context, chat, action);
#include <memory>
#include <optional>
#include <string>

#include "lib/features/chat/chat_cubit.h"
#include "platform/core/date_time.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct VexaParsedResultSheet {
  static Task<std::optional<bool>> show(ui::BuildContext& context, std::shared_ptr<ChatCubit> chat, SuggestedAction action);
};

// The explanation under the due row.
std::string vexaDueExplanation(const SuggestedAction& action, bool dueDefaulted);
// The action with the payload's "title" and (when due is set) "start_time" replaced.
SuggestedAction vexaEditedAction(const SuggestedAction& action, const std::string& title,
                                 const std::optional<DateTime>& due);

class VexaParsedResultSheetBodyState;
struct VexaParsedResultSheetBody {
  ui::Key key;
  std::shared_ptr<ChatCubit> chat;
  SuggestedAction action;
  using State = VexaParsedResultSheetBodyState;
};

class VexaParsedResultSheetBodyState : public ui::State<VexaParsedResultSheetBody> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onAddTask();
  void onChangeDetails();
  void pickDue();
  Task<void> accept(std::vector<SuggestedAction> adjusted, SuggestedAction accepted);

  ui::TextEditingController title_;
  std::optional<DateTime> due_;
  bool titleDefaulted_ = false;
  bool dueDefaulted_ = false;
  bool adding_ = false;
  std::string failure_;
};

}  // namespace plannora
