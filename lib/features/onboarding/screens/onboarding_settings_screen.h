#pragma once
// OnboardingSettingsScreen ("/onboarding-settings-screen"): the settings check over the calendar
// preview: "Check these settings", three rows (week start, usual class length, school-day
// start) each opening an option sheet, the schedule type as three cards ("Same every week",
// "Week A/B" and "Day rotation", the last two through their set-up sheets) and "Looks right".
// Reached by its route name only; what the student picks is logged ("settings_edited" with the
// field, "settings_confirmed" with the changed fields joined by ",") and not sent anywhere;
// "Looks right" then opens "/onboarding-reveal-screen".
//
// The values start from fixed defaults every time the screen opens: Monday, "60 minutes",
// "9:00 AM", the same week every week (Week A/B: 2 weeks from "A"; rotation: 2 days, Monday to
// Friday, from day 1).
//
// Threading: UI loop only.
#include <set>
#include <string>

#include "lib/model/records/rotation_schedule_model.h"
#include "platform/ui/state.h"

namespace plannora {

enum class OnboardingScheduleType { sameEveryWeek, weekAB, dayRotation };

struct OnboardingWeekABConfig {
  int weeksCount = 2;
  std::string startingWeek = "A";
};

struct OnboardingDayRotationConfig {
  int cycleLength = 2;
  std::set<DayOfWeekEnum> schoolDays;
  int startingDay = 1;
};

// The changed-field list of the confirm event: "week_starts_on", "class_length",
// "day_starts_at", "schedule_type", those that differ from the defaults, joined by ",".
std::string onboardingSettingsChangedFields(DayOfWeekEnum weekStart, const std::string& classLength,
                                            const std::string& dayStart, OnboardingScheduleType type);

class OnboardingSettingsScreenState;

struct OnboardingSettingsScreen {
  ui::Key key;
  using State = OnboardingSettingsScreenState;
};

class OnboardingSettingsScreenState : public ui::State<OnboardingSettingsScreen> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void pickOption(const std::string& title, std::vector<std::string> options, std::string current,
                  const char* field, std::function<void(const std::string&)> store);
  void chooseType(OnboardingScheduleType type);
  void confirm();

  DayOfWeekModel weekStart_{"Monday", DayOfWeekEnum::mon};
  std::string classLength_ = "60 minutes";
  std::string dayStart_ = "9:00 AM";
  OnboardingScheduleType type_ = OnboardingScheduleType::sameEveryWeek;
  OnboardingWeekABConfig weekAB_;
  OnboardingDayRotationConfig rotation_{.schoolDays = {DayOfWeekEnum::mon, DayOfWeekEnum::tue, DayOfWeekEnum::wed,
                                                       DayOfWeekEnum::thu, DayOfWeekEnum::fri}};
};

}  // namespace plannora
