#pragma once
// The one-time move of keychain items written by older versions (readable only while the phone
// is unlocked) to the class the app uses now (readable after the first unlock, so background
// work can read tokens on a locked phone).
//
// Crash-safe: each item is first copied under "__migrating__" + key in the new class, then
// removed from the old class, written under its own key, and the copy removed. A run that was
// interrupted anywhere leaves a state the next run completes: a copy whose key is in neither
// class is restored, every other copy is dropped. When a step fails the item is written back to
// the old class and the error is thrown; the done flag stays unset so the next start retries.
//
// Threading: the loop (the stores are thread-safe; the run is not meant to overlap itself).
#include <functional>
#include <string_view>

#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"

namespace plannora {

// Called after each step with its name ("copied", "legacy-removed", "written", "copy-removed")
// and the key; tests throw from it to stop the run as a crash would.
using MigrationStepHook = std::function<void(std::string_view step, std::string_view key)>;

void migrateKeychainAccessibility(KeychainStore& keychain, PreferencesStore& preferences,
                                  const MigrationStepHook& afterStep = {});

}  // namespace plannora
