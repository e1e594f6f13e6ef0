#pragma once
// SessionRecorder: the outside session-recording service (Microsoft Clarity): the screen the
// user is on, named custom events, the user id and custom tags.
//
//  - RecordingSessionRecorder: keeps every call in order (tests).
//  - FileSessionRecorder: appends each call as a JSON line to "session_recording.jsonl" in the
//    data directory; the host's device panel shows the latest ones.
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   recorder->setCurrentScreenName("home-screen");
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdk/json_lines_file.h"

namespace plannora {

inline constexpr const char* kSessionRecordingFile = "session_recording.jsonl";

class SessionRecorder {
 public:
  virtual ~SessionRecorder() = default;
  // Starts recording with the project id (the environment's CLARITY_ID).
  virtual void initialize(std::string projectId) = 0;
  virtual void setCurrentScreenName(std::string name) = 0;
  virtual void sendCustomEvent(std::string name) = 0;
  virtual void setCustomUserId(std::string id) = 0;
  virtual void setCustomTag(std::string key, std::string value) = 0;
};

class RecordingSessionRecorder final : public SessionRecorder {
 public:
  void initialize(std::string projectId) override { calls_.push_back("initialize " + projectId); }
  void setCurrentScreenName(std::string name) override { calls_.push_back("screen " + name); }
  void sendCustomEvent(std::string name) override { calls_.push_back("event " + name); }
  void setCustomUserId(std::string id) override { calls_.push_back("user " + id); }
  void setCustomTag(std::string key, std::string value) override { calls_.push_back("tag " + key + "=" + value); }
  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

class FileSessionRecorder final : public SessionRecorder {
 public:
  explicit FileSessionRecorder(const std::filesystem::path& dataDir) : file_(dataDir / kSessionRecordingFile) {}
  void initialize(std::string projectId) override { file_.append({{"initialize", projectId}}); }
  void setCurrentScreenName(std::string name) override { file_.append({{"screen", name}}); }
  void sendCustomEvent(std::string name) override { file_.append({{"event", name}}); }
  void setCustomUserId(std::string id) override { file_.append({{"user", id}}); }
  void setCustomTag(std::string key, std::string value) override { file_.append({{"tag", key}, {"value", value}}); }

 private:
  JsonLinesFile file_;
};

}  // namespace plannora
