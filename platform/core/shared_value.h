#pragma once
// Shared<T>: an immutable value whose copies share one instance. A state holder's state is
// copied on every emission (into the stream, by each follower for its "previous"); a day of
// entries held as Shared<std::vector<...>> is copied as a pointer, not entry by entry.
//
// Reading: *v, v->member, or the implicit const T& conversion; a container's begin/end, size,
// empty, front, back and [] are forwarded. Writing is replacing: assign a new T (it is moved in).
// Equality compares the values, but the same instance is equal without looking inside, so a
// state that kept its lists compares in constant time; sameAs() is the identity test alone.
//
// Threading: any (the instance is never changed after construction).
//
//   Shared<std::vector<int>> a = std::vector<int>{1, 2};
//   Shared<std::vector<int>> b = a;   // no copy of the vector
//   a.sameAs(b);                      // true; a == b without comparing elements
#include <cstddef>
#include <memory>
#include <utility>

namespace plannora {

template <class T>
class Shared {
 public:
  Shared() : value_(defaultInstance()) {}
  Shared(T value) : value_(std::make_shared<const T>(std::move(value))) {}  // NOLINT: implicit on purpose

  const T& get() const { return *value_; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }
  operator const T&() const { return *value_; }  // NOLINT: reads like the value

  // The same instance (not only an equal value).
  bool sameAs(const Shared& other) const { return value_ == other.value_; }

  auto begin() const requires requires(const T& t) { t.begin(); } { return value_->begin(); }
  auto end() const requires requires(const T& t) { t.end(); } { return value_->end(); }
  auto size() const requires requires(const T& t) { t.size(); } { return value_->size(); }
  bool empty() const requires requires(const T& t) { t.empty(); } { return value_->empty(); }
  decltype(auto) front() const requires requires(const T& t) { t.front(); } { return value_->front(); }
  decltype(auto) back() const requires requires(const T& t) { t.back(); } { return value_->back(); }
  decltype(auto) operator[](std::size_t i) const requires requires(const T& t) { t[i]; } { return (*value_)[i]; }

  friend bool operator==(const Shared& a, const Shared& b) { return a.value_ == b.value_ || *a.value_ == *b.value_; }
  friend bool operator==(const Shared& a, const T& b) { return *a.value_ == b; }

 private:
  // One default instance for every default-constructed value.
  static const std::shared_ptr<const T>& defaultInstance() {
    static const std::shared_ptr<const T> instance = std::make_shared<const T>();
    return instance;
  }

  std::shared_ptr<const T> value_;
};

}  // namespace plannora
