#pragma once
// SequenceChecker: makes "loop thread only" a checked rule in debug builds.
//
// What: a member of a class whose header says it lives on one thread. The first checked call
// binds the checker to the calling thread; a later call from any other thread prints what was
// called, where the object lives and how to fix it, then aborts. Release builds (NDEBUG) keep
// no state and check nothing.
// Lifetime: a member of the object it guards. Threading: check() may be called from any thread
// (that is its job); detach() when the object is handed to another thread, between calls.
//
// Example:
//   class Registry {
//    public:
//     void add(Item i) { sequence_.check("Registry::add"); items_.push_back(std::move(i)); }
//    private:
//     std::vector<Item> items_;
//     SequenceChecker sequence_;
//   };
#include <atomic>
#include <thread>

namespace plannora {

namespace core_detail {
// Prints the misuse and aborts; out of line so the check itself stays small.
[[noreturn]] void failSequenceCheck(const char* what);
}  // namespace core_detail

class SequenceChecker {
 public:
  SequenceChecker() = default;
  // A copy belongs to no thread yet: it is bound by its own first check.
  SequenceChecker(const SequenceChecker&) noexcept {}
  SequenceChecker& operator=(const SequenceChecker&) noexcept { return *this; }

#ifdef NDEBUG
  void check(const char*) const {}
  void detach() {}
#else
  // `what` names the call in the message ("Cubit::emit").
  void check(const char* what) const {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id expected{};
    if (owner_.compare_exchange_strong(expected, self, std::memory_order_relaxed)) return;
    if (expected != self) core_detail::failSequenceCheck(what);
  }
  // Forgets the bound thread (the next check binds again).
  void detach() { owner_.store(std::thread::id{}, std::memory_order_relaxed); }

 private:
  mutable std::atomic<std::thread::id> owner_{};
#endif
};

}  // namespace plannora
