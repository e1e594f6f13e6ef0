/*
 * Runs the parent portal's tab host: services come in through Deps, several of them optional, and
 * results go out as emitted copies of ParentHomeState. create() attaches the notifier listeners
 * and then starts the first profile load; the loaded badge count travels through
 * FollowUpBadgeNotifier and its listener into the state, and the profile is emitted after it. Push
 * taps and tokens arrive through callbacks that look up the current portal in one shared weak
 * pointer, which setUpNotifications() sets before it initializes the push manager. close()
 * detaches the listeners before the base cubit closes.
 */
#include "lib/features/parent/portal/parent_home_cubit.h"

#include "lib/managers/analytics_service.h"
#include "lib/managers/notifications/firebase_notification_manager_v2.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// The portal open now (the latest to set up its notifications), for the push manager's callbacks.
std::weak_ptr<ParentHomeCubit>& parentHomeOpenPortal() {
  // Weak, so this static does not keep a portal alive after its owners let it go; lock() then
  // gives null and the callbacks do nothing.
  static std::weak_ptr<ParentHomeCubit> portal;
  return portal;
}

constexpr const char* kConnectedStudentsRoute = "/parent-portal-profile-screen/parent-portal-connected-students-screen";

// A missing key and a value that is not a string both read as an empty string, so callers need
// only one test.
std::string textAt(const boost::json::object& data, const char* key) {
  const auto it = data.find(key);
  return it != data.end() && it->value().is_string() ? std::string(it->value().as_string()) : std::string();
}

}  // namespace

ParentHomeState ParentHomeState::copyWith(const Changes& c) const {
  // Only an unset optional keeps the old value. A change to 0 is a set one: a badge of 5 with
  // followUpBadgeCount = 0 becomes 0.
  return {c.selectedTabIndex.value_or(selectedTabIndex), c.profileData.value_or(profileData),
          c.followUpBadgeCount.value_or(followUpBadgeCount)};
}

std::optional<PushTapRoute> parentPushTapRoute(const boost::json::object& data) {
  const std::string type = textAt(data, "type");
  if (type == "PARENT_CONNECT_ACCEPTED") return PushTapRoute{.location = kConnectedStudentsRoute, .extra = {}};
  if (type == "PARENT_CONNECT_DECLINED") {
    std::string name = textAt(data, "student_name");
    // Covers a name that is missing, not a string or empty. With no address either, `extra` still
    // holds a std::string, an empty one, unlike the accepted route, whose `extra` holds nothing.
    if (name.empty()) name = textAt(data, "invited_email");
    return PushTapRoute{.location = std::string(kConnectedStudentsRoute) + "/parent-portal-invite-declined-screen",
                        .extra = std::move(name)};
  }
  return std::nullopt;
}

// The base is initialized before deps_, so the badge is read while `deps` is still whole and moved
// from only afterwards. The last known count thus shows until the profile arrives.
ParentHomeCubit::ParentHomeCubit(Deps deps)
    : Cubit(ParentHomeState{.followUpBadgeCount = deps.followUpBadge ? deps.followUpBadge->value() : 0}),
      deps_(std::move(deps)) {}

std::shared_ptr<ParentHomeCubit> ParentHomeCubit::create(Deps deps) {
  auto cubit = std::make_shared<ParentHomeCubit>(std::move(deps));
  ParentHomeCubit* self = cubit.get();
  // The listeners are removed in close(), before the cubit can go.
  if (self->deps_.refreshProfile)
    self->refreshListener_ = self->deps_.refreshProfile->addListener([self] {
      if (!self->deps_.refreshProfile->value()) return;
      // Clearing the flag may run this listener again; the check above ends that second pass
      // without another load.
      self->deps_.refreshProfile->setValue(false);
      self->getUserProfileData();
    });
  if (self->deps_.followUpBadge)
    self->badgeListener_ = self->deps_.followUpBadge->addListener(
        [self] { self->emit(self->state().copyWith({.followUpBadgeCount = self->deps_.followUpBadge->value()})); });
  // Loaded after the listeners are attached, so the badge count that the load sets finds its way
  // into the state.
  cubit->getUserProfileData();
  cubit->logEvent("parent_portal_entered");
  return cubit;
}

void ParentHomeCubit::getUserProfileData() { launch("parent home: load profile", loadProfile()); }

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ParentHomeCubit::loadProfile() {
  std::optional<ProfileData> loaded;
  if (deps_.profileInfo) {
    const NoParams none;
    auto request = deps_.profileInfo->call(none);
    const Result<ProfileResponseModel> answer = co_await std::move(request);
    // The portal may have closed during the fetch; its answer must then neither be stored nor
    // change the badge.
    if (isClosed()) co_return;
    if (answer) loaded = answer->data;
  }
  // Without a profile (a failed fetch, or no way to fetch one) the empty profile stands.
  const ProfileData data = loaded.value_or(ProfileData::empty);
  if (deps_.setUserInfo) {
    const UserModel user = data.userInfo;
    auto store = deps_.setUserInfo->call(user);
    co_await std::move(store);
  }
  if (deps_.identifyFeedbackUser) {
    auto identify = deps_.identifyFeedbackUser(data.userInfo);
    co_await std::move(identify);
  }
  if (deps_.followUpBadge) deps_.followUpBadge->setValue(data.userInfo.followupBadgeCount);
  // state() is read here, after the badge was set, so the copy carries the new count along with
  // the profile.
  if (!isClosed()) emit(state().copyWith({.profileData = data}));
}

void ParentHomeCubit::onTabChangeListener(int index) {
  static const char* const kNames[] = {"Today", "Schedule", "Follow-ups", "Profile"};
  // An index outside 0 to 3 is logged by its number: 2 gives "Follow-ups", 4 gives "4".
  const std::string name = index >= 0 && index < 4 ? kNames[index] : std::to_string(index);
  logEvent("parent_tab_switched", {{"tab_name", name}, {"tab_index", index}});
  emit(state().copyWith({.selectedTabIndex = index}));
}

// The order has to match kNames in onTabChangeListener(), since a tab's index stands for the same
// tab in both: index 2 is Follow-ups.
std::vector<CustomNavBarModel> parentNavbarItems(int followUpBadgeCount) {
  const std::string icons = "assets/bottom_tab_icons/parent_portal/";
  return {{"Today", icons + "home_icon_active.svg", icons + "home_icon_inactive.svg", 0},
          {"Schedule", icons + "calendar_active.svg", icons + "calendar.svg", 0},
          {"Follow-ups", icons + "follow_up_active.svg", icons + "follow_up.svg", followUpBadgeCount},
          {"Profile", icons + "profile_active.svg", icons + "profile_icon.svg", 0}};
}

std::vector<CustomNavBarModel> ParentHomeCubit::navbarItems() const { return parentNavbarItems(state().followUpBadgeCount); }

void ParentHomeCubit::askForNotificationPermission() {
  if (!deps_.permissions || !deps_.push) return;
  launch("parent home: notification permission", askPermission());
}

Task<void> ParentHomeCubit::askPermission() {
  auto reading = deps_.permissions->status(AppPermission::notification);
  const PermissionStatus status = co_await std::move(reading);
  if (status == PermissionStatus::permanentlyDenied) co_return;
  if (status == PermissionStatus::denied) {
    auto asking = deps_.permissions->request(AppPermission::notification);
    const PermissionStatus answer = co_await std::move(asking);
    // After a request only `granted` goes on. Without one, a status such as `limited` skips this
    // block and goes straight to the set-up.
    if (answer != PermissionStatus::granted) co_return;
  }
  setUpNotifications();
}

void ParentHomeCubit::setUpNotifications() {
  if (isClosed()) return;
  // Set before initialize(), so a token reported during the set-up already finds this portal.
  // shared_from_this() needs a cubit owned by a shared_ptr, as create() makes it.
  parentHomeOpenPortal() = std::static_pointer_cast<ParentHomeCubit>(shared_from_this());
  if (deps_.push->initialized()) {
    // An earlier portal of this run bound the manager: its token callback will not run again,
    // so the token goes to the backend from here, for the account signed in now.
    if (std::string token = deps_.push->getToken(); !token.empty())
      launch("parent home: send push token", sendToken(std::move(token)));
    return;
  }
  // The data callback holds its own share of the notifier, so offering a push needs no open
  // portal.
  auto parentConnect = deps_.parentConnectPush;
  // The push manager lives for the whole run and binds its callbacks once: they reach the
  // portal open at the time (a closed one gets nothing).
  deps_.push->initialize(
      [parentConnect](const boost::json::object& data) { return parentConnect && parentConnect->offer(data); },
      [](const CustomNotificationModel& tapped) {
        if (auto self = parentHomeOpenPortal().lock(); self && !self->isClosed()) self->onNotificationTap(tapped);
      },
      [](const std::string& token) {
        if (auto self = parentHomeOpenPortal().lock(); self && !self->isClosed())
          self->launch("parent home: send push token", self->sendToken(token));
      });
}

// The token is taken by value because the coroutine can outlive the caller's string; the push
// callback passes only a reference.
Task<void> ParentHomeCubit::sendToken(std::string token) {
  // The token itself never goes into a log.
  log::debug("ParentHomeCubit :: Sending FCM token to server: ***");
  if (!deps_.updateFcmToken) co_return;
  const UpdateUserFCMTokenParams params{.fcmToken = std::move(token)};
  auto sending = deps_.updateFcmToken->call(params);
  const auto answer = co_await std::move(sending);
  if (answer) log::debug("ParentHomeCubit :: FCM token update SUCCESS");
  else log::debug("ParentHomeCubit :: FCM token update FAILED: {}", answer.error().message());
}

void ParentHomeCubit::onNotificationTap(const CustomNotificationModel& tapped) {
  log::debug("onNotificationTap :: [{}]", tapped.toString());
  std::optional<PushTapRoute> route = parentPushTapRoute(tapped.data);
  if (route && deps_.go) deps_.go(route->location, std::move(route->extra));
}

void ParentHomeCubit::logEvent(const std::string& name, const boost::json::object& parameters) {
  if (deps_.analytics) deps_.analytics->logAppEvent(name, parameters);
}

void ParentHomeCubit::close() {
  // A listener id exists only if its notifier did, so the notifier needs no null check. Resetting
  // the ids below keeps a second close() from removing them again.
  if (refreshListener_) deps_.refreshProfile->removeListener(*refreshListener_);
  if (badgeListener_) deps_.followUpBadge->removeListener(*badgeListener_);
  refreshListener_.reset();
  badgeListener_.reset();
  Cubit::close();
}

}  // namespace plannora
