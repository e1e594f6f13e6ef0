// The one sentence each catalogue event carries as its "description".
#include <map>
#include <string>

#include "lib/managers/analytics_events.h"

namespace plannora {

namespace {

// Gives access to the one table that maps an event name to its sentence. Each key has to match,
// letter for letter, the name a builder passes to analyticsEvent(): a missing or misspelt key
// still compiles, and the event then goes out with an empty "description". So a new builder needs
// an entry here as well. "screen_view" is one entry for all nine welcome-wizard views, which
// differ only in their properties, while the typed subject events such as "subject_created" have
// none, as they carry no description.
const std::map<std::string, std::string, std::less<>>& descriptions() {
  // A function-local static is built on the first call, and C++ guarantees that this happens once
  // even when several threads arrive together; afterwards the table is only read, so lookups need
  // no lock. Entries are sorted by key, so their order in the list has no effect. If a name is
  // listed twice, the map keeps one of the entries and drops the other without an error, so look
  // for an existing key before adding one. std::less<> would also let find() take a string_view or
  // a literal without building a std::string first.
  static const std::map<std::string, std::string, std::less<>> table{
      {"error_log", "Triggered when an error occurs in the app."},
      {"screen_exit", "Triggered when a routed screen is closed."},
      {"acquisition_landing", "Triggered the first time an acquisition source is reported."},
      {"role_selected", "Triggered when student or parent is picked in onboarding."},
      {"user_type_selected", "Triggered when new or returning is picked in onboarding."},
      {"value_prop_viewed", "Triggered when the onboarding value screen is shown."},
      {"method_screen_viewed", "Triggered when the scan-or-add-later screen is shown."},
      {"method_selected", "Triggered when a way of adding classes is picked."},
      {"capture_started", "Triggered when the camera opens or the photo picker is invoked."},
      {"camera_permission_result", "Triggered when the camera permission prompt is answered."},
      {"capture_submitted", "Triggered when a timetable photo is captured or picked."},
      {"scan_parse_started", "Triggered when the timetable parse begins."},
      {"scan_parse_succeeded", "Triggered when the timetable parse returns classes."},
      {"scan_parse_failed", "Triggered when the timetable parse fails."},
      {"scan_recovery_shown", "Triggered when a recovery screen follows a failed parse."},
      {"classes_confirmed", "Triggered when the detected classes are confirmed."},
      {"class_edited", "Triggered when a class is saved or deleted in the onboarding class editor."},
      {"settings_edited", "Triggered when an inferred setting is changed in onboarding."},
      {"settings_confirmed", "Triggered when the inferred settings are confirmed."},
      {"week_built", "Triggered when the built week is added to the calendar."},
      {"notify_prompt_viewed", "Triggered when the reminder-ask screen is shown."},
      {"notify_opt_in_choice", "Triggered when a choice is tapped on the reminder-ask screen."},
      {"push_permission_result", "Triggered when the system notification prompt is answered."},
      {"onboarding_skipped", "Triggered when a step of onboarding is skipped or left for later."},
      {"skip_popup_shown", "Triggered when the skipped-onboarding popup is shown."},
      {"skip_popup_choice", "Triggered when an action of the skipped-onboarding popup is picked."},
      {"auth_failed", "Triggered when a sign-in or sign-up attempt during onboarding fails."},
      {"signed_in", "Triggered when a returning user signs in during onboarding."},
      {"account_created", "Triggered when a new account is created at the onboarding save gate."},
      {"email_verified", "Triggered when the e-mail code is verified in onboarding."},
      {"onboarding_completed", "Triggered when the all-set dialog is dismissed."},
      {"attribution_answered", "Triggered when the where-did-you-hear-of-us question is answered."},
      {"manual_entry_started", "Triggered when the manual class-add form is opened."},
      {"manual_class_added", "Triggered when a class is saved by hand via the manual form."},
      {"user_log_in", "Triggered when a user signs in."},
      {"user_log_out", "Triggered when a user signs out."},
      {"signup_form_submit", "Triggered when the sign-up form is submitted."},
      {"signup_success", "Triggered when sign-up succeeds."},
      {"oauth_signup_failure", "Triggered when sign-up with Google or Apple fails."},
      {"forgot_password_view", "Triggered when the forgot-password screen is shown."},
      {"forgot_password_submit", "Triggered when the forgot-password form is submitted."},
      {"forgot_password_failure", "Triggered when the forgot-password request fails."},
      {"account_deletion", "Triggered when the account is deleted."},
      {"parent_email_verified", "Triggered when a parent verifies the e-mail code."},
      {"parent_social_signup_success", "Triggered when a new parent finishes sign-up with Google or Apple."},
      {"first_class_added", "Triggered when a user inputs their first class."},
      {"first_task_added", "Triggered when a user inputs their first task."},
      {"exam_added", "Triggered when a user adds an exam."},
      {"holiday_added", "Triggered when a user adds a holiday."},
      {"subject_added", "Triggered when a subject is added from a form."},
      {"xtra_feature_used", "Triggered when an extra-activity form feature is used."},
      {"holiday_personalize_button", "Triggered when a user uses the personalize button on a holiday feature."},
      {"pomodoro_timer_started", "Triggered when a focus session starts."},
      {"pomodoro_timer_completed", "Triggered when a focus session completes."},
      {"calendar_banner_view", "Triggered when the calendar-connect banner is shown."},
      {"calendar_sync_connect", "Triggered when a calendar provider is picked from the banner."},
      {"discovery_prompt_view", "Triggered when the discovery prompt sheet is shown."},
      {"discovery_prompt_cta", "Triggered when the discovery prompt's main button is tapped."},
      {"discovery_prompt_dismiss", "Triggered when the discovery prompt is closed without its main button."},
      {"parent_signup_started", "Triggered when a parent opens the sign-up account screen."},
      {"parent_portal_entered", "Triggered when a parent enters the parent portal."},
      {"parent_tab_switched", "Triggered when a parent switches portal tabs."},
      {"invite_entry_view", "Triggered when the invite entry screen is shown."},
      {"invite_entry_choice", "Triggered when an option of the invite entry screen is picked."},
      {"parent_invite_flow_started", "Triggered when the add-student or invite screen opens."},
      {"parent_invite_abandoned", "Triggered when the invite screen closes without sending."},
      {"parent_invite_error", "Triggered when an invitation fails."},
      {"fc_link_form_opened", "Triggered when the add-child form opens."},
      {"fc_invite_resent", "Triggered when an invitation code is sent again."},
      {"fc_view_calendar_tapped", "Triggered when view calendar is tapped for a connected child."},
      {"fc_child_removed", "Triggered when a parent removes a connected child."},
      {"parent_remove_student_success", "Triggered when a parent removes a connected student."},
      {"parent_student_connected", "Triggered when a parent-student connection is confirmed."},
      {"student_invite_otp_viewed", "Triggered when the accept-invitation code screen opens."},
      {"student_invite_accepted", "Triggered when a parent invitation is accepted by code."},
      {"fc_schedule_viewed", "Triggered when the parent's schedule tab loads."},
      {"fc_follow_ups_viewed", "Triggered when the parent's follow-ups tab loads."},
      {"parent_task_created", "Triggered when a parent creates a task for a child."},
      {"parent_event_created", "Triggered when a parent creates an event for a child."},
      {"parent_class_created", "Triggered when a parent creates a class for a child."},
      {"screen_view", "Triggered when a screen of the welcome onboarding is shown."},
  };
  // Handing out a reference is sound because the static outlives the call and lasts until the
  // program's exit. Its const keeps callers from inserting, so the table stays as it was first
  // built.
  return table;
}

}  // namespace

// Looks the name up exactly as given, with case and underscores counting: "error_log" finds its
// sentence, "Error_Log" does not. analyticsEvent() calls this for every catalogue event it builds
// and stores the result unchecked, so an unknown name never stops an event from being made. The
// miss shows only as an empty "description" in the properties, which makes that the thing to look
// at after adding or renaming an entry.
std::string AnalyticsEvents::descriptionOf(const std::string& name) {
  // Both this call and the one for end() below reach the same static table, which is what makes
  // the two iterators comparable; a table returned by value would break that.
  auto it = descriptions().find(name);
  // The sentence is copied into the returned string, so the caller owns its text. A miss yields an
  // empty string instead of the exception that at() would throw, because a gap in the table should
  // not cost the app the event itself.
  return it == descriptions().end() ? std::string() : it->second;
}

}  // namespace plannora
