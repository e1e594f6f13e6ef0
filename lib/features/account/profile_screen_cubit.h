#pragma once
// ProfileScreenCubit: the student's profile: who is signed in with four activity figures, the
// app version, the picture of the current launcher icon, and the sign-out.
//
// Lifecycle:
//   create()                 loads the current launcher icon (a failure keeps the default)
//   onInit()                 fetches the profile (loading until it answers)
//   listenToRefreshProfile() the profile reloads whenever RefreshProfileNotifier turns true (it
//                            is set back to false first); removeRefreshProfileListener() stops
//   logOutUser()             inProgress, then the teardown (AccountTeardown::signOut), then
//                            loggedOut; a failing step never keeps the state in progress
//   close()                  stops listening; work in flight emits nothing
//
// Lifetime: registered by ProfileScreenDependencies while the student shell is open.
// Threading: UI loop only.
//
//   auto cubit = ProfileScreenCubit::create({.profileInfo = ..., .teardown = makeAccountTeardownSteps});
//   cubit->onInit();
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/account/account_teardown.h"
#include "lib/features/account/app_icon_model.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/cubit.h"
#include "platform/device/app_icon_changer.h"

namespace plannora {

enum class LogOutStateEnum { inProgress, loggedOut, none };

struct ProfileScreenState {
  bool loading = true;
  bool hasError = false;
  LogOutStateEnum logOutStateEnum = LogOutStateEnum::none;
  std::string errorMessage;
  std::string appVersion;
  std::string currentAppIconPath = kCustomAppIconAsset;
  ProfileData data = ProfileData::empty;

  struct Changes {
    std::optional<bool> loading;
    std::optional<bool> hasError;
    std::optional<LogOutStateEnum> logOutStateEnum;
    std::optional<std::string> errorMessage;
    std::optional<std::string> appVersion;
    std::optional<std::string> currentAppIconPath;
    std::optional<ProfileData> data;
  };
  ProfileScreenState copyWith(const Changes& c) const;
  bool operator==(const ProfileScreenState&) const = default;
};

class ProfileScreenCubit final : public Cubit<ProfileScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ProfileResponseModel, NoParams>> profileInfo;
    std::shared_ptr<RefreshProfileNotifier> refreshProfile;
    std::shared_ptr<AppIconChanger> appIcons;  // none: the default picture stays
    std::function<std::string()> appVersion;   // Utils.getAppVersion
    std::function<void()> chatWithSupport;
    // Made when the sign-out starts, so it sees the services of that moment.
    std::function<AccountTeardownSteps()> teardown;
  };

  static std::shared_ptr<ProfileScreenCubit> create(Deps deps);
  explicit ProfileScreenCubit(Deps deps) : Cubit(ProfileScreenState{}), deps_(std::move(deps)) {}

  void onInit();
  void getAppVersion();
  void listenToRefreshProfile();
  void removeRefreshProfileListener();
  void chatWithSupport();
  void logOutUser();
  void close() override;

 private:
  Task<void> loadProfile();
  Task<void> loadCurrentIcon();
  Task<void> signOut();

  Deps deps_;
  std::optional<ListenerId> refreshListener_;
};

}  // namespace plannora
