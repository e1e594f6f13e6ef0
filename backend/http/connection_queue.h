#pragma once
// ConnectionQueue: the worker threads that serve accepted connections (cpp-httplib's task
// queue), with a bounded backlog instead of an endless one.
//
// cpp-httplib keeps one worker busy for the whole life of a kept-alive connection. So:
//  - the newest waiting connection is served first: under a flood of idle or slow
//    connections, a fresh client is not stuck behind all of them;
//  - at most `maxPending` connections wait for a worker; when one more comes, the one that
//    waited longest is refused (a short "busy" answer, then closed), and so is a connection
//    that waited past `maxWait` by the time a worker is free;
//  - when a connection arrives and no worker is free, `onSaturated` runs (the server ends
//    its longest-idle connection there, so a worker frees up).
// A refused connection still goes through the library's task (which owns the socket): it
// runs with refusing() true, and the server answers "busy" and closes instead of serving.
//
// Lifetime: made by the server's task-queue factory for one listen(); shutdown() refuses what
// still waits and joins the workers.
// Threading: enqueue() on the accepting thread; the rest inside the queue.
// Example:
//   server.new_task_queue = [&] { return new ConnectionQueue(limits, [&] { reclaimIdle(); }); };
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plannora {

class ConnectionQueue : public httplib::TaskQueue {
 public:
  ConnectionQueue(std::size_t workers, std::size_t maxPending, std::chrono::milliseconds maxWait,
                  std::function<void()> onSaturated);
  ~ConnectionQueue() override;

  void enqueue(std::function<void()> fn) override;
  void shutdown() override;

  // True while the current thread runs a task that is to be refused rather than served.
  static bool refusing();

 private:
  struct Pending {
    std::function<void()> fn;
    std::chrono::steady_clock::time_point since;
  };
  void work();
  static void refuse(std::function<void()>& fn);

  const std::size_t maxPending_;
  const std::chrono::milliseconds maxWait_;
  std::function<void()> onSaturated_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Pending> pending_;  // newest at the front
  std::size_t idleWorkers_ = 0;
  bool shutdown_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace plannora
