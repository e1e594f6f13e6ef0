#pragma once
// ChangeNotifier: a Listenable whose owner says when to notify (app-wide models, controllers).
// Lifetime and threading as Listenable: loop thread only.
#include "platform/core/listenable.h"

namespace plannora {

class ChangeNotifier : public Listenable {
 public:
  void notifyListeners() { callListeners(); }
};

}  // namespace plannora
