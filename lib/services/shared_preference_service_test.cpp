/*
 * Checks the service against real preference, keychain and response-cache stores opened in a
 * temporary directory, with no mocks. Most tests act through the service and then look at the
 * stores directly, which pins key names and value types as well as behaviour; others plant raw
 * values in a store and read them back through the service. Key names are spelled out as literals
 * in several places, so renaming a stored key, which would orphan data on users' devices, makes a
 * test fail.
 */
#include "lib/services/shared_preference_service.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "lib/services/storage_keys.h"
#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace shared_preference_service_test {
namespace {

namespace k = storage_keys;

// A fresh set of stores for one test. Member order matters: members are built from top to bottom
// and destroyed in reverse, so the directory exists before any store opens a file in it and goes
// away after they are closed.
struct Stores {
  TempDataDir dir;
  boost::asio::io_context io;
  std::shared_ptr<PreferencesStore> prefs = std::move(*PreferencesStore::open(dir.dataDir().preferencesFile()));
  std::shared_ptr<KeychainStore> keychain = std::move(*KeychainStore::open(dir.dataDir().keychainFile()));
  std::shared_ptr<AppCacheManager> mirror = std::make_shared<AppCacheManager>();
  std::shared_ptr<ResponseCacheStore> responses = *ResponseCacheStore::open(dir.path() / "tmp" / "cache.sqlite");
  // Comes last because it copies the four pointers above it. The tests keep using those same
  // pointers to look behind the service.
  SharedPreferenceServiceImpl service{prefs, keychain, mirror, responses};

  template <class T>
  T run(Task<T> task) {
    // Drives the task on the fixture's own loop and hands back its result, so that test bodies can
    // be written as straight-line code.
    return runTask(io, std::move(task));
  }
};

// Nothing is written first, so each row shows what a getter answers on a new install. A new getter
// should get a row here, since its default is something callers depend on.
TEST(SharedPreferenceService, EveryKeyReadsItsDefaultWhenUnset) {
  Stores s;
  auto& p = s.service;
  // One row of the table. Each reader turns its result into text, so flags, numbers, optionals and
  // enums can all share one comparison.
  struct Case {
    const char* key;
    std::function<std::string()> read;
    const char* expected;
  };
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  // Uses a visible marker for nullopt, so a getter that returned an empty string where it should
  // return nothing would fail the row instead of passing.
  auto opt = [](const std::optional<std::string>& v) { return v ? *v : std::string("<absent>"); };
  auto n = [](std::int64_t v) { return std::to_string(v); };
  const Case cases[] = {
      {"__access_token__", [&] { return s.run(p.getAccessToken()); }, ""},
      {"__refresh_token__", [&] { return s.run(p.getRefreshToken()); }, ""},
      {"__guest_access_token__", [&] { return s.run(p.getGuestAccessToken()); }, ""},
      {"__guest_refresh_token__", [&] { return s.run(p.getGuestRefreshToken()); }, ""},
      {"__guest_session_id__", [&] { return opt(s.run(p.getGuestSessionId())); }, "<absent>"},
      {"__plannora_user_information__", [&] { return s.run(p.getUserInformation()); }, ""},
      {"__secure_storage_first_unlock_migrated__", [&] { return b(p.getSecureStorageFirstUnlockMigrated()); }, "false"},
      {"defaultLanguage", [&] { return p.getAppLanguage(); }, "en"},
      {"____local_time_zone_key___", [&] { return p.getLocalTimeZone(); }, ""},
      {"__pomodoro_them_mode__", [&] { return p.getTheme(); }, "light"},
      {"__app_tutorial__", [&] { return p.getAppTutorial(); }, ""},
      {"skip_version_code", [&] { return n(p.getSkipVersion()); }, "0"},
      {"__vexa_intro_seen__", [&] { return b(p.getVexaIntroSeen()); }, "false"},
      {"first_task_card_dismissed", [&] { return b(p.getFirstTaskCardDismissed()); }, "false"},
      {"__calendar_date_filter__", [&] { return p.getCalendarDateFilters(); }, ""},
      {"__colour_info_pill_dismissed__", [&] { return b(p.getColourInfoPillDismissed()); }, "false"},
      {"calendar_opens_count", [&] { return n(p.getCalendarOpensCount()); }, "0"},
      {"calendar_connected_row_shown_count", [&] { return n(p.getCalendarConnectedRowShownCount()); }, "0"},
      {"last_connected_calendar_provider_title", [&] { return p.getLastConnectedCalendarProviderTitle(); }, ""},
      {"timetable_scan_sheet_seen", [&] { return b(p.getTimetableScanSheetSeen()); }, "false"},
      {"__subject_icons__", [&] { return n(static_cast<std::int64_t>(p.getSubjectIcons().size())); }, "0"},
      {"__widget_settings__", [&] { return opt(p.getWidgetSettings()); }, "<absent>"},
      {"__pomodoro_settings__", [&] { return opt(p.getPomodoroSettingScreen()); }, "<absent>"},
      {"__pomodoro_session__", [&] { return opt(p.getPomodoroSession()); }, "<absent>"},
      {"__reminder_notification_sound__", [&] { return b(p.getReminderNotificationSound()); }, "true"},
      {"__reminder_notification_vibrate__", [&] { return b(p.getReminderNotificationVibrate()); }, "true"},
      {"__scan_onboarding_all_set_pending__", [&] { return b(p.consumeScanOnboardingAllSet().has_value()); }, "false"},
      {"__scan_reminder_prompt_seen__", [&] { return b(p.getScanReminderPromptSeen()); }, "false"},
      {"__pending_parent_invite__", [&] { return opt(p.getPendingParentInvite()); }, "<absent>"},
      {"__family_connect_intro_seen__", [&] { return b(p.isFamilyConnectIntroSeen()); }, "false"},
      {"__parent_join_code__", [&] { return opt(p.getParentJoinCode()); }, "<absent>"},
      {"__invite_tour_done__", [&] { return b(p.getInviteTourDone()); }, "false"},
      {"__schedule_tour_seen__", [&] { return b(p.getScheduleTourSeen()); }, "false"},
      {"__student_color_index_c1__", [&] { auto v = p.getStudentColorIndex("c1"); return v ? n(*v) : "<absent>"; }, "<absent>"},
      {"consent_privacy_screen_shown", [&] { return b(p.getConsentPrivacyScreenShown()); }, "false"},
      {"consent_gdpr_given", [&] { return b(p.getConsentGdprGiven()); }, "false"},
      {"consent_att_given", [&] { return b(p.getConsentAttGiven()); }, "false"},
      {"consent_gdpr_responded", [&] { return b(p.getConsentGdprResponded()); }, "false"},
      {"consent_att_responded", [&] { return b(p.getConsentAttResponded()); }, "false"},
      {"app_launch_count", [&] { return n(p.getAppLaunchCount()); }, "0"},
      {"has_added_first_task", [&] { return b(p.getHasAddedFirstTask()); }, "false"},
      {"rating_shown_count", [&] { return n(p.getRatingShownCount()); }, "0"},
      {"last_rating_request_date", [&] { return b(p.getLastRatingRequestDate().has_value()); }, "false"},
      {"rating_dismissed", [&] { return b(p.getRatingDismissed()); }, "false"},
      {"gleap_login_timestamp", [&] { return b(p.getGleapLoginTimestamp().has_value()); }, "false"},
      {"last_discovery_prompt_fired_at", [&] { return b(p.getLastDiscoveryPromptFiredAt().has_value()); }, "false"},
      {"___acquisition_attribution___", [&] { return opt(p.getAcquisitionAttribution()); }, "<absent>"},
      {"___acquisition_landing_reported___", [&] { return b(p.getAcquisitionLandingReported()); }, "false"},
      {"___install_referrer_checked___", [&] { return b(p.getInstallReferrerChecked()); }, "false"},
      {"____prefer___date___format___", [&] { return std::string(wireString(p.getUserPreferDateFormat())); }, "MMM d, y"},
      {"____prefer___time___format___", [&] { return std::string(identifierName(p.getUserPreferTimeFormat())); }, "jm"},
  };
  for (const Case& c : cases) {
    // The key is only a label for failure messages; it is not used to look anything up. Without
    // it, a failing row would show two short strings and not say which getter produced them.
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.read(), c.expected);
  }
}

// Writes through the service and reads through the store, and then the other way round, where
// values are planted that the service's own setters did not write.
TEST(SharedPreferenceService, EachOperationWritesItsKeyWithItsType) {
  Stores s;
  auto& p = s.service;
  p.setTheme("aura");
  p.setSkipVersion(42);
  p.setFirstTaskCardDismissed();
  p.incrementCalendarOpensCount();
  p.incrementCalendarOpensCount();
  p.setStudentColorIndex("c1", 3);
  p.setReminderNotificationSound(false);
  p.setRatingRequestDate(DateTime::utc(2025, 3, 10, 9));
  // Asking the store and not the service proves the key and the type. A getter and setter that
  // agreed on a wrong key would still pass a round trip through the service.
  EXPECT_EQ(s.prefs->getString(k::kTheme), "aura");
  EXPECT_EQ(s.prefs->getInt(k::kSkipVersion), 42);
  EXPECT_EQ(s.prefs->getBool(k::kFirstTaskCardDismissed), true);
  EXPECT_EQ(s.prefs->getInt(k::kCalendarOpensCount), 2);
  // Spelled out on purpose: the child id "c1" has to land between the prefix and the two closing
  // underscores.
  EXPECT_EQ(s.prefs->getInt("__student_color_index_c1__"), 3);
  EXPECT_EQ(s.prefs->getBool(k::kReminderNotificationSound), false);
  EXPECT_EQ(p.getLastRatingRequestDate(), DateTime::utc(2025, 3, 10, 9));

  (void)s.prefs->setString(k::kTheme, "no-such-theme");
  // The unknown name is still in the store at this point; only the reading replaces it with
  // "light".
  EXPECT_EQ(p.getTheme(), "light");
  (void)s.prefs->setString(k::kGleapLoginTimestamp, "not a time");
  EXPECT_EQ(p.getGleapLoginTimestamp(), std::nullopt);

  p.setScanOnboardingAllSet("manual", true);
  EXPECT_EQ(p.consumeScanOnboardingAllSet(), (ScanOnboardingAllSetResult{.remindersEnabled = true, .path = "manual"}));
  // The first call has removed the pending result, so the same question now finds nothing.
  EXPECT_EQ(p.consumeScanOnboardingAllSet(), std::nullopt);

  (void)s.prefs->setString(k::kSubjectIcons, R"({"s1":"book","s2":"atom"})");
  // Despite its name, this call removes: from s1 and s2, only s2 with "atom" is left.
  p.setSubjectIcon("s1");
  EXPECT_EQ(p.getSubjectIcons(), (std::map<std::string, std::string>{{"s2", "atom"}}));
  (void)s.prefs->setString(k::kSubjectIcons, R"({"s1":3})");
  // The value 3 is a number and not an icon name, so the entry is dropped and no error is thrown.
  EXPECT_TRUE(p.getSubjectIcons().empty());

  const DateTime first = p.getOrCreateFirstLaunchDate();
  // The first call returns the moment it created, later ones return what was read back from text.
  // Sending the first value through the same text form makes the comparison fair if the text holds
  // less detail than the original.
  EXPECT_EQ(p.getOrCreateFirstLaunchDate(), DateTime::tryParse(first.toIso8601String()));
}

// Guest and user tokens are separate entries, and getAccessToken() reports only the user's.
TEST(SharedPreferenceService, TheGuestTokenServesUntilAUserTokenIsSaved) {
  Stores s;
  s.run(s.service.setGuestAccessToken("guest"));
  // A guest token is stored by now, yet the answer is still empty: there is no fallback from one
  // entry to the other.
  EXPECT_EQ(s.run(s.service.getAccessToken()), "");
  s.run(s.service.setAccessToken("user"));
  EXPECT_EQ(s.run(s.service.getAccessToken()), "user");
}

// Fills both kept and removed entries, clears once, and compares the complete set of remaining
// keys, so an entry that wrongly survives is caught as surely as one that is wrongly lost.
TEST(SharedPreferenceService, ClearKeepsExactlyTheKeepList) {
  Stores s;
  auto& p = s.service;
  s.run(p.setAccessToken("a"));
  s.run(p.setRefreshToken("r"));
  s.run(p.setGuestSessionId("g"));
  (void)s.keychain->write("old", "x", KeychainAccessibility::WhenUnlocked);
  p.setUserPreferDateFormat("d MMM, y");
  // Puts one entry in the response cache, so that the size of 0 checked later shows a real removal
  // and not a cache that was empty all along.
  ASSERT_TRUE(s.responses->put("", "GET http://x/setting", {.status = 200, .body = "{}"}));
  p.setConsentPrivacyScreenShown(true);
  p.setConsentGdprGiven(true);
  p.setConsentAttResponded();
  p.setVexaIntroSeen(true);
  (void)s.prefs->setString(k::kSubjectIcons, R"({"s":"book"})");
  p.saveAcquisitionAttribution(R"({"source":"ad"})");
  p.setAcquisitionLandingReported(true);
  p.setInstallReferrerChecked(true);
  // From here on come entries that must disappear, apart from the student colour, which is planted
  // among them and must stay.
  p.setTheme("dark");
  p.incrementAppLaunchCount();
  p.setWidgetSettings("{}");
  p.setPomodoroSession("{}");
  p.setHasAddedFirstTask();
  (void)s.prefs->setInt("__student_color_index_s1__", 4);
  p.setParentJoinCode("{}");

  EXPECT_TRUE(s.run(p.clear()));

  EXPECT_TRUE(s.keychain->readAll()->empty());
  // Looks in the second accessibility class too, where the item "old" was written. Clearing only
  // the default class would leave it behind.
  EXPECT_TRUE(s.keychain->readAll(KeychainAccessibility::WhenUnlocked)->empty());
  EXPECT_EQ(p.getUserPreferDateFormat(), DateFormatEnum::mmmDy);
  EXPECT_EQ(s.responses->size(), 0u);
  // Thirteen keys. consent_att_given and consent_gdpr_responded were not set above but are
  // expected, because clear() writes all five consent answers back. The theme, launch count,
  // widget settings, timer session, first-task flag and join code are absent, as they have to be.
  const std::set<std::string> expected = {
      "first_run", "consent_privacy_screen_shown", "consent_att_given", "consent_gdpr_given",
      "consent_gdpr_responded", "consent_att_responded", "__onboarding_seen__", "__vexa_intro_seen__",
      "__subject_icons__", "___acquisition_attribution___", "___acquisition_landing_reported___",
      "___install_referrer_checked___", "__student_color_index_s1__"};
  EXPECT_EQ(s.prefs->getKeys(), expected);
  EXPECT_EQ(s.prefs->getInt("__student_color_index_s1__"), 4) << "a parent's colour for a student outlives sign-out";
  EXPECT_EQ(s.prefs->getBool(k::kFirstRun), false);
  EXPECT_EQ(s.prefs->getBool(k::kOnboardingSeen), true);
  EXPECT_TRUE(p.getConsentPrivacyScreenShown());
  EXPECT_TRUE(p.getConsentGdprGiven());
  // Was not set before the clear, so it is written back as false: its presence among the keys does
  // not mean consent was given.
  EXPECT_FALSE(p.getConsentAttGiven());
  EXPECT_TRUE(p.getConsentAttResponded());
  EXPECT_TRUE(p.getVexaIntroSeen());
  EXPECT_EQ(p.getSubjectIcons().size(), 1u);
  EXPECT_EQ(p.getAcquisitionAttribution(), R"({"source":"ad"})");
  EXPECT_TRUE(p.getAcquisitionLandingReported());
  EXPECT_TRUE(p.getInstallReferrerChecked());
  // With "dark" gone, the getter is back at its default, as on a new install.
  EXPECT_EQ(p.getTheme(), "light");
  EXPECT_EQ(p.getAppLaunchCount(), 0);
  EXPECT_EQ(s.run(p.getAccessToken()), "");
}

// The landing flag means something only beside an attribution, so on its own it must not be
// carried over.
TEST(SharedPreferenceService, ClearWithoutAttributionWritesNoLandingFlag) {
  Stores s;
  s.service.setAcquisitionLandingReported(true);
  s.run(s.service.clear());
  EXPECT_FALSE(s.prefs->containsKey(k::kAcquisitionLandingReported));
  EXPECT_FALSE(s.prefs->containsKey(k::kAcquisitionAttribution));
  // Entries that did not exist stay absent; clear() must not create an empty icon map. The consent
  // flags differ, as they are written in any case.
  EXPECT_FALSE(s.prefs->containsKey(k::kSubjectIcons));
}

// A second store opened on the same file plays the part of the background process.
TEST(SharedPreferenceService, ReloadShowsWhatAnotherContextWrote) {
  Stores s;
  auto other = std::move(*PreferencesStore::open(s.dir.dataDir().preferencesFile()));
  ASSERT_TRUE(other->setString(k::kPomodoroSession, R"({"running":true})"));
  // The other store has already written the session, but this service still answers from the copy
  // it loaded earlier. This is the reason reload() exists.
  EXPECT_EQ(s.service.getPomodoroSession(), std::nullopt);
  s.service.reload();
  EXPECT_EQ(s.service.getPomodoroSession(), R"({"running":true})");
}

// Confirms that the pattern is held by the mirror and not written to the preferences or the
// keychain.
TEST(SharedPreferenceService, TheDatePatternLivesOnlyInMemory) {
  Stores s;
  s.service.setUserPreferDateFormat("d MMM, y");
  EXPECT_EQ(s.service.getUserPreferDateFormat(), DateFormatEnum::dMMMy);
  // Imitates a restart: the same stored files, but a new mirror. Had the pattern been saved
  // anywhere on disk, this instance could find it.
  SharedPreferenceServiceImpl restarted(s.prefs, s.keychain, std::make_shared<AppCacheManager>(), s.responses);
  EXPECT_EQ(restarted.getUserPreferDateFormat(), DateFormatEnum::mmmDy);
}

}  // namespace
}  // namespace shared_preference_service_test
}  // namespace plannora
