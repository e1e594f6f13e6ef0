#include "platform/core/cubit.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plannora {
namespace {

struct CounterState {
  int count = 0;
  std::string label;
  bool operator==(const CounterState&) const = default;
};

class CounterCubit : public Cubit<CounterState> {
 public:
  CounterCubit() : Cubit(CounterState{0, "start"}) {}
  void increment() { emit({state().count + 1, state().label}); }
  int closes = 0;
  void close() override {
    ++closes;
    Cubit::close();
  }
};

TEST(Cubit, EmitRules) {
  struct Case {
    const char* note;
    std::vector<CounterState> emits;
    bool closeFirst;
    std::vector<int> seenCounts;
    CounterState finalState;
  };
  const Case cases[] = {
      {"initial state is not emitted", {}, false, {}, {0, "start"}},
      {"equal to the initial state is dropped", {{0, "start"}}, false, {}, {0, "start"}},
      {"a new state is emitted", {{1, "start"}}, false, {1}, {1, "start"}},
      {"repeats are dropped, changes pass", {{1, "a"}, {1, "a"}, {1, "b"}, {1, "a"}}, false, {1, 1, 1}, {1, "a"}},
      {"emits after close are ignored", {{5, "x"}}, true, {}, {0, "start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    CounterCubit cubit;
    std::vector<int> seen;
    auto sub = cubit.stream().listen([&](const CounterState& s) { seen.push_back(s.count); });
    if (c.closeFirst) cubit.close();
    for (const auto& s : c.emits) cubit.emit(s);
    EXPECT_EQ(seen, c.seenCounts);
    EXPECT_EQ(cubit.state(), c.finalState);
  }
}

TEST(Cubit, SubscribersSeeTheNewStateAlreadyInPlace) {
  CounterCubit cubit;
  std::vector<int> stateDuringDelivery;
  auto sub = cubit.stream().listen([&](const CounterState&) { stateDuringDelivery.push_back(cubit.state().count); });
  cubit.increment();
  cubit.increment();
  EXPECT_EQ(stateDuringDelivery, (std::vector<int>{1, 2}));
}

TEST(Cubit, CloseEndsTheStreamOnce) {
  CounterCubit cubit;
  int done = 0;
  auto sub = cubit.stream().listen([](const CounterState&) {}, [&] { ++done; });
  EXPECT_FALSE(cubit.isClosed());
  cubit.close();
  cubit.close();
  EXPECT_TRUE(cubit.isClosed());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cubit.closes, 2);  // the override runs; the base ends the stream only once
}

}  // namespace
}  // namespace plannora
