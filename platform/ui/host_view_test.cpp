// HostView: frames on the host's loop, the screen published as HTML, and the page's input
// turned into taps, text and lifecycle events.
#include "platform/ui/host_view.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "platform/core/clock.h"
#include "platform/core/test_loop.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/calendar_view.h"
#include "platform/ui/container.h"
#include "platform/ui/editable_text_view.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/scrollable.h"
#include "platform/ui/stack.h"
#include "platform/ui/state.h"
#include "platform/ui/text.h"

namespace plannora::ui {
namespace host_view_test {
namespace {

// Stands in for the host and its page. What the view publishes is recorded, and the handler the
// view installs is kept in `input`, so a test plays the page by calling it. Nothing here runs the
// loop; the fixture's clock does that.
class FakeHostBridge : public HostBridge {
 public:
  // The view's executor and the fixture's clock share this context, so frames posted by the view
  // wait here until a test moves the clock.
  boost::asio::io_context io;
  // Filled in step with `updates`: index i in both is the same publish. This one holds the full
  // HTML of the screen, even when the update marks just some subtrees as changed.
  std::vector<std::string> published;
  std::vector<ScreenUpdate> updates;
  // Empty until a view installs its handler and empty again once that view is destroyed. A second
  // view on the same host replaces the handler of the first.
  std::function<void(const HostInput&)> input;

  HostSettings hostSettings{.dataDir = "/tmp/plannora-test", .backendUrl = "http://127.0.0.1:1"};

  const HostSettings& settings() const override { return hostSettings; }
  Executor executor() override { return io.get_executor(); }
  // The tests' fractions and spots are worked out from this size: 50 units from the left is 50.0 /
  // 393, and the middle of the width is about 196.
  MediaQueryData screen() const override { return MediaQueryData{.size = {393, 852}}; }
  void publishScreen(ScreenUpdate screen) override {
    // The HTML is copied before the update is moved into `updates`. The other way round, this
    // would read a string that has been moved from.
    published.push_back(screen.html);
    updates.push_back(std::move(screen));
  }
  void setInputHandler(std::function<void(const HostInput&)> handler) override { input = std::move(handler); }
  Task<boost::json::value> invokeMethod(std::string channel, std::string, boost::json::value) override {
    // The co_return below is not reached, but it makes this function a coroutine. The throw
    // therefore goes to the Task's promise instead of leaving the call to invokeMethod directly.
    throw ChannelError("unimplemented", "no handler for " + channel);
    co_return nullptr;
  }
  int run() override { return 0; }
};

// Members are built in the order they are declared, and that order matters: the clock needs the
// host's io context, and the scoped clock needs the clock. A view is a local of the test body, so
// it is destroyed before all of them.
class HostViewTest : public ::testing::Test {
 protected:
  FakeHostBridge host;
  // Time starts at a fixed value and moves when a test advances it, so frame pacing and hold times
  // do not depend on the speed of the machine.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(host.io, 1'741'600'800'000'000);
  ScopedClockForTesting scopedClock{clock};

  // 100 ms spans several 16 ms display frames, so a posted frame runs and so does one that it
  // leads to. The step is bounded, so it returns even when an animation never ends.
  void settle() { clock->advance(std::chrono::milliseconds(100)); }
  // Delivers one input as the page would, then runs the frames it causes, so the caller can look
  // at the new screen at once. A failed assertion here leaves this helper but not the test that
  // called it.
  void send(HostInput in) {
    ASSERT_TRUE(host.input) << "the view did not install an input handler";
    host.input(in);
    settle();
  }
  // Needs at least one publish, since back() on an empty vector is undefined. The reference points
  // into the vector, so a later publish may leave it dangling; call this again after each send().
  const std::string& screen() { return host.published.back(); }
};

// The alias also declares the state class, which lets the widget name its state before that class
// is defined. The other widgets here are paired with their states in the same way.
struct TapCounter {
  Key key;
  using State = class TapCounterState;
};
// `taps` counts both the top button and the red one inside the card, while `backgroundTaps` counts
// the card itself. A tap on the card thus shows by which number moves whether the card or its
// inner button took it.
class TapCounterState : public State<TapCounter> {
 public:
  int taps = 0, backgroundTaps = 0;
  Widget build(BuildContext&) override {
    return Column{.children = {
                      GestureDetector{.key = ValueKey("button"),
                                      .onTap = [this] { setState([&] { ++taps; }); },
                                      .child = Container{.color = Colors::blue, .width = 120, .height = 40,
                                                         .child = Text{.data = "Taps: " + std::to_string(taps)}}},
                      // A tappable card with a tappable button in its middle.
                      GestureDetector{.onTap = [this] { setState([&] { ++backgroundTaps; }); },
                                      .child = Container{.key = ValueKey("card"),
                                                         .alignment = Alignment::center(),
                                                         .color = Colors::grey,
                                                         .width = 300,
                                                         .height = 200,
                                                         .child = GestureDetector{
                                                             .onTap = [this] { setState([&] { ++taps; }); },
                                                             .child = Container{.color = Colors::red, .width = 50,
                                                                                .height = 50}}}},
                  }};
  }
};

// Walks the element tree from the root, parents before children, and returns the first state of
// type S. The screen must have been built, so tests call it after settle(). The reference is good
// while that state stays in the tree.
template <class S>
S& stateOf(HostView& view) {
  S* found = nullptr;
  std::function<void(Element&)> visit = [&](Element& e) {
    // Once something is found the walk goes on but the result stays, so the outermost, earliest
    // match wins. The cast gives null for an element whose state is of another type.
    if (!found) found = dynamic_cast<S*>(e.stateBase());
    e.visitChildren(visit);
  };
  visit(*view.binding().rootElement());
  if (!found) throw std::logic_error("no such state on screen");
  return *found;
}

// The id the page would send for the element with this key.
std::string idOfKey(HostView& view, const Key& key) {
  // Stays empty when no element has the key or the match has no render element, which is why
  // several tests assert on it first. With a repeated key the last match would win, so keys looked
  // up here must be unique on the screen.
  std::string id;
  std::function<void(Element&)> visit = [&](Element& e) {
    if (e.widget().key() == key && e.renderElement()) id = view.renderer().idOf(*e.renderElement());
    e.visitChildren(visit);
  };
  visit(*view.binding().rootElement());
  return id;
}

TEST_F(HostViewTest, PublishesTheScreenAfterTheFirstFrameAndOnlyWhenItChanges) {
  HostView view(host);
  view.attach(TapCounter{});
  EXPECT_TRUE(host.published.empty()) << "frames run on the loop, not inside attach()";
  settle();
  // Exactly one publish, although settle() covers several display frames: the first frame drew the
  // screen and nothing changed after it.
  ASSERT_EQ(host.published.size(), 1u);
  EXPECT_NE(screen().find(">Taps: 0<"), std::string::npos) << screen();

  // Forces a frame without any state change. The count staying at 1 shows that publishing depends
  // on the screen's content and not on a frame having run.
  view.binding().scheduleFrame();  // a frame that changes nothing
  settle();
  EXPECT_EQ(host.published.size(), 1u);
}

TEST_F(HostViewTest, TapOnAnElementIdReachesItsDetectorAndRepublishes) {
  HostView view(host);
  view.attach(TapCounter{});
  settle();
  send(host_input::Tap{.elementId = idOfKey(view, ValueKey("button"))});
  EXPECT_NE(screen().find(">Taps: 1<"), std::string::npos) << screen();
  // One publish for the first screen and one for the tap, so a single tap leads to a single new
  // screen.
  EXPECT_EQ(host.published.size(), 2u);
}

// A tap counter beside an animation that never ends, as a loading shimmer runs beside the
// chips that change what loads.
struct PulsingTapCounter {
  using State = class PulsingTapCounterState;
};
// Keeps a frame pending at all times, as the controller repeats without end. Each tick gives a new
// opacity and so a screen that differs from the last, which makes the number of publishes a
// measure of the animation's pace.
class PulsingTapCounterState : public State<PulsingTapCounter> {
 public:
  std::unique_ptr<AnimationController> pulse;
  void initState() override {
    pulse = std::make_unique<AnimationController>(std::chrono::milliseconds(1000));
    // The empty setState changes no field; it just asks for a rebuild, and build() then reads the
    // new value from `pulse`.
    pulse->addListener([this] { setState([] {}); });
    pulse->repeat(true);
  }
  // The listener captures `this`, so the controller is dropped with the state. A tick after that
  // would call setState on a state that has left the tree.
  void dispose() override { pulse.reset(); }
  Widget build(BuildContext&) override {
    // The opacity is 0.5 at value 0, 0.75 at 0.5 and 1.0 at 1, so the text stays visible at both
    // ends of the pulse.
    return Column{.children = {TapCounter{}, Opacity{.opacity = 0.5 + pulse->value() / 2, .child = Text{.data = "loading"}}}};
  }
};

TEST_F(HostViewTest, AChangeIsDrawnAtOnceWhileAnAnimationsFramesArePaced) {
  HostView view(host);
  view.attach(PulsingTapCounter{});
  settle();
  const std::size_t frames = host.published.size();
  // 100 / 16 is 6 in whole numbers, so at most 8 publishes are allowed in the 100 ms of settle():
  // six paced frames plus room for the first one and for rounding at the edge.
  EXPECT_LE(frames, 100u / 16 + 2) << "the animation's frames come one a display frame apart";

  // The animation's next frame is 16 ms away on this clock; the tap's frame is not.
  host.input(host_input::Tap{.elementId = idOfKey(view, ValueKey("button"))});
  // send() would not do here, because it advances the clock by 100 ms and a paced animation frame
  // could then carry the new count. This runs the work that is ready now, so the tap must have
  // brought a frame of its own.
  clock->runUntilIdle();
  EXPECT_NE(screen().find(">Taps: 1<"), std::string::npos) << screen();

  // And the animation goes on at its pace after it.
  clock->advance(std::chrono::milliseconds(160));
  // 160 ms hold ten frames of 16 ms. The bounds allow 8 to 11 of them on top of the frames counted
  // earlier and the one the tap caused, so the tap neither stops the animation nor speeds it up.
  EXPECT_GE(host.published.size(), frames + 1 + 8);
  EXPECT_LE(host.published.size(), frames + 1 + 11);
}

TEST_F(HostViewTest, TapKeepsItsSpotInTheBoxSoACardsEdgeDoesNotPressTheButtonInItsMiddle) {
  HostView view(host);
  view.attach(TapCounter{});
  settle();
  auto& state = stateOf<TapCounterState>(view);
  std::string card = idOfKey(view, ValueKey("card"));

  // The card is 300 by 200, so this is the point (15, 10) in it. The inner button is 50 by 50 in
  // the middle, from (125, 75) to (175, 125), and the tap is well clear of it.
  send(host_input::Tap{.elementId = card, .fraction = {0.05, 0.05}});
  EXPECT_EQ(state.backgroundTaps, 1);
  EXPECT_EQ(state.taps, 0);

  // No fraction is given, so the tap counts as one on the middle of the card, (150, 100). The id
  // still names the card: the spot, not the id, picks the detector.
  send(host_input::Tap{.elementId = card});  // the centre is the inner button
  EXPECT_EQ(state.taps, 1);
}

// A field's hint drawn with a line height of 0 has no height in the toolkit's layout, yet the
// page shows it and the student taps it: the tap reaches the field around it.
struct HintedField {
  Key key;
  using State = class HintedFieldState;
};
// The detector is on the 300 by 50 box, while the id the page sends belongs to the hint inside it.
// A hit test on the hint's own box would find nothing, since that box has no height.
class HintedFieldState : public State<HintedField> {
 public:
  int taps = 0;
  Widget build(BuildContext&) override {
    return Column{.children = {GestureDetector{
        .onTap = [this] { setState([&] { ++taps; }); },
        .child = Container{.color = Colors::grey,
                           .width = 300,
                           .height = 50,
                           .child = Row{.children = {Expanded{.child = Text{.key = ValueKey("hint"),
                                                                            .data = "Select subject",
                                                                            .style = TextStyle{.height = 0}}}}}}}}};
  }
};

TEST_F(HostViewTest, ATapOnTextWithoutHeightReachesTheBoxAroundIt) {
  HostView view(host);
  view.attach(HintedField{});
  settle();
  const std::string hint = idOfKey(view, ValueKey("hint"));
  ASSERT_FALSE(hint.empty());
  // The id is the hint's and not the field's. The count in the next check can rise only if the tap
  // is passed on to the detector around the hint.
  send(host_input::Tap{.elementId = hint, .fraction = {0.3, 0.5}});
  EXPECT_EQ(stateOf<HintedFieldState>(view).taps, 1);
}

// A toast's layer over the page lets taps through: the page's click lands on the layer, and
// the button seen through it takes the tap.
struct ToastOverButton {
  Key key;
  using State = class ToastOverButtonState;
};
// The layer is the last child of the stack and fills it, so in the page it lies over the button.
// IgnorePointer takes it out of the toolkit's hit test, but its element still has an id that a
// click can name.
class ToastOverButtonState : public State<ToastOverButton> {
 public:
  int taps = 0;
  Widget build(BuildContext&) override {
    return Stack{.fit = StackFit::expand,
                 .children = {Align{.alignment = Alignment::topLeft(),
                                    .child = GestureDetector{.onTap = [this] { setState([&] { ++taps; }); },
                                                             .child = Container{.color = Colors::blue, .width = 100, .height = 100}}},
                              Positioned::fill(IgnorePointer{.key = ValueKey("toast layer"),
                                                             .child = Align{.alignment = Alignment::bottomCenter(),
                                                                            .child = Text{.data = "Saved"}}})}};
  }
};

TEST_F(HostViewTest, ATapOnALayerThatLetsTapsThroughReachesWhatIsSeenThroughIt) {
  HostView view(host);
  view.attach(ToastOverButton{});
  settle();
  const std::string layer = idOfKey(view, ValueKey("toast layer"));
  ASSERT_FALSE(layer.empty());
  // The layer is as large as the screen, so the fraction gives the point (50, 50), the middle of
  // the 100 by 100 button in the top left corner.
  send(host_input::Tap{.elementId = layer, .fraction = {50.0 / 393, 50.0 / 852}});  // over the button
  EXPECT_EQ(stateOf<ToastOverButtonState>(view).taps, 1);
  // This is about (196, 426), outside the button. The count staying at 1 shows that a tap passed
  // through the layer is judged by its spot and does not simply go to the nearest detector.
  send(host_input::Tap{.elementId = layer, .fraction = {0.5, 0.5}});  // over nothing tappable
  EXPECT_EQ(stateOf<ToastOverButtonState>(view).taps, 1);
}

// A back button at the top of the page and, once `bannerShown`, a banner over the top strip
// that takes taps of its own.
struct BannerOverButton {
  Key key;
  using State = class BannerOverButtonState;
};
// Neither count is drawn by build(), so taps leave the HTML as it is. The screen changes when the
// banner appears, which keeps the frame numbers in the test easy to follow: 1 is without the
// banner, 2 is with it.
class BannerOverButtonState : public State<BannerOverButton> {
 public:
  int backTaps = 0, bannerTaps = 0;
  bool bannerShown = false;
  void showBanner() { setState([&] { bannerShown = true; }); }
  Widget build(BuildContext&) override {
    // The button covers 10 to 54 in both directions. The banner is 80 high and as wide as the
    // screen, so it hides the button completely, and being added last it is on top.
    std::vector<Widget> layers{Positioned{.left = 10,
                                          .top = 10,
                                          .child = GestureDetector{.key = ValueKey("back"),
                                                                   .onTap = [this] { setState([&] { ++backTaps; }); },
                                                                   .child = Container{.color = Colors::blue, .width = 44, .height = 44}}}};
    if (bannerShown)
      layers.push_back(Positioned{.left = 0,
                                  .top = 0,
                                  .right = 0,
                                  .child = GestureDetector{.key = ValueKey("banner"),
                                                           .behavior = HitTestBehavior::opaque,
                                                           .onTap = [this] { ++bannerTaps; },
                                                           .child = Container{.color = Colors::grey, .height = 80, .child = Text{.data = "Offline"}}}});
    return Stack{.fit = StackFit::expand, .children = layers};
  }
};

TEST_F(HostViewTest, ATapReachesWhatTheFrameThePageShowedHadAtItsSpot) {
  HostView view(host);
  view.attach(BannerOverButton{});
  settle();
  auto& state = stateOf<BannerOverButtonState>(view);
  const std::string back = idOfKey(view, ValueKey("back"));
  ASSERT_FALSE(back.empty());

  // The banner slides in over the button after the page drew the screen it was tapped on.
  state.showBanner();
  settle();
  ASSERT_NE(screen().find(">Offline<"), std::string::npos);

  // By now the button's middle, (32, 32), is under the banner. The page says that it showed frame
  // 1 and that the screen has changed since, so the tap is judged by what that frame had at the
  // spot.
  send(host_input::Tap{.elementId = back, .frame = 1, .screenChangedSince = true});
  EXPECT_EQ(state.backTaps, 1) << "the button the page showed takes the tap";
  EXPECT_EQ(state.bannerTaps, 0);

  // A page that showed the banner too: the button is covered, as the user saw it.
  send(host_input::Tap{.elementId = back, .frame = 2, .screenChangedSince = false});
  EXPECT_EQ(state.backTaps, 1);
  // And one that does not say what it showed: the toolkit's layout alone decides.
  send(host_input::Tap{.elementId = back});
  EXPECT_EQ(state.backTaps, 1);
  // The banner itself takes a tap the page sent on it.
  send(host_input::Tap{.elementId = idOfKey(view, ValueKey("banner")), .frame = 2});
  EXPECT_EQ(state.bannerTaps, 1);
}

// A sign-up line with two links in its text, inside a tappable row, under an optional veil.
struct ConsentLine {
  Key key;
  // Turns the AbsorbPointer around the line on or off. build() reads it from the widget, so each
  // test picks the case through what it attaches.
  bool veiled = false;
  using State = class ConsentLineState;
};
// Three places can take a tap: either link or the opaque row around the text. `terms` is also
// drawn in the last run, so tapping that link rebuilds the whole text, and the test can check that
// the ids of the runs outlast a rebuild.
class ConsentLineState : public State<ConsentLine> {
 public:
  int terms = 0, privacy = 0, rowTaps = 0;
  Widget build(BuildContext&) override {
    Widget line = GestureDetector{
        .behavior = HitTestBehavior::opaque,
        .onTap = [this] { ++rowTaps; },
        .child = Text::rich(TextSpan{
            .text = "I agree to the ",
            .children = {TextSpan{.text = "Terms", .onTap = [this] { setState([&] { ++terms; }); }},
                         TextSpan{.text = " and the "},
                         TextSpan{.text = "Privacy Policy", .onTap = [this] { setState([&] { ++privacy; }); }},
                         TextSpan{.text = " (" + std::to_string(terms) + ")"}}})};
    return Column{.children = {AbsorbPointer{.absorbing = widget().veiled, .child = line}}};
  }
};

// The id the page would send for a tap on the run showing `text`.
std::string idOfRun(const std::string& html, const std::string& text) {
  // Finds where the run's text closes, then goes back to the nearest span opening before it and
  // cuts out the id. The 10 is the length of the opening up to and including the first quote: for
  // an id of n7 the result is the two characters between the quotes. Text not on the page gives an
  // empty string.
  std::size_t end = html.find(">" + text + "</span>");
  if (end == std::string::npos) return {};
  std::size_t tag = html.rfind("<span id=\"", end);
  return html.substr(tag + 10, html.find('"', tag + 10) - tag - 10);
}

TEST_F(HostViewTest, TapOnARunOfRichTextGoesToThatSpansRecognizerOnly) {
  HostView view(host);
  view.attach(ConsentLine{});
  settle();
  auto& state = stateOf<ConsentLineState>(view);
  std::string terms = idOfRun(screen(), "Terms"), privacy = idOfRun(screen(), "Privacy Policy");
  ASSERT_FALSE(terms.empty()) << screen();
  ASSERT_NE(terms, privacy);

  // The run lies inside the opaque row, so the row could take this tap as well. rowTaps staying 0
  // shows that the link's recognizer takes it alone.
  send(host_input::Tap{.elementId = terms});
  EXPECT_EQ(state.terms, 1);
  EXPECT_EQ(state.rowTaps, 0);
  EXPECT_NE(screen().find("> (1)</span>"), std::string::npos) << screen();
  // The rebuilt text kept the run's id, so the page can tap it again.
  EXPECT_EQ(idOfRun(screen(), "Terms"), terms);
  // `terms` was read from the first screen, before the rebuild. Using it again shows that an id
  // the page already holds goes on working.
  send(host_input::Tap{.elementId = terms});
  send(host_input::Tap{.elementId = privacy});
  EXPECT_EQ(state.terms, 2);
  EXPECT_EQ(state.privacy, 1);

  // A plain run is part of the text: the row under it takes the tap.
  send(host_input::Tap{.elementId = idOfRun(screen(), " and the ")});
  EXPECT_EQ(state.rowTaps, 1);
  // Two taps on the first link and one on the second make 3. The sum has not moved, so the tap on
  // the plain run reached neither link.
  EXPECT_EQ(state.terms + state.privacy, 3);
}

TEST_F(HostViewTest, ATapOnALinkUnderAVeilIsDropped) {
  HostView view(host);
  view.attach(ConsentLine{.veiled = true});
  settle();
  auto& state = stateOf<ConsentLineState>(view);
  // The veil is an ancestor of both the row and the links, so it stops the hit before either. The
  // run is still drawn and has an id, so the page can send such a tap.
  send(host_input::Tap{.elementId = idOfRun(screen(), "Terms")});
  EXPECT_EQ(state.terms, 0);
  EXPECT_EQ(state.rowTaps, 0);
}

TEST_F(HostViewTest, AfterTheFirstScreenOnlyTheChangedSubtreesGoToThePage) {
  HostView view(host);
  view.attach(TapCounter{});
  settle();
  ASSERT_EQ(host.updates.size(), 1u);
  // The page has nothing yet that a part could replace, so the first update must carry the whole
  // screen.
  EXPECT_TRUE(host.updates[0].whole);

  send(host_input::Tap{.elementId = idOfKey(view, ValueKey("button"))});
  ASSERT_EQ(host.updates.size(), 2u);
  const ScreenUpdate& tap = host.updates[1];
  EXPECT_FALSE(tap.whole);
  ASSERT_EQ(tap.changed.size(), 1u);
  EXPECT_NE(tap.changed[0].html.find(">Taps: 1<"), std::string::npos) << tap.changed[0].html;
  EXPECT_EQ(tap.changed[0].html.find("card"), std::string::npos) << "the card did not change";
  // The page replaces that element of the screen it has.
  const std::string& before = host.published[0];
  // Looks up the id in the first screen and goes back to the bracket that opens its tag. The id
  // must already be there, or the page would have no element to put the new HTML in.
  const std::size_t open = before.rfind('<', before.find(" id=\"" + tap.changed[0].id + "\""));
  ASSERT_NE(open, std::string::npos) << tap.changed[0].id << " is not on the page's screen";
  // The full HTML of the second update must match the first screen up to that tag, so nothing
  // ahead of the replaced element has changed without being listed.
  EXPECT_TRUE(tap.html.starts_with(before.substr(0, open)));
}

// A button and a field that a rebuild replaces with new ones in the same places (their keys
// change): the screen rebuilt between the page's frame and the user's input.
struct Replaceable {
  Key key;
  using State = class ReplaceableState;
};
// replace() raises `generation`, which gives both children new keys and so new elements with new
// ids. The state object itself stays, so `text`, `focused` and `taps` carry over and the test can
// read them after the swap.
class ReplaceableState : public State<Replaceable> {
 public:
  int generation = 0, taps = 0;
  std::string text;
  bool focused = false;
  std::vector<TextInputAction> actions;
  void replace() {
    setState([&] { ++generation; });
  }
  Widget build(BuildContext&) override {
    return Column{.children = {
                      GestureDetector{.key = ValueKey(2 * generation),
                                      .onTap = [this] { setState([&] { ++taps; }); },
                                      .child = Container{.color = Colors::blue, .width = 120, .height = 40,
                                                         .child = Text{.data = "Taps: " + std::to_string(taps)}}},
                      SizedBox{.height = 20},
                      EditableTextView{.key = ValueKey(2 * generation + 1),
                                       .text = text,
                                       .focused = focused,
                                       .onUserInput = [this](const std::string& t) { setState([&] { text = t; }); },
                                       .onAction = [this](TextInputAction a) { actions.push_back(a); },
                                       .onFocusRequested = [this] { setState([&] { focused = true; }); }},
                  }};
  }
};

TEST_F(HostViewTest, InputForAnElementARebuildReplacedGoesToTheOneInItsPlace) {
  struct Case {
    const char* note;
    // Empty means that the input has no position, and the view has to go by where it last laid out
    // the element with that id.
    std::optional<Offset> pageSpot;  // where the page says the button and the field are
  };
  const Case cases[] = {
      {"the page names the spot", Offset{196, 20}},
      {"the spot where the element last was", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    HostView view(host);
    view.attach(Replaceable{});
    settle();
    auto& state = stateOf<ReplaceableState>(view);
    const std::string button = idOfKey(view, ValueKey(0)), field = idOfKey(view, ValueKey(1));
    std::optional<Offset> fieldSpot;
    // The field starts below the 40 high button and the 20 high gap, at 60, so 65 is a little way
    // inside it. The x stays the same, near the middle of the screen.
    if (c.pageSpot) fieldSpot = Offset{c.pageSpot->dx, 60 + 5};

    state.replace();
    settle();
    // Makes sure the old id leads to nothing in the current tree. If the element had survived the
    // rebuild, the test would pass without trying the fallback.
    ASSERT_TRUE(view.renderer().find(*view.binding().rootRender(), button) == nullptr) << "the button was replaced";
    send(host_input::Tap{.elementId = button, .position = c.pageSpot});
    EXPECT_EQ(state.taps, 1) << "the tap reached the new button";

    // `field` was read in generation 0, so after this second swap its element has been gone for
    // two rebuilds. Without a page spot, the view must still know where it was.
    state.replace();
    settle();
    // All three inputs name the old id, as a page would that has not yet taken in the new screen.
    // Each one has to be led to the new field separately.
    send(host_input::Focus{.elementId = field, .position = fieldSpot});
    send(host_input::TextInput{.elementId = field, .text = "Essay", .position = fieldSpot});
    send(host_input::KeyAction{.elementId = field, .action = "done", .position = fieldSpot});
    EXPECT_TRUE(state.focused);
    EXPECT_EQ(state.text, "Essay") << "the text went to the field in the old one's place";
    EXPECT_EQ(state.actions, std::vector{TextInputAction::done});
    EXPECT_NE(screen().find("value=\"Essay\""), std::string::npos) << screen();
  }
}

// A form whose rebuild replaces its fields (new keys), may change what fields it has, and puts
// a band above them that pushes them down by less than a field's height: the spot where the page
// showed a field is then on the new field above it.
struct FieldKind {
  // Together with `obscure` this is what sets one field apart from another in the form, as keys
  // change with each rebuild.
  std::string hint;
  bool obscure = false;
};
struct ShiftingForm {
  Key key;
  std::vector<FieldKind> fields;
  using State = class ShiftingFormState;
};
// `kinds` and `texts` always have the same length, since build() reads both at the same index.
// `focused` is an index too, with -1 for none, so after a rebuild the focus is on the new field at
// the same index.
class ShiftingFormState : public State<ShiftingForm> {
 public:
  int generation = 0, focused = -1;
  std::vector<FieldKind> kinds;
  std::vector<std::string> texts;
  void initState() override {
    // Copied from the widget because rebuild() later changes the list, while the widget keeps the
    // one it was attached with.
    kinds = widget().fields;
    texts.resize(kinds.size());
  }
  void rebuild(std::vector<FieldKind> now) {
    setState([&] {
      ++generation;
      kinds = std::move(now);
      // Text at the indexes that remain is kept, new fields start empty, and the text of removed
      // ones is dropped.
      texts.resize(kinds.size());
    });
  }
  Widget build(BuildContext&) override {
    std::vector<Widget> children;
    // The band appears from the first rebuild on. At 10 high it is less than the 16.8 of a field,
    // so old and new places overlap without lining up.
    if (generation > 0) children.push_back(SizedBox{.height = 10});
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
      // Keys run from 0 in generation 0 and from 100 in generation 1, so no field keeps its
      // element across a rebuild. The callbacks take `i` by value because they run long after the
      // loop has ended.
      children.push_back(EditableTextView{
          .key = ValueKey(100 * generation + i),
          .text = texts[i],
          .hintText = kinds[i].hint,
          .obscureText = kinds[i].obscure,
          .focused = focused == i,
          .onUserInput = [this, i](const std::string& t) { setState([&] { texts[i] = t; }); },
          .onFocusRequested = [this, i] { setState([&] { focused = i; }); }});
    }
    return Column{.children = std::move(children)};
  }
};

TEST_F(HostViewTest, TextForAFieldARebuildReplacedGoesToTheFieldLikeItNotToTheOneAtItsSpot) {
  const FieldKind email{"Email"}, password{"Password", true}, subtask{"Subtask"}, search{"Search"};
  struct Case {
    const char* note;
    std::vector<FieldKind> before, after;
    int focusFirst;                     // the field the user focused before the rebuild (-1: none)
    int typedInto;                      // the old field the page names
    bool pageSendsSpot;                 // else the host knows where the field was
    std::vector<std::string> expected;  // the new fields' texts
  };
  // Each field is 16.8 high; the band pushes them down by 10, so the second field's old centre
  // (y 25.2) is on the new first field.
  const Case cases[] = {
      {"the password under the band, at the spot the page showed", {email, password}, {email, password}, -1, 1, true,
       {"", "typed"}},
      {"the password under the band, where it last was", {email, password}, {email, password}, -1, 1, false,
       {"", "typed"}},
      {"the e-mail field", {email, password}, {email, password}, -1, 0, true, {"typed", ""}},
      {"only a field of another kind took its place", {email, password}, {search}, -1, 1, true, {""}},
      {"of two like it, the one the focus went to", {subtask, subtask}, {subtask, subtask}, 1, 1, true, {"", "typed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    HostView view(host);
    view.attach(ShiftingForm{.fields = c.before});
    settle();
    auto& state = stateOf<ShiftingFormState>(view);
    // In generation 0 the key of a field is its index, so the case's number can be used as the
    // key. The same holds for the lookup of the old field below.
    if (c.focusFirst >= 0) send(host_input::Focus{.elementId = idOfKey(view, ValueKey(c.focusFirst))});
    const std::string old = idOfKey(view, ValueKey(c.typedInto));
    ASSERT_FALSE(old.empty());
    // The middle of the old field: 8.4 for the first and 25.2 for the second. After the shift the
    // new fields cover 10 to 26.8 and 26.8 to 43.6, so 8.4 is on the band with no field there, and
    // 25.2 is on the wrong one. Going by the spot alone would fail for both.
    const std::optional<Offset> spot =
        c.pageSendsSpot ? std::optional<Offset>(Offset{196, 16.8 * c.typedInto + 8.4}) : std::nullopt;

    state.rebuild(c.after);
    settle();
    ASSERT_TRUE(view.renderer().find(*view.binding().rootRender(), old) == nullptr) << "the field was replaced";
    send(host_input::TextInput{.elementId = old, .text = "typed", .position = spot});
    // Comparing the whole list also catches text that went to a second field or to the wrong one.
    // In the case with the search field the text must be dropped, though that field lies right at
    // the old spot.
    EXPECT_EQ(state.texts, c.expected);
  }
}

TEST_F(HostViewTest, InputForAGoneElementWithNothingAtItsSpotChangesNothing) {
  HostView view(host);
  view.attach(TapCounter{});
  settle();
  std::string button = idOfKey(view, ValueKey("button"));
  // Attaching again replaces the whole tree, so the button's id is gone and what is now on the
  // screen takes neither taps nor text.
  view.attach(Text{.data = "Another screen"});
  settle();
  send(host_input::Tap{.elementId = button});
  send(host_input::TextInput{.elementId = button, .text = "x"});
  EXPECT_NE(screen().find("Another screen"), std::string::npos);
  // A string that is not an id of any element. The check is that the handler returns normally
  // instead of throwing.
  send(host_input::Tap{.elementId = "garbage"});
}

struct Field {
  Key key;
  bool readOnly = false;
  using State = class FieldState;
};
// `text` and `focused` change only through the callbacks, as the field draws what it is given.
// Their values therefore show which callbacks the view has called.
class FieldState : public State<Field> {
 public:
  std::string text;
  bool focused = false;
  std::vector<TextInputAction> actions;
  Widget build(BuildContext&) override {
    return EditableTextView{.key = ValueKey("field"),
                            .text = text,
                            .focused = focused,
                            .readOnly = widget().readOnly,
                            .onUserInput = [this](const std::string& t) { setState([&] { text = t; }); },
                            .onAction = [this](TextInputAction a) { actions.push_back(a); },
                            .onFocusRequested = [this] { setState([&] { focused = true; }); }};
  }
};

TEST_F(HostViewTest, TextInputFocusesTheFieldAndSetsItsTextThenActionsGoToTheFocusedField) {
  HostView view(host);
  view.attach(Field{});
  settle();
  auto& state = stateOf<FieldState>(view);
  std::string id = idOfKey(view, ValueKey("field"));

  // No focus input comes first, so the text input has to ask for the focus itself. The angle
  // brackets check that the state gets the raw text while the page gets it escaped.
  send(host_input::TextInput{.elementId = id, .text = "Essay <draft>"});
  EXPECT_TRUE(state.focused);
  EXPECT_EQ(state.text, "Essay <draft>");
  EXPECT_NE(screen().find("value=\"Essay &lt;draft&gt;\""), std::string::npos) << screen();

  // Without an id the action goes to the field that has the focus, so this relies on the text
  // input before it. The third action has a name the toolkit does not know and must leave no
  // entry.
  send(host_input::KeyAction{.action = "next"});
  send(host_input::KeyAction{.elementId = id, .action = "done"});
  send(host_input::KeyAction{.elementId = id, .action = "no-such-action"});
  EXPECT_EQ(state.actions, (std::vector{TextInputAction::next, TextInputAction::done}));
}

TEST_F(HostViewTest, ReadOnlyFieldsIgnoreTextInput) {
  HostView view(host);
  view.attach(Field{.readOnly = true});
  settle();
  auto& state = stateOf<FieldState>(view);
  send(host_input::TextInput{.elementId = idOfKey(view, ValueKey("field")), .text = "x"});
  // Still empty means that onUserInput was not called, since nothing else writes this string.
  EXPECT_EQ(state.text, "");
}

TEST_F(HostViewTest, ScrollingOnThePageMovesTheScrollViewsPosition) {
  // Declared before the view, which is given a pointer to it. Locals are destroyed in reverse
  // order, so the controller outlives the view and its list.
  ScrollController controller;
  HostView view(host);
  view.attach(ListView{.controller = &controller,
                       .itemCount = 100,
                       .itemBuilder = [](BuildContext&, int i) -> Widget {
                         return SizedBox{.height = 50, .child = Text{.data = "Row " + std::to_string(i)}};
                       }});
  settle();
  std::string viewport;
  std::function<void(Element&)> visit = [&](Element& e) {
    // The page scrolls the viewport and not the list, and the viewport is made inside the list
    // without a key the test could look for, so it is found by its type.
    if (e.widget().is<Viewport>()) viewport = view.renderer().idOf(*e.renderElement());
    e.visitChildren(visit);
  };
  visit(*view.binding().rootElement());
  ASSERT_FALSE(viewport.empty());

  send(host_input::Scroll{.elementId = viewport, .offset = {0, 600}});
  // A hundred rows of 50 make 5000 units of content, so 600 is within the range and must be taken
  // over exactly. The 1e5 sent later is far beyond the end and has to be cut to the maximum.
  EXPECT_EQ(controller.offset(), 600);
  EXPECT_NE(screen().find("data-scroll-offset=\"600\""), std::string::npos) << screen();

  send(host_input::Scroll{.elementId = viewport, .offset = {0, 1e5}});
  EXPECT_EQ(controller.offset(), controller.position().maxScrollExtent()) << "clamped to the content";
}

TEST_F(HostViewTest, APressHandedOverByThePageDragsAnAppointment) {
  // A day view from 8:00, 60 units an hour: the page holds a tile, moves two hours down, lets go.
  CalendarDataSource source({CalendarAppointment{.title = "Lab",
                                                 .start = DateTime::local(2025, 3, 12, 9),
                                                 .end = DateTime::local(2025, 3, 12, 10)}});
  HostView view(host);
  view.attach(Calendar{.key = ValueKey("calendar"),
                       .view = CalendarView::day,
                       .dataSource = &source,
                       .initialDisplayDate = DateTime::local(2025, 3, 12, 8),
                       .allowDragAndDrop = true,
                       .timeSlotViewSettings = {.timeIntervalHeight = 60}});
  settle();
  settle();
  std::string calendar = idOfKey(view, ValueKey("calendar"));
  ASSERT_FALSE(calendar.empty());
  // The tile sits at 60 units below the grid's top (48 for the day header): 9:00 + 10 minutes.
  Offset grab{200.0 / 393, (48 + 70.0) / 852};
  using Phase = host_input::Pointer::Phase;
  send(host_input::Pointer{.phase = Phase::down, .elementId = calendar, .fraction = grab});
  // The finger rests for 600 ms before the first move, on top of the 100 ms that send() adds. That
  // hold is what makes the press pick up the tile.
  clock->advance(std::chrono::milliseconds(600));
  // One hour is 60 units, so the two moves bring the finger one and then two hours below where it
  // took hold. The fraction is always of the whole calendar, hence the division by 852.
  send(host_input::Pointer{.phase = Phase::move, .elementId = calendar, .fraction = {grab.dx, grab.dy + 60.0 / 852}});
  send(host_input::Pointer{.phase = Phase::move, .elementId = calendar, .fraction = {grab.dx, grab.dy + 120.0 / 852}});
  EXPECT_NE(screen().find(">11:00 AM<"), std::string::npos) << "the drop time beside the finger";
  send(host_input::Pointer{.phase = Phase::up, .elementId = calendar, .fraction = {grab.dx, grab.dy + 120.0 / 852}});
  ASSERT_EQ(source.appointments().size(), 1u);
  // The finger ends at 11:10, as it took the tile ten minutes below its start. The start is 11:00,
  // so the distance between finger and tile top is kept during the drag.
  EXPECT_EQ(source.appointments()[0].start, DateTime::local(2025, 3, 12, 11));
  // The time label belongs to the drag and must be gone from the page once the tile is dropped.
  EXPECT_EQ(screen().find(">11:00 AM<"), std::string::npos);
}

TEST_F(HostViewTest, APointerNamingAGoneElementEndsThePress) {
  HostView view(host);
  view.attach(TapCounter{});
  settle();
  using Phase = host_input::Pointer::Phase;
  send(host_input::Pointer{.phase = Phase::down, .elementId = idOfKey(view, ValueKey("button"))});
  // The up names an id that is not on the screen, so there is no box to place it in. The press has
  // to end there without becoming a tap.
  send(host_input::Pointer{.phase = Phase::up, .elementId = "n99999999999"});
  send(host_input::Tap{.elementId = idOfKey(view, ValueKey("button"))});
  // Exactly 1 comes from the full tap. A 2 would mean that the press had counted as well, and a 0
  // that it was still open and held up the next tap.
  EXPECT_NE(screen().find(">Taps: 1<"), std::string::npos) << "the cancelled press counted nothing";
}

// Keeps the states in the order they arrive, so a test can check the steps between two states and
// not just the last one.
class LifecycleRecorder : public WidgetsBindingObserver {
 public:
  std::vector<AppLifecycleState> seen;
  void didChangeAppLifecycleState(AppLifecycleState s) override { seen.push_back(s); }
};

TEST_F(HostViewTest, LifecyclePassesThroughTheStatesInBetween) {
  HostView view(host);
  LifecycleRecorder recorder;
  view.binding().addObserver(&recorder);
  using S = AppLifecycleState;
  // Nothing is attached in this test. The view installs its input handler when it is constructed,
  // and lifecycle events do not need a screen.
  send(host_input::Lifecycle{.state = host_input::Lifecycle::State::paused});
  // A repeat of the current state. The expected list has a single `paused`, so the repeat must
  // tell the observers nothing.
  send(host_input::Lifecycle{.state = host_input::Lifecycle::State::paused});
  send(host_input::Lifecycle{.state = host_input::Lifecycle::State::resumed});
  EXPECT_EQ(recorder.seen, (std::vector{S::inactive, S::hidden, S::paused, S::hidden, S::inactive, S::resumed}));
  // The recorder is declared after the view and so destroyed before it. Taking it out first keeps
  // the binding from holding a pointer to an object that is gone.
  view.binding().removeObserver(&recorder);
}

TEST_F(HostViewTest, OpenRouteGoesToTheLocationOnTheScreensRouterAndIsDroppedWithoutOne) {
  auto router = std::make_shared<GoRouter>(GoRouter::Config{
      .routes = {GoRoute{.path = "/first", .name = "/first",
                         .builder = [](BuildContext&, const GoRouterState&) -> Widget { return Text{.data = "First page"}; }},
                 GoRoute{.path = "/second", .name = "/second",
                         .builder = [](BuildContext&, const GoRouterState& s) -> Widget {
                           return Text{.data = "Second page " + std::string(s.uri.query())};
                         }}},
      .initialLocation = "/first"});
  HostView view(host);
  // The router view is put inside another widget, so the view has to look for it in the tree and
  // cannot count on it being the root.
  view.attach(Center{.child = GoRouterView{.router = router}});
  settle();
  ASSERT_NE(screen().find("First page"), std::string::npos) << screen();

  // The part after the question mark must survive the trip: the second page draws it, and the
  // router reports it as part of the location.
  send(host_input::OpenRoute{.location = "/second?x=1"});
  EXPECT_NE(screen().find("Second page x=1"), std::string::npos) << screen();
  EXPECT_EQ(router->location(), "/second?x=1");

  // Constructing a second view on the same host replaces the input handler, so the inputs that
  // follow go to this one even though the first view is still alive.
  HostView plain(host);
  plain.attach(TapCounter{});
  settle();
  // Both views publish to the same host, so the count is taken after settle(), when the first
  // frame of the new screen is already in it.
  std::size_t frames = host.published.size();
  send(host_input::OpenRoute{.location = "/second"});  // no router on this screen: nothing happens
  EXPECT_EQ(host.published.size(), frames);
}

TEST_F(HostViewTest, DestroyingTheViewRemovesItsInputHandlerAndDropsPendingFrames) {
  {
    // The inner scope ends before the clock moves. The frame that attach() asked for is then still
    // waiting in the host's io context when the view is destroyed.
    HostView view(host);
    view.attach(TapCounter{});
  }
  // The handler must be gone straight away and not after the next turn of the loop, as the host
  // could call it in between and reach a destroyed view.
  EXPECT_FALSE(host.input);
  settle();  // the posted frame finds the view gone
  EXPECT_TRUE(host.published.empty());
}

}  // namespace
}  // namespace host_view_test
}  // namespace plannora::ui
