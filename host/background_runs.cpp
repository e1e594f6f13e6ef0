#include "host/background_runs.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plannora::host {

int runProcess(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (auto& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

BackgroundRuns::~BackgroundRuns() {
  std::vector<std::thread> threads;
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
    threads.swap(threads_);
  }
  for (auto& t : threads) t.join();
}

std::vector<std::string> BackgroundRuns::commandFor(const std::string& task, const std::string& input) const {
  std::vector<std::string> argv{options_.hostBinary.string(), "--background", task,     "--data-dir",
                                options_.dataDir,             "--backend",    options_.backendUrl};
  if (!input.empty()) argv.insert(argv.end(), {"--input", input});
  return argv;
}

bool BackgroundRuns::start(std::string task, std::string input, OnDone onDone) {
  std::vector<std::string> argv = commandFor(task, input);
  std::lock_guard lock(mutex_);
  if (running_ >= options_.maxRunning) return false;
  ++running_;
  // Threads of finished runs are joined by the destructor; a run is short and rare (a tap, an
  // hourly task), so they do not pile up in a host's lifetime.
  threads_.emplace_back([this, argv = std::move(argv), onDone = std::move(onDone)] {
    const int code = runProcess(argv);
    if (onDone) onDone(code);
    std::lock_guard done(mutex_);
    --running_;
    idle_.notify_all();
  });
  return true;
}

std::size_t BackgroundRuns::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

}  // namespace plannora::host
