/*
 * Turns the global operations into HTTP calls and their answers into records. Parameters become a
 * JSON body or, through queryFromJson, a query; the wrapper sends them, and the response then goes
 * through readBody for a record or answered for a bool. Operations that need just a part of the
 * body, or accept several shapes, examine it themselves. Parameters are taken by value because
 * each coroutine needs its own copy while it waits. Nothing is remembered between calls here apart
 * from the shared wrapper and time zone service.
 */
#include "lib/services/global_remote_datasource.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"
#include "platform/core/co_try.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// The record read from the whole body, or the failure of the call. A body that does not read
// throws: the repository turns it into the failure its operation's row names.
template <class T>
Result<T> readBody(const Result<ApiResponse>& response) {
  // The pointer leads into the response, so the response must stay alive until fromJson is done.
  // Where a call passes a co_await result directly, the temporary lasts to the end of that
  // expression, which is long enough.
  const Result<const boost::json::value*> body = answerBody(response);
  if (!body) return std::unexpected(body.error());
  // The first star opens the Result, the second follows the pointer to the body.
  return T::fromJson(**body);
}

// Names a JSON kind the way Dart names its runtime types. It serves the debug line of
// updateUserFCMToken.
std::string kindName(const boost::json::value& value) {
  switch (value.kind()) {
    case boost::json::kind::object: return "_Map<String, dynamic>";
    case boost::json::kind::array: return "List<dynamic>";
    case boost::json::kind::string: return "String";
    case boost::json::kind::bool_: return "bool";
    case boost::json::kind::double_: return "double";
    case boost::json::kind::null: return "Null";
    // Signed and unsigned 64-bit integers are separate kinds in Boost.JSON; both end up here.
    default: return "int";
  }
}

}  // namespace

Task<Result<ProfileResponseModel>> GlobalRemoteDatasourceImpl::getProfileInfo() {
  co_return readBody<ProfileResponseModel>(co_await wrapper_->onGet(APIPaths::getProfileInfo()));
}

Task<Result<UserModel>> GlobalRemoteDatasourceImpl::updateProfileInfo(ProfileUpdateParams params) {
  boost::json::value body = params.toJson();
  Result<ApiResponse> response = co_await wrapper_->onPatch(APIPaths::updateProfileInfo(), std::move(body));
  CO_TRY_ASSIGN(UpdateProfileResponseModel answer, readBody<UpdateProfileResponseModel>(response));
  // Hands on just the user from the envelope; the success flag and the message are dropped.
  co_return answer.data;
}

Task<Result<UpdateProfileResponseModel>> GlobalRemoteDatasourceImpl::updateUserLoginFlow(
    UpdateUserLoginFlowParams params) {
  boost::json::value body = params.toJson();
  // Uses the same endpoint as updateProfileInfo with login_flow as the sole key, but returns the
  // whole envelope.
  co_return readBody<UpdateProfileResponseModel>(
      co_await wrapper_->onPatch(APIPaths::updateProfileInfo(), std::move(body)));
}

// Reads the answer by hand because it accepts more than an object: a bare text, number or list
// also counts as success. A missing body and a JSON null both fail with emptyAnswer.
Task<Result<UpdateProfileResponseModel>> GlobalRemoteDatasourceImpl::updateUserFCMToken(
    UpdateUserFCMTokenParams params) {
  const std::string path = APIPaths::fcmTokenUpdate().path;
  const boost::json::value body = params.toJson();
  // The encoded body given to the log contains the token. The datasource test requires that it is
  // absent from the lines reaching the sink, so the masking happens behind this call and a change
  // of the log call must keep that test passing.
  log::debug("GlobalRemoteDatasource :: [REQUEST] PATCH {} body={}", path, json::encode(body));
  CO_TRY_ASSIGN(ApiResponse response, co_await wrapper_->onPatch(APIPaths::fcmTokenUpdate(), body));
  if (!response.data) co_return std::unexpected(emptyAnswer());
  const auto& data = *response.data;
  log::debug("GlobalRemoteDatasource :: [RESPONSE] {} status={} data={} ({})", path, response.statusCode,
             json::textForm(data), kindName(data));
  UpdateProfileResponseModel result;
  if (data.is_object()) {
    // The wrapper has already reported success at this point, so an object without the flag counts
    // as successful: {"message":"ok"} gives success true and message ok.
    result.success = json::optBool(data.as_object(), "success").value_or(true);
    // An absent or null message leaves the field at its default; a message that is not a string is
    // turned into text.
    if (const auto* message = data.as_object().if_contains("message"); message && !message->is_null()) {
      result.message = json::textForm(*message);
    }
  } else if (data.is_null()) {
    co_return std::unexpected(emptyAnswer());
  } else {
    result.success = true;
    result.message = json::textForm(data);
  }
  co_return result;
}

Task<Result<SettingsScreenResponseModel>> GlobalRemoteDatasourceImpl::getGeneralScreenData() {
  co_return readBody<SettingsScreenResponseModel>(co_await wrapper_->onGet(APIPaths::settingAPI()));
}

Task<Result<SettingsScreenResponseModel>> GlobalRemoteDatasourceImpl::updateTheme(UpdateThemeParams params) {
  boost::json::value body = params.toJson();
  // The endpoint is the one getGeneralScreenData reads, and the answer is read as the same
  // settings record.
  co_return readBody<SettingsScreenResponseModel>(co_await wrapper_->onPatch(APIPaths::settingAPI(), std::move(body)));
}

Task<Result<void>> GlobalRemoteDatasourceImpl::updateTimeZone() {
  // The zone is read after this wait, because the service has to be initialized before it is
  // asked.
  co_await timeZones_->initializeTimeZones();
  const std::string zone = timeZones_->getCurrentTimeZone();
  // An unknown zone is no error: nothing is sent and the call succeeds.
  if (zone.empty()) co_return Result<void>{};
  boost::json::value body = boost::json::object{{"tz", zone}};
  // Just a failure of the call matters here. The body is not read, so an answer without one still
  // succeeds, unlike in the operations that use readBody.
  CO_TRY(co_await wrapper_->onPatch(APIPaths::settingAPI(), std::move(body)));
  co_return Result<void>{};
}

Task<Result<SettingsScreenResponseModel>> GlobalRemoteDatasourceImpl::getChildSettingData(std::string childId) {
  co_return readBody<SettingsScreenResponseModel>(co_await wrapper_->onGet(APIPaths::parentChildSetting(childId)));
}

Task<Result<AcademicYearListingResponseModel>> GlobalRemoteDatasourceImpl::getAllAcademicYear() {
  co_return readBody<AcademicYearListingResponseModel>(co_await wrapper_->onGet(APIPaths::academicYear()));
}

Task<Result<AcademicYearResponseModel>> GlobalRemoteDatasourceImpl::getAcademicYear(std::string id) {
  co_return readBody<AcademicYearResponseModel>(co_await wrapper_->onGet(APIPaths::getUpdateDeleteAcademicYear(id)));
}

Task<Result<AcademicYearListingResponseModel>> GlobalRemoteDatasourceImpl::getChildAcademicYears(std::string childId) {
  co_return readBody<AcademicYearListingResponseModel>(
      co_await wrapper_->onGet(APIPaths::parentChildAcademicYear(childId)));
}

Task<Result<ManageSubjectResponseModel>> GlobalRemoteDatasourceImpl::getManageSubjectList(std::string childId) {
  // An empty childId means the user's own subjects; otherwise the child's subjects are fetched
  // through the parent endpoint.
  const APIModel endpoint = childId.empty() ? APIPaths::userSubject("") : APIPaths::parentSubject(childId);
  auto response = co_await wrapper_->onGet(endpoint);
  // A body such as a list is returned as a failure here, where readBody would let fromJson throw.
  // A failed call or a missing body passes this check and is handled by readBody.
  if (response && response->data && !response->data->is_object()) co_return std::unexpected(emptyAnswer());
  co_return readBody<ManageSubjectResponseModel>(response);
}

Task<Result<ActivitiesModel>> GlobalRemoteDatasourceImpl::getActivitiesTasksList(GetActivitiesTasksListParams params) {
  // Numbers become text in the query: page 2 is sent as the value "2".
  QueryParameters query = queryFromJson(params.toJson());
  co_return readBody<ActivitiesModel>(co_await wrapper_->onGet(APIPaths::getActivities(), std::move(query)));
}

Task<Result<ActivitiesModel>> GlobalRemoteDatasourceImpl::globalSearch(GlobalSearchAPIParams params) {
  boost::json::value body = params.toJson();
  co_return readBody<ActivitiesModel>(co_await wrapper_->onPost(APIPaths::globalSearch(), std::move(body)));
}

Task<Result<ICalUrlListResponseModel>> GlobalRemoteDatasourceImpl::getICalUrls() {
  co_return readBody<ICalUrlListResponseModel>(co_await wrapper_->onGet(APIPaths::iCal()));
}

Task<Result<ICalAddedModelResponse>> GlobalRemoteDatasourceImpl::setICalUrl(ICalApiParams params) {
  boost::json::value body = params.toJson();
  co_return readBody<ICalAddedModelResponse>(co_await wrapper_->onPost(APIPaths::iCal(), std::move(body)));
}

Task<Result<bool>> GlobalRemoteDatasourceImpl::updateICal(UpdateICalApiParams params) {
  boost::json::value body = params.toJson();
  // The id selects the entry through the path. answered reduces the response to a bool, and an
  // answer without a body is a failure, not false.
  co_return answered(co_await wrapper_->onPatch(APIPaths::updateDeleteICal(params.id), std::move(body)));
}

Task<Result<bool>> GlobalRemoteDatasourceImpl::deleteICal(std::string id) {
  co_return answered(co_await wrapper_->onDelete(APIPaths::updateDeleteICal(id)));
}

Task<Result<ICalDataResponseModel>> GlobalRemoteDatasourceImpl::getICalData(GetICalDataParams params) {
  // A list becomes one key with several values: the ids c1 and c2 give child_id with both, and an
  // empty list leaves the key out.
  co_return readBody<ICalDataResponseModel>(
      co_await wrapper_->onGet(APIPaths::iCalCalendar(), queryFromJson(params.toJson())));
}

Task<Result<std::string>> GlobalRemoteDatasourceImpl::uploadPicture(UploadPictureParams params) {
  CO_TRY_ASSIGN(ApiResponse response, co_await wrapper_->onPostImageData(APIPaths::uploadPicture(), std::move(params)));
  if (!response.data || !response.data->is_object()) co_return std::unexpected(emptyAnswer());
  const auto* data = json::optObject(response.data->as_object(), "data");
  if (!data) co_return std::unexpected(emptyAnswer());
  // A missing data object is a failure, but a data object without url gives a successful empty
  // string, so callers have to expect one.
  co_return json::optString(*data, "url", "");
}

Task<Result<UploadScheduleApiResponse>> GlobalRemoteDatasourceImpl::extractScheduleFromPicture(
    UploadPictureParams params) {
  co_return readBody<UploadScheduleApiResponse>(
      co_await wrapper_->onPostImageData(APIPaths::extractSchedule(), std::move(params)));
}

Task<Result<std::vector<ExtractedScheduleEntry>>> GlobalRemoteDatasourceImpl::extractScheduleFromPictureV2(
    std::string filePath) {
  CO_TRY_ASSIGN(ApiResponse response,
                co_await wrapper_->onPostScheduleImage(APIPaths::extractScheduleV2(), std::move(filePath)));
  // The envelope and the list are checked by hand, so a wrong outer shape comes back as a failure
  // and not as an exception. An empty list is a success with no entries.
  if (!response.data || !response.data->is_object()) co_return std::unexpected(emptyAnswer());
  const auto* list = response.data->as_object().if_contains("data");
  if (!list || !list->is_array()) co_return std::unexpected(emptyAnswer());
  std::vector<ExtractedScheduleEntry> entries;
  for (const auto& element : list->as_array()) entries.push_back(ExtractedScheduleEntry::fromJson(element));
  co_return entries;
}

Task<Result<void>> GlobalRemoteDatasourceImpl::buildMyWeek(std::vector<ExtractedScheduleEntry> entries) {
  boost::json::array list;
  for (const auto& entry : entries) list.emplace_back(entry.toJson());
  // The body is the bare array, without an enclosing object; with no entries it is sent as [].
  boost::json::value body = std::move(list);
  CO_TRY(co_await wrapper_->onPost(APIPaths::buildMyWeek(), std::move(body)));
  co_return Result<void>{};
}

Task<Result<std::string>> GlobalRemoteDatasourceImpl::exportPDF(ExportPDFParams params) {
  // The wrapper's string result is returned as it is, since a downloaded file has no envelope to
  // read.
  co_return co_await wrapper_->onDownloadFile(APIPaths::exportPdf(), queryFromJson(params.toJson()));
}

Task<Result<AuthResponseModel>> GlobalRemoteDatasourceImpl::verifyEmailToken(VerifyEmailParams params) {
  boost::json::value body = params.toJson();
  co_return readBody<AuthResponseModel>(co_await wrapper_->onPost(APIPaths::verifyEmailOTP(), std::move(body)));
}

Task<Result<AuthResponseModel>> GlobalRemoteDatasourceImpl::changeEmailVerifyOtp(VerifyEmailParams params) {
  boost::json::value body = params.toJson();
  // Takes the same record as verifyEmailToken; the path alone tells the backend which of the two
  // confirmations is meant.
  co_return readBody<AuthResponseModel>(co_await wrapper_->onPost(APIPaths::changeEmailVerifyOtp(), std::move(body)));
}

Task<Result<ResendEmailResponseModel>> GlobalRemoteDatasourceImpl::sendVerificationEmailAgain(std::string email) {
  // The address travels in the query of a GET, so it is built by hand as one key with one value.
  QueryParameters query(1);
  query[0].key = "email";
  query[0].values.push_back(std::move(email));
  co_return readBody<ResendEmailResponseModel>(
      co_await wrapper_->onGet(APIPaths::resendVerificationEmail(), std::move(query)));
}

Task<Result<RefreshTokenResponseModel>> GlobalRemoteDatasourceImpl::getNewAccessToken(RefreshTokenRequestParams params) {
  boost::json::value body = params.toJson();
  co_return readBody<RefreshTokenResponseModel>(
      co_await wrapper_->onPost(APIPaths::refreshTokenAPI(), std::move(body)));
}

Task<Result<LogoutResponseModel>> GlobalRemoteDatasourceImpl::logout() {
  // Logging out is a GET on this backend, and its answer must have a readable body like the
  // others.
  co_return readBody<LogoutResponseModel>(co_await wrapper_->onGet(APIPaths::logoutAPI()));
}

Task<Result<bool>> GlobalRemoteDatasourceImpl::clearAccountData() {
  co_return answered(co_await wrapper_->onDelete(APIPaths::clearAccountData()));
}

}  // namespace plannora
