#pragma once
// ParentOnboardingCubit: the older two-step parent onboarding. It keeps the first-name field in
// step with the profile (UserDataModelNotifier) and saves the typed first name to the profile.
//
// Lifecycle:
//   create()        fills the field from the profile, follows every profile change, logs
//                   "parent_signup_started"; a shared profile with no account yet is fetched
//                   and shared, which fills the field
//   onNextStep() / onPreviousStep()   the step, 1 or 2
//   saveName()      a profile update with the profile's picture and last name and the trimmed
//                   first name; its answer is not looked at
//   close()         stops following the profile; a save in flight is cancelled
//
// Lifetime: registered by ParentOnboardingDependencies while its route is shown.
// Threading: UI loop only.
#include <memory>
#include <optional>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/dependencies.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/user_model.h"
#include "lib/services/global_params.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class IAnalyticsService;

struct ParentOnboardingState {
  int currentStep = 1;
  int totalSteps = 2;
  bool operator==(const ParentOnboardingState&) const = default;
};

class ParentOnboardingCubit final : public Cubit<ParentOnboardingState> {
 public:
  struct Deps {
    std::shared_ptr<UserDataModelNotifier> profile;  // none: the field starts empty
    std::shared_ptr<IUseCase<UserModel, ProfileUpdateParams>> updateProfile;
    // Fetches the profile when the shared one holds no account yet (a parent's app does not
    // load it on its own); none: the field waits for the shared profile.
    std::shared_ptr<IUseCase<ProfileResponseModel, NoParams>> loadProfile;
    std::shared_ptr<IAnalyticsService> analytics;
  };
  static std::shared_ptr<ParentOnboardingCubit> create(Deps deps);
  explicit ParentOnboardingCubit(Deps deps) : Cubit(ParentOnboardingState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController firstNameController;

  void onNextStep();
  void onPreviousStep();
  void saveName();
  void close() override;

 private:
  void fillFromProfile();
  Task<void> fetchProfile();
  Task<void> sendName(ProfileUpdateParams params);
  Deps deps_;
  std::optional<ListenerId> profileListener_;
};

// Registers ParentOnboardingCubit (when absent) and closes and removes it on dispose.
class ParentOnboardingDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool owner_ = false;
  std::shared_ptr<std::weak_ptr<ParentOnboardingCubit>> made_ = std::make_shared<std::weak_ptr<ParentOnboardingCubit>>();
};

}  // namespace plannora
