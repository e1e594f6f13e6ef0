#include "lib/features/chat/chat_cubit.h"

#include "lib/network/one_shot.h"
#include "platform/core/date_time.h"
#include "platform/core/time_zone.h"

namespace plannora {

namespace {

// Sets `done` when its frame goes, however it ends (finished or dropped on close), so whoever
// waits for it is never left waiting.
struct SetOnExit {
  std::shared_ptr<OneShot<bool>> done;
  ~SetOnExit() {
    if (done) done->set(true);
  }
};

}  // namespace

ChatCubit::ChatCubit(Options options) : Cubit(ChatState{}), o_(std::move(options)) {
  if (o_.connectivity) {
    emit(ChatState{.isOnline = o_.connectivity->value()});
    connectivityListener_ = o_.connectivity->addListener([this] {
      ChatState next = state();
      next.isOnline = o_.connectivity->value();
      emit(std::move(next));
    });
  }
}

Task<void> ChatCubit::runOwned(std::string name, Task<void> work) {
  if (isClosed()) co_return;  // a closed holder starts nothing, so there is nothing to wait for
  auto done = std::make_shared<OneShot<bool>>();
  launch(std::move(name), [](Task<void> inner, std::shared_ptr<OneShot<bool>> signal) -> Task<void> {
    SetOnExit onExit{std::move(signal)};
    co_await std::move(inner);
  }(std::move(work), done));
  if (!done->isSet()) {
    auto wait = done->wait();
    co_await std::move(wait);
  }
}

Task<void> ChatCubit::sendMessage(std::string text) {
  auto run = runOwned("chat: send", send(std::move(text)));
  co_await std::move(run);
}

// Launched by this holder, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ChatCubit::send(std::string text) {
  const DateTime now = DateTime::now();
  ChatState sending = state();
  sending.messages.push_back(ChatMessage{.id = "local-" + std::to_string(++messageCounter_),
                                         .role = "user",
                                         .content = text,
                                         .createdAt = now.toUtc().toIso8601String()});
  sending.status = ChatStatus::sending;
  sending.isTyping = true;
  emit(sending);

  boost::json::object body{{"message", text}};
  if (!state().conversationId.empty()) body["conversation_id"] = state().conversationId;
  if (o_.mode != "default") body["mode"] = o_.mode;
  body["timezone"] = o_.timeZone ? o_.timeZone() : localTimeZoneId();
  if (o_.extraBody)
    for (auto& [key, value] : o_.extraBody()) body[key] = value;

  auto request = o_.repository->sendMessage(std::move(body));
  Result<ChatReply> reply = co_await std::move(request);
  ChatState next = state();
  next.status = ChatStatus::loaded;
  next.isTyping = false;
  if (reply) {
    if (!reply->conversationId.empty()) next.conversationId = reply->conversationId;
    ChatMessage message = std::move(reply->message);
    message.role = "assistant";
    next.messages.push_back(std::move(message));
  } else {
    next.messages.push_back(ChatMessage{.id = "local-" + std::to_string(++messageCounter_),
                                        .role = "assistant",
                                        .content = reply.error().message(),
                                        .createdAt = DateTime::now().toUtc().toIso8601String()});
  }
  emit(std::move(next));
}

Task<void> ChatCubit::acceptAction(SuggestedAction action) {
  auto run = runOwned("chat: accept action", accept(std::move(action)));
  co_await std::move(run);
}

void ChatCubit::setActionStatus(const std::string& id, const std::string& status, ChatState& state) const {
  for (auto& message : state.messages)
    for (auto& a : message.suggestedActions)
      if (a.id == id) a.status = status;
}

Task<void> ChatCubit::accept(SuggestedAction action) {
  ChatState accepting = state();
  setActionStatus(action.id, "accepting", accepting);
  accepting.actionErrors.erase(action.id);
  emit(std::move(accepting));

  if (action.type == "create_class" && o_.onCreateClass) {
    o_.onCreateClass(action);
    ChatState next = state();
    setActionStatus(action.id, "accepted", next);
    emit(std::move(next));
    co_return;
  }
  auto request = o_.repository->executeAcceptedAction(action);
  Result<std::string> created = co_await std::move(request);
  ChatState next = state();
  if (created) {
    setActionStatus(action.id, "accepted", next);
    next.acceptedIds[action.id] = *created;
  } else {
    setActionStatus(action.id, "failed", next);
    next.actionErrors[action.id] = created.error().message();
  }
  emit(std::move(next));
}

void ChatCubit::applyAdjustedActions(const std::vector<SuggestedAction>& actions) {
  ChatState next = state();
  for (auto& message : next.messages)
    for (auto& a : message.suggestedActions)
      for (const auto& adjusted : actions)
        if (adjusted.id == a.id) a = adjusted;
  emit(std::move(next));
}

std::optional<SuggestedAction> ChatCubit::action(const std::string& id) const {
  for (const auto& message : state().messages)
    for (const auto& a : message.suggestedActions)
      if (a.id == id) return a;
  return std::nullopt;
}

void ChatCubit::close() {
  if (isClosed()) return;
  if (connectivityListener_) o_.connectivity->removeListener(*std::exchange(connectivityListener_, std::nullopt));
  Cubit::close();
}

}  // namespace plannora
