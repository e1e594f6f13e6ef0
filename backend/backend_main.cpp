// plannora-backend: the stand-in REST backend (--help lists the options).
// Prints "listening on 127.0.0.1:N" once it accepts connections (--port 0 picks a free port);
// a port another program listens on is an error (exit 1), never shared.
#include "backend/backend_server.h"
#include "backend/store/demo_seed.h"
#include "backend/push/push_command.h"

#include <malloc.h>
#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// SIGINT and SIGTERM are blocked in every thread and taken by one waiting thread, which stops
// the server in ordinary code (nothing runs inside a signal handler). SIGUSR1 only wakes that
// thread when the server ended for another reason.
sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGUSR1);
  return set;
}

// Keeps the heap flat under load: every worker thread would otherwise get a malloc arena of
// its own that never shrinks, and after one large body is freed glibc raises its mmap
// threshold, so later large bodies land in the heap and are not given back either.
void boundTheHeap() {
  mallopt(M_ARENA_MAX, 8);
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

}  // namespace

// Libraries that keep process-long state, which the leak check of a sanitized build would
// otherwise report at exit: fontconfig's font cache (the PDF export's text) and a small buffer
// Cairo's PDF font subsetter leaves behind.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libcairo.so\n"; }

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == plannora::kPushCommand) {
    const auto run = plannora::runPushCommand({args.begin() + 1, args.end()});
    std::fputs(run.out.c_str(), stdout);
    std::fputs(run.err.c_str(), stderr);
    return run.exitCode;
  }
  std::string error;
  auto options = plannora::ServerOptions::parse(args, error);
  if (!options) {
    std::fprintf(stderr, "plannora-backend: %s\n%s", error.c_str(), plannora::ServerOptions::usage());
    return 2;
  }
  if (options->help) {
    std::fputs(plannora::ServerOptions::usage(), stdout);
    return 0;
  }
  boundTheHeap();
  const sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so all inherit it
  try {
    plannora::BackendServer server(*options);
    const int port = server.bind();
    if (port < 0) {
      const int why = errno;
      std::fprintf(stderr, "plannora-backend: cannot listen on 127.0.0.1:%d: %s\n", options->port,
                   why == EADDRINUSE ? "address in use (is another backend running?)"
                                     : why ? std::strerror(why) : "bind failed");
      return 1;
    }
    if (options->seed == "demo") {
      auto credentials = plannora::seedDemo(server.services());
      if (credentials.password.empty())
        std::printf("demo account: %s (its password is the one printed when it was made)\n", credentials.email.c_str());
      else
        std::printf("demo account: %s / %s\n", credentials.email.c_str(), credentials.password.c_str());
      if (credentials.parentPassword.empty())
        std::printf("demo parent: %s (its password is the one printed when it was made)\n", credentials.parentEmail.c_str());
      else
        std::printf("demo parent: %s / %s\n", credentials.parentEmail.c_str(), credentials.parentPassword.c_str());
    }
    std::thread waiter([&server, signals] {
      int signal = 0;
      sigwait(&signals, &signal);
      if (signal != SIGUSR1) std::fprintf(stderr, "plannora-backend: stopping\n");
      server.stop();
    });
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    server.run();
    pthread_kill(waiter.native_handle(), SIGUSR1);
    waiter.join();
    // Leaving the scope closes the database after the server's workers have finished.
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plannora-backend: %s\n", e.what());
    return 1;
  }
  return 0;
}
