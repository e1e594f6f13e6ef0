// BackgroundRuns: starts the App's background entry points as processes of their own, the way
// the phone starts a background execution context: `plannora-host --background TASK --data-dir
// DIR --backend URL [--input TEXT]`. A widget button beside the phone (the to-do tick, the
// timer button) and the periodic tasks of the scheduler's registry run this way; the process
// shares nothing with the running App but the data folder's stores.
//
// At most `maxRunning` processes run at once; start() refuses more (a person tapping a button
// many times must not fork without bound). The arguments go to the process as they are, no
// shell between.
//
// Lifetime: the destructor waits for the processes still running (each one ends on its own:
// its requests have time-outs). The thread of a finished run is joined at the next start(),
// so a host that runs for weeks keeps at most `maxRunning` threads (plus the ones that just
// ended), not one per tap.
// Threading: start() may be called from any thread; onDone runs on a thread of this object's,
// after the process has ended, with its exit code (-1 when it could not start or was killed).
//
//   BackgroundRuns runs({.hostBinary = "/proc/self/exe", .dataDir = dir, .backendUrl = url});
//   runs.start("widget-callback", "plnr://widget/complete-task?id=7", [](int code) { ... });
#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plannora::host {

class BackgroundRuns {
 public:
  struct Options {
    std::filesystem::path hostBinary;
    std::string dataDir;
    std::string backendUrl;
    std::size_t maxRunning = 4;
  };
  using OnDone = std::function<void(int exitCode)>;

  explicit BackgroundRuns(Options options) : options_(std::move(options)) {}
  ~BackgroundRuns();
  BackgroundRuns(const BackgroundRuns&) = delete;
  BackgroundRuns& operator=(const BackgroundRuns&) = delete;

  // Starts the task's process; false when `maxRunning` are still running.
  bool start(std::string task, std::string input, OnDone onDone = {});
  std::size_t running() const;
  // Threads not joined yet: the running ones and those that ended since the last start().
  std::size_t threadsKept() const;
  // The command line start() runs (the program first).
  std::vector<std::string> commandFor(const std::string& task, const std::string& input) const;

 private:
  Options options_;
  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::size_t running_ = 0;
  struct Run {
    std::thread thread;
    bool done = false;  // under mutex_; the thread touches nothing of this object after it
  };
  std::list<Run> runs_;
};

// Runs `argv` (argv[0] the program) without a shell, its stdout dropped and its stderr this
// process's, and waits for it: its exit code, or -1.
int runProcess(const std::vector<std::string>& argv);

}  // namespace plannora::host
