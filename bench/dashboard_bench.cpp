// Dashboard endpoint under load: an in-process backend on a loopback port, a student with a
// full week (classes, tasks, an exam), and 32 clients asking GET /user-calendar/dashboard
// as fast as they can. Prints requests per second and the 99th-percentile latency.
#include "backend/backend_server.h"
#include "backend/schedule_definition.h"
#include "backend/schedule_store.h"
#include "bench/figures.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;
constexpr int kClients = 32;
constexpr auto kDuration = seconds(5);

struct Load {
  std::size_t requests = 0;
  double seconds = 0, p50 = 0, p99 = 0;
  int failures = 0;
};

// kClients kept-alive connections asking for the path as fast as they can for kDuration.
Load measure(int port, const std::string& token, const std::string& path) {
  std::vector<std::vector<double>> latencies(kClients);
  std::atomic<int> failures{0};
  const auto start = steady_clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);  // as the app's HTTP client does
      httplib::Headers headers{{"Authorization", "Bearer " + token}, {"Time-Zone", "UTC"}};
      while (steady_clock::now() - start < kDuration) {
        const auto t0 = steady_clock::now();
        auto res = client.Get(path.c_str(), headers);
        if (!res || res->status != 200) ++failures;
        latencies[c].push_back(duration<double, std::milli>(steady_clock::now() - t0).count());
      }
    });
  }
  for (auto& t : clients) t.join();
  Load load;
  load.seconds = duration<double>(steady_clock::now() - start).count();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  load.requests = all.size();
  load.p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
  load.p50 = all.empty() ? 0 : all[all.size() / 2];
  load.failures = failures.load();
  return load;
}

}  // namespace

int main() {
  const auto dbPath = std::filesystem::temp_directory_path() / "plannora-dashboard-bench.db";
  std::filesystem::remove(dbPath);
  plannora::ServerOptions options;
  options.port = 0;
  options.dbPath = dbPath.string();
  plannora::BackendServer server(options);
  const int port = server.bind();
  std::thread serving([&] { server.run(); });

  auto& s = server.services();
  const std::string user = s.accounts.createUser("bench@example.com", "", "Bench", "", "email", "USER", true);
  const std::string token = s.accounts.startSession(user).accessToken;
  plannora::ScheduleStore store(s.db);
  const auto today = plannora::wallTimeAt(s.clock.nowMicros(), "UTC").startOfDay();
  for (int i = 0; i < 6; ++i) {
    const auto first = today.addDays(-3);
    boost::json::object body{{"entity_type", "CLASS"}, {"type", "WEEKLY"},
                             {"start_time", plannora::LocalDateTime{first.date, (8 + i) * 3'600'000LL}.toIso()},
                             {"end_time", plannora::LocalDateTime{first.date, (8 + i) * 3'600'000LL + 50 * 60'000}.toIso()},
                             {"days", boost::json::array{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"}},
                             {"meta_data", {{"module", "Module " + std::to_string(i)}, {"room", "R" + std::to_string(i)}}}};
    store.create(user, plannora::normaliseDefinition(body, s.db, user, "UTC"), s.clock.nowMicros());
  }
  for (int i = 0; i < 8; ++i) {
    boost::json::object body{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", today.addDays(i % 3 - 1).toIso()},
                             {"meta_data", {{"title", "Task " + std::to_string(i)}}}};
    store.create(user, plannora::normaliseDefinition(body, s.db, user, "UTC"), s.clock.nowMicros());
  }

  // Baseline in the same run: the profile, a one-row read behind the same HTTP and token check.
  const Load baseline = measure(port, token, "/user/profile");
  const Load dashboard = measure(port, token, "/user-calendar/dashboard");
  for (const auto& [name, load] : {std::pair{"profile (baseline)", baseline}, std::pair{"dashboard", dashboard}})
    std::printf("%s, %d clients: %zu requests in %.2f s; p50 %.2f ms; failures %d\n", name, kClients, load.requests,
                load.seconds, load.p50, load.failures);
  const std::string clients = std::to_string(kClients) + " clients";
  plannora::bench::reportFigure({.name = "dashboard",
                                 .what = "GET /user-calendar/dashboard, " + clients,
                                 .value = dashboard.requests / dashboard.seconds,
                                 .unit = "requests/s",
                                 .baselineWhat = "the profile baseline",
                                 .baseline = baseline.requests / baseline.seconds});
  plannora::bench::reportFigure({.name = "dashboard p99",
                                 .what = "latency of GET /user-calendar/dashboard, " + clients,
                                 .value = dashboard.p99,
                                 .unit = "ms",
                                 .baselineWhat = "the profile baseline",
                                 .baseline = baseline.p99});
  const int failures = baseline.failures + dashboard.failures;
  server.stop();
  serving.join();
  std::filesystem::remove(dbPath);
  return failures == 0 ? 0 : 1;
}
