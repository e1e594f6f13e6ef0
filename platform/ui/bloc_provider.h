// Glue between Cubits and widgets.
//
//   BlocProvider<C>   provides a cubit to the subtree: `create` makes one the provider owns and
//                     closes on dispose; `value` shares one owned elsewhere (not closed here).
//   BlocBuilder<C>    rebuilds from the cubit's state; `buildWhen(previous, current)` can skip
//                     a rebuild (then the builder keeps seeing the previous state).
//   BlocListener<C>   runs `listener` for new states (filtered by `listenWhen`); no rebuild.
//   BlocConsumer<C>   both.
// The cubit is `bloc` when given, else the nearest BlocProvider<C> above.
//
// Lifetime: builders and listeners subscribe while mounted and cancel on dispose (also when
// the cubit they follow changes). Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/cubit.h"
#include "platform/ui/provider.h"
#include "platform/ui/state.h"

namespace plannora::ui {

template <class C>
using StateOf = std::remove_cvref_t<decltype(std::declval<const C&>().state())>;

template <class C>
class BlocProviderState;

template <class C>
struct BlocProvider {
  Key key;
  std::function<std::shared_ptr<C>(BuildContext&)> create;
  std::shared_ptr<C> value;
  Widget child;
  using State = BlocProviderState<C>;

  // The nearest provided cubit; throws InheritedNotFound naming C when there is none.
  static C& of(BuildContext& context) { return Provider<C>::of(context, false); }
  static std::shared_ptr<C> shared(BuildContext& context) {
    auto c = Provider<C>::maybeOf(context);
    if (!c) Provider<C>::of(context, false);  // throws with the message
    return c;
  }
};

template <class C>
class BlocProviderState : public State<BlocProvider<C>> {
 public:
  void initState() override {
    if (this->widget().value) {
      cubit_ = this->widget().value;
    } else {
      cubit_ = this->widget().create(this->context());
      owned_ = true;
    }
  }
  void didUpdateWidget(const BlocProvider<C>&) override {
    if (this->widget().value && this->widget().value != cubit_) {
      if (owned_) cubit_->close();
      cubit_ = this->widget().value;
      owned_ = false;
    }
  }
  void dispose() override {
    if (owned_ && cubit_) cubit_->close();
  }
  Widget build(BuildContext&) override { return Provider<C>{.value = cubit_, .child = this->widget().child}; }

 private:
  std::shared_ptr<C> cubit_;
  bool owned_ = false;
};

namespace detail {

// Follows one cubit (given or provided) and calls onState for each new state.
template <class C>
class CubitFollower {
 public:
  using S = StateOf<C>;
  void follow(std::shared_ptr<C> cubit, std::function<void(const S& previous, const S& current)> onState) {
    if (cubit == cubit_) return;
    cubit_ = std::move(cubit);
    last_ = cubit_->state();
    subscription_ = cubit_->stream().listen([this, onState = std::move(onState)](const S& s) {
      S previous = *last_;
      last_ = s;
      onState(previous, s);
    });
  }
  void stop() { subscription_.cancel(); }
  C& cubit() const { return *cubit_; }
  const std::shared_ptr<C>& shared() const { return cubit_; }

 private:
  std::shared_ptr<C> cubit_;
  std::optional<S> last_;
  StreamSubscription subscription_;
};

template <class C>
std::shared_ptr<C> resolveCubit(const std::shared_ptr<C>& given, BuildContext& context) {
  return given ? given : BlocProvider<C>::shared(context);
}

}  // namespace detail

template <class C>
class BlocBuilderState;

template <class C>
struct BlocBuilder {
  Key key;
  std::shared_ptr<C> bloc;
  std::function<bool(const StateOf<C>& previous, const StateOf<C>& current)> buildWhen;
  std::function<Widget(BuildContext&, const StateOf<C>&)> builder;
  using State = BlocBuilderState<C>;
};

template <class C>
class BlocBuilderState : public State<BlocBuilder<C>> {
 public:
  using S = StateOf<C>;
  void initState() override { follow(); }
  void didUpdateWidget(const BlocBuilder<C>&) override { follow(); }
  void dispose() override { follower_.stop(); }
  Widget build(BuildContext& context) override { return this->widget().builder(context, *state_); }

 private:
  void follow() {
    auto cubit = detail::resolveCubit(this->widget().bloc, this->context());
    if (cubit == follower_.shared()) return;
    state_ = std::make_unique<S>(cubit->state());
    follower_.follow(cubit, [this](const S& previous, const S& current) {
      auto when = this->widget().buildWhen;
      if (when && !when(previous, current)) return;
      this->setState([&] { *state_ = current; });
    });
  }
  detail::CubitFollower<C> follower_;
  std::unique_ptr<S> state_;
};

template <class C>
class BlocListenerState;

template <class C>
struct BlocListener {
  Key key;
  std::shared_ptr<C> bloc;
  std::function<bool(const StateOf<C>& previous, const StateOf<C>& current)> listenWhen;
  std::function<void(BuildContext&, const StateOf<C>&)> listener;
  Widget child;
  using State = BlocListenerState<C>;
};

template <class C>
class BlocListenerState : public State<BlocListener<C>> {
 public:
  using S = StateOf<C>;
  void initState() override { follow(); }
  void didUpdateWidget(const BlocListener<C>&) override { follow(); }
  void dispose() override { follower_.stop(); }
  Widget build(BuildContext&) override { return this->widget().child; }

 private:
  void follow() {
    follower_.follow(detail::resolveCubit(this->widget().bloc, this->context()),
                     [this](const S& previous, const S& current) {
                       auto when = this->widget().listenWhen;
                       if (when && !when(previous, current)) return;
                       auto listener = this->widget().listener;
                       if (listener) listener(this->context(), current);
                     });
  }
  detail::CubitFollower<C> follower_;
};

// Several providers without nesting: each entry wraps what follows it, the first outermost.
//   MultiBlocProvider{.providers = {provide(homeCubit), provide(tutorialCubit)}, .child = view}
struct MultiBlocProvider {
  Key key;
  std::vector<std::function<Widget(Widget child)>> providers;
  Widget child;
  Widget build(BuildContext&) const {
    Widget w = child;
    for (auto it = providers.rbegin(); it != providers.rend(); ++it) w = (*it)(w);
    return w;
  }
};

// A provider entry for MultiBlocProvider that shares an existing cubit.
template <class C>
std::function<Widget(Widget)> provide(std::shared_ptr<C> cubit) {
  return [cubit](Widget child) -> Widget { return BlocProvider<C>{.value = cubit, .child = child}; };
}

template <class C>
struct BlocConsumer {
  Key key;
  std::shared_ptr<C> bloc;
  std::function<bool(const StateOf<C>&, const StateOf<C>&)> listenWhen;
  std::function<void(BuildContext&, const StateOf<C>&)> listener;
  std::function<bool(const StateOf<C>&, const StateOf<C>&)> buildWhen;
  std::function<Widget(BuildContext&, const StateOf<C>&)> builder;
  Widget build(BuildContext&) const {
    return BlocListener<C>{.bloc = bloc,
                           .listenWhen = listenWhen,
                           .listener = listener,
                           .child = BlocBuilder<C>{.bloc = bloc, .buildWhen = buildWhen, .builder = builder}};
  }
};

}  // namespace plannora::ui
