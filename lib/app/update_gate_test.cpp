// The update gate: which dialog a build gets against the remote limits, that the required one
// cannot be closed, that "Later" skips the recommended build, and that a second check while a
// dialog is up adds nothing.
#include "lib/app/update_gate.h"

#include <gtest/gtest.h>

#include "lib/shell/shell_stores_testing.h"
#include "platform/core/task_scope.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace update_gate_test {
namespace {

// Remote limits held in plain fields, so a test can change them between two checks. The gate reads
// just the force and soft values; the other answers are fixed and have no effect here.
class Limits final : public IAppRemoteConfig {
 public:
  std::int64_t force = 0, soft = 0;
  Task<void> initializeAndFetch() override { co_return; }
  Task<void> reFetch() override { co_return; }
  std::int64_t forceUpdateVersionCode() const override { return force; }
  std::int64_t softUpdateVersionCode() const override { return soft; }
  bool blockParentPortal() const override { return false; }
  bool analyticsSdkEnabled() const override { return true; }
  std::set<std::string> disabledAnalyticsEventNames() const override { return {}; }
  std::int64_t ratingDaysBetweenRequests() const override { return 30; }
  OnboardingSlides onboardingSlides() const override { return OnboardingSlides::empty; }
};

// A mounted navigator with a gate on top of it. The gate's callbacks capture `this`, so a GateApp
// must stay where it was built. `limits` is shared with the gate, which is how a test changes a
// limit after construction.
struct GateApp {
  testing::DeviceStores stores;
  ui::WidgetTester tester;
  ui::GlobalKey<ui::NavigatorState> navigatorKey;
  std::shared_ptr<Limits> limits = std::make_shared<Limits>();
  int storeOpens = 0;
  std::unique_ptr<UpdateGate> gate;
  TaskScope checks;  // last: cancels the checks before the gate goes, as the root widget does

  explicit GateApp(std::string build, std::int64_t force, std::int64_t soft, std::int64_t skipped = 0) {
    limits->force = force;
    limits->soft = soft;
    // A skip of 0 means none, and the preference is then left unwritten.
    if (skipped) stores.preferences->setSkipVersion(skipped);
    // The navigator is mounted before any check, because the gate opens a dialog only when
    // rootContext() returns a context.
    tester.pumpWidget(ui::Navigator{
        .key = navigatorKey, .pages = {ui::Page{.key = "home", .name = "home", .child = ui::Text{.data = "home"}}}});
    gate = std::make_unique<UpdateGate>(UpdateGate::Deps{
        .config = limits,
        .preferences = stores.preferences,
        .buildNumber = std::move(build),
        .rootContext = [this] { return navigatorKey.currentContext(); },
        .openStoreListing = [this]() -> Task<void> {
          ++storeOpens;
          co_return;
        }});
  }
  void check() {
    // The check stays suspended while its dialog is up, so it is launched rather than awaited; the
    // pump then builds the dialog.
    checks.launch("check", gate->checkForUpdates());
    tester.pump();
  }
  bool shows(const char* text) { return tester.any(ui::find::text(text)); }
};

TEST(UpdateGate, ChoosesTheDialogForTheInstalledBuild) {
  struct Case {
    const char* note;
    std::string build;
    std::int64_t force, soft, skipped;
    const char* dialog;  // null: none
  };
  // The second row meets both limits, 120 being below 121 and 125, and so pins the order of the
  // two questions. The skip rows differ only in 125 against 124, which shows that the skipped
  // build must match exactly.
  const Case cases[] = {
      {"below the required build", "120", 121, 0, 0, "Update Required"},
      {"required wins over recommended", "120", 121, 125, 0, "Update Required"},
      {"below the recommended build", "120", 0, 125, 0, "Update Available"},
      {"equal is not below", "125", 0, 125, 0, nullptr},
      {"the recommended build was skipped", "120", 0, 125, 125, nullptr},
      {"an older skip does not count", "120", 0, 125, 124, "Update Available"},
      {"limits of 0 never trigger", "120", 0, 0, 0, nullptr},
      {"an unreadable build never triggers", "1.2", 121, 125, 0, nullptr},
      {"an empty build never triggers", "", 121, 125, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    GateApp app(c.build, c.force, c.soft, c.skipped);
    app.check();
    // Both titles are checked for each row, so a wrong or extra dialog fails too. The null test
    // comes first because a std::string cannot be made from a null pointer.
    EXPECT_EQ(app.shows("Update Required"), c.dialog && std::string(c.dialog) == "Update Required");
    EXPECT_EQ(app.shows("Update Available"), c.dialog && std::string(c.dialog) == "Update Available");
    EXPECT_EQ(app.gate->isDialogShowing(), c.dialog != nullptr);
  }
}

TEST(UpdateGate, TheRequiredDialogStaysUpAndOpensTheStore) {
  GateApp app("120", 121, 0);
  app.check();
  EXPECT_TRUE(app.shows("To continue using the app, please download the latest update."));
  app.tester.tapAt({5, 5});  // outside
  app.tester.pump();
  EXPECT_TRUE(app.shows("Update Required"));
  app.tester.tap(ui::find::text("Update Now"));
  app.tester.pump();
  EXPECT_EQ(app.storeOpens, 1);
  // The button only opens the store and does not pop, so the dialog is still there after the tap.
  EXPECT_TRUE(app.shows("Update Required"));
  app.check();  // a foreground check while it is up adds no second dialog
  EXPECT_EQ(app.tester.count(ui::find::text("Update Required")), 1u);
}

TEST(UpdateGate, LaterSkipsTheRecommendedBuildUntilItChanges) {
  GateApp app("120", 0, 125);
  app.check();
  EXPECT_TRUE(app.shows("For the best experience, we recommend updating to the latest version."));
  // Checking again while the dialog is open must leave a single copy of it.
  app.check();
  EXPECT_EQ(app.tester.count(ui::find::text("Update Available")), 1u);
  app.tester.tap(ui::find::text("Later"));
  app.tester.pump();
  EXPECT_FALSE(app.shows("Update Available"));
  EXPECT_FALSE(app.gate->isDialogShowing());
  EXPECT_EQ(app.stores.preferences->getSkipVersion(), 125);

  // The build is still 120 against 125, so only the stored skip keeps the dialog away.
  app.check();
  EXPECT_FALSE(app.shows("Update Available"));
  app.limits->soft = 126;  // a new recommended build asks again
  app.check();
  EXPECT_TRUE(app.shows("Update Available"));
  app.tester.tap(ui::find::text("Update Now"));
  app.tester.pump();
  EXPECT_FALSE(app.shows("Update Available"));
  EXPECT_EQ(app.storeOpens, 1);
  // "Update Now" writes no skip: the value is still the 125 stored by "Later", although this
  // dialog was about 126.
  EXPECT_EQ(app.stores.preferences->getSkipVersion(), 125);
}

// Closing by a tap outside clears the showing flag but leaves the skip at 0. As 0 is not 125, the
// same recommendation would come up at the next check.
TEST(UpdateGate, ATapOutsideClosesTheRecommendedDialogWithoutSkipping) {
  GateApp app("120", 0, 125);
  app.check();
  app.tester.tapAt({5, 5});
  app.tester.pump();
  EXPECT_FALSE(app.shows("Update Available"));
  EXPECT_FALSE(app.gate->isDialogShowing());
  EXPECT_EQ(app.stores.preferences->getSkipVersion(), 0);
}

}  // namespace
}  // namespace update_gate_test
}  // namespace plannora
