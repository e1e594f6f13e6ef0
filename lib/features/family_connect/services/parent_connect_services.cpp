#include "lib/features/family_connect/services/parent_connect_services.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/json.h"

namespace plannora {

namespace {

// The body's "data" (null when missing); a body that is not an object throws, as any body that
// does not read.
const boost::json::value& dataOf(const boost::json::value& body) {
  static const boost::json::value kNull;
  const boost::json::value* data = json::asObject(body).if_contains("data");
  return data ? *data : kNull;
}

ParentConnectInvites readList(const boost::json::value& list) {
  ParentConnectInvites out;
  for (const auto& element : json::asArray(list)) out.push_back(ParentConnectInvite::fromJson(element));
  return out;
}

template <class T, class Read>
Task<Result<T>> answer(Task<Result<ApiResponse>> request, Read read) {
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer(response, [&read](const boost::json::value& body) -> T { return read(dataOf(body)); });
}

const boost::json::value& parentsOf(const boost::json::value& data) {
  const boost::json::value* list = json::asObject(data).if_contains("parents");
  if (!list) throw JsonTypeError("\"parents\" is missing");
  return *list;
}

bool present(const boost::json::value&) { return true; }

// Without the app's HTTP wrapper (a screen shown on its own) every request fails plainly.
template <class T>
Task<Result<T>> unavailable() {
  co_return std::unexpected(emptyAnswer());
}

}  // namespace

Task<Result<ParentConnectInvites>> ParentConnectRemoteDataSourceImpl::parents() {
  if (!wrapper_) return unavailable<ParentConnectInvites>();
  return answer<ParentConnectInvites>(wrapper_->onGet(APIPaths::parentConnectParents()),
                                      [](const boost::json::value& data) { return readList(parentsOf(data)); });
}

Task<Result<ParentConnectInvites>> ParentConnectRemoteDataSourceImpl::incoming() {
  if (!wrapper_) return unavailable<ParentConnectInvites>();
  return answer<ParentConnectInvites>(wrapper_->onGet(APIPaths::parentConnectIncomingInvitations()), readList);
}

Task<Result<ParentConnectInvite>> ParentConnectRemoteDataSourceImpl::resolve(ParentConnectInviteParams params) {
  if (!wrapper_) return unavailable<ParentConnectInvite>();
  return answer<ParentConnectInvite>(wrapper_->onPost(APIPaths::parentConnectResolve(), boost::json::value(params.toJson())),
                                     ParentConnectInvite::fromJson);
}

Task<Result<bool>> ParentConnectRemoteDataSourceImpl::accept(ParentConnectInviteParams params) {
  if (!wrapper_) return unavailable<bool>();
  return answer<bool>(wrapper_->onPost(APIPaths::parentConnectAccept(), boost::json::value(params.toJson())), present);
}

Task<Result<bool>> ParentConnectRemoteDataSourceImpl::decline(ParentConnectInviteParams params) {
  if (!wrapper_) return unavailable<bool>();
  return answer<bool>(wrapper_->onPost(APIPaths::parentConnectDecline(), boost::json::value(params.toJson())), present);
}

Task<Result<bool>> ParentConnectRemoteDataSourceImpl::removeParent(std::string parentId) {
  if (!wrapper_) return unavailable<bool>();
  return answer<bool>(wrapper_->onDelete(APIPaths::parentConnectRemoveParent(parentId)), present);
}

Task<Result<ParentConnectInvites>> ParentConnectRepositoryImpl::parents() { return source_->parents(); }
Task<Result<ParentConnectInvites>> ParentConnectRepositoryImpl::incoming() { return source_->incoming(); }
Task<Result<ParentConnectInvite>> ParentConnectRepositoryImpl::resolve(ParentConnectInviteParams params) {
  return source_->resolve(std::move(params));
}
Task<Result<bool>> ParentConnectRepositoryImpl::accept(ParentConnectInviteParams params) {
  return source_->accept(std::move(params));
}
Task<Result<bool>> ParentConnectRepositoryImpl::decline(ParentConnectInviteParams params) {
  return source_->decline(std::move(params));
}
Task<Result<bool>> ParentConnectRepositoryImpl::removeParent(std::string parentId) {
  return source_->removeParent(std::move(parentId));
}

}  // namespace plannora
