#pragma once
// ChatCubit: the state holder of one conversation with the study assistant.
//
//   sendMessage(text)        appends the user's message, shows sending and typing, posts it with
//                            {"message", "conversation_id" (once there is one), "mode" (unless
//                            "default"), "timezone"} plus the extra body; then appends the reply
//                            (with its proposed actions) or, on failure, an assistant message
//                            with the failure's text and no actions. Completes either way.
//   acceptAction(action)     marks it "accepting", carries it out, then marks it "accepted"
//                            (remembering the new entry's id) or "failed" (with the failure's
//                            text in actionErrors). Completes either way.
//   applyAdjustedActions(l)  replaces, in every message, each action whose id is in `l`.
//   close()                  stops listening to connectivity and closes the holder; work in
//                            flight ends with it.
//
// Lifetime: owned by whoever made it (a screen, a card); close it when done. The operations run
// as this holder's own work: the tasks they return only wait for it.
// Threading: UI loop only.
//
//   auto chat = std::make_shared<ChatCubit>(ChatCubit::Options{.repository = repo});
//   co_await chat->sendMessage("maths homework due friday");
//   chat->state().messages.back().suggestedActions;
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/chat/services/chat_repository.h"
#include "platform/core/cubit.h"
#include "platform/core/value_notifier.h"

namespace plannora {

enum class ChatStatus { loaded, sending };

struct ChatState {
  std::vector<ChatMessage> messages;
  ChatStatus status = ChatStatus::loaded;
  bool isTyping = false;
  bool isOnline = true;
  std::string conversationId;
  std::map<std::string, std::string> acceptedIds;   // action id -> id of what it created
  std::map<std::string, std::string> actionErrors;  // action id -> why it failed
  bool operator==(const ChatState&) const = default;
};

class ChatCubit final : public Cubit<ChatState> {
 public:
  struct Options {
    std::shared_ptr<IChatRepository> repository;
    std::string mode = "default";
    // Called before each send; its keys are added to the request body.
    std::function<boost::json::object()> extraBody;
    std::function<void(const SuggestedAction&)> onCreateClass;
    std::shared_ptr<ValueNotifier<bool>> connectivity;  // optional
    std::function<std::string()> timeZone;              // the device zone when absent
  };

  explicit ChatCubit(Options options);

  Task<void> sendMessage(std::string text);
  Task<void> acceptAction(SuggestedAction action);
  void applyAdjustedActions(const std::vector<SuggestedAction>& actions);
  // The action of that id as it stands now in the messages.
  std::optional<SuggestedAction> action(const std::string& id) const;
  void close() override;

 private:
  Task<void> send(std::string text);
  Task<void> accept(SuggestedAction action);
  Task<void> runOwned(std::string name, Task<void> work);
  void setActionStatus(const std::string& id, const std::string& status, ChatState& state) const;

  Options o_;
  int messageCounter_ = 0;
  std::optional<ListenerId> connectivityListener_;
};

}  // namespace plannora
