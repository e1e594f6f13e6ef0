/*
 * Turns one class from the wizard into the request bodies for its subject and its class series,
 * and builds the extra fields for the chat. The class body starts as a plain weekly series, and
 * the rotation then rewrites the parts that differ. Both the class body and the chat fields read
 * the rotation text through onboardingRotationModeFromWire, so an unknown text counts as fixed in
 * both. Nothing is kept between calls, and the current time comes in through the context.
 */
#include "lib/features/onboarding/welcome/welcome_class_params.h"

#include <algorithm>
#include <cctype>

namespace plannora {

namespace {

// The cast to unsigned char matters: std::toupper is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Drops the time of day, so a date picked at 14:20 is sent as midnight; a date not picked gives an
// empty text.
std::string isoDateText(const std::optional<DateTime>& date) { return date ? date->dateOnly().toIso8601String() : ""; }

// Converts to local time before taking the day apart, because near midnight a UTC value can lie on
// another calendar day.
std::string todayAt(const DateTime& today, ui::TimeOfDay time) {
  const DateTime day = today.toLocal();
  return DateTime::local(day.year(), day.month(), day.day(), time.hour, time.minute).toIso8601String();
}

}  // namespace

AddSubjectParams welcomeSubjectParams(const OnboardingReviewClassItem& item) {
  return AddSubjectParams{.name = item.name, .color = onboardingColorHex(item.color), .photo = "", .icon = ""};
}

CustomClassParams welcomeClassParams(const OnboardingReviewClassItem& item, std::string_view rotation,
                                     const WelcomeClassContext& context) {
  const std::string start = todayAt(context.today, item.startTime);
  const std::string end = todayAt(context.today, item.endTime);
  std::vector<std::string> days;
  for (const std::string& day : item.days) days.push_back(upper(day));
  CustomClassParams params{.entityType = "CLASS",
                           .type = "WEEKLY",
                           .metaData = {.teacher = item.teacher.value_or("")},
                           .isReoccuring = true,
                           .startTime = start,
                           .endTime = end,
                           .reoccuranceStart = isoDateText(context.startDate),
                           .reoccuranceEnd = isoDateText(context.endDate),
                           .subjectId = context.subjectId,
                           .termId = context.termId,
                           .academicYearId = context.academicYearId,
                           .days = days};
  // Read back from the texts just built, so the slots and the top-level times name the same
  // moment.
  const auto startTime = DateTime::tryParse(start);
  const auto endTime = DateTime::tryParse(end);
  switch (onboardingRotationModeFromWire(rotation)) {
    case OnboardingClassRotationMode::fixed:
      break;
    case OnboardingClassRotationMode::weekRotation:
      // A week's slot is named by its week as the backend knows it ("WEEKA".."WEEKH"), not by
      // the bare letter, which it refuses.
      params.type = "WEEKLY_V2";
      params.rotationType = "WEEK_ROTATION";
      // Week "B" gives "WEEKB", and a class without a week gives "WEEKA". The series keeps its own
      // list of days too, unlike the day rotation below.
      params.rotationalData = {RotationalDate{.type = "WEEK" + upper(item.week.value_or("A")),
                                              .days = days,
                                              .startTime = startTime,
                                              .endTime = endTime}};
      break;
    case OnboardingClassRotationMode::dayRotation:
      params.type = "ROTATIONAL";
      params.rotationType = "DAY_ROTATION";
      params.dayType = "DAY_OF_WEEK";
      // Clears the list in the body, not the local copy, which the loop still needs: "MON" and
      // "THU" become two slots of one day.
      params.days.clear();
      for (const std::string& day : days)
        params.rotationalData.push_back(
            RotationalDate{.type = "", .days = {day}, .startTime = startTime, .endTime = endTime});
      break;
  }
  return params;
}

boost::json::object welcomeChatExtraBody(std::string_view rotation, int numberOfWeeks) {
  switch (onboardingRotationModeFromWire(rotation)) {
    case OnboardingClassRotationMode::weekRotation:
      return {{"rotation", "WEEK_ROTATION"}, {"num_weeks", std::clamp(numberOfWeeks, 2, 8)}};
    case OnboardingClassRotationMode::dayRotation:
      return {{"rotation", "DAY_ROTATION"}};
    case OnboardingClassRotationMode::fixed:
      break;
  }
  // Reached for a fixed year, which includes an empty or unknown rotation text.
  return {{"rotation", "FIXED"}};
}

}  // namespace plannora
