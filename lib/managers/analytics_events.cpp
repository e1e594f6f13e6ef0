/*
 * Cleans free text of e-mail addresses, sorts authentication errors into short reasons, and builds
 * the events for errors, screens, accounts, planner entries and tools. A builder here puts its
 * arguments and constants into an ordered list and passes it to analyticsEvent(), which adds the
 * description and the timestamp. Error messages and the extra-feature value go through
 * redactPersonalData() on the way, and mapAuthFailureReason() falls back on the same function.
 * Nothing is kept between calls, so builders may be called in any order. SubjectCreatedEvent
 * stands apart and returns its bare properties.
 */
#include "lib/managers/analytics_events.h"

#include <algorithm>
#include <cctype>

#include "lib/managers/analytics_event_builder.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

namespace {

// The cast matters: std::isalnum is undefined for negative values, which bytes of UTF-8 text can
// be where char is signed.
bool localPartChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
// Narrower than the local part: '_', '%' and '+' end a domain.
bool domainChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

}  // namespace

std::string redactPersonalData(std::string text) {
  std::size_t at = text.find('@');
  while (at != std::string::npos) {
    std::size_t begin = at;
    while (begin > 0 && localPartChar(text[begin - 1])) --begin;
    // end is exclusive, one past the last domain character.
    std::size_t end = at + 1;
    while (end < text.size() && domainChar(text[end])) ++end;
    while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-')) --end;  // a sentence's full stop
    // This view points into text, so it must not be read after the replace() below, which may move
    // or overwrite the characters; address is therefore settled first.
    const std::string_view domain(text.data() + at + 1, end - at - 1);
    // Needs a local part and a dot inside the domain: "@name", "a@b" and "a@.c" all stay as they
    // are.
    const bool address = begin < at && domain.find('.') != std::string_view::npos && !domain.starts_with('.');
    if (address) {
      text.replace(begin, end - begin, "[email]");
      // 7 is the length of "[email]", so the search resumes right behind the marker; change both
      // together.
      at = text.find('@', begin + 7);
    } else {
      // Stepping past this '@' is what ends the loop; searching from at again would find the same
      // one forever.
      at = text.find('@', at + 1);
    }
  }
  return text;
}

// The first matching test wins, so their order is part of the result: "Password already in use"
// gives "wrong_password", and "Network request cancelled" gives "sso_cancelled".
std::string AnalyticsEvents::mapAuthFailureReason(const std::string& error) {
  // The keywords below are lower case, so they are matched against this copy; error itself keeps
  // its casing for the fallback.
  const std::string text = asciiLower(error);
  if (text.find("password") != std::string::npos) return "wrong_password";
  if (text.find("already") != std::string::npos || text.find("in use") != std::string::npos ||
      text.find("exists") != std::string::npos)
    return "email_in_use";
  if (text.find("cancel") != std::string::npos) return "sso_cancelled";
  if (text.find("network") != std::string::npos || text.find("connection") != std::string::npos) return "network";
  // Unrecognised text is passed on as the reason, so it has to be redacted; an empty error gives
  // an empty reason.
  return redactPersonalData(error);
}

// The status is sent as text, 500 as "500", so that the key holds a string in both cases, known or
// "unknown". A missing screen name becomes an empty string, not "unknown".
AnalyticsModel AnalyticsEvents::errorLog(std::string errorMessage, std::optional<std::string> featureName,
                                         std::optional<int> httpStatus, std::optional<std::string> screenName) {
  return analyticsEvent("error_log", {{"screen_name", screenName.value_or("")},
                                      {"error_message", redactPersonalData(std::move(errorMessage))},
                                      {"http_status", httpStatus ? std::to_string(*httpStatus) : "unknown"},
                                      {"feature_name", featureName.value_or("unknown")}});
}

AnalyticsModel AnalyticsEvents::screenExit(std::string exitMethod, std::string screenName) {
  return analyticsEvent("screen_exit", {{"screen_name", screenName}, {"exit_method", exitMethod}});
}

AnalyticsModel AnalyticsEvents::acquisitionLanding(std::string source, std::string medium, std::string campaign,
                                                   std::string landingPath) {
  return analyticsEvent("acquisition_landing",
                        {{"source", source}, {"medium", medium}, {"campaign", campaign}, {"landing_path", landingPath}});
}

AnalyticsModel AnalyticsEvents::userLogIn(std::string loginMethod) {
  return analyticsEvent("user_log_in", {{"login_method", loginMethod}});
}
AnalyticsModel AnalyticsEvents::userLogOut() { return analyticsEvent("user_log_out", {{"logout_method", ""}}); }
AnalyticsModel AnalyticsEvents::signupFormSubmit() { return analyticsEvent("signup_form_submit"); }
AnalyticsModel AnalyticsEvents::signupSuccess() { return analyticsEvent("signup_success"); }
AnalyticsModel AnalyticsEvents::oauthSignupFailure(std::string oauthProvider, std::string errorMessage) {
  return analyticsEvent("oauth_signup_failure",
                        {{"oauth_provider", oauthProvider}, {"error_message", redactPersonalData(std::move(errorMessage))}});
}
AnalyticsModel AnalyticsEvents::forgotPasswordView() { return analyticsEvent("forgot_password_view"); }
AnalyticsModel AnalyticsEvents::forgotPasswordSubmit() { return analyticsEvent("forgot_password_submit"); }
AnalyticsModel AnalyticsEvents::forgotPasswordFailure(std::string errorMessage) {
  return analyticsEvent("forgot_password_failure", {{"error_message", redactPersonalData(std::move(errorMessage))}});
}
// Both keys are sent empty, as the builder takes no arguments; they keep the event's set of keys
// constant.
AnalyticsModel AnalyticsEvents::accountDeletion() {
  return analyticsEvent("account_deletion", {{"deletion_reason", ""}, {"previous_action", ""}});
}
AnalyticsModel AnalyticsEvents::parentEmailVerified() { return analyticsEvent("parent_email_verified"); }
AnalyticsModel AnalyticsEvents::parentSocialSignupSuccess(std::string provider) {
  return analyticsEvent("parent_social_signup_success", {{"provider", provider}});
}

// "class_id" is a fixed empty string, as are the other id keys in the planner builders that
// follow, except where a comment or an argument says otherwise.
AnalyticsModel AnalyticsEvents::firstClassAdded(std::string className, std::string subject, std::string classSchedule) {
  return analyticsEvent("first_class_added", {{"class_id", ""},
                                              {"class_name", className},
                                              {"subject", subject},
                                              {"class_schedule", classSchedule}});
}
AnalyticsModel AnalyticsEvents::firstTaskAdded(std::string taskName, std::string subject, std::string dueDate) {
  return analyticsEvent("first_task_added",
                        {{"task_id", ""}, {"task_name", taskName}, {"subject", subject}, {"due_date", dueDate}});
}
AnalyticsModel AnalyticsEvents::examAdded(std::string examName, std::string subject, std::string examDate) {
  return analyticsEvent("exam_added",
                        {{"exam_id", ""}, {"exam_name", examName}, {"subject", subject}, {"exam_date", examDate}});
}
AnalyticsModel AnalyticsEvents::holidayAdded(std::string holidayName) {
  return analyticsEvent("holiday_added",
                        {{"holiday_id", ""}, {"holiday_name", holidayName}, {"start_date", ""}, {"end_date", ""}});
}
AnalyticsModel AnalyticsEvents::subjectAdded(std::string subjectName) {
  return analyticsEvent("subject_added", {{"subject_id", ""}, {"subject_name", subjectName}});
}
AnalyticsModel AnalyticsEvents::xtraFeatureUsed(std::string featureName, std::string interactionType,
                                                std::string interactionValue) {
  return analyticsEvent("xtra_feature_used", {{"feature_name", featureName},
                                              {"interaction_type", interactionType},
                                              {"interaction_value", redactPersonalData(std::move(interactionValue))}});
}
AnalyticsModel AnalyticsEvents::holidayPersonalizeButton() {
  // "holiday_id" has no value: logAppEvent leaves it out.
  return analyticsEvent("holiday_personalize_button",
                        {{"holiday_id", nullptr}, {"personalization_options", "Choose Image"}});
}
AnalyticsModel AnalyticsEvents::pomodoroTimerStarted(std::string duration, std::string breakIntervals) {
  return analyticsEvent("pomodoro_timer_started", {{"session_id", ""},
                                                   {"duration", duration},
                                                   {"task_id", ""},
                                                   {"break_intervals", breakIntervals}});
}
AnalyticsModel AnalyticsEvents::pomodoroTimerCompleted(std::string duration, std::string taskId) {
  return analyticsEvent("pomodoro_timer_completed",
                        {{"session_id", ""}, {"duration", duration}, {"task_id", taskId}, {"notes_taken", ""}});
}
AnalyticsModel AnalyticsEvents::calendarBannerView() { return analyticsEvent("calendar_banner_view"); }
AnalyticsModel AnalyticsEvents::calendarSyncConnect(std::string target) {
  return analyticsEvent("calendar_sync_connect", {{"target", target}, {"source", "banner"}});
}
// The three discovery builders send the same two constants, so a change to one belongs in all
// three if the events are to stay comparable.
AnalyticsModel AnalyticsEvents::discoveryPromptView() {
  return analyticsEvent("discovery_prompt_view", {{"feature", "timetable_scan"}, {"platform", "ios"}});
}
AnalyticsModel AnalyticsEvents::discoveryPromptCta() {
  return analyticsEvent("discovery_prompt_cta", {{"feature", "timetable_scan"}, {"platform", "ios"}});
}
AnalyticsModel AnalyticsEvents::discoveryPromptDismiss() {
  return analyticsEvent("discovery_prompt_dismiss", {{"feature", "timetable_scan"}, {"platform", "ios"}});
}

// Without a source the object is empty: the key is left out, not sent as an empty or unknown
// value.
boost::json::object SubjectCreatedEvent::properties() const {
  if (!source_) return {};
  return {{"source", std::string(wireString(*source_))}};
}

}  // namespace plannora
