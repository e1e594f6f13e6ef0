#pragma once
// The global operations, each declared once. The remote data source, the local data source and
// the repository declare their interface and implementation from these two lists, so a
// signature cannot differ between them. No operation has a default argument: a caller that
// means "the student's own list" passes an empty child id.
//
// A row is X(result, name, (parameters), (arguments to pass on), repository failure):
//   result      what the operation gives; the remote side and the repository answer
//               Task<Result<result>>, the local data source Task<result> (it throws)
//   failure     what the repository turns a thrown error into (ServerFailure or CacheFailure)
//
// Lifetime, threading: see the classes that use the lists (global_remote_datasource.h,
// global_local_data_source.h, global_repository.h).
#include <string>
#include <vector>

#include "lib/model/core/failure.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/activities_model.h"
#include "lib/model/records/app_tutorial_model.h"
#include "lib/model/records/auth_response_model.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/ical_data.h"
#include "lib/model/records/subject_model.h"
#include "lib/model/records/upload_schedule_api_response.h"
#include "lib/model/records/user_model.h"
#include "lib/network/upload_picture_params.h"
#include "lib/services/extracted_schedule_entry.h"
#include "lib/services/get_activities_tasks_list_params.h"
#include "lib/services/global_params.h"
#include "platform/core/task.h"

// The operations that call the backend.
#define PLANNORA_GLOBAL_REMOTE_OPERATIONS(X)                                                                  \
  X(ProfileResponseModel, getProfileInfo, (), (), ServerFailure)                                              \
  X(UserModel, updateProfileInfo, (ProfileUpdateParams params), (std::move(params)), ServerFailure)           \
  X(UpdateProfileResponseModel, updateUserLoginFlow, (UpdateUserLoginFlowParams params), (std::move(params)), \
    ServerFailure)                                                                                            \
  X(UpdateProfileResponseModel, updateUserFCMToken, (UpdateUserFCMTokenParams params), (std::move(params)),   \
    ServerFailure)                                                                                            \
  X(SettingsScreenResponseModel, getGeneralScreenData, (), (), ServerFailure)                                 \
  X(SettingsScreenResponseModel, updateTheme, (UpdateThemeParams params), (std::move(params)), ServerFailure)  \
  X(void, updateTimeZone, (), (), CacheFailure)                                                               \
  X(SettingsScreenResponseModel, getChildSettingData, (std::string childId), (std::move(childId)),            \
    ServerFailure)                                                                                            \
  X(AcademicYearListingResponseModel, getAllAcademicYear, (), (), ServerFailure)                              \
  X(AcademicYearResponseModel, getAcademicYear, (std::string id), (std::move(id)), ServerFailure)             \
  X(AcademicYearListingResponseModel, getChildAcademicYears, (std::string childId), (std::move(childId)),     \
    ServerFailure)                                                                                            \
  /* The student's own list when childId is empty. */                                                         \
  X(ManageSubjectResponseModel, getManageSubjectList, (std::string childId), (std::move(childId)),            \
    ServerFailure)                                                                                            \
  X(ActivitiesModel, getActivitiesTasksList, (GetActivitiesTasksListParams params), (std::move(params)),      \
    ServerFailure)                                                                                            \
  X(ActivitiesModel, globalSearch, (GlobalSearchAPIParams params), (std::move(params)), ServerFailure)        \
  X(ICalUrlListResponseModel, getICalUrls, (), (), ServerFailure)                                             \
  X(ICalAddedModelResponse, setICalUrl, (ICalApiParams params), (std::move(params)), ServerFailure)           \
  X(bool, updateICal, (UpdateICalApiParams params), (std::move(params)), ServerFailure)                       \
  X(bool, deleteICal, (std::string id), (std::move(id)), ServerFailure)                                       \
  X(ICalDataResponseModel, getICalData, (GetICalDataParams params), (std::move(params)), ServerFailure)       \
  X(std::string, uploadPicture, (UploadPictureParams params), (std::move(params)), ServerFailure)             \
  X(UploadScheduleApiResponse, extractScheduleFromPicture, (UploadPictureParams params), (std::move(params)), \
    ServerFailure)                                                                                            \
  X(std::vector<ExtractedScheduleEntry>, extractScheduleFromPictureV2, (std::string filePath),                \
    (std::move(filePath)), ServerFailure)                                                                     \
  X(void, buildMyWeek, (std::vector<ExtractedScheduleEntry> entries), (std::move(entries)), ServerFailure)    \
  X(std::string, exportPDF, (ExportPDFParams params), (std::move(params)), ServerFailure)                     \
  X(AuthResponseModel, verifyEmailToken, (VerifyEmailParams params), (std::move(params)), ServerFailure)      \
  X(AuthResponseModel, changeEmailVerifyOtp, (VerifyEmailParams params), (std::move(params)), ServerFailure)  \
  X(ResendEmailResponseModel, sendVerificationEmailAgain, (std::string email), (std::move(email)),            \
    ServerFailure)                                                                                            \
  X(RefreshTokenResponseModel, getNewAccessToken, (RefreshTokenRequestParams params), (std::move(params)),    \
    CacheFailure)                                                                                             \
  X(LogoutResponseModel, logout, (), (), CacheFailure)                                                        \
  X(bool, clearAccountData, (), (), ServerFailure)

// The operations on the device's stores; every thrown error becomes CacheFailure.
#define PLANNORA_GLOBAL_LOCAL_OPERATIONS(X)                                                                  \
  /* The user's token when not empty, else the guest's ("" when neither). */                                 \
  X(std::string, getAccessToken, (), (), CacheFailure)                                                       \
  X(std::string, getRefreshToken, (), (), CacheFailure)                                                      \
  X(bool, saveAccessToken, (std::string token), (std::move(token)), CacheFailure)                            \
  X(bool, saveRefreshToken, (std::string token), (std::move(token)), CacheFailure)                           \
  X(bool, clearUserAccessTokens, (), (), CacheFailure)                                                       \
  X(bool, userLoggedIn, (), (), CacheFailure)                                                                \
  /* The empty record when nothing is stored. */                                                             \
  X(UserModel, getUserInformation, (), (), CacheFailure)                                                     \
  X(bool, setUserInformation, (UserModel user), (std::move(user)), CacheFailure)                             \
  X(AppTutorialLastActionModel, getAppTutorialLastAction, (), (), CacheFailure)                              \
  X(void, setAppTutorialLastAction, (AppTutorialLastActionModel model), (std::move(model)), CacheFailure)    \
  X(TimeFormatEnum, getUserPreferTimeFormat, (), (), CacheFailure)                                           \
  X(void, setUserPreferTimeFormat, (std::string pattern), (std::move(pattern)), CacheFailure)                \
  X(void, setUserPreferDateFormat, (std::string pattern), (std::move(pattern)), CacheFailure)

// Declarations built from a row, for the interfaces (pure) and their implementations (override).
#define PLANNORA_DECLARE_RESULT_PURE(result, name, parameters, arguments, failure) \
  virtual Task<Result<result>> name parameters = 0;
#define PLANNORA_DECLARE_RESULT_OVERRIDE(result, name, parameters, arguments, failure) \
  Task<Result<result>> name parameters override;
#define PLANNORA_DECLARE_PLAIN_PURE(result, name, parameters, arguments, failure) \
  virtual Task<result> name parameters = 0;
#define PLANNORA_DECLARE_PLAIN_OVERRIDE(result, name, parameters, arguments, failure) \
  Task<result> name parameters override;
