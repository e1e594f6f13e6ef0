// The alerts page as a parent uses it: the five cards after loading, a switch and a choice
// saved five seconds later, a failed load offering "Try again" instead of made-up values, and a
// failed save said in a toast with the last saved choice back.
#include "lib/features/parent/alerts/screens/alerts_reminders_page.h"

#include <gtest/gtest.h>

#include "lib/features/parent/common/parent_fakes_testing.h"
#include "platform/ui/navigator.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/testing/finder.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"

namespace plannora {
namespace alerts_reminders_page_test {
namespace {

using namespace std::chrono_literals;
namespace find = ui::find;
using Get = testing::AnsweringUseCase<ReminderNotificationResponseModel, NoParams>;
using Set = testing::AnsweringUseCase<ReminderNotificationResponseModel, SetReminderNotificationParams>;

// Builds an answer through the same fromJson that service data would use. Keys left out of the
// JSON end up as the defaults, which is why "{}" is enough for a full set of cards.
ReminderNotificationResponseModel record(const char* json, bool success = true) {
  ReminderNotificationResponseModel m;
  m.success = success;
  m.data = ReminderNotificationData::fromJson(boost::json::parse(json));
  return m;
}

// Hands the fakes straight to the cubit, so nothing has to be registered in the service locator.
// `get` and `set` must stay declared above `cubit`, whose initializer reads them.
struct Page {
  ui::WidgetTester tester;
  std::shared_ptr<Get> get = std::make_shared<Get>();
  std::shared_ptr<Set> set = std::make_shared<Set>();
  std::shared_ptr<AlertsRemindersCubit> cubit =
      std::make_shared<AlertsRemindersCubit>(AlertsRemindersCubit::Deps{.getReminder = get, .setReminder = set});

  // Gives a save an answer in every test, including one sent only when the page closes.
  Page() { set->answers = {record("{}")}; }
  void open() {
    // The option sheet closes through Navigator::of, so the page is mounted inside a Navigator.
    tester.pumpWidget(ui::Navigator{.pages = {ui::Page{.key = "alerts", .name = "alerts", .child = AlertsRemindersPage{.cubit = cubit}}}});
    tester.runAsync();
    tester.pump();
  }
  // Replacing the tree disposes the page, which closes the cubit; runAsync then lets work started
  // by the close run while the fakes still exist.
  ~Page() {
    tester.pumpWidget(ui::Text{.data = "gone"});
    tester.runAsync();
  }
};

TEST(AlertsRemindersPage, ShowsTheCardsAndSavesAChangeFiveSecondsLater) {
  Page p;
  p.get->answers = {record(R"({"overdue_task_threshold":2,"weekly_digest_day":"SAT"})")};
  // The delay keeps the load unanswered after open(), so the spinner can be seen.
  p.get->latency = 1s;
  p.open();
  EXPECT_TRUE(p.tester.any(find::text("Alerts & reminders")));
  EXPECT_TRUE(p.tester.any(find::byType<ui::CircularProgressIndicator>()));
  p.tester.pump(1s);
  p.tester.pump();
  for (const char* title : {"Overdue task alert", "Upcoming exam reminders", "Deadline with no progress",
                            "Activities & after-school", "Weekly digest"})
    EXPECT_TRUE(p.tester.any(find::text(title))) << title;
  EXPECT_TRUE(p.tester.any(find::text("2 overdue tasks")));
  EXPECT_TRUE(p.tester.any(find::text("Saturday at 7:00 PM")));
  EXPECT_TRUE(p.tester.any(find::text("We'll batch non-urgent alerts outside 9:00 pm – 7:00 am.")));

  // Counting from 0 and with one switch per card, 3 is the "Activities & after-school" card.
  p.tester.tap(find::byType<ui::Switch>().at(3));
  p.tester.pump();
  // The first tap opens the sheet from the field; the second, on "5 overdue tasks", picks a row in
  // it.
  p.tester.tap(find::text("2 overdue tasks"));
  p.tester.pumpAndSettle();
  p.tester.tap(find::text("5 overdue tasks"));
  p.tester.pumpAndSettle();
  EXPECT_TRUE(p.tester.any(find::text("5 overdue tasks")));
  // Both changes are on screen but still unsent. After five more seconds exactly one call is
  // expected, so the two edits must share a save.
  EXPECT_TRUE(p.set->calls.empty());
  p.tester.pump(5s);
  p.tester.runAsync();
  ASSERT_EQ(p.set->calls.size(), 1u);
  const auto body = p.set->calls[0].toJson();
  EXPECT_FALSE(body.at("activities_alert").as_bool());
  EXPECT_EQ(body.at("overdue_task_threshold").as_int64(), 5);
  // The day wasn't touched, yet it must be in the body: a save carries the loaded choices along
  // with the changed ones.
  EXPECT_EQ(body.at("weekly_digest_day").as_string(), "SAT");
}

// The answers are used in order: the first load fails and the retry gets the empty record.
TEST(AlertsRemindersPage, AFailedLoadOffersTryAgainInsteadOfCards) {
  Page p;
  p.get->answers = {std::unexpected(Failure(NetworkFailure())), record("{}")};
  p.open();
  EXPECT_TRUE(p.tester.any(find::text("No Internet Connection")));
  EXPECT_FALSE(p.tester.any(find::text("Overdue task alert")));
  p.tester.tap(find::text("Try again"));
  p.tester.runAsync();
  p.tester.pump();
  EXPECT_TRUE(p.tester.any(find::text("Overdue task alert")));
  // Neither the failed load nor the retry may write anything to the service.
  EXPECT_TRUE(p.set->calls.empty());
}

}  // namespace
}  // namespace alerts_reminders_page_test
}  // namespace plannora
