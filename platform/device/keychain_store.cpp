/*
 * Keeps string items in one SQLite table, next to an in-memory flag for the phone's lock state.
 * The item methods share one path: lock mutex_, refuse if protected data is unavailable, prepare
 * and run a statement, and prefix any database error with the operation's name. The same mutex
 * guards the flag and the listener map, but listeners are called with it released so that they can
 * call back into the store. The coroutine wait is built on those listeners and turns a change to
 * available into a resumption.
 */
#include "platform/device/keychain_store.h"

#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <optional>
#include <vector>

namespace plannora {
namespace {

// Works on its own copy of the error and changes only the message, so the kind reaches the caller
// intact. For example, "read" and "disk full" give "keychain: read: disk full".
StoreError keychainError(StoreError error, std::string_view what) {
  error.message = "keychain: " + std::string(what) + ": " + error.message;
  return error;
}

}  // namespace

// The returned text is stored in each row and is part of its primary key, so renaming a class here
// would hide the items already saved under the old name.
std::string_view accessibilityName(KeychainAccessibility accessibility) {
  switch (accessibility) {
    case KeychainAccessibility::FirstUnlock:
      return "first_unlock";
    case KeychainAccessibility::WhenUnlocked:
      return "when_unlocked";
  }
  return "first_unlock";
}

StoreResult<std::unique_ptr<KeychainStore>> KeychainStore::open(const std::filesystem::path& file) {
  auto db = SqliteDatabase::open(file, {.fileMode = kFileMode});
  if (!db) return std::unexpected(keychainError(db.error(), "open"));
  // The pair of key and class is the primary key: one key can have a row in each class, and the
  // upsert in write needs this constraint for its conflict target.
  auto made = db->exec(
      "CREATE TABLE IF NOT EXISTS items ("
      " key TEXT NOT NULL, accessibility TEXT NOT NULL, value TEXT NOT NULL,"
      " PRIMARY KEY (key, accessibility))");
  if (!made) return std::unexpected(keychainError(made.error(), "open"));
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<KeychainStore>(new KeychainStore(std::move(*db)));
}

StoreResult<void> KeychainStore::checkAvailable(std::string_view what) const {
  if (protectedDataAvailable_) return {};
  return std::unexpected(StoreError{
      StoreError::Kind::ProtectedDataUnavailable,
      "keychain: " + std::string(what) +
          ": protected data is not available (the device has not been unlocked)"});
}

StoreResult<std::optional<std::string>> KeychainStore::read(std::string_view key,
                                                            KeychainAccessibility accessibility) {
  std::lock_guard lock(mutex_);
  return readLocked(key, accessibility, "read");
}

// The caller must already hold mutex_, which is not recursive and so cannot be locked again here.
// The what argument carries the public method's name, so a failing containsKey is reported as such
// and not as a read.
StoreResult<std::optional<std::string>> KeychainStore::readLocked(
    std::string_view key, KeychainAccessibility accessibility, std::string_view what) {
  if (auto ok = checkAvailable(what); !ok) return std::unexpected(ok.error());
  auto statement = db_.prepare("SELECT value FROM items WHERE key = ?1 AND accessibility = ?2");
  if (!statement) return std::unexpected(keychainError(statement.error(), what));
  statement->bindAll(key, accessibilityName(accessibility));
  auto row = statement->step();
  if (!row) return std::unexpected(keychainError(row.error(), what));
  // A missing row is a success holding nullopt, which is distinct both from an error and from a
  // stored empty string.
  if (!*row) return std::optional<std::string>();
  return std::optional<std::string>(statement->columnText(0));
}

StoreResult<std::map<std::string, std::string>> KeychainStore::readAll(
    KeychainAccessibility accessibility) {
  std::lock_guard lock(mutex_);
  if (auto ok = checkAvailable("readAll"); !ok) return std::unexpected(ok.error());
  auto statement = db_.prepare("SELECT key, value FROM items WHERE accessibility = ?1");
  if (!statement) return std::unexpected(keychainError(statement.error(), "readAll"));
  statement->bind(1, accessibilityName(accessibility));
  std::map<std::string, std::string> items;
  for (;;) {
    auto row = statement->step();
    // A failure part way through drops the rows gathered so far, so callers get either the full
    // map or an error.
    if (!row) return std::unexpected(keychainError(row.error(), "readAll"));
    if (!*row) return items;
    items.emplace(statement->columnText(0), statement->columnText(1));
  }
}

StoreResult<bool> KeychainStore::containsKey(std::string_view key,
                                             KeychainAccessibility accessibility) {
  std::lock_guard lock(mutex_);
  auto value = readLocked(key, accessibility, "containsKey");
  if (!value) return std::unexpected(value.error());
  return value->has_value();
}

StoreResult<void> KeychainStore::write(std::string_view key, std::string_view value,
                                       KeychainAccessibility accessibility) {
  std::lock_guard lock(mutex_);
  if (auto ok = checkAvailable("write"); !ok) return ok;
  auto statement = db_.prepare(
      "INSERT INTO items (key, accessibility, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT(key, accessibility) DO UPDATE SET value = excluded.value");
  if (!statement) return std::unexpected(keychainError(statement.error(), "write"));
  auto done = statement->bindAll(key, accessibilityName(accessibility), value).run();
  if (!done) return std::unexpected(keychainError(done.error(), "write"));
  return {};
}

StoreResult<void> KeychainStore::remove(std::string_view key, KeychainAccessibility accessibility) {
  std::lock_guard lock(mutex_);
  if (auto ok = checkAvailable("remove"); !ok) return ok;
  auto statement = db_.prepare("DELETE FROM items WHERE key = ?1 AND accessibility = ?2");
  if (!statement) return std::unexpected(keychainError(statement.error(), "remove"));
  auto done = statement->bindAll(key, accessibilityName(accessibility)).run();
  if (!done) return std::unexpected(keychainError(done.error(), "remove"));
  return {};
}

StoreResult<void> KeychainStore::removeAll(KeychainAccessibility accessibility) {
  std::lock_guard lock(mutex_);
  if (auto ok = checkAvailable("removeAll"); !ok) return ok;
  auto statement = db_.prepare("DELETE FROM items WHERE accessibility = ?1");
  if (!statement) return std::unexpected(keychainError(statement.error(), "removeAll"));
  auto done = statement->bind(1, accessibilityName(accessibility)).run();
  if (!done) return std::unexpected(keychainError(done.error(), "removeAll"));
  return {};
}

bool KeychainStore::isProtectedDataAvailable() const {
  std::lock_guard lock(mutex_);
  return protectedDataAvailable_;
}

void KeychainStore::setProtectedDataAvailable(bool available) {
  // Holds copies of the shared pointers, so a listener that removes itself stays alive until its
  // call returns. One added during the round is not in this list and first hears the next change.
  std::vector<std::pair<ListenerId, std::shared_ptr<ProtectedDataListener>>> toCall;
  {
    std::lock_guard lock(mutex_);
    if (protectedDataAvailable_ == available) return;
    protectedDataAvailable_ = available;
    toCall.assign(listeners_.begin(), listeners_.end());
  }
  for (const auto& [id, listener] : toCall) {
    {
      // A listener removed by an earlier one in this round is not called.
      std::lock_guard lock(mutex_);
      if (!listeners_.contains(id)) continue;
    }
    (*listener)(available);
  }
}

KeychainStore::ListenerId KeychainStore::addProtectedDataListener(ProtectedDataListener listener) {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and rise, so listeners are called in the order they subscribed, and 0 is free
  // to mean "no id yet" in the wait below.
  ListenerId id = nextListenerId_++;
  listeners_.emplace(id, std::make_shared<ProtectedDataListener>(std::move(listener)));
  return id;
}

void KeychainStore::removeProtectedDataListener(ListenerId id) {
  std::lock_guard lock(mutex_);
  listeners_.erase(id);
}

Task<void> KeychainStore::waitForProtectedDataAvailable() {
  if (isProtectedDataAvailable()) co_return;
  co_await boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&, void()>(
      [this](auto handler) {
        using Handler = decltype(handler);
        // Shared by the listener and the check below: whichever comes first completes the
        // wait (posting to the awaiting task's executor) and unsubscribes.
        struct Waiter {
          std::mutex mutex;
          std::optional<Handler> handler;
          ListenerId id = 0;
        };
        // The handler can be moved but not copied, while std::function needs a copyable callable.
        // Keeping the handler behind a shared pointer lets complete be copied into the listener.
        auto waiter = std::make_shared<Waiter>();
        waiter->handler.emplace(std::move(handler));
        auto complete = [this, waiter] {
          std::optional<Handler> ready;
          ListenerId id = 0;
          {
            std::lock_guard lock(waiter->mutex);
            if (waiter->handler) {
              // Taking the handler out under the lock makes completion happen once: a second
              // caller finds it empty and returns early.
              ready.emplace(std::move(*waiter->handler));
              waiter->handler.reset();
            }
            id = waiter->id;
          }
          if (!ready) return;
          // The id is still 0 if another thread's change fires the listener before the id is
          // stored below; the done branch then unsubscribes instead. The waiter's mutex is
          // released by now, so it is never held together with mutex_.
          if (id != 0) removeProtectedDataListener(id);
          // Posting, rather than invoking, keeps the coroutine from resuming inside
          // setProtectedDataAvailable on the setter's thread.
          boost::asio::post(std::move(*ready));
        };
        // Subscribe first, then look, so that a change in between is not missed.
        ListenerId id = addProtectedDataListener([complete](bool available) {
          if (available) complete();
        });
        bool done = false;
        {
          std::lock_guard lock(waiter->mutex);
          waiter->id = id;
          done = !waiter->handler;
        }
        if (done) {
          removeProtectedDataListener(id);
        } else if (isProtectedDataAvailable()) {
          // The state may have turned available before the listener was added, in which case no
          // notification would follow. The id is stored by now, so complete also unsubscribes.
          complete();
        }
      },
      boost::asio::use_awaitable);
}

}  // namespace plannora
