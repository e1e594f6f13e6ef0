#pragma once
// ChatOutbox: messages typed to the assistant while offline, kept after the chat that queued
// them was closed, and sent when the device is back online.
//
// A closed ChatCubit hands over its queued texts with the conversation they belong to. When the
// connectivity notifier reports online, the outbox sends every text in the order it was typed,
// one after another, each into the conversation the previous reply named (so a new chat becomes
// one conversation, not one per text). A text that fails to send stays at the front and is tried
// again on the next reconnect; nothing is sent while offline.
//
// Lifetime: app-wide (registered by the app's dependency set up); dispose() stops it.
// Threading: UI loop only.
//
//   outbox->enqueue({.repository = repo, .conversationId = "c-1", .texts = {"maths homework"}});
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/features/chat/services/chat_repository.h"
#include "platform/core/task_scope.h"
#include "platform/core/value_notifier.h"

namespace plannora {

class ChatOutbox {
 public:
  struct Pending {
    std::shared_ptr<IChatRepository> repository;
    std::optional<std::string> conversationId;
    std::vector<std::string> texts;
    std::string mode = "default";
    std::optional<boost::json::object> extraBody;
  };

  explicit ChatOutbox(std::shared_ptr<ValueNotifier<bool>> connectivity);
  ~ChatOutbox();
  ChatOutbox(const ChatOutbox&) = delete;
  ChatOutbox& operator=(const ChatOutbox&) = delete;

  void enqueue(Pending pending);
  // Texts still waiting, oldest first.
  std::vector<std::string> waiting() const;
  void dispose();

 private:
  void flushIfOnline();
  Task<void> flush();

  std::shared_ptr<ValueNotifier<bool>> connectivity_;
  std::optional<ListenerId> listener_;
  std::deque<Pending> pending_;
  bool flushing_ = false;
  TaskScope scope_;  // last: its tasks go before the members they touch
};

}  // namespace plannora
