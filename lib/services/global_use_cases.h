#pragma once
// The global use cases: one class per operation, each forwarding to the one repository
// operation of the same meaning and returning its Result unchanged.
//
// Lifetime: app-wide singletons or per-screen scopes (the registration decides).
// Threading: the loop.
#include <memory>
#include <string>
#include <vector>

#include "lib/model/use_case.h"
#include "lib/services/global_repository.h"

namespace plannora {

// Holds the repository for the use cases below.
class GlobalUseCaseBase {
 public:
  explicit GlobalUseCaseBase(std::shared_ptr<IGlobalRepository> repository) : repository_(std::move(repository)) {}

 protected:
  std::shared_ptr<IGlobalRepository> repository_;
};

class ProfileInfoUseCase final : public IUseCase<ProfileResponseModel, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<ProfileResponseModel>> call(const NoParams&) override { co_return co_await repository_->getProfileInfo(); }
};
class ProfileInfoUpdateUseCase final : public IUseCase<UserModel, ProfileUpdateParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<UserModel>> call(const ProfileUpdateParams& params) override { co_return co_await repository_->updateProfileInfo(params); }
};
class UpdateUserLoginFlow final : public IUseCase<UpdateProfileResponseModel, UpdateUserLoginFlowParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<UpdateProfileResponseModel>> call(const UpdateUserLoginFlowParams& params) override { co_return co_await repository_->updateUserLoginFlow(params); }
};
class UpdateUserFCMTokenUseCase final : public IUseCase<UpdateProfileResponseModel, UpdateUserFCMTokenParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<UpdateProfileResponseModel>> call(const UpdateUserFCMTokenParams& params) override { co_return co_await repository_->updateUserFCMToken(params); }
};
class GetUserSettingsDataUseCase final : public IUseCase<SettingsScreenResponseModel, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<SettingsScreenResponseModel>> call(const NoParams&) override { co_return co_await repository_->getGeneralScreenData(); }
};
class UpdateThemeUsecase final : public IUseCase<SettingsScreenResponseModel, UpdateThemeParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<SettingsScreenResponseModel>> call(const UpdateThemeParams& params) override { co_return co_await repository_->updateTheme(params); }
};
class SetTimezoneUseCase final : public IUseCase<void, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<void>> call(const NoParams&) override { co_return co_await repository_->updateTimeZone(); }
};
class GetChildSettingDataUseCase final : public IUseCase<SettingsScreenResponseModel, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<SettingsScreenResponseModel>> call(const std::string& params) override { co_return co_await repository_->getChildSettingData(params); }
};
class GetAllAcademicYearUseCase final : public IUseCase<AcademicYearListingResponseModel, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<AcademicYearListingResponseModel>> call(const NoParams&) override { co_return co_await repository_->getAllAcademicYear(); }
};
class GetAcademicYearUseCase final : public IUseCase<AcademicYearResponseModel, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<AcademicYearResponseModel>> call(const std::string& params) override { co_return co_await repository_->getAcademicYear(params); }
};
class GetChildAcademicYearsUseCase final : public IUseCase<AcademicYearListingResponseModel, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<AcademicYearListingResponseModel>> call(const std::string& params) override { co_return co_await repository_->getChildAcademicYears(params); }
};
class GetSubjectListUseCase final : public IUseCase<ManageSubjectResponseModel, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<ManageSubjectResponseModel>> call(const NoParams&) override { co_return co_await repository_->getManageSubjectList(); }
};
class GetChildSubjectListUseCase final : public IUseCase<ManageSubjectResponseModel, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<ManageSubjectResponseModel>> call(const std::string& params) override { co_return co_await repository_->getManageSubjectList(params); }
};
class GetTasksActivitiesListUseCase final : public IUseCase<ActivitiesModel, GetActivitiesTasksListParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<ActivitiesModel>> call(const GetActivitiesTasksListParams& params) override { co_return co_await repository_->getActivitiesTasksList(params); }
};
class GlobalSearchUseCase final : public IUseCase<ActivitiesModel, GlobalSearchAPIParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<ActivitiesModel>> call(const GlobalSearchAPIParams& params) override { co_return co_await repository_->globalSearch(params); }
};
class GetIcalUrlsUsecase final : public IUseCase<ICalUrlListResponseModel, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<ICalUrlListResponseModel>> call(const NoParams&) override { co_return co_await repository_->getICalUrls(); }
};
class SetIcalUrlUseCase final : public IUseCase<ICalAddedModelResponse, ICalApiParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<ICalAddedModelResponse>> call(const ICalApiParams& params) override { co_return co_await repository_->setICalUrl(params); }
};
class UpdateIcalUseCase final : public IUseCase<bool, UpdateICalApiParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<bool>> call(const UpdateICalApiParams& params) override { co_return co_await repository_->updateICal(params); }
};
class DeleteIcalUseCase final : public IUseCase<bool, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<bool>> call(const std::string& params) override { co_return co_await repository_->deleteICal(params); }
};
class GetIcalDataUsecase final : public IUseCase<ICalDataResponseModel, GetICalDataParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<ICalDataResponseModel>> call(const GetICalDataParams& params) override { co_return co_await repository_->getICalData(params); }
};
class UploadPictureUsecase final : public IUseCase<std::string, UploadPictureParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<std::string>> call(const UploadPictureParams& params) override { co_return co_await repository_->uploadPicture(params); }
};
class ExtractScheduleV2UseCase final : public IUseCase<std::vector<ExtractedScheduleEntry>, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<std::vector<ExtractedScheduleEntry>>> call(const std::string& params) override { co_return co_await repository_->extractScheduleFromPictureV2(params); }
};
class BuildMyWeekUseCase final : public IUseCase<void, std::vector<ExtractedScheduleEntry>>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<void>> call(const std::vector<ExtractedScheduleEntry>& params) override { co_return co_await repository_->buildMyWeek(params); }
};
class ExportPDFUseCase final : public IUseCase<std::string, ExportPDFParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<std::string>> call(const ExportPDFParams& params) override { co_return co_await repository_->exportPDF(params); }
};
class VerifyEmailTokenUsecase final : public IUseCase<AuthResponseModel, VerifyEmailParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<AuthResponseModel>> call(const VerifyEmailParams& params) override { co_return co_await repository_->verifyEmailToken(params); }
};
class ChangeEmailVerifyOtpUseCase final : public IUseCase<AuthResponseModel, VerifyEmailParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<AuthResponseModel>> call(const VerifyEmailParams& params) override { co_return co_await repository_->changeEmailVerifyOtp(params); }
};
class ResendVerificationEmailUseCase final : public IUseCase<ResendEmailResponseModel, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<ResendEmailResponseModel>> call(const std::string& params) override { co_return co_await repository_->sendVerificationEmailAgain(params); }
};
class RefreshTokenApiUseCase final : public IUseCase<RefreshTokenResponseModel, RefreshTokenRequestParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<RefreshTokenResponseModel>> call(const RefreshTokenRequestParams& params) override { co_return co_await repository_->getNewAccessToken(params); }
};
class LogoutUseCase final : public IUseCase<LogoutResponseModel, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<LogoutResponseModel>> call(const NoParams&) override { co_return co_await repository_->logout(); }
};
class ClearAccountDataUsecase final : public IUseCase<bool, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<bool>> call(const NoParams&) override { co_return co_await repository_->clearAccountData(); }
};
class GetAccessTokenUseCase final : public IUseCase<std::string, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<std::string>> call(const NoParams&) override { co_return co_await repository_->getAccessToken(); }
};
class GetRefreshTokenUseCase final : public IUseCase<std::string, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<std::string>> call(const NoParams&) override { co_return co_await repository_->getRefreshToken(); }
};
class SaveAccessToken final : public IUseCase<bool, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<bool>> call(const std::string& params) override { co_return co_await repository_->saveAccessToken(params); }
};
class SaveRefreshToken final : public IUseCase<bool, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<bool>> call(const std::string& params) override { co_return co_await repository_->saveRefreshToken(params); }
};
class ClearUserAccessTokensUseCase final : public IUseCase<bool, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<bool>> call(const NoParams&) override { co_return co_await repository_->clearUserAccessTokens(); }
};
class UserLoggedInUseCase final : public IUseCase<bool, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<bool>> call(const NoParams&) override { co_return co_await repository_->userLoggedIn(); }
};
class GetLocalUserInfoUseCase final : public IUseCase<UserModel, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<UserModel>> call(const NoParams&) override { co_return co_await repository_->getUserInformation(); }
};
class SetUserInfoUseCase final : public IUseCase<bool, UserModel>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<bool>> call(const UserModel& params) override { co_return co_await repository_->setUserInformation(params); }
};
class GetAppTutorialUseCase final : public IUseCase<AppTutorialLastActionModel, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<AppTutorialLastActionModel>> call(const NoParams&) override { co_return co_await repository_->getAppTutorialLastAction(); }
};
class SetAppTutorialUseCase final : public IUseCase<void, AppTutorialLastActionModel>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<void>> call(const AppTutorialLastActionModel& params) override { co_return co_await repository_->setAppTutorialLastAction(params); }
};
class GetUserPreferTimeUseCase final : public IUseCase<TimeFormatEnum, NoParams>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<TimeFormatEnum>> call(const NoParams&) override { co_return co_await repository_->getUserPreferTimeFormat(); }
};
class SetUserPreferTimeUseCase final : public IUseCase<void, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<void>> call(const std::string& params) override { co_return co_await repository_->setUserPreferTimeFormat(params); }
};
class SetUserPreferDateUseCase final : public IUseCase<void, std::string>, GlobalUseCaseBase {
 public:
  using GlobalUseCaseBase::GlobalUseCaseBase;
  Task<Result<void>> call(const std::string& params) override { co_return co_await repository_->setUserPreferDateFormat(params); }
};

}  // namespace plannora
