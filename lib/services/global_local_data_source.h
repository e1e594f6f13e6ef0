#pragma once
// IGlobalLocalDataSource / GlobalLocalDataSourceImpl: the global operations that read and write
// the device (tokens, the cached user, the tutorial step, the date and time patterns), over the
// preference service. Store failures are thrown; the repository turns them into CacheFailure.
//
// Lifetime: app-wide (the background context builds its own). Threading: the loop.
#include <memory>
#include <string>

#include "lib/model/records/app_tutorial_model.h"
#include "lib/model/records/user_model.h"
#include "lib/services/shared_preference_service.h"

namespace plannora {

class IGlobalLocalDataSource {
 public:
  virtual ~IGlobalLocalDataSource() = default;
  // The user's token when not empty, else the guest's ("" when neither).
  virtual Task<std::string> getAccessToken() = 0;
  virtual Task<std::string> getRefreshToken() = 0;
  virtual Task<bool> saveAccessToken(std::string token) = 0;
  virtual Task<bool> saveRefreshToken(std::string token) = 0;
  virtual Task<bool> clearUserAccessTokens() = 0;
  virtual Task<bool> userLoggedIn() = 0;
  // The empty record when nothing is stored.
  virtual Task<UserModel> getUserInformation() = 0;
  virtual Task<bool> setUserInformation(UserModel user) = 0;
  virtual Task<AppTutorialLastActionModel> getAppTutorialLastAction() = 0;
  virtual Task<void> setAppTutorialLastAction(AppTutorialLastActionModel model) = 0;
  virtual Task<TimeFormatEnum> getUserPreferTimeFormat() = 0;
  virtual Task<void> setUserPreferTimeFormat(std::string pattern) = 0;
  virtual Task<DateFormatEnum> getUserPreferDateFormat() = 0;
  virtual Task<void> setUserPreferDateFormat(std::string pattern) = 0;
};

class GlobalLocalDataSourceImpl final : public IGlobalLocalDataSource {
 public:
  explicit GlobalLocalDataSourceImpl(std::shared_ptr<ISharedPreferenceService> preferences)
      : preferences_(std::move(preferences)) {}

  Task<std::string> getAccessToken() override;
  Task<std::string> getRefreshToken() override;
  Task<bool> saveAccessToken(std::string token) override;
  Task<bool> saveRefreshToken(std::string token) override;
  Task<bool> clearUserAccessTokens() override;
  Task<bool> userLoggedIn() override;
  Task<UserModel> getUserInformation() override;
  Task<bool> setUserInformation(UserModel user) override;
  Task<AppTutorialLastActionModel> getAppTutorialLastAction() override;
  Task<void> setAppTutorialLastAction(AppTutorialLastActionModel model) override;
  Task<TimeFormatEnum> getUserPreferTimeFormat() override;
  Task<void> setUserPreferTimeFormat(std::string pattern) override;
  Task<DateFormatEnum> getUserPreferDateFormat() override;
  Task<void> setUserPreferDateFormat(std::string pattern) override;

 private:
  std::shared_ptr<ISharedPreferenceService> preferences_;
};

}  // namespace plannora
