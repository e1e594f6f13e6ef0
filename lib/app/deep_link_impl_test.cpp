// The deep-link listener: the start link and later links reach the notifier, each arrival is
// announced (also a repeat of a link still waiting), listening twice changes nothing, and no
// token reaches the log.
#include "lib/app/deep_link_impl.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace deep_link_impl_test {
namespace {

// Members go in reverse order, so the listener is released first, while the links, the notifier
// and the loop are still there for its clean-up.
struct Fixture {
  ui::WidgetTester tester;  // the loop the start-link check runs on
  std::shared_ptr<AppLinkSource> links;
  std::shared_ptr<DeepLinkNotifierModel> notifier = std::make_shared<DeepLinkNotifierModel>();
  std::vector<std::string> captured;
  std::vector<DeepLinkData> announced;
  std::shared_ptr<DeepLinkImpl> listener;

  explicit Fixture(std::optional<std::string> startLink = std::nullopt)
      : links(std::make_shared<AppLinkSource>(std::move(startLink))) {
    // A repeated link makes the listener set the notifier to empty first; counting that step would
    // make one arrival look like two.
    notifier->addListener([this] {
      if (!notifier->value().isEmpty()) announced.push_back(notifier->value());
    });
    listener = std::make_shared<DeepLinkImpl>(links, notifier, [this](const std::string& uri) { captured.push_back(uri); });
  }
};

TEST(DeepLinkImpl, TheStartLinkAndLaterLinksReachTheNotifier) {
  Fixture f("pnrprod://open?type=verify_email&token=t1");
  f.listener->listenToDeepLink();
  // The start-link check is launched without waiting, so the loop has to run before its result is
  // read.
  f.tester.runAsync();
  ASSERT_EQ(f.announced.size(), 1u);
  EXPECT_EQ(f.announced[0], (DeepLinkData{DeepLinkTypes::verifyEmail, "t1", ""}));

  // This link carries its query inside the fragment, after "#/", while the start link has a plain
  // one; both forms must parse.
  f.links->deliver("https://plannora.app/#/?type=due_task_see_all");
  EXPECT_EQ(f.notifier->value().type, DeepLinkTypes::dueTasksSeeAll);
  EXPECT_EQ(f.captured, (std::vector<std::string>{"pnrprod://open?type=verify_email&token=t1",
                                                  "https://plannora.app/#/?type=due_task_see_all"}));
}

TEST(DeepLinkImpl, TheSameLinkArrivingTwiceIsAnnouncedTwice) {
  Fixture f;
  f.listener->listenToDeepLink();
  f.tester.runAsync();
  f.links->deliver("https://plannora.app/#/?type=pomodoro_timer");
  f.links->deliver("https://plannora.app/#/?type=pomodoro_timer");
  // Setting an equal value would notify nobody; the second arrival counts because onLink() empties
  // the notifier in between.
  EXPECT_EQ(f.announced.size(), 2u);
  EXPECT_EQ(f.notifier->value().type, DeepLinkTypes::pomodoroTimer);
}

TEST(DeepLinkImpl, ListeningTwiceDoesNothingMore) {
  Fixture f("https://plannora.app/parents");
  f.listener->listenToDeepLink();
  f.listener->listenToDeepLink();
  f.tester.runAsync();
  // A second start-link check would show up here as two entries.
  EXPECT_EQ(f.announced.size(), 1u);
  EXPECT_EQ(f.captured.size(), 1u);
}

TEST(DeepLinkImpl, TokensNeverReachTheLog) {
  std::vector<std::string> lines;
  // The sink holds `lines` by reference, so it is replaced before the test returns.
  log::setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
  {
    // The block ends the fixture while the sink is still set, so anything logged during teardown
    // is searched too.
    Fixture f("pnrprod://open?type=password_reset&token=RESET-SECRET-1");
    f.listener->listenToDeepLink();
    f.tester.runAsync();
    f.links->deliver("https://plannora.app/#/?type=parent_connect_invite&token=INVITE-SECRET-2");
    f.links->deliver("https://plannora.app/verify_email?token=VERIFY-SECRET-3");
    EXPECT_EQ(f.announced.size(), 3u);
  }
  log::setLogSinkForTesting({});
  // With no lines at all, the loop below would pass without checking anything.
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find("SECRET"), std::string::npos);
  }
}

}  // namespace
}  // namespace deep_link_impl_test
}  // namespace plannora
