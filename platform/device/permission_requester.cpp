/*
 * Names the permission enums as text and plays the system's permission dialog from two tables.
 * request() reads the current status, takes the scripted answer if asking is still possible, and
 * stores it where status() will find it.
 */
#include "platform/device/permission_requester.h"

namespace plannora {

std::string_view toString(AppPermission permission) {
  switch (permission) {
    case AppPermission::notification: return "notification";
    case AppPermission::camera: return "camera";
    case AppPermission::photos: return "photos";
    case AppPermission::microphone: return "microphone";
    case AppPermission::speech: return "speech";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new one is not handled.
  return "unknown";
}

std::string_view toString(PermissionStatus status) {
  switch (status) {
    case PermissionStatus::granted: return "granted";
    case PermissionStatus::denied: return "denied";
    case PermissionStatus::permanentlyDenied: return "permanentlyDenied";
    case PermissionStatus::restricted: return "restricted";
    case PermissionStatus::limited: return "limited";
  }
  return "unknown";
}

Task<PermissionStatus> HeadlessPermissionRequester::status(AppPermission permission) {
  auto it = statuses_.find(permission);
  co_return it == statuses_.end() ? PermissionStatus::denied : it->second;
}

Task<PermissionStatus> HeadlessPermissionRequester::request(AppPermission permission) {
  // Recorded before the early return, so a request that shows no dialog is listed too.
  requests_.push_back(permission);
  // The contains() check matters: operator[] on a missing key would insert the enum's zero value,
  // which is granted.
  PermissionStatus current = statuses_.contains(permission) ? statuses_[permission] : PermissionStatus::denied;
  // The system asks only while the user has not said "never" (or a policy forbids it).
  if (current == PermissionStatus::permanentlyDenied || current == PermissionStatus::restricted) co_return current;
  auto answer = answers_.find(permission);
  PermissionStatus result = answer == answers_.end() ? PermissionStatus::granted : answer->second;
  statuses_[permission] = result;
  co_return result;
}

Task<bool> HeadlessPermissionRequester::openAppSettings() {
  ++settingsOpened_;
  co_return true;
}

}  // namespace plannora
