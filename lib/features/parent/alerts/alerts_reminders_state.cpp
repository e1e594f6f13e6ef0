/*
 * Turns the raw alert fields into the text that the cards show: numeric thresholds and the
 * digest's day and time become option labels, and settings() lays them out as cards. Values with
 * no option of their own fall back to a default label, so a card with choices always has one of
 * them selected.
 */
#include "lib/features/parent/alerts/alerts_reminders_state.h"

#include <algorithm>
#include <cctype>

namespace plannora {

namespace {

// The lambda takes unsigned char because toupper and tolower are undefined for negative values,
// which a plain char above 127 can be.
std::string withCase(std::string text, int (*change)(int)) {
  std::ranges::transform(text, text.begin(), [change](unsigned char c) { return static_cast<char>(change(c)); });
  return text;
}

// A threshold outside the offered ones reads as the default: 4 gives "3 overdue tasks". The
// strings must match the card's options letter for letter, since the sheet finds the selected row
// by comparing text.
std::string overdueLabel(std::int64_t threshold) {
  switch (threshold) {
    case 1: return "1 overdue task";
    case 2: return "2 overdue tasks";
    case 5: return "5 overdue tasks";
    default: return "3 overdue tasks";
  }
}

std::string examLabel(std::int64_t days) {
  switch (days) {
    case 1: return "1 day before";
    case 2: return "2 days before";
    case 7: return "1 week before";
    default: return "3 days before";
  }
}

}  // namespace

// The time matters only for Sunday: "sun" with "8:00 pm" gives "Sunday at 8:00 PM", while "SAT"
// gives the 7:00 PM label whatever the time. An unknown day gives "Sunday at 7:00 PM".
std::string weeklyDigestLabel(const std::string& day, const std::string& time) {
  const std::string d = withCase(day, ::toupper);
  const std::string t = withCase(time, ::tolower);
  if (d == "SAT") return "Saturday at 7:00 PM";
  if (d == "SUN" && t.find('8') != std::string::npos) return "Sunday at 8:00 PM";
  if (d == "MON") return "Monday at 7:00 AM";
  return "Sunday at 7:00 PM";
}

// The position in this list is the index the page hands to toggleSetting and selectOption, so
// reordering the cards changes which setting a tap reaches.
std::vector<AlertSettingData> AlertsRemindersState::settings() const {
  return {
      {.title = "Overdue task alert",
       .description = "Tell me when your student has too many tasks falling behind, so I can check in.",
       .isEnabled = fields.overdueTaskAlert,
       .options = {"1 overdue task", "2 overdue tasks", "3 overdue tasks", "5 overdue tasks"},
       .selectedOption = overdueLabel(fields.overdueTaskThreshold)},
      {.title = "Upcoming exam reminders",
       .description = "Get a heads-up before exams so you can help your student prepare or carve out study time.",
       .isEnabled = fields.upcomingExamReminder,
       .options = {"1 day before", "2 days before", "3 days before", "1 week before"},
       .selectedOption = examLabel(fields.upcomingExamReminderThreshold)},
      {.title = "Deadline with no progress",
       .description = "If an assignment is due tomorrow and your student hasn't logged progress, we'll quietly let you know.",
       .isEnabled = fields.noProgressAlert},
      {.title = "Activities & after-school",
       .description = "Notify me before sports, clubs, and away events so I can plan ahead.",
       .isEnabled = fields.activitiesAlert},
      {.title = "Weekly digest",
       .description = "A short summary of the week ahead — what's worth a conversation.",
       .isEnabled = fields.weeklyDigest,
       .options = {"Saturday at 7:00 PM", "Sunday at 7:00 PM", "Sunday at 8:00 PM", "Monday at 7:00 AM"},
       .selectedOption = weeklyDigestLabel(fields.weeklyDigestDay, fields.weeklyDigestTime)},
  };
}

std::string AlertsRemindersState::quietHoursDescription() const {
  return "We'll batch non-urgent alerts outside " + fields.quietHoursStart + " – " + fields.quietHoursEnd + ".";
}

}  // namespace plannora
