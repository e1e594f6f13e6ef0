#include "lib/services/save_outbox.h"

#include "platform/core/log.h"

namespace plannora {

SaveOutbox::SaveOutbox(std::shared_ptr<ValueNotifier<bool>> connectivity) : connectivity_(std::move(connectivity)) {
  if (connectivity_)
    listener_ = connectivity_->addListener([this] {
      if (connectivity_->value()) retryKept();
    });
}

SaveOutbox::~SaveOutbox() {
  if (listener_) connectivity_->removeListener(*listener_);
  scope_.cancelAll();
}

void SaveOutbox::send(std::string key, Send send) {
  if (!send) return;
  Entry& entry = saves_[key];
  entry.send = std::move(send);
  entry.version = ++versions_;
  entry.attempts = 0;
  retryKept();  // this one too, unless an older one of its key is on the wire
}

void SaveOutbox::retryKept() {
  for (auto& [key, entry] : saves_)
    if (!entry.sending) start(key, entry);
}

void SaveOutbox::appGoingToBackground() {
  background_.add(GoingToBackground{});
  retryKept();
}

void SaveOutbox::start(const std::string& key, Entry& entry) {
  entry.sending = true;
  scope_.launch("save outbox: " + key, attempt(key, entry.version, entry.send));
}

// Launched on this outbox's scope, cancelled when it goes: `this` is alive whenever it resumes.
Task<void> SaveOutbox::attempt(std::string key, std::uint64_t version, Send send) {
  auto sending = send();
  const bool saved = co_await std::move(sending);
  auto it = saves_.find(key);
  if (it == saves_.end()) co_return;
  Entry& entry = it->second;
  entry.sending = false;
  if (entry.version != version) {
    start(key, entry);  // a newer save of this key waited for this one
    co_return;
  }
  if (saved) {
    saves_.erase(it);
  } else if (++entry.attempts >= kMaxAttempts) {
    log::warn("a save was dropped after {} tries: {}", entry.attempts, key);
    saves_.erase(it);
  }
}

}  // namespace plannora
