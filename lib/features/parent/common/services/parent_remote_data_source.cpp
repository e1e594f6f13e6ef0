/*
 * Turns each operation of the parent portal into one HTTP request through the shared wrapper and
 * reads the answer into a typed Result. A method builds its query or JSON body from its params,
 * asks the wrapper for the request, awaits it, and then picks a reader. readAnswer takes a record
 * from the whole body or runs a given lambda on it, dataMember reads the "data" member, and
 * answered serves the operations that return a bool. The object holds no state but the wrapper, so
 * a call's own data lives in its coroutine.
 */
#include "lib/features/parent/common/services/parent_remote_data_source.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/json.h"

namespace plannora {

namespace {

// The answer's "data" member (null when missing); a body that is not an object throws.
const boost::json::value& dataOf(const boost::json::value& body) {
  // Static because the function returns a reference: a local null would be gone by the time the
  // caller looked at it.
  static const boost::json::value kNull;
  const boost::json::object& object = json::asObject(body);
  const auto it = object.find("data");
  // The reference points into `body`, so it must not outlive the answer. A missing member and an
  // explicit null look the same to callers.
  return it == object.end() ? kNull : it->value();
}

// dataOf and T::fromJson both run inside the lambda, so readAnswer can turn what they throw into a
// failure. When "data" is missing, fromJson is handed a JSON null and decides itself whether that
// is an error; ParentJoinCode rejects it.
template <class T>
Result<T> dataMember(const Result<ApiResponse>& response) {
  return readAnswer(response, [](const boost::json::value& body) { return T::fromJson(dataOf(body)); });
}

}  // namespace

// The params are taken by value, here and in the other methods, so that they live in the
// coroutine's own frame; a reference could dangle once the call is suspended.
Task<Result<ParentSchedule>> ParentRemoteDataSourceImpl::getParentSchedule(GetParentScheduleParams params) {
  // An empty childId does not reach the query: childId "" with date 2026-01-05 sends just
  // date=2026-01-05.
  QueryParameters query = queryFromJson(params.toJson());
  auto request = wrapper_->onGet(APIPaths::getParentSchedule(), std::move(query));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<ParentSchedule>(response);
}

Task<Result<ParentChildrenData>> ParentRemoteDataSourceImpl::getAllChildren() {
  auto request = wrapper_->onGet(APIPaths::getChildren());
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<ParentChildrenData>(response);
}

Task<Result<ParentDashboard>> ParentRemoteDataSourceImpl::getDashboard(GetDashboardParams params) {
  QueryParameters query = queryFromJson(params.toJson());
  auto request = wrapper_->onGet(APIPaths::getDashboard(), std::move(query));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<ParentDashboard>(response);
}

Task<Result<UserCalendar>> ParentRemoteDataSourceImpl::getCalendar(GetCalendarParams params) {
  // A list of ids becomes a repeated key: a, b and c are sent as child_id=a&child_id=b&child_id=c,
  // and an empty list sends no child_id.
  QueryParameters query = queryFromJson(params.toJson());
  auto request = wrapper_->onGet(APIPaths::calendar(), std::move(query));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<UserCalendar>(response);
}

Task<Result<ParentFollowUps>> ParentRemoteDataSourceImpl::getParentFollowUps(GetFollowUpsParams params) {
  QueryParameters query = queryFromJson(params.toJson());
  auto request = wrapper_->onGet(APIPaths::getParentFollowUps(), std::move(query));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<ParentFollowUps>(response);
}

Task<Result<int>> ParentRemoteDataSourceImpl::getFollowUpCount() {
  auto request = wrapper_->onGet(APIPaths::getFollowUpCount());
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer(response, [](const boost::json::value& body) {
    const boost::json::value& data = dataOf(body);
    // Tested before asObject, which would reject the null. Thus {"data":null} counts as 0, while
    // "data" holding a list is still a failure.
    if (data.is_null()) return 0;
    // The cast keeps both returns of the lambda at int, since a deduced return type allows just
    // one type.
    return static_cast<int>(json::optInt(json::asObject(data), "count", 0));
  });
}

Task<Result<bool>> ParentRemoteDataSourceImpl::setFollowUp(SetFollowUpParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPost(APIPaths::setFollowUp(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return answered(response);
}

Task<Result<bool>> ParentRemoteDataSourceImpl::updateParentMetadata(UpdateParentMetadataParams params) {
  // The calendar id travels in the path, not in the body, and is percent-encoded there: "occ 1/x"
  // gives /parent/occ%201%2Fx/parent-metadata.
  APIModel endpoint = APIPaths::updateParentMetadata(params.calendarId);
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPatch(std::move(endpoint), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return answered(response);
}

Task<Result<ParentJoinCode>> ParentRemoteDataSourceImpl::getJoinCode(bool forceNew) {
  // The flag is sent even when false, so the server sees {"force_new":false} and not an empty
  // object.
  boost::json::value body = boost::json::object{{"force_new", forceNew}};
  auto request = wrapper_->onPost(APIPaths::parentConnectJoinCode(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return dataMember<ParentJoinCode>(response);
}

Task<Result<ParentJoinCodeStatus>> ParentRemoteDataSourceImpl::getJoinCodeStatus(std::string joinCodeId) {
  auto request = wrapper_->onGet(APIPaths::parentConnectJoinCodeStatus(joinCodeId));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return dataMember<ParentJoinCodeStatus>(response);
}

Task<Result<std::vector<ParentInvitation>>> ParentRemoteDataSourceImpl::getInvitations() {
  QueryParameters query{{"status", {"PENDING"}}};
  auto request = wrapper_->onGet(APIPaths::parentConnectInvitations(), std::move(query));
  const Result<ApiResponse> response = co_await std::move(request);
  // The status filter is left to the server; the items are kept in the order they arrive, without
  // a second look at their status.
  co_return readAnswer(response, [](const boost::json::value& body) {
    std::vector<ParentInvitation> invitations;
    const boost::json::value& data = dataOf(body);
    // No data means no invitations, not an error. Anything else that is not a list makes asArray
    // throw, and the call fails.
    if (data.is_null()) return invitations;
    // An item whose fromJson throws fails the whole call; it is not skipped.
    for (const boost::json::value& item : json::asArray(data)) invitations.push_back(ParentInvitation::fromJson(item));
    return invitations;
  });
}

Task<Result<ParentInvitation>> ParentRemoteDataSourceImpl::sendInvitation(InviteChildParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPost(APIPaths::parentConnectSendInvitation(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return dataMember<ParentInvitation>(response);
}

Task<Result<ParentInvitation>> ParentRemoteDataSourceImpl::resendInvitation(std::string invitationId) {
  auto request = wrapper_->onPost(APIPaths::parentConnectResendInvitation(invitationId));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return dataMember<ParentInvitation>(response);
}

Task<Result<bool>> ParentRemoteDataSourceImpl::revokeInvitation(std::string invitationId) {
  auto request = wrapper_->onDelete(APIPaths::parentConnectRevokeInvitation(invitationId));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return answered(response);
}

// Takes the same params as sendInvitation but posts to another endpoint, and its record is read
// from the whole answer, not from "data".
Task<Result<InviteChildResponseModel>> ParentRemoteDataSourceImpl::inviteChildren(InviteChildParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPost(APIPaths::inviteChild(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<InviteChildResponseModel>(response);
}

Task<Result<VerifyChildOTPResponse>> ParentRemoteDataSourceImpl::verifyChildOTP(VerifyChildOTPParams params) {
  boost::json::value body = params.toJson();
  auto request = wrapper_->onPost(APIPaths::verifyChildOtp(), std::move(body));
  const Result<ApiResponse> response = co_await std::move(request);
  // Read from the whole body because the record keeps the envelope's statusCode beside its data.
  co_return readAnswer<VerifyChildOTPResponse>(response);
}

Task<Result<bool>> ParentRemoteDataSourceImpl::deleteChild(std::string childId) {
  auto request = wrapper_->onDelete(APIPaths::deleteChild(childId));
  const Result<ApiResponse> response = co_await std::move(request);
  co_return answered(response);
}

}  // namespace plannora
