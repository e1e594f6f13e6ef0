// The parent's slides: read from remote configuration (the built-in three when it has none or
// holds something unreadable), paged with the indicator following, and the round button
// opening the parent sign-in from any page.
#include "lib/features/onboarding/screens/onboarding_slides_screen.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_services_testing.h"
#include "lib/design/design_testing.h"
#include "lib/design/widgets/other/page_indicator.h"
#include "lib/managers/app_remote_config.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace onboarding_slides_screen_test {
namespace {

namespace find = ui::find;

// Answers a single key, "onboarding_slides", with a text the test sets; the other reads give 0,
// false or an empty string, so a result can only depend on the slide text.
class FixedSource final : public RemoteConfigSource {
 public:
  std::string slides;
  void setDefaults(boost::json::object) override {}
  Task<void> fetchAndActivate() override { co_return; }
  std::int64_t getInt(std::string_view) const override { return 0; }
  bool getBool(std::string_view) const override { return false; }
  std::string getString(std::string_view key) const override { return key == "onboarding_slides" ? slides : ""; }
};

// Each case gets a fresh source, and only the titles are compared. The bad values go wrong at
// different depths: no text, unparsable text, the wrong outer type, an empty list and a wrong
// element.
TEST(AppRemoteConfigSlides, FallsBackToTheBuiltInThree) {
  struct Case {
    const char* note;
    const char* value;
    std::vector<std::string> titles;
  };
  const std::vector<std::string> builtIn{"Stay Connected with Family Connect", "Help Them Stay on Track",
                                         "Boost Their Academic Success"};
  // The last case matters as much as the bad ones: a reader that always returned the built-in
  // slides would pass all the others.
  const Case cases[] = {
      {"nothing set", "", builtIn},
      {"not JSON", "{slides", builtIn},
      {"not an object", "[1,2]", builtIn},
      {"an object without slides", R"({"slides":[]})", builtIn},
      {"a slide of the wrong kind", R"({"slides":[7]})", builtIn},
      {"the server's own", R"({"slides":[{"image":"assets/images/image2.png","title":"One","subtitle":"Only"}]})",
       {"One"}},
  };
  for (const Case& c : cases) {
    // The check in the loop reports the same place for every case, so the note is what tells which
    // one failed.
    SCOPED_TRACE(c.note);
    auto source = std::make_shared<FixedSource>();
    source->slides = c.value;
    const OnboardingSlides slides = AppRemoteConfigImpl(source).onboardingSlides();
    std::vector<std::string> titles;
    for (const auto& s : slides.slides) titles.push_back(s.title);
    EXPECT_EQ(titles, c.titles);
  }
  // A null source must work too. The size is asserted, not merely expected, because the next check
  // indexes the first slide.
  const auto builtInSlides = AppRemoteConfigImpl(nullptr).onboardingSlides();
  ASSERT_EQ(builtInSlides.slides.size(), 3u);
  EXPECT_EQ(builtInSlides.slides[0].image, "assets/images/image1.png");
  EXPECT_TRUE(AppRemoteConfigImpl::defaults().contains("onboarding_slides"));
}

TEST(OnboardingSlidesScreen, PagesThroughTheSlidesAndOpensTheParentSignIn) {
  ZonePin zone{"Europe/Berlin"};
  ui::WidgetTester tester;
  testing::AppServices services{tester.executor()};
  auto router = AppPages::create("/onboarding-slides-screen");
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.any(find::text("Stay Connected with Family Connect")));
  // A reference to the live state, so currentPage() read after the drag gives the new page.
  auto& screen = tester.state<OnboardingSlidesScreenState>(find::byType<OnboardingSlidesScreen>());
  EXPECT_EQ(screen.slides().slides.size(), 3u);
  // Looks the indicator up anew on each call, since a widget fetched before the drag would still
  // carry index 0.
  auto indicator = [&] { return tester.widget<PageIndicator>(find::byType<PageIndicator>()); };
  EXPECT_EQ(indicator().pageCount, 3);
  EXPECT_EQ(indicator().currentIndex, 0);

  // A negative x drags to the left, which brings in the next slide.
  tester.drag(find::byType<ui::PageView>(), {-250, 0});
  tester.pumpAndSettle();
  EXPECT_EQ(screen.currentPage(), 1);
  EXPECT_EQ(indicator().currentIndex, 1);
  EXPECT_TRUE(tester.any(find::text("Help Them Stay on Track")));

  // Tapped on the second of three slides, which shows that the button doesn't wait for the last
  // one.
  tester.tap(find::text("→"));
  tester.pumpAndSettle();
  EXPECT_EQ(router->location(), "/parent-portal-sign-in-screen");
}

}  // namespace
}  // namespace onboarding_slides_screen_test
}  // namespace plannora
