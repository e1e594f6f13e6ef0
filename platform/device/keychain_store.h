#pragma once
// The phone's keychain: string items (tokens, the cached user record) in their own SQLite file
// of the data directory.
//
// NOT ENCRYPTED. The items are plain text in a file that only its owner may read or write: the
// file (and SQLite's -wal and -shm files beside it) has mode 0600 whatever the umask, and the
// data directory is 0700. That is the whole protection; anyone who can read the user's files
// can read the tokens.
//
// Accessibility: each item carries the class the phone would guard it with. The app keeps its
// items in FirstUnlock and once migrates items written by older versions out of WhenUnlocked;
// an item is addressed by its key and its class, so the two classes are two separate views.
//
// Protected data: the phone's lock state. While protected data is unavailable (the phone has
// not been unlocked since it started) every read and write fails with
// StoreError::Kind::ProtectedDataUnavailable and nothing is read or changed. Tests and the host
// flip it with setProtectedDataAvailable(); code that must wait co_awaits
// waitForProtectedDataAvailable(), or subscribes with addProtectedDataListener() first and then
// checks isProtectedDataAvailable().
//
// There is no in-memory copy: every read goes to the file, so a token saved by another process
// is seen by the next read.
//
// Lifetime: one per process for the whole run; it must outlive every pending
// waitForProtectedDataAvailable().
// Threading: every method is safe from any thread. Listeners run on the thread that calls
// setProtectedDataAvailable(), outside the store's lock; they may add or remove listeners.
//
//   auto keychain = KeychainStore::open(dataDir.keychainFile());
//   (*keychain)->write("__access_token__", token);
//   auto token = (*keychain)->read("__access_token__");   // StoreResult<std::optional<std::string>>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/task.h"
#include "platform/device/sqlite_database.h"
#include "platform/device/store_error.h"

namespace plannora {

enum class KeychainAccessibility {
  FirstUnlock,   // readable after the first unlock since the phone started ("first_unlock")
  WhenUnlocked,  // readable only while unlocked; the older class ("when_unlocked")
};

// The stored name of the class: "first_unlock" or "when_unlocked".
std::string_view accessibilityName(KeychainAccessibility accessibility);

class KeychainStore {
 public:
  static constexpr mode_t kFileMode = 0600;
  using ListenerId = std::uint64_t;
  using ProtectedDataListener = std::function<void(bool available)>;

  // Opens (creating when missing) the file with mode 0600. Protected data starts available.
  static StoreResult<std::unique_ptr<KeychainStore>> open(const std::filesystem::path& file);

  // Absent keys give std::nullopt.
  StoreResult<std::optional<std::string>> read(
      std::string_view key, KeychainAccessibility accessibility = KeychainAccessibility::FirstUnlock);
  StoreResult<std::map<std::string, std::string>> readAll(
      KeychainAccessibility accessibility = KeychainAccessibility::FirstUnlock);
  StoreResult<bool> containsKey(
      std::string_view key, KeychainAccessibility accessibility = KeychainAccessibility::FirstUnlock);

  StoreResult<void> write(std::string_view key, std::string_view value,
                          KeychainAccessibility accessibility = KeychainAccessibility::FirstUnlock);
  // Removing a missing key succeeds.
  StoreResult<void> remove(std::string_view key,
                           KeychainAccessibility accessibility = KeychainAccessibility::FirstUnlock);
  StoreResult<void> removeAll(
      KeychainAccessibility accessibility = KeychainAccessibility::FirstUnlock);

  bool isProtectedDataAvailable() const;
  // Notifies the listeners when the state changes.
  void setProtectedDataAvailable(bool available);
  ListenerId addProtectedDataListener(ProtectedDataListener listener);
  void removeProtectedDataListener(ListenerId id);
  // Completes at once when protected data is available, otherwise at the first change to
  // available; resumes on the awaiting task's executor.
  Task<void> waitForProtectedDataAvailable();

 private:
  explicit KeychainStore(SqliteDatabase db) : db_(std::move(db)) {}
  // Under mutex_: fails when protected data is unavailable.
  StoreResult<void> checkAvailable(std::string_view what) const;
  StoreResult<std::optional<std::string>> readLocked(std::string_view key,
                                                     KeychainAccessibility accessibility,
                                                     std::string_view what);

  mutable std::mutex mutex_;
  SqliteDatabase db_;
  bool protectedDataAvailable_ = true;
  ListenerId nextListenerId_ = 1;
  std::map<ListenerId, std::shared_ptr<ProtectedDataListener>> listeners_;
};

}  // namespace plannora
