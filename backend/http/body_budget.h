#pragma once
// BodyBudget: how many bytes of request bodies all requests together may hold in memory at
// once. A request reserves its declared length before reading its body and gives it back
// when its handler is done; a reservation that does not fit is refused (the caller answers
// 503), so many large uploads at once cannot grow the server without bound.
// Lifetime: owned by the Router. Threading: any thread.
// Example:
//   auto held = budget.reserve(length);
//   if (!held) return busy();
#include <atomic>
#include <cstddef>
#include <utility>

namespace plannora {

class BodyBudget {
 public:
  explicit BodyBudget(std::size_t bytes) : capacity_(bytes) {}

  class Reservation {
   public:
    Reservation() = default;
    Reservation(BodyBudget* budget, std::size_t bytes) : budget_(budget), bytes_(bytes) {}
    Reservation(Reservation&& other) noexcept
        : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_) {}
    Reservation& operator=(Reservation&&) = delete;
    ~Reservation() {
      if (budget_) budget_->used_.fetch_sub(bytes_);
    }
    explicit operator bool() const { return budget_ != nullptr; }

   private:
    BodyBudget* budget_ = nullptr;
    std::size_t bytes_ = 0;
  };

  // A reservation of `bytes`, or an empty one when that would pass the budget.
  Reservation reserve(std::size_t bytes) {
    std::size_t used = used_.load();
    do {
      if (used + bytes > capacity_) return {};
    } while (!used_.compare_exchange_weak(used, used + bytes));
    return {this, bytes};
  }

 private:
  const std::size_t capacity_;
  std::atomic<std::size_t> used_{0};
};

}  // namespace plannora
