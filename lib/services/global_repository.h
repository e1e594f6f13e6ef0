#pragma once
// IGlobalRepository / GlobalRepositoryImpl: the global operations as Results. A failure of the
// network layer passes unchanged; any other error becomes ServerFailure with its text for the
// remote operations, and CacheFailure for the local ones and for logout, getNewAccessToken and
// updateTimeZone. Never throws.
//
// Lifetime: app-wide (the background context builds its own). Threading: the loop.
#include <memory>

#include "lib/services/global_local_data_source.h"
#include "lib/services/global_remote_datasource.h"

namespace plannora {

class IGlobalRepository {
 public:
  virtual ~IGlobalRepository() = default;
  // Remote
  virtual Task<Result<ProfileResponseModel>> getProfileInfo() = 0;
  virtual Task<Result<UserModel>> updateProfileInfo(ProfileUpdateParams params) = 0;
  virtual Task<Result<UpdateProfileResponseModel>> updateUserLoginFlow(UpdateUserLoginFlowParams params) = 0;
  virtual Task<Result<UpdateProfileResponseModel>> updateUserFCMToken(UpdateUserFCMTokenParams params) = 0;
  virtual Task<Result<SettingsScreenResponseModel>> getGeneralScreenData() = 0;
  virtual Task<Result<SettingsScreenResponseModel>> updateTheme(UpdateThemeParams params) = 0;
  virtual Task<Result<void>> updateTimeZone() = 0;
  virtual Task<Result<SettingsScreenResponseModel>> getChildSettingData(std::string childId) = 0;
  virtual Task<Result<AcademicYearListingResponseModel>> getAllAcademicYear() = 0;
  virtual Task<Result<AcademicYearResponseModel>> getAcademicYear(std::string id) = 0;
  virtual Task<Result<AcademicYearListingResponseModel>> getChildAcademicYears(std::string childId) = 0;
  virtual Task<Result<ManageSubjectResponseModel>> getManageSubjectList(std::string childId = {}) = 0;
  virtual Task<Result<ActivitiesModel>> getActivitiesTasksList(GetActivitiesTasksListParams params) = 0;
  virtual Task<Result<ActivitiesModel>> globalSearch(GlobalSearchAPIParams params) = 0;
  virtual Task<Result<ICalUrlListResponseModel>> getICalUrls() = 0;
  virtual Task<Result<ICalAddedModelResponse>> setICalUrl(ICalApiParams params) = 0;
  virtual Task<Result<bool>> updateICal(UpdateICalApiParams params) = 0;
  virtual Task<Result<bool>> deleteICal(std::string id) = 0;
  virtual Task<Result<ICalDataResponseModel>> getICalData(GetICalDataParams params) = 0;
  virtual Task<Result<std::string>> uploadPicture(UploadPictureParams params) = 0;
  virtual Task<Result<UploadScheduleApiResponse>> extractScheduleFromPicture(UploadPictureParams params) = 0;
  virtual Task<Result<std::vector<ExtractedScheduleEntry>>> extractScheduleFromPictureV2(std::string filePath) = 0;
  virtual Task<Result<void>> buildMyWeek(std::vector<ExtractedScheduleEntry> entries) = 0;
  virtual Task<Result<std::string>> exportPDF(ExportPDFParams params) = 0;
  virtual Task<Result<AuthResponseModel>> verifyEmailToken(VerifyEmailParams params) = 0;
  virtual Task<Result<AuthResponseModel>> changeEmailVerifyOtp(VerifyEmailParams params) = 0;
  virtual Task<Result<ResendEmailResponseModel>> sendVerificationEmailAgain(std::string email) = 0;
  virtual Task<Result<RefreshTokenResponseModel>> getNewAccessToken(RefreshTokenRequestParams params) = 0;
  virtual Task<Result<LogoutResponseModel>> logout() = 0;
  virtual Task<Result<bool>> clearAccountData() = 0;
  // Local
  virtual Task<Result<std::string>> getAccessToken() = 0;
  virtual Task<Result<std::string>> getRefreshToken() = 0;
  virtual Task<Result<bool>> saveAccessToken(std::string token) = 0;
  virtual Task<Result<bool>> saveRefreshToken(std::string token) = 0;
  virtual Task<Result<bool>> clearUserAccessTokens() = 0;
  virtual Task<Result<bool>> userLoggedIn() = 0;
  virtual Task<Result<UserModel>> getUserInformation() = 0;
  virtual Task<Result<bool>> setUserInformation(UserModel user) = 0;
  virtual Task<Result<AppTutorialLastActionModel>> getAppTutorialLastAction() = 0;
  virtual Task<Result<void>> setAppTutorialLastAction(AppTutorialLastActionModel model) = 0;
  virtual Task<Result<TimeFormatEnum>> getUserPreferTimeFormat() = 0;
  virtual Task<Result<void>> setUserPreferTimeFormat(std::string pattern) = 0;
  virtual Task<Result<void>> setUserPreferDateFormat(std::string pattern) = 0;
};

class GlobalRepositoryImpl final : public IGlobalRepository {
 public:
  GlobalRepositoryImpl(std::shared_ptr<IGlobalLocalDataSource> local, std::shared_ptr<IGlobalRemoteDatasource> remote)
      : local_(std::move(local)), remote_(std::move(remote)) {}

  Task<Result<ProfileResponseModel>> getProfileInfo() override;
  Task<Result<UserModel>> updateProfileInfo(ProfileUpdateParams params) override;
  Task<Result<UpdateProfileResponseModel>> updateUserLoginFlow(UpdateUserLoginFlowParams params) override;
  Task<Result<UpdateProfileResponseModel>> updateUserFCMToken(UpdateUserFCMTokenParams params) override;
  Task<Result<SettingsScreenResponseModel>> getGeneralScreenData() override;
  Task<Result<SettingsScreenResponseModel>> updateTheme(UpdateThemeParams params) override;
  Task<Result<void>> updateTimeZone() override;
  Task<Result<SettingsScreenResponseModel>> getChildSettingData(std::string childId) override;
  Task<Result<AcademicYearListingResponseModel>> getAllAcademicYear() override;
  Task<Result<AcademicYearResponseModel>> getAcademicYear(std::string id) override;
  Task<Result<AcademicYearListingResponseModel>> getChildAcademicYears(std::string childId) override;
  Task<Result<ManageSubjectResponseModel>> getManageSubjectList(std::string childId = {}) override;
  Task<Result<ActivitiesModel>> getActivitiesTasksList(GetActivitiesTasksListParams params) override;
  Task<Result<ActivitiesModel>> globalSearch(GlobalSearchAPIParams params) override;
  Task<Result<ICalUrlListResponseModel>> getICalUrls() override;
  Task<Result<ICalAddedModelResponse>> setICalUrl(ICalApiParams params) override;
  Task<Result<bool>> updateICal(UpdateICalApiParams params) override;
  Task<Result<bool>> deleteICal(std::string id) override;
  Task<Result<ICalDataResponseModel>> getICalData(GetICalDataParams params) override;
  Task<Result<std::string>> uploadPicture(UploadPictureParams params) override;
  Task<Result<UploadScheduleApiResponse>> extractScheduleFromPicture(UploadPictureParams params) override;
  Task<Result<std::vector<ExtractedScheduleEntry>>> extractScheduleFromPictureV2(std::string filePath) override;
  Task<Result<void>> buildMyWeek(std::vector<ExtractedScheduleEntry> entries) override;
  Task<Result<std::string>> exportPDF(ExportPDFParams params) override;
  Task<Result<AuthResponseModel>> verifyEmailToken(VerifyEmailParams params) override;
  Task<Result<AuthResponseModel>> changeEmailVerifyOtp(VerifyEmailParams params) override;
  Task<Result<ResendEmailResponseModel>> sendVerificationEmailAgain(std::string email) override;
  Task<Result<RefreshTokenResponseModel>> getNewAccessToken(RefreshTokenRequestParams params) override;
  Task<Result<LogoutResponseModel>> logout() override;
  Task<Result<bool>> clearAccountData() override;
  Task<Result<std::string>> getAccessToken() override;
  Task<Result<std::string>> getRefreshToken() override;
  Task<Result<bool>> saveAccessToken(std::string token) override;
  Task<Result<bool>> saveRefreshToken(std::string token) override;
  Task<Result<bool>> clearUserAccessTokens() override;
  Task<Result<bool>> userLoggedIn() override;
  Task<Result<UserModel>> getUserInformation() override;
  Task<Result<bool>> setUserInformation(UserModel user) override;
  Task<Result<AppTutorialLastActionModel>> getAppTutorialLastAction() override;
  Task<Result<void>> setAppTutorialLastAction(AppTutorialLastActionModel model) override;
  Task<Result<TimeFormatEnum>> getUserPreferTimeFormat() override;
  Task<Result<void>> setUserPreferTimeFormat(std::string pattern) override;
  Task<Result<void>> setUserPreferDateFormat(std::string pattern) override;

 private:
  std::shared_ptr<IGlobalLocalDataSource> local_;
  std::shared_ptr<IGlobalRemoteDatasource> remote_;
};

}  // namespace plannora
