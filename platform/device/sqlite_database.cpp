#include "platform/device/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace plannora {
namespace {

StoreError ioError(const std::filesystem::path& file, std::string_view what, std::string_view why) {
  return {StoreError::Kind::Io, std::string(what) + " " + file.string() + ": " + std::string(why)};
}

// Creates the file with the mode asked for, or corrects the mode of an existing one. fchmod is
// not subject to the umask, which open(2)'s mode argument is.
StoreResult<void> ensureFileMode(const std::filesystem::path& file, mode_t mode) {
  // Without O_EXCL or O_TRUNC an existing file is opened with its contents intact. O_NOFOLLOW
  // makes the open fail when the last path component is a symbolic link.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return std::unexpected(ioError(file, "cannot create", std::strerror(errno)));
  int rc = ::fchmod(fd, mode);
  // Saved before close, which may overwrite errno.
  int err = errno;
  ::close(fd);
  if (rc != 0) return std::unexpected(ioError(file, "cannot set the mode of", std::strerror(err)));
  return {};
}

}  // namespace

StoreResult<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& file,
                                                 Options options) {
  if (options.fileMode) {
    if (auto made = ensureFileMode(file, *options.fileMode); !made) {
      return std::unexpected(made.error());
    }
  }
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  SqliteDatabase db(raw);  // owns the handle even when the open failed
  if (rc != SQLITE_OK) {
    // raw is null only when SQLite could not allocate the handle. Its message is copied into the
    // error here, before db closes the handle that holds it.
    return std::unexpected(ioError(file, "cannot open", raw ? sqlite3_errmsg(raw) : "out of memory"));
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (auto wal = db.exec("PRAGMA journal_mode=WAL"); !wal) {
    return std::unexpected(ioError(file, "cannot use", wal.error().message));
  }
  // In WAL mode NORMAL flushes only when the log is copied back into the file.
  if (!options.flushEachCommit) {
    if (auto normal = db.exec("PRAGMA synchronous=NORMAL"); !normal) {
      return std::unexpected(ioError(file, "cannot use", normal.error().message));
    }
  }
  return db;
}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    // The kept statements belong to the old connection, so they are finalized before it closes.
    // The null then left in other makes its destructor's close a no-op.
    statements_.reset();
    sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
    statements_ = std::move(other.statements_);
  }
  return *this;
}

SqliteDatabase::~SqliteDatabase() {
  statements_.reset();  // its statements first, so the connection closes at once
  sqlite3_close_v2(db_);
}

StoreResult<void> SqliteDatabase::exec(std::string_view sql) {
  std::string text(sql);
  char* message = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The message is SQLite's own allocation: copied into the error first, then freed.
    StoreError error{StoreError::Kind::Io, message ? message : sqlite3_errmsg(db_)};
    sqlite3_free(message);
    return std::unexpected(std::move(error));
  }
  return {};
}

StoreResult<SqliteStatement> SqliteDatabase::prepare(std::string_view sql) {
  // Taking a statement removes it from the cache, so a second prepare of the same text during its
  // use compiles another.
  if (sqlite3_stmt* kept = statements_->take(sql)) return SqliteStatement(db_, kept, statements_.get());
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK) {
    return std::unexpected(lastError("prepare"));
  }
  return SqliteStatement(db_, stmt, statements_.get());
}

StoreError SqliteDatabase::lastError(std::string_view what) const {
  return {StoreError::Kind::Io, std::string(what) + ": " + sqlite3_errmsg(db_)};
}

}  // namespace plannora
