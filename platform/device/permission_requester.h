#pragma once
// PermissionRequester: the phone's run-time permissions (notifications, camera, photos,
// microphone, speech recognition): read a permission's status, ask the user for it (the
// system dialog), or open the app's page in the system settings (the only way back from a
// permanently denied permission).
//
// HeadlessPermissionRequester answers from a table set by the test: every permission starts
// `denied` (not asked yet) and a request answers what willAnswer() scripted for it (granted
// when nothing is scripted), which then becomes its status. It records every request.
//
// Lifetime: one per process, registered in the service locator at start-up.
// Threading: UI loop only.
//
//   if (co_await permissions.status(AppPermission::notification) == PermissionStatus::denied)
//     granted = co_await permissions.request(AppPermission::notification) == PermissionStatus::granted;
#include <map>
#include <string_view>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

enum class AppPermission { notification, camera, photos, microphone, speech };
enum class PermissionStatus { granted, denied, permanentlyDenied, restricted, limited };

std::string_view toString(AppPermission permission);
std::string_view toString(PermissionStatus status);

class PermissionRequester {
 public:
  virtual ~PermissionRequester() = default;
  virtual Task<PermissionStatus> status(AppPermission permission) = 0;
  // Asks the user (when the platform still may) and answers the status that follows.
  virtual Task<PermissionStatus> request(AppPermission permission) = 0;
  // Opens the app's page in the system settings; false when it cannot.
  virtual Task<bool> openAppSettings() = 0;
};

class HeadlessPermissionRequester final : public PermissionRequester {
 public:
  Task<PermissionStatus> status(AppPermission permission) override;
  Task<PermissionStatus> request(AppPermission permission) override;
  Task<bool> openAppSettings() override;

  void setStatus(AppPermission permission, PermissionStatus status) { statuses_[permission] = status; }
  // What the user answers to the next request of `permission`.
  void willAnswer(AppPermission permission, PermissionStatus answer) { answers_[permission] = answer; }

  const std::vector<AppPermission>& requests() const { return requests_; }
  int settingsOpened() const { return settingsOpened_; }

 private:
  std::map<AppPermission, PermissionStatus> statuses_;
  std::map<AppPermission, PermissionStatus> answers_;
  std::vector<AppPermission> requests_;
  int settingsOpened_ = 0;
};

}  // namespace plannora
