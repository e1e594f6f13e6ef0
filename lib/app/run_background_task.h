#pragma once
// runBackgroundTask: the App's background entry points, run by `plannora-host --background
// TASK` in a process of their own. Like the phone's background execution context, such a
// process shares nothing with a running app but the on-disk stores of the data folder: it
// builds its own clients and services and reads the session from the keychain (tokens never
// travel in a task's input).
//
// Exit codes: 0 the task ran; 1 it failed (the reason on stderr); 2 no task of that name
// (the known ones are listed).
//
// Threading: the calling thread runs its own loop until the task ends.
//
//   return runBackgroundTask({.task = "refresh", .dataDir = dir, .backendUrl = url});
#include <filesystem>
#include <string>
#include <vector>

namespace plannora {

struct BackgroundTaskRequest {
  std::string task;
  std::string dataDir;
  std::string backendUrl;
  std::string input;  // JSON text, "" for none
};

// The reply the voice shortcut's last request left in the data folder's app group ("" when none
// or unreadable), and its removal before a new request, so the host shows only the new one.
std::string voiceShortcutReply(const std::filesystem::path& dataDir);
void clearVoiceShortcutReply(const std::filesystem::path& dataDir);

// The names runBackgroundTask knows.
std::vector<std::string> backgroundTaskNames();
int runBackgroundTask(const BackgroundTaskRequest& request);

}  // namespace plannora
