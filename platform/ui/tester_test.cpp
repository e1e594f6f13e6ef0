// The tester's own contracts: pending work at the end fails the test; finders combine.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/core/delay.h"
#include "platform/core/timer.h"
#include "platform/ui/flex.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/toggles.h"
#include "platform/ui/semantics.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace tester_test {
namespace {

class LeakyState;
struct Leaky {
  using State = LeakyState;
};
class LeakyState : public State<Leaky> {
 public:
  // Scheduled and never cancelled in dispose(): the mistake the tester must catch.
  void initState() override { clock().schedule(std::chrono::seconds(30), [] {}); }
  Widget build(BuildContext&) override { return Text{.data = "leaky"}; }
};

TEST(WidgetTester, ATimerStillPendingAtTheEndFailsTheTest) {
  // The tester is scoped inside the macro's statement, so its destructor, which does the
  // end-of-test check, runs while failures are still being captured. Declared outside, it would
  // fail this test instead.
  EXPECT_NONFATAL_FAILURE(
      {
        WidgetTester tester;
        tester.pumpWidget(Leaky{});
      },
      "timer(s) still pending after the widget tree was disposed");
}

class StuckState;
struct Stuck {
  using State = StuckState;
};
// Launches a wait that does not honour cancellation (its slot is cut off), so disposing the
// state cannot end it: the tester must report the task by name.
class StuckState : public State<Stuck> {
 public:
  // The name given here is the one the expected failure message below quotes, so the two must
  // change together.
  void initState() override { launch("wait for sync", waitForever()); }
  Widget build(BuildContext&) override { return Text{.data = "stuck"}; }

 private:
  // Static, so the coroutine frame holds no pointer to the state, which is disposed while this
  // wait is still pending.
  static Task<void> waitForever() {
    auto ex = co_await boost::asio::this_coro::executor;
    // An hour on the steady clock is far longer than the test runs, so the wait cannot end by
    // itself and hide the failure being tested.
    boost::asio::steady_timer timer(ex, std::chrono::hours(1));
    // A default-constructed slot is connected to no signal. Binding it to the completion token
    // replaces the slot co_await would pass on, so a cancel of the task never reaches the timer.
    auto ignoringCancellation = boost::asio::bind_cancellation_slot(boost::asio::cancellation_slot(), boost::asio::use_awaitable);
    co_await timer.async_wait(ignoringCancellation);
  }
};

TEST(WidgetTester, ALaunchedTaskStillPendingAfterDisposalFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        WidgetTester tester;
        tester.pumpWidget(Stuck{});
      },
      "1 launched task(s) still pending after the widget tree was disposed (\"wait for sync\")");
}

TEST(WidgetTester, ATaskThatFinishedLeavesNothingPending) {
  WidgetTester tester;
  bool finished = false;
  // Parameters, not captures: a coroutine lambda's captures die with the lambda object.
  spawn(tester.executor(), [](bool* done) -> Task<void> {
    co_await delay(std::chrono::seconds(2));
    *done = true;
  }(&finished));
  // Advances by exactly the length of the delay, so this also checks that a wait due at the new
  // time has run when pump returns.
  tester.pump(std::chrono::seconds(2));
  EXPECT_TRUE(finished);
}

TEST(Finders, DescendantAncestorAndSemantics) {
  WidgetTester tester;
  // Two sections both hold "Maths" and only the second holds "Art", so a finder that ignores its
  // scope gives a different count below.
  tester.pumpWidget(Column{.children = {
                               Semantics{.label = "Tomorrow section",
                                         .child = Column{.key = ValueKey("tomorrow"), .children = {Text{.data = "Maths"}}}},
                               Column{.key = ValueKey("later"), .children = {Text{.data = "Maths"}, Text{.data = "Art"}}},
                           }});
  EXPECT_EQ(tester.count(find::text("Maths")), 2u);
  EXPECT_EQ(tester.count(find::descendant(find::byKey(ValueKey("later")), find::text("Maths"))), 1u);
  EXPECT_EQ(tester.count(find::ancestor(find::text("Art"), find::byKey(ValueKey("later")))), 1u);
  // "Art" exists in the tree but under the other section, so zero shows that the label limits the
  // search.
  EXPECT_EQ(tester.count(find::descendant(find::bySemanticsLabel("Tomorrow section"), find::text("Art"))), 0u);
  EXPECT_EQ(tester.count(find::textContaining("ath")), 2u);
  // Reading a widget needs a single match; with two "Maths" texts the tester throws rather than
  // picking one.
  EXPECT_THROW(tester.widget<Text>(find::text("Maths")), TesterError);
  EXPECT_EQ(tester.widget<Text>(find::text("Art")).data, "Art");
}

TEST(WidgetTester, ReadsBackWhatTheUserSees) {
  WidgetTester tester;
  tester.pumpWidget(Column{.children = {
                               DefaultTextStyle{.style = {.fontSize = 20, .color = Colors::red},
                                                .child = Opacity{.opacity = 0.5, .child = Text{.data = "Title", .style = {.fontWeight = kFontBold}}}},
                               Switch{.key = ValueKey("off")},
                               SegmentedToggle{.segments = {"Day", "Week"}, .selectedIndex = 1},
                           }});
  // The resolved style is merged from two places: colour and size come from the surrounding
  // DefaultTextStyle, the weight from the text's own style, which leaves the other two unset.
  TextStyle style = tester.textStyle(find::text("Title"));
  EXPECT_EQ(style.color, Colors::red);
  EXPECT_EQ(style.fontSize, 20);
  EXPECT_EQ(style.fontWeight, kFontBold);
  EXPECT_EQ(tester.opacity(find::text("Title")), 0.5);
  EXPECT_EQ(tester.text(find::text("Title")), "Title");
  // The switch was given only a key and no change handler, and it reads as disabled.
  EXPECT_EQ(tester.enabled(find::byKey(ValueKey("off"))), false);
  // selectedIndex counts from zero, so 1 selects "Week".
  EXPECT_EQ(tester.selected(find::text("Week")), true);
  EXPECT_EQ(tester.selected(find::text("Day")), false);
}

TEST(WidgetTester, ScrollingToAFractionOfTheExtentRunsTheListeners) {
  ScrollController controller;
  WidgetTester tester({400, 800});
  // Starts at a value no scroll offset in this test takes, so a listener that never ran cannot
  // pass as an offset of 0.
  double seen = -1;
  controller.addListener([&] { seen = controller.offset(); });
  tester.pumpWidget(ListView{.key = ValueKey("list"), .controller = &controller, .children = {SizedBox{.height = 2800}}});
  tester.scrollToFraction(find::byKey(ValueKey("list")), 0.8);
  // The content is 2800 high in a view of 800, which leaves 2800 - 800 = 2000 to scroll, and 0.8
  // of that is 1600.
  EXPECT_EQ(seen, 1600);
}

TEST(TreeDump, ShowsPrimitivesWithTheirProperties) {
  WidgetTester tester;
  tester.pumpWidget(Column{.children = {Text{.key = ValueKey("t"), .data = "Hello"}}});
  std::string dump = tester.dumpTree();
  // The dump names the primitives that widgets are built from: the Column appears as Flex and the
  // Text as RichText.
  EXPECT_NE(dump.find("Flex"), std::string::npos) << dump;
  EXPECT_NE(dump.find("RichText text=\"Hello\""), std::string::npos) << dump;
}

}  // namespace
}  // namespace tester_test
}  // namespace plannora::ui

#include "platform/ui/html_renderer.h"
#include "platform/ui/render_element.h"

namespace plannora::ui {
namespace tester_test {
namespace {

TEST(RichTextInThePage, EachStyledRunIsItsOwnSpan) {
  WidgetTester tester;
  tester.pumpWidget(Text::rich(TextSpan{.children = {TextSpan{.text = "Add "},
                                                     TextSpan{.text = "Maths", .style = {.fontWeight = kFontBold}},
                                                     TextSpan{.text = " today"}}}));
  HtmlRenderer renderer;
  std::string html = renderer.render(*tester.binding().rootRender(), {393, 852});
  // The match starts at the ">" that closes the opening tag, so searching backwards from it for
  // "<span" finds the tag of this very run.
  std::size_t run = html.find(">Maths</span>");
  ASSERT_NE(run, std::string::npos) << html;
  std::string tag = html.substr(html.rfind("<span", run), run - html.rfind("<span", run));
  // 700 is the CSS weight for bold. Looking only inside this tag keeps a bold style on another run
  // from passing the test.
  EXPECT_NE(tag.find("font-weight:700"), std::string::npos) << tag;
  EXPECT_NE(html.find(">Add </span>"), std::string::npos) << html;
  // The finder still sees the whole text.
  EXPECT_TRUE(tester.any(find::text("Add Maths today")));
}

}  // namespace
}  // namespace tester_test
}  // namespace plannora::ui
