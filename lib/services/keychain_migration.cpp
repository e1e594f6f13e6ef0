/*
 * Moves keychain items from one accessibility class to another in two passes: it first settles
 * temporary copies already present in the new class, then moves the old-class items one by one.
 * The preferences flag is checked first and set last, so a run that throws on the way is repeated
 * at the next call.
 */
#include "lib/services/keychain_migration.h"

#include "lib/services/shared_preference_service.h"
#include "lib/services/storage_keys.h"

namespace plannora {

namespace k = storage_keys;

namespace {


// The hook is empty by default, and calling an empty std::function would throw.
void step(const MigrationStepHook& hook, std::string_view name, std::string_view key) {
  if (hook) hook(name, key);
}

}  // namespace

void migrateKeychainAccessibility(KeychainStore& keychain, PreferencesStore& preferences,
                                  const MigrationStepHook& afterStep) {
  if (preferences.getBool(k::kFirstUnlockMigrated).value_or(false)) return;
  constexpr auto legacyClass = KeychainAccessibility::WhenUnlocked;
  constexpr auto currentClass = KeychainAccessibility::FirstUnlock;

  auto legacy = orThrow(keychain.readAll(legacyClass));
  // Without this, a prefixed entry in the old class would be copied under a doubled prefix.
  std::erase_if(legacy, [](const auto& item) { return item.first.starts_with(k::kMigratingPrefix); });

  // Copies left by an interrupted run.
  const auto current = orThrow(keychain.readAll(currentClass));
  // Loops over a snapshot, so the writes and removals below do not disturb the iteration.
  for (const auto& [key, value] : current) {
    if (!key.starts_with(k::kMigratingPrefix)) continue;
    const std::string realKey = key.substr(k::kMigratingPrefix.size());
    if (!current.contains(realKey) && !legacy.contains(realKey)) {
      orThrow(keychain.write(realKey, value, currentClass));
    }
    orThrow(keychain.remove(key, currentClass));
  }

  for (const auto& [key, value] : legacy) {
    const std::string copyKey = std::string(k::kMigratingPrefix) + key;
    // Only a StorageError leads to the put-back; another exception from the hook leaves the stores
    // as they are.
    try {
      orThrow(keychain.write(copyKey, value, currentClass));
      step(afterStep, "copied", key);
      orThrow(keychain.remove(key, legacyClass));
      step(afterStep, "legacy-removed", key);
      orThrow(keychain.write(key, value, currentClass));
      step(afterStep, "written", key);
      orThrow(keychain.remove(copyKey, currentClass));
      step(afterStep, "copy-removed", key);
    } catch (const StorageError&) {
      (void)keychain.write(key, value, legacyClass);
      throw;
    }
  }
  orThrow(preferences.setBool(k::kFirstUnlockMigrated, true));
}

}  // namespace plannora
