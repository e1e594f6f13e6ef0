#pragma once
// Listenable: something that calls its listeners when it changes.
//
// What: addListener() returns an id; removeListener(id) drops it (unknown ids are ignored).
// Listeners are called in the order they were added. A listener may add or remove listeners
// (itself included) while being called: a listener removed during a round is not called later
// in that round, one added during a round is first called in the next round. A listener may
// also destroy the Listenable; the round then stops. An exception from a listener is sent to
// the crash handler and the round goes on.
// Lifetime: listeners are owned by the Listenable; remove them before what they capture goes.
// Threading: loop thread only (checked in debug builds).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/core/sequence_checker.h"

namespace plannora {

using ListenerId = std::uint64_t;

class Listenable {
 public:
  Listenable() = default;
  Listenable(const Listenable&) = delete;
  Listenable& operator=(const Listenable&) = delete;
  virtual ~Listenable();

  ListenerId addListener(std::function<void()> listener);
  void removeListener(ListenerId id);
  bool hasListeners() const { return !listeners_.empty(); }

 protected:
  // Calls every listener registered when the round starts (see the rules above).
  void callListeners();

 private:
  std::map<ListenerId, std::shared_ptr<std::function<void()>>> listeners_;
  ListenerId nextId_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SequenceChecker sequence_;
};

}  // namespace plannora
