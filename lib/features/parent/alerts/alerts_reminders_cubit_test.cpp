// The parent's alert choices on the manual clock: the 5-second debounced save and what it
// sends, a load that fails, saves answered out of order, and a failed save undone.
#include "lib/features/parent/alerts/alerts_reminders_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/parent/common/parent_fakes_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace alerts_reminders_cubit_test {
namespace {

using namespace std::chrono_literals;
using Get = testing::AnsweringUseCase<ReminderNotificationResponseModel, NoParams>;
using Set = testing::AnsweringUseCase<ReminderNotificationResponseModel, SetReminderNotificationParams>;

// Goes through fromJson, so keys left out of the text take the model's own defaults; "{}" is a
// record made of defaults alone.
ReminderNotificationResponseModel record(const char* dataJson, bool success = true) {
  ReminderNotificationResponseModel m;
  m.success = success;
  m.data = ReminderNotificationData::fromJson(boost::json::parse(dataJson));
  return m;
}

// The student's own reminders are on: no parent save may switch them off.
constexpr const char* kStored = R"({"reminder_main":true,"sound":true,"class_reminder":true,"class_reminder_time":15,
    "task_reminder_time":"6:00 PM","overdue_task_alert":false,"overdue_task_threshold":5,"weekly_digest_day":"MON",
    "weekly_digest_time":"7:00 am"})";

// The cubit sits in a shared_ptr because save() takes a weak pointer to it. The tester is declared
// first and so destroyed last, after the cubit and its timer.
struct Alerts {
  ui::WidgetTester tester;
  std::shared_ptr<Get> get = std::make_shared<Get>();
  std::shared_ptr<Set> set = std::make_shared<Set>();
  std::shared_ptr<AlertsRemindersCubit> cubit;

  Alerts() {
    // One answer is enough for several calls: tests below call the same use case again and expect
    // the same result.
    get->answers = {record(kStored)};
    set->answers = {record("{}")};
    cubit = std::make_shared<AlertsRemindersCubit>(AlertsRemindersCubit::Deps{.getReminder = get, .setReminder = set});
  }
  // close() may still push a save, so the loop runs once more while the fakes are alive.
  ~Alerts() {
    cubit->close();
    tester.runAsync();
  }
  void open() {
    cubit->onInit();
    tester.runAsync();
  }
  const AlertsRemindersState& state() const { return cubit->state(); }
  boost::json::object sent(std::size_t i) const { return set->calls.at(i).toJson(); }
};

TEST(AlertsReminders, LoadsTheParentChoicesIntoTheCards) {
  Alerts a;
  a.open();
  EXPECT_EQ(a.state().stateEnum, AlertsRemindersStateEnum::success);
  EXPECT_TRUE(a.state().loaded);
  const auto cards = a.state().settings();
  ASSERT_EQ(cards.size(), 5u);
  // The stored record switches this card off and sets its threshold to 5, so both values show that
  // the screen does not merely repeat the defaults.
  EXPECT_FALSE(cards[0].isEnabled);
  EXPECT_EQ(cards[0].selectedOption, "5 overdue tasks");
  EXPECT_EQ(cards[4].selectedOption, "Monday at 7:00 AM");
  // The no-progress card is a plain switch with no choices to offer.
  EXPECT_TRUE(cards[2].options.empty());
  // The stored record has no quiet hours, so this text is built from the defaults.
  EXPECT_EQ(a.state().quietHoursDescription(), "We'll batch non-urgent alerts outside 9:00 pm – 7:00 am.");
}

// The edits fall at 0, 2 and 4 s, each restarting the delay. Nothing may be sent at 8.999 s, and
// one save goes out at 9 s.
TEST(AlertsReminders, ABurstOfChangesIsOneSaveFiveSecondsAfterTheLastThatKeepsTheStudentsKeys) {
  Alerts a;
  a.open();
  a.cubit->toggleSetting(0, true);
  a.tester.pump(2s);
  a.cubit->selectOption(1, "1 week before");
  a.tester.pump(2s);
  a.cubit->toggleSetting(3, false);
  a.tester.pump(4999ms);
  EXPECT_TRUE(a.set->calls.empty());
  a.tester.pump(1ms);
  ASSERT_EQ(a.set->calls.size(), 1u);
  const auto body = a.sent(0);
  EXPECT_TRUE(body.at("overdue_task_alert").as_bool());
  // Not edited here: the threshold and the digest day must come back from the loaded record, next
  // to the three edited values.
  EXPECT_EQ(body.at("overdue_task_threshold").as_int64(), 5);
  EXPECT_EQ(body.at("upcoming_exam_reminder_threshold").as_int64(), 7);
  EXPECT_FALSE(body.at("activities_alert").as_bool());
  EXPECT_EQ(body.at("weekly_digest_day").as_string(), "MON");
  // The student's reminders go back as they were.
  EXPECT_TRUE(body.at("reminder_main").as_bool());
  EXPECT_TRUE(body.at("sound").as_bool());
  EXPECT_TRUE(body.at("class_reminder").as_bool());
  EXPECT_EQ(body.at("class_reminder_time").as_int64(), 15);
  EXPECT_EQ(body.at("task_reminder_time").as_string(), "6:00 PM");
}

// One of the five seconds has passed when the page closes; close() sends the change instead of
// waiting for the rest.
TEST(AlertsReminders, LeavingWithinTheDelayStillSendsTheChange) {
  Alerts a;
  a.open();
  a.cubit->toggleSetting(4, false);
  a.tester.pump(1s);
  a.cubit->close();
  a.tester.runAsync();
  ASSERT_EQ(a.set->calls.size(), 1u);
  EXPECT_FALSE(a.sent(0).at("weekly_digest").as_bool());
}

TEST(AlertsReminders, OptionLabelsMapToStoredValuesAndBack) {
  Alerts a;
  // None of these values has a label of its own: 4 lies between the offered thresholds, 8:30 PM
  // between the digest slots, and the day is in lower case. The cards must show a nearby option
  // rather than none.
  a.get->answers = {record(R"({"overdue_task_threshold":4,"upcoming_exam_reminder_threshold":4,
      "weekly_digest_day":"sun","weekly_digest_time":"8:30 PM"})")};
  a.open();
  auto cards = a.state().settings();
  EXPECT_EQ(cards[0].selectedOption, "3 overdue tasks");
  EXPECT_EQ(cards[1].selectedOption, "3 days before");
  EXPECT_EQ(cards[4].selectedOption, "Sunday at 8:00 PM");
  // Picking the label already shown is a real edit: it writes the 3 the label stands for.
  a.cubit->selectOption(0, cards[0].selectedOption);
  EXPECT_EQ(a.state().fields.overdueTaskThreshold, 3);
  struct Case {
    const char* label;
    const char* day;
    const char* time;
  };
  // The last two rows take the fallback, one with the label that relies on it and one with a label
  // that does not exist.
  const Case slots[] = {{"Saturday at 7:00 PM", "SAT", "7:00 pm"}, {"Sunday at 8:00 PM", "SUN", "8:00 pm"},
                        {"Monday at 7:00 AM", "MON", "7:00 am"}, {"Sunday at 7:00 PM", "SUN", "7:00 pm"},
                        {"whatever", "SUN", "7:00 pm"}};
  for (const Case& k : slots) {
    SCOPED_TRACE(k.label);
    a.cubit->selectOption(4, k.label);
    EXPECT_EQ(a.state().fields.weeklyDigestDay, k.day);
    EXPECT_EQ(a.state().fields.weeklyDigestTime, k.time);
  }
}

TEST(AlertsReminders, AFailedLoadNeverSavesTheDefaults) {
  struct Case {
    const char* note;
    Result<ReminderNotificationResponseModel> answer;
    const char* message;
  };
  // Both ways a load can fail: no usable answer, which brings its own message, and an answer with
  // success false, which gets the general one.
  const Case cases[] = {
      {"the request failed", std::unexpected(Failure(NetworkFailure())), "No Internet Connection"},
      {"the service said no", record("{}", false), "Something went wrong, try again."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.note);
    Alerts a;
    a.get->answers = {k.answer};
    a.open();
    EXPECT_EQ(a.state().stateEnum, AlertsRemindersStateEnum::failed);
    EXPECT_EQ(a.state().errorMessage, k.message);
    EXPECT_FALSE(a.state().loaded);
    // A change made now asks for the record again before saving; that fails too, so the change
    // is undone and nothing is written.
    a.cubit->toggleSetting(4, false);
    a.tester.pump(5s);
    // One read from opening the page and one from the save timer, which finds no record and loads
    // again.
    EXPECT_EQ(a.get->calls.size(), 2u);
    EXPECT_TRUE(a.set->calls.empty());
    // Back to the default, true, so the screen does not show a choice that was never stored.
    EXPECT_TRUE(a.state().fields.weeklyDigest);
    EXPECT_NE(a.state().errorMessage.find("your change was not saved"), std::string::npos);
    // Closes while the save timer is pending and no record was read; pumping well past the five
    // seconds shows that the timer no longer fires.
    a.cubit->toggleSetting(0, false);
    a.cubit->close();
    a.tester.pump(10s);
    EXPECT_TRUE(a.set->calls.empty()) << "closing with an unread record sends nothing";
  }
}

TEST(AlertsReminders, AChangeAfterAFailedLoadIsSavedOverTheServicesValuesOnceTheyAreRead) {
  Alerts a;
  // Answers are used in order: the load on opening fails, and the one started by saveNow()
  // succeeds.
  a.get->answers = {std::unexpected(Failure(NetworkFailure())), record(kStored)};
  a.open();
  a.cubit->toggleSetting(4, false);  // the sign-up step switches the digest and saves at once
  a.cubit->saveNow();
  a.tester.runAsync();
  // A single saveNow() leads through the load, the replayed edit and the save without another call
  // from the page.
  ASSERT_EQ(a.set->calls.size(), 1u);
  const auto body = a.sent(0);
  EXPECT_FALSE(body.at("weekly_digest").as_bool());
  EXPECT_FALSE(body.at("overdue_task_alert").as_bool()) << "the service's value, not the default";
  EXPECT_EQ(body.at("weekly_digest_day").as_string(), "MON");
  EXPECT_TRUE(body.at("reminder_main").as_bool());
  EXPECT_TRUE(a.state().loaded);
  EXPECT_FALSE(a.state().fields.weeklyDigest);
}

TEST(AlertsReminders, AChangeMadeWhileLoadingSurvivesTheLoadedValues) {
  Alerts a;
  // Keeps the load unanswered for two seconds, so both the edit and saveNow() fall inside it.
  a.get->latency = 2s;
  a.cubit->onInit();
  a.tester.runAsync();
  EXPECT_EQ(a.state().stateEnum, AlertsRemindersStateEnum::loading);
  a.cubit->toggleSetting(4, false);
  a.cubit->saveNow();
  // The answer arrives now, and the waiting save follows it at once, without a further five-second
  // delay.
  a.tester.pump(2s);
  ASSERT_EQ(a.set->calls.size(), 1u);
  EXPECT_FALSE(a.sent(0).at("weekly_digest").as_bool());
  EXPECT_FALSE(a.state().fields.weeklyDigest);
  EXPECT_FALSE(a.sent(0).at("overdue_task_alert").as_bool());
  EXPECT_EQ(a.get->calls.size(), 1u) << "the running load is awaited, not repeated";
}

TEST(AlertsReminders, SavesReachTheServiceInOrderWhenAnswersAreSlow) {
  Alerts a;
  a.open();
  // The first save is sent at 0 s and answered at 3 s; the two made at 1 s wait behind it. At 3 s
  // the newest of them goes out, and the other is never sent.
  a.set->latency = 3s;
  a.cubit->toggleSetting(0, true);
  a.cubit->saveNow();
  a.tester.pump(1s);
  a.cubit->toggleSetting(1, false);
  a.cubit->saveNow();
  a.cubit->toggleSetting(2, false);
  a.cubit->saveNow();
  a.tester.pump(1s);
  EXPECT_EQ(a.set->calls.size(), 1u) << "the second waits for the first answer";
  a.tester.pump(1s);
  ASSERT_EQ(a.set->calls.size(), 2u) << "of the waiting saves only the newest is sent";
  const auto last = a.sent(1);
  // Skipping the middle save loses nothing: each one carries all the choices, so the last holds
  // all three edits.
  EXPECT_TRUE(last.at("overdue_task_alert").as_bool());
  EXPECT_FALSE(last.at("upcoming_exam_reminder").as_bool());
  EXPECT_FALSE(last.at("no_progress_alert").as_bool());
  // Time enough for the second answer, after which a save left in the queue would have been sent.
  a.tester.pump(3s);
  EXPECT_EQ(a.set->calls.size(), 2u);
}

TEST(AlertsReminders, AFailedSaveIsUndoneAndSaysSoUnlessANewerOneFollows) {
  Alerts a;
  a.open();
  // This one failure answers both saves: the first at 1 s, when a newer save is waiting, and the
  // second at 2 s, when none is.
  a.set->answers = {std::unexpected(Failure(NetworkFailure()))};
  a.set->latency = 1s;
  a.cubit->toggleSetting(0, true);
  a.cubit->saveNow();
  a.tester.runAsync();  // the first save is on its way
  a.cubit->toggleSetting(1, false);
  a.cubit->saveNow();  // waits behind the first; the first's failure does not undo it
  a.tester.pump(1s);
  // The first save has failed by now, yet both edits stay and no message appears, because the
  // waiting save carries them both.
  EXPECT_TRUE(a.state().fields.overdueTaskAlert);
  EXPECT_FALSE(a.state().fields.upcomingExamReminder);
  EXPECT_TRUE(a.state().errorMessage.empty());
  a.tester.pump(1s);
  // The newest failed too: the last saved choices are back.
  EXPECT_FALSE(a.state().fields.overdueTaskAlert);
  // The stored record does not mention this switch, so the choice put back is the default, true.
  EXPECT_TRUE(a.state().fields.upcomingExamReminder);
  EXPECT_EQ(a.state().errorMessage, "Your alert settings were not saved. No Internet Connection");

  // After a success, a later failure goes back to that success.
  a.set->answers = {record("{}")};
  a.cubit->toggleSetting(3, false);
  a.cubit->saveNow();
  a.tester.pump(1s);
  // An answer with success false counts as a failed save too, with the general message after the
  // prefix.
  a.set->answers = {record("{}", false)};
  a.cubit->toggleSetting(4, false);
  a.cubit->saveNow();
  a.tester.pump(1s);
  // The earlier success moved the confirmed choices forward, so activities stay off while the
  // digest, whose save failed, comes back on.
  EXPECT_FALSE(a.state().fields.activitiesAlert);
  EXPECT_TRUE(a.state().fields.weeklyDigest);
  EXPECT_EQ(a.state().errorMessage, "Your alert settings were not saved. Something went wrong, try again.");
}

}  // namespace
}  // namespace alerts_reminders_cubit_test
}  // namespace plannora
