#pragma once
// IGlobalRemoteDatasource / GlobalRemoteDatasourceImpl: the global operations that talk to the
// backend through the HTTP wrapper. A failure of the wrapper comes back unchanged; an answer
// without a body fails with ServerFailure "Something went wrong"; otherwise the result record
// is read from the whole body (the envelope). A body that does not read (wrong JSON kinds)
// throws JsonTypeError, which the repository turns into ServerFailure.
//
// Lifetime: app-wide (the background context builds its own). Threading: the loop.
#include <memory>
#include <string>
#include <vector>

#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/activities_model.h"
#include "lib/model/records/auth_response_model.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/ical_data.h"
#include "lib/model/records/subject_model.h"
#include "lib/model/records/upload_schedule_api_response.h"
#include "lib/model/records/user_model.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/extracted_schedule_entry.h"
#include "lib/services/get_activities_tasks_list_params.h"
#include "lib/services/global_params.h"
#include "lib/services/time_zone_service.h"

namespace plannora {

class IGlobalRemoteDatasource {
 public:
  virtual ~IGlobalRemoteDatasource() = default;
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
  // The student's own list when childId is empty.
  virtual Task<Result<ManageSubjectResponseModel>> getManageSubjectList(std::string childId) = 0;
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
};

class GlobalRemoteDatasourceImpl final : public IGlobalRemoteDatasource {
 public:
  GlobalRemoteDatasourceImpl(std::shared_ptr<IDioWrapper> wrapper, std::shared_ptr<ITimeZoneService> timeZones)
      : wrapper_(std::move(wrapper)), timeZones_(std::move(timeZones)) {}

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
  Task<Result<ManageSubjectResponseModel>> getManageSubjectList(std::string childId) override;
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

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
  std::shared_ptr<ITimeZoneService> timeZones_;
};

}  // namespace plannora
