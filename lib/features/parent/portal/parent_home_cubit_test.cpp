// The parent tab host's controller: the profile and its follow-up badge, the badge notifier,
// tab switches, the notification permission and push set-up (token upload), and the routes of
// tapped family-connect pushes.
#include "lib/features/parent/portal/parent_home_cubit.h"

#include <gtest/gtest.h>

#include <fstream>

#include "lib/managers/analytics_service.h"
#include "lib/managers/notifications/firebase_notification_manager_v2.h"
#include "platform/core/json.h"
#include "platform/device/push_messaging.h"
#include "platform/device/temp_data_dir.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace parent_home_cubit_test {
namespace {

// A use case that records its parameters and returns what `answer` gives, so a test can change the
// outcome between two calls.
template <class R, class P>
class ScriptedUseCase final : public IUseCase<R, P> {
 public:
  // Must be set before the first call: calling an empty std::function throws.
  std::function<Result<R>(const P&)> answer;
  std::vector<P> calls;
  Task<Result<R>> call(P params) override {
    // Recorded before answering, so calls.size() counts the failed requests as well.
    calls.push_back(params);
    co_return answer(params);
  }
};

// Keeps the app events in the order they were logged; the other analytics calls do nothing.
class RecordingAnalytics final : public IAnalyticsService {
 public:
  std::vector<std::pair<std::string, boost::json::object>> events;
  Task<void> init() override { co_return; }
  Task<void> setUser(std::optional<std::string>) override { co_return; }
  void logAppEvent(const std::string& name, const boost::json::object& parameters) override {
    events.emplace_back(name, parameters);
  }
  void logInAppMessagingEvent(const std::string&) override {}
  void logAppOpen() override {}
  Task<void> syncAcquisitionAttribution() override { co_return; }
};

// A successful parent profile in which only the badge count varies, so a test can tell one load
// from the next by that number.
ProfileResponseModel profileWithBadge(int badge) {
  ProfileResponseModel response;
  response.success = true;
  response.data.userInfo.firstName = "Ann";
  response.data.userInfo.userType = UserTypes::parent;
  response.data.userInfo.followupBadgeCount = badge;
  return response;
}

// The services for one cubit, all succeeding by default. Member order matters: pushService writes
// its token file into `temp`, and `push` is built on pushService, so each has to be declared after
// what it uses.
struct Fixture {
  ui::WidgetTester tester;
  TempDataDir temp;
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  // Returns a badge of 3 unless a test replaces `answer`; the tests that start from 7 or 5 can
  // therefore see the load change it.
  std::shared_ptr<ScriptedUseCase<ProfileResponseModel, NoParams>> profile = [] {
    auto p = std::make_shared<ScriptedUseCase<ProfileResponseModel, NoParams>>();
    p->answer = [](const NoParams&) { return profileWithBadge(3); };
    return p;
  }();
  std::shared_ptr<ScriptedUseCase<bool, UserModel>> store = [] {
    auto s = std::make_shared<ScriptedUseCase<bool, UserModel>>();
    s->answer = [](const UserModel&) { return true; };
    return s;
  }();
  std::shared_ptr<ScriptedUseCase<UpdateProfileResponseModel, UpdateUserFCMTokenParams>> token = [] {
    auto t = std::make_shared<ScriptedUseCase<UpdateProfileResponseModel, UpdateUserFCMTokenParams>>();
    t->answer = [](const UpdateUserFCMTokenParams&) { return UpdateProfileResponseModel{.success = true}; };
    return t;
  }();
  std::shared_ptr<HeadlessPushMessaging> pushService = [this] {
    // The token file is written before the service that is given its path, so "device-token-1" is
    // there to be read at set-up.
    std::ofstream(temp.path() / "push_token") << "device-token-1";
    return std::make_shared<HeadlessPushMessaging>(temp.path() / "push_token");
  }();
  std::shared_ptr<FirebaseNotificationManagerV2> push = std::make_shared<FirebaseNotificationManagerV2>(pushService);
  std::shared_ptr<HeadlessPermissionRequester> permissions = std::make_shared<HeadlessPermissionRequester>();
  std::shared_ptr<RefreshProfileNotifier> refresh = std::make_shared<RefreshProfileNotifier>();
  std::shared_ptr<FollowUpBadgeNotifier> badge = std::make_shared<FollowUpBadgeNotifier>();
  std::shared_ptr<ParentConnectPushNotifier> connect = std::make_shared<ParentConnectPushNotifier>();
  std::vector<std::string> wentTo;
  std::vector<std::string> wentWith;

  // identifyFeedbackUser is left out, so loadProfile() skips that step. The `go` callback captures
  // the fixture, which therefore has to outlive the cubit.
  std::shared_ptr<ParentHomeCubit> make() {
    return ParentHomeCubit::create({.analytics = analytics,
                                    .profileInfo = profile,
                                    .setUserInfo = store,
                                    .push = push,
                                    .permissions = permissions,
                                    .updateFcmToken = token,
                                    .refreshProfile = refresh,
                                    .followUpBadge = badge,
                                    .parentConnectPush = connect,
                                    .go = [this](const std::string& location, std::any extra) {
                                      wentTo.push_back(location);
                                      const std::string* text = std::any_cast<std::string>(&extra);
                                      wentWith.push_back(text ? *text : "<none>");
                                    }});
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& [name, parameters] : analytics->events) names.push_back(name);
    return names;
  }
};

TEST(ParentHomeCubit, ProfileSetsTheBadgeAndIsStored) {
  Fixture f;
  f.badge->setValue(7);  // the last value, kept from an earlier visit
  auto cubit = f.make();
  // Checked before the loop runs: the state starts from the notifier's 7, not from the profile's
  // 3.
  EXPECT_EQ(cubit->state().followUpBadgeCount, 7);
  // Runs the launched load to its end; the loaded name and count are in the state only after this.
  f.tester.runAsync();
  EXPECT_EQ(cubit->state().profileData.userInfo.firstName, "Ann");
  EXPECT_EQ(f.badge->value(), 3);
  EXPECT_EQ(cubit->state().followUpBadgeCount, 3);
  ASSERT_EQ(f.store->calls.size(), 1u);
  EXPECT_EQ(f.store->calls[0].firstName, "Ann");
  EXPECT_EQ(f.eventNames(), std::vector<std::string>{"parent_portal_entered"});
  cubit->close();
}

// The empty profile is treated like a loaded one, so its count of 0 replaces the 5 in the
// notifier, and the listener carries that 0 into the state.
TEST(ParentHomeCubit, FailedProfileLeavesTheEmptyProfileAndABadgeOfZero) {
  Fixture f;
  f.badge->setValue(5);
  f.profile->answer = [](const NoParams&) -> Result<ProfileResponseModel> {
    return std::unexpected(Failure(NetworkFailure()));
  };
  auto cubit = f.make();
  f.tester.runAsync();
  EXPECT_EQ(cubit->state().profileData, ProfileData::empty);
  EXPECT_EQ(f.badge->value(), 0);
  EXPECT_EQ(cubit->state().followUpBadgeCount, 0);
  cubit->close();
}

TEST(ParentHomeCubit, RefreshSignalReloadsOnlyWhenTrue) {
  Fixture f;
  auto cubit = f.make();
  f.tester.runAsync();
  // A false value must not start a load, so the count below stays at the one call made by
  // create().
  f.refresh->setValue(false);
  f.tester.runAsync();
  EXPECT_EQ(f.profile->calls.size(), 1u);
  // A count other than the first 3, so the 120 in the state can only come from the second load.
  f.profile->answer = [](const NoParams&) { return profileWithBadge(120); };
  f.refresh->setValue(true);
  f.tester.runAsync();
  // The listener clears the flag itself, so the signal can be raised again without the sender
  // resetting it.
  EXPECT_FALSE(f.refresh->value());
  EXPECT_EQ(f.profile->calls.size(), 2u);
  EXPECT_EQ(cubit->state().followUpBadgeCount, 120);
  EXPECT_EQ(cubit->navbarItems()[2].badgeCount, 120);
  cubit->close();
  f.refresh->setValue(true);  // no listener left
  f.tester.runAsync();
  EXPECT_EQ(f.profile->calls.size(), 2u);
}

// Index 2 has a name and index 4 is just past the last one, so both ways of choosing tab_name are
// covered.
TEST(ParentHomeCubit, TabSwitchesAreLoggedByName) {
  Fixture f;
  auto cubit = f.make();
  for (int index : {2, 4}) cubit->onTabChangeListener(index);
  EXPECT_EQ(cubit->state().selectedTabIndex, 4);
  // One entry event and two switches. The entry event is events[0], so the switches are at 1 and
  // 2. No runAsync() is needed, as logging and emitting happen within the call.
  ASSERT_EQ(f.analytics->events.size(), 3u);
  EXPECT_EQ(f.analytics->events[1].first, "parent_tab_switched");
  EXPECT_EQ(json::encode(f.analytics->events[1].second), R"({"tab_name":"Follow-ups","tab_index":2})");
  EXPECT_EQ(json::encode(f.analytics->events[2].second), R"({"tab_name":"4","tab_index":4})");
  cubit->close();
}

TEST(NavBarBadge, CountsAboveNinetyNineShowNinetyNinePlus) {
  // The values sit at the edges of the label: 0 and below show nothing, 99 is the last plain
  // number, and 100 is the first "99+".
  const std::pair<int, const char*> cases[] = {{0, ""}, {-2, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {4000, "99+"}};
  for (const auto& [count, label] : cases) EXPECT_EQ(navBarBadgeLabel(count), label) << count;
  const auto items = parentNavbarItems(100);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2].title, "Follow-ups");
  // The item keeps the full count of 100; shortening it to "99+" is left to navBarBadgeLabel().
  EXPECT_EQ(items[2].badgeCount, 100);
  // A sum of 0 shows that the count went to the follow-ups item and not to the other three.
  EXPECT_EQ(items[0].badgeCount + items[1].badgeCount + items[3].badgeCount, 0);
  EXPECT_EQ(items[3].inactiveIcon, "assets/bottom_tab_icons/parent_portal/profile_icon.svg");
}

// Runs each starting status through askForNotificationPermission() and checks three effects:
// whether the user was asked, whether the push manager was initialized, and whether the token was
// sent.
TEST(ParentHomeCubit, NotificationPermissionDecidesThePushSetUp) {
  struct Case {
    const char* note;
    PermissionStatus status;
    std::optional<PermissionStatus> answer;  // to the request, when one is made
    bool asked;
    bool setUp;
  };
  const Case cases[] = {
      {"granted: set up at once", PermissionStatus::granted, std::nullopt, false, true},
      {"provisional-like (limited): set up at once", PermissionStatus::limited, std::nullopt, false, true},
      {"denied, then allowed", PermissionStatus::denied, PermissionStatus::granted, true, true},
      {"denied, then refused", PermissionStatus::denied, PermissionStatus::denied, true, false},
      {"permanently denied: not even asked", PermissionStatus::permanentlyDenied, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new fixture for each case, because a push manager that is already initialized would take
    // the other path in setUpNotifications().
    Fixture f;
    f.permissions->setStatus(AppPermission::notification, c.status);
    // The answer is scripted before the cubit asks; cases without one expect no request at all.
    if (c.answer) f.permissions->willAnswer(AppPermission::notification, *c.answer);
    auto cubit = f.make();
    cubit->askForNotificationPermission();
    f.tester.runAsync();
    EXPECT_EQ(f.permissions->requests().size(), c.asked ? 1u : 0u);
    EXPECT_EQ(f.push->initialized(), c.setUp);
    // An assertion that ends the test on failure, since the next line reads calls[0].
    ASSERT_EQ(f.token->calls.size(), c.setUp ? 1u : 0u);
    if (c.setUp) EXPECT_EQ(f.token->calls[0].fcmToken, "device-token-1");
    cubit->close();
  }
}

// Sends each push through the whole path, from the push service through the manager's tap callback
// to `go`, instead of calling parentPushTapRoute() directly.
TEST(ParentHomeCubit, TappedFamilyConnectPushesOpenTheirScreens) {
  struct Case {
    const char* note;
    std::map<std::string, std::string> data;
    const char* location;  // "" for no navigation
    const char* extra;
  };
  const Case cases[] = {
      {"accepted", {{"type", "PARENT_CONNECT_ACCEPTED"}, {"student_name", "Mia"}},
       "/parent-portal-profile-screen/parent-portal-connected-students-screen", "<none>"},
      {"declined, by name", {{"type", "PARENT_CONNECT_DECLINED"}, {"student_name", "Mia"}, {"invited_email", "m@s.edu"}},
       "/parent-portal-profile-screen/parent-portal-connected-students-screen/parent-portal-invite-declined-screen",
       "Mia"},
      {"declined, no name: the invited address", {{"type", "PARENT_CONNECT_DECLINED"}, {"student_name", ""}, {"invited_email", "m@s.edu"}},
       "/parent-portal-profile-screen/parent-portal-connected-students-screen/parent-portal-invite-declined-screen",
       "m@s.edu"},
      {"declined, nothing to name", {{"type", "PARENT_CONNECT_DECLINED"}},
       "/parent-portal-profile-screen/parent-portal-connected-students-screen/parent-portal-invite-declined-screen", ""},
      {"an invitation push is not routed here", {{"type", "PARENT_CONNECT_INVITATION"}}, "", ""},
      {"no type", {{"title", "Hello"}}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Fixture f;
    f.permissions->setStatus(AppPermission::notification, PermissionStatus::granted);
    auto cubit = f.make();
    // Taps reach the cubit only after this set-up, because it is what hands the tap callback to
    // the push manager.
    cubit->askForNotificationPermission();
    f.tester.runAsync();
    f.pushService->deliver({.messageId = "m1", .title = "Family", .body = "news", .data = c.data},
                           PushDelivery::openedFromBackground);
    f.tester.runAsync();
    // An empty location stands for a push without a route, for which `go` must not be called at
    // all.
    if (std::string(c.location).empty()) {
      EXPECT_TRUE(f.wentTo.empty());
    } else {
      ASSERT_EQ(f.wentTo.size(), 1u);
      EXPECT_EQ(f.wentTo[0], c.location);
      EXPECT_EQ(f.wentWith[0], c.extra);
    }
    cubit->close();
  }
}

TEST(ParentHomeCubit, ATapAfterCloseGoesNowhere) {
  Fixture f;
  f.permissions->setStatus(AppPermission::notification, PermissionStatus::granted);
  auto cubit = f.make();
  cubit->askForNotificationPermission();
  f.tester.runAsync();
  // The test still holds the cubit, so the weak pointer can be locked; the isClosed() check in the
  // tap callback is what stops the tap.
  cubit->close();
  f.pushService->deliver({.messageId = "m2", .data = {{"type", "PARENT_CONNECT_ACCEPTED"}}},
                         PushDelivery::openedFromBackground);
  f.tester.runAsync();
  EXPECT_TRUE(f.wentTo.empty());
}

TEST(ParentHomeCubit, APortalEnteredAgainGetsTheTapsAndSendsTheToken) {
  // The push manager lives for the whole run and binds its callbacks once: after the portal is
  // left (signing out) and entered again, the new portal still routes a tapped decline and
  // tells the backend this device's token for whoever signed in.
  Fixture f;
  f.permissions->setStatus(AppPermission::notification, PermissionStatus::granted);
  auto first = f.make();
  first->askForNotificationPermission();
  f.tester.runAsync();
  // Closing leaves the push manager initialized, so the second portal takes the early branch of
  // setUpNotifications() and binds no new callbacks.
  first->close();
  auto second = f.make();
  second->askForNotificationPermission();
  f.tester.runAsync();
  // The first call comes from the manager's token callback, the second from setUpNotifications(),
  // which reads the token with getToken() for the new portal.
  ASSERT_EQ(f.token->calls.size(), 2u);
  EXPECT_EQ(f.token->calls[1].fcmToken, "device-token-1");
  f.pushService->deliver({.messageId = "m3", .data = {{"type", "PARENT_CONNECT_DECLINED"}, {"student_name", "Mia"}}},
                         PushDelivery::openedFromBackground);
  f.tester.runAsync();
  // Both portals share this fixture's `go`, so a single entry shows that the closed one did not
  // route the tap as well.
  ASSERT_EQ(f.wentTo.size(), 1u);
  EXPECT_EQ(f.wentTo[0],
            "/parent-portal-profile-screen/parent-portal-connected-students-screen/parent-portal-invite-declined-screen");
  EXPECT_EQ(f.wentWith[0], "Mia");
  second->close();
}

}  // namespace
}  // namespace parent_home_cubit_test
}  // namespace plannora
