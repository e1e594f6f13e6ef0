/*
 * Runs a widget tree on a manual clock and plays the user's part in it. Finders are evaluated
 * against the mounted tree at each call; gestures go in as pointer events, while text entry and
 * span taps call the widgets' callbacks directly. Time moves through the pump methods, which fire
 * timers, draw a frame and drain the loop, so a change made by a gesture is usually read back
 * after a pump. The destructor unmounts the tree and reports work left behind.
 */
#include "platform/ui/testing/widget_tester.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/core/task_scope.h"

#include "platform/ui/gesture_binding.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/render_element.h"
#include "platform/ui/scrollable.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/tree_dump.h"

namespace plannora::ui {

// clock_ is built on io_, so io_ must stay declared before it. firstTask_ marks where this test's
// task ids begin, which lets the destructor leave out tasks launched earlier.
WidgetTester::WidgetTester(Size screen, std::int64_t startMicros)
    : clock_(std::make_shared<ManualClock>(io_, startMicros)), firstTask_(TaskScope::nextTaskId()) {
  setClock(clock_);
  media_.size = screen;
  binding_ = std::make_unique<WidgetsBinding>(std::function<void()>{}, clock_.get());
  binding_->setSurface(media_);
  binding_->setExecutor(io_.get_executor());
}

WidgetTester::~WidgetTester() {
  binding_.reset();  // unmounts the tree: every dispose() runs and cancels its state's tasks
  clock_->runUntilIdle();
  // A cancelled transfer ends on its worker thread and reports back through the loop a moment
  // later: give such hand-overs a bounded time before calling a task stuck.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The deadline uses real time because the manual clock does not move while a worker thread
  // finishes. The loop ends early once no task is pending.
  while (!TaskScope::pendingTasksSince(firstTask_).empty() && std::chrono::steady_clock::now() < deadline) {
    // An io_context that ran out of work is stopped, and run_one_for would then return at once
    // without waiting for the worker's hand-over.
    if (io_.stopped()) io_.restart();
    io_.run_one_for(std::chrono::milliseconds(10));
    clock_->runUntilIdle();
  }
  // At most one failure is reported, the most specific first: timers, then tasks by name, then any
  // other work holding the loop. The last check relies on poll() leaving the loop stopped only
  // when no work is outstanding.
  if (std::size_t pending = clock_->pendingTimers(); pending > 0) {
    ADD_FAILURE() << pending
                  << " timer(s) still pending after the widget tree was disposed: cancel them in dispose(), "
                     "or pump until they fire";
  } else if (auto tasks = TaskScope::pendingTasksSince(firstTask_); !tasks.empty()) {
    std::string names;
    for (const auto& name : tasks) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    ADD_FAILURE() << tasks.size() << " launched task(s) still pending after the widget tree was disposed ("
                  << names
                  << "): close the cubit that owns them, or make the operation they wait on honour "
                     "cancellation";
  } else if (io_.poll(); !io_.stopped()) {
    // A task still waits on something (an I/O operation, a promise) that never came.
    ADD_FAILURE() << "a task is still pending after the widget tree was disposed: cancel it in dispose(), "
                     "or pump until it finishes";
  }
  // Comes last because the disposal and the drained work above may still read the process clock.
  setClock(nullptr);
}

void WidgetTester::setSurfaceSize(Size size) {
  // Only the size changes; padding and text scale stay as they were. setMediaQuery() replaces
  // everything, the size included.
  media_.size = size;
  binding_->setSurface(media_);
}

void WidgetTester::setMediaQuery(const MediaQueryData& data) {
  media_ = data;
  binding_->setSurface(media_);
}

void WidgetTester::pumpWidget(Widget widget) {
  binding_->attachRootWidget(std::move(widget));
  pump();
}

void WidgetTester::pump(Duration d) {
  // Time moves first, so that what the fired timers change is already in this frame.
  clock_->advance(d);
  binding_->drawFrame();
  // Runs work the frame itself started. What that work changes is drawn by a later pump.
  clock_->runUntilIdle();
}

int WidgetTester::pumpAndSettle(Duration step, Duration timeout) {
  int pumps = 0;
  Duration waited{};
  // Pumps at least once unless the timeout is zero or less, and then goes on only while a frame is
  // scheduled. A timer that is merely waiting, with no frame asked for, does not keep it going.
  // With the defaults, 6000 pumps of 100 ms reach the ten minutes and the next round throws.
  do {
    if (waited >= timeout)
      throw TesterError("pumpAndSettle timed out: something keeps asking for frames (an endless animation?)\n" +
                        dumpTree());
    pump(step);
    waited += step;
    ++pumps;
  } while (binding_->hasScheduledFrame());
  return pumps;
}

std::vector<Element*> WidgetTester::findAll(const Finder& f) {
  Element* root = binding_->rootElement();
  // Before pumpWidget() there is no root; the empty list lets callers report a missing widget in
  // their own words.
  return root ? f.evaluate(*root) : std::vector<Element*>{};
}

Element& WidgetTester::element(const Finder& f) {
  auto all = findAll(f);
  if (all.size() != 1)
    throw TesterError("expected exactly one widget matching " + f.description() + ", found " +
                      std::to_string(all.size()) + "\n" + dumpTree());
  return *all.front();
}

Rect WidgetTester::getRect(const Finder& f) {
  // Takes the first of several matches, where element() would throw.
  auto all = findAll(f);
  if (all.empty()) throw TesterError("no widget matching " + f.description() + "\n" + dumpTree());
  RenderElement* r = all.front()->findRenderObject();
  if (!r) throw TesterError("the widget matching " + f.description() + " has no box");
  return r->rect();
}

std::string WidgetTester::dumpTree(bool primitivesOnly) {
  Element* root = binding_->rootElement();
  return root ? ui::dumpTree(*root, {.primitivesOnly = primitivesOnly, .withRects = true}) : std::string("<empty>");
}

Offset WidgetTester::reachableCenter(const Finder& f) {
  auto all = findAll(f);
  if (all.empty()) throw TesterError("no widget matching " + f.description() + " to act on\n" + dumpTree());
  RenderElement* r = all.front()->findRenderObject();
  if (!r) throw TesterError("the widget matching " + f.description() + " has no box");
  // The point comes from the last layout and nothing is scrolled into view, so a widget outside
  // the screen yields a point outside it.
  return r->rect().center();
}

void WidgetTester::sendPointer(const PointerEvent& e) { binding_->gestures().handlePointerEvent(e); }

void WidgetTester::tapAt(Offset p) {
  // Each gesture takes a fresh pointer id, shared by its down and up, so events of separate
  // gestures cannot be mixed up.
  int pointer = nextPointer_++;
  sendPointer({PointerEvent::Kind::down, pointer, p});
  sendPointer({PointerEvent::Kind::up, pointer, p});
}

void WidgetTester::tap(const Finder& f) { tapAt(reachableCenter(f)); }

void WidgetTester::longPress(const Finder& f) {
  Offset p = reachableCenter(f);
  int pointer = nextPointer_++;
  sendPointer({PointerEvent::Kind::down, pointer, p});
  // The extra 100 ms carries the clock past the long-press timeout while the pointer is still
  // down. The up event goes to the point taken before this pump, even if the frame moved the
  // widget.
  pump(GestureBinding::kLongPressTimeout + std::chrono::milliseconds(100));
  sendPointer({PointerEvent::Kind::up, pointer, p});
}

void WidgetTester::dragFrom(Offset start, Offset by, std::optional<Offset> velocity) {
  int pointer = nextPointer_++;
  sendPointer({PointerEvent::Kind::down, pointer, start});
  constexpr int kSteps = 5;
  // Moves in five equal steps, the last one exactly at the end point: a drag by -100 reports -20,
  // -40, -60, -80 and -100. The clock stands still meanwhile, so the speed is passed with the up
  // event instead of being left to timing.
  for (int i = 1; i <= kSteps; ++i)
    sendPointer({PointerEvent::Kind::move, pointer, {start.dx + by.dx * i / kSteps, start.dy + by.dy * i / kSteps}});
  sendPointer({PointerEvent::Kind::up, pointer, start + by, velocity});
}

void WidgetTester::drag(const Finder& f, Offset by) { dragFrom(reachableCenter(f), by); }

void WidgetTester::fling(const Finder& f, Offset by, double speed) {
  double len = std::hypot(by.dx, by.dy);
  // Scales the drag's direction to the wanted speed: by {30, 40} at 500 has length 50 and gives
  // {300, 400}. A zero drag has no direction and would divide by zero.
  Offset v = len > 0 ? Offset{by.dx / len * speed, by.dy / len * speed} : Offset{};
  dragFrom(reachableCenter(f), by, v);
}

void WidgetTester::tapSpan(const Finder& f, std::string_view spanText) {
  Element& e = element(f);
  RenderElement* r = e.findRenderObject();
  const RichText* rich = r ? r->widget().as<RichText>() : nullptr;
  if (!rich) throw TesterError(f.description() + " is not a text");
  const TextSpan* span = rich->findTappableSpan(spanText);
  if (!span) throw TesterError("no tappable span \"" + std::string(spanText) + "\" in " + f.description());
  // The centre of the whole text stands in for the span, whose own place is not worked out. If the
  // text is not on the hit path, the call returns without an error, as a real tap would.
  auto path = hitTest(*binding_->rootRender(), r->rect().center());
  if (std::find(path.begin(), path.end(), r) == path.end()) return;  // covered: the tap lands elsewhere
  span->onTap();
}

const EditableTextView& WidgetTester::editableFor(const Finder& f) {
  // Looks below the match first, so a finder for a composite field works, and then at the first
  // match itself. The result refers into the tree and may not outlive a rebuild, which is why
  // callers copy it before running its callbacks.
  auto views = findAll(find::descendant(f, find::byType<EditableTextView>()));
  if (views.empty()) {
    auto self = findAll(f);
    if (!self.empty() && self.front()->widget().is<EditableTextView>()) views = self;
  }
  if (views.empty()) throw TesterError("no text field matching " + f.description() + "\n" + dumpTree());
  return *views.front()->widget().as<EditableTextView>();
}

void WidgetTester::enterText(const Finder& f, const std::string& text) {
  EditableTextView view = editableFor(f);
  if (view.onFocusRequested) view.onFocusRequested();
  pump();
  // The focus request and the pump may have rebuilt the field, so it is looked up again and the
  // text goes to the current callback. This throws if the field has gone.
  view = editableFor(f);
  if (view.onUserInput) view.onUserInput(text);
}

void WidgetTester::sendTextInputAction(TextInputAction action) {
  auto focused = findAll(Finder::matching("focused text field", [](const Element& e) {
    const EditableTextView* v = e.widget().as<EditableTextView>();
    return v && v->focused;
  }));
  if (focused.empty()) throw TesterError("no text field has focus to receive the action\n" + dumpTree());
  // A copy, because the action may rebuild the tree while the callback is still running.
  EditableTextView view = *focused.front()->widget().as<EditableTextView>();
  if (view.onAction) view.onAction(action);
}

void WidgetTester::submit(const Finder& f, TextInputAction action) {
  EditableTextView view = editableFor(f);
  if (view.onAction) view.onAction(action);
}

void WidgetTester::scrollUntilVisible(const Finder& f, double delta, const Finder& scrollable, int maxScrolls,
                                      Axis axis) {
  Rect screen{0, 0, media_.size.width, media_.size.height};
  // Checks once more than it drags: with maxScrolls 2 it checks, drags, checks, drags, checks and
  // then throws.
  for (int i = 0; i <= maxScrolls; ++i) {
    auto found = findAll(f);
    if (!found.empty()) {
      if (RenderElement* r = found.front()->findRenderObject()) {
        Rect rect = r->rect();
        // The whole box must lie within the screen, so an item larger than the screen ends in the
        // throw.
        if (rect.top >= screen.top && rect.bottom() <= screen.bottom() && rect.left >= screen.left &&
            rect.right() <= screen.right())
          return;
      }
    }
    if (i == maxScrolls) break;
    Rect s = getRect(scrollable);
    // The finger moves against delta: a positive delta of 300 drags up by 300 and brings in what
    // lies below.
    dragFrom(s.center(), axis == Axis::vertical ? Offset{0, -delta} : Offset{-delta, 0});
    pump();
  }
  throw TesterError("scrolled " + std::to_string(maxScrolls) + " times without " + f.description() +
                    " coming into view\n" + dumpTree());
}

}  // namespace plannora::ui

namespace plannora::ui {

std::string WidgetTester::text(const Finder& f) {
  Element& e = element(f);
  // Read from the widget's configuration, so the string is complete even where maxLines or an
  // ellipsis cuts it on screen.
  if (const Text* t = e.widget().as<Text>()) return t->span ? t->span->plainText() : t->data;
  if (const EditableTextView* v = e.widget().as<EditableTextView>()) return v->text;
  RenderElement* r = e.findRenderObject();
  if (r) {
    if (const RichText* rich = r->widget().as<RichText>()) return rich->plainText();
    if (const EditableTextView* v = r->widget().as<EditableTextView>()) return v->text;
  }
  // Last resort for a composite whose box is neither a text nor an editable: the first text field
  // inside it.
  auto views = findAll(find::descendant(f, find::byType<EditableTextView>()));
  if (!views.empty()) return views.front()->widget().as<EditableTextView>()->text;
  throw TesterError(f.description() + " shows no text");
}

TextStyle WidgetTester::textStyle(const Finder& f) {
  RenderElement* r = element(f).findRenderObject();
  const RichText* rich = r ? r->widget().as<RichText>() : nullptr;
  if (!rich) throw TesterError(f.description() + " is not a text");
  // This is the root span's style; styles of spans nested in the text are not reported.
  return rich->text.style;
}

double WidgetTester::opacity(const Finder& f) {
  double o = 1;
  // Starts at the widget itself, so its own Opacity counts: 0.5 inside 0.5 gives 0.25.
  for (Element* e = &element(f); e != nullptr; e = e->parent())
    if (const Opacity* op = e->widget().as<Opacity>()) o *= op->opacity;
  return o;
}

std::optional<bool> WidgetTester::enabled(const Finder& f) {
  Element& start = element(f);
  // The widget and its ancestors are asked first, the nearest winning; only when none of them says
  // are the descendants searched.
  for (Element* e = &start; e != nullptr; e = e->parent())
    if (const Semantics* s = e->widget().as<Semantics>(); s && s->enabled) return s->enabled;
  std::optional<bool> found;
  start.visitChildren([&](Element& c) {
    for (Element* x : Finder::matching("semantics", [](const Element& el) {
           const Semantics* s = el.widget().as<Semantics>();
           return s && s->enabled;
         }).evaluate(c))
      if (!found) found = x->widget().as<Semantics>()->enabled;
  });
  return found;
}

std::optional<bool> WidgetTester::selected(const Finder& f) {
  for (Element* e = &element(f); e != nullptr; e = e->parent())
    if (const Semantics* s = e->widget().as<Semantics>(); s && s->selected) return s->selected;
  return std::nullopt;
}

void WidgetTester::scrollToFraction(const Finder& scrollable, double fraction) {
  auto states = findAll(find::descendant(scrollable, find::byType<Scrollable>()));
  auto self = findAll(scrollable);
  // The match itself goes ahead of scroll views nested in it, so the outer one is moved.
  if (!self.empty() && self.front()->widget().is<Scrollable>()) states.insert(states.begin(), self.front());
  if (states.empty()) throw TesterError("no scroll view matching " + scrollable.description());
  auto* s = dynamic_cast<ScrollableState*>(states.front()->stateBase());
  ScrollPosition& p = s->position();
  // The extent comes from the last layout, so a frame must have run: 0.5 of an extent of 800 jumps
  // to 400. The fraction is not clamped here.
  p.jumpTo(fraction * p.maxScrollExtent());
  pump();
}

}  // namespace plannora::ui
