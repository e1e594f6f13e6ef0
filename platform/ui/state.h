// State: the mutable half of a stateful widget, kept across rebuilds while the element lives.
//
// Lifecycle (in this order; asserted):
//   initState()             once, after mounting; `context()` and `widget()` are usable
//   didChangeDependencies() after initState and whenever an inherited value it read changes
//   build()                 any number of times
//   didUpdateWidget(old)    when the parent rebuilds with a new configuration of the same type/key
//   dispose()               once, when removed; afterwards mounted() is false and setState throws
//
//   struct Counter { Key key; int start = 0; using State = CounterState; };
//   class CounterState : public ui::State<Counter> {
//     int n = 0;
//     void initState() override { n = widget().start; }
//     Widget build(BuildContext&) override { return Text{.data = std::to_string(n)}; }
//   };
//
// Threading: UI loop only. Work that outlives the widget (timers, tasks, subscriptions) must
// be cancelled in dispose() or check mounted() before touching the state.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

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
  // A weak handle for work that may finish after dispose (timers, coroutines): lock it, then
  // check mounted() before touching the state.
  template <class S>
  std::weak_ptr<S> weakHandle(S* self) {
    return std::shared_ptr<S>(shared_from_this(), self);
  }
  BuildContext& context() const;
  const Widget& widgetHandle() const { return widget_; }

 protected:
  virtual void didUpdateWidgetErased(const Widget& oldWidget) = 0;

 private:
  friend class StatefulElement;
  StatefulElement* element_ = nullptr;
  Widget widget_;
  bool mounted_ = false;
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
