/*
 * Keeps the app's local settings, counters, one-time flags and credentials behind typed getters
 * and setters. Tokens, user information and the pending invitation go to the keychain, the chosen
 * date and time patterns to an in-memory cache, and the other values to the preferences store. The
 * accessors lean on a few small helpers that fill in a default for an absent key and turn a failed
 * write or keychain read into an exception. Structured values pass through as JSON text that the
 * caller reads, except the subject icons, which are parsed and written here. The response cache is
 * only held here; the full clear empties it.
 */
#include "lib/services/shared_preference_service.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "lib/model/rules/date_formatter_util.h"
#include "lib/services/storage_keys.h"

namespace plannora {

namespace k = storage_keys;

namespace {


// The theme values getTheme() accepts. A new theme must be added here too, or its stored value
// reads back as "light".
constexpr std::string_view kThemes[] = {"light", "dark", "splash", "aura", "fire", "wave"};

}  // namespace

// Ownership of the stores is shared with the caller. `responseCache` may be null, which clear()
// checks for; the other three are used without a check and must be set.
SharedPreferenceServiceImpl::SharedPreferenceServiceImpl(std::shared_ptr<PreferencesStore> preferences,
                                                         std::shared_ptr<KeychainStore> keychain,
                                                         std::shared_ptr<IAppCacheManager> appCache,
                                                         std::shared_ptr<ResponseCacheStore> responseCache)
    : preferences_(std::move(preferences)),
      keychain_(std::move(keychain)),
      appCache_(std::move(appCache)),
      responseCache_(std::move(responseCache)) {}

// ---- helpers

std::string SharedPreferenceServiceImpl::readSecure(std::string_view key, std::string fallback) {
  // Two cases are kept apart: a read that fails throws, while a key that was never stored gives
  // the fallback. A keychain error is therefore not mistaken for a missing token.
  return orThrow(keychain_->read(key)).value_or(std::move(fallback));
}
// A failed write throws, so a caller that gets past it knows the value was stored.
// ParentConnectInviteParams::saveAsPending depends on that to log a lost invitation.
void SharedPreferenceServiceImpl::writeSecure(std::string_view key, std::string_view value) {
  orThrow(keychain_->write(key, value));
}
void SharedPreferenceServiceImpl::removeSecure(std::string_view key) { orThrow(keychain_->remove(key)); }
// The fallback applies only when the key is absent; a stored false is returned as false even where
// the fallback is true.
bool SharedPreferenceServiceImpl::flag(std::string_view key, bool fallback) const {
  return preferences_->getBool(key).value_or(fallback);
}
// A counter that was never written reads as 0, so its first increment stores 1.
std::int64_t SharedPreferenceServiceImpl::counter(std::string_view key) const {
  return preferences_->getInt(key).value_or(0);
}
// A read followed by a write, with no lock between them: two increments running at once could both
// store the same number. Calls have to stay on the service's one thread.
void SharedPreferenceServiceImpl::increment(std::string_view key) { putInt(key, counter(key) + 1); }
// Like the other put helpers, throws when the store refuses the write, so the setters built on it
// need no check of their own.
void SharedPreferenceServiceImpl::putBool(std::string_view key, bool value) {
  orThrow(preferences_->setBool(key, value));
}
void SharedPreferenceServiceImpl::putString(std::string_view key, std::string_view value) {
  orThrow(preferences_->setString(key, value));
}
void SharedPreferenceServiceImpl::putInt(std::string_view key, std::int64_t value) {
  orThrow(preferences_->setInt(key, value));
}
void SharedPreferenceServiceImpl::removeKey(std::string_view key) { orThrow(preferences_->remove(key)); }
// Absent text and text that is not a date both give none, so callers see one "no time known" case.
std::optional<DateTime> SharedPreferenceServiceImpl::readTime(std::string_view key) const {
  auto text = preferences_->getString(key);
  if (!text) return std::nullopt;
  return DateTime::tryParse(*text);
}

// ---- keychain

Task<std::string> SharedPreferenceServiceImpl::getAccessToken() { co_return readSecure(k::kAccessToken); }
// Nothing here suspends; the co_return is what makes the body a coroutine, as its Task return type
// needs. The other keychain setters and clears follow the same pattern.
Task<void> SharedPreferenceServiceImpl::setAccessToken(std::string token) {
  writeSecure(k::kAccessToken, token);
  co_return;
}
Task<std::string> SharedPreferenceServiceImpl::getRefreshToken() { co_return readSecure(k::kRefreshToken); }
Task<void> SharedPreferenceServiceImpl::setRefreshToken(std::string token) {
  writeSecure(k::kRefreshToken, token);
  co_return;
}
// Guest tokens have keys of their own, so storing or clearing them leaves a signed-in user's
// tokens alone.
Task<std::string> SharedPreferenceServiceImpl::getGuestAccessToken() { co_return readSecure(k::kGuestAccessToken); }
Task<void> SharedPreferenceServiceImpl::setGuestAccessToken(std::string token) {
  writeSecure(k::kGuestAccessToken, token);
  co_return;
}
// Removes the entry instead of storing an empty text, so the next read gets the fallback of
// readSecure().
Task<void> SharedPreferenceServiceImpl::clearGuestAccessToken() {
  removeSecure(k::kGuestAccessToken);
  co_return;
}
Task<std::string> SharedPreferenceServiceImpl::getGuestRefreshToken() {
  co_return readSecure(k::kGuestRefreshToken);
}
Task<void> SharedPreferenceServiceImpl::setGuestRefreshToken(std::string token) {
  writeSecure(k::kGuestRefreshToken, token);
  co_return;
}
Task<void> SharedPreferenceServiceImpl::clearGuestRefreshToken() {
  removeSecure(k::kGuestRefreshToken);
  co_return;
}
// Unlike the token getters, this keeps "never stored" visible as none instead of replacing it with
// a fallback text.
Task<std::optional<std::string>> SharedPreferenceServiceImpl::getGuestSessionId() {
  co_return orThrow(keychain_->read(k::kGuestSessionId));
}
Task<void> SharedPreferenceServiceImpl::setGuestSessionId(std::string id) {
  writeSecure(k::kGuestSessionId, id);
  co_return;
}
Task<void> SharedPreferenceServiceImpl::clearGuestSessionId() {
  removeSecure(k::kGuestSessionId);
  co_return;
}
Task<std::string> SharedPreferenceServiceImpl::getUserInformation() { co_return readSecure(k::kUserInformation); }
// The user's JSON is kept as given, without parsing, in the keychain beside the tokens. clear()
// removes it with them.
Task<void> SharedPreferenceServiceImpl::setUserInformation(std::string userJson) {
  writeSecure(k::kUserInformation, userJson);
  co_return;
}

Task<void> SharedPreferenceServiceImpl::waitForProtectedDataAvailable() {
  // The keychain subscribes before it checks, so an unlock between the two is not missed.
  co_await keychain_->waitForProtectedDataAvailable();
}

// Throws when the store cannot be read again, the same way a failed write does.
void SharedPreferenceServiceImpl::reload() { orThrow(preferences_->reload()); }

// ---- in-memory mirror

DateFormatEnum SharedPreferenceServiceImpl::getUserPreferDateFormat() const {
  // Read from the in-memory cache alone. Until a pattern is set, and again after clear() has
  // emptied that cache, the default format applies.
  auto pattern = appCache_->getString(k::kPreferDateFormat);
  return pattern ? getStringToDateFormatEnum(*pattern) : DateFormatEnum::mmmDy;
}
void SharedPreferenceServiceImpl::setUserPreferDateFormat(std::string pattern) {
  // Compared before the store, because the next line moves `pattern` away. With no earlier pattern
  // the comparison is unequal, so the first set counts as a change.
  const bool changed = appCache_->getString(k::kPreferDateFormat) != pattern;
  appCache_->setString(k::kPreferDateFormat, std::move(pattern));
  // Called after the new pattern is in the cache, so a formatter that reads it again gets the new
  // one. Setting the same pattern twice gives no second notice.
  if (changed) DateFormatterUtil::patternsChanged();
}
TimeFormatEnum SharedPreferenceServiceImpl::getUserPreferTimeFormat() const {
  // Same rule as the date format: with no pattern in the cache, the built-in default is used.
  auto pattern = appCache_->getString(k::kPreferTimeFormat);
  return pattern ? getStringToTimeFormatEnum(*pattern) : TimeFormatEnum::jm;
}
void SharedPreferenceServiceImpl::setUserPreferTimeFormat(std::string pattern) {
  // Must stay ahead of the move below, as in the date setter.
  const bool changed = appCache_->getString(k::kPreferTimeFormat) != pattern;
  appCache_->setString(k::kPreferTimeFormat, std::move(pattern));
  if (changed) DateFormatterUtil::patternsChanged();
}

// ---- preferences

bool SharedPreferenceServiceImpl::getSecureStorageFirstUnlockMigrated() const { return flag(k::kFirstUnlockMigrated); }
std::string SharedPreferenceServiceImpl::getAppLanguage() const {
  auto code = preferences_->getString(k::kDefaultLanguage);
  // An empty stored code counts as absent, so callers get a usable language code either way.
  return code && !code->empty() ? *code : "en";
}
std::string SharedPreferenceServiceImpl::getLocalTimeZone() const {
  // Empty means that no zone has been stored.
  return preferences_->getString(k::kLocalTimeZone).value_or("");
}
void SharedPreferenceServiceImpl::setLocalTimeZone(std::string zone) { putString(k::kLocalTimeZone, zone); }
std::string SharedPreferenceServiceImpl::getTheme() const {
  const std::string stored = preferences_->getString(k::kTheme).value_or("light");
  // The stored text is checked on reading, not on writing. A stored "sepia" is on no list, so the
  // caller gets "light" while the stored text stays as it was.
  for (std::string_view theme : kThemes) {
    if (theme == stored) return stored;
  }
  return "light";
}
// Takes any text; one that is not in `kThemes` is stored but not returned by getTheme().
void SharedPreferenceServiceImpl::setTheme(std::string themeWireValue) { putString(k::kTheme, themeWireValue); }
std::string SharedPreferenceServiceImpl::getAppTutorial() const {
  // JSON text handed back unparsed, or empty when there is none, so callers must expect an empty
  // text before parsing.
  return preferences_->getString(k::kAppTutorial).value_or("");
}
void SharedPreferenceServiceImpl::setAppTutorial(std::string json) { putString(k::kAppTutorial, json); }
std::int64_t SharedPreferenceServiceImpl::getSkipVersion() const { return counter(k::kSkipVersion); }
void SharedPreferenceServiceImpl::setSkipVersion(std::int64_t version) { putInt(k::kSkipVersion, version); }
bool SharedPreferenceServiceImpl::getVexaIntroSeen() const { return flag(k::kVexaIntroSeen); }
void SharedPreferenceServiceImpl::setVexaIntroSeen(bool value) { putBool(k::kVexaIntroSeen, value); }
// clear() writes this flag as true as well, so onboarding does not return after a full clear.
void SharedPreferenceServiceImpl::setOnboardingSeen() { putBool(k::kOnboardingSeen, true); }
bool SharedPreferenceServiceImpl::getFirstTaskCardDismissed() const { return flag(k::kFirstTaskCardDismissed); }
// Not among the values clear() carries over: a full clear forgets the dismissal.
void SharedPreferenceServiceImpl::setFirstTaskCardDismissed() { putBool(k::kFirstTaskCardDismissed, true); }
std::string SharedPreferenceServiceImpl::getCalendarDateFilters() const {
  return preferences_->getString(k::kCalendarDateFilter).value_or("");
}
void SharedPreferenceServiceImpl::setCalendarDateFilters(std::string json) { putString(k::kCalendarDateFilter, json); }
bool SharedPreferenceServiceImpl::getColourInfoPillDismissed() const { return flag(k::kColourInfoPillDismissed); }
void SharedPreferenceServiceImpl::setColourInfoPillDismissed() { putBool(k::kColourInfoPillDismissed, true); }
std::int64_t SharedPreferenceServiceImpl::getCalendarOpensCount() const { return counter(k::kCalendarOpensCount); }
// The count is not carried over by clear(), so it starts from 0 again after one.
void SharedPreferenceServiceImpl::incrementCalendarOpensCount() { increment(k::kCalendarOpensCount); }
std::int64_t SharedPreferenceServiceImpl::getCalendarConnectedRowShownCount() const {
  return counter(k::kCalendarConnectedRowShownCount);
}
void SharedPreferenceServiceImpl::incrementCalendarConnectedRowShownCount() {
  increment(k::kCalendarConnectedRowShownCount);
}
std::string SharedPreferenceServiceImpl::getLastConnectedCalendarProviderTitle() const {
  return preferences_->getString(k::kLastConnectedCalendarProviderTitle).value_or("");
}
void SharedPreferenceServiceImpl::setLastConnectedCalendarProviderTitle(std::string title) {
  putString(k::kLastConnectedCalendarProviderTitle, title);
}
bool SharedPreferenceServiceImpl::getTimetableScanSheetSeen() const { return flag(k::kTimetableScanSheetSeen); }
void SharedPreferenceServiceImpl::setTimetableScanSheetSeen() { putBool(k::kTimetableScanSheetSeen, true); }

// Reads a JSON object of subject id to icon. It is all or nothing: a missing, unreadable or
// non-object text gives an empty map, and so does one bad entry.
std::map<std::string, std::string> SharedPreferenceServiceImpl::getSubjectIcons() const {
  std::map<std::string, std::string> icons;
  auto text = preferences_->getString(k::kSubjectIcons);
  if (!text || text->empty()) return icons;
  boost::system::error_code ec;
  auto value = boost::json::parse(*text, ec);
  if (ec || !value.is_object()) return {};
  for (const auto& [key, icon] : value.as_object()) {
    // Drops the icons gathered so far too: {"12":"book","15":3} gives an empty map, not just the
    // entry for "12".
    if (!icon.is_string()) return {};
    icons.emplace(std::string(key), std::string(icon.as_string()));
  }
  return icons;
}
// Removes this subject's entry from the stored icons and writes the others back; no icon is passed
// in. An empty id changes nothing.
void SharedPreferenceServiceImpl::setSubjectIcon(std::string subjectId) {
  if (subjectId.empty()) return;
  // The whole map is read, changed and rewritten. If the stored text could not be read, the map
  // starts empty and "{}" replaces that text.
  auto icons = getSubjectIcons();
  icons.erase(subjectId);
  boost::json::object object;
  for (const auto& [key, icon] : icons) object[key] = icon;
  putString(k::kSubjectIcons, boost::json::serialize(object));
}

// None means never saved, which callers can tell apart from a saved but empty text.
std::optional<std::string> SharedPreferenceServiceImpl::getWidgetSettings() const {
  return preferences_->getString(k::kWidgetSettings);
}
void SharedPreferenceServiceImpl::setWidgetSettings(std::string json) { putString(k::kWidgetSettings, json); }
std::optional<std::string> SharedPreferenceServiceImpl::getPomodoroSettingScreen() const {
  return preferences_->getString(k::kPomodoroSettings);
}
void SharedPreferenceServiceImpl::setPomodoroSettingScreen(std::string json) { putString(k::kPomodoroSettings, json); }
std::optional<std::string> SharedPreferenceServiceImpl::getPomodoroSession() const {
  return preferences_->getString(k::kPomodoroSession);
}
void SharedPreferenceServiceImpl::setPomodoroSession(std::string json) { putString(k::kPomodoroSession, json); }
// Removes the key, so getPomodoroSession() goes back to none instead of an empty text.
void SharedPreferenceServiceImpl::clearPomodoroSession() { removeKey(k::kPomodoroSession); }
bool SharedPreferenceServiceImpl::getReminderNotificationSound() const {
  // On until switched off: the fallback is true, so an install with nothing stored has sound. The
  // vibrate setting works the same way.
  return flag(k::kReminderNotificationSound, true);
}
void SharedPreferenceServiceImpl::setReminderNotificationSound(bool value) {
  putBool(k::kReminderNotificationSound, value);
}
bool SharedPreferenceServiceImpl::getReminderNotificationVibrate() const {
  return flag(k::kReminderNotificationVibrate, true);
}
void SharedPreferenceServiceImpl::setReminderNotificationVibrate(bool value) {
  putBool(k::kReminderNotificationVibrate, value);
}
// Holds one result at a time. A second call before it is consumed replaces the first.
void SharedPreferenceServiceImpl::setScanOnboardingAllSet(std::string path, bool remindersEnabled) {
  putBool(k::kScanOnboardingAllSetPending, true);
  putBool(k::kScanOnboardingRemindersEnabled, remindersEnabled);
  putString(k::kScanOnboardingPath, path);
}
// Hands the stored result out once. After setScanOnboardingAllSet("photo", true), the first call
// gives reminders on with path "photo" and the next gives none.
std::optional<ScanOnboardingAllSetResult> SharedPreferenceServiceImpl::consumeScanOnboardingAllSet() {
  if (!flag(k::kScanOnboardingAllSetPending)) return std::nullopt;
  // Only the pending flag is reset. The path and the reminder choice stay stored, but are not
  // handed out again until a new result sets the flag.
  putBool(k::kScanOnboardingAllSetPending, false);
  return ScanOnboardingAllSetResult{.remindersEnabled = flag(k::kScanOnboardingRemindersEnabled),
                                    .path = preferences_->getString(k::kScanOnboardingPath).value_or("scan")};
}
bool SharedPreferenceServiceImpl::getScanReminderPromptSeen() const { return flag(k::kScanReminderPromptSeen); }
void SharedPreferenceServiceImpl::setScanReminderPromptSeen() { putBool(k::kScanReminderPromptSeen, true); }
// A pending invitation names a join code or an invitation token, which connect whoever holds
// them: a credential, so it lives in the keychain with the session tokens.
std::optional<std::string> SharedPreferenceServiceImpl::getPendingParentInvite() const {
  // Throws on a failed read and gives none when nothing is stored.
  // ParentConnectInviteParams::takePending catches the throw and treats both as no invitation.
  return orThrow(keychain_->read(k::kPendingParentInvite));
}
// There is a single key, so a later invitation replaces one still waiting.
void SharedPreferenceServiceImpl::setPendingParentInvite(std::string json) { writeSecure(k::kPendingParentInvite, json); }
void SharedPreferenceServiceImpl::clearPendingParentInvite() { removeSecure(k::kPendingParentInvite); }
bool SharedPreferenceServiceImpl::isFamilyConnectIntroSeen() const { return flag(k::kFamilyConnectIntroSeen); }
void SharedPreferenceServiceImpl::setFamilyConnectIntroSeen() { putBool(k::kFamilyConnectIntroSeen, true); }
std::optional<std::string> SharedPreferenceServiceImpl::getParentJoinCode() const {
  return preferences_->getString(k::kParentJoinCode);
}
void SharedPreferenceServiceImpl::setParentJoinCode(std::string json) { putString(k::kParentJoinCode, json); }
bool SharedPreferenceServiceImpl::getInviteTourDone() const { return flag(k::kInviteTourDone); }
void SharedPreferenceServiceImpl::setInviteTourDone() { putBool(k::kInviteTourDone, true); }
bool SharedPreferenceServiceImpl::getScheduleTourSeen() const { return flag(k::kScheduleTourSeen); }
void SharedPreferenceServiceImpl::setScheduleTourSeen() { putBool(k::kScheduleTourSeen, true); }
std::optional<std::int64_t> SharedPreferenceServiceImpl::getStudentColorIndex(std::string childId) const {
  // The key is the prefix, the child's id and a closing "__", so id "42" ends in "42__". None
  // means no colour was chosen, which differs from index 0.
  return preferences_->getInt(std::string(k::kStudentColorIndexPrefix) + childId + "__");
}
void SharedPreferenceServiceImpl::setStudentColorIndex(std::string childId, std::int64_t index) {
  // Must build the same key as the getter. clear() finds these keys by the prefix alone, so a
  // changed prefix has to come from the shared constant.
  putInt(std::string(k::kStudentColorIndexPrefix) + childId + "__", index);
}
// clear() carries the consent flags over, so a full clear does not undo the choices made on this
// device.
bool SharedPreferenceServiceImpl::getConsentPrivacyScreenShown() const { return flag(k::kConsentPrivacyScreenShown); }
void SharedPreferenceServiceImpl::setConsentPrivacyScreenShown(bool value) {
  putBool(k::kConsentPrivacyScreenShown, value);
}
bool SharedPreferenceServiceImpl::getConsentGdprGiven() const { return flag(k::kConsentGdprGiven); }
void SharedPreferenceServiceImpl::setConsentGdprGiven(bool value) { putBool(k::kConsentGdprGiven, value); }
bool SharedPreferenceServiceImpl::getConsentAttGiven() const { return flag(k::kConsentAttGiven); }
void SharedPreferenceServiceImpl::setConsentAttGiven(bool value) { putBool(k::kConsentAttGiven, value); }
// Tells a refusal from a question not yet answered: the "given" flag alone is not true in either
// case.
bool SharedPreferenceServiceImpl::getConsentGdprResponded() const { return flag(k::kConsentGdprResponded); }
void SharedPreferenceServiceImpl::setConsentGdprResponded() { putBool(k::kConsentGdprResponded, true); }
bool SharedPreferenceServiceImpl::getConsentAttResponded() const { return flag(k::kConsentAttResponded); }
void SharedPreferenceServiceImpl::setConsentAttResponded() { putBool(k::kConsentAttResponded, true); }
// Starts again from 0 after clear(), which does not restore it.
std::int64_t SharedPreferenceServiceImpl::getAppLaunchCount() const { return counter(k::kAppLaunchCount); }
void SharedPreferenceServiceImpl::incrementAppLaunchCount() { increment(k::kAppLaunchCount); }
bool SharedPreferenceServiceImpl::getHasAddedFirstTask() const { return flag(k::kHasAddedFirstTask); }
void SharedPreferenceServiceImpl::setHasAddedFirstTask() { putBool(k::kHasAddedFirstTask, true); }
std::int64_t SharedPreferenceServiceImpl::getRatingShownCount() const { return counter(k::kRatingShownCount); }
void SharedPreferenceServiceImpl::incrementRatingShownCount() { increment(k::kRatingShownCount); }
// None both when no request was recorded and when the stored text cannot be parsed.
std::optional<DateTime> SharedPreferenceServiceImpl::getLastRatingRequestDate() const {
  return readTime(k::kLastRatingRequestDate);
}
void SharedPreferenceServiceImpl::setRatingRequestDate(const DateTime& time) {
  // Written as ISO 8601 text, the form readTime() parses back. The other timestamps here are
  // stored the same way.
  putString(k::kLastRatingRequestDate, time.toIso8601String());
}
bool SharedPreferenceServiceImpl::getRatingDismissed() const { return flag(k::kRatingDismissed); }
void SharedPreferenceServiceImpl::setRatingDismissed() { putBool(k::kRatingDismissed, true); }
// Removes the keys instead of writing defaults, so the getters fall back as on a new install. The
// first-task flag goes too, not just the rating values.
void SharedPreferenceServiceImpl::clearRatingData() {
  removeKey(k::kHasAddedFirstTask);
  removeKey(k::kRatingShownCount);
  removeKey(k::kRatingDismissed);
  removeKey(k::kLastRatingRequestDate);
}
std::optional<DateTime> SharedPreferenceServiceImpl::getGleapLoginTimestamp() const {
  return readTime(k::kGleapLoginTimestamp);
}
void SharedPreferenceServiceImpl::setGleapLoginTimestamp(const DateTime& time) {
  putString(k::kGleapLoginTimestamp, time.toIso8601String());
}
// After this the getter gives none, as if no login time had been stored.
void SharedPreferenceServiceImpl::clearGleapLoginTimestamp() { removeKey(k::kGleapLoginTimestamp); }
std::optional<DateTime> SharedPreferenceServiceImpl::getLastDiscoveryPromptFiredAt() const {
  return readTime(k::kLastDiscoveryPromptFiredAt);
}
void SharedPreferenceServiceImpl::setLastDiscoveryPromptFiredAt(const DateTime& time) {
  putString(k::kLastDiscoveryPromptFiredAt, time.toIso8601String());
}
// The first call stores the current time and later calls return it. A stored date that cannot be
// parsed counts as absent and is replaced by now, and a date lost to clear() is created anew on
// the next call.
DateTime SharedPreferenceServiceImpl::getOrCreateFirstLaunchDate() {
  if (auto stored = readTime(k::kFirstLaunchDate)) return *stored;
  const DateTime now = DateTime::now();
  putString(k::kFirstLaunchDate, now.toIso8601String());
  return now;
}
// None when nothing was saved. clear() treats an empty text like none and does not keep it.
std::optional<std::string> SharedPreferenceServiceImpl::getAcquisitionAttribution() const {
  return preferences_->getString(k::kAcquisitionAttribution);
}
void SharedPreferenceServiceImpl::saveAcquisitionAttribution(std::string json) {
  putString(k::kAcquisitionAttribution, json);
}
bool SharedPreferenceServiceImpl::getAcquisitionLandingReported() const { return flag(k::kAcquisitionLandingReported); }
// Takes a value, unlike the one-way flags, so it can be set back to false. clear() keeps it only
// beside a non-empty attribution.
void SharedPreferenceServiceImpl::setAcquisitionLandingReported(bool value) {
  putBool(k::kAcquisitionLandingReported, value);
}
bool SharedPreferenceServiceImpl::getInstallReferrerChecked() const { return flag(k::kInstallReferrerChecked); }
// clear() writes this one back whether or not there is an attribution, so a check already made
// still counts after a full clear.
void SharedPreferenceServiceImpl::setInstallReferrerChecked(bool value) { putBool(k::kInstallReferrerChecked, value); }

}  // namespace plannora
