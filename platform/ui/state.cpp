/*
 * Carries a state object through its life on behalf of the element that holds it. The first build
 * binds element and widget into the state before running its hooks, an update swaps the widget and
 * forces a rebuild, and unmounting takes down the child before the state itself. A mounted flag,
 * set and cleared along this path, decides whether setState is accepted.
 */
#include "platform/ui/state.h"

namespace plannora::ui {

void StateBase::setState(const std::function<void()>& fn) {
  sequence_.check("State::setState");
  if (!mounted_) {
    // unmount() leaves element_ set, so a non-null pointer here means disposed and a null one
    // means not yet mounted.
    throw LifecycleError(
        std::string("setState() called on a ") + (element_ ? "disposed" : "not yet mounted") + " state of " +
        std::string(widget_.typeName()) +
        ": cancel timers, subscriptions and pending work in dispose(), or check mounted() before calling setState()");
  }
  if (fn) fn();
  element_->markNeedsBuild();
}

BuildContext& StateBase::context() const {
  if (!element_)
    throw LifecycleError("context() used before initState(): read the context from initState() on");
  return *element_;
}

StatefulElement::StatefulElement(const Widget& w, std::shared_ptr<StateBase> state)
    : ComponentElement(w), state_(std::move(state)) {}

void StatefulElement::firstBuild() {
  state_->element_ = this;
  state_->widget_ = widget_;
  state_->mounted_ = true;
  state_->initState();
  state_->didChangeDependencies();
  ComponentElement::firstBuild();
}

Widget StatefulElement::build() {
  // The hook waits for the next build, so several changes before it lead to one call.
  if (dependenciesChanged_) {
    dependenciesChanged_ = false;
    state_->didChangeDependencies();
  }
  return state_->build(*this);
}

void StatefulElement::update(const Widget& newWidget) {
  // Copied first, because didUpdateWidget needs the old configuration while widget() already
  // returns the new one.
  Widget old = widget_;
  Element::update(newWidget);
  state_->widget_ = newWidget;
  state_->didUpdateWidgetErased(old);
  forceRebuild();
}

void StatefulElement::didChangeDependencies() {
  dependenciesChanged_ = true;
  markNeedsBuild();
}

void StatefulElement::unmount() {
  if (child_) {
    child_->unmount();
    child_.reset();
  }
  // From here on setState is refused, also from inside dispose().
  state_->mounted_ = false;
  state_->tasks_.cancelAll();
  state_->dispose();
  Element::unmount();
}

std::unique_ptr<Element> detail::makeStatefulElement(const Widget& w, std::unique_ptr<StateBase> (*createState)()) {
  return std::make_unique<StatefulElement>(w, std::shared_ptr<StateBase>(createState()));
}

}  // namespace plannora::ui
