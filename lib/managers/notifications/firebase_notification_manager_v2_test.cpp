// The push manager over the headless push service and local notifications: a foreground
// message becomes a local notification (its id, title and payload), once; the filter and an
// empty data map keep it from showing; taps on pushes and on shown notifications reach the tap
// callback with the data's title and body; the token goes to its callback; a second
// initialize does nothing.
#include "lib/managers/notifications/firebase_notification_manager_v2.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "platform/core/clock.h"
#include "platform/core/json.h"
#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace firebase_notification_manager_v2_test {
namespace {

constexpr std::int64_t kNowMs = 1'700'000'000'000;

// Members are built in this order and destroyed in reverse: temp supplies the paths for push and
// notes, io serves the clock, and local and manager need the services above them. Construction
// doesn't call initialize(), so a test can deliver messages or set filterTakes first.
struct Push {
  TempDataDir temp;
  boost::asio::io_context io;
  // The manual clock counts in microseconds, hence the factor 1000; ids taken from the time are
  // then the same on each run.
  ScopedClockForTesting clock{std::make_shared<ManualClock>(io, kNowMs * 1000)};
  std::shared_ptr<HeadlessPushMessaging> push = std::make_shared<HeadlessPushMessaging>(temp.path() / "push_token");
  std::shared_ptr<HeadlessLocalNotifications> notes =
      std::make_shared<HeadlessLocalNotifications>(temp.path() / "local_notifications.json");
  std::shared_ptr<LocalNotificationManagerV2> local = [this] {
    auto manager = std::make_shared<LocalNotificationManagerV2>(notes);
    // Without init() no tap handler is registered with notes, and p.notes->tap() would not reach
    // the manager.
    manager->init();
    return manager;
  }();
  FirebaseNotificationManagerV2 manager{push, local, [] { return std::string("Plannora"); }};
  std::vector<CustomNotificationModel> taps;
  std::vector<std::string> tokens;
  std::vector<boost::json::object> filtered;
  bool filterTakes = false;

  void initialize() {
    manager.initialize(
        [this](const boost::json::object& data) {
          // The data is recorded whatever the answer, so a test can tell that the filter was asked
          // even when it lets the message through.
          filtered.push_back(data);
          return filterTakes;
        },
        [this](const CustomNotificationModel& tapped) { taps.push_back(tapped); },
        [this](const std::string& token) { tokens.push_back(token); });
  }
};

// The title and body set here belong to the notification, not to the data map, so a tap reports
// them only if the data repeats them. Passing std::nullopt as the title brings in the fallback.
PushMessage message(std::string id, std::map<std::string, std::string> data,
                    std::optional<std::string> title = "Maths in 10 minutes") {
  return {.messageId = std::move(id), .title = std::move(title), .body = "Room M4", .data = std::move(data)};
}

TEST(FirebaseNotificationManagerV2, AForegroundMessageIsShownOnceAsALocalNotification) {
  Push p;
  p.initialize();
  ASSERT_EQ(p.tokens, std::vector<std::string>{p.push->token()});
  p.push->deliver(message("m1", {{"id", "42"}, {"type", "CLASS_REMINDER"}}), PushDelivery::foreground);
  p.push->deliver(message("m1", {{"id", "42"}, {"type", "CLASS_REMINDER"}}), PushDelivery::foreground);
  ASSERT_EQ(p.notes->delivered().size(), 1u) << "the same message handed over again is not shown again";
  const LocalNotification& shown = p.notes->delivered()[0];
  EXPECT_EQ(shown.id, 42);
  EXPECT_EQ(shown.title, "Maths in 10 minutes");
  EXPECT_EQ(shown.body, "Room M4");
  // Both sides are decoded, so the comparison doesn't hang on how the JSON text is laid out.
  EXPECT_EQ(json::decode(shown.payload), json::decode(R"({"id":"42","type":"CLASS_REMINDER"})"));
  EXPECT_TRUE(shown.sound);
}

TEST(FirebaseNotificationManagerV2, TheNotificationIdIsTheDataIdOnlyWhenItIsA32BitNumber) {
  struct Case {
    const char* note;
    std::optional<std::string> id;
    std::int64_t expected;
  };
  // The id used instead is the clock's time in whole seconds, here 1700000000.
  const std::int64_t now = kNowMs / 1000;
  const Case cases[] = {
      {"a number", "42", 42},
      {"negative", "-7", -7},
      {"the largest 32-bit number", "2147483647", 2147483647},
      {"too large for 32 bits", "2147483648", now},
      {"not a number", "abc", now},
      {"a number and more", "42abc", now},
      {"empty", "", now},
      {"absent", std::nullopt, now},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Push p;
    std::map<std::string, std::string> data{{"type", "TASK_REMINDER"}};
    // An absent id leaves the key out, while the empty case stores an empty text; both must end in
    // the time-based id.
    if (c.id) data["id"] = *c.id;
    // show() is called directly on the local manager, so neither initialize() nor the filter plays
    // a part.
    EXPECT_EQ(p.local->show(message("m", data), "Plannora"), c.expected);
    ASSERT_EQ(p.notes->delivered().size(), 1u);
    EXPECT_EQ(p.notes->delivered()[0].id, c.expected);
  }
}

TEST(FirebaseNotificationManagerV2, WhatIsNotShown) {
  {
    SCOPED_TRACE("the filter takes it");
    Push p;
    p.filterTakes = true;
    p.initialize();
    p.push->deliver(message("m1", {{"type", "PARENT_CONNECT_ACCEPTED"}}), PushDelivery::foreground);
    EXPECT_EQ(p.filtered.size(), 1u);
    EXPECT_TRUE(p.notes->delivered().empty());
  }
  {
    SCOPED_TRACE("no data");
    Push p;
    p.initialize();
    // The message still has a title and a body; the empty data map alone keeps it from showing.
    p.push->deliver(message("m1", {}), PushDelivery::foreground);
    EXPECT_TRUE(p.notes->delivered().empty());
  }
  {
    SCOPED_TRACE("before initialize");
    Push p;
    // The foreground listener is set by initialize(), so nothing takes this message.
    p.push->deliver(message("m1", {{"id", "1"}}), PushDelivery::foreground);
    EXPECT_TRUE(p.notes->delivered().empty());
  }
}

TEST(FirebaseNotificationManagerV2, AMessageWithoutATitleShowsTheAppsTitleAndSoundFollowsTheSwitch) {
  Push p;
  p.initialize();
  // The first argument is the sound switch, the second vibration; only sound is off here.
  p.local->updateNotificationPreferences(false, true);
  p.push->deliver(message("m1", {{"id", "3"}}, std::nullopt), PushDelivery::foreground);
  ASSERT_EQ(p.notes->delivered().size(), 1u);
  EXPECT_EQ(p.notes->delivered()[0].title, "Plannora");
  EXPECT_FALSE(p.notes->delivered()[0].sound);
  EXPECT_EQ(p.notes->delivered()[0].soundFile, "");
}

TEST(FirebaseNotificationManagerV2, TapsReachTheTapCallbackWithTheDatasTitleAndBody) {
  Push p;
  // Delivered before initialize(), which collects the starting message once, during its own run.
  p.push->deliver(message("m0", {{"title", "Started me"}}), PushDelivery::initial);
  p.initialize();
  ASSERT_EQ(p.taps.size(), 1u) << "the message that started the app";
  EXPECT_EQ(p.taps[0].title, "Started me");
  EXPECT_EQ(p.taps[0].body, "");

  p.push->deliver(message("m1", {{"title", "Opened"}, {"body", "from the background"}}), PushDelivery::openedFromBackground);
  ASSERT_EQ(p.taps.size(), 2u);
  // The defaulted comparison covers data too, so this also checks that the whole map came through.
  EXPECT_EQ(p.taps[1], (CustomNotificationModel{.title = "Opened", .body = "from the background",
                                               .data = {{"title", "Opened"}, {"body", "from the background"}}}));

  p.push->deliver(message("m2", {{"id", "9"}, {"type", "TASK_REMINDER"}}), PushDelivery::foreground);
  // The banner got id 9 from the data, and tap() is given that same id.
  ASSERT_TRUE(p.notes->tap(9));
  ASSERT_EQ(p.taps.size(), 3u) << "a tap on the banner of a foreground push";
  EXPECT_EQ(p.taps[2].title, "") << "the data has no title, whatever the notification showed";
  EXPECT_EQ(p.taps[2].data.at("type").as_string(), "TASK_REMINDER");
  EXPECT_EQ(p.taps[2].toString(), "CustomNotificationModel{title: , body: }");
}

TEST(FirebaseNotificationManagerV2, ASecondInitializeChangesNothing) {
  Push p;
  p.initialize();
  // Had the empty callbacks replaced the first ones, the message below would leave taps empty.
  p.manager.initialize({}, {}, {});
  EXPECT_TRUE(p.manager.initialized());
  p.push->deliver(message("m1", {{"id", "5"}}), PushDelivery::openedFromBackground);
  EXPECT_EQ(p.taps.size(), 1u) << "the first callbacks stay";
  EXPECT_EQ(p.tokens.size(), 1u);
}

}  // namespace
}  // namespace firebase_notification_manager_v2_test
}  // namespace plannora
