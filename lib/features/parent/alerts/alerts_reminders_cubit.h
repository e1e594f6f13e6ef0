#pragma once
// AlertsRemindersCubit: the parent's alert choices, loaded from the reminder settings record
// and written back 5 s after the last change (a burst of changes is one save).
//
//   onInit         loading -> success with the service's choices, or failed with the message
//   toggleSetting  switch one card (0 overdue, 1 exams, 2 no progress, 3 activities, 4 digest)
//   selectOption   a card's choice (thresholds, the digest slot)
//   saveNow        save at once; close() still sends a pending change
//
// What a save keeps safe:
//  - nothing is written before the service's choices were read: a change made while the load
//    failed (or still runs) waits for a load, and when that fails too the change is undone
//    and the state says so, so the defaults never replace what the service holds;
//  - the student's own reminder keys go back as the service sent them, never switched off;
//  - saves reach the service one after another in the order they were made (AlertsSaveQueue);
//  - a save that fails, with no newer change on its way, puts the last saved choices back and
//    sets errorMessage.
//
// Lifetime: owned by its page (or the sign-up notifications step); a pending save outlives
// close() in the save queue. Threading: UI loop only; the save timer runs on the loop's clock.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/notifications/services/reminder_notification_models.h"
#include "lib/features/parent/alerts/alerts_reminders_state.h"
#include "lib/features/parent/alerts/alerts_save_queue.h"
#include "lib/model/core/use_case.h"
#include "platform/core/cubit.h"
#include "platform/core/timer.h"

namespace plannora {

class AlertsRemindersCubit final : public Cubit<AlertsRemindersState> {
 public:
  static constexpr Duration kSaveDelay = std::chrono::seconds(5);
  static constexpr const char* kLoadFailedMessage = "Something went wrong, try again.";

  struct Deps {
    std::shared_ptr<IUseCase<ReminderNotificationResponseModel, NoParams>> getReminder;
    std::shared_ptr<IUseCase<ReminderNotificationResponseModel, SetReminderNotificationParams>> setReminder;
  };
  explicit AlertsRemindersCubit(Deps deps);

  void onInit();
  void toggleSetting(int index, bool value);
  void selectOption(int index, const std::string& label);
  void saveNow();
  bool hasPendingSave() const { return savePending_; }
  void close() override;

 private:
  using Edit = std::function<void(ParentAlertFields&)>;
  void change(const Edit& edit);
  void scheduleSave();
  void save();
  Task<void> load();
  void adopt(const ReminderNotificationData& data);
  void loadFailed(std::string message);
  SetReminderNotificationParams paramsFor(const ParentAlertFields& fields) const;
  void onSaved(const ParentAlertFields& sent, const Result<ReminderNotificationResponseModel>& answer, bool superseded);

  Deps deps_;
  std::shared_ptr<AlertsSaveQueue> saves_;
  // The service's record as last read or saved; none until a load succeeded.
  std::optional<ReminderNotificationData> confirmed_;
  // Changes made before the record was read, applied over it once it is.
  std::vector<Edit> editsBeforeLoad_;
  Timer saveTimer_;
  bool savePending_ = false;
  bool loading_ = false;
  bool saveAfterLoad_ = false;
};

}  // namespace plannora
