// plannora-host as a whole process, measured from outside:
//   - start to first frame: from fork() to the App's first screen read from GET /events (the
//     dynamic loader, main, the App's first build and the web server all included);
//   - resident memory (VmRSS) right after that first frame, and how much of it is anonymous;
//   - fifty event-stream clients at once: each gets the screen, and / and /screen still answer.
// Baseline, measured in the same run and paired run by run: fork, exec and exit of /bin/true,
// the cost of starting any process on this machine.
// Goals: first frame under 100 ms, resident memory at most 30 MB, all fifty streams served.
//   host_start_bench [RUNS]     (default 15; PLANNORA_HOST_BINARY=... times another build)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host_test_http.h"

namespace {

using Clock = std::chrono::steady_clock;
using plannora::testing::EventStreamClient;
using plannora::testing::httpGet;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

const char* hostBinary() {
  const char* other = std::getenv("PLANNORA_HOST_BINARY");
  return other && *other ? other : PLANNORA_HOST_BINARY;
}

// A running plannora-host on a free port; stopped with the object.
struct Host {
  pid_t pid = -1;
  int port = 0;
  Clock::time_point started;

  explicit Host(const std::string& dataDir) {
    const char* binary = hostBinary();
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    started = Clock::now();
    pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(binary, binary, "--port", "0", "--data-dir", dataDir.c_str(), "--backend",
            "http://127.0.0.1:9", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[256];
    while (f && std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "listening on 127.0.0.1:%d", &port) == 1) break;
    if (f) fclose(f);
    if (port == 0) throw std::runtime_error(std::string("plannora-host did not start: ") + binary);
  }
  ~Host() {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  double residentMegabytes() const { return resident().total; }
  // From smaps_rollup: what is resident in all (VmRSS), and of it the anonymous pages (heap,
  // thread stacks, relocated data); the rest is pages of the program, its libraries and
  // mapped files.
  struct Resident {
    double total = 0;
    double anonymous = 0;
  };
  Resident resident() const {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    Resident r;
    std::string key;
    long kb = 0;
    while (rollup >> key) {
      if (key == "Rss:" && rollup >> kb) r.total = kb / 1024.0;
      if (key == "Anonymous:" && rollup >> kb) r.anonymous = kb / 1024.0;
    }
    return r;
  }
};

// Waits for the App's first screen: the frames before it carry only the panel beside the phone
// (an empty "html"), which the host publishes before the App has built anything.
bool awaitFirstScreen(EventStreamClient& stream) {
  for (std::string frame; !(frame = stream.nextScreen()).empty();)
    if (frame.find("\"html\":\"\"") == std::string::npos) return true;
  return false;
}

double startProcessBaseline() {
  auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/true", "true", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return ms(Clock::now() - t0);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  char pattern[] = "/tmp/plannora-host-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dataDir = std::string(pattern) + "/data";

  std::vector<double> firstFrame, baseline, ratio, resident, anonymous;
  {
    Host warmUp(dataDir);
    EventStreamClient stream(warmUp.port);
    awaitFirstScreen(stream);
  }  // stores created, caches warm
  for (int i = 0; i < runs; ++i) {
    double base = startProcessBaseline();
    Host host(dataDir);
    EventStreamClient stream(host.port);
    if (!awaitFirstScreen(stream)) throw std::runtime_error("no first frame");
    double frame = ms(Clock::now() - host.started);
    const Host::Resident memory = host.resident();
    resident.push_back(memory.total);
    anonymous.push_back(memory.anonymous);
    firstFrame.push_back(frame);
    baseline.push_back(base);
    ratio.push_back(frame / base);
  }

  std::printf("host: %s\n", hostBinary());
  std::printf("host start figure: process start to first frame %.1f ms median over %d runs (goal < 100 ms; "
              "%.1fx the start of /bin/true, %.2f ms)\n",
              median(firstFrame), runs, median(ratio), median(baseline));
  std::printf("host memory figure: resident after the first frame %.1f MB median (goal <= 30 MB), of it %.1f MB "
              "anonymous (heap, stacks, relocated data), the rest the program's and its libraries' pages\n",
              median(resident), median(anonymous));
  std::fflush(stdout);  // before the streams, which a host holding a thread per stream cannot serve

  // Fifty tabs: every stream gets the screen, and the page and /screen keep answering.
  Host host(dataDir);
  std::vector<EventStreamClient> streams;
  int served = 0;
  auto t0 = Clock::now();
  for (int i = 0; i < 50; ++i) {
    streams.emplace_back(host.port);
    if (!streams.back().nextScreen().empty()) ++served;
  }
  double fiftyMs = ms(Clock::now() - t0);
  std::vector<double> screenMs;
  bool answering = true;
  for (int i = 0; i < 20; ++i) {
    auto s = Clock::now();
    answering = answering && httpGet(host.port, "/screen").status == 200 && httpGet(host.port, "/").status == 200;
    screenMs.push_back(ms(Clock::now() - s));
  }
  double residentWithStreams = host.residentMegabytes();
  std::filesystem::remove_all(pattern);

  std::printf("host streams figure: %d of 50 event-stream clients served in %.1f ms; with them open / and /screen "
              "answered %s, %.2f ms median for both; resident %.1f MB\n",
              served, fiftyMs, answering ? "every time" : "NOT every time", median(screenMs), residentWithStreams);
  return served == 50 && answering ? 0 : 1;
}
