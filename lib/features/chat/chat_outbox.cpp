/*
 * Keeps unsent texts in batches and sends them through one coroutine at a time. Both enqueue() and
 * the connectivity listener lead to flushIfOnline(), which starts flush() only when none is
 * running, something is queued and the device is online; a null notifier counts as online. flush()
 * works on the front batch until the queue is empty, the connection goes or a send fails.
 */
#include "lib/features/chat/chat_outbox.h"

#include "platform/core/log.h"

namespace plannora {

ChatOutbox::ChatOutbox(std::shared_ptr<ValueNotifier<bool>> connectivity) : connectivity_(std::move(connectivity)) {
  if (connectivity_) listener_ = connectivity_->addListener([this] { flushIfOnline(); });
}

ChatOutbox::~ChatOutbox() { dispose(); }

void ChatOutbox::dispose() {
  // The id is cleared as it is taken, so the destructor's call after an explicit dispose() does
  // not remove the listener twice.
  if (listener_) connectivity_->removeListener(*std::exchange(listener_, std::nullopt));
  scope_.cancelAll();
}

void ChatOutbox::enqueue(Pending pending) {
  if (pending.texts.empty() || !pending.repository) return;
  pending_.push_back(std::move(pending));
  flushIfOnline();
}

std::vector<std::string> ChatOutbox::waiting() const {
  std::vector<std::string> texts;
  for (const auto& p : pending_) texts.insert(texts.end(), p.texts.begin(), p.texts.end());
  return texts;
}

void ChatOutbox::flushIfOnline() {
  if (flushing_ || pending_.empty() || (connectivity_ && !connectivity_->value())) return;
  flushing_ = true;
  scope_.launch("chat outbox: send", flush());
}

// Launched on this outbox's scope, cancelled on dispose: `this` is alive whenever it resumes.
Task<void> ChatOutbox::flush() {
  // Resets flushing_ on each way out, also when a cancelled coroutine's frame is destroyed; left
  // set, it would block later sends.
  struct ClearFlag {
    bool* flag;
    ~ClearFlag() { *flag = false; }
  } clear{&flushing_};
  while (!pending_.empty()) {
    if (connectivity_ && !connectivity_->value()) co_return;
    Pending& batch = pending_.front();
    if (batch.texts.empty()) {
      pending_.pop_front();
      continue;
    }
    const std::shared_ptr<IChatRepository> repository = batch.repository;
    auto call = repository->sendMessage(batch.texts.front(), batch.conversationId, batch.extraBody, std::nullopt,
                                        batch.mode);
    Result<ChatResponse> reply = co_await std::move(call);
    if (!reply) {
      log::debug("[chat] outbox send FAIL — {}", reply.error().message());
      co_return;  // stays at the front; the next reconnect tries again
    }
    // Still the batch the text came from: enqueue() only appends, and only this coroutine pops.
    Pending& sent = pending_.front();
    sent.texts.erase(sent.texts.begin());
    if (!reply->conversationId.empty()) sent.conversationId = reply->conversationId;
  }
}

}  // namespace plannora
