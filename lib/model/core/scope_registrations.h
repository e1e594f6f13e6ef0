#pragma once
// ScopeRegistrations: what one dependency scope added to the service locator, so that its
// disposal removes exactly that. add<T>() registers a lazily created singleton only when the
// type (under the name) is not yet registered; undoAll() unregisters the ones it added, newest
// first, running a registration's `beforeRemove` (closing a state holder) just before.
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
#include <vector>

#include "platform/core/service_locator.h"

namespace plannora {

class ScopeRegistrations {
 public:
  template <class T>
  void add(std::function<std::shared_ptr<T>()> factory, std::string name = {},
           std::function<void(T&)> beforeRemove = {}) {
    if (sl().isRegistered<T>(name)) return;
    sl().registerLazySingleton<T>(std::move(factory), name);
    undo_.push_back([name, beforeRemove = std::move(beforeRemove)] {
      if (!sl().isRegistered<T>(name)) return;
      if (beforeRemove) beforeRemove(*sl().get<T>(name));
      sl().unregister<T>(name);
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
