/*
 * Answers the device-side operations by passing them to the preference service and converting
 * records to and from JSON text. Tokens and the cached user are awaited from the store; the
 * tutorial step and the format patterns are plain calls wrapped in a task. Nothing is cached here,
 * so each read asks the store again, and errors pass through to the caller as exceptions.
 */
#include "lib/services/global_local_data_source.h"

#include <boost/json/parse.hpp>

#include "platform/core/json.h"

namespace plannora {

Task<std::string> GlobalLocalDataSourceImpl::getAccessToken() {
  std::string token = co_await preferences_->getAccessToken();
  if (!token.empty()) co_return token;
  // The guest token is asked for only when the user's is empty, so a signed-in user's token takes
  // precedence.
  co_return co_await preferences_->getGuestAccessToken();
}

Task<std::string> GlobalLocalDataSourceImpl::getRefreshToken() {
  std::string token = co_await preferences_->getRefreshToken();
  if (!token.empty()) co_return token;
  co_return co_await preferences_->getGuestRefreshToken();
}

Task<bool> GlobalLocalDataSourceImpl::saveAccessToken(std::string token) {
  co_await preferences_->setAccessToken(std::move(token));
  // True means only that the store call finished; a failure leaves as an exception, not as false.
  co_return true;
}

Task<bool> GlobalLocalDataSourceImpl::saveRefreshToken(std::string token) {
  co_await preferences_->setRefreshToken(std::move(token));
  co_return true;
}

Task<bool> GlobalLocalDataSourceImpl::clearUserAccessTokens() { co_return co_await preferences_->clear(); }

Task<bool> GlobalLocalDataSourceImpl::userLoggedIn() {
  // Asks for the user's token directly, not through getAccessToken() above, whose guest fallback
  // would make a guest count as logged in.
  co_return !(co_await preferences_->getAccessToken()).empty();
}

Task<UserModel> GlobalLocalDataSourceImpl::getUserInformation() {
  const std::string text = co_await preferences_->getUserInformation();
  // Empty text is not valid JSON and would make parse throw, so it is answered before parsing.
  if (text.empty()) co_return UserModel{};
  co_return UserModel::fromJson(boost::json::parse(text));
}

Task<bool> GlobalLocalDataSourceImpl::setUserInformation(UserModel user) {
  co_await preferences_->setUserInformation(json::encode(user.toJson()));
  co_return true;
}

Task<AppTutorialLastActionModel> GlobalLocalDataSourceImpl::getAppTutorialLastAction() {
  const std::string text = preferences_->getAppTutorial();
  if (text.empty()) co_return AppTutorialLastActionModel{};
  co_return AppTutorialLastActionModel::fromJson(boost::json::parse(text));
}

Task<void> GlobalLocalDataSourceImpl::setAppTutorialLastAction(AppTutorialLastActionModel model) {
  preferences_->setAppTutorial(json::encode(model.toJson()));
  // Nothing is awaited here, so this co_return is what makes the function a coroutine that yields
  // a Task.
  co_return;
}

Task<TimeFormatEnum> GlobalLocalDataSourceImpl::getUserPreferTimeFormat() {
  co_return preferences_->getUserPreferTimeFormat();
}

Task<void> GlobalLocalDataSourceImpl::setUserPreferTimeFormat(std::string pattern) {
  preferences_->setUserPreferTimeFormat(std::move(pattern));
  co_return;
}

Task<DateFormatEnum> GlobalLocalDataSourceImpl::getUserPreferDateFormat() {
  co_return preferences_->getUserPreferDateFormat();
}

Task<void> GlobalLocalDataSourceImpl::setUserPreferDateFormat(std::string pattern) {
  preferences_->setUserPreferDateFormat(std::move(pattern));
  co_return;
}

}  // namespace plannora
