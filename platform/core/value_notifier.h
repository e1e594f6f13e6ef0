#pragma once
// ValueNotifier<T>: holds one value and notifies its listeners when setValue() changes it
// (compared with ==; setting an equal value notifies nobody).
// Lifetime and threading as Listenable: loop thread only.
//
// Example:
//   ValueNotifier<int> count(0);
//   auto id = count.addListener([&] { render(count.value()); });
//   count.setValue(1);   // render(1)
#include <utility>

#include "platform/core/change_notifier.h"

namespace plannora {

template <class T>
class ValueNotifier : public ChangeNotifier {
 public:
  ValueNotifier() : value_{} {}
  explicit ValueNotifier(T value) : value_(std::move(value)) {}

  const T& value() const { return value_; }

  void setValue(T value) {
    if (value_ == value) return;
    value_ = std::move(value);
    notifyListeners();
  }

 private:
  T value_;
};

}  // namespace plannora
