#pragma once
// The records of the welcome wizard: the kind of study, how the school year rotates, and one
// class as the wizard collects it before it is created on the backend.
//
//   OnboardingReviewClassItem item{.name = "Biology", .days = {"Mon", "Wed"},
//                                  .startTime = {9, 30}, .endTime = {10, 30}};
//   item.daysAndTime();  // "Mon, Wed · 9:30 AM – 10:30 AM"
//
// A class reaches the wizard three ways: typed in the class form, accepted from the assistant
// chat (fromChatPayload) or read by the older photo scan (fromScannedTask). Each way reads
// clock texts and picks a colour from the name the same way.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "platform/ui/color.h"
#include "platform/ui/date_picker_dialog.h"

namespace plannora {

enum class StudentKind { middleSchool, highSchool, university, none };
// "Middle School", "High School", "University", "" (none).
std::string studentKindLabel(StudentKind kind);

enum class OnboardingClassRotationMode { fixed, weekRotation, dayRotation };
// "WEEK_ROTATION" -> weekRotation, "DAY_ROTATION" -> dayRotation, anything else -> fixed.
OnboardingClassRotationMode onboardingRotationModeFromWire(std::string_view rotation);

enum class OnboardingScheduleSetupNext { chat, manual };

// The six class colours, the form's default first.
const std::vector<ui::Color>& onboardingClassColors();
// Sum of the name's UTF-16 code units modulo 6 picks a colour; an empty name gets the first.
ui::Color onboardingColorForName(const std::string& name);
// "#" and the 24 colour bits as six upper-case hexadecimal digits ("#3B82F6").
std::string onboardingColorHex(ui::Color color);

// "9:30 AM", "12:05 PM" (hour 0 is shown as 12).
std::string onboardingClockText(ui::TimeOfDay time);
// "07:05" or "7:05" (24-hour); anything else gives none.
std::optional<ui::TimeOfDay> parse24HourClock(std::string_view text);
// A 24-hour time, else "9am", "9:30 pm", "930PM" (PM adds 12 below 12, 12 AM is 0); the text is
// trimmed; empty or unreadable gives `fallback`.
ui::TimeOfDay parseScannedClock(std::string_view text, ui::TimeOfDay fallback);
// The lettered weeks a week rotation of `weeks` weeks offers: at least A-B, at most A-H.
std::vector<std::string> onboardingWeekLetters(int weeks);

struct OnboardingReviewClassItem {
  std::string name;
  ui::Color color{0xFF3B82F6};
  std::vector<std::string> days;  // "Mon".."Sun", in week order
  ui::TimeOfDay startTime{9, 0};
  ui::TimeOfDay endTime{10, 0};
  std::optional<std::string> teacher;
  std::optional<std::string> week;  // a lettered week ("A", "B", ...)

  // Days joined by ", ", then " (Week X)" when a week is set, then " · " start " – " end.
  std::string daysAndTime() const;

  // An accepted "create_class" action's payload: "title" (trimmed, "Class" when empty), "days",
  // "start_time"/"end_time" as H:MM or HH:MM (9:00 / 10:00 otherwise), "teacher", "week_letter".
  static OnboardingReviewClassItem fromChatPayload(const boost::json::object& payload);
  // A class read by the older photo scan: the name ("Untitled class" when empty), days cut to
  // three letters and kept when they name a weekday, times read by parseScannedClock.
  static OnboardingReviewClassItem fromScannedTask(const std::string& name, const std::vector<std::string>& days,
                                                   const std::string& startTime, const std::string& endTime);

  bool operator==(const OnboardingReviewClassItem&) const = default;
};

// The classes the review screen shows when it is opened without any.
std::vector<OnboardingReviewClassItem> onboardingSampleClasses();

}  // namespace plannora
