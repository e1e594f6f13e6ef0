// The discovery prompt: its pacing (once a run, once a day across runs, from the moment it was
// shown) and the sheet as a user meets it: the main button, "No thanks", the close button, and a
// second screen asking while a sheet is up.
#include "lib/managers/discovery/discovery_prompt.h"

#include <gtest/gtest.h>

#include "lib/managers/analytics_testing.h"
#include "platform/core/date_time.h"
#include "platform/core/service_locator.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {
namespace discovery_prompt_test {
namespace {

namespace find = ui::find;

class ShownEvents final : public IAnalyticsService {
 public:
  std::vector<std::string> names;
  Task<void> init() override { co_return; }
  Task<void> setUser(std::optional<std::string>) override { co_return; }
  void logAppEvent(const std::string& name, const boost::json::object&) override { names.push_back(name); }
  void logInAppMessagingEvent(const std::string&) override {}
  void logAppOpen() override {}
  Task<void> syncAcquisitionAttribution() override { co_return; }
};

struct DiscoveryRig {
  testing::ThemedScreenHost host;  // its clock is the process clock
  testing::PhoneStores stores;
  std::shared_ptr<ShownEvents> events = std::make_shared<ShownEvents>();

  DiscoveryRig() {
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<IAnalyticsService>(events);
    registerDiscoveryPromptDependencies();
  }
  ~DiscoveryRig() {
    sl().unregister<RecordDiscoveryPromptShownUsecase>();
    sl().unregister<CanShowDiscoveryPromptUsecase>();
    sl().unregister<IDiscoveryPromptManager>();
    sl().unregister<IAnalyticsService>();
    sl().unregister<ISharedPreferenceService>();
  }
  // The next start of the app: the pacing of this run starts afresh, the stored time stays.
  void restart() {
    sl().unregister<RecordDiscoveryPromptShownUsecase>();
    sl().unregister<CanShowDiscoveryPromptUsecase>();
    sl().unregister<IDiscoveryPromptManager>();
    registerDiscoveryPromptDependencies();
  }
  void ask(std::optional<bool>& answer) {
    host.capture(DiscoveryPromptBottomSheet::show(host.context(), ui::Text{.data = "Scan it all"}), answer);
    host.tester.pumpAndSettle();
  }
  bool sheetUp() { return host.tester.any(find::text("Scan it all")); }
};

TEST(DiscoveryPrompt, ShownOnceARunAndOnceADayFromTheShowing) {
  struct Case {
    const char* note;
    std::chrono::minutes later;
    bool restarted;
    bool offered;
  };
  const Case cases[] = {
      {"again in the same run, a day later", std::chrono::hours(25), false, false},
      {"the next start, a minute short of a day", std::chrono::hours(24) - std::chrono::minutes(1), true, false},
      {"the next start, a day later", std::chrono::hours(24), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::optional<bool> first, second;  // outlive the sheets (which end with the rig)
    DiscoveryRig rig;
    rig.ask(first);
    ASSERT_TRUE(rig.sheetUp()) << "never shown before: offered";
    rig.host.tester.tap(find::text("No thanks"));
    rig.host.tester.pumpAndSettle();
    EXPECT_EQ(first, false);

    rig.host.tester.pump(c.later);
    if (c.restarted) rig.restart();
    rig.ask(second);
    EXPECT_EQ(rig.sheetUp(), c.offered);
    if (!c.offered) EXPECT_EQ(second, false) << "declined at once";
    if (rig.sheetUp()) {
      rig.host.tester.tap(find::text("No thanks"));
      rig.host.tester.pumpAndSettle();
    }
  }
}

TEST(DiscoveryPrompt, TheSheetAnswersWhetherTheMainButtonWasUsedAndSaysSo) {
  struct Case {
    const char* note;
    const char* tap;  // a text; none: the close button
    bool answer;
    const char* event;
  };
  const Case cases[] = {
      {"the main button", "Scan my timetable", true, "discovery_prompt_cta"},
      {"no thanks", "No thanks", false, "discovery_prompt_dismiss"},
      {"the close button", nullptr, false, "discovery_prompt_dismiss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::optional<bool> answer;  // outlives the sheet (which ends with the rig)
    DiscoveryRig rig;
    rig.ask(answer);
    ASSERT_TRUE(rig.sheetUp());
    EXPECT_EQ(rig.events->names, std::vector<std::string>{"discovery_prompt_view"});
    EXPECT_TRUE(rig.stores.preferences->getLastDiscoveryPromptFiredAt().has_value()) << "the day counts from now";
    rig.host.tester.tap(c.tap ? find::text(c.tap) : find::byIcon(ui::IconData{.codePoint = ui::material_icons::kClose}));
    rig.host.tester.pumpAndSettle();
    EXPECT_FALSE(rig.sheetUp());
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(rig.events->names, (std::vector<std::string>{"discovery_prompt_view", c.event}));
    EXPECT_FALSE(DiscoveryPromptBottomSheet::showing());
  }
}

// Asked from a tab's page, whose navigator lies under the shell's tab bar, the sheet still
// opens over the whole phone: its buttons take the taps, not the bar.
TEST(DiscoveryPrompt, TheSheetsButtonsSitAboveTheTabBar) {
  DiscoveryRig rig;
  int barTaps = 0;
  ui::GlobalKey<testing::ScreenBodyState> tabPage;
  rig.host.tester.pumpWidget(testing::themed(
      PlannoraThemeEnum::light,
      ui::Navigator{.key = rig.host.navigatorKey,
                    .pages = {ui::Page{
                        .key = "shell",
                        .child = ui::Stack{
                            .fit = ui::StackFit::expand,
                            .children = {ui::Navigator{.pages = {ui::Page{.key = "tab", .child = testing::ScreenBody{.key = tabPage}}}},
                                         ui::Positioned{.left = 0,
                                                        .right = 0,
                                                        .bottom = 0,
                                                        .height = 120,
                                                        .child = ui::GestureDetector{
                                                            .behavior = ui::HitTestBehavior::opaque,
                                                            .onTap = [&] { ++barTaps; },
                                                            .child = ui::SizedBox::expand()}}}}}}}));
  std::optional<bool> answer;
  rig.host.capture(DiscoveryPromptBottomSheet::show(*tabPage.currentContext(), ui::Text{.data = "Scan it all"}), answer);
  rig.host.tester.pumpAndSettle();
  ASSERT_TRUE(rig.sheetUp());
  rig.host.tester.tap(find::text("No thanks"));
  rig.host.tester.pumpAndSettle();
  EXPECT_EQ(barTaps, 0);
  EXPECT_FALSE(rig.sheetUp());
  EXPECT_EQ(answer, false);
}

// On a phone with a home indicator, the sheet's last line ("No thanks") stays above it, as every
// bottom button does, and still closes the sheet.
TEST(DiscoveryPrompt, TheSheetsLastLineKeepsClearOfTheHomeIndicator) {
  DiscoveryRig rig;
  constexpr double kIndicator = 34;
  rig.host.tester.setMediaQuery({.size = {393, 852}, .padding = ui::EdgeInsets{0, 59, 0, kIndicator}});
  std::optional<bool> answer;
  rig.ask(answer);
  ASSERT_TRUE(rig.sheetUp());
  const ui::Rect noThanks = rig.host.tester.getRect(find::text("No thanks"));
  EXPECT_LE(noThanks.bottom(), 852 - kIndicator) << "the line ends at " << noThanks.bottom();
  EXPECT_LT(rig.host.tester.getRect(find::text("Scan my timetable")).bottom(), noThanks.top);
  rig.host.tester.tap(find::text("No thanks"));
  rig.host.tester.pumpAndSettle();
  EXPECT_FALSE(rig.sheetUp());
  EXPECT_EQ(answer, false);
}

TEST(DiscoveryPrompt, ASecondAskerWhileTheSheetIsUpGetsNoAtOnce) {
  std::optional<bool> first, second;  // outlive the sheet (which ends with the rig)
  DiscoveryRig rig;
  rig.ask(first);
  ASSERT_TRUE(rig.sheetUp());
  rig.restart();  // even where the pacing alone would allow it
  rig.ask(second);
  EXPECT_EQ(second, false);
  EXPECT_EQ(rig.host.tester.count(find::text("Scan it all")), 1);
  rig.host.tester.tap(find::text("No thanks"));
  rig.host.tester.pumpAndSettle();
  EXPECT_EQ(first, false);
}

}  // namespace
}  // namespace discovery_prompt_test
}  // namespace plannora
