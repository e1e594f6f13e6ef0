// Drag and drop: a Draggable<T> carries `data` from where it is picked up (by a pan, or by a
// long press with `longPress`) to a DragTarget<T> under the finger, which may accept it.
// While dragging, `childWhenDragging` stays in place and `feedback` follows the finger.
//
// Lifetime: the drag ends with the pointer (or when the draggable leaves the tree).
// Threading: UI loop only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/gesture_detector.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/stack.h"
#include "platform/ui/state.h"

namespace plannora::ui {

// The non-template part of a drop target, found under the finger by hit testing.
class DragTargetStateBase {
 public:
  virtual ~DragTargetStateBase() = default;
  virtual bool willAccept(const std::any& data) = 0;  // also marks the data as a candidate
  virtual void leave(const std::any& data) = 0;
  virtual void accept(const std::any& data, Offset position) = 0;
};

// The box that marks a drop target in the tree.
struct DragTargetBox {
  DragTargetStateBase* target = nullptr;
  Widget child;
  void describe(NodeDescription& d) const {
    d.attr("data-drop", "1");
    d.childFills();
  }
};

// Runs one drag: finds targets under the finger and tells them.
class DragSession {
 public:
  explicit DragSession(std::any data) : data_(std::move(data)) {}
  void update(Offset globalPosition);
  // Drops on the target under the finger; true when it accepted.
  bool drop(Offset globalPosition);
  void cancel();

 private:
  DragTargetStateBase* targetAt(Offset p, std::weak_ptr<void>& life);
  // The target under the finger; `life_` expires if it leaves the tree mid-drag.
  DragTargetStateBase* current() const { return life_.expired() ? nullptr : current_; }
  std::any data_;
  DragTargetStateBase* current_ = nullptr;
  std::weak_ptr<void> life_;
  bool currentAccepts_ = false;
};

template <class T>
class DraggableState;

template <class T>
struct Draggable {
  Key key;
  T data{};
  bool longPress = false;  // picked up by a long press (LongPressDraggable) instead of a pan
  Widget feedback;          // follows the finger (default: the child)
  Widget childWhenDragging; // stays in place (default: the child)
  std::function<void()> onDragStarted;
  std::function<void()> onDragCompleted;     // a target accepted the data
  std::function<void()> onDraggableCanceled; // dropped where nothing accepted
  Widget child;
  using State = DraggableState<T>;
};

template <class T>
class DraggableState : public State<Draggable<T>> {
 public:
  bool dragging() const { return session_.has_value(); }
  void dispose() override {
    if (session_) session_->cancel();
  }
  Widget build(BuildContext&) override {
    const Draggable<T>& w = this->widget();
    Widget content = w.child;
    if (session_) {
      Widget stay = w.childWhenDragging ? w.childWhenDragging : w.child;
      Widget moving = IgnorePointer{.child = Transform::translate(delta_, w.feedback ? w.feedback : w.child)};
      content = Stack{.clipBehavior = Clip::none, .children = {stay, moving}};
    }
    if (w.longPress) {
      return GestureDetector{
          .onLongPressStart = [this](const TapDetails& d) { start(d.globalPosition); },
          .onLongPressEnd = [this] { finish(); },
          .onLongPressMoveUpdate = [this](const DragUpdateDetails& d) { move(d.globalPosition); },
          .child = content};
    }
    return GestureDetector{.onPanStart = [this](const DragStartDetails& d) { start(d.globalPosition); },
                           .onPanUpdate = [this](const DragUpdateDetails& d) { move(d.globalPosition); },
                           .onPanEnd = [this](const DragEndDetails&) { finish(); },
                           .child = content};
  }

 private:
  void start(Offset at) {
    origin_ = last_ = at;
    this->setState([&] {
      session_.emplace(std::any(this->widget().data));
      delta_ = {};
    });
    if (this->widget().onDragStarted) this->widget().onDragStarted();
    session_->update(at);
  }
  void move(Offset at) {
    if (!session_) return;
    last_ = at;
    session_->update(at);
    this->setState([&] { delta_ = at - origin_; });
  }
  void finish() {
    if (!session_) return;
    bool accepted = session_->drop(last_);
    this->setState([&] { session_.reset(); });
    auto w = this->widget();
    if (accepted && w.onDragCompleted) w.onDragCompleted();
    if (!accepted && w.onDraggableCanceled) w.onDraggableCanceled();
  }

  std::optional<DragSession> session_;
  Offset origin_, last_, delta_;
};

template <class T>
class DragTargetState;

template <class T>
struct DragTarget {
  Key key;
  std::function<bool(const T&)> onWillAccept;  // absent: accepts every T
  std::function<void(const T&, Offset position)> onAccept;
  std::function<void(const T&)> onLeave;
  // Builds the target; `candidates` are the hovering data it would accept.
  std::function<Widget(BuildContext&, const std::vector<T>& candidates)> builder;
  using State = DragTargetState<T>;
};

template <class T>
class DragTargetState : public State<DragTarget<T>>, public DragTargetStateBase {
 public:
  bool willAccept(const std::any& data) override {
    const T* v = std::any_cast<T>(&data);
    if (!v) return false;
    auto when = this->widget().onWillAccept;
    if (when && !when(*v)) return false;
    this->setState([&] { candidates_.push_back(*v); });
    return true;
  }
  void leave(const std::any& data) override {
    const T* v = std::any_cast<T>(&data);
    if (!v) return;
    if (!candidates_.empty()) this->setState([&] { candidates_.clear(); });
    if (this->widget().onLeave) this->widget().onLeave(*v);
  }
  void accept(const std::any& data, Offset position) override {
    const T* v = std::any_cast<T>(&data);
    if (!v) return;
    this->setState([&] { candidates_.clear(); });
    if (this->widget().onAccept) this->widget().onAccept(*v, position);
  }
  Widget build(BuildContext& context) override {
    return DragTargetBox{.target = this, .child = this->widget().builder(context, candidates_)};
  }

 private:
  std::vector<T> candidates_;
};

}  // namespace plannora::ui
