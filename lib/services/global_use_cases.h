#pragma once
// The global use cases: one named use case per operation, each forwarding to the one repository
// operation of the same meaning and returning its Result unchanged.
//
// Lifetime: app-wide singletons or per-screen scopes (the registration decides).
// Threading: the loop.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "lib/model/core/use_case.h"
#include "lib/services/global_repository.h"

namespace plannora {

// A use case whose call() hands its parameters (nothing for NoParams) to one repository
// operation and returns that operation's Result unchanged.
template <class Type, class Params, auto Operation>
class RepositoryUseCase final : public IUseCase<Type, Params> {
 public:
  explicit RepositoryUseCase(std::shared_ptr<IGlobalRepository> repository) : repository_(std::move(repository)) {}

  Task<Result<Type>> call(const Params& params) override {
    if constexpr (std::is_same_v<Params, NoParams>) {
      co_return co_await ((*repository_).*Operation)();
    } else {
      co_return co_await ((*repository_).*Operation)(params);
    }
  }

 private:
  std::shared_ptr<IGlobalRepository> repository_;
};

using ProfileInfoUseCase = RepositoryUseCase<ProfileResponseModel, NoParams, &IGlobalRepository::getProfileInfo>;
using ProfileInfoUpdateUseCase = RepositoryUseCase<UserModel, ProfileUpdateParams, &IGlobalRepository::updateProfileInfo>;
using UpdateUserLoginFlow = RepositoryUseCase<UpdateProfileResponseModel, UpdateUserLoginFlowParams, &IGlobalRepository::updateUserLoginFlow>;
using UpdateUserFCMTokenUseCase = RepositoryUseCase<UpdateProfileResponseModel, UpdateUserFCMTokenParams, &IGlobalRepository::updateUserFCMToken>;
using GetUserSettingsDataUseCase = RepositoryUseCase<SettingsScreenResponseModel, NoParams, &IGlobalRepository::getGeneralScreenData>;
using UpdateThemeUsecase = RepositoryUseCase<SettingsScreenResponseModel, UpdateThemeParams, &IGlobalRepository::updateTheme>;
using SetTimezoneUseCase = RepositoryUseCase<void, NoParams, &IGlobalRepository::updateTimeZone>;
using GetChildSettingDataUseCase = RepositoryUseCase<SettingsScreenResponseModel, std::string, &IGlobalRepository::getChildSettingData>;
using GetAllAcademicYearUseCase = RepositoryUseCase<AcademicYearListingResponseModel, NoParams, &IGlobalRepository::getAllAcademicYear>;
using GetAcademicYearUseCase = RepositoryUseCase<AcademicYearResponseModel, std::string, &IGlobalRepository::getAcademicYear>;
using GetChildAcademicYearsUseCase = RepositoryUseCase<AcademicYearListingResponseModel, std::string, &IGlobalRepository::getChildAcademicYears>;
// The user's own subjects: the list operation with no child id.
class GetSubjectListUseCase final : public IUseCase<ManageSubjectResponseModel, NoParams> {
 public:
  explicit GetSubjectListUseCase(std::shared_ptr<IGlobalRepository> repository) : repository_(std::move(repository)) {}
  Task<Result<ManageSubjectResponseModel>> call(const NoParams&) override {
    co_return co_await repository_->getManageSubjectList();
  }

 private:
  std::shared_ptr<IGlobalRepository> repository_;
};
using GetChildSubjectListUseCase = RepositoryUseCase<ManageSubjectResponseModel, std::string, &IGlobalRepository::getManageSubjectList>;
using GetTasksActivitiesListUseCase = RepositoryUseCase<ActivitiesModel, GetActivitiesTasksListParams, &IGlobalRepository::getActivitiesTasksList>;
using GlobalSearchUseCase = RepositoryUseCase<ActivitiesModel, GlobalSearchAPIParams, &IGlobalRepository::globalSearch>;
using GetIcalUrlsUsecase = RepositoryUseCase<ICalUrlListResponseModel, NoParams, &IGlobalRepository::getICalUrls>;
using SetIcalUrlUseCase = RepositoryUseCase<ICalAddedModelResponse, ICalApiParams, &IGlobalRepository::setICalUrl>;
using UpdateIcalUseCase = RepositoryUseCase<bool, UpdateICalApiParams, &IGlobalRepository::updateICal>;
using DeleteIcalUseCase = RepositoryUseCase<bool, std::string, &IGlobalRepository::deleteICal>;
using GetIcalDataUsecase = RepositoryUseCase<ICalDataResponseModel, GetICalDataParams, &IGlobalRepository::getICalData>;
using UploadPictureUsecase = RepositoryUseCase<std::string, UploadPictureParams, &IGlobalRepository::uploadPicture>;
using ExtractScheduleV2UseCase = RepositoryUseCase<std::vector<ExtractedScheduleEntry>, std::string, &IGlobalRepository::extractScheduleFromPictureV2>;
using BuildMyWeekUseCase = RepositoryUseCase<void, std::vector<ExtractedScheduleEntry>, &IGlobalRepository::buildMyWeek>;
using ExportPDFUseCase = RepositoryUseCase<std::string, ExportPDFParams, &IGlobalRepository::exportPDF>;
using VerifyEmailTokenUsecase = RepositoryUseCase<AuthResponseModel, VerifyEmailParams, &IGlobalRepository::verifyEmailToken>;
using ChangeEmailVerifyOtpUseCase = RepositoryUseCase<AuthResponseModel, VerifyEmailParams, &IGlobalRepository::changeEmailVerifyOtp>;
using ResendVerificationEmailUseCase = RepositoryUseCase<ResendEmailResponseModel, std::string, &IGlobalRepository::sendVerificationEmailAgain>;
using RefreshTokenApiUseCase = RepositoryUseCase<RefreshTokenResponseModel, RefreshTokenRequestParams, &IGlobalRepository::getNewAccessToken>;
using LogoutUseCase = RepositoryUseCase<LogoutResponseModel, NoParams, &IGlobalRepository::logout>;
using ClearAccountDataUsecase = RepositoryUseCase<bool, NoParams, &IGlobalRepository::clearAccountData>;
using GetAccessTokenUseCase = RepositoryUseCase<std::string, NoParams, &IGlobalRepository::getAccessToken>;
using GetRefreshTokenUseCase = RepositoryUseCase<std::string, NoParams, &IGlobalRepository::getRefreshToken>;
using SaveAccessToken = RepositoryUseCase<bool, std::string, &IGlobalRepository::saveAccessToken>;
using SaveRefreshToken = RepositoryUseCase<bool, std::string, &IGlobalRepository::saveRefreshToken>;
using ClearUserAccessTokensUseCase = RepositoryUseCase<bool, NoParams, &IGlobalRepository::clearUserAccessTokens>;
using UserLoggedInUseCase = RepositoryUseCase<bool, NoParams, &IGlobalRepository::userLoggedIn>;
using GetLocalUserInfoUseCase = RepositoryUseCase<UserModel, NoParams, &IGlobalRepository::getUserInformation>;
using SetUserInfoUseCase = RepositoryUseCase<bool, UserModel, &IGlobalRepository::setUserInformation>;
using GetAppTutorialUseCase = RepositoryUseCase<AppTutorialLastActionModel, NoParams, &IGlobalRepository::getAppTutorialLastAction>;
using SetAppTutorialUseCase = RepositoryUseCase<void, AppTutorialLastActionModel, &IGlobalRepository::setAppTutorialLastAction>;
using GetUserPreferTimeUseCase = RepositoryUseCase<TimeFormatEnum, NoParams, &IGlobalRepository::getUserPreferTimeFormat>;
using SetUserPreferTimeUseCase = RepositoryUseCase<void, std::string, &IGlobalRepository::setUserPreferTimeFormat>;
using SetUserPreferDateUseCase = RepositoryUseCase<void, std::string, &IGlobalRepository::setUserPreferDateFormat>;

}  // namespace plannora
