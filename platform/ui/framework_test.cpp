// The element tree's own contracts: reconciliation by type and key, the State lifecycle,
// inherited values, dirty-only rebuilds, post-frame callbacks and lifecycle observers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/binding.h"
#include "platform/ui/provider.h"
#include "platform/ui/render_element.h"
#include "platform/ui/state.h"
#include "platform/ui/theme.h"

namespace plannora::ui {
namespace framework_test {
namespace {

// Receives the lifecycle events of the items that point to it. Tests declare it before the
// binding, so it is destroyed after the binding.
struct Log {
  std::vector<std::string> lines;
};

// A container that adds nothing to its description; it only gives the tests a list of children to
// reconcile.
struct Box {
  Key key;
  std::vector<Widget> children;
  void describe(NodeDescription&) const {}
};

struct Label {
  Key key;
  std::string text;
  void describe(NodeDescription& d) const { d.text = text; }
};

class ItemState;
struct Item {
  Key key;
  std::string name;
  Log* log = nullptr;
  using State = ItemState;
};

// Records its own creation, updates and disposal, so a test can tell a state that was kept from
// one that was made anew.
class ItemState : public State<Item> {
 public:
  // Set once in initState and not touched by updates. If it differs from widget().name, the state
  // has been handed another item's configuration.
  std::string born;  // the name the state was created with
  int updates = 0;
  void initState() override {
    born = widget().name;
    widget().log->lines.push_back("init " + born);
  }
  void didUpdateWidget(const Item&) override { ++updates; }
  void dispose() override { widget().log->lines.push_back("dispose " + born); }
  Widget build(BuildContext&) override { return Label{.text = widget().name}; }
};

// With keyed false every item gets an empty Key, so siblings differ in name only and nothing but
// their position can match them to old elements.
std::vector<Widget> items(const std::vector<std::string>& names, Log& log, bool keyed) {
  std::vector<Widget> out;
  for (const auto& n : names) out.push_back(Item{.key = keyed ? Key(ValueKey(n)) : Key(), .name = n, .log = &log});
  return out;
}

// Collects the states under the root, in tree order.
void collectStates(Element& e, std::vector<ItemState*>& out) {
  // The cast gives null for an element without a state or with a state of another class, so such
  // elements are skipped. Pushing before visiting the children puts a parent ahead of its
  // descendants.
  if (auto* s = dynamic_cast<ItemState*>(e.stateBase())) out.push_back(s);
  e.visitChildren([&](Element& c) { collectStates(c, out); });
}

// Needs a root widget to be attached already, because rootElement() is dereferenced unchecked.
std::vector<ItemState*> states(WidgetsBinding& b) {
  std::vector<ItemState*> out;
  collectStates(*b.rootElement(), out);
  return out;
}

// Moves the last item to the front, so new positions 0, 1, 2 must hold the state objects that were
// at 2, 0, 1. Comparing pointers proves that the states themselves moved, not just their names.
TEST(Reconciler, KeyedStatesFollowTheirWidgetsThroughAReorder) {
  Log log;
  WidgetsBinding binding;
  binding.attachRootWidget(Box{.children = items({"a", "b", "c"}, log, true)});
  binding.drawFrame();
  auto before = states(binding);
  binding.attachRootWidget(Box{.children = items({"c", "a", "b"}, log, true)});
  binding.drawFrame();
  auto after = states(binding);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[2]);
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(after[2], before[1]);
  for (auto* s : after) EXPECT_EQ(s->born, s->widget().name);
  // Three inits and nothing else: the reorder neither created nor disposed a state.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"init a", "init b", "init c"}));
}

// The counterpart without keys: the state at position 0 stays there and receives the new
// configuration, so it was born "a" but now shows "b".
TEST(Reconciler, UnkeyedStatesStayByPosition) {
  Log log;
  WidgetsBinding binding;
  binding.attachRootWidget(Box{.children = items({"a", "b"}, log, false)});
  binding.drawFrame();
  binding.attachRootWidget(Box{.children = items({"b", "a"}, log, false)});
  binding.drawFrame();
  auto after = states(binding);
  EXPECT_EQ(after[0]->born, "a");
  EXPECT_EQ(after[0]->widget().name, "b");
  // One update, from the second attach; the first one created the state through initState instead.
  EXPECT_EQ(after[0]->updates, 1);
}

TEST(Reconciler, RemovalDisposesAndInsertionInits) {
  Log log;
  WidgetsBinding binding;
  binding.attachRootWidget(Box{.children = items({"a", "b", "c"}, log, true)});
  binding.drawFrame();
  // Drops the three inits of the first build so that only the effects of the second one are
  // compared.
  log.lines.clear();
  binding.attachRootWidget(Box{.children = items({"a", "d", "c"}, log, true)});
  binding.drawFrame();
  // The order of the two events is left open; what counts is that "a" and "c" add no entries.
  EXPECT_THAT(log.lines, testing::UnorderedElementsAre("dispose b", "init d"));
}

// Both widgets sit at position 0 without a key, so the differing type alone has to force the
// replacement.
TEST(Reconciler, ChangingTheTypeReplacesTheElement) {
  Log log;
  WidgetsBinding binding;
  binding.attachRootWidget(Box{.children = {Item{.name = "a", .log = &log}}});
  binding.drawFrame();
  binding.attachRootWidget(Box{.children = {Label{.text = "a"}}});
  binding.drawFrame();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"init a", "dispose a"}));
  EXPECT_TRUE(states(binding).empty());
}

// ---- State lifecycle ----

class CounterState;
struct Counter {
  Key key;
  using State = CounterState;
};
// Counts its builds apart from its value, so tests can check how often it was rebuilt as well as
// what it shows.
class CounterState : public State<Counter> {
 public:
  int value = 0;
  int builds = 0;
  Widget build(BuildContext&) override {
    ++builds;
    return Label{.text = std::to_string(value)};
  }
};

// Swapping the root for another widget type removes the counter, after which the key must give
// null for both state and context rather than a stale pointer.
TEST(State, GlobalKeyFindsTheStateUntilTheWidgetLeaves) {
  WidgetsBinding binding;
  GlobalKey<CounterState> key;
  binding.attachRootWidget(Counter{.key = key});
  binding.drawFrame();
  ASSERT_NE(key.currentState(), nullptr);
  EXPECT_TRUE(key.currentState()->mounted());
  binding.attachRootWidget(Label{.text = "gone"});
  binding.drawFrame();
  EXPECT_EQ(key.currentState(), nullptr);
  EXPECT_EQ(key.currentContext(), nullptr);
}

class StrayState;
// Hands its state out to the test through a pointer to the test's own weak_ptr, which has to
// outlive the call to initState.
struct Stray {
  std::weak_ptr<StrayState>* handle;
  using State = StrayState;
};
class StrayState : public State<Stray> {
 public:
  // A weak handle doesn't keep the state alive by itself; the test decides when to lock it.
  void initState() override { *widget().handle = weakHandle(this); }
  Widget build(BuildContext&) override { return Label{}; }
};

TEST(State, SetStateAfterDisposeIsRefusedWithAFix) {
  std::weak_ptr<StrayState> handle;
  WidgetsBinding binding;
  binding.attachRootWidget(Box{.children = {Stray{.handle = &handle}}});
  binding.drawFrame();
  // A pending callback keeps the state alive past its widget, as a coroutine would.
  std::shared_ptr<StrayState> kept = handle.lock();
  // The same call while still mounted, to show that the later refusal comes from the disposal.
  EXPECT_NO_THROW(kept->setState());
  binding.attachRootWidget(Box{});
  binding.drawFrame();
  EXPECT_FALSE(kept->mounted());
  try {
    kept->setState();
    // Reached only if setState returned normally. FAIL() records the failure and returns from the
    // test, so the handler below isn't involved.
    FAIL() << "setState after dispose must be refused";
  } catch (const LifecycleError& e) {
    EXPECT_NE(std::string(e.what()).find("cancel timers, subscriptions and pending work in dispose()"), std::string::npos)
        << e.what();
  }
}

TEST(State, SetStateRebuildsOnlyThatWidget) {
  WidgetsBinding binding;
  GlobalKey<CounterState> first, second;
  binding.attachRootWidget(Box{.children = {Counter{.key = first}, Counter{.key = second}}});
  binding.drawFrame();
  // Taken after the first frame, so that the initial builds fall out of the difference checked
  // below.
  std::uint64_t builds = binding.buildOwner().buildCount();
  first.currentState()->setState([&] { first.currentState()->value = 5; });
  EXPECT_TRUE(binding.hasScheduledFrame());
  binding.drawFrame();
  // One build on mounting plus one for setState; the sibling stays at one.
  EXPECT_EQ(first.currentState()->builds, 2);
  EXPECT_EQ(second.currentState()->builds, 1);
  // The counter itself and its label.
  EXPECT_EQ(binding.buildOwner().buildCount() - builds, 2u);
  EXPECT_EQ(first.currentContext()->findRenderObject()->widget().as<Label>()->text, "5");
}

// ---- Inherited values ----

struct Reader {
  // Theme::of makes this widget a dependent of the theme, which is why a changed font rebuilds it.
  int* builds;
  Widget build(BuildContext& context) const {
    ++*builds;
    return Label{.text = Theme::of(context).fontFamily};
  }
};
// The control case: it sits beside Reader but doesn't ask for the theme, so its count shows
// whether rebuilds spread too far.
struct NonReader {
  int* builds;
  Widget build(BuildContext&) const {
    ++*builds;
    return Label{};
  }
};

class ThemeHostState;
struct ThemeHost {
  Key key;
  Widget child;
  using State = ThemeHostState;
};
class ThemeHostState : public State<ThemeHost> {
 public:
  std::string font = "Poppins";
  // Wraps the same child configuration on each build, so a rebuild changes the theme data and
  // nothing below it.
  Widget build(BuildContext&) override {
    return Theme{.data = ThemeData{.fontFamily = font}, .child = widget().child};
  }
};

TEST(Inherited, OnlyDependentsRebuildWhenTheValueChanges) {
  int readerBuilds = 0, otherBuilds = 0;
  WidgetsBinding binding;
  GlobalKey<ThemeHostState> host;
  // The child widgets are built once here, so the host's rebuild hands the same configurations
  // down and only the dependent is rebuilt.
  binding.attachRootWidget(
      ThemeHost{.key = host, .child = Box{.children = {Reader{&readerBuilds}, NonReader{&otherBuilds}}}});
  binding.drawFrame();
  host.currentState()->setState([&] { host.currentState()->font = "Inter"; });
  binding.drawFrame();
  // Built once on mounting and once when the font went from "Poppins" to "Inter".
  EXPECT_EQ(readerBuilds, 2);
  EXPECT_EQ(otherBuilds, 1);
}

struct NeedsNumber {
  Widget build(BuildContext& context) const {
    return Label{.text = std::to_string(Provider<int>::of(context))};
  }
};

// Covers both outcomes of the lookup: a provided 7 arrives as the text "7", and without a provider
// the exception has to name the type that was asked for.
TEST(Inherited, ProviderGivesTheValueOrSaysWhatIsMissing) {
  WidgetsBinding binding;
  binding.attachRootWidget(Provider<int>{.value = std::make_shared<int>(7), .child = NeedsNumber{}});
  binding.drawFrame();
  EXPECT_EQ(binding.rootRender()->renderChildren()[0]->widget().as<Label>()->text, "7");
  WidgetsBinding bare;
  try {
    // The exception is expected from attaching itself, with no drawFrame call in between.
    bare.attachRootWidget(NeedsNumber{});
    FAIL();
  } catch (const InheritedNotFound& e) {
    EXPECT_NE(std::string(e.what()).find("Provider<int>"), std::string::npos) << e.what();
  }
}

// ---- Frames and lifecycle ----

class ObserverState;
struct Observer {
  std::vector<AppLifecycleState>* seen;
  using State = ObserverState;
};
class ObserverState : public State<Observer>, public WidgetsBindingObserver {
 public:
  // Registers with the global instance, so the test relies on instance() being the binding it has
  // just created.
  void initState() override { WidgetsBinding::instance().addObserver(this); }
  void dispose() override { WidgetsBinding::instance().removeObserver(this); }
  void didChangeAppLifecycleState(AppLifecycleState s) override { widget().seen->push_back(s); }
  Widget build(BuildContext&) override { return Label{}; }
};

TEST(Binding, LifecycleChangesReachObserversUntilTheyLeave) {
  std::vector<AppLifecycleState> seen;
  WidgetsBinding binding;
  binding.attachRootWidget(Observer{&seen});
  binding.drawFrame();
  binding.handleAppLifecycleStateChanged(AppLifecycleState::paused);
  binding.handleAppLifecycleStateChanged(AppLifecycleState::resumed);
  binding.attachRootWidget(Label{});
  binding.drawFrame();
  // Sent after the observer has left the tree. A third entry in the list would mean that dispose()
  // didn't unregister it.
  binding.handleAppLifecycleStateChanged(AppLifecycleState::paused);
  EXPECT_EQ(seen, (std::vector<AppLifecycleState>{AppLifecycleState::paused, AppLifecycleState::resumed}));
}

// Draws two frames to show that the callback is dropped after its first run. The size it reads
// equals the 300 by 600 surface, which is only known once layout is done.
TEST(Binding, PostFrameCallbacksRunOnceAfterLayout) {
  WidgetsBinding binding;
  binding.setSurface({.size = {300, 600}});
  binding.attachRootWidget(Label{.text = "x"});
  int runs = 0;
  Size seen;
  binding.addPostFrameCallback([&] {
    ++runs;
    seen = binding.rootRender()->layoutSize();
  });
  binding.drawFrame();
  binding.drawFrame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen, (Size{300, 600}));
}

// Attaching requests one frame through the constructor's callback, and drawing that frame leaves
// nothing scheduled.
TEST(Binding, ATreeWithNothingDirtyNeedsNoFrame) {
  int requests = 0;
  WidgetsBinding binding([&] { ++requests; });
  binding.attachRootWidget(Label{});
  EXPECT_EQ(requests, 1);
  binding.drawFrame();
  EXPECT_FALSE(binding.hasScheduledFrame());
}

}  // namespace
}  // namespace framework_test
}  // namespace plannora::ui

namespace plannora::ui {
namespace framework_test {
namespace {

// Carries the same key as the counter it builds, so two nested elements have one GlobalKey between
// them.
struct Wrapper {
  Key key;
  Widget build(BuildContext&) const { return Counter{.key = key}; }
};

// The nested case must work and lead to the counter's state, whereas two siblings with one key
// must be refused on attaching. A second binding keeps the two cases apart.
TEST(GlobalKey, AWrapperMayHandItsKeyDownButTwoWidgetsMayNotShareOne) {
  WidgetsBinding binding;
  GlobalKey<CounterState> key;
  binding.attachRootWidget(Wrapper{.key = key});
  binding.drawFrame();
  EXPECT_NE(key.currentState(), nullptr);
  WidgetsBinding other;
  GlobalKey<CounterState> shared;
  EXPECT_THROW(other.attachRootWidget(Box{.children = {Counter{.key = shared}, Counter{.key = shared}}}), LifecycleError);
}

}  // namespace
}  // namespace framework_test
}  // namespace plannora::ui
