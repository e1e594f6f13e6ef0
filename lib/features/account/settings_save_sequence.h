#pragma once
// SettingsSaveSequence: the auto-save of a settings screen. Each change restarts a 500 ms timer;
// when it fires a save is asked for. Saves go out one at a time, so the backend applies them in
// the order they were made, and a save asked for while one is in flight waits for it and then
// goes with the values of that moment (several waiting saves become one).
//
// Every save gets a number; an answer is the newest when no later save was asked for meanwhile.
// The owner applies every successful answer in order (they arrive in order) but treats only the
// newest one's outcome as the screen's: an older answer never replaces a newer edit.
//
// A change not yet answered is not lost with the screen: with a SaveOutbox, close() hands the
// owner's current values to it (they go out, and are tried again, after the cubit has gone),
// and when the app goes to the background a change still waiting for its timer is sent at once.
//
// Lifetime: owned by the cubit; the timer stops with it. Threading: UI loop only.
//
//   sequence_.changed();                              // after each edit
//   // in the owner's send task:
//   const auto n = sequence_.begin();  ...send...  const bool newest = sequence_.isNewest(n);
//   if (sequence_.finish()) launch("save", send());  // a later save was waiting
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/services/save_outbox.h"
#include "platform/core/stream.h"
#include "platform/core/timer.h"

namespace plannora {

class SettingsSaveSequence {
 public:
  static constexpr Duration kDelay = std::chrono::milliseconds(500);

  // Where an unanswered change goes when the owner closes: `detached` builds a send of the
  // owner's current values that needs nothing of the owner.
  struct Handover {
    std::shared_ptr<SaveOutbox> outbox;
    std::string key;
    std::function<SaveOutbox::Send()> detached;
  };

  // `startSend` launches the owner's send task (which calls begin() and finish()).
  explicit SettingsSaveSequence(std::function<void()> startSend, Handover handover = {})
      : startSend_(std::move(startSend)), handover_(std::move(handover)) {
    // The subscription goes with this sequence (or at close()), so `this` is alive in it.
    if (handover_.outbox)
      background_ = handover_.outbox->goingToBackground().listen([this](const SaveOutbox::GoingToBackground&) {
        if (hasPendingChange()) requestSave();
      });
  }

  // An edit: restarts the timer.
  void changed() {
    timer_ = Timer::once(kDelay, [this] { requestSave(); });
  }
  // Asks for a save now (the timer fired, or the screen saves on its own).
  void requestSave() {
    timer_.cancel();
    ++requested_;
    if (inFlight_) return;  // sent when the one in flight has its answer
    inFlight_ = true;
    startSend_();
  }
  bool hasPendingChange() const { return timer_.isActive(); }

  // The number of the save being sent.
  std::uint64_t begin() { return sent_ = requested_; }
  // No save was asked for after save n.
  bool isNewest(std::uint64_t n) const { return n == requested_; }
  // The save in flight has its answer; true when a later one waits (the owner sends it now).
  bool finish() {
    if (sent_ == requested_) {
      inFlight_ = false;
      return false;
    }
    return true;
  }
  // A change is waiting for its timer, or its save has no answer yet.
  bool unsent() const { return hasPendingChange() || inFlight_; }
  // The owner closes: its save in flight and its timer stop; an unsent change goes to the
  // outbox (its send in flight is cancelled with the owner, so it goes again from there).
  void close() {
    if (unsent() && handover_.outbox && handover_.detached) handover_.outbox->send(handover_.key, handover_.detached());
    background_ = {};
    timer_.cancel();
    inFlight_ = false;
  }

 private:
  std::function<void()> startSend_;
  Handover handover_;
  StreamSubscription background_;
  Timer timer_;
  std::uint64_t requested_ = 0;
  std::uint64_t sent_ = 0;
  bool inFlight_ = false;
};

}  // namespace plannora
