#pragma once
// AlertsRemindersState: the parent's alert choices as the alerts page and the sign-up
// notifications step show them, with the five cards and the quiet-hours sentence built from
// them. `loaded` says whether the choices came from the service: until then nothing is saved
// over what the service holds.
//
// Lifetime: a plain value. Threading: any.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plannora {

enum class AlertsRemindersStateEnum { initial, loading, success, failed };

// One card: its title, description, switch and (for a card with choices) the option labels and
// the one selected.
struct AlertSettingData {
  std::string title;
  std::string description;
  bool isEnabled = false;
  std::vector<std::string> options;
  std::string selectedOption;
  bool operator==(const AlertSettingData&) const = default;
};

// The eleven parent fields, as sent.
struct ParentAlertFields {
  bool overdueTaskAlert = true;
  std::int64_t overdueTaskThreshold = 3;
  bool upcomingExamReminder = true;
  std::int64_t upcomingExamReminderThreshold = 3;
  bool noProgressAlert = true;
  bool activitiesAlert = true;
  bool weeklyDigest = true;
  std::string weeklyDigestDay = "SUN";
  std::string weeklyDigestTime = "7:00 pm";
  std::string quietHoursStart = "9:00 pm";
  std::string quietHoursEnd = "7:00 am";
  bool operator==(const ParentAlertFields&) const = default;
};

struct AlertsRemindersState {
  AlertsRemindersStateEnum stateEnum = AlertsRemindersStateEnum::initial;
  std::string errorMessage;
  ParentAlertFields fields;
  bool loaded = false;

  // Cards in order: overdue tasks, upcoming exams, no progress, activities, weekly digest.
  std::vector<AlertSettingData> settings() const;
  std::string quietHoursDescription() const;

  bool operator==(const AlertsRemindersState&) const = default;
};

// The digest's option label for a day and time ("Sunday at 8:00 PM").
std::string weeklyDigestLabel(const std::string& day, const std::string& time);

}  // namespace plannora
