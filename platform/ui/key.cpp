/*
 * Compares keys by their models and lets a global key reach the mounted element recorded in its
 * model, and through it the state.
 */
#include "platform/ui/key.h"

#include "platform/ui/element.h"
#include "platform/ui/state.h"

namespace plannora::ui {

std::string detail::GlobalKeyModel::describe() const {
  return "[GlobalKey#" + std::to_string(reinterpret_cast<std::uintptr_t>(this) % 100000) + "]";
}

std::string detail::describeValue(const std::string& s) { return "'" + s + "'"; }

bool Key::operator==(const Key& other) const {
  // Covers copies of one key and two empty keys; past the next check both models exist, so equals
  // can be called.
  if (model_ == other.model_) return true;
  if (!model_ || !other.model_) return false;
  return model_->equals(*other.model_);
}

const Key& Key::none() {
  static const Key key;
  return key;
}

BuildContext* GlobalKeyBase::currentContext() const {
  return static_cast<const detail::GlobalKeyModel*>(model_.get())->element;
}

StateBase* GlobalKeyBase::currentStateBase() const {
  Element* e = static_cast<const detail::GlobalKeyModel*>(model_.get())->element;
  return e ? e->stateBase() : nullptr;
}

}  // namespace plannora::ui
