// The schedule set-up's auto-save on the manual clock: a burst of changes sends one request half
// a second after the last one, saves go one at a time, an older answer never replaces a newer
// edit, and a failed save puts the screen back to the saved settings and says so.
#include "lib/features/account/general_screen_cubit.h"

#include <gtest/gtest.h>

#include <deque>

#include "lib/features/account/personalize_screen_cubit.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "lib/network/one_shot.h"
#include "lib/services/save_outbox.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace general_screen_cubit_test {
namespace {

using namespace std::chrono_literals;

// Records each body and holds its answer until the test releases it.
template <class Params>
class HeldSaves : public IUseCase<SettingsScreenResponseModel, Params> {
 public:
  std::vector<std::string> bodies;
  // Two requests can wait side by side: the one a closed screen has abandoned and the one the
  // outbox sends in its place.
  std::deque<std::shared_ptr<OneShot<Result<SettingsScreenResponseModel>>>> waiting;

  // The parameters are taken by value, so the coroutine's frame owns them for as long as the
  // answer is held.
  Task<Result<SettingsScreenResponseModel>> call(Params params) override {
    bodies.push_back(boost::json::serialize(params.toJson()));
    // Owned by the queue as well as by this coroutine, so a test can still set the answer after
    // the caller was cancelled and its frame destroyed.
    auto answer = std::make_shared<OneShot<Result<SettingsScreenResponseModel>>>();
    waiting.push_back(answer);
    auto wait = answer->wait();
    co_return co_await std::move(wait);
  }
  // Answers the oldest waiting request.
  void answer(Result<SettingsScreenResponseModel> result) {
    // A request must be waiting: front() on an empty deque is undefined, so tests let the save go
    // out before they answer it.
    auto next = waiting.front();
    waiting.pop_front();
    next->set(std::move(result));
  }
};

// With success false this is an answer that arrived but was refused, which the cubit handles apart
// from a request that failed.
SettingsScreenResponseModel saved(GlobalSettingsData data, bool success = true) {
  SettingsScreenResponseModel answer;
  answer.success = success;
  answer.data = std::move(data);
  return answer;
}

// A schedule cubit over the held backend, with neither an outbox nor a time zone service. The
// tester is declared first and so outlives the cubit, whose timers run on its clock.
struct General {
  ui::WidgetTester tester;
  std::shared_ptr<HeldSaves<GeneralScreenRequestParams>> saves = std::make_shared<HeldSaves<GeneralScreenRequestParams>>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<GeneralScreenCubit> cubit;

  General() {
    // Set before onInit(), which copies it into the edited state; this is where the
    // "first_day":"MON" in the expected bodies comes from.
    settings->setValue(GlobalSettingsData::makeEmpty().copyWith({.firstDay = firstDayOfWeekList()[0]}));
    cubit = std::make_shared<GeneralScreenCubit>(
        GeneralScreenCubit::Deps{.setGeneralData = saves, .settings = settings, .refreshNotifyModel = refresh});
    cubit->onInit();
  }
  // ClosingDropsAPendingSave has already closed the cubit by now, so close() must bear a second
  // call.
  ~General() { cubit->close(); }
  const DayOfWeekModel& day(int i) const { return dayOfWeekList()[i]; }
};

TEST(GeneralScreenCubit, ABurstOfChangesSendsOneRequestHalfASecondAfterTheLast) {
  General g;
  g.cubit->onMultiDayChangeListener(g.day(0));  // Monday on
  g.tester.pump(300ms);
  g.cubit->onMultiDayChangeListener(g.day(2));  // Wednesday on
  g.tester.pump(300ms);
  g.cubit->onMultiDayChangeListener(g.day(0));  // Monday off again
  // The edits fall at 0, 300 and 600 ms, so the save is due at 1100 ms: this pump stops at 1099
  // and the next one reaches it.
  g.tester.pump(499ms);
  EXPECT_TRUE(g.saves->bodies.empty()) << "the timer restarts with every change";
  g.tester.pump(1ms);
  // The whole text is compared, so key order and left-out fields count: Monday was switched on and
  // off and is gone, and the duration, never set, has no key.
  EXPECT_EQ(g.saves->bodies,
            std::vector<std::string>{R"({"first_day":"MON","dark_mode":"SYSTEM_DEFAULT","days":["WED"],"bump_day_rotation":false})"});
  EXPECT_EQ(g.cubit->state().stateEnum, GeneralSettingsScreenStateEnum::inProgress);

  // The backend's reply is played as an echo of the edited copy; runAsync() then lets the waiting
  // send() resume before the checks.
  g.saves->answer(saved(g.cubit->state().globalSettingsData));
  g.tester.runAsync();
  EXPECT_EQ(g.cubit->state().stateEnum, GeneralSettingsScreenStateEnum::success);
  EXPECT_EQ(g.settings->value().days.size(), 1u);
  EXPECT_EQ(g.refresh->value(), RefreshModes::settings);
}

// Save 1 leaves at 500 ms and is held. The edits at 500 and 1000 ms run out their timers at 1000
// and 1500 ms without sending, and the answer to save 1 then releases save 2.
TEST(GeneralScreenCubit, SavesGoOneAtATimeAndAnOlderAnswerNeverReplacesANewerEdit) {
  General g;
  g.cubit->onBumpRotationChangeListener(true);
  g.tester.pump(500ms);
  ASSERT_EQ(g.saves->waiting.size(), 1u);
  // Two more edits while the first save is in flight: they wait for it and go as one.
  g.cubit->onDurationChangeListener(durationFromMinutes(45));
  g.tester.pump(500ms);
  g.cubit->onDurationChangeListener(durationFromMinutes(60));
  g.tester.pump(500ms);
  EXPECT_EQ(g.saves->bodies.size(), 1u) << "nothing is sent while a save is in flight";

  // The first answer (bump only) comes back: it is saved, but the screen keeps the newer edit.
  GlobalSettingsData first = g.settings->value().copyWith({.bumpHoliday = true});
  g.saves->answer(saved(first));
  g.tester.runAsync();
  // The two records differ on purpose here: the notifier holds what was saved, without a duration,
  // while the cubit shows 60 minutes.
  EXPECT_EQ(g.settings->value(), first);
  EXPECT_EQ(g.cubit->state().globalSettingsData.duration.minutes, 60);
  // This inProgress belongs to save 2, which finish() launched: the clock has not moved since the
  // answer to save 1.
  EXPECT_EQ(g.cubit->state().stateEnum, GeneralSettingsScreenStateEnum::inProgress);
  ASSERT_EQ(g.saves->bodies.size(), 2u);
  // The value 45 is never sent, because send() reads the state as it is when the save starts.
  EXPECT_EQ(g.saves->bodies[1],
            R"({"first_day":"MON","duration":60,"dark_mode":"SYSTEM_DEFAULT","bump_day_rotation":true})");

  g.saves->answer(saved(g.cubit->state().globalSettingsData));
  g.tester.runAsync();
  EXPECT_EQ(g.settings->value().duration.minutes, 60);
  EXPECT_EQ(g.cubit->state().stateEnum, GeneralSettingsScreenStateEnum::success);
}

TEST(GeneralScreenCubit, AFailedSaveGoesBackToTheSavedSettingsAndSaysSo) {
  // One row for each way a save can fail: in the first the message comes from the Failure, in the
  // second the cubit supplies it, as the answer carries none.
  struct Case {
    const char* note;
    Result<SettingsScreenResponseModel> answer;
    const char* message;
  };
  const Case cases[] = {
      {"the request failed", std::unexpected(Failure(NetworkFailure())), "No Internet Connection"},
      {"the backend said no", saved(GlobalSettingsData::makeEmpty(), false), "Something went wrong, try again!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new fixture for each row, so the second starts from the saved settings with no request or
    // timer left from the first.
    General g;
    const GlobalSettingsData before = g.settings->value();
    g.cubit->onRotationChangeListener(rotationScheduleList()[2]);
    g.tester.pump(500ms);
    g.saves->answer(c.answer);
    g.tester.runAsync();
    EXPECT_EQ(g.cubit->state().stateEnum, GeneralSettingsScreenStateEnum::failed);
    EXPECT_EQ(g.cubit->state().errorMessage, c.message);
    // Two separate rules: the edited copy is rolled back, and the notifier never takes the data of
    // a refused answer, here the empty record of the second row.
    EXPECT_EQ(g.cubit->state().globalSettingsData, before);
    EXPECT_EQ(g.settings->value(), before);
  }
}

// The second edit is made but not yet sent when the failure arrives, the case in which send()
// keeps the edited copy because hasPendingChange() is true.
TEST(GeneralScreenCubit, AnEditMadeWhileAFailedSaveRanIsKeptAndSaved) {
  General g;
  g.cubit->onNumberWeeksChange(numberOfDaysList()[1]);
  g.tester.pump(500ms);
  g.cubit->onNumberWeeksChange(numberOfDaysList()[2]);  // timer running when the failure arrives
  g.saves->answer(std::unexpected(Failure(NetworkFailure())));
  g.tester.runAsync();
  // Entry 2 of the list is three weeks; a rollback would have replaced it with the saved settings.
  EXPECT_EQ(g.cubit->state().globalSettingsData.noOfWeeks.value, 3);
  // The second edit was made at 500 ms, so its own timer sends it at 1000 ms; the failure neither
  // cancelled nor hurried it.
  g.tester.pump(500ms);
  ASSERT_EQ(g.saves->bodies.size(), 2u);
  EXPECT_NE(g.saves->bodies[1].find(R"("no_of_weeks":3)"), std::string::npos);
  g.saves->answer(saved(g.cubit->state().globalSettingsData));
  g.tester.runAsync();
}

// The fixture has no outbox, so the change has nowhere to go; SettingsSaveHandover covers closing
// with one. One second is well past the 500 ms at which the timer would have sent it.
TEST(GeneralScreenCubit, ClosingDropsAPendingSave) {
  General g;
  g.cubit->onBumpRotationChangeListener(true);
  g.cubit->close();
  g.tester.pump(1s);
  EXPECT_TRUE(g.saves->bodies.empty());
}

// Keeps the patterns in the order they were stored, so back() is the one now in force. It succeeds
// at once, with no answer to release.
class RecordedPattern : public IUseCase<void, std::string> {
 public:
  std::vector<std::string> stored;
  Task<Result<void>> call(std::string pattern) override {
    stored.push_back(pattern);
    co_return Result<void>{};
  }
};

TEST(PersonalizeScreenCubit, TheTimeFormatChangesTheLocalPatternAtOnceAndAFailureRestoresIt) {
  ui::WidgetTester tester;
  auto saves = std::make_shared<HeldSaves<PersonalizeScreenRequestParams>>();
  auto settings = std::make_shared<SettingsDataNotifier>();
  settings->setValue(GlobalSettingsData::makeEmpty().copyWith(
      {.country = findCountry("Germany"), .dateFormat = dateFormatList()[2], .timeFormat = timeFormatList()[0]}));
  auto date = std::make_shared<RecordedPattern>();
  auto time = std::make_shared<RecordedPattern>();
  auto cubit = std::make_shared<PersonalizeScreenCubit>(PersonalizeScreenCubit::Deps{
      .setPersonalizeData = saves, .settings = settings, .setUserPreferDate = date, .setUserPreferTime = time});
  cubit->onInit();
  tester.runAsync();
  // onInit() alone stores both patterns, and comparing whole vectors shows that each is written
  // exactly once.
  EXPECT_EQ(time->stored, std::vector<std::string>{"h.mm a"});
  EXPECT_EQ(date->stored, std::vector<std::string>{"y, MMM d"}) << "\"2022, Jan 1\" reads month before day";

  cubit->onTimeFormatSelectListener(timeFormatList()[1]);
  tester.runAsync();
  EXPECT_EQ(time->stored.back(), "HH.mm") << "before any request";
  EXPECT_TRUE(saves->bodies.empty());
  tester.pump(500ms);
  ASSERT_EQ(saves->bodies.size(), 1u);
  EXPECT_EQ(saves->bodies[0],
            R"({"country":"Germany","date_format":"yMMMd","time_format":"hm","taught_session_name":"CLASSES",)"
            R"("days_off_name":"HOLIDAY","task_confetti":false,"hide_dashboard_tasks":true})");
  // Unlike a refused answer, a ServerFailure brings its own text, which must reach the screen
  // unchanged.
  saves->answer(std::unexpected(Failure(ServerFailure("Settings are read-only"))));
  tester.runAsync();
  EXPECT_EQ(cubit->state().stateEnum, PersonaliseSettingsScreenStateEnum::failed);
  EXPECT_EQ(cubit->state().errorMessage, "Settings are read-only");
  EXPECT_EQ(cubit->state().selectedTimeFormat, timeFormatList()[0]);
  // The rollback has to be stored as well as shown: the last pattern goes from HH.mm back to h.mm
  // a.
  EXPECT_EQ(time->stored.back(), "h.mm a") << "the app's times go back with the screen";
  cubit->close();
}

// One settings screen over a held backend, seen the same way for each screen.
struct SettingsScreen {
  // Tests own screens through unique_ptr to this base, so the destructor must be virtual for
  // ~HeldScreen to run and close the cubit.
  virtual ~SettingsScreen() = default;
  virtual void change() = 0;  // an edit; its save waits 500 ms
  virtual void close() = 0;
  virtual const std::vector<std::string>& bodies() const = 0;
  // True answers with the edited record, false with a network failure; either goes to the oldest
  // waiting request.
  virtual void answer(bool success) = 0;
  // The save went into the app's settings record.
  virtual bool savedInTheApp() const = 0;
};

// Serves both screens: a factory fills in cubit, edit, withEdit and before, and must do so before
// the first use, since calling an empty std::function throws. Inside the struct the parameter
// Cubit hides the base class template of that name.
template <class Cubit, class Params>
struct HeldScreen : SettingsScreen {
  std::shared_ptr<HeldSaves<Params>> saves = std::make_shared<HeldSaves<Params>>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<Cubit> cubit;
  // Must make the same change as withEdit, otherwise savedInTheApp() waits for a record that the
  // edit does not describe.
  std::function<void(Cubit&)> edit;
  // The settings record with the edit in it, as the backend answers a save.
  std::function<GlobalSettingsData(GlobalSettingsData)> withEdit;
  // Answers are built from this opening record and not from the cubit, so they do not depend on
  // the state of a closed screen.
  GlobalSettingsData before;
  void change() override { edit(*cubit); }
  void close() override { cubit->close(); }
  const std::vector<std::string>& bodies() const override { return saves->bodies; }
  void answer(bool success) override {
    saves->answer(success ? Result<SettingsScreenResponseModel>(saved(withEdit(before)))
                          : Result<SettingsScreenResponseModel>(std::unexpected(Failure(NetworkFailure()))));
  }
  // Compares the whole record, so an answer that lost or altered another setting would not count
  // as saved.
  bool savedInTheApp() const override { return settings->value() == withEdit(before); }
  // Closes the screens that the background cases leave open; for the others this is a second
  // close.
  ~HeldScreen() override { cubit->close(); }
};

// Leaves out the refresh notifier and the time zone service, both of which the cubit checks for
// null before use.
std::unique_ptr<SettingsScreen> generalScreen(std::shared_ptr<SaveOutbox> outbox) {
  auto screen = std::make_unique<HeldScreen<GeneralScreenCubit, GeneralScreenRequestParams>>();
  screen->before = GlobalSettingsData::makeEmpty();
  screen->settings->setValue(screen->before);
  screen->cubit = std::make_shared<GeneralScreenCubit>(GeneralScreenCubit::Deps{
      .setGeneralData = screen->saves, .settings = screen->settings, .outbox = std::move(outbox)});
  screen->cubit->onInit();
  screen->edit = [](GeneralScreenCubit& c) { c.onBumpRotationChangeListener(true); };
  screen->withEdit = [](GlobalSettingsData s) { return s.copyWith({.bumpHoliday = true}); };
  return screen;
}

std::unique_ptr<SettingsScreen> personalizeScreen(std::shared_ptr<SaveOutbox> outbox) {
  auto screen = std::make_unique<HeldScreen<PersonalizeScreenCubit, PersonalizeScreenRequestParams>>();
  // The format starts at entry 0, so the edit to entry 1 is a real change and the saved record can
  // be told from the opening one.
  screen->before = GlobalSettingsData::makeEmpty().copyWith({.timeFormat = timeFormatList()[0]});
  screen->settings->setValue(screen->before);
  screen->cubit = std::make_shared<PersonalizeScreenCubit>(PersonalizeScreenCubit::Deps{
      .setPersonalizeData = screen->saves, .settings = screen->settings, .outbox = std::move(outbox)});
  screen->cubit->onInit();
  screen->edit = [](PersonalizeScreenCubit& c) { c.onTimeFormatSelectListener(timeFormatList()[1]); };
  screen->withEdit = [](GlobalSettingsData s) { return s.copyWith({.timeFormat = timeFormatList()[1]}); };
  return screen;
}

// A change made just before the screen closes, or before the app goes to the background, is
// sent at once and reaches the app's settings; one that fails is kept and sent again later.
TEST(SettingsSaveHandover, AChangeIsNeverLostWhenTheScreenClosesOrTheAppLeaves) {
  struct Case {
    const char* note;
    std::function<std::unique_ptr<SettingsScreen>(std::shared_ptr<SaveOutbox>)> open;
    bool closeInFlight;  // the screen's own save is on the wire when it closes
  };
  const Case cases[] = {
      {"schedule set-up", generalScreen, false},
      {"personalize", personalizeScreen, false},
      {"schedule set-up, closed with its save on the wire", generalScreen, true},
      {"personalize, closed with its save on the wire", personalizeScreen, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ui::WidgetTester tester;
    auto outbox = std::make_shared<SaveOutbox>();
    // Declared after the tester and the outbox, so it is destroyed first and its cubit closes
    // while both still exist.
    auto screen = c.open(outbox);
    screen->change();
    // After 500 ms the screen's own save is on the wire; after 100 ms the timer is still running
    // and nothing has been sent.
    if (c.closeInFlight) {
      tester.pump(500ms);
      ASSERT_EQ(screen->bodies().size(), 1u);
    } else {
      tester.pump(100ms);
    }
    screen->close();
    tester.runAsync();
    // Closed in flight there are two bodies, the screen's own and the outbox's; otherwise the
    // outbox's is the only one.
    ASSERT_EQ(screen->bodies().size(), c.closeInFlight ? 2u : 1u) << "sent on closing, not dropped";
    // The second request repeats the first in full, because closing gave up the wait and with it
    // the outcome of the first.
    EXPECT_EQ(screen->bodies().back(), screen->bodies().front());
    // Answers go to the oldest request, so the abandoned one has to be taken off the queue before
    // the failure below can reach the outbox's.
    if (c.closeInFlight) screen->answer(true);  // the cancelled one's answer reaches nobody
    screen->answer(false);
    tester.runAsync();
    // Also shows that the success given to the abandoned request was not stored.
    EXPECT_FALSE(screen->savedInTheApp());
    EXPECT_EQ(outbox->unsentCount(), 1u) << "kept after a failure";
    // The kept change goes out once more, taking the count from 2 to 3 or from 1 to 2, and leaves
    // the outbox only after a success.
    outbox->retryKept();  // back in the foreground
    tester.runAsync();
    ASSERT_EQ(screen->bodies().size(), c.closeInFlight ? 3u : 2u);
    screen->answer(true);
    tester.runAsync();
    EXPECT_TRUE(screen->savedInTheApp());
    EXPECT_EQ(outbox->unsentCount(), 0u);
  }
  // Just the two rows that do not close in flight: here the screen stays open and closeInFlight
  // plays no part.
  for (const Case& c : {cases[0], cases[1]}) {
    SCOPED_TRACE(std::string(c.note) + ", app to the background");
    ui::WidgetTester tester;
    auto outbox = std::make_shared<SaveOutbox>();
    auto screen = c.open(outbox);
    screen->change();
    tester.pump(100ms);
    // Only 100 ms have passed, so the request checked below comes from the outbox and not from the
    // 500 ms timer.
    outbox->appGoingToBackground();
    tester.runAsync();
    ASSERT_EQ(screen->bodies().size(), 1u) << "sent without waiting for the half second";
    screen->answer(true);
    tester.runAsync();
    EXPECT_TRUE(screen->savedInTheApp());
    // Runs past the moment the timer was due: the early send must have replaced the timed one, or
    // a second body would show up here.
    tester.pump(1s);
    EXPECT_EQ(screen->bodies().size(), 1u);
  }
}

}  // namespace
}  // namespace general_screen_cubit_test
}  // namespace plannora
