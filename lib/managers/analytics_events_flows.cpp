// The catalogue's onboarding, parent-portal and welcome-wizard events, and the samples.
#include "lib/managers/analytics_event_builder.h"
#include "lib/managers/analytics_events.h"
#include "platform/core/date_time.h"

namespace plannora {

// Every catalogue builder ends up here, directly or through screenView(). A boost::json::object
// keeps its keys in the order of insertion, so the order of the steps below is the order of the
// keys: for "role_selected" that is "description", "role", "timestamp". Moving a step changes the
// shape of every event at once. With own left out, the event carries just the first and the last
// key.
AnalyticsModel analyticsEvent(const std::string& name, const boost::json::object& own) {
  boost::json::object properties;
  // The key is set even when the table has no entry for the name; its value is then an empty
  // string.
  properties["description"] = AnalyticsEvents::descriptionOf(name);
  // Assigning through operator[] adds a new key at the end but overwrites an existing one in
  // place, so an own property called "description" would replace the catalogue's sentence. Values
  // are copied with their JSON type, null included.
  for (const auto& [key, value] : own) properties[key] = value;
  // The clock is read here, so the time is that of building the event, not of sending it; build an
  // event when the thing happens. Own properties must not use this key: the value would be
  // overwritten and the key would keep its earlier place instead of coming last.
  properties["timestamp"] = DateTime::now().toIso8601String();
  return {name, std::move(properties)};
}

AnalyticsModel AnalyticsEvents::roleSelected(std::string role) { return analyticsEvent("role_selected", {{"role", role}}); }
AnalyticsModel AnalyticsEvents::userTypeSelected(std::string userType) {
  return analyticsEvent("user_type_selected", {{"user_type", userType}});
}
// "screen" is a constant, so a caller showing another value screen would need an argument here.
AnalyticsModel AnalyticsEvents::valuePropViewed() {
  return analyticsEvent("value_prop_viewed", {{"screen", "grades_intro"}});
}
AnalyticsModel AnalyticsEvents::methodScreenViewed() { return analyticsEvent("method_screen_viewed"); }
AnalyticsModel AnalyticsEvents::methodSelected(std::string method) {
  return analyticsEvent("method_selected", {{"method", method}});
}
AnalyticsModel AnalyticsEvents::captureStarted(std::string captureType) {
  return analyticsEvent("capture_started", {{"capture_type", captureType}});
}
// The flag is turned into a word, true into "granted" and false into "denied", so the property is
// a string and not a JSON boolean.
AnalyticsModel AnalyticsEvents::cameraPermissionResult(bool granted) {
  return analyticsEvent("camera_permission_result", {{"result", granted ? "granted" : "denied"}});
}
// The size is in kilobytes and stays a JSON number; the caller does the conversion from bytes.
AnalyticsModel AnalyticsEvents::captureSubmitted(std::string captureType, std::string fileType, int fileSizeKb,
                                                 std::string source) {
  return analyticsEvent("capture_submitted", {{"capture_type", captureType},
                                              {"file_type", fileType},
                                              {"file_size_kb", fileSizeKb},
                                              {"source", source}});
}
AnalyticsModel AnalyticsEvents::scanParseStarted() { return analyticsEvent("scan_parse_started"); }
// The method name differs from the event name, "scan_parse_succeeded"; scanFailed() is its
// counterpart. "is_partial" is a real JSON boolean, unlike the "true" and "false" strings of the
// wizard views, so the two kinds are not interchangeable.
AnalyticsModel AnalyticsEvents::scanParsed(int classesFound, int parseMs) {
  return analyticsEvent("scan_parse_succeeded",
                        {{"classes_found", classesFound}, {"parse_ms", parseMs}, {"is_partial", false}});
}
// "attempt" is a fixed number; the builder keeps no count between calls.
AnalyticsModel AnalyticsEvents::scanFailed(std::string reason) {
  return analyticsEvent("scan_parse_failed", {{"attempt", 1}, {"reason", reason}});
}
AnalyticsModel AnalyticsEvents::scanRecoveryShown() {
  return analyticsEvent("scan_recovery_shown", {{"type", "retake_tips"}});
}
// Three plain ints in a row: the compiler will not notice swapped arguments, so keep to the order
// total, edited, added.
AnalyticsModel AnalyticsEvents::classesConfirmed(int count, int editedCount, int addedCount) {
  return analyticsEvent("classes_confirmed",
                        {{"count", count}, {"edited_count", editedCount}, {"added_count", addedCount}});
}
AnalyticsModel AnalyticsEvents::classEdited(std::string className) {
  return analyticsEvent("class_edited", {{"class_name", className}});
}
AnalyticsModel AnalyticsEvents::settingsEdited(std::string field) {
  return analyticsEvent("settings_edited", {{"field", field}});
}
// Takes the changed fields as one ready-made string; joining several names is up to the caller.
AnalyticsModel AnalyticsEvents::settingsConfirmed(std::string changedFields) {
  return analyticsEvent("settings_confirmed", {{"changed_fields", changedFields}});
}
AnalyticsModel AnalyticsEvents::weekBuilt(int classes) {
  return analyticsEvent("week_built", {{"classes", classes}, {"source", "scan"}});
}
AnalyticsModel AnalyticsEvents::notifyPromptViewed() { return analyticsEvent("notify_prompt_viewed"); }
AnalyticsModel AnalyticsEvents::notifyOptInChoice(std::string choice) {
  return analyticsEvent("notify_opt_in_choice", {{"choice", choice}});
}
AnalyticsModel AnalyticsEvents::pushPermissionResult(std::string result) {
  return analyticsEvent("push_permission_result", {{"result", result}});
}
AnalyticsModel AnalyticsEvents::onboardingSkipped(std::string fromStep, std::string reason, std::string userChoice) {
  return analyticsEvent("onboarding_skipped", {{"from_step", fromStep}, {"reason", reason}, {"user_choice", userChoice}});
}
AnalyticsModel AnalyticsEvents::skipPopupShown() { return analyticsEvent("skip_popup_shown"); }
AnalyticsModel AnalyticsEvents::skipPopupChoice(std::string choice) {
  return analyticsEvent("skip_popup_choice", {{"choice", choice}});
}
// Redacts although mapAuthFailureReason() has already done so, which covers callers that pass a
// raw error text. A second pass does no harm: "[email]" holds no '@', so it is left as it is.
AnalyticsModel AnalyticsEvents::authFailed(std::string reason) {
  return analyticsEvent("auth_failed", {{"reason", redactPersonalData(std::move(reason))}});
}
AnalyticsModel AnalyticsEvents::signedIn(std::string method) { return analyticsEvent("signed_in", {{"method", method}}); }
// Takes a struct so that the two strings and the two ints are named at the call and cannot be
// swapped unnoticed. Fields left out fall back to empty strings and 0, and are still sent.
AnalyticsModel AnalyticsEvents::accountCreated(const AccountCreated& args) {
  return analyticsEvent("account_created", {{"method", args.method},
                                            {"path", args.path},
                                            {"step_index", args.stepIndex},
                                            {"time_to_create_sec", args.timeToCreateSec}});
}
AnalyticsModel AnalyticsEvents::emailVerified() { return analyticsEvent("email_verified"); }
AnalyticsModel AnalyticsEvents::onboardingCompleted(std::string path, int totalDurationSec, int stepCount) {
  return analyticsEvent("onboarding_completed",
                        {{"path", path}, {"total_duration_sec", totalDurationSec}, {"step_count", stepCount}});
}
AnalyticsModel AnalyticsEvents::attributionAnswered(std::string source) {
  return analyticsEvent("attribution_answered", {{"source", source}});
}
AnalyticsModel AnalyticsEvents::manualEntryStarted() {
  return analyticsEvent("manual_entry_started", {{"source", "dashboard"}});
}
// Called without an argument it sends "class_index" 0, the default given in the header; the key is
// never missing.
AnalyticsModel AnalyticsEvents::manualClassAdded(int classIndex) {
  return analyticsEvent("manual_class_added", {{"class_index", classIndex}});
}

AnalyticsModel AnalyticsEvents::parentSignupStarted() { return analyticsEvent("parent_signup_started"); }
AnalyticsModel AnalyticsEvents::parentPortalEntered() { return analyticsEvent("parent_portal_entered"); }
AnalyticsModel AnalyticsEvents::parentTabSwitched(std::string tabName, int tabIndex) {
  return analyticsEvent("parent_tab_switched", {{"tab_name", tabName}, {"tab_index", tabIndex}});
}
AnalyticsModel AnalyticsEvents::inviteEntryView(std::string source) {
  return analyticsEvent("invite_entry_view", {{"source", source}});
}
AnalyticsModel AnalyticsEvents::inviteEntryChoice(std::string choice) {
  return analyticsEvent("invite_entry_choice", {{"choice", choice}});
}
AnalyticsModel AnalyticsEvents::parentInviteFlowStarted() { return analyticsEvent("parent_invite_flow_started"); }
AnalyticsModel AnalyticsEvents::parentInviteAbandoned() { return analyticsEvent("parent_invite_abandoned"); }
// Follows errorLog() in its treatment of text and status: the message is redacted, and the status
// goes out as a string, 400 as "400" and a missing one as "unknown". The feature name is fixed, as
// this event belongs to one feature, and errorType is sent as it came.
AnalyticsModel AnalyticsEvents::parentInviteError(std::string errorType, std::string errorMessage,
                                                  std::optional<int> httpStatus) {
  return analyticsEvent("parent_invite_error", {{"error_type", errorType},
                                                {"error_message", redactPersonalData(std::move(errorMessage))},
                                                {"http_status", httpStatus ? std::to_string(*httpStatus) : "unknown"},
                                                {"feature_name", "linked_account_tab"}});
}
// This builder and the ones after it down to parentClassCreated() carry no properties of their
// own, so the event name alone tells them apart.
AnalyticsModel AnalyticsEvents::fcLinkFormOpened() { return analyticsEvent("fc_link_form_opened"); }
AnalyticsModel AnalyticsEvents::fcInviteResent() { return analyticsEvent("fc_invite_resent"); }
AnalyticsModel AnalyticsEvents::fcViewCalendarTapped() { return analyticsEvent("fc_view_calendar_tapped"); }
AnalyticsModel AnalyticsEvents::fcChildRemoved() { return analyticsEvent("fc_child_removed"); }
AnalyticsModel AnalyticsEvents::parentRemoveStudentSuccess() { return analyticsEvent("parent_remove_student_success"); }
AnalyticsModel AnalyticsEvents::parentStudentConnected() { return analyticsEvent("parent_student_connected"); }
AnalyticsModel AnalyticsEvents::studentInviteOtpViewed() { return analyticsEvent("student_invite_otp_viewed"); }
AnalyticsModel AnalyticsEvents::studentInviteAccepted() { return analyticsEvent("student_invite_accepted"); }
AnalyticsModel AnalyticsEvents::fcScheduleViewed() { return analyticsEvent("fc_schedule_viewed"); }
AnalyticsModel AnalyticsEvents::fcFollowUpsViewed() { return analyticsEvent("fc_follow_ups_viewed"); }
AnalyticsModel AnalyticsEvents::parentTaskCreated() { return analyticsEvent("parent_task_created"); }
AnalyticsModel AnalyticsEvents::parentEventCreated() { return analyticsEvent("parent_event_created"); }
AnalyticsModel AnalyticsEvents::parentClassCreated() { return analyticsEvent("parent_class_created"); }

namespace {

// Common base of the wizard views, which all share the name "screen_view" and are told apart by
// "screen_name". The three shared keys come first, then those in further in their given order, and
// analyticsEvent() puts the description before and the timestamp behind them.
AnalyticsModel screenView(const char* screenName, int step, const boost::json::object& further) {
  boost::json::object own{{"screen_name", screenName}, {"screen_type", "onboarding"}, {"onboarding_step", step}};
  // Same overwrite rule as in analyticsEvent(): a key in further that repeats one of the three
  // above replaces its value and keeps its place.
  for (const auto& [key, value] : further) own[key] = value;
  return analyticsEvent("screen_view", own);
}

// Joins the goals with commas and no spaces: {"grades", "time"} gives "grades,time", and an empty
// list gives an empty string. Goals are not escaped, so they should be identifiers without commas
// if the list is to be split again.
std::string joined(const std::vector<std::string>& goals) {
  std::string text;
  // The comma goes in front of a goal once there is text before it, which avoids a trailing comma
  // that would have to be cut off.
  for (const auto& goal : goals) text += (text.empty() ? "" : ",") + goal;
  return text;
}

// Shared by the three schedule screens, which are alternatives: each one names "onboarding_goals"
// as its previous screen. They differ only in screen name, step and schedule type.
AnalyticsModel scheduleView(const char* screenName, int step, const char* scheduleType,
                            const std::vector<std::string>& goals, int seconds) {
  // The cast makes the count a signed JSON integer like the other counts; boost::json would store
  // the unsigned size as a separate kind of number. It is taken from the list itself, so it does
  // not depend on how the goals are joined.
  return screenView(screenName, step,
                    {{"schedule_type", scheduleType},
                     {"goals_count", static_cast<int>(goals.size())},
                     {"selected_goals", joined(goals)},
                     {"previous_screen", "onboarding_goals"},
                     {"time_on_previous_screen_seconds", seconds}});
}

}  // namespace

// The wizard's numbering starts at 3 in these builders. "user_type" and "previous_screen" are sent
// as empty strings, so the keys are present although the screen has nothing to put in them.
AnalyticsModel AnalyticsEvents::onboardingNameView(int seconds) {
  return screenView("onboarding_name", 3,
                    {{"user_type", ""}, {"previous_screen", ""}, {"time_on_previous_screen_seconds", seconds}});
}
// "user_name_entered" is the string "false", not a JSON boolean, and is fixed; replacing it with a
// bare false would change the type that is sent.
AnalyticsModel AnalyticsEvents::onboardingStudyView(int seconds) {
  return screenView("onboarding_study", 4,
                    {{"user_name_entered", "false"},
                     {"previous_screen", "onboarding_name"},
                     {"time_on_previous_screen_seconds", seconds}});
}
AnalyticsModel AnalyticsEvents::onboardingGoalsView(std::string studentType, int seconds) {
  return screenView("onboarding_goals", 5,
                    {{"student_type", studentType},
                     {"previous_screen", "onboarding_study"},
                     {"time_on_previous_screen_seconds", seconds}});
}
// The steps 6, 7 and 8 of the schedule views identify the screen and do not count the screens a
// user has passed, since all three follow the goals screen directly.
AnalyticsModel AnalyticsEvents::onboardingScheduleFixedWeeklyView(const std::vector<std::string>& goals, int seconds) {
  return scheduleView("onboarding_schedule_fixed_weekly", 6, "fixed_weekly", goals, seconds);
}
AnalyticsModel AnalyticsEvents::onboardingScheduleWeeklyView(const std::vector<std::string>& goals, int seconds) {
  return scheduleView("onboarding_schedule_weekly", 7, "weekly", goals, seconds);
}
AnalyticsModel AnalyticsEvents::onboardingScheduleDailyRotationView(const std::vector<std::string>& goals, int seconds) {
  return scheduleView("onboarding_schedule_daily_rotation", 8, "daily_rotation", goals, seconds);
}
// "previous_screen" and the empty "schedule_type" are constants here; only the class count and the
// seconds come from the caller.
AnalyticsModel AnalyticsEvents::onboardingProcessingView(int classesConfigured, int seconds) {
  return screenView("onboarding_processing", 9,
                    {{"schedule_type", ""},
                     {"classes_configured", classesConfigured},
                     {"previous_screen", "onboarding_schedule_fixed_weekly"},
                     {"time_on_previous_screen_seconds", seconds}});
}
// The one wizard view without "time_on_previous_screen_seconds": its second argument is the time
// for the whole onboarding, so do not pass the time of a single screen. "completed_all_steps" is a
// string, like the flag in onboardingStudyView().
AnalyticsModel AnalyticsEvents::onboardingSuccessView(int totalClassesAdded, int totalOnboardingTimeSeconds) {
  return screenView("onboarding_success", 10,
                    {{"schedule_type", ""},
                     {"total_classes_added", totalClassesAdded},
                     {"total_onboarding_time_seconds", totalOnboardingTimeSeconds},
                     {"completed_all_steps", "true"},
                     {"previous_screen", "onboarding_processing"}});
}
// Comes after the success screen and has the highest step, 11. "ai_option_available" is again a
// string constant.
AnalyticsModel AnalyticsEvents::onboardingAddClassesMenuView(int seconds) {
  return screenView("onboarding_add_classes_menu", 11,
                    {{"schedule_type", ""},
                     {"ai_option_available", "false"},
                     {"previous_screen", "onboarding_success"},
                     {"time_on_previous_screen_seconds", seconds}});
}

// The list is kept by hand, as nothing collects the builders by itself: a new one has to be added
// here or a scan over the samples will miss it. Builders that redact a text are given one with an
// address in it, and a new free-text argument should get the same treatment.
std::vector<AnalyticsModel> AnalyticsEvents::samples() {
  // Free texts carry addresses where a careless caller might pass one: the scan proves the
  // builders strip them.
  const std::string leaky = "ada.lovelace@example.com is already in use";
  using E = AnalyticsEvents;
  // The leaky text should come out as "[email] is already in use". authFailed() gets an error that
  // matches none of the keywords, so it tests the fallback, which gives "no account for [email]";
  // leaky would have been reduced to "email_in_use" and proved nothing. The fields of
  // AccountCreated must be named in the order of their declaration, as C++ requires. The
  // daily-rotation view is given no goals, which covers a count of 0 with an empty joined string.
  return {E::errorLog(leaky, "login", 409, "/login"), E::screenExit("dispose:login", "/login"),
          E::acquisitionLanding("tg", "print", "spring", "/tg"), E::roleSelected("student"),
          E::userTypeSelected("new"), E::valuePropViewed(), E::methodScreenViewed(), E::methodSelected("ai_scan"),
          E::captureStarted("camera"), E::cameraPermissionResult(true),
          E::captureSubmitted("camera", "jpeg", 512, "camera"), E::scanParseStarted(), E::scanParsed(6, 1200),
          E::scanFailed("unreadable"), E::scanRecoveryShown(), E::classesConfirmed(6, 1, 2), E::classEdited("Maths"),
          E::settingsEdited("schedule_type"), E::settingsConfirmed("schedule_type"), E::weekBuilt(6),
          E::notifyPromptViewed(), E::notifyOptInChoice("yes"), E::pushPermissionResult("granted"),
          E::onboardingSkipped("camera", "later", "skip"), E::skipPopupShown(), E::skipPopupChoice("manual"),
          E::authFailed(E::mapAuthFailureReason("no account for ada@example.com")), E::signedIn("email"),
          E::accountCreated({.method = "email", .path = "scan", .stepIndex = 7, .timeToCreateSec = 90}),
          E::emailVerified(), E::onboardingCompleted("scan", 300, 9), E::attributionAnswered("friend"),
          E::manualEntryStarted(), E::manualClassAdded(), E::userLogIn("email"), E::userLogOut(),
          E::signupFormSubmit(), E::signupSuccess(), E::oauthSignupFailure("google", leaky),
          E::forgotPasswordView(), E::forgotPasswordSubmit(), E::forgotPasswordFailure(leaky), E::accountDeletion(),
          E::parentEmailVerified(), E::parentSocialSignupSuccess("apple"),
          E::firstClassAdded("Maths", "Maths", "WEEKLY"), E::firstTaskAdded("Essay", "English", "2026-03-04"),
          E::examAdded("Final", "Physics", "2026-06-01"), E::holidayAdded("Spring break"), E::subjectAdded("Art"),
          E::xtraFeatureUsed("location", "typed", leaky), E::holidayPersonalizeButton(),
          E::pomodoroTimerStarted("25", "5"), E::pomodoroTimerCompleted("25", "t1"), E::calendarBannerView(),
          E::calendarSyncConnect("google"), E::discoveryPromptView(), E::discoveryPromptCta(),
          E::discoveryPromptDismiss(), E::parentSignupStarted(), E::parentPortalEntered(),
          E::parentTabSwitched("Today", 0), E::inviteEntryView("onboarding"), E::inviteEntryChoice("qr"),
          E::parentInviteFlowStarted(), E::parentInviteAbandoned(), E::parentInviteError("invalid", leaky, 400),
          E::fcLinkFormOpened(), E::fcInviteResent(), E::fcViewCalendarTapped(), E::fcChildRemoved(),
          E::parentRemoveStudentSuccess(), E::parentStudentConnected(), E::studentInviteOtpViewed(),
          E::studentInviteAccepted(), E::fcScheduleViewed(), E::fcFollowUpsViewed(), E::parentTaskCreated(),
          E::parentEventCreated(), E::parentClassCreated(), E::onboardingNameView(3), E::onboardingStudyView(4),
          E::onboardingGoalsView("university", 5), E::onboardingScheduleFixedWeeklyView({"grades", "time"}, 6),
          E::onboardingScheduleWeeklyView({"grades"}, 7), E::onboardingScheduleDailyRotationView({}, 8),
          E::onboardingProcessingView(5, 9), E::onboardingSuccessView(5, 120), E::onboardingAddClassesMenuView(11)};
}

}  // namespace plannora
