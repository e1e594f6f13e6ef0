#pragma once
// OnboardingChatAssistantScreen ("/onboarding-chat-assistant"): the study assistant in its
// onboarding mode. The screen makes its own ChatCubit (closed with the screen), seeded with the
// primer message; every message tells the assistant how the school year rotates, and an
// accepted "create_class" action creates the class through the wizard (subject, then series).
// "Done" is active once a class was accepted and opens the loading screen.
//
// Threading: UI loop only.
#include <memory>

#include "lib/features/chat/chat_cubit.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/state.h"

namespace plannora {

// True when any message holds an accepted "create_class" action.
bool onboardingChatAcceptedAClass(const ChatState& state);

class OnboardingChatAssistantScreenState;

struct OnboardingChatAssistantScreen {
  ui::Key key;
  // The assistant's data path; the app's (over its HTTP wrapper) when absent.
  std::shared_ptr<IChatRepository> repository;
  using State = OnboardingChatAssistantScreenState;
};

class OnboardingChatAssistantScreenState : public ui::State<OnboardingChatAssistantScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  ChatCubit& chat() { return *chat_; }

 private:
  void scrollToEndAfterFrame();

  std::shared_ptr<ChatCubit> chat_;
  ui::ScrollController scroll_;
  std::size_t shownMessages_ = 0;
};

}  // namespace plannora
