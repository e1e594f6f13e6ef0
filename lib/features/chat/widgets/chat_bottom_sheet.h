#pragma once
// The assistant's chat: a tall sheet (0.9 of the screen) over a gradient that follows the
// theme, with the header "Vexa" (Chat history / New chat / Close), the messages (an offline
// banner, a greeting with quick-action chips when empty, bubbles and the typing indicator) and
// the input bar, lifted by the keyboard. The history sidebar slides in over a scrim with the
// conversations ("Chats"; "No chats yet" when there are none), each opening on tap and
// deletable after a confirmation.
//
// showChatBottomSheet builds the repository over the app's IDioWrapper (or the registered
// IChatRepository), a ChatCubit with the default mode that loads the latest conversation, and
// shows the sheet; the cubit lives as long as the sheet (closing it closes the cubit).
//
// Threading: UI loop only.
//
//   showChatBottomSheet(context);
#include <memory>
#include <string>

#include "lib/features/chat/chat_cubit.h"
#include "platform/core/date_time.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/state.h"

namespace plannora {

void showChatBottomSheet(ui::BuildContext& context);

// "Just now", "5m ago", "2h ago", "3d ago", else "3/9/2025".
std::string chatRelativeTime(const DateTime& then, const DateTime& now);
// The greeting's title and subtitle for the local hour; `time` is the clock text ("9:05 am").
std::pair<std::string, std::string> chatGreeting(int hour, const std::string& time);

class ChatBottomSheetState;
struct ChatBottomSheet {
  ui::Key key;
  std::shared_ptr<ChatCubit> chat;
  using State = ChatBottomSheetState;
};

class ChatBottomSheetState : public ui::State<ChatBottomSheet> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  bool sidebarOpen() const { return sidebarOpen_; }

 private:
  ui::Widget header(ui::BuildContext& context);
  ui::Widget messages(ui::BuildContext& context, const ChatState& state, bool online);
  ui::Widget sidebar(ui::BuildContext& context, const ChatState& state);
  void scrollToBottomAfterFrame();
  void confirmDelete(const ConversationSummary& conversation);

  bool sidebarOpen_ = false;
  ui::ScrollController scroll_;
  std::size_t shownMessages_ = 0;
  bool shownTyping_ = false;
};

}  // namespace plannora
