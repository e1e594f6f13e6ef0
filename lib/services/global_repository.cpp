#include "lib/services/global_repository.h"

namespace plannora {

// The remote calls give Results already; an exception (a body that does not read) becomes
// ServerFailure, or CacheFailure for the operations that say so.
#define PLANNORA_REMOTE(FailureType, call)                 \
  try {                                                    \
    co_return co_await remote_->call;                      \
  } catch (const std::exception& e) {                      \
    co_return std::unexpected(FailureType(e.what()));      \
  }

// The local calls throw on failure; every error becomes CacheFailure.
#define PLANNORA_LOCAL(call)                               \
  try {                                                    \
    co_return co_await local_->call;                       \
  } catch (const std::exception& e) {                      \
    co_return std::unexpected(CacheFailure(e.what()));     \
  }
#define PLANNORA_LOCAL_VOID(call)                          \
  try {                                                    \
    co_await local_->call;                                 \
    co_return Result<void>{};                              \
  } catch (const std::exception& e) {                      \
    co_return std::unexpected(CacheFailure(e.what()));     \
  }

Task<Result<ProfileResponseModel>> GlobalRepositoryImpl::getProfileInfo() { PLANNORA_REMOTE(ServerFailure, getProfileInfo()) }
Task<Result<UserModel>> GlobalRepositoryImpl::updateProfileInfo(ProfileUpdateParams params) { PLANNORA_REMOTE(ServerFailure, updateProfileInfo(std::move(params))) }
Task<Result<UpdateProfileResponseModel>> GlobalRepositoryImpl::updateUserLoginFlow(UpdateUserLoginFlowParams params) { PLANNORA_REMOTE(ServerFailure, updateUserLoginFlow(std::move(params))) }
Task<Result<UpdateProfileResponseModel>> GlobalRepositoryImpl::updateUserFCMToken(UpdateUserFCMTokenParams params) { PLANNORA_REMOTE(ServerFailure, updateUserFCMToken(std::move(params))) }
Task<Result<SettingsScreenResponseModel>> GlobalRepositoryImpl::getGeneralScreenData() { PLANNORA_REMOTE(ServerFailure, getGeneralScreenData()) }
Task<Result<SettingsScreenResponseModel>> GlobalRepositoryImpl::updateTheme(UpdateThemeParams params) { PLANNORA_REMOTE(ServerFailure, updateTheme(std::move(params))) }
Task<Result<void>> GlobalRepositoryImpl::updateTimeZone() { PLANNORA_REMOTE(CacheFailure, updateTimeZone()) }
Task<Result<SettingsScreenResponseModel>> GlobalRepositoryImpl::getChildSettingData(std::string childId) { PLANNORA_REMOTE(ServerFailure, getChildSettingData(std::move(childId))) }
Task<Result<AcademicYearListingResponseModel>> GlobalRepositoryImpl::getAllAcademicYear() { PLANNORA_REMOTE(ServerFailure, getAllAcademicYear()) }
Task<Result<AcademicYearResponseModel>> GlobalRepositoryImpl::getAcademicYear(std::string id) { PLANNORA_REMOTE(ServerFailure, getAcademicYear(std::move(id))) }
Task<Result<AcademicYearListingResponseModel>> GlobalRepositoryImpl::getChildAcademicYears(std::string childId) { PLANNORA_REMOTE(ServerFailure, getChildAcademicYears(std::move(childId))) }
Task<Result<ManageSubjectResponseModel>> GlobalRepositoryImpl::getManageSubjectList(std::string childId) { PLANNORA_REMOTE(ServerFailure, getManageSubjectList(std::move(childId))) }
Task<Result<ActivitiesModel>> GlobalRepositoryImpl::getActivitiesTasksList(GetActivitiesTasksListParams params) { PLANNORA_REMOTE(ServerFailure, getActivitiesTasksList(std::move(params))) }
Task<Result<ActivitiesModel>> GlobalRepositoryImpl::globalSearch(GlobalSearchAPIParams params) { PLANNORA_REMOTE(ServerFailure, globalSearch(std::move(params))) }
Task<Result<ICalUrlListResponseModel>> GlobalRepositoryImpl::getICalUrls() { PLANNORA_REMOTE(ServerFailure, getICalUrls()) }
Task<Result<ICalAddedModelResponse>> GlobalRepositoryImpl::setICalUrl(ICalApiParams params) { PLANNORA_REMOTE(ServerFailure, setICalUrl(std::move(params))) }
Task<Result<bool>> GlobalRepositoryImpl::updateICal(UpdateICalApiParams params) { PLANNORA_REMOTE(ServerFailure, updateICal(std::move(params))) }
Task<Result<bool>> GlobalRepositoryImpl::deleteICal(std::string id) { PLANNORA_REMOTE(ServerFailure, deleteICal(std::move(id))) }
Task<Result<ICalDataResponseModel>> GlobalRepositoryImpl::getICalData(GetICalDataParams params) { PLANNORA_REMOTE(ServerFailure, getICalData(std::move(params))) }
Task<Result<std::string>> GlobalRepositoryImpl::uploadPicture(UploadPictureParams params) { PLANNORA_REMOTE(ServerFailure, uploadPicture(std::move(params))) }
Task<Result<UploadScheduleApiResponse>> GlobalRepositoryImpl::extractScheduleFromPicture(UploadPictureParams params) { PLANNORA_REMOTE(ServerFailure, extractScheduleFromPicture(std::move(params))) }
Task<Result<std::vector<ExtractedScheduleEntry>>> GlobalRepositoryImpl::extractScheduleFromPictureV2(std::string filePath) { PLANNORA_REMOTE(ServerFailure, extractScheduleFromPictureV2(std::move(filePath))) }
Task<Result<void>> GlobalRepositoryImpl::buildMyWeek(std::vector<ExtractedScheduleEntry> entries) { PLANNORA_REMOTE(ServerFailure, buildMyWeek(std::move(entries))) }
Task<Result<std::string>> GlobalRepositoryImpl::exportPDF(ExportPDFParams params) { PLANNORA_REMOTE(ServerFailure, exportPDF(std::move(params))) }
Task<Result<AuthResponseModel>> GlobalRepositoryImpl::verifyEmailToken(VerifyEmailParams params) { PLANNORA_REMOTE(ServerFailure, verifyEmailToken(std::move(params))) }
Task<Result<AuthResponseModel>> GlobalRepositoryImpl::changeEmailVerifyOtp(VerifyEmailParams params) { PLANNORA_REMOTE(ServerFailure, changeEmailVerifyOtp(std::move(params))) }
Task<Result<ResendEmailResponseModel>> GlobalRepositoryImpl::sendVerificationEmailAgain(std::string email) { PLANNORA_REMOTE(ServerFailure, sendVerificationEmailAgain(std::move(email))) }
Task<Result<RefreshTokenResponseModel>> GlobalRepositoryImpl::getNewAccessToken(RefreshTokenRequestParams params) { PLANNORA_REMOTE(CacheFailure, getNewAccessToken(std::move(params))) }
Task<Result<LogoutResponseModel>> GlobalRepositoryImpl::logout() { PLANNORA_REMOTE(CacheFailure, logout()) }
Task<Result<bool>> GlobalRepositoryImpl::clearAccountData() { PLANNORA_REMOTE(ServerFailure, clearAccountData()) }
Task<Result<std::string>> GlobalRepositoryImpl::getAccessToken() { PLANNORA_LOCAL(getAccessToken()) }
Task<Result<std::string>> GlobalRepositoryImpl::getRefreshToken() { PLANNORA_LOCAL(getRefreshToken()) }
Task<Result<bool>> GlobalRepositoryImpl::saveAccessToken(std::string token) { PLANNORA_LOCAL(saveAccessToken(std::move(token))) }
Task<Result<bool>> GlobalRepositoryImpl::saveRefreshToken(std::string token) { PLANNORA_LOCAL(saveRefreshToken(std::move(token))) }
Task<Result<bool>> GlobalRepositoryImpl::clearUserAccessTokens() { PLANNORA_LOCAL(clearUserAccessTokens()) }
Task<Result<bool>> GlobalRepositoryImpl::userLoggedIn() { PLANNORA_LOCAL(userLoggedIn()) }
Task<Result<UserModel>> GlobalRepositoryImpl::getUserInformation() { PLANNORA_LOCAL(getUserInformation()) }
Task<Result<bool>> GlobalRepositoryImpl::setUserInformation(UserModel user) { PLANNORA_LOCAL(setUserInformation(std::move(user))) }
Task<Result<AppTutorialLastActionModel>> GlobalRepositoryImpl::getAppTutorialLastAction() { PLANNORA_LOCAL(getAppTutorialLastAction()) }
Task<Result<void>> GlobalRepositoryImpl::setAppTutorialLastAction(AppTutorialLastActionModel model) { PLANNORA_LOCAL_VOID(setAppTutorialLastAction(std::move(model))) }
Task<Result<TimeFormatEnum>> GlobalRepositoryImpl::getUserPreferTimeFormat() { PLANNORA_LOCAL(getUserPreferTimeFormat()) }
Task<Result<void>> GlobalRepositoryImpl::setUserPreferTimeFormat(std::string pattern) { PLANNORA_LOCAL_VOID(setUserPreferTimeFormat(std::move(pattern))) }
Task<Result<void>> GlobalRepositoryImpl::setUserPreferDateFormat(std::string pattern) { PLANNORA_LOCAL_VOID(setUserPreferDateFormat(std::move(pattern))) }

#undef PLANNORA_REMOTE
#undef PLANNORA_LOCAL
#undef PLANNORA_LOCAL_VOID

}  // namespace plannora
