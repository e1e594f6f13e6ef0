#pragma once
// PulseNotifier<T>: like ValueNotifier, but every setValue() notifies, even with a value equal
// to the current one. For values that are signals rather than state ("entries of this kind
// changed", "years changed"): writing the same kind twice must reach the listeners twice.
// Lifetime and threading as Listenable: loop thread only.
#include <utility>

#include "platform/core/change_notifier.h"

namespace plannora {

template <class T>
class PulseNotifier : public ChangeNotifier {
 public:
  PulseNotifier() : value_{} {}
  explicit PulseNotifier(T value) : value_(std::move(value)) {}

  const T& value() const { return value_; }
  void setValue(T value) {
    value_ = std::move(value);
    notifyListeners();
  }

 private:
  T value_;
};

}  // namespace plannora
