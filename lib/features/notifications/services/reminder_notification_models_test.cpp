// The reminder settings record: lenient reading with its defaults, lead times by minutes, the
// writer's key order, the envelope's defaults and the save body's optional parent keys.
#include "lib/features/notifications/services/reminder_notification_models.h"

#include <gtest/gtest.h>

#include "platform/core/json.h"

namespace plannora {
namespace reminder_notification_models_test {
namespace {

TEST(ReminderNotificationData, ReadsDefaultsForMissingAndNullKeys) {
  // Two keys are null and the rest are missing, so both ways to a default are covered, for a plain
  // field and for a lead time.
  const auto d = ReminderNotificationData::fromJson(boost::json::parse(R"({"sound":null,"class_reminder_time":null})"));
  EXPECT_EQ(d, ReminderNotificationData::empty);
  // Equality with empty would still hold if a default were changed, so the literal values are
  // checked as well.
  EXPECT_FALSE(d.sound);
  EXPECT_TRUE(d.overdueTaskAlert);
  EXPECT_EQ(d.overdueTaskThreshold, 3);
  EXPECT_EQ(d.weeklyDigestDay, "SUN");
  EXPECT_EQ(d.quietHoursStart, "9:00 pm");
  EXPECT_EQ(d.classReminderTime.value, RemindMeBeforeEnum::none);
}

TEST(ReminderNotificationData, AWrongKindFailsTheRead) {
  // A string where a boolean belongs must throw and not fall back to the default.
  EXPECT_THROW(ReminderNotificationData::fromJson(boost::json::parse(R"({"sound":"yes"})")), JsonTypeError);
  // Here the top level is wrong: an array, not an object, fails before any key is read.
  EXPECT_THROW(ReminderNotificationData::fromJson(boost::json::parse(R"([])")), JsonTypeError);
}

TEST(ReminderNotificationData, LeadTimesAreReadByTheirMinutes) {
  struct Case {
    std::optional<std::int64_t> minutes;
    const char* label;
  };
  // The minutes are whole products, 1440 = 24 * 60 and 10080 = 7 * 1440. The last three rows,
  // zero, a number without an option and no number, must all give the empty label of none.
  const Case cases[] = {{5, "5 Minutes"}, {30, "30 Minutes"}, {1440, "1 Day"}, {10080, "7 Days"},
                        {0, ""},          {45, ""},           {std::nullopt, ""}};
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share one expectation.
    SCOPED_TRACE(c.minutes ? std::to_string(*c.minutes) : "absent");
    EXPECT_EQ(remindMeBeforeFromMinutes(c.minutes).label, c.label);
  }
}

TEST(ReminderNotificationData, WritesEveryKeyInOrderAndReadsBackEqual) {
  // Several values differ from their defaults, such as weekly_digest false against true, so a key
  // dropped or misspelt on one side breaks the equality at the end.
  auto d = ReminderNotificationData::fromJson(boost::json::parse(
      R"({"id":"r1","user_id":"u1","reminder_main":true,"exam_reminder_time":2880,"task_reminder_time":"6:00 PM",
          "weekly_digest":false,"quiet_hours_end":"6:00 am"})"));
  const boost::json::object written = d.toJson();
  std::vector<std::string> keys;
  // A boost::json::object iterates in insertion order, so this list shows the order in which the
  // writer added the keys.
  for (const auto& [k, v] : written) keys.emplace_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "id", "user_id", "reminder_main", "sound", "vibrate", "class_reminder", "exam_reminder",
                      "task_reminder", "extra_reminder", "class_reminder_time", "exam_reminder_time",
                      "task_reminder_time", "extra_reminder_time", "createdAt", "updatedAt", "overdue_task_alert",
                      "overdue_task_threshold", "upcoming_exam_reminder", "upcoming_exam_reminder_threshold",
                      "no_progress_alert", "activities_alert", "weekly_digest", "weekly_digest_day",
                      "weekly_digest_time", "quiet_hours_start", "quiet_hours_end"}));
  EXPECT_EQ(written.at("exam_reminder_time"), 2880);
  // The key was missing from the input, so the lead time is none, which is written as 0 minutes.
  EXPECT_EQ(written.at("class_reminder_time"), 0);
  // The round trip holds because 2880 belongs to an option; a number without one would come back
  // as 0.
  EXPECT_EQ(ReminderNotificationData::fromJson(written), d);
}

TEST(ReminderNotificationResponseModel, ReadsTheEnvelopeWithItsDefaults) {
  // An empty object is a valid envelope: statusCode stays at -1, which tells a missing code from
  // one that was sent.
  const auto empty = ReminderNotificationResponseModel::fromJson(boost::json::parse("{}"));
  EXPECT_FALSE(empty.success);
  EXPECT_EQ(empty.path, "");
  EXPECT_EQ(empty.statusCode, -1);
  EXPECT_EQ(empty.data, ReminderNotificationData::empty);
  const auto full = ReminderNotificationResponseModel::fromJson(
      boost::json::parse(R"({"success":true,"path":"/notification-setting","statusCode":200,"data":{"vibrate":true}})"));
  EXPECT_TRUE(full.success);
  EXPECT_EQ(full.statusCode, 200);
  EXPECT_TRUE(full.data.vibrate);
}

TEST(SetReminderNotificationParams, WritesTheParentKeysOnlyWhenSet) {
  SetReminderNotificationParams params{.reminderMain = true, .classReminderTime = 15, .taskReminderTime = "6:00 PM"};
  // Comparing the serialized text fixes the key order and also proves that no parent key slipped
  // in.
  EXPECT_EQ(boost::json::serialize(params.toJson()),
            R"({"reminder_main":true,"sound":false,"vibrate":false,"class_reminder":false,"exam_reminder":false,)"
            R"("task_reminder":false,"extra_reminder":false,"class_reminder_time":15,"exam_reminder_time":0,)"
            R"("task_reminder_time":"6:00 PM","extra_reminder_time":0})");
  // False is a set value, so the key must appear; a writer testing the value instead of its
  // presence would drop it.
  params.weeklyDigest = false;
  params.quietHoursStart = "10:00 pm";
  params.overdueTaskThreshold = 5;
  const auto body = params.toJson();
  EXPECT_EQ(body.at("weekly_digest"), false);
  EXPECT_EQ(body.at("quiet_hours_start"), "10:00 pm");
  EXPECT_EQ(body.at("overdue_task_threshold"), 5);
  // Setting some parent keys must not bring in the others.
  EXPECT_FALSE(body.contains("no_progress_alert"));
}

}  // namespace
}  // namespace reminder_notification_models_test
}  // namespace plannora
