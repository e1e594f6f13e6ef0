// State: the mutable half of a stateful widget, kept across rebuilds while the element lives.
//
// Lifecycle (in this order; asserted):
//   initState()             once, after mounting; `context()` and `widget()` are usable
//   didChangeDependencies() after initState and whenever an inherited value it read changes
//   build()                 any number of times
//   didUpdateWidget(old)    when the parent rebuilds with a new configuration of the same type/key
//   dispose()               once, when removed; afterwards mounted() is false and setState throws.
//                           Just before it the state's tasks are cancelled (see launch()).
//
//   struct Counter { Key key; int start = 0; using State = CounterState; };
//   class CounterState : public ui::State<Counter> {
//     int n = 0;
//     void initState() override { n = widget().start; }
//     Widget build(BuildContext&) override { return Text{.data = std::to_string(n)}; }
//   };
//
// Async work is started with launch(name, task): the state's TaskScope runs it, checks on every
// resume that the state is still mounted (the scope's liveness is the task's weak handle) and
// cancels it when the state is disposed, so no code of the task runs after dispose(). The rules
// for the task's code are in platform/core/task.h. Timers and subscriptions are cancelled in
// dispose().
// Threading: UI loop only (setState is checked in debug builds).
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/sequence_checker.h"
#include "platform/core/task_scope.h"
#include "platform/ui/build_context.h"
#include "platform/ui/element.h"
#include "platform/ui/widget.h"

namespace plannora::ui {

class StatefulElement;

// setState() on a disposed state, or another lifecycle misuse; the message says how to fix it.
struct LifecycleError : std::logic_error {
  using std::logic_error::logic_error;
};

class StateBase : public std::enable_shared_from_this<StateBase> {
 public:
  StateBase() = default;
  StateBase(const StateBase&) = delete;
  StateBase& operator=(const StateBase&) = delete;
  virtual ~StateBase() = default;

  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual void dispose() {}
  virtual Widget build(BuildContext& context) = 0;

  // Runs fn, then schedules a rebuild. Throws LifecycleError after dispose().
  void setState(const std::function<void()>& fn = {});
  bool mounted() const { return mounted_; }
  // A weak handle for callbacks that may run after dispose (timers): lock it, then check
  // mounted() before touching the state. Coroutines use launch() instead.
  template <class S>
  std::weak_ptr<S> weakHandle(S* self) {
    return std::shared_ptr<S>(shared_from_this(), self);
  }
  BuildContext& context() const;
  const Widget& widgetHandle() const { return widget_; }

 protected:
  virtual void didUpdateWidgetErased(const Widget& oldWidget) = 0;
  // Starts `task` owned by this state: cancelled before dispose(), never resumed after it.
  // A launch after dispose starts nothing.
  template <class T>
  void launch(std::string name, Task<T> task) {
    tasks_.launch(std::move(name), std::move(task));
  }

 private:
  friend class StatefulElement;
  StatefulElement* element_ = nullptr;
  Widget widget_;
  bool mounted_ = false;
  SequenceChecker sequence_;
  TaskScope tasks_;  // last: destroyed first, cancelling its tasks before anything they touch
};

template <class W>
class State : public StateBase {
 public:
  const W& widget() const { return *widgetHandle().template as<W>(); }
  virtual void didUpdateWidget(const W& /*oldWidget*/) {}

 protected:
  void didUpdateWidgetErased(const Widget& oldWidget) final { didUpdateWidget(*oldWidget.as<W>()); }
};

class StatefulElement final : public ComponentElement {
 public:
  StatefulElement(const Widget& w, std::shared_ptr<StateBase> state);
  void update(const Widget& newWidget) override;
  void unmount() override;
  void didChangeDependencies() override;
  StateBase* stateBase() const override { return state_.get(); }

 protected:
  void firstBuild() override;
  Widget build() override;

 private:
  std::shared_ptr<StateBase> state_;
  bool dependenciesChanged_ = false;
};

}  // namespace plannora::ui
