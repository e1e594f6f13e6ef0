// Cubit and notifier glue: providers own or share, builders skip by buildWhen, listeners filter
// by listenWhen.
#include <gtest/gtest.h>

#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace bloc_provider_test {
namespace {

struct Counter {
  int value = 0;
  bool loading = false;
  bool operator==(const Counter&) const = default;
};

class CounterCubit : public Cubit<Counter> {
 public:
  CounterCubit() : Cubit(Counter{}) {}
  // emit() takes a whole state, so each method copies over the field it does not change.
  void increment() { emit({state().value + 1, state().loading}); }
  void setLoading(bool l) { emit({state().value, l}); }
};

// The builder names no cubit and finds it through the provider. Values go from {0, false} to {0,
// true} to {1, true}, and only the last step changes `value`, so only that one passes buildWhen.
TEST(BlocBuilder, BuildWhenSuppressesRebuilds) {
  auto cubit = std::make_shared<CounterCubit>();
  WidgetTester tester;
  int builds = 0;
  tester.pumpWidget(BlocProvider<CounterCubit>{
      .value = cubit,
      .child = BlocBuilder<CounterCubit>{
          .buildWhen = [](const Counter& previous, const Counter& current) { return previous.value != current.value; },
          .builder = [&](BuildContext&, const Counter& s) -> Widget {
            ++builds;
            return Text{.data = std::to_string(s.value) + (s.loading ? " loading" : "")};
          }}});
  cubit->setLoading(true);
  tester.pump();
  EXPECT_EQ(builds, 1);
  // The skipped state must not leak into the screen: the builder keeps its own copy, which still
  // says loading is false.
  EXPECT_TRUE(tester.any(find::text("0")));
  cubit->increment();
  tester.pump();
  EXPECT_EQ(builds, 2);
  // The accepted state is taken whole, so the loading flag skipped earlier shows up together with
  // the new value.
  EXPECT_TRUE(tester.any(find::text("1 loading")));
}

TEST(BlocListener, ListenWhenFiltersAndTheChildIsNotRebuilt) {
  auto cubit = std::make_shared<CounterCubit>();
  WidgetTester tester;
  std::vector<int> heard;
  tester.pumpWidget(BlocListener<CounterCubit>{
      .bloc = cubit,
      .listenWhen = [](const Counter&, const Counter& current) { return current.value % 2 == 0; },
      .listener = [&](BuildContext&, const Counter& s) { heard.push_back(s.value); },
      .child = Text{.data = "child"}});
  // Emits 1, 2, 3 and 4, of which the filter lets 2 and 4 through. The starting 0 is even too, but
  // it is not a new state and so is not heard. No pump follows, so the check also relies on
  // listeners running without a frame.
  for (int i = 0; i < 4; ++i) cubit->increment();
  EXPECT_EQ(heard, (std::vector<int>{2, 4}));
}

// Both ownership cases sit side by side in one tree: the first provider calls `create` and owns
// the result, the second only shares `value`.
TEST(BlocProvider, ClosesTheCubitItCreatedButNotOneItWasGiven) {
  auto given = std::make_shared<CounterCubit>();
  std::shared_ptr<CounterCubit> created;
  WidgetTester tester;
  tester.pumpWidget(Column{.children = {
                               BlocProvider<CounterCubit>{.create = [&](BuildContext&) {
                                                            // The outer pointer keeps the cubit alive after its
                                                            // provider is gone, so its closed state can still be
                                                            // read.
                                                            created = std::make_shared<CounterCubit>();
                                                            return created;
                                                          },
                                                          .child = Text{.data = "a"}},
                               BlocProvider<CounterCubit>{.value = given, .child = Text{.data = "b"}},
                           }});
  // Replacing the whole tree unmounts both providers, and their dispose() decides which cubit to
  // close.
  tester.pumpWidget(Text{.data = "gone"});
  // Stops the test here if `create` never ran, because the next line dereferences the pointer.
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->isClosed());
  EXPECT_FALSE(given->isClosed());
}

class OtherCubit : public Cubit<int> {
 public:
  // Starting at 7 tells this cubit apart from the counter, which starts at 0, so swapped lookups
  // would show in the text.
  OtherCubit() : Cubit(7) {}
};

// Each lookup throws when its provider is missing, so the text can appear only if both cubits are
// reachable from this context.
struct ReadsBoth {
  Widget build(BuildContext& context) const {
    return Text{.data = std::to_string(BlocProvider<CounterCubit>::of(context).state().value) + "/" +
                        std::to_string(BlocProvider<OtherCubit>::of(context).state())};
  }
};

TEST(MultiBlocProvider, ProvidesEveryCubitToTheChild) {
  WidgetTester tester;
  // The list is wrapped from the back: the OtherCubit provider goes around ReadsBoth first, then
  // the CounterCubit provider goes around that.
  tester.pumpWidget(MultiBlocProvider{
      .providers = {provide(std::make_shared<CounterCubit>()), provide(std::make_shared<OtherCubit>())},
      .child = ReadsBoth{}});
  EXPECT_TRUE(tester.any(find::text("0/7")));
}

TEST(BlocProvider, AMissingProviderNamesTheCubit) {
  WidgetTester tester;
  try {
    // With neither `bloc` nor a provider above, the cubit lookup in initState() throws, and the
    // exception has to travel out through pumpWidget() to be caught here.
    tester.pumpWidget(BlocBuilder<CounterCubit>{.builder = [](BuildContext&, const Counter&) -> Widget { return Text{}; }});
    FAIL();
  } catch (const InheritedNotFound& e) {
    EXPECT_NE(std::string(e.what()).find("Provider<CounterCubit>"), std::string::npos) << e.what();
  }
}

TEST(ValueListenableBuilder, RebuildsWithTheNewValue) {
  // Declared before the tester so that it is destroyed after it; the widget holds only its
  // address.
  ValueNotifier<int> count(1);
  WidgetTester tester;
  tester.pumpWidget(ValueListenableBuilder<int>{
      .valueListenable = &count,
      .builder = [](BuildContext&, const int& v, const Widget&) -> Widget { return Text{.data = std::to_string(v)}; }});
  count.setValue(5);
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("5")));
}

class Model : public ChangeNotifier {
 public:
  int hits = 0;
  void hit() {
    // The count changes before the notification, so a listener that reads it at once sees the new
    // value.
    ++hits;
    notifyListeners();
  }
};

struct ModelReader {
  Widget build(BuildContext& context) const {
    return Text{.data = std::to_string(ChangeNotifierProvider<Model>::of(context).hits)};
  }
};

// The reader first builds with 0. Nothing replaces the widget afterwards, so the "1" can come only
// from the notification reaching the reader.
TEST(ChangeNotifierProvider, ReadersRebuildWhenItNotifies) {
  auto model = std::make_shared<Model>();
  WidgetTester tester;
  tester.pumpWidget(ChangeNotifierProvider<Model>{.value = model, .child = ModelReader{}});
  model->hit();
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("1")));
}

}  // namespace
}  // namespace bloc_provider_test
}  // namespace plannora::ui
