/*
 * Compile-time constants that give a stored value one spelling, so code that writes it and code
 * that reads it can share the same text. Only text is held here: no store is opened and the type
 * of a value is not recorded, so writer and reader must agree on both. A store matches the string
 * and not the constant's name, so a constant can be renamed freely, while a changed string leaves
 * whatever was saved under the old text unread.
 */
#pragma once
// The names of every local key the app keeps: keychain items, preference keys and the
// in-memory mirror's keys. SharedPreferenceServiceImpl is their one owner; the few preference
// keys written elsewhere are listed last so that no two owners collide.
#include <string_view>

namespace plannora::storage_keys {

// Keychain
inline constexpr std::string_view kAccessToken = "__access_token__";
// The views point at string literals, which live as long as the program, so a key can be kept or
// captured without a copy. An API that takes std::string needs an explicit std::string(key),
// because a view does not convert by itself.
inline constexpr std::string_view kRefreshToken = "__refresh_token__";
// The guest credentials have names of their own, so writing them does not replace the two tokens
// above.
inline constexpr std::string_view kGuestAccessToken = "__guest_access_token__";
inline constexpr std::string_view kGuestRefreshToken = "__guest_refresh_token__";
inline constexpr std::string_view kGuestSessionId = "__guest_session_id__";
inline constexpr std::string_view kUserInformation = "__plannora_user_information__";
// A prefix, so the full key comes from appending text to it. Convert it to std::string first: +
// between two string_views does not compile before C++26.
inline constexpr std::string_view kMigratingPrefix = "__migrating__";

// Preferences
inline constexpr std::string_view kFirstUnlockMigrated = "__secure_storage_first_unlock_migrated__";
inline constexpr std::string_view kDefaultLanguage = "defaultLanguage";
// The underscores are part of the key and are not even: four lead and three trail here, against
// two and two in kTheme.
inline constexpr std::string_view kLocalTimeZone = "____local_time_zone_key___";
inline constexpr std::string_view kTheme = "__pomodoro_them_mode__";
inline constexpr std::string_view kAppTutorial = "__app_tutorial__";
inline constexpr std::string_view kSkipVersion = "skip_version_code";
inline constexpr std::string_view kVexaIntroSeen = "__vexa_intro_seen__";
inline constexpr std::string_view kOnboardingSeen = "__onboarding_seen__";
inline constexpr std::string_view kFirstTaskCardDismissed = "first_task_card_dismissed";
inline constexpr std::string_view kCalendarDateFilter = "__calendar_date_filter__";
inline constexpr std::string_view kColourInfoPillDismissed = "__colour_info_pill_dismissed__";
inline constexpr std::string_view kCalendarOpensCount = "calendar_opens_count";
inline constexpr std::string_view kCalendarConnectedRowShownCount = "calendar_connected_row_shown_count";
inline constexpr std::string_view kLastConnectedCalendarProviderTitle = "last_connected_calendar_provider_title";
inline constexpr std::string_view kTimetableScanSheetSeen = "timetable_scan_sheet_seen";
inline constexpr std::string_view kSubjectIcons = "__subject_icons__";
inline constexpr std::string_view kWidgetSettings = "__widget_settings__";
inline constexpr std::string_view kPomodoroSettings = "__pomodoro_settings__";
inline constexpr std::string_view kPomodoroSession = "__pomodoro_session__";
inline constexpr std::string_view kReminderNotificationSound = "__reminder_notification_sound__";
inline constexpr std::string_view kReminderNotificationVibrate = "__reminder_notification_vibrate__";
inline constexpr std::string_view kScanOnboardingAllSetPending = "__scan_onboarding_all_set_pending__";
inline constexpr std::string_view kScanOnboardingPath = "__scan_onboarding_path__";
inline constexpr std::string_view kScanOnboardingRemindersEnabled = "__scan_onboarding_reminders_enabled__";
inline constexpr std::string_view kScanReminderPromptSeen = "__scan_reminder_prompt_seen__";
inline constexpr std::string_view kPendingParentInvite = "__pending_parent_invite__";
inline constexpr std::string_view kFamilyConnectIntroSeen = "__family_connect_intro_seen__";
inline constexpr std::string_view kParentJoinCode = "__parent_join_code__";
inline constexpr std::string_view kInviteTourDone = "__invite_tour_done__";
inline constexpr std::string_view kScheduleTourSeen = "__schedule_tour_seen__";
// Ends in one underscore, ready for a suffix: appending 7 gives __student_color_index_7.
inline constexpr std::string_view kStudentColorIndexPrefix = "__student_color_index_";
inline constexpr std::string_view kConsentPrivacyScreenShown = "consent_privacy_screen_shown";
// Given and responded have a key each: a lone given flag could not tell a refusal from a question
// not yet answered.
inline constexpr std::string_view kConsentGdprGiven = "consent_gdpr_given";
inline constexpr std::string_view kConsentAttGiven = "consent_att_given";
inline constexpr std::string_view kConsentGdprResponded = "consent_gdpr_responded";
inline constexpr std::string_view kConsentAttResponded = "consent_att_responded";
inline constexpr std::string_view kAppLaunchCount = "app_launch_count";
inline constexpr std::string_view kHasAddedFirstTask = "has_added_first_task";
inline constexpr std::string_view kRatingShownCount = "rating_shown_count";
inline constexpr std::string_view kLastRatingRequestDate = "last_rating_request_date";
inline constexpr std::string_view kRatingDismissed = "rating_dismissed";
inline constexpr std::string_view kGleapLoginTimestamp = "gleap_login_timestamp";
inline constexpr std::string_view kLastDiscoveryPromptFiredAt = "last_discovery_prompt_fired_at";
inline constexpr std::string_view kFirstLaunchDate = "__first_launch_date__";
inline constexpr std::string_view kAcquisitionAttribution = "___acquisition_attribution___";
inline constexpr std::string_view kAcquisitionLandingReported = "___acquisition_landing_reported___";
inline constexpr std::string_view kInstallReferrerChecked = "___install_referrer_checked___";

// In-memory mirror
inline constexpr std::string_view kPreferDateFormat = "____prefer___date___format___";
inline constexpr std::string_view kPreferTimeFormat = "____prefer___time___format___";

// Preference keys written outside the service
inline constexpr std::string_view kFirstRun = "first_run";
// Another owner writes the keys of this group, so the text here has to match the text used there;
// a change on one side alone would split one value over two keys.
inline constexpr std::string_view kApiCacheVersion = "__api_cache_version__";
inline constexpr std::string_view kChatAcceptedActionIds = "__chat_accepted_action_ids__";
inline constexpr std::string_view kChatDismissedActionIds = "__chat_dismissed_action_ids__";
inline constexpr std::string_view kAnalyticsOfflineQueue = "__analytics_offline_queue__";

}  // namespace plannora::storage_keys
