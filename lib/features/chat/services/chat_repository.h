#pragma once
// The assistant's data path: ChatRepositoryImpl -> ChatRemoteDataSourceImpl -> IDioWrapper.
//   sendMessage            POST "/chat/message" with the body the state holder built; answers
//                          the assistant's reply and the conversation it belongs to
//   executeAcceptedAction  carries out an accepted action; "create_study_task" creates a task
//                          (POST "/user-schedule") from the payload's "title", "subject_id" and
//                          "start_time" (due at the end of today when absent) and answers the
//                          new entry's id; another kind fails with "This suggestion can't be
//                          added yet"
// A missing or unreadable body fails with ServerFailure; the repository never throws.
//
// Lifetime: made by whoever builds the ChatCubit. Threading: UI loop.
//
//   ChatRepositoryImpl repository(std::make_shared<ChatRemoteDataSourceImpl>(wrapper));
//   auto reply = co_await repository.sendMessage({{"message", "maths homework due friday"}});
#include <memory>
#include <string>

#include <boost/json.hpp>

#include "lib/features/chat/chat_message.h"
#include "lib/model/core/failure.h"
#include "lib/network/dio_wrapper.h"
#include "platform/core/task.h"

namespace plannora {

struct ChatReply {
  ChatMessage message;
  std::string conversationId;
};

class IChatRemoteDataSource {
 public:
  virtual ~IChatRemoteDataSource() = default;
  // Both throw JsonTypeError when the body does not read.
  virtual Task<Result<ChatReply>> sendMessage(boost::json::object body) = 0;
  virtual Task<Result<std::string>> executeAcceptedAction(SuggestedAction action) = 0;
};

class ChatRemoteDataSourceImpl final : public IChatRemoteDataSource {
 public:
  explicit ChatRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<ChatReply>> sendMessage(boost::json::object body) override;
  Task<Result<std::string>> executeAcceptedAction(SuggestedAction action) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

class IChatRepository {
 public:
  virtual ~IChatRepository() = default;
  virtual Task<Result<ChatReply>> sendMessage(boost::json::object body) = 0;
  virtual Task<Result<std::string>> executeAcceptedAction(SuggestedAction action) = 0;
};

class ChatRepositoryImpl final : public IChatRepository {
 public:
  explicit ChatRepositoryImpl(std::shared_ptr<IChatRemoteDataSource> remote) : remote_(std::move(remote)) {}
  Task<Result<ChatReply>> sendMessage(boost::json::object body) override;
  Task<Result<std::string>> executeAcceptedAction(SuggestedAction action) override;

 private:
  std::shared_ptr<IChatRemoteDataSource> remote_;
};

}  // namespace plannora
