/*
 * Makes the keychain match the current install before start-up goes on. The migration gets at most
 * two attempts. The flag is written last, so a first run cut short before that does the wipe again
 * at the next launch.
 */
#include "lib/app/keychain_hygiene.h"

#include "lib/services/keychain_migration.h"
#include "lib/services/session_logger.h"
#include "lib/services/storage_keys.h"

namespace plannora {

namespace {

// An unset flag is an empty optional, which differs from false, so it counts as a first run just
// as a stored true does.
bool isFirstRun(const PreferencesStore& prefs) { return prefs.getBool(storage_keys::kFirstRun) != std::optional<bool>(false); }

}  // namespace

Task<void> runKeychainHygiene(std::shared_ptr<PreferencesStore> prefs, std::shared_ptr<KeychainStore> keychain,
                              std::shared_ptr<ISharedPreferenceService> preferences) {
  // C++ forbids co_await inside a catch handler, so the failure is noted here and the wait happens
  // after the handler.
  bool failed = false;
  try {
    if (isFirstRun(*prefs)) {
      co_await preferences->waitForProtectedDataAvailable();
      preferences->reload();
    }
    migrateKeychainAccessibility(*keychain, *prefs);
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) {
    co_await preferences->waitForProtectedDataAvailable();
    try {
      migrateKeychainAccessibility(*keychain, *prefs);
    } catch (const std::exception& e) {
      SessionLogger::kept(std::string("keychain migration failed: ") + e.what());
    }
  }

  if (!isFirstRun(*prefs)) co_return;
  bool heldAnything = false;
  for (auto accessibility : {KeychainAccessibility::FirstUnlock, KeychainAccessibility::WhenUnlocked}) {
    auto entries = keychain->readAll(accessibility);
    if (entries && !entries->empty()) heldAnything = true;
  }
  // A failed read counts as nothing held and only affects this log line; the deletion below runs
  // either way.
  if (heldAnything) SessionLogger::cleared("first run: wiped keychain left by a previous install");
  for (auto accessibility : {KeychainAccessibility::FirstUnlock, KeychainAccessibility::WhenUnlocked}) {
    (void)keychain->removeAll(accessibility);
  }
  (void)prefs->setBool(storage_keys::kFirstRun, false);
}

}  // namespace plannora
