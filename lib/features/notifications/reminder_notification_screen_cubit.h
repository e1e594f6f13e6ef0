#pragma once
// ReminderNotificationScreenCubit: the reminders screen. It loads the reminder settings from the
// backend, edits them with the seven switches, three lead times and the daily task time, and
// saves every change 500 ms after the last one (a burst of changes is one PATCH carrying the
// whole state). The main switch also tells the backend where to send reminders: the device's
// push token when on, "." when off (nothing is sent when on without a token).
//
// Every change needs the notification permission: without it a switch does not move and the
// permission flow runs instead (ask the system; when permanently denied, the screen offers the
// system settings through the settings prompt it registered). The permission status is read when
// the screen opens and again on the first return of the app to the foreground.
//
//   onInit                 GET; failed with its message, or the switches, lead times and time
//   on...ChangeListener    a switch (the main one also updates the push token)
//   on...SelectListener    a lead time; onTaskReminderTimeListener the task time
//   onSubmit               inProgress -> PATCH -> success (sound and vibrate stored locally and
//                          handed to the local notifications) or failed with the message
//
// A change not yet saved when the screen closes goes to the SaveOutbox, which sends it (and
// tries again) after the screen has gone; when the app goes to the background a change waiting
// for its timer is saved at once.
//
// Lifetime: registered by ReminderNotificationScreenDependencies while its route is shown; the
// pending save timer and the cubit's tasks stop on close. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/notifications/services/reminder_notification_services.h"
#include "lib/managers/notifications/firebase_notification_manager_v2.h"
#include "lib/managers/notifications/local_notification_manager_v2.h"
#include "lib/model/records/user_model.h"
#include "lib/services/global_params.h"
#include "lib/services/save_outbox.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/cubit.h"
#include "platform/core/date_time.h"
#include "platform/core/timer.h"
#include "platform/device/permission_requester.h"

namespace plannora {

enum class ReminderNotificationScreenStateEnum { inProgress, failed, success, none };

struct ReminderNotificationScreenState {
  bool isReminderEnable = false;
  bool isSoundEnable = false;
  bool isVibrateEnable = false;
  bool isClassReminderEnable = false;
  bool isExamReminderEnable = false;
  bool isTaskReminderEnable = false;
  bool isXtraReminderEnable = false;
  RemindMeBeforeModel selectedRemindMeBefore = remindMeBeforeNone();
  RemindMeBeforeModel selectedRemindMeBeforeForXtra = remindMeBeforeNone();
  RemindMeBeforeModel selectedRemindMeBeforeForExam = remindMeBeforeNone();
  std::optional<DateTime> selectedTaskReminderTime;
  std::optional<ReminderNotificationScreenStateEnum> stateEnum;
  std::optional<std::string> message;
  PermissionStatus permissionStatus = PermissionStatus::granted;

  struct Changes {
    std::optional<bool> isReminderEnable, isSoundEnable, isVibrateEnable, isClassReminderEnable,
        isExamReminderEnable, isTaskReminderEnable, isXtraReminderEnable;
    std::optional<RemindMeBeforeModel> selectedRemindMeBefore, selectedRemindMeBeforeForXtra,
        selectedRemindMeBeforeForExam;
    std::optional<DateTime> selectedTaskReminderTime;
    std::optional<ReminderNotificationScreenStateEnum> stateEnum;
    std::optional<std::string> message;
    std::optional<PermissionStatus> permissionStatus;
  };
  ReminderNotificationScreenState copyWith(const Changes& c) const;
  bool operator==(const ReminderNotificationScreenState&) const = default;
};

// A stored task time ("6:00 PM", "12:30 am") as today's date at that time; none when unreadable.
std::optional<DateTime> parseTaskReminderTime(const std::string& text, const DateTime& today);

class ReminderNotificationScreenCubit final : public Cubit<ReminderNotificationScreenState> {
 public:
  static constexpr Duration kSaveDelay = std::chrono::milliseconds(500);

  struct Deps {
    std::shared_ptr<IUseCase<ReminderNotificationResponseModel, NoParams>> getReminder;
    std::shared_ptr<IUseCase<ReminderNotificationResponseModel, SetReminderNotificationParams>> setReminder;
    std::shared_ptr<ISharedPreferenceService> preferences;
    std::shared_ptr<IUseCase<UpdateProfileResponseModel, UpdateUserFCMTokenParams>> updateFcmToken;
    std::shared_ptr<FirebaseNotificationManagerV2> push;                 // none: no token
    std::shared_ptr<LocalNotificationManagerV2> localNotifications;      // optional
    std::shared_ptr<PermissionRequester> permissions;
    // Takes a change still unsent when the screen closes; none: it is dropped.
    std::shared_ptr<SaveOutbox> outbox;
  };
  // The screen's offer to open the system settings for a permanently denied permission; it
  // answers through onSettingsPromptAnswered().
  using SettingsPrompt = std::function<void()>;

  explicit ReminderNotificationScreenCubit(Deps deps);

  void onInit();
  void onPermissionAsk();
  // The app came back to the foreground: the first time, the permission status is read again.
  void onAppResumed();
  void onReminderChangeListener(bool value);
  void onSoundChangeListener(bool value);
  void onVibrateChangeListener(bool value);
  void onClassReminderChangeListener(bool value);
  void onExamReminderChangeListener(bool value);
  void onTaskReminderChangeListener(bool value);
  void onXtraReminderChangeListener(bool value);
  void onRemindMeBeforeSelectListener(const RemindMeBeforeModel& option);
  void onExamRemindMeBeforeSelectListener(const RemindMeBeforeModel& option);
  void onXtraRemindMeBeforeSelectListener(const RemindMeBeforeModel& option);
  void onTaskReminderTimeListener(const DateTime& time);
  void onSubmit();
  void showNotificationErrorOrRequest();

  void setSettingsPrompt(SettingsPrompt prompt) { settingsPrompt_ = std::move(prompt); }
  void onSettingsPromptAnswered(bool openSettings);
  bool permissionFlowRunning() const { return permissionFlowRunning_; }

  void close() override;

 private:
  void change(const ReminderNotificationScreenState::Changes& changes);
  void scheduleSave();
  Task<void> load();
  Task<void> readPermission();
  Task<void> permissionFlow();
  Task<void> openSettings();
  Task<void> submit();
  Task<void> syncFcmTokenWithServer(bool enabled);

  Deps deps_;
  Timer saveTimer_;
  int savesInFlight_ = 0;
  StreamSubscription background_;
  SettingsPrompt settingsPrompt_;
  bool permissionFlowRunning_ = false;
  bool statusReReadAfterResume_ = false;
};

}  // namespace plannora
