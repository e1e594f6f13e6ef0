// Rebuilding from notifiers:
//   ValueListenableBuilder<T>  rebuilds with the notifier's value whenever it changes
//   ListenableBuilder          rebuilds whenever a Listenable notifies (controllers, models)
//   ChangeNotifierProvider<T>  provides a notifier; widgets that read it with listen=true
//                              rebuild when it notifies
// Lifetime: the notifier must outlive the widget (or be shared with it). Listeners are removed
// on dispose and when the notifier changes. Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/value_notifier.h"
#include "platform/ui/state.h"

namespace plannora::ui {

namespace detail {
// Keeps one listener on one Listenable.
class ListenerSlot {
 public:
  ~ListenerSlot() { reset(); }
  void attach(Listenable* l, std::function<void()> fn) {
    if (l == target_) return;
    reset();
    target_ = l;
    if (l) id_ = l->addListener(std::move(fn));
  }
  void reset() {
    if (target_) target_->removeListener(id_);
    target_ = nullptr;
  }

 private:
  Listenable* target_ = nullptr;
  ListenerId id_ = 0;
};
}  // namespace detail

template <class T>
class ValueListenableBuilderState;

template <class T>
struct ValueListenableBuilder {
  Key key;
  ValueNotifier<T>* valueListenable = nullptr;
  std::function<Widget(BuildContext&, const T&, const Widget& child)> builder;
  Widget child;  // a part that does not depend on the value, built once
  using State = ValueListenableBuilderState<T>;
};

template <class T>
class ValueListenableBuilderState : public State<ValueListenableBuilder<T>> {
 public:
  void initState() override { attach(); }
  void didUpdateWidget(const ValueListenableBuilder<T>&) override { attach(); }
  void dispose() override { slot_.reset(); }
  Widget build(BuildContext& context) override {
    return this->widget().builder(context, this->widget().valueListenable->value(), this->widget().child);
  }

 private:
  void attach() {
    slot_.attach(this->widget().valueListenable, [this] { this->setState(); });
  }
  detail::ListenerSlot slot_;
};

class ListenableBuilderState;

struct ListenableBuilder {
  Key key;
  Listenable* listenable = nullptr;
  std::function<Widget(BuildContext&, const Widget& child)> builder;
  Widget child;
  using State = ListenableBuilderState;
};

class ListenableBuilderState : public State<ListenableBuilder> {
 public:
  void initState() override { slot_.attach(widget().listenable, [this] { setState(); }); }
  void didUpdateWidget(const ListenableBuilder&) override {
    slot_.attach(widget().listenable, [this] { setState(); });
  }
  void dispose() override { slot_.reset(); }
  Widget build(BuildContext& context) override { return widget().builder(context, widget().child); }

 private:
  detail::ListenerSlot slot_;
};

// The inherited part of ChangeNotifierProvider: a new version each time the notifier notifies.
template <class T>
struct NotifierScope {
  std::shared_ptr<T> value;
  std::uint64_t version = 0;
  Widget child;
  bool updateShouldNotify(const NotifierScope& old) const { return value != old.value || version != old.version; }
};

template <class T>
class ChangeNotifierProviderState;

template <class T>
struct ChangeNotifierProvider {
  Key key;
  std::function<std::shared_ptr<T>(BuildContext&)> create;
  std::shared_ptr<T> value;
  Widget child;
  using State = ChangeNotifierProviderState<T>;

  // The nearest provided notifier; with listen the caller rebuilds when it notifies.
  static T& of(BuildContext& context, bool listen = true) {
    const NotifierScope<T>* s = listen ? context.dependOnInheritedWidgetOfExactType<NotifierScope<T>>()
                                       : context.getInheritedWidgetOfExactType<NotifierScope<T>>();
    if (!s)
      throw InheritedNotFound("No ChangeNotifierProvider<" + std::string(detail::typeNameOf<T>()) +
                              "> above this widget: wrap the screen in one");
    return *s->value;
  }
};

template <class T>
class ChangeNotifierProviderState : public State<ChangeNotifierProvider<T>> {
 public:
  void initState() override {
    notifier_ = this->widget().value ? this->widget().value : this->widget().create(this->context());
    slot_.attach(notifier_.get(), [this] { this->setState([&] { ++version_; }); });
  }
  void dispose() override { slot_.reset(); }
  Widget build(BuildContext&) override {
    return NotifierScope<T>{.value = notifier_, .version = version_, .child = this->widget().child};
  }

 private:
  std::shared_ptr<T> notifier_;
  std::uint64_t version_ = 0;
  detail::ListenerSlot slot_;
};

}  // namespace plannora::ui
