/*
 * Turns error reports and log lines into records, kept in memory or appended to a file. In both
 * reporters one mutex guards the enabled flag together with the stored records, and a call made
 * while collection is off leaves no trace. The file reporter's record methods only build the text;
 * append does the check, the time stamp and the write.
 */
#include "platform/sdk/crash_reporter.h"

#include <fstream>

#include "platform/core/date_time.h"

namespace plannora {

void RecordingCrashReporter::setCrashlyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  enabled_ = enabled;
}

void RecordingCrashReporter::recordError(std::string error, std::string stack, std::string reason) {
  std::lock_guard lock(mutex_);
  if (enabled_) errors_.push_back({std::move(error), std::move(stack), std::move(reason)});
}

void RecordingCrashReporter::log(std::string line) {
  std::lock_guard lock(mutex_);
  if (enabled_) lines_.push_back(std::move(line));
}

bool RecordingCrashReporter::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

std::vector<RecordingCrashReporter::Error> RecordingCrashReporter::errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

std::vector<std::string> RecordingCrashReporter::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void FileCrashReporter::setCrashlyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  enabled_ = enabled;
}

void FileCrashReporter::recordError(std::string error, std::string stack, std::string reason) {
  std::string line = "non-fatal [" + reason + "] " + error;
  // With a stack the record takes more than one line, and only the first carries the time stamp.
  if (!stack.empty()) line += "\n  at " + stack;
  append(line);
}

void FileCrashReporter::log(std::string line) { append("log " + line); }

void FileCrashReporter::append(const std::string& line) {
  // Taken here and not in the callers: std::mutex is not recursive, so a caller that held it would
  // deadlock.
  std::lock_guard lock(mutex_);
  if (!enabled_) return;
  std::ofstream out(file_, std::ios::app);
  out << DateTime::now().toUtc().toIso8601String() << ' ' << line << '\n';
}

}  // namespace plannora
