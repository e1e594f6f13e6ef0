#pragma once
// UpdateGate: after every start and every return to the foreground the root widget asks whether
// the installed build is too old. Below the required build ("APPLICATION_FORCE_UPDATE_VERSION_IOS")
// a dialog that cannot be dismissed; otherwise below the recommended build
// ("APPLICATION_SOFT_UPDATE_VERSION_IOS") a dismissible one whose "Later" skips that build.
// A build number that does not read as a number (-1), and limits of 0, never trigger.
// While a dialog is up a second check does nothing, so two checks close together never stack
// two dialogs.
//
// Lifetime: owned by the root widget's state, which runs checkForUpdates() in its own task
// scope. Threading: UI loop only.
//
// Example:
//   launch("update check", gate.checkForUpdates());
#include <functional>
#include <memory>
#include <string>

#include "lib/managers/app_remote_config.h"
#include "lib/services/shared_preference_service.h"
#include "platform/ui/build_context.h"

namespace plannora {

class UpdateGate {
 public:
  struct Deps {
    std::shared_ptr<IAppRemoteConfig> config;
    std::shared_ptr<ISharedPreferenceService> preferences;
    std::string buildNumber;  // the platform's text
    // The root navigator's context while it is mounted; null otherwise.
    std::function<ui::BuildContext*()> rootContext;
    std::function<Task<void>()> openStoreListing;
  };

  explicit UpdateGate(Deps deps) : deps_(std::move(deps)) {}

  Task<void> checkForUpdates();
  // The installed build as an integer; -1 when it is not one.
  std::int64_t installedBuild() const;
  bool isForceUpdateRequired() const;
  bool isSoftUpdateRequired() const;
  bool isDialogShowing() const { return showing_; }

 private:
  Task<void> showForceUpdateDialog(ui::BuildContext& context);
  Task<void> showSoftUpdateDialog(ui::BuildContext& context, std::int64_t recommended);

  Deps deps_;
  bool showing_ = false;
};

}  // namespace plannora
