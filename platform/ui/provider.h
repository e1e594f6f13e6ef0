// Provider<T>: hands a shared object to the subtree; read it with Provider<T>::of(context) or
// readProvided<T>(context). Rebuilds dependents only when a different object is provided.
// (Cubit and notifier providers that also rebuild on change are in bloc_provider.h and
// change_notifier_provider.h.)
//
// Lifetime: the provider shares ownership of the object with whoever created it.
// Threading: UI loop only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/build_context.h"

namespace plannora::ui {

template <class T>
struct Provider {
  Key key;
  std::shared_ptr<T> value;
  Widget child;

  bool updateShouldNotify(const Provider& old) const { return value != old.value; }

  // The nearest provided T; throws InheritedNotFound (naming T) when there is none.
  static T& of(BuildContext& context, bool listen = true) {
    const Provider* p = listen ? context.dependOnInheritedWidgetOfExactType<Provider>()
                               : context.getInheritedWidgetOfExactType<Provider>();
    if (!p || !p->value)
      throw InheritedNotFound("No Provider<" + std::string(detail::typeNameOf<T>()) +
                              "> above this widget: wrap the screen in one, or read it where it is provided");
    return *p->value;
  }
  static std::shared_ptr<T> maybeOf(BuildContext& context) {
    const Provider* p = context.getInheritedWidgetOfExactType<Provider>();
    return p ? p->value : nullptr;
  }
};

template <class T>
T& readProvided(BuildContext& context) {
  return Provider<T>::of(context, false);
}

}  // namespace plannora::ui
