#pragma once
// FakeChatRepository: an assistant the test scripts, for the chat's state holder and screens.
// Sends may be held until the test releases them; a held send ends with CancelError when its
// cancel handle fires, as the HTTP layer does.
//
// Threading: the test's loop.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/chat/services/chat_repository.h"
#include "lib/network/one_shot.h"

namespace plannora::testing {

struct SentMessage {
  std::string message;
  std::optional<std::string> conversationId;
  std::optional<boost::json::object> extraBody;
  std::string mode;
};

class FakeChatRepository final : public IChatRepository {
 public:
  std::vector<SentMessage> sent;
  std::vector<SuggestedAction> executed;
  std::vector<std::string> deleted;
  std::vector<Result<ChatResponse>> replies;  // one per send, in order; a reply naming "c-1" when exhausted
  Result<void> execution;
  Result<void> deletion;
  Result<ConversationHistory> latest = std::unexpected(Failure(ServerFailure("Not found")));
  std::map<std::string, Result<ConversationHistory>> byId;
  Result<std::vector<ConversationSummary>> list = std::vector<ConversationSummary>{};
  std::shared_ptr<OneShot<bool>> hold;  // when set, sends wait for it

  Task<Result<ConversationHistory>> getConversation() override { co_return latest; }
  Task<Result<std::vector<ConversationSummary>>> listConversations() override { co_return list; }
  Task<Result<ConversationHistory>> getConversationById(std::string id) override {
    auto it = byId.find(id);
    if (it == byId.end()) co_return std::unexpected(Failure(ServerFailure("Conversation not found")));
    co_return it->second;
  }
  Task<Result<void>> deleteConversation(std::string id) override {
    deleted.push_back(id);
    co_return deletion;
  }
  Task<Result<ChatResponse>> sendMessage(std::string message, std::optional<std::string> conversationId,
                                         std::optional<boost::json::object> extraBody,
                                         std::optional<CancelToken> cancelToken, std::string mode) override {
    const std::size_t index = sent.size();
    sent.push_back({message, conversationId, extraBody, mode});
    if (hold) {
      const std::shared_ptr<OneShot<bool>> released = hold;
      CancelToken::Registration onCancel;
      if (cancelToken) onCancel = cancelToken->onCancel([released] { released->set(false); });
      auto waiting = released->wait();
      const bool go = co_await std::move(waiting);
      if (!go) co_return std::unexpected(Failure(CancelError()));
    }
    if (index < replies.size()) co_return replies[index];
    co_return ChatResponse{.conversationId = conversationId && !conversationId->empty() ? *conversationId : "c-1",
                           .assistantMessage = "ok"};
  }
  Task<Result<void>> executeAcceptedAction(SuggestedAction action) override {
    executed.push_back(action);
    co_return execution;
  }
};

}  // namespace plannora::testing
