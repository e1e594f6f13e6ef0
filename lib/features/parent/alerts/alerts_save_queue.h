#pragma once
// AlertsSaveQueue: sends alert saves one after another, so the service applies them in the
// order they were made even when an earlier answer is slow. A save pushed while another is on
// its way waits; of several waiting saves only the newest is sent (it carries every choice).
// Each sent save's answer goes to its callback with `superseded` set when a newer save is
// already waiting.
//
// Lifetime: shared by its cubit and its own sending task, so a save pushed just before the
// cubit closes is still sent. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>

#include "lib/features/notifications/services/reminder_notification_models.h"
#include "lib/model/core/use_case.h"

namespace plannora {

class AlertsSaveQueue : public std::enable_shared_from_this<AlertsSaveQueue> {
 public:
  using Answer = Result<ReminderNotificationResponseModel>;
  using OnDone = std::function<void(const Answer& answer, bool superseded)>;
  using SetUseCase = IUseCase<ReminderNotificationResponseModel, SetReminderNotificationParams>;

  explicit AlertsSaveQueue(std::shared_ptr<SetUseCase> setReminder) : setReminder_(std::move(setReminder)) {}

  void push(SetReminderNotificationParams params, OnDone onDone);
  bool idle() const { return !sending_ && !waiting_; }

 private:
  struct Save {
    SetReminderNotificationParams params;
    OnDone onDone;
  };
  static Task<void> drain(std::shared_ptr<AlertsSaveQueue> self);

  std::shared_ptr<SetUseCase> setReminder_;
  std::optional<Save> waiting_;
  bool sending_ = false;
};

}  // namespace plannora
