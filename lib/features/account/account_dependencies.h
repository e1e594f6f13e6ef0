#pragma once
// The dependency scopes of the account and settings screens. Each registers its data source,
// repository, use case and state holder when its route is entered (each only when not yet
// registered) and, when the route is left, closes the state holder and removes what it
// registered. makeAccountTeardownSteps() gathers the app's sign-out steps from the locator.
//
//   GoRouteWrapper{.dependencies = std::make_shared<ChangePasswordScreenDependencies>(), .child = ...}
//
// Lifetime: one scope per page. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/features/account/account_teardown.h"
#include "lib/model/core/dependencies.h"

namespace plannora {

// Where "Support" writes to (the phone's mail app opens on a message to it).
inline constexpr const char* kSupportEmailAddress = "support@plannora.app";

// The steps of a sign-out or deletion from the app-wide services (absent ones are skipped).
AccountTeardownSteps makeAccountTeardownSteps();

#define PLANNORA_ACCOUNT_SCOPE(Name)                                           \
  class Name final : public IDependencies {                                    \
   public:                                                                     \
    using IDependencies::dependencies;                                         \
    using IDependencies::dispose;                                              \
    void dependencies(const std::optional<std::string>& tag) override;         \
    void dispose(const std::optional<std::string>& tag) override;              \
  };

// ProfileScreenCubit. The page that registered it removes it; a page that found it registered
// (by the shell, which keeps it while a student is signed in) leaves it.
class ProfileScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool owner_ = false;
};
PLANNORA_ACCOUNT_SCOPE(ProfileEditScreenDependencies)
PLANNORA_ACCOUNT_SCOPE(ChangePasswordScreenDependencies)
// Shared by the change-e-mail screen and its code screen: the page that registered the state
// holder (the first) is the one that removes it.
class ChangeEmailScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool owner_ = false;
};
PLANNORA_ACCOUNT_SCOPE(DeleteAccountScreenDependencies)
PLANNORA_ACCOUNT_SCOPE(ClearAccountDataDependencies)
PLANNORA_ACCOUNT_SCOPE(GlobalSettingsScreenDependencies)
PLANNORA_ACCOUNT_SCOPE(GeneralScreenDependencies)
// Under instance names ending in the tag: "PersonalizeScreenCubit" + tag and so on.
PLANNORA_ACCOUNT_SCOPE(PersonalizeScreenDependencies)
PLANNORA_ACCOUNT_SCOPE(ChangeIconPickerDependencies)

#undef PLANNORA_ACCOUNT_SCOPE

// The instance name of the personalize screen's state holder for a page's tag.
std::string personalizeCubitName(const std::optional<std::string>& tag);

}  // namespace plannora
