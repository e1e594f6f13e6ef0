/*
 * Drives a widget tree frame by frame. A new root widget, a changed surface or a dirty element
 * leads to scheduleFrame(), which asks the driver for a frame. drawFrame() then runs animation
 * callbacks, builds, lays out, runs post-frame callbacks and tells the frame listeners. Two flags
 * tie this together: frameScheduled_ folds many requests into one, and inFrame_ holds back
 * requests made during a frame until its end. Live bindings form a chain through previous_, with
 * the newest at its head.
 */
#include "platform/ui/binding.h"

#include <stdexcept>

#include "platform/core/clock.h"
#include "platform/ui/gesture_binding.h"
#include "platform/ui/render_changes.h"
#include "platform/ui/render_element.h"

namespace plannora::ui {

namespace {
WidgetsBinding* current = nullptr;
}

WidgetsBinding::WidgetsBinding(std::function<void()> requestFrame, Clock* clock)
    : requestFrame_(std::move(requestFrame)),
      clock_(clock),
      owner_([this] {
        // With a frame already pending, scheduleFrame() would return at once, so the driver is
        // called directly. In the other cases scheduleFrame() either makes the request or, inside
        // a frame, just sets the flag.
        if (frameScheduled_ && !inFrame_ && requestFrame_) requestFrame_();
        else scheduleFrame();
      }),
      gestures_(std::make_unique<GestureBinding>(*this)) {
  previous_ = current;
  current = this;
}

WidgetsBinding::~WidgetsBinding() {
  // Unmounting comes before `current` changes, so teardown code that calls instance() still finds
  // this binding.
  if (root_) root_->unmount();
  root_.reset();
  if (current == this) current = previous_;
}

WidgetsBinding& WidgetsBinding::instance() {
  if (!current) throw std::logic_error("no WidgetsBinding: create one (the app or the tester does) before building widgets");
  return *current;
}

WidgetsBinding* WidgetsBinding::maybeInstance() { return current; }

Executor WidgetsBinding::executor() const {
  if (!executor_) throw std::logic_error("no executor on the WidgetsBinding: the host or tester sets one with setExecutor()");
  return *executor_;
}

// The qualified name matters: a plain clock() here would call this method again.
Clock& WidgetsBinding::clock() const { return clock_ ? *clock_ : plannora::clock(); }

Widget WidgetsBinding::wrapRoot() const { return MediaQuery{.data = surface_, .child = RootView{.child = app_}}; }

void WidgetsBinding::attachRootWidget(Widget app) {
  app_ = std::move(app);
  // The first call creates and mounts the root; later calls update that same root with the new
  // app.
  if (root_) {
    root_->update(wrapRoot());
  } else {
    root_ = wrapRoot().createElement();
    root_->mount(nullptr, owner_);
  }
  scheduleFrame();
}

void WidgetsBinding::setSurface(const MediaQueryData& data) {
  if (surface_ == data) return;
  surface_ = data;
  if (root_) root_->update(wrapRoot());
  // Iterates over a copy, so an observer may add or remove observers from its callback without
  // invalidating the loop.
  for (auto* o : std::vector<WidgetsBindingObserver*>(observers_)) o->didChangeMetrics();
  scheduleFrame();
}

void WidgetsBinding::scheduleFrame() {
  if (frameScheduled_) return;
  frameScheduled_ = true;
  if (!inFrame_ && requestFrame_) requestFrame_();
}

RenderElement* WidgetsBinding::rootRender() const { return root_ ? root_->renderElement() : nullptr; }

void WidgetsBinding::drawFrame() {
  inFrame_ = true;
  // Cleared at the start, so the flag being set later means something asked for another frame
  // during this one.
  frameScheduled_ = false;
  frameTime_ = clock().nowMicros();
  ++frameCount_;
  // Animations first, so the build sees their new values.
  std::vector<FrameCallbackId> ids;
  // Ids are collected first because callbacks may change the map. One removed by an earlier
  // callback is skipped by the lookup, and one added now waits for the next frame.
  for (auto& [id, fn] : persistent_) ids.push_back(id);
  for (FrameCallbackId id : ids)
    if (auto it = persistent_.find(id); it != persistent_.end()) {
      // Calls a copy, since a callback that removes its own id would otherwise destroy the
      // function while it runs.
      auto fn = it->second;
      fn(frameTime_);
    }
  owner_.buildScope();
  // Changes from here on are newer than this layout (render_changes.h).
  render_changes::takeStamp();
  if (RenderElement* r = rootRender()) r->layout(BoxConstraints::tight(surface_.size));
  // Taking the list out first means a callback that registers another one defers it to a later
  // frame instead of growing the list being walked. The clear() gives the moved-from vector a
  // known empty state.
  auto callbacks = std::move(postFrame_);
  postFrame_.clear();
  for (auto& fn : callbacks) fn();
  // Layout (a layout builder) or post-frame callbacks may have dirtied widgets: build and lay
  // out again now, so the frame's listeners see a settled screen and no extra frame is needed.
  if (owner_.hasDirtyElements()) {
    // The pass below handles the dirty elements that raised this flag. There is just one such
    // pass: if elements are still dirty after it, the flag is set again and the work moves to the
    // next frame, which avoids an endless loop here.
    frameScheduled_ = false;
    owner_.buildScope();
    render_changes::takeStamp();
    if (RenderElement* r = rootRender()) r->layout(BoxConstraints::tight(surface_.size));
    if (owner_.hasDirtyElements()) frameScheduled_ = true;
  }
  inFrame_ = false;
  for (auto& [id, fn] : std::map(frameListeners_)) fn();
  // Requests made during the frame only set the flag and never reached the driver. It has to be
  // cleared before scheduleFrame(), which returns early when it is set. One registered animation
  // is enough to request another frame here.
  bool wanted = frameScheduled_;
  frameScheduled_ = false;
  if (wanted || !persistent_.empty() || !postFrame_.empty()) scheduleFrame();
}

void WidgetsBinding::addPostFrameCallback(std::function<void()> fn) {
  postFrame_.push_back(std::move(fn));
  scheduleFrame();
}

WidgetsBinding::FrameCallbackId WidgetsBinding::addPersistentFrameCallback(std::function<void(std::int64_t)> fn) {
  // Frame listeners draw from the same counter, so an id is unique across both maps.
  FrameCallbackId id = nextId_++;
  persistent_.emplace(id, std::move(fn));
  scheduleFrame();
  return id;
}

void WidgetsBinding::removePersistentFrameCallback(FrameCallbackId id) { persistent_.erase(id); }

WidgetsBinding::FrameCallbackId WidgetsBinding::addFrameListener(std::function<void()> fn) {
  FrameCallbackId id = nextId_++;
  frameListeners_.emplace(id, std::move(fn));
  return id;
}

void WidgetsBinding::removeFrameListener(FrameCallbackId id) { frameListeners_.erase(id); }

void WidgetsBinding::addObserver(WidgetsBindingObserver* observer) { observers_.push_back(observer); }

// Removes each occurrence, so one call undoes repeated registrations. The list holds plain
// pointers, so an observer must be removed before it is destroyed.
void WidgetsBinding::removeObserver(WidgetsBindingObserver* observer) { std::erase(observers_, observer); }

void WidgetsBinding::handleAppLifecycleStateChanged(AppLifecycleState state) {
  if (state == lifecycle_) return;
  lifecycle_ = state;
  for (auto* o : std::vector<WidgetsBindingObserver*>(observers_))
    if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->didChangeAppLifecycleState(state);
}

void RootView::describe(NodeDescription& d) const {
  d.css("position", "relative");
  d.css("overflow", "hidden");
}

Size RootView::performLayout(RenderElement& self, const BoxConstraints& c) const {
  // Children get exactly the root's size: drawFrame() passes tight constraints, so a 400 by 800
  // surface gives each child 400 by 800.
  for (RenderElement* child : self.renderChildren()) child->layout(BoxConstraints::tight(c.biggest()));
  return c.biggest();
}

}  // namespace plannora::ui
