#pragma once
// showChatAdjustActionsSheet: "Adjust suggestions", one editor card per proposed action
// ("Suggestion 1", ...) with its title, date and start and end times prefilled from the
// action (times read as local time). "Save" checks every card ("Title is required", "Date is
// required", "Start time is required", "End time is required") and completes with copies whose
// payload carries the new "title" and, when a date and a time are chosen, "start_time" and
// "end_time" as local ISO date-times; status kept, error cleared. "Cancel" completes with none.
// A weekly class proposed with clock times ("09:00") and weekdays opens on the next date of its
// first weekday and is saved with clock times again; a class on one weekday takes the weekday
// of the date it is saved with.
//
// Threading: UI loop only.
//
//   auto edited = co_await showChatAdjustActionsSheet(context, {action});
#include <memory>
#include <optional>
#include <vector>

#include "lib/features/common/chat/chat_message.h"
#include "platform/core/task.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

Task<std::optional<std::vector<SuggestedAction>>> showChatAdjustActionsSheet(ui::BuildContext& context,
                                                                             std::vector<SuggestedAction> actions);

// One card's values and what "Save" makes of them.
struct ChatActionDraft {
  std::string title;
  std::optional<DateTime> date;
  std::optional<ui::TimeOfDay> start, end;

  static ChatActionDraft of(const SuggestedAction& action);
  // The missing values' messages, in field order (empty when the draft may be saved).
  std::vector<std::string> problems() const;
  SuggestedAction applyTo(const SuggestedAction& action) const;
};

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
  void save();
  Task<void> pickDate(std::size_t index);
  Task<void> pickTime(std::size_t index, bool start);

  std::vector<ChatActionDraft> drafts_;
  std::vector<std::unique_ptr<ui::TextEditingController>> titles_;
  bool showErrors_ = false;
};

}  // namespace plannora
