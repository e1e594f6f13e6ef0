#pragma once
// AppTutorialCubit: the first-run tour of a user who is still in the sign-up flow. It watches
// the signed-in user (a user whose login_flow is false starts the tour), keeps the last tour
// step in the preferences ("__app_tutorial__") and answers which step shows next.
//
// Every query is false once the tour is finished or was never enabled (isLoginFlowEnable).
//
// Lifetime: made by the start-up tree, lives for the process. Threading: UI loop only.
//
// Example:
//   cubit->onInit();
//   if (cubit->isHomeTutorialShow()) showHomeTour();
//   cubit->onUpdateTutorialState(AppTutorialLastActionEnum::homeTutorial, std::nullopt, std::nullopt);
#include <cstdint>
#include <memory>
#include <optional>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/app_tutorial_model.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class TutorialStateEnum { startTutorial, none };

struct AppTutorialState {
  AppTutorialSectionEnum selectedSection = AppTutorialSectionEnum::none;
  AppTutorialLastActionEnum tutorialLastAction = AppTutorialLastActionEnum::none;
  AppTutorialLastActionEnum nextAction = AppTutorialLastActionEnum::none;
  bool isCreateTutorialSkip = false;
  TutorialStateEnum tutorialState = TutorialStateEnum::none;
  bool isLoginFlowEnable = true;

  struct Changes {
    std::optional<AppTutorialSectionEnum> selectedSection;
    std::optional<AppTutorialLastActionEnum> tutorialLastAction;
    std::optional<AppTutorialLastActionEnum> nextAction;
    std::optional<bool> isCreateTutorialSkip;
    std::optional<TutorialStateEnum> tutorialState;
    std::optional<bool> isLoginFlowEnable;
  };
  AppTutorialState copyWith(const Changes& c) const;
  bool operator==(const AppTutorialState&) const = default;
};

class AppTutorialCubit final : public Cubit<AppTutorialState> {
 public:
  AppTutorialCubit(std::shared_ptr<IUseCase<AppTutorialLastActionModel, NoParams>> getAppTutorial,
                   std::shared_ptr<IUseCase<void, AppTutorialLastActionModel>> setAppTutorial,
                   std::shared_ptr<IUseCase<UpdateProfileResponseModel, UpdateUserLoginFlowParams>> updateUserLoginFlow,
                   std::shared_ptr<UserDataModelNotifier> userData);
  ~AppTutorialCubit() override { stopListening(); }

  void onInit();
  // Stores `lastAction` (when given), then emits the three together.
  void onUpdateTutorialState(std::optional<AppTutorialLastActionEnum> lastAction,
                             std::optional<AppTutorialLastActionEnum> nextAction,
                             std::optional<AppTutorialSectionEnum> section);
  void onFinished();

  bool isOnboardingShow() const;
  bool isHomeTutorialShow() const;
  bool isCreateTaskShow() const;
  bool isScanScheduleTutorialShow() const;
  bool isCreateTutorialShow() const;
  bool isGeneralTutorialShow() const;
  bool isGeneralSectionEnable(AppTutorialSectionEnum section) const;

  void close() override;

 private:
  void onUserChanged();
  void stopListening();
  Task<void> readLastAction();
  Task<void> storeThenEmit(AppTutorialLastActionEnum lastAction, std::optional<AppTutorialLastActionEnum> nextAction,
                           std::optional<AppTutorialSectionEnum> section);

  std::shared_ptr<IUseCase<AppTutorialLastActionModel, NoParams>> getAppTutorial_;
  std::shared_ptr<IUseCase<void, AppTutorialLastActionModel>> setAppTutorial_;
  std::shared_ptr<IUseCase<UpdateProfileResponseModel, UpdateUserLoginFlowParams>> updateUserLoginFlow_;
  std::shared_ptr<UserDataModelNotifier> userData_;
  std::optional<ListenerId> listener_;
  // How often the tour was moved on; once it was, a stored step read afterwards is stale.
  std::uint64_t moves_ = 0;
};

}  // namespace plannora
