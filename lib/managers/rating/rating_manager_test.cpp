// The rating prompt: the rule as a table, the records it keeps, and the dialog as a user meets
// it (submit without a choice, an unhappy answer, a happy one).
#include "lib/managers/rating/rating_manager.h"

#include <gtest/gtest.h>

#include "lib/managers/analytics_testing.h"
#include "lib/managers/rating/rating_dialog.h"
#include "platform/core/date_time.h"

namespace plannora {
namespace rating_manager_test {
namespace {

namespace find = ui::find;

// One isolated set of stores, configuration and manager. Member order matters: remote reads the
// path from stores, config takes remote, and manager takes review, preferences and config. The
// store-page callback captures this, so a rig has to stay where it was built.
struct RatingRig {
  testing::ThemedScreenHost host;  // its clock is the process clock
  testing::PhoneStores stores;
  std::shared_ptr<FileRemoteConfigSource> remote = std::make_shared<FileRemoteConfigSource>(stores.data.path());
  std::shared_ptr<AppRemoteConfigImpl> config = std::make_shared<AppRemoteConfigImpl>(remote);
  std::shared_ptr<HeadlessStoreReview> review = std::make_shared<HeadlessStoreReview>();
  int storePages = 0;
  std::shared_ptr<RatingManager> manager = std::make_shared<RatingManager>(
      std::make_shared<RatingService>(review, [this]() -> Task<void> {
        ++storePages;
        co_return;
      }),
      stores.preferences, config);

  RatingRig() { remote->setDefaults(AppRemoteConfigImpl::defaults()); }
  // Runs the rule and pumps the loop once. An answer that has not arrived by then reads as no, so
  // a row expecting yes also proves that the rule finished.
  bool ask() {
    std::optional<bool> answer;
    host.capture(manager->shouldRequestRating(), answer);
    host.tester.pump();
    return answer.value_or(false);
  }
};

TEST(RatingRule, AsksOnlyAfterATaskAtMostTwiceAndNotTooSoon) {
  struct Case {
    const char* note;
    bool taskAdded;
    int shown;
    std::optional<int> daysSinceLast;  // none: never shown
    bool dismissed;
    std::optional<int> remoteDays;
    bool asks;
  };
  // The rows at 29 and 30 days sit on both sides of the default interval. The row shown twice
  // waits 90 days, so only the count can refuse it.
  const Case cases[] = {
      {"no task yet", false, 0, std::nullopt, false, std::nullopt, false},
      {"a task, never shown", true, 0, std::nullopt, false, std::nullopt, true},
      {"shown 29 days ago", true, 1, 29, false, std::nullopt, false},
      {"shown 30 days ago", true, 1, 30, false, std::nullopt, true},
      {"shown twice already", true, 2, 90, false, std::nullopt, false},
      {"never ask again", true, 0, std::nullopt, true, std::nullopt, false},
      {"a remote interval of 7 days", true, 1, 7, false, 7, true},
      {"a remote interval that is no number: the default 30", true, 1, 8, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new rig for each row, so counts and flags from one case do not leak into the next.
    RatingRig rig;
    // Rows without remoteDays store text instead of a number, so their expected answers rest on
    // the default of 30 days.
    if (c.remoteDays) rig.remote->setValue("rating_days_between_requests", *c.remoteDays);
    else rig.remote->setValue("rating_days_between_requests", "soon");
    auto& prefs = *rig.stores.preferences;
    if (c.taskAdded) prefs.setHasAddedFirstTask();
    for (int i = 0; i < c.shown; ++i) prefs.incrementRatingShownCount();
    if (c.daysSinceLast) {
      // Stamps the showing at the current time, then moves the host's clock forward. With 29 days,
      // the pump advances 696 hours and the rule sees 29 whole days.
      prefs.setRatingRequestDate(DateTime::now());
      rig.host.tester.pump(std::chrono::hours(24 * *c.daysSinceLast));
    }
    if (c.dismissed) prefs.setRatingDismissed();
    for (int launch = 0; launch < 9; ++launch) prefs.incrementAppLaunchCount();  // takes no part
    EXPECT_EQ(rig.ask(), c.asks);
  }
}

TEST(RatingRule, SignOutClearsTheRecordSoTheUserCanBeAskedTwiceMore) {
  RatingRig rig;
  auto& prefs = *rig.stores.preferences;
  prefs.setHasAddedFirstTask();
  // Two showings with 31 days after each: the interval has passed by the end, so the refusal that
  // follows can only come from the count of two.
  for (int i = 0; i < 2; ++i) {
    bool recorded = false;
    rig.host.run(rig.manager->recordRatingShown(), recorded);
    rig.host.tester.pump(std::chrono::hours(24 * 31));
  }
  EXPECT_FALSE(rig.ask());
  bool reset = false;
  rig.host.run(rig.manager->resetRatingState(), reset);
  rig.host.tester.pump();
  // The reset clears the first-task flag as well. Setting that flag alone then brings a yes, which
  // shows that the count of two is gone too.
  EXPECT_FALSE(rig.ask()) << "no task in the new session yet";
  prefs.setHasAddedFirstTask();
  EXPECT_TRUE(rig.ask());
}

TEST(RatingRule, ARatedUserGetsTheReviewSheetOrElseTheStorePage) {
  RatingRig rig;
  bool done = false;
  rig.host.run(rig.manager->requestNativeReview(), done);
  rig.host.tester.pump();
  EXPECT_EQ(rig.review->reviewsRequested(), 1);
  // With the sheet unavailable the same call must take the fallback, seen as one store page
  // counted by the rig.
  rig.review->setAvailable(false);
  rig.host.run(rig.manager->requestNativeReview(), done);
  rig.host.tester.pump();
  EXPECT_EQ(rig.storePages, 1);
}

// Opens the dialog with callbacks that only write their name to a list, so a test can check which
// ran and in what order. Unlike the real callbacks in RatingHelper they do not pop the dialog, so
// each test closes it through the navigator. The callbacks and the closed flag refer to this
// object, which must outlive the dialog.
struct DialogSession {
  testing::ThemedScreenHost host;
  std::vector<std::string> actions;
  bool closed = false;

  DialogSession() {
    auto note = [this](std::string what) { return [this, what] { actions.push_back(what); }; };
    host.run(showRatingDialog(host.context(), {.onRated = note("rated"),
                                               .onLater = note("later"),
                                               .onNever = note("never"),
                                               .onSubmit = [this](int r) { actions.push_back("submit " + std::to_string(r)); },
                                               .onTalkToSupport = note("support")}),
             closed);
    host.tester.pump();
  }
};

TEST(RatingDialog, SubmitWithoutAChoiceKeepsTheDialogOpen) {
  DialogSession s;
  EXPECT_TRUE(s.host.tester.any(find::text("👋 How happy are you with your experience using Plannora?")));
  s.host.tester.tap(find::text("Submit"));
  s.host.tester.pump();
  EXPECT_TRUE(s.host.tester.any(find::text("Please select emoji first")));
  EXPECT_TRUE(s.actions.empty()) << "no rating is sent";
  s.host.tester.pump(std::chrono::seconds(3));
  s.host.navigator().pop();
  s.host.tester.pump();
}

TEST(RatingDialog, EachChoiceLeadsWhereItShould) {
  struct Case {
    const char* face;
    std::vector<std::string> actions;
    bool apology;
  };
  // The actions are compared as a whole list, so order counts: a 3 must send "submit 3" before
  // "rated", and a 2 must leave "submit 2" alone, with no "rated" after it.
  const Case cases[] = {
      {"Extremely dissatisfied", {"submit 1"}, true},
      {"Dissatisfied", {"submit 2"}, true},
      {"Neutral", {"submit 3", "rated"}, false},
      {"Happy", {"submit 4", "rated"}, false},
      {"Very happy", {"submit 5", "rated"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    DialogSession s;
    s.host.tester.tap(find::bySemanticsLabel(c.face).first());
    s.host.tester.pump();
    s.host.tester.tap(find::text("Submit"));
    s.host.tester.pump();
    EXPECT_EQ(s.actions, c.actions);
    EXPECT_EQ(s.host.tester.any(find::text("We apologize for the poor experience")), c.apology);
    if (c.apology) {
      s.host.tester.tap(find::text("Talk to Support"));
      // Only the last entry is checked here, because the submit entry is already in the list.
      EXPECT_EQ(s.actions.back(), "support");
    }
    s.host.navigator().pop();
    s.host.tester.pump();
  }
}

}  // namespace
}  // namespace rating_manager_test
}  // namespace plannora
