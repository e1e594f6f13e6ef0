// WidgetTester: runs widgets headless on a manual clock, the way a user would drive them.
//
//   WidgetTester tester;                       // 393 x 852 screen, manual clock installed
//   tester.pumpWidget(MyScreen{});
//   tester.tap(find::text("Save"));
//   tester.pump();                             // one frame
//   tester.pumpAndSettle();                    // frames until animations and timers rest
//   EXPECT_EQ(tester.count(find::text("Saved")), 1);
//
// At the end the tree is unmounted (every dispose runs); a timer, or a task launched through a
// TaskScope since the tester was made (a State's, a cubit's), still pending after that fails
// the test. Misuse (no widget found, several found where one is
// meant) throws TesterError with the finder's description.
//
// Lifetime: one per test; it installs its ManualClock as the process clock and restores the
// default clock when it goes. Threading: the test's thread is the UI loop.
#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/duration.h"
#include "platform/core/task_scope.h"
#include "platform/ui/binding.h"
#include "platform/ui/editable_text_view.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/state.h"
#include "platform/ui/testing/finder.h"

namespace plannora::ui {

struct TesterError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class WidgetTester {
 public:
  explicit WidgetTester(Size screen = {393, 852}, std::int64_t startMicros = 1'741'600'800'000'000);  // 2025-03-10
  ~WidgetTester();
  WidgetTester(const WidgetTester&) = delete;
  WidgetTester& operator=(const WidgetTester&) = delete;

  boost::asio::io_context& io() { return io_; }
  Executor executor() { return io_.get_executor(); }
  ManualClock& clock() { return *clock_; }
  WidgetsBinding& binding() { return *binding_; }

  // Screen and media query (size, safe-area padding, text scale) for the next frames.
  void setSurfaceSize(Size size);
  void setMediaQuery(const MediaQueryData& data);

  // Mounts `widget` as the app's root and runs a frame.
  void pumpWidget(Widget widget);
  // Advances the clock by d (timers fire, loop work runs), then runs one frame.
  void pump(Duration d = Duration::zero());
  // Pumps `step` at a time until no frame is wanted; returns the number of pumps. Throws when
  // still busy after `timeout` (an endless animation or a periodic timer).
  int pumpAndSettle(Duration step = std::chrono::milliseconds(100), Duration timeout = std::chrono::minutes(10));
  // Runs loop work that is ready (spawned tasks) without moving time or drawing.
  void runAsync() { clock_->runUntilIdle(); }

  // ---- reading the tree ----
  std::vector<Element*> findAll(const Finder& f);
  std::size_t count(const Finder& f) { return findAll(f).size(); }
  bool any(const Finder& f) { return !findAll(f).empty(); }
  // Exactly one match, or TesterError.
  Element& element(const Finder& f);
  template <class T>
  const T& widget(const Finder& f) {
    Element& e = element(f);
    const T* w = e.widget().as<T>();
    if (!w)
      throw TesterError("the widget matching " + f.description() + " is a " + std::string(e.widget().typeName()) +
                        ", not a " + std::string(detail::typeNameOf<T>()));
    return *w;
  }
  template <class S>
  S& state(const Finder& f) {
    S* s = dynamic_cast<S*>(element(f).stateBase());
    if (!s) throw TesterError("no state of type " + std::string(detail::typeNameOf<S>()) + " at " + f.description());
    return *s;
  }
  Rect getRect(const Finder& f);
  Offset getCenter(const Finder& f) { return getRect(f).center(); }
  Size getSize(const Finder& f) { return getRect(f).size(); }
  std::string dumpTree(bool primitivesOnly = true);
  // What the user sees of the one widget matching f:
  std::string text(const Finder& f);           // its text (a Text, rich text or text field)
  TextStyle textStyle(const Finder& f);        // the resolved style of a Text (inherited + own)
  double opacity(const Finder& f);             // the product of the opacities above it
  std::optional<bool> enabled(const Finder& f);   // from the nearest semantics that says
  std::optional<bool> selected(const Finder& f);

  // ---- acting as the user ----
  // Gestures do not pump; follow them with pump() or pumpAndSettle().
  void tap(const Finder& f);
  void tapAt(Offset position);
  void longPress(const Finder& f);  // holds for the long-press time (this pumps)
  void drag(const Finder& f, Offset by);
  void dragFrom(Offset start, Offset by, std::optional<Offset> velocity = Offset{});
  void fling(const Finder& f, Offset by, double speed);
  void sendPointer(const PointerEvent& e);
  // Taps the tappable span whose text is `spanText` inside the text matching f.
  void tapSpan(const Finder& f, std::string_view spanText);
  // Focuses the text field matching f (or its editable text) and replaces its text.
  void enterText(const Finder& f, const std::string& text);
  // The keyboard's action key on the field that has focus (or the one matching f).
  void sendTextInputAction(TextInputAction action);
  void submit(const Finder& f, TextInputAction action = TextInputAction::done);
  // Drags `scrollable` by `delta` (along `axis`) at a time until `f` is fully on screen;
  // throws after maxScrolls.
  void scrollUntilVisible(const Finder& f, double delta, const Finder& scrollable, int maxScrolls = 50,
                          Axis axis = Axis::vertical);
  // Jumps the scroll view matching f to `fraction` (0..1) of its extent, as a user scrolling
  // there would (listeners run).
  void scrollToFraction(const Finder& scrollable, double fraction);
  // Lifecycle events as the platform sends them.
  void setAppLifecycleState(AppLifecycleState state) { binding_->handleAppLifecycleStateChanged(state); }

 private:
  const EditableTextView& editableFor(const Finder& f);
  // The centre of the first matching widget's box; throws when nothing matches. Gestures at it
  // go through hit testing, so a covered widget (a veil, a barrier) does not get them.
  Offset reachableCenter(const Finder& f);

  boost::asio::io_context io_;
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<WidgetsBinding> binding_;
  MediaQueryData media_;
  int nextPointer_ = 1;
  TaskId firstTask_;
};

}  // namespace plannora::ui
