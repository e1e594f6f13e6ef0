#pragma once
// showChatAdjustActionsSheet: a scroll-controlled sheet in which the student edits proposed
// actions before accepting them (for now each action's title). Completes with the edited list
// ("Save changes"), or none when dismissed.
//
// Threading: UI loop only.
//
//   auto edited = co_await showChatAdjustActionsSheet(context, {action});
#include <optional>
#include <vector>

#include "lib/features/chat/chat_message.h"
#include "platform/core/task.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

Task<std::optional<std::vector<SuggestedAction>>> showChatAdjustActionsSheet(ui::BuildContext& context,
                                                                             std::vector<SuggestedAction> actions);

class ChatAdjustActionsSheetState;
struct ChatAdjustActionsSheet {
  ui::Key key;
  std::vector<SuggestedAction> actions;
  using State = ChatAdjustActionsSheetState;
};

class ChatAdjustActionsSheetState : public ui::State<ChatAdjustActionsSheet> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::vector<std::unique_ptr<ui::TextEditingController>> titles_;
};

}  // namespace plannora
