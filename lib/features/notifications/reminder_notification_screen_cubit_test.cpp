// The reminders screen's state holder on the manual clock: loading, the half-second debounced
// save and its body, the push token of the main switch, the permission flow and the local copy
// of the sound and vibrate switches.
#include "lib/features/notifications/reminder_notification_screen_cubit.h"

#include <gtest/gtest.h>

#include <deque>

#include "lib/features/notifications/reminder_notification_testing.h"

namespace plannora {
namespace reminder_notification_screen_cubit_test {
namespace {

using namespace std::chrono_literals;
using testing::loaded;
using testing::Reminders;

// One load answer covers three kinds of lead time: 15 is in the option list, 1440 minutes is in it
// as "1 Day", and 7 is not in it. The exam and activity switches are left out of the JSON and are
// not checked here.
TEST(ReminderNotificationScreenCubit, LoadsTheSwitchesLeadTimesAndTaskTime) {
  Reminders r;
  // The answer has to be set before open(), because open() starts the load and runs it to its end.
  r.get->answer = loaded(R"({"reminder_main":true,"sound":true,"vibrate":false,"class_reminder":true,
      "exam_reminder_time":1440,"class_reminder_time":15,"extra_reminder_time":7,"task_reminder":true,
      "task_reminder_time":"6:15 pm"})");
  r.open();
  const auto& s = r.cubit->state();
  EXPECT_TRUE(s.isReminderEnable);
  EXPECT_TRUE(s.isSoundEnable);
  EXPECT_FALSE(s.isVibrateEnable);
  EXPECT_TRUE(s.isClassReminderEnable);
  EXPECT_EQ(s.selectedRemindMeBefore.label, "15 Minutes");
  EXPECT_EQ(s.selectedRemindMeBeforeForExam.label, "1 Day");
  // An unlisted number of minutes ends as `none`, the value for which the screen's chooser shows
  // its hint "Select" in place of a label.
  EXPECT_EQ(s.selectedRemindMeBeforeForXtra.value, RemindMeBeforeEnum::none) << "7 minutes is no option";
  // ASSERT stops the test here when there is no time, so the two lines below do not dereference an
  // empty optional. "6:15 pm" becomes hour 18, as 6 + 12.
  ASSERT_TRUE(s.selectedTaskReminderTime);
  EXPECT_EQ(s.selectedTaskReminderTime->hour(), 18);
  EXPECT_EQ(s.selectedTaskReminderTime->minute(), 15);
  EXPECT_EQ(s.stateEnum, ReminderNotificationScreenStateEnum::none);
  // The loaded sound and vibrate switches are kept locally for the local notifications.
  EXPECT_TRUE(r.stores.preferences->getReminderNotificationSound());
  EXPECT_FALSE(r.stores.preferences->getReminderNotificationVibrate());
  EXPECT_FALSE(r.notes->vibrate());
}

TEST(ReminderNotificationScreenCubit, ReadsTheStoredTaskTime) {
  // The stored text holds just a clock time, so the parser takes the day from this argument. The
  // fixed date lets the loop check that the result falls on the 10th.
  const DateTime today = DateTime::local(2025, 3, 10, 9, 0);
  struct Case {
    const char* note;
    const char* text;
    // Hour and minute on the 24-hour clock; nullopt marks a text that the parser has to reject.
    std::optional<std::pair<int, int>> time;
  };
  // Twelve is the special hour: "12:30 AM" is 0:30 and "12:30 PM" stays 12:30, while "6:00 PM"
  // becomes 18:00. The last four texts must give no time at all, not a default one.
  const Case cases[] = {
      {"afternoon", "6:00 PM", std::pair{18, 0}},
      {"half past midnight", "12:30 AM", std::pair{0, 30}},
      {"half past noon", "12:30 PM", std::pair{12, 30}},
      {"lower case", "7:05 am", std::pair{7, 5}},
      {"no colon", "six", std::nullopt},
      {"letters for minutes", "6:xx PM", std::nullopt},
      {"empty", "", std::nullopt},
      {"out of range", "25:00", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto parsed = parseTaskReminderTime(c.text, today);
    // Presence is compared first, so past the `continue` both the parsed and the expected time are
    // known to exist.
    ASSERT_EQ(parsed.has_value(), c.time.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->day(), 10);
    EXPECT_EQ(parsed->hour(), c.time->first);
    EXPECT_EQ(parsed->minute(), c.time->second);
  }
}

// The two blocks cover different paths: an error in place of a response, and a response that
// arrived but has success false. Each builds its own Reminders so that no state carries over.
TEST(ReminderNotificationScreenCubit, ALoadFailureSaysSoAndAnUnsuccessfulAnswerChangesNothing) {
  {
    Reminders r;
    r.get->answer = std::unexpected(Failure(ServerFailure("Server is down")));
    r.open();
    EXPECT_EQ(r.cubit->state().stateEnum, ReminderNotificationScreenStateEnum::failed);
    EXPECT_EQ(r.cubit->state().message, "Server is down");
    EXPECT_FALSE(r.cubit->state().isReminderEnable);
  }
  {
    Reminders r;
    // The data says that reminders are on, so the switch would turn true if the answer were
    // applied in spite of success being false.
    r.get->answer = loaded(R"({"reminder_main":true})", false);
    r.open();
    // No value here differs from both `none`, which a good load leaves behind, and `failed`: this
    // answer reports nothing to the screen.
    EXPECT_FALSE(r.cubit->state().stateEnum.has_value());
    EXPECT_FALSE(r.cubit->state().isReminderEnable);
  }
}

TEST(ReminderNotificationScreenCubit, ABurstOfMainSwitchTapsSendsOneSaveButEveryTokenUpdate) {
  Reminders r;
  r.open();
  // The taps fall at 0, 200 and 400 ms. The last one moves the save to 900 ms, so nothing may be
  // sent at 899 ms and one body must be there 1 ms later.
  r.cubit->onReminderChangeListener(true);
  r.tester.pump(200ms);
  r.cubit->onReminderChangeListener(false);
  r.tester.pump(200ms);
  r.cubit->onReminderChangeListener(true);
  r.tester.pump(499ms);
  EXPECT_TRUE(r.set->bodies.empty()) << "each change restarts the half second";
  r.tester.pump(1ms);
  // The body carries the whole set of settings, not just the changed switch. After loading "{}"
  // the rest has its defaults: false, 0 and an empty time. The comparison is on text, so the order
  // of the keys counts as well.
  EXPECT_EQ(r.set->bodies,
            std::vector<std::string>{
                R"({"reminder_main":true,"sound":false,"vibrate":false,"class_reminder":false,"exam_reminder":false,)"
                R"("task_reminder":false,"extra_reminder":false,"class_reminder_time":0,"exam_reminder_time":0,)"
                R"("task_reminder_time":"","extra_reminder_time":0})"});
  // Token updates skip the debounce: on, off, on gives the token, a dot and the token again, in
  // the order of the taps.
  EXPECT_EQ(r.tokens->tokens, (std::vector<std::string>{"push-token-1", ".", "push-token-1"}));
  EXPECT_EQ(r.cubit->state().stateEnum, ReminderNotificationScreenStateEnum::success);
}

TEST(ReminderNotificationScreenCubit, TheSaveBodyCarriesLeadTimesAndTimeButNeverTheParentKeys) {
  Reminders r;
  // The last two keys belong to settings this screen does not save. Comparing the full body below
  // proves that they are left out, even though the load contained them.
  r.get->answer = loaded(R"({"reminder_main":true,"overdue_task_alert":false,"weekly_digest_day":"MON"})");
  r.open();
  // Five changes follow with no time passing between them, so they share one half second and end
  // in a single body.
  r.cubit->onExamReminderChangeListener(true);
  r.cubit->onExamRemindMeBeforeSelectListener(remindMeBeforeFromMinutes(2880));
  r.cubit->onXtraRemindMeBeforeSelectListener(remindMeBeforeFromMinutes(30));
  // Half past midnight has to be written as "12:30 AM", the reverse of what the parser does with
  // that text.
  r.cubit->onTaskReminderTimeListener(DateTime::local(2025, 3, 10, 0, 30));
  r.cubit->onSoundChangeListener(true);
  r.tester.pump(500ms);
  ASSERT_EQ(r.set->bodies.size(), 1u);
  EXPECT_EQ(r.set->bodies[0],
            R"({"reminder_main":true,"sound":true,"vibrate":false,"class_reminder":false,"exam_reminder":true,)"
            R"("task_reminder":false,"extra_reminder":false,"class_reminder_time":0,"exam_reminder_time":2880,)"
            R"("task_reminder_time":"12:30 AM","extra_reminder_time":30})");
  // reminder_main is true in this body because it was loaded so; onReminderChangeListener was not
  // called.
  EXPECT_TRUE(r.tokens->tokens.empty()) << "only the main switch touches the token";
  // The saved sound switch reaches the local notifications.
  EXPECT_TRUE(r.stores.preferences->getReminderNotificationSound());
  EXPECT_TRUE(r.notes->sound());
}

TEST(ReminderNotificationScreenCubit, AFailedSaveKeepsTheChoicesAndSaysWhy) {
  // Both failures must look alike to the user except for the text: the first message comes with
  // the failure, the second is used when a response has success false.
  struct Case {
    const char* note;
    Result<ReminderNotificationResponseModel> answer;
    const char* message;
  };
  const Case cases[] = {
      {"the request failed", std::unexpected(Failure(NetworkFailure())), "No Internet Connection"},
      {"the backend said no", loaded("{}", false), "Something went wrong, try again!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Reminders r;
    r.open();
    // This is set after open() because a successful load writes the same preference. It gives the
    // last check of the loop a known starting value.
    r.stores.preferences->setReminderNotificationSound(false);
    r.set->answer = c.answer;
    r.cubit->onSoundChangeListener(true);
    r.tester.pump(500ms);
    EXPECT_EQ(r.cubit->state().stateEnum, ReminderNotificationScreenStateEnum::failed);
    EXPECT_EQ(r.cubit->state().message, c.message);
    // After a failed save the screen's state and the device differ on purpose: the switch stays
    // where the user put it, while the stored copy keeps the old value.
    EXPECT_TRUE(r.cubit->state().isSoundEnable);
    EXPECT_FALSE(r.stores.preferences->getReminderNotificationSound()) << "only a saved switch is stored";
  }
}

TEST(ReminderNotificationScreenCubit, TheTokenIsADotWhenOffAndNothingWhenOnWithoutOne) {
  Reminders r;
  // This replaces the token that the Reminders constructor sets; an empty string means that the
  // push service has none.
  r.push->value = "";
  r.open();
  r.cubit->onReminderChangeListener(true);
  r.tester.runAsync();
  // Turning on without a token sends no update, not even an empty one, while turning off needs no
  // token, since it sends the dot.
  EXPECT_TRUE(r.tokens->tokens.empty());
  r.cubit->onReminderChangeListener(false);
  r.tester.runAsync();
  EXPECT_EQ(r.tokens->tokens, std::vector<std::string>{"."});
  // A failed update is only logged: the screen does not change.
  r.tokens->fail = true;
  r.cubit->onReminderChangeListener(false);
  r.tester.pump(500ms);
  EXPECT_NE(r.cubit->state().stateEnum, ReminderNotificationScreenStateEnum::failed);
}

TEST(ReminderNotificationScreenCubit, WithoutPermissionASwitchAsksAndAGrantTurnsRemindersOn) {
  Reminders r;
  // setStatus is what a read of the permission gives now, and willAnswer is what the system dialog
  // will give once it is asked. A plain denial can still be asked about, unlike the permanent one
  // in the next test.
  r.permissions->setStatus(AppPermission::notification, PermissionStatus::denied);
  r.permissions->willAnswer(AppPermission::notification, PermissionStatus::granted);
  r.open();
  EXPECT_EQ(r.cubit->state().permissionStatus, PermissionStatus::denied);
  // Neither call is followed by a run of the pending work, so the second one arrives while the
  // permission request of the first is open.
  r.cubit->onSoundChangeListener(true);
  r.cubit->onClassReminderChangeListener(true);  // ignored: the flow is still running
  EXPECT_FALSE(r.cubit->state().isSoundEnable) << "the switch does not move";
  r.tester.runAsync();
  EXPECT_EQ(r.permissions->requests().size(), 1u);
  EXPECT_EQ(r.cubit->state().permissionStatus, PermissionStatus::granted);
  // The grant turns on the main switch, not the one that was tapped; Sound stays off and has to be
  // tapped again.
  EXPECT_TRUE(r.cubit->state().isReminderEnable);
  EXPECT_FALSE(r.cubit->state().isSoundEnable);
  EXPECT_FALSE(r.cubit->state().isClassReminderEnable);
  // The grant acts like a tap on the main switch: the token goes out at once and the save follows
  // after the half second.
  EXPECT_EQ(r.tokens->tokens, std::vector<std::string>{"push-token-1"});
  r.tester.pump(500ms);
  ASSERT_EQ(r.set->bodies.size(), 1u);
  EXPECT_NE(r.set->bodies[0].find(R"("reminder_main":true)"), std::string::npos);
  EXPECT_FALSE(r.cubit->permissionFlowRunning());
}

TEST(ReminderNotificationScreenCubit, APermanentDenialOffersTheSettingsOnceAtATime) {
  Reminders r;
  r.permissions->setStatus(AppPermission::notification, PermissionStatus::permanentlyDenied);
  int prompts = 0;
  // This callback takes the place of the dialog. It counts but gives no answer, so the flow stays
  // open until onSettingsPromptAnswered is called below.
  r.cubit->setSettingsPrompt([&] { ++prompts; });
  r.open();
  r.cubit->onReminderChangeListener(true);
  r.tester.runAsync();
  r.cubit->onReminderChangeListener(true);
  r.tester.runAsync();
  EXPECT_EQ(prompts, 1) << "a second tap while the prompt is open does nothing";
  // Nothing is requested after a permanent denial; the prompt for the settings comes instead.
  EXPECT_TRUE(r.permissions->requests().empty());
  EXPECT_TRUE(r.tokens->tokens.empty());

  // The answer ends the flow. Opening the settings is no grant, so the main switch stays off.
  r.cubit->onSettingsPromptAnswered(true);
  r.tester.runAsync();
  EXPECT_EQ(r.permissions->settingsOpened(), 1);
  EXPECT_FALSE(r.cubit->permissionFlowRunning());
  EXPECT_FALSE(r.cubit->state().isReminderEnable);
}

TEST(ReminderNotificationScreenCubit, ThePermissionIsReadAgainOnTheFirstReturnOnly) {
  Reminders r;
  r.permissions->setStatus(AppPermission::notification, PermissionStatus::denied);
  r.open();
  // The status changes after open(), so the state can show it just by reading the permission
  // again. Setting it back to denied afterwards shows that the second return reads nothing: the
  // state keeps granted.
  r.permissions->setStatus(AppPermission::notification, PermissionStatus::granted);
  r.cubit->onAppResumed();
  r.tester.runAsync();
  EXPECT_EQ(r.cubit->state().permissionStatus, PermissionStatus::granted);
  r.permissions->setStatus(AppPermission::notification, PermissionStatus::denied);
  r.cubit->onAppResumed();
  r.tester.runAsync();
  EXPECT_EQ(r.cubit->state().permissionStatus, PermissionStatus::granted);
}

TEST(ReminderNotificationScreenCubit, ClosingDropsAPendingSave) {
  Reminders r;
  r.open();
  // This leaves a save waiting for its half second. Reminders has no outbox here, so closing has
  // nowhere to hand it, and the pump of one second goes well past the time it was due.
  r.cubit->onVibrateChangeListener(true);
  r.cubit->close();
  r.tester.pump(1s);
  EXPECT_TRUE(r.set->bodies.empty());
}

// A switch flipped just before leaving the screen, or before the app goes to the background, is
// saved anyway; a save that fails then is kept and sent again when the app comes back.
TEST(ReminderNotificationScreenCubit, AChangeIsSavedWhenTheScreenClosesOrTheAppLeaves) {
  {
    // The test keeps its own reference to the outbox, as it has to call it after the cubit is
    // closed.
    auto outbox = std::make_shared<SaveOutbox>();
    Reminders r(outbox);
    r.open();
    r.cubit->onSoundChangeListener(true);
    r.tester.pump(100ms);
    // The failing answer must be set before close(), since closing sends the waiting change right
    // away, 100 ms into its half second.
    r.set->answer = std::unexpected(Failure(ServerFailure("try later")));
    r.cubit->close();
    r.tester.runAsync();
    ASSERT_EQ(r.set->bodies.size(), 1u) << "sent on closing";
    EXPECT_NE(r.set->bodies[0].find(R"("sound":true)"), std::string::npos);
    EXPECT_FALSE(r.stores.preferences->getReminderNotificationSound());
    r.set->answer = loaded("{}");
    // The retry sends the same body as before. Its success also has to store the sound switch,
    // although the cubit that made the change is closed by now.
    outbox->retryKept();
    r.tester.runAsync();
    ASSERT_EQ(r.set->bodies.size(), 2u);
    EXPECT_EQ(r.set->bodies[1], r.set->bodies[0]);
    EXPECT_TRUE(r.stores.preferences->getReminderNotificationSound()) << "the saved switch reaches the device";
    EXPECT_EQ(outbox->unsentCount(), 0u);
  }
  {
    auto outbox = std::make_shared<SaveOutbox>();
    Reminders r(outbox);
    r.open();
    r.cubit->onVibrateChangeListener(true);
    r.tester.pump(100ms);
    // The cubit stays open here, in contrast to the block above; the outbox alone makes it send
    // early.
    outbox->appGoingToBackground();
    r.tester.runAsync();
    ASSERT_EQ(r.set->bodies.size(), 1u) << "saved without waiting for the half second";
    EXPECT_NE(r.set->bodies[0].find(R"("vibrate":true)"), std::string::npos);
    // This passes the moment the debounced save was due. The count must stay at one, so the early
    // send also has to cancel the timer.
    r.tester.pump(1s);
    EXPECT_EQ(r.set->bodies.size(), 1u);
    EXPECT_EQ(r.cubit->state().stateEnum, ReminderNotificationScreenStateEnum::success);
  }
}

}  // namespace
}  // namespace reminder_notification_screen_cubit_test
}  // namespace plannora
