#pragma once
// SaveOutbox: saves that must reach the backend after the screen that made them has gone.
//
// A settings screen saves half a second after the last change; when it closes (or the app goes
// to the background) with a change not yet answered, the change is handed here instead of being
// dropped with the screen. Each save has a key ("settings.personalize"): the newest save of a
// key replaces an older one that has not gone out, and saves of one key go out one at a time,
// in order. A save that fails is kept and tried again when the app comes back to the
// foreground, when the device is back online, or when another save is handed over; after
// kMaxAttempts failed tries it is dropped with a log line.
//
// Screens also hear here that the app is going to the background (goingToBackground()), so a
// change still waiting for its half second is sent at once.
//
// Lifetime: app-wide (registered at start-up); its sends are cancelled when it is destroyed.
// Threading: UI loop only.
//
//   outbox->send("settings.general", [deps, params] { return saveGeneral(deps, params); });
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/listenable.h"
#include "platform/core/stream.h"
#include "platform/core/task_scope.h"
#include "platform/core/value_notifier.h"

namespace plannora {

class SaveOutbox {
 public:
  // One try: true when the backend has the save. Called again for every retry, so it builds a
  // fresh request each time from what it captured by value.
  using Send = std::function<Task<bool>()>;
  struct GoingToBackground {};
  static constexpr int kMaxAttempts = 5;

  // `connectivity` (optional): kept saves are tried again when it turns true.
  explicit SaveOutbox(std::shared_ptr<ValueNotifier<bool>> connectivity = nullptr);
  ~SaveOutbox();
  SaveOutbox(const SaveOutbox&) = delete;
  SaveOutbox& operator=(const SaveOutbox&) = delete;

  void send(std::string key, Send send);
  // Kept saves go out again (each key's newest).
  void retryKept();
  // The app goes to the background: screens send what they hold, then kept saves go out again.
  void appGoingToBackground();
  Stream<GoingToBackground> goingToBackground() const { return background_.stream(); }
  // Keys with a save not yet answered with success (sending, waiting or kept).
  std::size_t unsentCount() const { return saves_.size(); }

 private:
  struct Entry {
    Send send;
    std::uint64_t version = 0;
    int attempts = 0;
    bool sending = false;  // a newer version handed over meanwhile goes out after the answer
  };
  void start(const std::string& key, Entry& entry);
  Task<void> attempt(std::string key, std::uint64_t version, Send send);

  std::shared_ptr<ValueNotifier<bool>> connectivity_;
  std::optional<ListenerId> listener_;
  std::map<std::string, Entry> saves_;
  std::uint64_t versions_ = 0;
  StreamController<GoingToBackground> background_;
  TaskScope scope_;  // last: its tasks go before the members they touch
};

}  // namespace plannora
