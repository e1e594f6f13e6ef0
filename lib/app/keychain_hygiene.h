#pragma once
// Keychain hygiene at start-up. The first-run flag ("first_run") lives in the preferences, which
// a reinstall loses, while the keychain survives it; so on the first run of an install whatever
// the keychain holds was left by an earlier install and is wiped.
//
//   1. first run: wait until protected data is readable and reload the preferences;
//   2. move keychain items to first-unlock accessibility (every launch);
//   3. if 1 or 2 failed: wait for protected data, migrate again; a second failure is logged as
//      a kept session ("keychain migration failed: ...") and start-up goes on;
//   4. first run: delete every keychain item, logging one cleared session when there was any,
//      and set "first_run" to false.
//
// Threading: the loop (start-up).
#include "lib/services/shared_preference_service.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"

namespace plannora {

Task<void> runKeychainHygiene(std::shared_ptr<PreferencesStore> prefs, std::shared_ptr<KeychainStore> keychain,
                              std::shared_ptr<ISharedPreferenceService> preferences);

}  // namespace plannora
