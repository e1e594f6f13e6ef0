#pragma once
// ParentHomeCubit: the parent portal's tab host controller. It loads the parent's profile (and
// with it the follow-up badge), records the selected tab, sets up push notifications for the
// parent (token upload, family-connect pushes, taps) and routes taps on family-connect pushes.
//
// Lifecycle:
//   create()        listens to RefreshProfileNotifier and FollowUpBadgeNotifier, loads the
//                   profile, logs "parent_portal_entered"
//   getUserProfileData()  the profile (the empty one on failure) is stored, handed to the
//                   feedback tool, sets FollowUpBadgeNotifier from "followup_badge_count" and is
//                   emitted
//   onTabChangeListener(i)  logs "parent_tab_switched" and emits the index
//   askForNotificationPermission()  permanently denied: nothing; denied: ask, set up when
//                   granted; any other status: set up at once
//   close()         stops listening; a profile or token answer after it changes nothing
//
// Lifetime: registered by the portal's shell scope while the parent shell is shown.
// Threading: UI loop only.
//
//   auto cubit = ParentHomeCubit::create({.profileInfo = ..., .followUpBadge = ..., ...});
//   cubit->onTabChangeListener(2);
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "lib/design/widgets/tab_bar/custom_style16_bottom_nav_bar.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/user_model.h"
#include "lib/services/global_params.h"
#include "platform/core/cubit.h"
#include "platform/device/permission_requester.h"

namespace plannora {

class FirebaseNotificationManagerV2;
class IAnalyticsService;
struct CustomNotificationModel;

struct ParentHomeState {
  int selectedTabIndex = 0;
  ProfileData profileData = ProfileData::empty;
  int followUpBadgeCount = 0;

  struct Changes {
    std::optional<int> selectedTabIndex;
    std::optional<ProfileData> profileData;
    std::optional<int> followUpBadgeCount;
  };
  ParentHomeState copyWith(const Changes& c) const;
  bool operator==(const ParentHomeState&) const = default;
};

// The portal's four bottom-bar items; the follow-ups item carries `followUpBadgeCount`.
std::vector<CustomNavBarModel> parentNavbarItems(int followUpBadgeCount);

// Where a tap on a push message leads: a location that replaces the current one, and its extra.
struct PushTapRoute {
  std::string location;
  std::any extra;
};
// The route of a tapped family-connect push (by its "type"); none for any other push.
std::optional<PushTapRoute> parentPushTapRoute(const boost::json::object& data);

class ParentHomeCubit final : public Cubit<ParentHomeState> {
 public:
  struct Deps {
    std::shared_ptr<IAnalyticsService> analytics;  // none: events are not reported
    std::shared_ptr<IUseCase<ProfileResponseModel, NoParams>> profileInfo;  // none: the empty profile
    std::shared_ptr<IUseCase<bool, UserModel>> setUserInfo;  // none: the user is not stored
    // The feedback tool's identity (update an identified user, else identify); none: skipped.
    std::function<Task<void>(UserModel)> identifyFeedbackUser;
    std::shared_ptr<FirebaseNotificationManagerV2> push;
    std::shared_ptr<PermissionRequester> permissions;
    std::shared_ptr<IUseCase<UpdateProfileResponseModel, UpdateUserFCMTokenParams>> updateFcmToken;
    std::shared_ptr<RefreshProfileNotifier> refreshProfile;
    std::shared_ptr<FollowUpBadgeNotifier> followUpBadge;
    std::shared_ptr<ParentConnectPushNotifier> parentConnectPush;
    // Replaces the current location (the router's go); used by push taps.
    std::function<void(const std::string& location, std::any extra)> go;
  };

  static std::shared_ptr<ParentHomeCubit> create(Deps deps);
  explicit ParentHomeCubit(Deps deps);

  void getUserProfileData();
  void onTabChangeListener(int index);
  void askForNotificationPermission();
  // The four bottom-bar items; the follow-ups item carries the state's badge count.
  std::vector<CustomNavBarModel> navbarItems() const;
  void close() override;

 private:
  Task<void> loadProfile();
  Task<void> askPermission();
  void setUpNotifications();
  Task<void> sendToken(std::string token);
  void onNotificationTap(const CustomNotificationModel& tapped);
  void logEvent(const std::string& name, const boost::json::object& parameters = {});

  Deps deps_;
  std::optional<ListenerId> refreshListener_;
  std::optional<ListenerId> badgeListener_;
};

}  // namespace plannora
