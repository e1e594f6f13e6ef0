/*
 * Pins down how listeners are called when the list, the notifier or the value changes around a
 * notification. The ChangeNotifier tests trigger rounds by hand and record the calls, including
 * listeners that add, remove, throw or destroy the notifier in the middle of a round. The
 * ValueNotifier tests go through setValue(), where a round happens only if the new value differs
 * from the current one.
 */
#include "platform/core/change_notifier.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/task.h"
#include "platform/core/value_notifier.h"

namespace plannora {
namespace change_notifier_test {
namespace {

TEST(ChangeNotifier, CallsListenersInOrderUntilRemoved) {
  ChangeNotifier notifier;
  std::vector<std::string> calls;
  auto a = notifier.addListener([&] { calls.push_back("a"); });
  notifier.addListener([&] { calls.push_back("b"); });
  notifier.notifyListeners();
  notifier.removeListener(a);
  notifier.removeListener(12345);  // unknown ids are ignored
  notifier.notifyListeners();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(ChangeNotifier, ListenersChangingTheListDuringARound) {
  ChangeNotifier notifier;
  std::vector<std::string> calls;
  // Declared ahead of the listeners, which capture the ids by reference and read them only once a
  // round runs.
  ListenerId self = 0, later = 0;
  notifier.addListener([&] {
    calls.push_back("adds");
    notifier.addListener([&] { calls.push_back("added"); });
  });
  self = notifier.addListener([&] {
    calls.push_back("removes itself and a later one");
    notifier.removeListener(self);
    notifier.removeListener(later);
  });
  later = notifier.addListener([&] { calls.push_back("later"); });
  notifier.addListener([&] { calls.push_back("last"); });

  // In this round "later" is removed before its turn and "added" has to wait for the next one. The
  // second round calls "added" once, because the copy added during that round waits in turn.
  notifier.notifyListeners();
  EXPECT_EQ(calls, (std::vector<std::string>{"adds", "removes itself and a later one", "last"}));
  calls.clear();
  notifier.notifyListeners();
  EXPECT_EQ(calls, (std::vector<std::string>{"adds", "last", "added"}));
}

TEST(ChangeNotifier, AListenerMayDestroyTheNotifier) {
  auto notifier = std::make_unique<ChangeNotifier>();
  int afterwards = 0;
  // The notifier is destroyed while its own round is running, so the round has to end there
  // without touching it or calling the second listener.
  notifier->addListener([&] { notifier.reset(); });
  notifier->addListener([&] { ++afterwards; });
  notifier->notifyListeners();
  EXPECT_EQ(notifier, nullptr);
  EXPECT_EQ(afterwards, 0);
}

TEST(ChangeNotifier, AThrowingListenerIsReportedAndTheRoundGoesOn) {
  std::vector<std::string> reported;
  setCrashHandler([&](std::exception_ptr, std::string_view where) { reported.emplace_back(where); });
  ChangeNotifier notifier;
  int reached = 0;
  notifier.addListener([] { throw std::runtime_error("bad listener"); });
  notifier.addListener([&] { ++reached; });
  notifier.notifyListeners();
  // The handler captures the local vector by reference, so it is uninstalled before the test
  // returns.
  setCrashHandler({});
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(reported, (std::vector<std::string>{"listener"}));
}

TEST(ValueNotifier, NotifiesOnlyWhenTheValueChanges) {
  struct Case {
    const char* note;
    std::vector<std::string> sets;
    int notifications;
  };
  // In the last case "start" to "next" and "next" to "start" each notify, while setting "start"
  // again does not, which gives 2.
  const Case cases[] = {
      {"same value", {"start"}, 0},
      {"new value", {"next"}, 1},
      {"back and forth", {"next", "start", "start"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ValueNotifier<std::string> notifier("start");
    int notifications = 0;
    std::string seen;
    notifier.addListener([&] {
      ++notifications;
      seen = notifier.value();  // the new value is in place when listeners run
    });
    for (const auto& v : c.sets) notifier.setValue(v);
    EXPECT_EQ(notifications, c.notifications);
    // Without a notification seen is still empty, so it is compared only when a listener ran.
    if (c.notifications > 0) EXPECT_EQ(seen, c.sets.back());
    EXPECT_EQ(notifier.value(), c.sets.back());
  }
}

TEST(ValueNotifier, OptionalValuesCompareByContent) {
  ValueNotifier<std::optional<int>> notifier;
  int notifications = 0;
  notifier.addListener([&] { ++notifications; });
  // The notifier starts out empty, so setting nullopt is no change; the first 3 is one, the second
  // 3 is not.
  notifier.setValue(std::nullopt);
  notifier.setValue(3);
  notifier.setValue(3);
  EXPECT_EQ(notifications, 1);
}

}  // namespace
}  // namespace change_notifier_test
}  // namespace plannora
