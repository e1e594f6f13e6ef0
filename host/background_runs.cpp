/*
 * Runs commands as child processes, each watched by a thread of its own. start() builds the
 * command, takes a slot and adds a Run whose thread blocks in runProcess(), hands the exit code to
 * the callback, then marks the run done and frees the slot. mutex_ guards the list, the done flags
 * and the count. Joining is left to a later start() or to the destructor.
 */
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
  // posix_spawn() takes writable char pointers, so they point into this copy, which must not
  // change until the call returns.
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
  // A signal can interrupt the wait; giving up then would leave the child unreaped.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

BackgroundRuns::~BackgroundRuns() {
  std::list<Run> runs;
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
    runs.swap(runs_);
  }
  for (auto& run : runs) run.thread.join();
}

std::vector<std::string> BackgroundRuns::commandFor(const std::string& task, const std::string& input) const {
  std::vector<std::string> argv{options_.hostBinary.string(), "--background", task,     "--data-dir",
                                options_.dataDir,             "--backend",    options_.backendUrl};
  if (!input.empty()) argv.insert(argv.end(), {"--input", input});
  return argv;
}

bool BackgroundRuns::start(std::string task, std::string input, OnDone onDone) {
  std::vector<std::string> argv = commandFor(task, input);
  std::list<Run> finished;
  bool started = false;
  {
    std::lock_guard lock(mutex_);
    for (auto it = runs_.begin(); it != runs_.end();) {
      // splice() moves the node into `finished` and `it` goes with it, so the next position is
      // taken first.
      auto next = std::next(it);
      if (it->done) finished.splice(finished.end(), runs_, it);
      it = next;
    }
    if (running_ < options_.maxRunning) {
      ++running_;
      Run& run = runs_.emplace_back();
      // `run` stays at its place in the list until this thread is joined (list nodes do not move).
      run.thread = std::thread([this, &run, argv = std::move(argv), onDone = std::move(onDone)] {
        const int code = runProcess(argv);
        // Called without the lock, so the callback may call start(), but this run still holds its
        // slot: with maxRunning 1 that call returns false.
        if (onDone) onDone(code);
        std::lock_guard done(mutex_);
        run.done = true;
        --running_;
        idle_.notify_all();
      });
      started = true;
    }
  }
  // Ended runs: their threads have nothing left to do but return.
  for (auto& run : finished) run.thread.join();
  return started;
}

std::size_t BackgroundRuns::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

std::size_t BackgroundRuns::threadsKept() const {
  std::lock_guard lock(mutex_);
  return runs_.size();
}

}  // namespace plannora::host
