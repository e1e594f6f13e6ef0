// WidgetsBinding: glues the widget tree to the loop. It owns the root element and the build
// owner, runs frames (build what is dirty, lay out, run post-frame callbacks, tell the
// renderer), keeps the persistent frame callbacks that drive animations, and delivers the app
// lifecycle (resumed, inactive, paused, ...) to observers.
//
// Frames are requested, not run, by changes: the binding calls `requestFrame` once per needed
// frame and whoever drives the loop calls drawFrame() (the host posts it on the loop; the
// tester runs it in pump()). When widgets need building while a frame is already asked for
// (an animation's next frame, which a driver may hold back to pace it), it calls
// `requestFrame` again, so the driver can draw that change without waiting for the tick.
//
// Lifetime: one per app (or per test); instance() is the most recently created live one.
// Must outlive the widget tree it holds; destroying it unmounts the tree.
// Threading: UI loop only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/task.h"
#include "platform/ui/build_owner.h"
#include "platform/ui/media_query.h"
#include "platform/ui/widget.h"

namespace plannora {
class Clock;
}

namespace plannora::ui {

class Element;
class GestureBinding;
class RenderElement;

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

class WidgetsBindingObserver {
 public:
  virtual ~WidgetsBindingObserver() = default;
  virtual void didChangeAppLifecycleState(AppLifecycleState) {}
  virtual void didChangeMetrics() {}
};

class WidgetsBinding {
 public:
  using FrameCallbackId = std::uint64_t;

  explicit WidgetsBinding(std::function<void()> requestFrame = {}, Clock* clock = nullptr);
  ~WidgetsBinding();
  WidgetsBinding(const WidgetsBinding&) = delete;
  WidgetsBinding& operator=(const WidgetsBinding&) = delete;

  // The live binding (the most recently created one); throws when there is none.
  static WidgetsBinding& instance();
  static WidgetsBinding* maybeInstance();

  void attachRootWidget(Widget app);
  void setSurface(const MediaQueryData& data);
  const MediaQueryData& surface() const { return surface_; }

  // Runs one frame now: build, layout, post-frame callbacks, frame listeners.
  void drawFrame();
  void scheduleFrame();
  bool hasScheduledFrame() const { return frameScheduled_; }
  std::int64_t frameTimeMicros() const { return frameTime_; }

  void addPostFrameCallback(std::function<void()> fn);
  // Called at the start of every frame with its time stamp until removed; while any exist,
  // every frame schedules the next one (animations).
  FrameCallbackId addPersistentFrameCallback(std::function<void(std::int64_t nowMicros)> fn);
  void removePersistentFrameCallback(FrameCallbackId id);
  bool hasPersistentFrameCallbacks() const { return !persistent_.empty(); }
  // Called after every frame (the renderer and the host's page patcher listen here).
  FrameCallbackId addFrameListener(std::function<void()> fn);
  void removeFrameListener(FrameCallbackId id);

  void addObserver(WidgetsBindingObserver* observer);
  void removeObserver(WidgetsBindingObserver* observer);
  void handleAppLifecycleStateChanged(AppLifecycleState state);
  AppLifecycleState lifecycleState() const { return lifecycle_; }

  BuildOwner& buildOwner() { return owner_; }
  GestureBinding& gestures() { return *gestures_; }
  Element* rootElement() const { return root_.get(); }
  RenderElement* rootRender() const;
  Clock& clock() const;
  // The loop's executor, for widgets that start tasks (pull-to-refresh); set by the host or
  // the tester. Throws std::logic_error when none was set.
  void setExecutor(Executor ex) { executor_ = std::move(ex); }
  Executor executor() const;
  std::uint64_t frameCount() const { return frameCount_; }

 private:
  Widget wrapRoot() const;

  std::function<void()> requestFrame_;
  Clock* clock_;
  BuildOwner owner_;
  std::unique_ptr<GestureBinding> gestures_;
  std::unique_ptr<Element> root_;
  Widget app_;
  MediaQueryData surface_;
  bool frameScheduled_ = false;
  bool inFrame_ = false;
  std::int64_t frameTime_ = 0;
  std::uint64_t frameCount_ = 0;
  std::vector<std::function<void()>> postFrame_;
  FrameCallbackId nextId_ = 1;
  std::map<FrameCallbackId, std::function<void(std::int64_t)>> persistent_;
  std::map<FrameCallbackId, std::function<void()>> frameListeners_;
  std::vector<WidgetsBindingObserver*> observers_;
  AppLifecycleState lifecycle_ = AppLifecycleState::resumed;
  WidgetsBinding* previous_ = nullptr;
  std::optional<Executor> executor_;
};

// The root box: fills the screen.
struct RootView {
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
