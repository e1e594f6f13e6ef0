// The whole-store operations of SharedPreferenceServiceImpl: the full local clear and the
// keychain migration.
#include "lib/services/keychain_migration.h"
#include "lib/services/shared_preference_service.h"
#include "lib/services/storage_keys.h"
#include "platform/core/log.h"

namespace plannora {

namespace k = storage_keys;

Task<bool> SharedPreferenceServiceImpl::clear() {
  // Entries can sit under either accessibility class, so both are emptied. A failure here throws
  // before the caches and preferences are touched.
  orThrow(keychain_->removeAll(KeychainAccessibility::FirstUnlock));
  orThrow(keychain_->removeAll(KeychainAccessibility::WhenUnlocked));
  appCache_->clear();
  if (responseCache_) {
    // A failure here is only logged, so the preferences below are still cleared.
    if (auto emptied = responseCache_->clear(); !emptied) {
      log::warn("Response cache could not be emptied: {}", emptied.error().message);
    }
  }

  // Whatever outlasts the clear is read into locals first, because the preferences are emptied as
  // a whole further down.
  const bool privacyShown = getConsentPrivacyScreenShown();
  const bool gdprGiven = getConsentGdprGiven();
  const bool attGiven = getConsentAttGiven();
  const bool gdprResponded = getConsentGdprResponded();
  const bool attResponded = getConsentAttResponded();
  const bool vexaIntroSeen = getVexaIntroSeen();
  const auto subjectIcons = preferences_->getString(k::kSubjectIcons);
  const auto attribution = getAcquisitionAttribution();
  const bool landingReported = getAcquisitionLandingReported();
  const bool referrerChecked = getInstallReferrerChecked();
  // A parent's colour for each student is a choice about how this phone shows them, kept like
  // the subject icons, so signing out and in again does not repaint every student.
  std::vector<std::pair<std::string, std::int64_t>> studentColors;
  for (const std::string& key : preferences_->getKeys())
    if (key.starts_with(k::kStudentColorIndexPrefix))
      if (auto index = preferences_->getInt(key)) studentColors.emplace_back(key, *index);

  // From here the kept values exist only in the locals. A new key that should survive needs both a
  // read above and a write below.
  orThrow(preferences_->clear());

  // This and the onboarding flag get fixed values, whatever they held before.
  putBool(k::kFirstRun, false);
  putBool(k::kConsentPrivacyScreenShown, privacyShown);
  putBool(k::kConsentAttGiven, attGiven);
  putBool(k::kConsentGdprGiven, gdprGiven);
  putBool(k::kConsentGdprResponded, gdprResponded);
  putBool(k::kConsentAttResponded, attResponded);
  putBool(k::kOnboardingSeen, true);
  putBool(k::kVexaIntroSeen, vexaIntroSeen);
  if (subjectIcons) putString(k::kSubjectIcons, *subjectIcons);
  // The landing flag is written back only together with an attribution; without one, both keys
  // stay absent.
  if (attribution && !attribution->empty()) {
    putString(k::kAcquisitionAttribution, *attribution);
    putBool(k::kAcquisitionLandingReported, landingReported);
  }
  putBool(k::kInstallReferrerChecked, referrerChecked);
  // The saved key is the full one, prefix and student id included, so it goes back unchanged.
  for (const auto& [key, index] : studentColors) orThrow(preferences_->setInt(key, index));
  co_return true;
}

Task<void> SharedPreferenceServiceImpl::migrateSecureStorageAccessibility() {
  migrateKeychainAccessibility(*keychain_, *preferences_);
  co_return;
}

}  // namespace plannora
