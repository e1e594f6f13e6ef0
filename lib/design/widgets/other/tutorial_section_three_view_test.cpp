// The tour bubble over the general settings: cards move forward on Next with their section
// reported, the dots' positions, the finish on the last card, Skip at any time, and a Next
// that does nothing while loading.
#include "lib/design/widgets/other/tutorial_section_three_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/design/widgets/other/custom_bubble_view.h"
#include "lib/design/widgets/other/worm_dots_indicator.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace tutorial_section_three_view_test {
namespace {

using namespace ui;

// Three cards give a first, a middle and a last one, so the tests can tell a dot that stays put
// from one that follows the index.
const std::vector<AppTutorialModel> kCards{
    {"Basics", "Add your daily schedule details.", AppTutorialSectionEnum::dayTimeDate},
    {"Type", "Choose your schedule type.", AppTutorialSectionEnum::schedule},
    {"Dashboard", "Your dashboard.", AppTutorialSectionEnum::dashboard},
};

// The callbacks capture this, so a Tour must stay where it was built while its widget is shown.
// The tester is declared last and is therefore destroyed first, while the counters its callbacks
// write to still exist.
struct Tour {
  std::vector<AppTutorialSectionEnum> sections;
  int finished = 0, skipped = 0;
  WidgetTester t;

  // Calling this again on the same Tour updates the widget in place and keeps its state, which the
  // loading test uses to go from loading to ready.
  void show(bool loading = false) {
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                 TutorialSectionThreeView{.isLoading = loading,
                                                          .tutorialList = kCards,
                                                          .onSectionChanged = [this](AppTutorialSectionEnum s) { sections.push_back(s); },
                                                          .onFinished = [this] { ++finished; },
                                                          .onSkip = [this] { ++skipped; }}));
  }
  TutorialSectionThreeViewState& state() {
    return t.state<TutorialSectionThreeViewState>(find::byType<TutorialSectionThreeView>());
  }
  int activeDot() { return t.widget<WormDotsIndicator>(find::byType<WormDotsIndicator>()).activeIndex; }
  // Settling lets the 300 ms slide of the dot end before the caller checks anything. The slide
  // test taps directly instead, to see the frames between.
  void next() {
    t.tap(find::text("Next"));
    t.pumpAndSettle();
  }
};

TEST(TutorialSectionThreeView, NextWalksTheCardsThenFinishesOnTheLast) {
  Tour tour;
  tour.show();
  EXPECT_TRUE(tour.t.any(find::text("Basics")));
  EXPECT_TRUE(tour.t.any(find::text("Add your daily schedule details.")));
  EXPECT_EQ(tour.t.widget<WormDotsIndicator>(find::byType<WormDotsIndicator>()).count, 4);
  EXPECT_EQ(tour.activeDot(), 1) << "the second of four dots on the first card";

  tour.next();
  EXPECT_TRUE(tour.t.any(find::text("Type")));
  EXPECT_EQ(tour.activeDot(), 2);
  tour.next();
  EXPECT_TRUE(tour.t.any(find::text("Dashboard")));
  EXPECT_EQ(tour.activeDot(), 2) << "the third dot on the third card too";
  // The first card's section is missing because a section is reported on moving to a card, not on
  // first showing one.
  EXPECT_EQ(tour.sections, (std::vector{AppTutorialSectionEnum::schedule, AppTutorialSectionEnum::dashboard}));
  EXPECT_EQ(tour.finished, 0);

  // At index 2 of three cards, 2 + 1 >= 3 takes the finishing branch, which returns before the
  // index, the sections or the dots change.
  tour.next();
  EXPECT_EQ(tour.finished, 1);
  EXPECT_EQ(tour.state().cardIndex(), 2u) << "the last card stays";
  EXPECT_EQ(tour.activeDot(), 2) << "finishing does not move the dots";
  EXPECT_EQ(tour.sections.size(), 2u);
  EXPECT_EQ(tour.skipped, 0);
}

TEST(TutorialSectionThreeView, TheActiveDotSlidesOverThreeHundredMilliseconds) {
  Tour tour;
  tour.show();
  tour.t.tap(find::text("Next"));
  // This pump, with no time given, rebuilds with the new index and starts the slide, so the two
  // steps of 150 ms below add up to its full 300.
  tour.t.pump();
  const Finder dot = find::byKey(ValueKey("activeDot"));
  const double from = 1 * 16, to = 2 * 16;  // dots 8 wide, 8 apart
  tour.t.pump(std::chrono::milliseconds(150));
  const double midway = tour.t.widget<Padding>(find::descendant(dot, find::byType<Padding>()).first()).padding.left;
  // Halfway through, the dot is only required to lie strictly between 16 and 32, which leaves the
  // exact shape of the easing curve open.
  EXPECT_GT(midway, from);
  EXPECT_LT(midway, to);
  tour.t.pump(std::chrono::milliseconds(150));
  EXPECT_EQ(tour.t.widget<Padding>(find::descendant(dot, find::byType<Padding>()).first()).padding.left, to);
}

// Skips once on the first card and once on the second. The tap on Next between them shows that
// skipping neither finishes the tour nor blocks the way forward.
TEST(TutorialSectionThreeView, SkipWorksOnAnyCard) {
  Tour tour;
  tour.show();
  tour.t.tap(find::text("Skip tutorial"));
  tour.next();
  tour.t.tap(find::text("Skip tutorial"));
  tour.t.pumpAndSettle();
  EXPECT_EQ(tour.skipped, 2);
  EXPECT_EQ(tour.finished, 0);
  const TextStyle skip = tour.t.textStyle(find::text("Skip tutorial"));
  EXPECT_EQ(skip.decoration, TextDecoration::underline);
  EXPECT_EQ(skip.color, (Color{0xFF242424}));
}

TEST(TutorialSectionThreeView, WhileLoadingTheButtonShowsALoaderAndNextDoesNothing) {
  Tour tour;
  tour.show(true);
  EXPECT_FALSE(tour.t.any(find::text("Next")));
  EXPECT_TRUE(tour.t.any(find::byType<CustomLoader>()));
  // The loader has replaced the text, so the button is found by its semantics label, which stays
  // the same in both states.
  tour.t.tap(find::bySemanticsLabel("Next"));
  tour.t.pump(std::chrono::seconds(1));
  EXPECT_EQ(tour.state().cardIndex(), 0u);
  EXPECT_TRUE(tour.sections.empty());
  tour.show(false);  // loading done: the same state goes on
  tour.next();
  EXPECT_EQ(tour.state().cardIndex(), 1u);
}

// The numbers rest on a test screen 393 wide and 852 high, on which units.w(20) comes to 20. The
// padding on both sides leaves 393 - 40 = 353 for the bubble, and the last SizedBox puts the
// bottom of the skip text at 812.
TEST(TutorialSectionThreeView, TheBubbleIsTheBlueBoxOfTheGivenHeight) {
  Tour tour;
  tour.show();
  const Rect bubble = tour.t.getRect(find::byType<CustomBubbleView>());
  EXPECT_EQ(bubble.height, 160);
  EXPECT_EQ(bubble.left, 20);
  EXPECT_EQ(bubble.width, 393 - 40);
  EXPECT_EQ(tour.t.widget<CustomBubbleView>(find::byType<CustomBubbleView>()).painter,
            (TutorialBubblePainter{.color = Color{0xFF2E9DFB}, .radius = 12}));
  // Bottom-aligned: "Skip tutorial" and 40 of space end the screen.
  EXPECT_NEAR(tour.t.getRect(find::text("Skip tutorial")).bottom(), 852 - 40, 0.5);
}

}  // namespace
}  // namespace tutorial_section_three_view_test
}  // namespace plannora
