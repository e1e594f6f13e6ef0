#pragma once
// CrashReporter: where the app's errors go (the outside crash-reporting service on a phone).
// Uncaught errors of the guarded zone and the session log's cleared sessions arrive as
// non-fatal errors; the session log's kept sessions as log lines.
//
//  - RecordingCrashReporter: keeps everything in memory (tests).
//  - FileCrashReporter: appends one line per record to a file in the data directory
//    ("crash_reports.log"), so a person can read what happened after a run.
// Collection starts disabled; records while disabled are dropped, as the real service does
// before start-up enables it.
//
// Lifetime: one per process, shared. Threading: any thread (the file writer locks).
//
// Example:
//   reporter->setCrashlyticsCollectionEnabled(true);
//   reporter->recordError("SessionClearedException: first run", stack, "session cleared");
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace plannora {

class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void setCrashlyticsCollectionEnabled(bool enabled) = 0;
  // A non-fatal error: its text, the stack at the point of the report, and why it was recorded.
  virtual void recordError(std::string error, std::string stack, std::string reason) = 0;
  // A line of context that travels with the next report.
  virtual void log(std::string line) = 0;
};

class RecordingCrashReporter final : public CrashReporter {
 public:
  struct Error {
    std::string error, stack, reason;
  };
  void setCrashlyticsCollectionEnabled(bool enabled) override;
  void recordError(std::string error, std::string stack, std::string reason) override;
  void log(std::string line) override;

  bool collectionEnabled() const;
  std::vector<Error> errors() const;
  std::vector<std::string> lines() const;

 private:
  mutable std::mutex mutex_;
  bool enabled_ = false;
  std::vector<Error> errors_;
  std::vector<std::string> lines_;
};

class FileCrashReporter final : public CrashReporter {
 public:
  explicit FileCrashReporter(std::filesystem::path file) : file_(std::move(file)) {}
  void setCrashlyticsCollectionEnabled(bool enabled) override;
  void recordError(std::string error, std::string stack, std::string reason) override;
  void log(std::string line) override;

 private:
  void append(const std::string& line);

  std::mutex mutex_;
  std::filesystem::path file_;
  bool enabled_ = false;
};

}  // namespace plannora
