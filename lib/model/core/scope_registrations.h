#pragma once
// ScopeRegistrations: what one dependency scope added to the service locator, so that its
// disposal removes exactly that. add<T>() registers a lazily created singleton when the type
// (under the name) is not yet registered; undoAll() gives up what this scope added, newest first.
//
// Scopes share: a page's scope is created before the page it replaces has gone (the old page
// leaves with its exit animation), so two scopes often add the same type. The second one then
// holds the same registration, and the registration (and the state holder the new page already
// shows) stays until the last scope holding it goes: only then does its `beforeRemove` (closing
// a state holder) run, just before it is unregistered. A type registered outside the scopes (the
// app's own singletons, a test's fake) is left alone: no scope removes it.
//
//   ScopeRegistrations registered;
//   registered.add<MyCubit>([] { return std::make_shared<MyCubit>(); }, {},
//                           [](MyCubit& cubit) { cubit.close(); });
//   registered.undoAll();
//
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/service_locator.h"

namespace plannora {

namespace scope_detail {

// One registration made by a scope, with the number of scopes that hold it. It is kept in the
// locator itself, beside the registration, so that a locator reset forgets it too.
struct Claim {
  int holders = 0;
  std::function<void()> remove;  // beforeRemove, then unregister
};

inline std::string claimName(const std::type_info& type, const std::string& name) {
  return "scope claim: " + typeName(type) + "/" + name;
}

}  // namespace scope_detail

class ScopeRegistrations {
 public:
  template <class T>
  void add(std::function<std::shared_ptr<T>()> factory, std::string name = {},
           std::function<void(T&)> beforeRemove = {}) {
    using scope_detail::Claim;
    std::string claimName = scope_detail::claimName(typeid(T), name);
    std::shared_ptr<Claim> claim;
    if (sl().isRegistered<T>(name)) {
      if (!sl().isRegistered<Claim>(claimName)) return;  // registered outside the scopes: not theirs to remove
      claim = sl().get<Claim>(claimName);
    } else {
      sl().registerLazySingleton<T>(std::move(factory), name);
      claim = std::make_shared<Claim>();
      claim->remove = [name, beforeRemove = std::move(beforeRemove)] {
        if (!sl().isRegistered<T>(name)) return;
        if (beforeRemove) beforeRemove(*sl().get<T>(name));
        sl().unregister<T>(name);
      };
      if (sl().isRegistered<Claim>(claimName)) sl().unregister<Claim>(claimName);
      sl().registerSingleton<Claim>(claim, claimName);
    }
    ++claim->holders;
    undo_.push_back([claimName = std::move(claimName), claim] {
      if (--claim->holders > 0) return;
      // A claim that a newer one replaced (the type was unregistered and registered again)
      // removes nothing.
      if (!sl().isRegistered<Claim>(claimName) || sl().get<Claim>(claimName) != claim) return;
      sl().unregister<Claim>(claimName);
      claim->remove();
    });
  }

  void undoAll() {
    auto undo = std::move(undo_);
    undo_.clear();
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
  }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace plannora
