#pragma once
// ChatCubit: the state holder behind every surface that talks to the study assistant (the chat
// sheet, the onboarding chat, the dashboard's quick capture).
//
//   loadConversation()       opens the latest conversation (a failure is an empty chat), then
//                            refreshes the history list
//   switchConversation(id)   opens another conversation; newChat() starts an empty one
//   deleteConversation(id)   deletes on the server, then drops it from the list (and empties the
//                            chat when it was the open one); a failure changes nothing
//   sendMessage(text)        optimistic user bubble, status sending + typing; then the reply, or:
//                            stopped -> nothing more; offline -> the bubble is `queued`; other
//                            failure -> the bubble is `failed` plus an error bubble
//   retryMessage(m)          drops the bubble and sends its text again
//   stopGenerating()         cancels the send in flight
//   acceptAction / dismissAction / applyAdjustedActions   see the action's status rules below
//   close()                  stops listening to connectivity and closes; queued messages are
//                            handed to the app's ChatOutbox (when registered) to be sent later
//
// Queued messages are resent when connectivity comes back, one after another in list order, so
// they all land in one conversation and in the order they were typed.
// Action status: "pending" -> "accepting" -> "accepted" | "failed"; "failed" -> "accepting" on
// retry; "pending" -> "dismissed". Accepted and dismissed ids are remembered on this device (the
// newest kChatRememberedDecisions of each) and applied whenever a conversation is opened.
//
// Lifetime: owned by whoever made it (a sheet, a card); close it when done. The operations run
// as this holder's own work: the tasks they return only wait for it.
// Threading: UI loop only.
//
//   auto chat = std::make_shared<ChatCubit>(ChatCubit::Options{.repository = repo});
//   co_await chat->sendMessage("maths homework due friday");
//   chat->state().messages.back().suggestedActions;
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/chat/services/chat_repository.h"
#include "platform/core/cancel_token.h"
#include "platform/core/cubit.h"
#include "platform/core/value_notifier.h"
#include "platform/device/preferences_store.h"

namespace plannora {

inline constexpr std::size_t kChatRememberedDecisions = 500;

enum class ChatStatus { initial, loading, loaded, sending, error };

struct ChatState {
  ChatStatus status = ChatStatus::initial;
  std::vector<ChatMessage> messages;
  std::optional<std::string> conversationId;
  std::optional<std::string> error;
  bool isTyping = false;
  std::vector<ConversationSummary> conversations;

  bool canSend() const { return status != ChatStatus::sending; }
  bool operator==(const ChatState&) const = default;
};

// "Exception: ServerFailure{message: x}" -> "x"; "" -> "Couldn’t apply — tap to retry"; cut to 120.
std::string readableChatError(const std::string& text);

class ChatCubit final : public Cubit<ChatState> {
 public:
  struct Options {
    std::shared_ptr<IChatRepository> repository;
    std::string mode = "default";
    // Replaces carrying out "create_class" on the server (the onboarding chat adds classes its
    // own way). A thrown error fails the action.
    std::function<Task<void>(SuggestedAction)> onCreateClassAccepted;
    // Called once per send; its entries go into the request body.
    std::function<boost::json::object()> extraBodyBuilder;
    // Both taken from the service locator when absent (none when not registered there).
    std::shared_ptr<ValueNotifier<bool>> connectivity;
    std::shared_ptr<PreferencesStore> preferences;
  };

  explicit ChatCubit(Options options);

  Task<void> loadConversation();
  Task<void> loadConversations();
  Task<void> switchConversation(std::string id);
  void newChat();
  Task<void> deleteConversation(std::string id);
  Task<void> sendMessage(std::string text);
  Task<void> retryMessage(ChatMessage message);
  void stopGenerating();
  Task<void> acceptAction(SuggestedAction action);
  void dismissAction(const SuggestedAction& action);
  void applyAdjustedActions(const std::vector<SuggestedAction>& actions);
  void seedPrimerMessage();
  // The action of that id as it stands now in the messages.
  std::optional<SuggestedAction> action(const std::string& id) const;
  void close() override;

 private:
  Task<void> runOwned(std::string name, Task<void> work);
  Task<void> load();
  Task<void> list();
  Task<void> open(std::string id);
  Task<void> remove(std::string id);
  Task<void> send(std::string text);
  Task<void> retry(ChatMessage message);
  Task<void> accept(SuggestedAction action);
  Task<void> resendQueued();
  void onConnectivityChanged();
  void setActionStatus(const std::string& id, const std::string& status, std::optional<std::string> error);
  std::vector<ChatMessage> hydrated(std::vector<ChatMessage> messages) const;
  void remember(std::string_view key, const std::string& id);

  Options o_;
  std::optional<CancelToken> currentCancel_;
  std::optional<ListenerId> connectivityListener_;
  bool resending_ = false;
};

}  // namespace plannora
