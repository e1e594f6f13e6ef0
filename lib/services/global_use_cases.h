/*
 * Builds use-case classes at compile time from pointers to member functions of the repository
 * interface. RepositoryOperation takes a pointer's signature apart into result and parameter
 * types, RepositoryUseCase implements IUseCase with those types, and each alias picks an
 * operation, so a changed signature reaches the use case without an edit here. The pointer is
 * itself the template argument, so two operations with equal signatures still give two distinct
 * types. GetSubjectListUseCase is written out by hand because it offers a call without parameters
 * over an operation that takes one.
 */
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

// The result and parameter types of a repository operation (NoParams for none).
template <class Operation>
struct RepositoryOperation;
// Matches operations without parameters. The primary template is only declared, so an operation
// that fits neither specialization, such as a const member or one with two parameters, is a
// compile error where its alias is used.
template <class R>
struct RepositoryOperation<Task<Result<R>> (IGlobalRepository::*)()> {
  using Type = R;
  using Params = NoParams;
};
// P is taken exactly as the operation declares it, including a reference, and becomes the
// parameter type of call(). An operation that needs several values therefore has to take them as
// one struct.
template <class R, class P>
struct RepositoryOperation<Task<Result<R>> (IGlobalRepository::*)(P)> {
  using Type = R;
  using Params = P;
};

// A use case whose call() hands its parameters (nothing for NoParams) to one repository
// operation and returns that operation's Result unchanged; its types are the operation's.
template <auto Operation, class Traits = RepositoryOperation<decltype(Operation)>>
class RepositoryUseCase final : public IUseCase<typename Traits::Type, typename Traits::Params> {
 public:
  using Type = typename Traits::Type;
  using Params = typename Traits::Params;

  // The pointer must not be null: it is not checked here, and call() dereferences it.
  explicit RepositoryUseCase(std::shared_ptr<IGlobalRepository> repository) : repository_(std::move(repository)) {}

  // A coroutine: params is held by value in its frame, but the use case itself is reached through
  // this. The object therefore has to stay alive until the returned task has finished.
  Task<Result<Type>> call(Params params) override {
    // This has to be decided at compile time. With a plain if both branches would be compiled, and
    // passing an argument to an operation that takes none, or none to one that needs it, would not
    // build.
    if constexpr (std::is_same_v<Params, NoParams>) {
      // The outer parentheses are required because a call binds tighter than .* does. The
      // interface's operations are virtual, so calling through the member pointer still reaches
      // the override of the actual repository.
      co_return co_await ((*repository_).*Operation)();
    } else {
      // Passed as an lvalue: an operation that takes its parameter by value gets a copy, and one
      // that takes a reference refers to the object in this frame, which lives until the await is
      // over.
      co_return co_await ((*repository_).*Operation)(params);
    }
  }

 private:
  // Shared ownership keeps the repository alive for as long as any use case holds it.
  std::shared_ptr<IGlobalRepository> repository_;
};

using ProfileInfoUseCase = RepositoryUseCase<&IGlobalRepository::getProfileInfo>;
using ProfileInfoUpdateUseCase = RepositoryUseCase<&IGlobalRepository::updateProfileInfo>;
using UpdateUserLoginFlow = RepositoryUseCase<&IGlobalRepository::updateUserLoginFlow>;
using UpdateUserFCMTokenUseCase = RepositoryUseCase<&IGlobalRepository::updateUserFCMToken>;
using GetUserSettingsDataUseCase = RepositoryUseCase<&IGlobalRepository::getGeneralScreenData>;
using UpdateThemeUsecase = RepositoryUseCase<&IGlobalRepository::updateTheme>;
using SetTimezoneUseCase = RepositoryUseCase<&IGlobalRepository::updateTimeZone>;
using GetChildSettingDataUseCase = RepositoryUseCase<&IGlobalRepository::getChildSettingData>;
using GetAllAcademicYearUseCase = RepositoryUseCase<&IGlobalRepository::getAllAcademicYear>;
using GetAcademicYearUseCase = RepositoryUseCase<&IGlobalRepository::getAcademicYear>;
using GetChildAcademicYearsUseCase = RepositoryUseCase<&IGlobalRepository::getChildAcademicYears>;
// The user's own subjects: the list operation with no child id.
class GetSubjectListUseCase final : public IUseCase<ManageSubjectResponseModel, NoParams> {
 public:
  // As above, the repository must not be null.
  explicit GetSubjectListUseCase(std::shared_ptr<IGlobalRepository> repository) : repository_(std::move(repository)) {}
  // The parameter carries nothing and stays unnamed. GetChildSubjectListUseCase below wraps the
  // same operation but passes the caller's id on, so an empty id given there asks for the same
  // list as this class does.
  Task<Result<ManageSubjectResponseModel>> call(NoParams) override {
    std::string ownList;  // an empty child id asks for the student's own subjects
    // ownList lives in the coroutine frame, so it remains valid during the await even if the
    // operation takes a reference.
    co_return co_await repository_->getManageSubjectList(std::move(ownList));
  }

 private:
  std::shared_ptr<IGlobalRepository> repository_;
};
using GetChildSubjectListUseCase = RepositoryUseCase<&IGlobalRepository::getManageSubjectList>;
using GetTasksActivitiesListUseCase = RepositoryUseCase<&IGlobalRepository::getActivitiesTasksList>;
using GlobalSearchUseCase = RepositoryUseCase<&IGlobalRepository::globalSearch>;
using GetIcalUrlsUsecase = RepositoryUseCase<&IGlobalRepository::getICalUrls>;
using SetIcalUrlUseCase = RepositoryUseCase<&IGlobalRepository::setICalUrl>;
using UpdateIcalUseCase = RepositoryUseCase<&IGlobalRepository::updateICal>;
using DeleteIcalUseCase = RepositoryUseCase<&IGlobalRepository::deleteICal>;
using GetIcalDataUsecase = RepositoryUseCase<&IGlobalRepository::getICalData>;
using UploadPictureUsecase = RepositoryUseCase<&IGlobalRepository::uploadPicture>;
using ExtractScheduleV2UseCase = RepositoryUseCase<&IGlobalRepository::extractScheduleFromPictureV2>;
using BuildMyWeekUseCase = RepositoryUseCase<&IGlobalRepository::buildMyWeek>;
using ExportPDFUseCase = RepositoryUseCase<&IGlobalRepository::exportPDF>;
using VerifyEmailTokenUsecase = RepositoryUseCase<&IGlobalRepository::verifyEmailToken>;
using ChangeEmailVerifyOtpUseCase = RepositoryUseCase<&IGlobalRepository::changeEmailVerifyOtp>;
using ResendVerificationEmailUseCase = RepositoryUseCase<&IGlobalRepository::sendVerificationEmailAgain>;
using RefreshTokenApiUseCase = RepositoryUseCase<&IGlobalRepository::getNewAccessToken>;
using LogoutUseCase = RepositoryUseCase<&IGlobalRepository::logout>;
using ClearAccountDataUsecase = RepositoryUseCase<&IGlobalRepository::clearAccountData>;
using GetAccessTokenUseCase = RepositoryUseCase<&IGlobalRepository::getAccessToken>;
using GetRefreshTokenUseCase = RepositoryUseCase<&IGlobalRepository::getRefreshToken>;
using SaveAccessToken = RepositoryUseCase<&IGlobalRepository::saveAccessToken>;
using SaveRefreshToken = RepositoryUseCase<&IGlobalRepository::saveRefreshToken>;
using ClearUserAccessTokensUseCase = RepositoryUseCase<&IGlobalRepository::clearUserAccessTokens>;
using UserLoggedInUseCase = RepositoryUseCase<&IGlobalRepository::userLoggedIn>;
using GetLocalUserInfoUseCase = RepositoryUseCase<&IGlobalRepository::getUserInformation>;
using SetUserInfoUseCase = RepositoryUseCase<&IGlobalRepository::setUserInformation>;
using GetAppTutorialUseCase = RepositoryUseCase<&IGlobalRepository::getAppTutorialLastAction>;
using SetAppTutorialUseCase = RepositoryUseCase<&IGlobalRepository::setAppTutorialLastAction>;
using GetUserPreferTimeUseCase = RepositoryUseCase<&IGlobalRepository::getUserPreferTimeFormat>;
using SetUserPreferTimeUseCase = RepositoryUseCase<&IGlobalRepository::setUserPreferTimeFormat>;
using SetUserPreferDateUseCase = RepositoryUseCase<&IGlobalRepository::setUserPreferDateFormat>;

}  // namespace plannora
