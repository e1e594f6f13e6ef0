// Notifications as the person at the page sees them: a delivered notification is a banner
// over the phone, a tap on it hands the payload back to the App, and a notification the App
// takes back takes its banner with it.
#include "host/page_notifications.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include "platform/core/clock.h"
#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace page_notifications_test {
namespace {

namespace json = boost::json;

// Runs the real PagePrompts and PageNotifications against a manual clock, with the page replaced
// by lastPanel, the latest panel published. Member order matters: the PagePrompts constructor
// already publishes, so lastPanel must exist before prompts, and notifications comes last so that
// it is destroyed before the prompts it refers to.
class PageNotificationsTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kStartMs = 1'700'000'000'000;

  // Returns copies, because the next publish replaces lastPanel and would leave references into it
  // dangling.
  std::vector<json::object> banners() const {
    std::vector<json::object> out;
    for (const auto& p : lastPanel.at("prompts").as_array())
      if (p.at("kind") == "notification") out.push_back(p.as_object());
    return out;
  }

  TempDataDir temp;
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, kStartMs * 1000);
  ScopedClockForTesting installed{manual};
  json::object lastPanel;
  PagePrompts prompts{io.get_executor(), [this](std::string s) { lastPanel = json::parse(s).as_object(); }};
  PageNotifications notifications{prompts, temp.path() / "local_notifications.json"};
};

TEST_F(PageNotificationsTest, ADeliveredNotificationIsABannerAndATapHandsBackItsPayload) {
  std::vector<std::string> tapped;
  notifications.setTapHandler([&](const std::string& payload) { tapped.push_back(payload); });
  ASSERT_TRUE(notifications.schedule(
      {.id = 920401, .title = "Focus session complete", .body = "Nice work.", .payload = "{}", .fireAtMs = kStartMs + 60'000}));
  // The notification is due 60 s after the start: at 59 s there must be no banner yet, and the one
  // further second reaches the due time exactly.
  manual->advance(std::chrono::seconds(59));
  EXPECT_TRUE(banners().empty());
  manual->advance(std::chrono::seconds(1));
  auto shown = banners();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].at("details").at("title"), "Focus session complete");
  EXPECT_EQ(shown[0].at("details").at("id"), 920401);

  // The answer names the prompt's own id, not the notification's 920401, which sits in the
  // details. answer() only posts to the loop, so the loop has to run before the banner goes and
  // the tap arrives.
  prompts.answer(shown[0].at("id").to_number<std::uint64_t>(), {{"tapped", true}});
  manual->runUntilIdle();
  EXPECT_TRUE(banners().empty());
  EXPECT_EQ(tapped, std::vector<std::string>{"{}"});
}

TEST_F(PageNotificationsTest, DismissingOnlyHidesAndCancellingTakesTheBannerAway) {
  int taps = 0;
  notifications.setTapHandler([&](const std::string&) { ++taps; });
  ASSERT_TRUE(notifications.show({.id = 1, .title = "one", .payload = "{}"}));
  ASSERT_TRUE(notifications.show({.id = 2, .title = "two", .payload = "{}"}));
  manual->runUntilIdle();
  ASSERT_EQ(banners().size(), 2u);
  // The panel lists prompts by rising prompt id, so this dismisses the banner opened first and
  // leaves the other for cancel(2).
  prompts.answer(banners()[0].at("id").to_number<std::uint64_t>(), {{"cancelled", true}});
  manual->runUntilIdle();
  ASSERT_EQ(banners().size(), 1u);
  ASSERT_TRUE(notifications.cancel(2));
  manual->runUntilIdle();
  EXPECT_TRUE(banners().empty());
  EXPECT_EQ(taps, 0);
}

TEST_F(PageNotificationsTest, SameIdReplacesTheBanner) {
  ASSERT_TRUE(notifications.show({.id = 7, .title = "old"}));
  // The second banner task first closes any open prompt whose details hold id 7, then asks its
  // own, so a single banner remains.
  ASSERT_TRUE(notifications.show({.id = 7, .title = "new"}));
  manual->runUntilIdle();
  ASSERT_EQ(banners().size(), 1u);
  EXPECT_EQ(banners()[0].at("details").at("title"), "new");
}

}  // namespace
}  // namespace page_notifications_test
}  // namespace plannora::host
