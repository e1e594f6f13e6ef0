#include "lib/features/chat/services/chat_repository.h"

#include "lib/network/api_paths.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"

namespace plannora {

namespace {

Failure somethingWentWrong() { return Failure(ServerFailure("Something went wrong")); }

std::string payloadText(const boost::json::object& payload, const char* key) {
  const auto* v = payload.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// The task the accepted proposal describes, as the entry service takes it.
boost::json::object taskBody(const SuggestedAction& action) {
  std::string due = payloadText(action.payload, "start_time");
  if (!DateTime::tryParse(due)) {
    // No date understood: due at the end of today, as the confirmation sheet said.
    const DateTime today = DateTime::now().toLocal().dateOnly();
    due = DateTime::local(today.year(), today.month(), today.day(), 23, 59).toIso8601String();
  }
  boost::json::object meta{{"title", action.title()}};
  if (auto description = payloadText(action.payload, "description"); !description.empty())
    meta["description"] = description;
  boost::json::object body{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", due}, {"task_has_time", true},
                           {"meta_data", std::move(meta)}};
  if (auto subject = payloadText(action.payload, "subject_id"); !subject.empty()) body["subject_id"] = subject;
  return body;
}

}  // namespace

Task<Result<ChatReply>> ChatRemoteDataSourceImpl::sendMessage(boost::json::object body) {
  APIModel endpoint = APIPaths::chatMessages();
  auto request = wrapper_->onPost(std::move(endpoint), boost::json::value(std::move(body)));
  Result<ApiResponse> response = co_await std::move(request);
  if (!response) co_return std::unexpected(response.error());
  if (!response->data || !response->data->is_object()) co_return std::unexpected(somethingWentWrong());
  const auto* data = json::optObject(response->data->as_object(), "data");
  if (!data) co_return std::unexpected(somethingWentWrong());
  co_return ChatReply{.message = ChatMessage::fromJson(*data),
                      .conversationId = json::optString(*data, "conversation_id", "")};
}

Task<Result<std::string>> ChatRemoteDataSourceImpl::executeAcceptedAction(SuggestedAction action) {
  if (action.type != "create_study_task")
    co_return std::unexpected(Failure(ServerFailure("This suggestion can't be added yet")));
  APIModel endpoint = APIPaths::addNewTasks();
  auto request = wrapper_->onPost(std::move(endpoint), boost::json::value(taskBody(action)));
  Result<ApiResponse> response = co_await std::move(request);
  if (!response) co_return std::unexpected(response.error());
  if (!response->data || !response->data->is_object()) co_return std::unexpected(somethingWentWrong());
  const auto* data = json::optObject(response->data->as_object(), "data");
  if (!data) co_return std::unexpected(somethingWentWrong());
  co_return json::optString(*data, "id", "");
}

Task<Result<ChatReply>> ChatRepositoryImpl::sendMessage(boost::json::object body) {
  try {
    auto call = remote_->sendMessage(std::move(body));
    co_return co_await std::move(call);
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(ServerFailure(e.what())));
  }
}

Task<Result<std::string>> ChatRepositoryImpl::executeAcceptedAction(SuggestedAction action) {
  try {
    auto call = remote_->executeAcceptedAction(std::move(action));
    co_return co_await std::move(call);
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(ServerFailure(e.what())));
  }
}

}  // namespace plannora
