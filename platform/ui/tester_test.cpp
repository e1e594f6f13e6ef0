// The tester's own contracts: pending work at the end fails the test; finders combine.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/core/delay.h"
#include "platform/core/timer.h"
#include "platform/ui/flex.h"
#include "platform/ui/semantics.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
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
  EXPECT_NONFATAL_FAILURE(
      {
        WidgetTester tester;
        tester.pumpWidget(Leaky{});
      },
      "timer(s) still pending after the widget tree was disposed");
}

TEST(WidgetTester, ATaskThatFinishedLeavesNothingPending) {
  WidgetTester tester;
  bool finished = false;
  // Parameters, not captures: a coroutine lambda's captures die with the lambda object.
  spawn(tester.executor(), [](bool* done) -> Task<void> {
    co_await delay(std::chrono::seconds(2));
    *done = true;
  }(&finished));
  tester.pump(std::chrono::seconds(2));
  EXPECT_TRUE(finished);
}

TEST(Finders, DescendantAncestorAndSemantics) {
  WidgetTester tester;
  tester.pumpWidget(Column{.children = {
                               Semantics{.label = "Tomorrow section",
                                         .child = Column{.key = ValueKey("tomorrow"), .children = {Text{.data = "Maths"}}}},
                               Column{.key = ValueKey("later"), .children = {Text{.data = "Maths"}, Text{.data = "Art"}}},
                           }});
  EXPECT_EQ(tester.count(find::text("Maths")), 2u);
  EXPECT_EQ(tester.count(find::descendant(find::byKey(ValueKey("later")), find::text("Maths"))), 1u);
  EXPECT_EQ(tester.count(find::ancestor(find::text("Art"), find::byKey(ValueKey("later")))), 1u);
  EXPECT_EQ(tester.count(find::descendant(find::bySemanticsLabel("Tomorrow section"), find::text("Art"))), 0u);
  EXPECT_EQ(tester.count(find::textContaining("ath")), 2u);
  EXPECT_THROW(tester.widget<Text>(find::text("Maths")), TesterError);
  EXPECT_EQ(tester.widget<Text>(find::text("Art")).data, "Art");
}

TEST(TreeDump, ShowsPrimitivesWithTheirProperties) {
  WidgetTester tester;
  tester.pumpWidget(Column{.children = {Text{.key = ValueKey("t"), .data = "Hello"}}});
  std::string dump = tester.dumpTree();
  EXPECT_NE(dump.find("Flex"), std::string::npos) << dump;
  EXPECT_NE(dump.find("RichText text=\"Hello\""), std::string::npos) << dump;
}

}  // namespace
}  // namespace plannora::ui
