/*
 * Separates what features may ask of local storage, an abstract interface, from one final class
 * that answers through four shared collaborators. A signature shows where its value lives:
 * keychain access and whole-store steps such as clear() come back as tasks that must be run, while
 * preferences and the in-memory mirror are reached by plain calls. Failures travel as exceptions,
 * so setters return nothing to check. Two calls named like reads also change what is stored,
 * consumeScanOnboardingAllSet() and getOrCreateFirstLaunchDate(), and neither is const. Because
 * preference getters answer from memory, reload() has to come first when another process may have
 * written.
 */
#pragma once
// ISharedPreferenceService / SharedPreferenceServiceImpl: the single owner of the app's local
// keys — session tokens and the cached user record in the keychain; settings, flags, counters
// and small JSON documents in the preferences; the user's date and time patterns in the
// in-memory mirror. Features never name a key; they call these operations (keys in
// storage_keys.h).
//
// Reads of preferences come from the store's in-memory copy; writes go to disk at once. Keychain
// operations are tasks and read the store every time, so tokens saved by the background
// process are seen by the next read. Store failures are thrown as StorageError (the
// repositories turn them into CacheFailure).
//
// clear() is the full local clear of sign-out, account deletion, data clearing and the forced
// logout: every keychain item, the mirror, the response cache and every preference go, except
// the keep-list (consent answers, the assistant intro flag, subject icons, the acquisition
// attribution with its landing flag, the install-referrer flag), and "first_run" = false,
// "__onboarding_seen__" = true are written.
//
// Lifetime: one per process (the background process builds its own over the same files).
// Threading: the loop.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "lib/model/enums/date_format_enum.h"
#include "lib/network/response_cache_store.h"
#include "lib/services/app_cache_manager.h"
#include "platform/core/date_time.h"
#include "platform/core/task.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"

namespace plannora {

// A failure of the keychain or the preferences store.
struct StorageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The value of a store call, or its failure thrown as StorageError.
template <class T>
T orThrow(StoreResult<T> result) {
  // Only the message text crosses into the exception; whatever else the store's error holds is
  // dropped here, so a handler can report the failure but not branch on its cause.
  if (!result) throw StorageError(result.error().message);
  // For StoreResult<void> there is nothing to return, and this branch is discarded at compile
  // time, which lets the same helper act as a pure check after a write. For other types the value
  // is moved out, so a long JSON text is not copied and move-only values work too.
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}

// The two values that setScanOnboardingAllSet() takes, handed back together by
// consumeScanOnboardingAllSet(). They travel as one object so that a reader gets both from the
// same call and cannot pick up one without the other.
struct ScanOnboardingAllSetResult {
  bool remindersEnabled = false;
  std::string path;
  // Memberwise equality. It also lets an optional of this type be compared directly with an
  // expected value or with std::nullopt.
  bool operator==(const ScanOnboardingAllSetResult&) const = default;
};

// The full set of storage operations. Every operation is pure virtual, so adding one means
// declaring it here, overriding it in each implementation, and deciding what it reads as when
// nothing is stored. That default is part of the contract: callers get "", 0, false, true or
// nullopt depending on the getter, not an error.
class ISharedPreferenceService {
 public:
  // Virtual so that an implementation deleted through an interface pointer runs its own destructor
  // and releases the stores it shares.
  virtual ~ISharedPreferenceService() = default;

  // Keychain
  virtual Task<std::string> getAccessToken() = 0;
  // Fills the signed-in user's slot, which is separate from the guest slot. Saving a guest token
  // does not change what getAccessToken() returns: with only "guest" saved as the guest token, it
  // still returns "". A caller that wants to fall back to the guest token has to ask for it. The
  // text is taken by value, so a pending task does not depend on the caller's string.
  virtual Task<void> setAccessToken(std::string token) = 0;
  virtual Task<std::string> getRefreshToken() = 0;
  virtual Task<void> setRefreshToken(std::string token) = 0;
  virtual Task<std::string> getGuestAccessToken() = 0;
  virtual Task<void> setGuestAccessToken(std::string token) = 0;
  virtual Task<void> clearGuestAccessToken() = 0;
  virtual Task<std::string> getGuestRefreshToken() = 0;
  virtual Task<void> setGuestRefreshToken(std::string token) = 0;
  virtual Task<void> clearGuestRefreshToken() = 0;
  // Unlike the tokens, which read as "" when unset, the session id is optional: nullopt means none
  // is stored. Code that handles both must use the test that fits each one.
  virtual Task<std::optional<std::string>> getGuestSessionId() = 0;
  virtual Task<void> setGuestSessionId(std::string id) = 0;
  virtual Task<void> clearGuestSessionId() = 0;
  // The cached UserModel as JSON text; "" when none.
  virtual Task<std::string> getUserInformation() = 0;
  // The JSON crosses this interface as plain text, so turning a user record into text and back is
  // the caller's job.
  virtual Task<void> setUserInformation(std::string userJson) = 0;

  // Whole-store operations
  virtual Task<bool> clear() = 0;
  // Accessibility is part of how a keychain item is stored and looked up: the keychain store is
  // read per accessibility class, so an item written under one class has to be looked for under
  // that class.
  virtual Task<void> migrateSecureStorageAccessibility() = 0;
  virtual Task<void> waitForProtectedDataAvailable() = 0;
  // Replaces the in-memory view of the preferences with what is on disk. Without it, a value
  // written by another process stays invisible to the getters below, however long ago it was
  // written.
  virtual void reload() = 0;

  // In-memory mirror
  virtual DateFormatEnum getUserPreferDateFormat() const = 0;
  // Takes a pattern as text, while the getter returns an enum: "d MMM, y" comes back as
  // DateFormatEnum::dMMMy. With nothing set the getter answers mmmDy, the pattern "MMM d, y". The
  // value does not outlive the mirror, so it must be set again after each start.
  virtual void setUserPreferDateFormat(std::string pattern) = 0;
  virtual TimeFormatEnum getUserPreferTimeFormat() const = 0;
  virtual void setUserPreferTimeFormat(std::string pattern) = 0;

  // Preferences (owner subsystem in brackets)
  virtual bool getSecureStorageFirstUnlockMigrated() const = 0;        // [2]
  // There is no setter beside it: through this interface the language can be read but not changed.
  virtual std::string getAppLanguage() const = 0;                      // [3] language code, "en" when unset
  virtual std::string getLocalTimeZone() const = 0;                    // [3]
  virtual void setLocalTimeZone(std::string zone) = 0;
  // The fallback is applied when reading, so text that reached the store by another route, such as
  // "no-such-theme", still gives "light". Callers can rely on getting a known theme.
  virtual std::string getTheme() const = 0;                            // [3] wire value, "light" for unknown
  virtual void setTheme(std::string themeWireValue) = 0;
  virtual std::string getAppTutorial() const = 0;                      // [3]
  virtual void setAppTutorial(std::string json) = 0;
  virtual std::int64_t getSkipVersion() const = 0;                     // [3]
  virtual void setSkipVersion(std::int64_t version) = 0;
  virtual bool getVexaIntroSeen() const = 0;                           // [3]
  virtual void setVexaIntroSeen(bool value) = 0;
  // This interface offers no matching getter. clear() leaves "__onboarding_seen__" true as well,
  // so signing out does not bring back the state of a first install.
  virtual void setOnboardingSeen() = 0;                                // [2]
  virtual bool getFirstTaskCardDismissed() const = 0;                  // [5]
  // Takes no value, like the other setters of this shape: the flag can only be raised through it,
  // and no operation here lowers it on its own. It reads false again after clear().
  virtual void setFirstTaskCardDismissed() = 0;
  virtual std::string getCalendarDateFilters() const = 0;              // [8]
  virtual void setCalendarDateFilters(std::string json) = 0;
  virtual bool getColourInfoPillDismissed() const = 0;                 // [8]
  virtual void setColourInfoPillDismissed() = 0;
  virtual std::int64_t getCalendarOpensCount() const = 0;              // [8]
  // An unset counter counts as 0, so two calls on a fresh store leave 2. There is no way to set a
  // chosen number; the count only moves up until clear().
  virtual void incrementCalendarOpensCount() = 0;
  virtual std::int64_t getCalendarConnectedRowShownCount() const = 0;  // [8]
  virtual void incrementCalendarConnectedRowShownCount() = 0;
  virtual std::string getLastConnectedCalendarProviderTitle() const = 0;  // [8]
  virtual void setLastConnectedCalendarProviderTitle(std::string title) = 0;
  virtual bool getTimetableScanSheetSeen() const = 0;                  // [8]
  virtual void setTimetableScanSheetSeen() = 0;
  // Maps a subject id to its icon, decoded from one JSON object. Icon values must be strings: a
  // stored {"s1":3} gives an empty map instead of an error. The map is returned by value, so
  // editing it changes nothing in the store.
  virtual std::map<std::string, std::string> getSubjectIcons() const = 0;  // [9]
  // Removes the subject's entry from the icon map (nothing for an empty id).
  virtual void setSubjectIcon(std::string subjectId) = 0;
  // An optional here keeps "never saved" apart from saved text. The getters that return a plain
  // string, such as getAppTutorial(), cannot make that distinction and give "" when unset.
  virtual std::optional<std::string> getWidgetSettings() const = 0;    // [10]
  virtual void setWidgetSettings(std::string json) = 0;
  virtual std::optional<std::string> getPomodoroSettingScreen() const = 0;  // [10]
  virtual void setPomodoroSettingScreen(std::string json) = 0;
  // Another process can write this entry, so the answer may be out of date until reload() is
  // called.
  virtual std::optional<std::string> getPomodoroSession() const = 0;   // [10]
  virtual void setPomodoroSession(std::string json) = 0;
  virtual void clearPomodoroSession() = 0;
  virtual bool getReminderNotificationSound() const = 0;               // [10] true when unset
  virtual void setReminderNotificationSound(bool value) = 0;
  virtual bool getReminderNotificationVibrate() const = 0;             // [10] true when unset
  virtual void setReminderNotificationVibrate(bool value) = 0;
  // Leaves a one-time message for a later screen. It stays pending until
  // consumeScanOnboardingAllSet() picks it up.
  virtual void setScanOnboardingAllSet(std::string path, bool remindersEnabled) = 0;  // [14]
  // Reads the pending result and removes it in the same call, so a second call returns nullopt.
  // Call it only where the result will be used at once, since it cannot be read again.
  virtual std::optional<ScanOnboardingAllSetResult> consumeScanOnboardingAllSet() = 0;
  virtual bool getScanReminderPromptSeen() const = 0;                  // [14]
  virtual void setScanReminderPromptSeen() = 0;
  virtual std::optional<std::string> getPendingParentInvite() const = 0;  // [16]
  virtual void setPendingParentInvite(std::string json) = 0;
  virtual void clearPendingParentInvite() = 0;
  virtual bool isFamilyConnectIntroSeen() const = 0;                   // [16]
  virtual void setFamilyConnectIntroSeen() = 0;
  virtual std::optional<std::string> getParentJoinCode() const = 0;    // [17]
  virtual void setParentJoinCode(std::string json) = 0;
  virtual bool getInviteTourDone() const = 0;                          // [17]
  virtual void setInviteTourDone() = 0;
  virtual bool getScheduleTourSeen() const = 0;                        // [18]
  virtual void setScheduleTourSeen() = 0;
  // Each child has an entry of its own, with the id placed inside the key: "c1" is stored under
  // "__student_color_index_c1__". nullopt means no colour was chosen, which differs from the valid
  // index 0.
  virtual std::optional<std::int64_t> getStudentColorIndex(std::string childId) const = 0;  // [17, 18]
  // These entries survive clear() with their numbers unchanged, so a student keeps the same colour
  // after the parent signs out and in again.
  virtual void setStudentColorIndex(std::string childId, std::int64_t index) = 0;
  virtual bool getConsentPrivacyScreenShown() const = 0;               // [20]
  virtual void setConsentPrivacyScreenShown(bool value) = 0;
  virtual bool getConsentGdprGiven() const = 0;
  virtual void setConsentGdprGiven(bool value) = 0;
  virtual bool getConsentAttGiven() const = 0;
  virtual void setConsentAttGiven(bool value) = 0;
  // Records that the question was answered, separately from the answer. getConsentGdprGiven()
  // alone returns false both for a refusal and for a question not yet asked; the two flags
  // together tell them apart. The ATT pair below works the same way.
  virtual bool getConsentGdprResponded() const = 0;
  virtual void setConsentGdprResponded() = 0;
  virtual bool getConsentAttResponded() const = 0;
  virtual void setConsentAttResponded() = 0;
  virtual std::int64_t getAppLaunchCount() const = 0;
  virtual void incrementAppLaunchCount() = 0;
  virtual bool getHasAddedFirstTask() const = 0;
  virtual void setHasAddedFirstTask() = 0;
  virtual std::int64_t getRatingShownCount() const = 0;
  virtual void incrementRatingShownCount() = 0;
  virtual std::optional<DateTime> getLastRatingRequestDate() const = 0;
  virtual void setRatingRequestDate(const DateTime& time) = 0;
  virtual bool getRatingDismissed() const = 0;
  virtual void setRatingDismissed() = 0;
  virtual void clearRatingData() = 0;
  // nullopt covers two cases: no timestamp stored, and stored text that does not parse as a time,
  // for example "not a time". Callers treat both as no known login and need no error path for
  // damaged text.
  virtual std::optional<DateTime> getGleapLoginTimestamp() const = 0;
  virtual void setGleapLoginTimestamp(const DateTime& time) = 0;
  virtual void clearGleapLoginTimestamp() = 0;
  virtual std::optional<DateTime> getLastDiscoveryPromptFiredAt() const = 0;
  virtual void setLastDiscoveryPromptFiredAt(const DateTime& time) = 0;
  // The first call fixes the date and stores it; later calls return the stored one. It is
  // therefore not a harmless query: calling it early decides what counts as the first launch.
  virtual DateTime getOrCreateFirstLaunchDate() = 0;
  virtual std::optional<std::string> getAcquisitionAttribution() const = 0;
  virtual void saveAcquisitionAttribution(std::string json) = 0;
  // Tied to the attribution record: clear() carries this flag over only when an attribution is
  // stored. With the flag true but no attribution, neither key is there afterwards.
  virtual bool getAcquisitionLandingReported() const = 0;
  virtual void setAcquisitionLandingReported(bool value) = 0;
  virtual bool getInstallReferrerChecked() const = 0;
  virtual void setInstallReferrerChecked(bool value) = 0;
};

// The concrete service, which holds nothing but its four collaborators. Two instances built over
// the same preferences and keychain see the same stored values, yet they share date and time
// patterns only if they are also given the same IAppCacheManager.
class SharedPreferenceServiceImpl final : public ISharedPreferenceService {
 public:
  // responseCache may be null (a background context has no response cache).
  SharedPreferenceServiceImpl(std::shared_ptr<PreferencesStore> preferences,
                              std::shared_ptr<KeychainStore> keychain,
                              std::shared_ptr<IAppCacheManager> appCache,
                              std::shared_ptr<ResponseCacheStore> responseCache);

  Task<std::string> getAccessToken() override;
  Task<void> setAccessToken(std::string token) override;
  Task<std::string> getRefreshToken() override;
  Task<void> setRefreshToken(std::string token) override;
  Task<std::string> getGuestAccessToken() override;
  Task<void> setGuestAccessToken(std::string token) override;
  Task<void> clearGuestAccessToken() override;
  Task<std::string> getGuestRefreshToken() override;
  Task<void> setGuestRefreshToken(std::string token) override;
  Task<void> clearGuestRefreshToken() override;
  Task<std::optional<std::string>> getGuestSessionId() override;
  Task<void> setGuestSessionId(std::string id) override;
  Task<void> clearGuestSessionId() override;
  Task<std::string> getUserInformation() override;
  Task<void> setUserInformation(std::string userJson) override;

  // Wipes and then leaves a known state, not an empty store. The five consent flags are present
  // afterwards even if they were never set, unset ones as false. Subject icons and attribution
  // appear only if they were stored before. The per-student colour entries survive as well. A new
  // key is lost on sign-out unless it is added to what this method keeps.
  Task<bool> clear() override;
  Task<void> migrateSecureStorageAccessibility() override;
  Task<void> waitForProtectedDataAvailable() override;
  void reload() override;

  DateFormatEnum getUserPreferDateFormat() const override;
  void setUserPreferDateFormat(std::string pattern) override;
  TimeFormatEnum getUserPreferTimeFormat() const override;
  void setUserPreferTimeFormat(std::string pattern) override;

  bool getSecureStorageFirstUnlockMigrated() const override;
  std::string getAppLanguage() const override;
  std::string getLocalTimeZone() const override;
  void setLocalTimeZone(std::string zone) override;
  std::string getTheme() const override;
  void setTheme(std::string themeWireValue) override;
  std::string getAppTutorial() const override;
  void setAppTutorial(std::string json) override;
  std::int64_t getSkipVersion() const override;
  void setSkipVersion(std::int64_t version) override;
  bool getVexaIntroSeen() const override;
  void setVexaIntroSeen(bool value) override;
  void setOnboardingSeen() override;
  bool getFirstTaskCardDismissed() const override;
  void setFirstTaskCardDismissed() override;
  std::string getCalendarDateFilters() const override;
  void setCalendarDateFilters(std::string json) override;
  bool getColourInfoPillDismissed() const override;
  void setColourInfoPillDismissed() override;
  std::int64_t getCalendarOpensCount() const override;
  void incrementCalendarOpensCount() override;
  std::int64_t getCalendarConnectedRowShownCount() const override;
  void incrementCalendarConnectedRowShownCount() override;
  std::string getLastConnectedCalendarProviderTitle() const override;
  void setLastConnectedCalendarProviderTitle(std::string title) override;
  bool getTimetableScanSheetSeen() const override;
  void setTimetableScanSheetSeen() override;
  std::map<std::string, std::string> getSubjectIcons() const override;
  void setSubjectIcon(std::string subjectId) override;
  std::optional<std::string> getWidgetSettings() const override;
  void setWidgetSettings(std::string json) override;
  std::optional<std::string> getPomodoroSettingScreen() const override;
  void setPomodoroSettingScreen(std::string json) override;
  std::optional<std::string> getPomodoroSession() const override;
  void setPomodoroSession(std::string json) override;
  void clearPomodoroSession() override;
  bool getReminderNotificationSound() const override;
  void setReminderNotificationSound(bool value) override;
  bool getReminderNotificationVibrate() const override;
  void setReminderNotificationVibrate(bool value) override;
  void setScanOnboardingAllSet(std::string path, bool remindersEnabled) override;
  std::optional<ScanOnboardingAllSetResult> consumeScanOnboardingAllSet() override;
  bool getScanReminderPromptSeen() const override;
  void setScanReminderPromptSeen() override;
  std::optional<std::string> getPendingParentInvite() const override;
  void setPendingParentInvite(std::string json) override;
  void clearPendingParentInvite() override;
  bool isFamilyConnectIntroSeen() const override;
  void setFamilyConnectIntroSeen() override;
  std::optional<std::string> getParentJoinCode() const override;
  void setParentJoinCode(std::string json) override;
  bool getInviteTourDone() const override;
  void setInviteTourDone() override;
  bool getScheduleTourSeen() const override;
  void setScheduleTourSeen() override;
  std::optional<std::int64_t> getStudentColorIndex(std::string childId) const override;
  void setStudentColorIndex(std::string childId, std::int64_t index) override;
  bool getConsentPrivacyScreenShown() const override;
  void setConsentPrivacyScreenShown(bool value) override;
  bool getConsentGdprGiven() const override;
  void setConsentGdprGiven(bool value) override;
  bool getConsentAttGiven() const override;
  void setConsentAttGiven(bool value) override;
  bool getConsentGdprResponded() const override;
  void setConsentGdprResponded() override;
  bool getConsentAttResponded() const override;
  void setConsentAttResponded() override;
  std::int64_t getAppLaunchCount() const override;
  void incrementAppLaunchCount() override;
  bool getHasAddedFirstTask() const override;
  void setHasAddedFirstTask() override;
  std::int64_t getRatingShownCount() const override;
  void incrementRatingShownCount() override;
  std::optional<DateTime> getLastRatingRequestDate() const override;
  void setRatingRequestDate(const DateTime& time) override;
  bool getRatingDismissed() const override;
  void setRatingDismissed() override;
  void clearRatingData() override;
  std::optional<DateTime> getGleapLoginTimestamp() const override;
  void setGleapLoginTimestamp(const DateTime& time) override;
  void clearGleapLoginTimestamp() override;
  std::optional<DateTime> getLastDiscoveryPromptFiredAt() const override;
  void setLastDiscoveryPromptFiredAt(const DateTime& time) override;
  DateTime getOrCreateFirstLaunchDate() override;
  std::optional<std::string> getAcquisitionAttribution() const override;
  void saveAcquisitionAttribution(std::string json) override;
  bool getAcquisitionLandingReported() const override;
  void setAcquisitionLandingReported(bool value) override;
  bool getInstallReferrerChecked() const override;
  void setInstallReferrerChecked(bool value) override;

 private:
  // Returns a plain string, not a task, so the keychain access is finished when it returns. The
  // fallback stands in for an item that does not exist; its default is the empty text that callers
  // see for a missing token.
  std::string readSecure(std::string_view key, std::string fallback = {});
  void writeSecure(std::string_view key, std::string_view value);
  void removeSecure(std::string_view key);
  // The fallback is what an unset key reads as. Most flags start as false; the reminder sound and
  // vibration flags must read true until the user turns them off, so they need the other value.
  bool flag(std::string_view key, bool fallback = false) const;
  std::int64_t counter(std::string_view key) const;
  void increment(std::string_view key);
  // This and the put helpers below return nothing, so a failed write can reach the caller only as
  // an exception.
  void putBool(std::string_view key, bool value);
  void putString(std::string_view key, std::string_view value);
  void putInt(std::string_view key, std::int64_t value);
  void removeKey(std::string_view key);
  // Turns stored text into a time and gives nullopt if that is not possible, so the public getters
  // for times share one rule.
  std::optional<DateTime> readTime(std::string_view key) const;

  // The stores are shared, not owned alone: others may hold the same objects, and they stay alive
  // as long as this service does.
  std::shared_ptr<PreferencesStore> preferences_;
  std::shared_ptr<KeychainStore> keychain_;
  std::shared_ptr<IAppCacheManager> appCache_;
  // The one collaborator that may be null, so each use has to check it first.
  std::shared_ptr<ResponseCacheStore> responseCache_;
};

}  // namespace plannora
