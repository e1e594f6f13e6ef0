// The feedback tool's survey timing and identity, and the attribution bridge: nothing of the
// user before consent, the two-minute eligibility across restarts and sign-outs, the role's
// name on the channel, and a channel without a handler.
#include <boost/asio/io_context.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include "lib/managers/analytics_testing.h"
#include "lib/managers/gleap_sdk_manager.h"
#include "lib/managers/gleap_survey_eligibility_manager.h"
#include "lib/managers/meta_ads_service.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace feedback_and_attribution_test {
namespace {

// Wires the real manager and survey timing to a recording tool and a hand-driven clock. Member
// order matters: the clock needs `io`, and the survey needs the manager, which needs the tool.
struct FeedbackTest : ::testing::Test {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, 1'772'615'702'000'000);
  ScopedClockForTesting clock{manual};
  testing::PhoneStores stores;
  std::shared_ptr<RecordingFeedbackTool> tool = std::make_shared<RecordingFeedbackTool>();
  bool consent = true;
  // The consent function reads the fixture's field at each call, so a test can switch consent
  // midway without rebuilding the manager.
  std::shared_ptr<GleapSdkManager> manager =
      std::make_shared<GleapSdkManager>(tool, [this]() -> Task<bool> { co_return consent; });
  std::unique_ptr<GleapSurveyEligibilityManager> survey =
      std::make_unique<GleapSurveyEligibilityManager>(manager, stores.preferences);

  // Runs the task and whatever is ready, without moving the clock on; timers fire only when a test
  // advances it.
  void run(Task<void> task) {
    spawn(io.get_executor(), std::move(task), "test");
    manual->runUntilIdle();
  }
  int eligibleEvents() const {
    int n = 0;
    // Matches by prefix, so the event data recorded after the name does not affect the count.
    for (const auto& call : tool->calls()) n += call.starts_with("track Survey eligible");
    return n;
  }
};

// The two minutes count from the login, not from the restart: 30 + 89 = 119 seconds gives no
// event, and one more second gives exactly one. A timer left over from the replaced object would
// make the count two.
TEST_F(FeedbackTest, ALoginBecomesEligibleTwoMinutesLaterEvenAcrossARestart) {
  run(survey->onLoginSuccess());
  manual->advance(std::chrono::seconds(30));
  survey = std::make_unique<GleapSurveyEligibilityManager>(manager, stores.preferences);  // the app closed
  run(survey->reconcileOnAppStart(true));
  manual->advance(std::chrono::seconds(89));
  EXPECT_EQ(eligibleEvents(), 0);
  manual->advance(std::chrono::seconds(1));
  EXPECT_EQ(eligibleEvents(), 1);
  // Checks the position and not just the presence: in-app notifications are switched on
  // immediately before the last recorded call.
  EXPECT_EQ(tool->calls().at(tool->calls().size() - 2), "notifications on");
}

TEST_F(FeedbackTest, ASignedInUserWithoutALoginTimeIsEligibleAtOnce) {
  run(survey->reconcileOnAppStart(true));
  // The count staying at one shows that a start with `false` adds no event.
  EXPECT_EQ(eligibleEvents(), 1);
  run(survey->reconcileOnAppStart(false));
  EXPECT_EQ(eligibleEvents(), 1);
}

TEST_F(FeedbackTest, SigningOutCancelsThePendingEligibility) {
  run(survey->onLoginSuccess());
  manual->advance(std::chrono::seconds(60));
  run(survey->onLogout());
  EXPECT_FALSE(survey->pending());
  // Well past the two minutes, so a timer that survived the sign-out would have shown itself.
  manual->advance(std::chrono::minutes(5));
  EXPECT_EQ(eligibleEvents(), 0) << "never fires for whoever signs in next";
  // The stored login time must go too, or the next start could resume the countdown from it.
  EXPECT_FALSE(stores.preferences->getGleapLoginTimestamp().has_value());
}

TEST_F(FeedbackTest, NothingOfTheUserReachesTheToolBeforeConsent) {
  UserModel user;
  user.id = "u1";
  user.email = "ada@example.com";
  user.firstName = "Ada";
  user.lastName = "Lovelace";
  user.userType = UserTypes::parent;
  consent = false;
  run(identifyOrUpdateGleapUser(manager, user));
  run(manager->trackSignUpEvent(user.email, "Ada Lovelace"));
  run(manager->trackLoginEvent());
  // The identity query made along the way is not among the recorded calls, so the list is truly
  // empty here.
  EXPECT_TRUE(tool->calls().empty());
  run(manager->chatWithSupport());  // the user's own request opens whatever consent says
  EXPECT_EQ(tool->calls(), std::vector<std::string>{"messenger"});

  // From here the list still begins with "messenger", which is why the identify call is at index 1
  // and the update at index 2.
  consent = true;
  run(identifyOrUpdateGleapUser(manager, user));
  run(identifyOrUpdateGleapUser(manager, user));
  const auto& calls = tool->calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_TRUE(calls[1].starts_with("identify u1 "));
  EXPECT_NE(calls[1].find(R"("name":"Ada Lovelace")"), std::string::npos);
  EXPECT_NE(calls[1].find(R"("UseType":"PARENT")"), std::string::npos);
  EXPECT_TRUE(calls[2].starts_with("update ")) << "identified already: the contact is updated";
}

// Covers three separate routes into a failing tool: starting it, opening the messenger, and the
// login that begins the survey timing.
TEST_F(FeedbackTest, ToolErrorsNeverReachTheCaller) {
  tool->failing = true;
  EXPECT_NO_THROW(run(manager->init("token")));
  EXPECT_NO_THROW(run(manager->chatWithSupport()));
  EXPECT_NO_THROW(run(survey->onLoginSuccess()));
}

TEST_F(FeedbackTest, TheAttributionBridgeSendsTheRoleNameOnlyWithConsent) {
  std::vector<std::string> calls;
  bool handled = true;
  // The handler captures `calls` and `handled` by reference, so flipping the flag later changes
  // how the same channel behaves.
  auto channel = std::make_shared<AttributionChannel>(
      [&](std::string, std::string method, boost::json::value args) -> Task<boost::json::value> {
        // Throws before recording, standing in for a platform side that does not know the method.
        if (!handled) throw std::runtime_error("no handler for " + method);
        calls.push_back(method + " " + boost::json::serialize(args));
        co_return true;
      });
  MetaAdsService ads(channel, [this]() -> Task<bool> { co_return consent; });
  consent = false;
  // Without consent the answer is false and the channel is not called at all.
  EXPECT_FALSE(runTask(io, ads.activate()));
  EXPECT_TRUE(calls.empty());
  consent = true;
  EXPECT_TRUE(runTask(io, ads.activate()));
  EXPECT_TRUE(runTask(io, ads.logCompleteRegistration({.method = "google", .userType = UserTypes::parent})));
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "activate null", R"(logCompleteRegistration {"method":"google","userType":"parent"})"}));
  // With consent still given, the channel's exception has to come back as a plain false.
  handled = false;
  EXPECT_FALSE(runTask(io, ads.logCompleteRegistration({.method = "email"})));
}

}  // namespace
}  // namespace feedback_and_attribution_test
}  // namespace plannora
