/*
 * Runs the real ReminderNotificationScreenCubit over fakes held in memory. A test sets answers,
 * the push token or the permission status, calls open(), acts on the cubit and then reads what the
 * fakes recorded. The cubit and the Reminders members share the same objects, so a value changed
 * later takes effect from the next call on. Work started by the cubit proceeds when the test
 * drives `tester`.
 */
#pragma once
// Test fixtures of the reminders screen: use cases that record what they are sent, a push service
// with a fixed token, and Reminders, the state holder over them with a granted permission.
#include <memory>
#include <string>
#include <vector>

#include "lib/features/notifications/reminder_notification_screen_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/device/local_notifications.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::testing {

// The data is filled in even when `success` is false, so a test can check that it is ignored. Text
// that is not valid JSON makes parse throw.
inline ReminderNotificationResponseModel loaded(const char* dataJson, bool success = true) {
  ReminderNotificationResponseModel m;
  m.success = success;
  m.data = ReminderNotificationData::fromJson(boost::json::parse(dataJson));
  return m;
}

class FakeGet : public IUseCase<ReminderNotificationResponseModel, NoParams> {
 public:
  Result<ReminderNotificationResponseModel> answer = loaded("{}");
  // This returns a copy of the member, so the same answer serves any number of calls.
  Task<Result<ReminderNotificationResponseModel>> call(NoParams) override { co_return answer; }
};

// Records each body and answers with `answer`.
class FakeSet : public IUseCase<ReminderNotificationResponseModel, SetReminderNotificationParams> {
 public:
  std::vector<std::string> bodies;
  Result<ReminderNotificationResponseModel> answer = loaded("{}");
  Task<Result<ReminderNotificationResponseModel>> call(SetReminderNotificationParams params) override {
    // The body is recorded before the answer is given, so saves that fail are counted too.
    bodies.push_back(boost::json::serialize(params.toJson()));
    co_return answer;
  }
};

class FakeTokenUpdate : public IUseCase<UpdateProfileResponseModel, UpdateUserFCMTokenParams> {
 public:
  std::vector<std::string> tokens;
  bool fail = false;
  Task<Result<UpdateProfileResponseModel>> call(UpdateUserFCMTokenParams params) override {
    // Recorded ahead of the check of `fail`, so a refused update still shows up in `tokens`.
    tokens.push_back(params.fcmToken);
    if (fail) co_return std::unexpected(Failure(ServerFailure("nope")));
    co_return UpdateProfileResponseModel{};
  }
};

class FixedPush : public PushMessaging {
 public:
  std::string value;
  std::string token() override { return value; }
  void setForegroundListener(Listener) override {}
  void setOpenedListener(Listener) override {}
  std::optional<PushMessage> takeInitialMessage() override { return std::nullopt; }
};

struct Reminders {
  // Members are built in this order, and later ones use earlier ones: platformNotes needs the
  // directory of `stores`, and `notes` needs platformNotes.
  ui::WidgetTester tester;
  DeviceStores stores;
  std::shared_ptr<FakeGet> get = std::make_shared<FakeGet>();
  std::shared_ptr<FakeSet> set = std::make_shared<FakeSet>();
  std::shared_ptr<FakeTokenUpdate> tokens = std::make_shared<FakeTokenUpdate>();
  std::shared_ptr<FixedPush> push = std::make_shared<FixedPush>();
  std::shared_ptr<HeadlessPermissionRequester> permissions = std::make_shared<HeadlessPermissionRequester>();
  std::shared_ptr<HeadlessLocalNotifications> platformNotes =
      std::make_shared<HeadlessLocalNotifications>(stores.data.path() / "notes.json");
  std::shared_ptr<LocalNotificationManagerV2> notes = std::make_shared<LocalNotificationManagerV2>(platformNotes);
  std::shared_ptr<ReminderNotificationScreenCubit> cubit;

  // `outbox`: where a change unsent at close goes (none: it is dropped).
  explicit Reminders(std::shared_ptr<SaveOutbox> outbox = nullptr) {
    // Defaults for the plain case. A test that needs another token or status sets it before
    // open().
    push->value = "push-token-1";
    permissions->setStatus(AppPermission::notification, PermissionStatus::granted);
    cubit = std::make_shared<ReminderNotificationScreenCubit>(ReminderNotificationScreenCubit::Deps{
        .getReminder = get,
        .setReminder = set,
        .preferences = stores.preferences,
        .updateFcmToken = tokens,
        .push = std::make_shared<FirebaseNotificationManagerV2>(push),
        .localNotifications = notes,
        .permissions = permissions,
        .outbox = std::move(outbox)});
  }
  // The body runs before the members are destroyed, so the cubit closes while the fakes and the
  // tester still exist.
  ~Reminders() { cubit->close(); }
  // These are the calls the screen makes after its first frame, in the same order, for tests
  // without a screen. The load and the permission read are finished when it returns.
  void open() {
    cubit->onInit();
    cubit->onPermissionAsk();
    tester.runAsync();
  }
};

}  // namespace plannora::testing
