// Guided tours: the veil keeps taps from the screen, the cut-out does what the options say,
// steps move on and back, skip ends the tour through onSkip and the last step's "Done" calls
// onFinish.
#include "platform/ui/tour_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace tour_overlay_test {
namespace {

// A form with two tour targets (subject chips, name field) and a save button that is not one.
struct FormPage;
// Counts the taps that reach the form, so a test can tell a swallowed tap from one that got
// through the veil.
class FormPageState : public State<FormPage> {
 public:
  // missingKey is given to no widget in build(), so a step that targets it has no box and is
  // filtered out by start().
  GlobalKey<> subjectKey, nameKey, missingKey;
  int subjectTaps = 0, saveTaps = 0;
  // Read by build(), so changing it inside setState moves both targets down without the tour being
  // told.
  double topGap = 100;
  Widget build(BuildContext&) override {
    // Opaque hit testing makes the whole 200 by 40 box take taps, not just the letters of its
    // label.
    auto box = [](const Key& key, const std::string& label, std::function<void()> onTap) -> Widget {
      return GestureDetector{.key = key,
                             .behavior = HitTestBehavior::opaque,
                             .onTap = std::move(onTap),
                             .child = SizedBox{.width = 200, .height = 40, .child = Text{.data = label}}};
    };
    // With the default gap the boxes start at 100, 200 and 300 from the form's top: each is 40
    // high with 60 between them.
    return Padding{
        .padding = {20, topGap, 0, 0},
        .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                        .spacing = 60,
                        .children = {box(subjectKey, "Maths", [this] { ++subjectTaps; }),
                                     box(nameKey, "Class name", {}), box({}, "Save", [this] { ++saveTaps; })}}};
  }
};
struct FormPage {
  Key key;
  using State = FormPageState;
};

// Members are destroyed in reverse order, so the tour goes before the tester and can still take
// its layer out of a living tree. Keep tour declared after tester.
struct Host {
  WidgetTester tester;
  GlobalKey<FormPageState> page;
  std::vector<int> shownSteps;
  int finished = 0, skipped = 0;
  std::shared_ptr<TourController> tour;
  explicit Host(TourOptions options = {}) {
    // The form has to be pumped before a tour starts, because start() needs the page's context and
    // the laid-out boxes of its targets.
    tester.pumpWidget(Navigator{.pages = {Page{.key = "form", .child = FormPage{.key = page}}}});
    // These three hooks replace whatever the passed options held; a test that needs its own hook
    // has to build its controller itself.
    options.onStep = [this](int i) { shownSteps.push_back(i); };
    options.onFinish = [this] { ++finished; };
    options.onSkip = [this] { ++skipped; };
    tour = std::make_shared<TourController>(std::move(options));
  }
  FormPageState& form() { return *page.currentState(); }
  bool start() {
    // The middle step points at missingKey, so two of the three steps survive and the name field
    // becomes step 1.
    bool started =
        tour->start(*page.currentContext(),
                    {{.target = form().subjectKey, .description = "First, choose the subject."},
                     {.target = form().missingKey, .description = "Never shown: not on screen."},
                     {.target = form().nameKey, .title = "Name", .description = "What is your class called?"}});
    // Inserting the entry only schedules it; the veil and card can be found after this frame.
    tester.pump();
    return started;
  }
  Rect cutout() { return tester.getRect(find::byType<TourCutout>()); }
};

TEST(TourOverlay, CutsOutTheTargetAndKeepsOnlyStepsOnScreen) {
  Host h;
  ASSERT_TRUE(h.start());
  EXPECT_EQ(h.tour->stepCount(), 2);
  Rect subject = h.tester.getRect(find::byKey(h.form().subjectKey));
  // The default padding of 8 on each side moves the corner by 8 and adds 16 to both the width and
  // the height.
  EXPECT_EQ(h.cutout(), (Rect{subject.left - 8, subject.top - 8, subject.width + 16, subject.height + 16}));
  Rect card = h.tester.getRect(find::text("First, choose the subject."));
  EXPECT_GE(card.top, h.cutout().bottom());        // more room below than above: the card goes there
  EXPECT_FALSE(h.tester.any(find::text("Back")));  // not on the first step
  EXPECT_EQ(h.shownSteps, std::vector<int>{0});

  // The target moves: the cut-out follows it.
  h.form().setState([&] { h.form().topGap = 300; });
  // More than one frame is needed: the first lays the form out anew, after which the listener
  // notices the moved target and asks for a rebuild.
  h.tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(h.cutout().top, 300 - 8);
}

TEST(TourOverlay, TapsOnTheVeilAndTheCutOut) {
  // The last three fields are the results expected after a single tap, starting from step 0 with
  // both counters at zero.
  struct Case {
    const char* note;
    TourTap targetTap, veilTap;
    bool onTarget;  // else on the save button, under the veil
    int subjectTaps, saveTaps, stepAfter;
  };
  // Each row sets the option for the other area so that a mix-up would show: in the first row a
  // veil tap treated as a cut-out tap would end on step 1 instead of 0.
  const Case cases[] = {
      {"the veil swallows a tap meant for the screen", TourTap::next, TourTap::none, false, 0, 0, 0},
      {"a tap on the veil can move on; the screen still gets nothing", TourTap::none, TourTap::next, false, 0, 0, 1},
      {"a tap on the cut-out moves on without reaching the target", TourTap::next, TourTap::none, true, 0, 0, 1},
      {"a cut-out that ignores taps", TourTap::none, TourTap::none, true, 0, 0, 0},
      {"a cut-out that lets the tap through to the target", TourTap::passThrough, TourTap::none, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new host for each case starts the counters and the step index afresh.
    Host h({.targetTap = c.targetTap, .veilTap = c.veilTap});
    ASSERT_TRUE(h.start());
    // The subject is the first step's target, so its label lies inside the cut-out, while the save
    // button lies lower down under the veil.
    Offset at = c.onTarget ? h.tester.getCenter(find::text("Maths")) : h.tester.getCenter(find::text("Save"));
    h.tester.tapAt(at);
    h.tester.pump();
    EXPECT_EQ(h.form().subjectTaps, c.subjectTaps);
    EXPECT_EQ(h.form().saveTaps, c.saveTaps);
    EXPECT_EQ(h.tour->currentIndex(), c.stepAfter);
  }
}

TEST(TourOverlay, StepsMoveOnAndBackAndDoneFinishes) {
  Host h;
  ASSERT_TRUE(h.start());
  h.tester.tap(find::text("Next"));
  h.tester.pump();
  // The step with missingKey was dropped, so one tap on Next goes straight to the name field.
  EXPECT_TRUE(h.tester.any(find::text("What is your class called?")));
  Rect name = h.tester.getRect(find::byKey(h.form().nameKey));
  EXPECT_DOUBLE_EQ(h.cutout().top, name.top - 8);
  EXPECT_FALSE(h.tester.any(find::text("Next")));  // the last step says "Done" instead
  h.tester.tap(find::text("Back"));
  h.tester.pump();
  EXPECT_TRUE(h.tester.any(find::text("First, choose the subject.")));
  h.tester.tap(find::text("Next"));
  h.tester.pump();
  h.tester.tap(find::text("Done"));
  h.tester.pump();
  EXPECT_EQ(h.finished, 1);
  EXPECT_FALSE(h.tour->isActive());
  EXPECT_FALSE(h.tester.any(find::byType<TourOverlay>()));
  // One entry for the start and one for each move: Next, Back, Next. Done adds none, because
  // next() on the last step ends the tour without showing anything.
  EXPECT_EQ(h.shownSteps, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(h.skipped, 0);
  h.tester.tap(find::text("Save"));  // the screen is usable again
  EXPECT_EQ(h.form().saveTaps, 1);
}

// The colour is written out because the constant in the implementation is local to its file;
// changing one means changing the other.
TEST(TourOverlay, TheDefaultCardKeepsItsTextsDarkOnWhite) {
  Host h;
  ASSERT_TRUE(h.start());
  // Whatever text colour the screen's theme sets, the white card sets its own.
  for (const char* text : {"First, choose the subject.", "Skip", "Next"})
    EXPECT_EQ(h.tester.widget<Text>(find::text(text)).style.color, Color{0xFF242424}) << text;
}

TEST(TourOverlay, SkipEndsWithoutFinishing) {
  Host h;
  ASSERT_TRUE(h.start());
  h.tester.tap(find::text("Next"));
  h.tester.pump();
  // Skip is offered on each step, and on the last one it still has to report through onSkip rather
  // than onFinish.
  h.tester.tap(find::text("Skip"));  // on the last step too
  h.tester.pump();
  EXPECT_FALSE(h.tour->isActive());
  EXPECT_EQ(h.finished, 0);
  EXPECT_EQ(h.skipped, 1);
  EXPECT_FALSE(h.tester.any(find::byType<TourCutout>()));
  // skip() returns at once when no entry exists, before it gets to the hook.
  h.tour->skip();  // nothing runs any more: no second report
  EXPECT_EQ(h.skipped, 1);
}

// Builds its controller by hand since Host would overwrite onSkip. Resetting owner inside the hook
// drops the only lasting reference while skip() is still running; the references held by the
// card's handler and by skip() itself keep the controller, and the hook being executed, alive
// until they return.
TEST(TourOverlay, TheSkipHookMayDropTheController) {
  WidgetTester tester;
  GlobalKey<FormPageState> page;
  tester.pumpWidget(Navigator{.pages = {Page{.key = "form", .child = FormPage{.key = page}}}});
  std::shared_ptr<TourController> owner;
  int skipped = 0;
  owner = std::make_shared<TourController>(TourOptions{.onSkip = [&] {
    ++skipped;
    owner.reset();  // the screen forgets its tour as soon as it was skipped
  }});
  ASSERT_TRUE(owner->start(*page.currentContext(), {{.target = page.currentState()->nameKey, .description = "Name"}}));
  tester.pump();
  tester.tap(find::text("Skip"));
  tester.pump();
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(owner, nullptr);
  EXPECT_FALSE(tester.any(find::byType<TourOverlay>()));
}

TEST(TourOverlay, ACustomCardAndNoTargetOnScreen) {
  Host h;
  // A start that fails must leave the controller idle but usable, so the same one is started again
  // below with a target that exists.
  bool started = h.tour->start(*h.page.currentContext(), {{.target = h.form().missingKey}});
  EXPECT_FALSE(started);
  EXPECT_FALSE(h.tour->isActive());

  // The builder's handler captures the controller by reference, which holds here because the host
  // keeps the tour alive past the tap.
  ASSERT_TRUE(
      h.tour->start(*h.page.currentContext(),
                    {{.target = h.form().nameKey, .cardBuilder = [](BuildContext&, TourController& c) -> Widget {
                        return GestureDetector{.onTap = [&c] { c.skip(); }, .child = Text{.data = "Got it"}};
                      }}}));
  h.tester.pump();
  // cardBuilder replaces the whole default card, its actions included, so a custom card has to
  // offer its own way out.
  EXPECT_FALSE(h.tester.any(find::text("Skip")));
  h.tester.tap(find::text("Got it"));
  h.tester.pump();
  EXPECT_FALSE(h.tour->isActive());
}

TEST(TourOverlay, DroppingTheControllerTakesTheVeilAway) {
  Host h;
  ASSERT_TRUE(h.start());
  // This is the last strong reference, as the overlay holds only a weak one; the destructor
  // therefore runs here and removes the entry, and the next pump drops it from the tree.
  h.tour.reset();
  h.tester.pump();
  EXPECT_FALSE(h.tester.any(find::byType<TourOverlay>()));
  h.tester.tap(find::text("Save"));
  EXPECT_EQ(h.form().saveTaps, 1);
}

}  // namespace
}  // namespace tour_overlay_test
}  // namespace plannora::ui
