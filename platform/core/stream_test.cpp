/*
 * Pins down the delivery rules of the broadcast stream: order of events, what a subscription made
 * or cancelled mid-delivery sees, closing, and lifetimes. Delivery runs inside add(), so a test
 * can compare what its listeners recorded straight after the call, with no loop to run. The
 * handles returned by listen() are kept in variables because dropping one cancels it at once.
 */
#include "platform/core/stream.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plannora {
namespace stream_test {
namespace {

TEST(Stream, EverySubscriberGetsEveryEventInOrder) {
  StreamController<int> controller;
  std::vector<std::string> seen;
  auto a = controller.stream().listen([&](const int& v) { seen.push_back("a" + std::to_string(v)); });
  auto b = controller.stream().listen([&](const int& v) { seen.push_back("b" + std::to_string(v)); });
  controller.add(1);
  controller.add(2);
  // Subscribers are held in a map by rising id, so `a` is served before `b`, and both get 1 before
  // 2 is sent.
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(Stream, CancelledOrDestroyedSubscriptionsGetNothing) {
  StreamController<int> controller;
  int cancelledCalls = 0, destroyedCalls = 0;
  auto cancelled = controller.stream().listen([&](const int&) { ++cancelledCalls; });
  {
    auto destroyed = controller.stream().listen([&](const int&) { ++destroyedCalls; });
  }
  cancelled.cancel();
  EXPECT_FALSE(cancelled.isActive());
  EXPECT_FALSE(controller.hasListener());
  controller.add(1);
  EXPECT_EQ(cancelledCalls + destroyedCalls, 0);
}

TEST(Stream, EventsBeforeListeningAreNotReplayed) {
  StreamController<int> controller;
  controller.add(1);
  std::vector<int> seen;
  auto sub = controller.stream().listen([&](const int& v) { seen.push_back(v); });
  controller.add(2);
  EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST(Stream, SubscribingAndCancellingDuringADelivery) {
  StreamController<int> controller;
  std::vector<std::string> seen;
  // Optionals, so that the callback below can create one subscription and destroy the other while
  // event 1 is being delivered.
  std::optional<StreamSubscription> late, victim;
  auto first = controller.stream().listen([&](const int& v) {
    seen.push_back("first" + std::to_string(v));
    if (v == 1) {
      late = controller.stream().listen([&](const int& w) { seen.push_back("late" + std::to_string(w)); });
      victim.reset();
    }
  });
  victim = controller.stream().listen([&](const int& v) { seen.push_back("victim" + std::to_string(v)); });
  controller.add(1);
  controller.add(2);
  // Event 1 goes to a snapshot of first and victim: late is not in it, and victim is skipped
  // because its id has left the map. Event 2 takes a new snapshot, first and late.
  EXPECT_EQ(seen, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(Stream, AnAddDuringADeliveryComesAfterIt) {
  StreamController<int> controller;
  std::vector<std::string> seen;
  auto a = controller.stream().listen([&](const int& v) {
    seen.push_back("a" + std::to_string(v));
    // This nested add() only queues 2 and returns; delivered at once, it would give a1, a2, b2,
    // b1.
    if (v == 1) controller.add(2);
  });
  auto b = controller.stream().listen([&](const int& v) { seen.push_back("b" + std::to_string(v)); });
  controller.add(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(Stream, CloseEndsEverySubscriptionOnce) {
  StreamController<std::string> controller;
  int done = 0, data = 0;
  auto sub = controller.stream().listen([&](const std::string&) { ++data; }, [&] { ++done; });
  controller.close();
  controller.close();
  controller.add("ignored");
  EXPECT_EQ(done, 1);
  EXPECT_EQ(data, 0);
  EXPECT_FALSE(sub.isActive());
  // Listening to a closed stream ends at once.
  int lateDone = 0;
  // onDone runs inside listen() itself and no subscriber is stored, so the handle comes back
  // inactive.
  auto late = controller.stream().listen([&](const std::string&) { ++data; }, [&] { ++lateDone; });
  EXPECT_EQ(lateDone, 1);
  EXPECT_FALSE(late.isActive());
}

TEST(Stream, OutlivingTheControllerIsHarmless) {
  auto controller = std::make_unique<StreamController<int>>();
  Stream<int> stream = controller->stream();
  auto sub = stream.listen([](const int&) {});
  controller.reset();
  // The handle holds only a weak pointer to the stream's core, which went with the controller;
  // cancel() and listen() then find nothing to lock.
  EXPECT_FALSE(sub.isActive());
  sub.cancel();
  EXPECT_FALSE(stream.listen([](const int&) {}).isActive());
}

TEST(Stream, ASubscriberMayDestroyTheController) {
  auto controller = std::make_unique<StreamController<int>>();
  int second = 0;
  // deliverQueued() holds its own pointer to the core and add() touches no member after it
  // returns, which lets the controller go away mid-delivery.
  auto a = controller->stream().listen([&](const int&) { controller.reset(); });
  auto b = controller->stream().listen([&](const int&) { ++second; });
  controller->add(1);
  EXPECT_EQ(controller, nullptr);
  EXPECT_EQ(second, 1);  // the event already under way still reaches everyone
}

}  // namespace
}  // namespace stream_test
}  // namespace plannora
