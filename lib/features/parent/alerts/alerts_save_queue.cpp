#include "lib/features/parent/alerts/alerts_save_queue.h"

#include "platform/core/clock.h"

namespace plannora {

void AlertsSaveQueue::push(SetReminderNotificationParams params, OnDone onDone) {
  waiting_ = Save{std::move(params), std::move(onDone)};
  if (sending_) return;
  sending_ = true;
  // Unowned on purpose: the queue keeps itself alive through `self` until the last waiting
  // save is answered, even after the cubit that pushed it has closed.
  spawn(clock().executor(), drain(shared_from_this()), "alerts: save");
}

Task<void> AlertsSaveQueue::drain(std::shared_ptr<AlertsSaveQueue> self) {
  while (self->waiting_) {
    Save save = std::move(*self->waiting_);
    self->waiting_.reset();
    auto request = self->setReminder_->call(save.params);
    const Answer answer = co_await std::move(request);
    if (save.onDone) save.onDone(answer, self->waiting_.has_value());
  }
  self->sending_ = false;
}

}  // namespace plannora
