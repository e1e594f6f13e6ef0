/*
 * Sends the chat requests and turns their answers into model objects. Errors travel in two forms:
 * the data source throws, and the repository awaits each of its calls inside guarded(), which
 * changes a throw into the failure side of a Result. Reading and deleting conversations go through
 * getOrThrow() to one path, where the "op" query entry picks the operation; sending posts a body
 * built by chatMessageBody(). Answers that are read are unwrapped by bodyOf() before fromJson sees
 * them.
 */
#include "lib/features/chat/services/chat_repository.h"

#include "lib/network/api_paths.h"
#include "platform/core/json.h"
#include "platform/core/time_zone.h"

namespace plannora {

namespace {

// The chat service's answer inside the envelope; none when there is no body.
std::optional<boost::json::value> bodyOf(const ApiResponse& response) {
  // An absent envelope, one that is not an object, and a "data" that is missing or null all give
  // none, so callers have a single case to test.
  if (!response.data || !response.data->is_object()) return std::nullopt;
  const auto* data = response.data->as_object().if_contains("data");
  if (!data || data->is_null()) return std::nullopt;
  return *data;
}

// The wrapper is taken by value so that the coroutine shares ownership of it while it is
// suspended.
Task<ApiResponse> getOrThrow(std::shared_ptr<IDioWrapper> wrapper, QueryParameters query) {
  auto call = wrapper->onGet(APIPaths::chatConversation(), std::move(query));
  Result<ApiResponse> response = co_await std::move(call);
  // Throws the Failure itself, so guarded() can pass it on with its kind intact.
  if (!response) throw response.error();
  co_return std::move(*response);
}

// Runs a data-source call and turns whatever it throws into the failure side.
template <class T>
Task<Result<T>> guarded(Task<T> call) {
  try {
    // A void call has no value to return, so it needs a branch that awaits first and then builds
    // an empty success.
    if constexpr (std::is_void_v<T>) {
      co_await std::move(call);
      co_return Result<void>{};
    } else {
      // Awaiting has to happen inside the try block; returning the task unawaited would let its
      // exception pass the handlers by.
      co_return co_await std::move(call);
    }
  } catch (const Failure& failure) {
    co_return std::unexpected(failure);
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(ServerFailure(e.what())));
  }
}

}  // namespace

boost::json::object chatMessageBody(const std::string& message, const std::optional<std::string>& conversationId,
                                    const std::optional<boost::json::object>& extraBody, const std::string& mode,
                                    const std::optional<std::string>& timeZone) {
  boost::json::object body{{"message", message}};
  if (conversationId) body["conversation_id"] = *conversationId;
  if (mode != "default") body["mode"] = mode;
  if (timeZone) body["timezone"] = *timeZone;
  if (extraBody) {
    // What the student typed and the conversation it belongs to are not the extra body's to
    // change: a caller's map could otherwise send a different text or post into another chat.
    for (const auto& [key, value] : *extraBody) {
      if (key == "message" || key == "conversation_id") continue;
      // Runs after the standard keys, so an extra "mode" or "timezone" replaces the value set
      // above.
      body[key] = value;
    }
  }
  return body;
}

std::optional<std::string> deviceTimeZoneName() {
  try {
    std::string zone = localTimeZoneId();
    // An empty name counts as unknown, so the body leaves "timezone" out instead of sending "".
    if (zone.empty()) return std::nullopt;
    return zone;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Task<ConversationHistory> ChatRemoteDataSourceImpl::getConversation() {
  auto call = getOrThrow(wrapper_, QueryParameters{});
  ApiResponse response = co_await std::move(call);
  const auto body = bodyOf(response);
  // A plain runtime_error, which guarded() turns into a ServerFailure with this text.
  if (!body) throw std::runtime_error("Failed to load conversation");
  co_return ConversationHistory::fromJson(*body);
}

Task<std::vector<ConversationSummary>> ChatRemoteDataSourceImpl::listConversations() {
  auto call = getOrThrow(wrapper_, QueryParameters{{"op", {"list"}}});
  ApiResponse response = co_await std::move(call);
  std::vector<ConversationSummary> list;
  const auto body = bodyOf(response);
  // Unlike a single conversation, a missing body is no error here: the history is simply empty.
  // The same holds when "conversations" is absent.
  if (!body || !body->is_object()) co_return list;
  if (const auto* rows = json::optList(body->as_object(), "conversations"))
    for (const auto& row : *rows) list.push_back(ConversationSummary::fromJson(row));
  co_return list;
}

Task<ConversationHistory> ChatRemoteDataSourceImpl::getConversationById(std::string id) {
  auto call = getOrThrow(wrapper_, QueryParameters{{"op", {"get"}}, {"conversation_id", {id}}});
  ApiResponse response = co_await std::move(call);
  const auto body = bodyOf(response);
  if (!body) throw std::runtime_error("Failed to load conversation");
  co_return ConversationHistory::fromJson(*body);
}

Task<void> ChatRemoteDataSourceImpl::deleteConversation(std::string id) {
  auto call = getOrThrow(wrapper_, QueryParameters{{"op", {"delete"}}, {"conversation_id", {id}}});
  // The answer's content is ignored; the deletion counts as done unless the request itself fails.
  co_await std::move(call);
}

Task<ChatResponse> ChatRemoteDataSourceImpl::sendMessage(std::string message, std::optional<std::string> conversationId,
                                                         std::optional<boost::json::object> extraBody,
                                                         std::optional<CancelToken> cancelToken, std::string mode) {
  // The zone is asked for on every send, so a change while the app runs reaches the next message.
  // An empty timeZone_ function is allowed and means no zone.
  boost::json::object body = chatMessageBody(message, conversationId, extraBody, mode, timeZone_ ? timeZone_() : std::nullopt);
  auto call = wrapper_->onPost(APIPaths::chatMessages(), boost::json::value(std::move(body)), {}, std::move(cancelToken));
  Result<ApiResponse> response = co_await std::move(call);
  // The post does not pass through getOrThrow(), so it has to raise the request's failure itself.
  if (!response) throw response.error();
  const auto reply = bodyOf(*response);
  if (!reply) throw std::runtime_error("Failed to send message");
  co_return ChatResponse::fromJson(*reply);
}

Task<Result<ConversationHistory>> ChatRepositoryImpl::getConversation() {
  return guarded(remote_->getConversation());
}
Task<Result<std::vector<ConversationSummary>>> ChatRepositoryImpl::listConversations() {
  return guarded(remote_->listConversations());
}
Task<Result<ConversationHistory>> ChatRepositoryImpl::getConversationById(std::string id) {
  return guarded(remote_->getConversationById(std::move(id)));
}
Task<Result<void>> ChatRepositoryImpl::deleteConversation(std::string id) {
  return guarded(remote_->deleteConversation(std::move(id)));
}
Task<Result<ChatResponse>> ChatRepositoryImpl::sendMessage(std::string message, std::optional<std::string> conversationId,
                                                           std::optional<boost::json::object> extraBody,
                                                           std::optional<CancelToken> cancelToken, std::string mode) {
  return guarded(remote_->sendMessage(std::move(message), std::move(conversationId), std::move(extraBody),
                                      std::move(cancelToken), std::move(mode)));
}
// Success carries no value, so the caller learns only whether carrying out the action threw.
Task<Result<void>> ChatRepositoryImpl::executeAcceptedAction(SuggestedAction action) {
  return guarded(remote_->executeAcceptedAction(std::move(action)));
}

}  // namespace plannora
