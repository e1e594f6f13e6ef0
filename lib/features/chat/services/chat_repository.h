#pragma once
// The assistant's data path: ChatRepositoryImpl -> ChatRemoteDataSourceImpl -> IDioWrapper.
//
//   getConversation          GET "/chat/conversation": the latest conversation
//   listConversations        GET "/chat/conversation?op=list": the history list
//   getConversationById      GET "/chat/conversation?op=get&conversation_id=<id>"
//   deleteConversation       GET "/chat/conversation?op=delete&conversation_id=<id>"
//   sendMessage              POST "/chat/message" with chatMessageBody(), cancellable
//   executeAcceptedAction    turns an accepted action into the planner's own requests
//                            (chat_action_executor.h)
// Bodies are read from the envelope's "data". A missing body fails with "Failed to load
// conversation" / "Failed to send message". The data source throws; the repository never does:
// a thrown Failure is that failure, anything else a ServerFailure with the error's text.
//
// Lifetime: made by whoever builds the ChatCubit. Threading: UI loop.
//
//   ChatRepositoryImpl repository(std::make_shared<ChatRemoteDataSourceImpl>(wrapper));
//   auto reply = co_await repository.sendMessage("maths homework due friday", std::nullopt);
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/features/common/chat/chat_message.h"
#include "lib/model/core/failure.h"
#include "lib/network/dio_wrapper.h"
#include "platform/core/cancel_token.h"
#include "platform/core/task.h"

namespace plannora {

// The body of a sent message, keys in this order: "message", "conversation_id" (when given, even
// empty), "mode" (unless "default"), "timezone" (when the device reports one), then the extra
// entries, which never replace "message" or "conversation_id".
boost::json::object chatMessageBody(const std::string& message, const std::optional<std::string>& conversationId,
                                    const std::optional<boost::json::object>& extraBody, const std::string& mode,
                                    const std::optional<std::string>& timeZone);

// The device's zone name for the body; none when it cannot be told.
std::optional<std::string> deviceTimeZoneName();

class IChatRemoteDataSource {
 public:
  virtual ~IChatRemoteDataSource() = default;
  virtual Task<ConversationHistory> getConversation() = 0;
  virtual Task<std::vector<ConversationSummary>> listConversations() = 0;
  virtual Task<ConversationHistory> getConversationById(std::string id) = 0;
  virtual Task<void> deleteConversation(std::string id) = 0;
  virtual Task<ChatResponse> sendMessage(std::string message, std::optional<std::string> conversationId,
                                         std::optional<boost::json::object> extraBody,
                                         std::optional<CancelToken> cancelToken, std::string mode = "default") = 0;
  virtual Task<void> executeAcceptedAction(SuggestedAction action) = 0;
};

class ChatRemoteDataSourceImpl final : public IChatRemoteDataSource {
 public:
  explicit ChatRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper,
                                    std::function<std::optional<std::string>()> timeZone = deviceTimeZoneName)
      : wrapper_(std::move(wrapper)), timeZone_(std::move(timeZone)) {}
  Task<ConversationHistory> getConversation() override;
  Task<std::vector<ConversationSummary>> listConversations() override;
  Task<ConversationHistory> getConversationById(std::string id) override;
  Task<void> deleteConversation(std::string id) override;
  Task<ChatResponse> sendMessage(std::string message, std::optional<std::string> conversationId,
                                 std::optional<boost::json::object> extraBody, std::optional<CancelToken> cancelToken,
                                 std::string mode = "default") override;
  Task<void> executeAcceptedAction(SuggestedAction action) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
  std::function<std::optional<std::string>()> timeZone_;
};

class IChatRepository {
 public:
  virtual ~IChatRepository() = default;
  virtual Task<Result<ConversationHistory>> getConversation() = 0;
  virtual Task<Result<std::vector<ConversationSummary>>> listConversations() = 0;
  virtual Task<Result<ConversationHistory>> getConversationById(std::string id) = 0;
  virtual Task<Result<void>> deleteConversation(std::string id) = 0;
  virtual Task<Result<ChatResponse>> sendMessage(std::string message, std::optional<std::string> conversationId,
                                                 std::optional<boost::json::object> extraBody = std::nullopt,
                                                 std::optional<CancelToken> cancelToken = std::nullopt,
                                                 std::string mode = "default") = 0;
  virtual Task<Result<void>> executeAcceptedAction(SuggestedAction action) = 0;
};

class ChatRepositoryImpl final : public IChatRepository {
 public:
  explicit ChatRepositoryImpl(std::shared_ptr<IChatRemoteDataSource> remote) : remote_(std::move(remote)) {}
  Task<Result<ConversationHistory>> getConversation() override;
  Task<Result<std::vector<ConversationSummary>>> listConversations() override;
  Task<Result<ConversationHistory>> getConversationById(std::string id) override;
  Task<Result<void>> deleteConversation(std::string id) override;
  Task<Result<ChatResponse>> sendMessage(std::string message, std::optional<std::string> conversationId,
                                         std::optional<boost::json::object> extraBody = std::nullopt,
                                         std::optional<CancelToken> cancelToken = std::nullopt,
                                         std::string mode = "default") override;
  Task<Result<void>> executeAcceptedAction(SuggestedAction action) override;

 private:
  std::shared_ptr<IChatRemoteDataSource> remote_;
};

}  // namespace plannora
