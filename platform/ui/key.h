// Keys tell the reconciler which old element a new widget continues: same type and same key
// means "the same thing", so its state, controllers and focus survive a rebuild or a reorder.
//
//   ValueKey("tomorrow")     equal when the values are equal (and of the same type)
//   UniqueKey()              equal only to itself (copies share the identity)
//   GlobalKey<FormState>     equal only to itself; also finds its element and state anywhere
//
// Keys are cheap copyable handles. UI loop only (global keys point at live elements).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace plannora::ui {

class Element;
class BuildContext;
class StateBase;

namespace detail {
struct KeyModel {
  virtual ~KeyModel() = default;
  virtual bool equals(const KeyModel& other) const = 0;
  virtual std::size_t hash() const = 0;
  virtual std::string describe() const = 0;
  virtual bool isGlobal() const { return false; }
};

struct GlobalKeyModel final : KeyModel {
  Element* element = nullptr;  // the mounted element carrying this key, if any
  bool equals(const KeyModel& other) const override { return this == &other; }
  std::size_t hash() const override { return std::hash<const void*>{}(this); }
  std::string describe() const override;
  bool isGlobal() const override { return true; }
};

std::string describeValue(const std::string& s);
template <class T>
std::string describeValue(const T& v) {
  if constexpr (requires { std::to_string(v); }) return std::to_string(v);
  else return "<" + std::string(typeid(T).name()) + ">";
}

template <class T>
struct ValueKeyModel final : KeyModel {
  T value;
  explicit ValueKeyModel(T v) : value(std::move(v)) {}
  bool equals(const KeyModel& other) const override {
    auto* o = dynamic_cast<const ValueKeyModel*>(&other);
    return o != nullptr && o->value == value;
  }
  std::size_t hash() const override {
    if constexpr (requires { std::hash<T>{}(value); }) return std::hash<T>{}(value);
    else return std::type_index(typeid(T)).hash_code();
  }
  std::string describe() const override { return "[" + describeValue(value) + "]"; }
};

struct UniqueKeyModel final : KeyModel {
  bool equals(const KeyModel& other) const override { return this == &other; }
  std::size_t hash() const override { return std::hash<const void*>{}(this); }
  std::string describe() const override { return "[#unique]"; }
};
}  // namespace detail

// The base handle. A default-constructed Key is "no key".
class Key {
 public:
  Key() = default;
  explicit operator bool() const { return model_ != nullptr; }
  bool operator==(const Key& other) const;
  std::size_t hash() const { return model_ ? model_->hash() : 0; }
  std::string describe() const { return model_ ? model_->describe() : std::string(); }
  bool isGlobal() const { return model_ && model_->isGlobal(); }
  static const Key& none();

  const detail::KeyModel* model() const { return model_.get(); }

 protected:
  explicit Key(std::shared_ptr<detail::KeyModel> model) : model_(std::move(model)) {}
  std::shared_ptr<detail::KeyModel> model_;
};

template <class T>
class ValueKey : public Key {
 public:
  explicit ValueKey(T value) : Key(std::make_shared<detail::ValueKeyModel<T>>(std::move(value))) {}
};
ValueKey(const char*) -> ValueKey<std::string>;

class UniqueKey : public Key {
 public:
  UniqueKey() : Key(std::make_shared<detail::UniqueKeyModel>()) {}
};

// Reaches the element that carries it (and its state). Use one GlobalKey per widget on screen.
class GlobalKeyBase : public Key {
 public:
  GlobalKeyBase() : Key(std::make_shared<detail::GlobalKeyModel>()) {}
  // The carrying element as a build context, or nullptr when nothing carrying the key is mounted.
  BuildContext* currentContext() const;
  StateBase* currentStateBase() const;
};

template <class S = StateBase>
class GlobalKey : public GlobalKeyBase {
 public:
  // The state of the carrying stateful widget when it is an S; nullptr otherwise.
  S* currentState() const { return dynamic_cast<S*>(currentStateBase()); }
};

struct KeyHash {
  std::size_t operator()(const Key& k) const { return k.hash(); }
};

}  // namespace plannora::ui
