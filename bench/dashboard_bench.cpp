// The backend under load, as a separate plannora-backend process on a loopback port (so its
// resident memory is its own). A student with a full week (classes, tasks, an exam) is
// written into the database first; then:
//  1. throughput: 1, 8 and 32 kept-alive clients asking as fast as they can for a trivial
//     route (an unrouted path: the HTTP layer and the envelope only, the load generator's
//     ceiling), the profile (one-row read behind the token check) and the dashboard day, and
//     beside them a parent's today page and day (GET /parent/dashboard, /parent/schedule) for
//     three linked students of 50 entries each; requests per second, p50 and p99;
//  2. the calendar over one month: a heavy user's (8 classes a school day, 10 tasks a day,
//     a year of history) and one with 3,000 tasks in that month;
//  3. the heavy user's month as a PDF (GET /exports) while 32 clients send the mixed requests
//     below: its median and slowest time, for the same month asked again and again, and for
//     another month each time (every PDF drawn anew);
//  4. memory: 100,000 mixed requests (dashboard, profile, settings, a calendar week, task
//     lists, ticking a task done and not done, so the data set stays flat) from 8 clients,
//     with the server's resident set size after each tenth.
// Everything is measured in one run, so the ratios hold even on a loaded machine. Given a
// baseline program (another build's plannora-backend), the throughput and the export are
// measured on it too, on a database of its own seeded the same way, and reported beside.
//   dashboard_bench [seconds per measurement, default 2] [server program, default the
//                   plannora-backend of this build] [baseline server program]
#include "backend/store/account_store.h"
#include "backend/store/database.h"
#include "backend/schedule/schedule_definition.h"
#include "backend/store/schedule_store.h"
#include "backend/store/schema.h"
#include "backend/accounts/secrets.h"
#include "backend/store/server_clock.h"
#include "bench/figures.h"

#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;

struct Load {
  std::size_t requests = 0;
  double seconds = 0, p50 = 0, p99 = 0;
  int failures = 0;
  double perSecond() const { return seconds > 0 ? requests / seconds : 0; }
};

struct Seeded {
  std::string token;
  std::vector<std::string> taskIds;  // occurrences the mixed load ticks done and not done
  std::string heavyToken;            // a heavy user: 8 classes a school day, 10 tasks a day
  std::string floodToken;            // 3,000 tasks in one month
  std::string parentToken;           // a parent of three students with 50 entries each
};

// `count` one-off tasks spread over the `days` days from `first`.
void addTasks(plannora::Database& db, plannora::ScheduleStore& store, const std::string& user,
              const plannora::LocalDateTime& first, int days, int count, std::int64_t now) {
  db.transaction([&] {
    for (int i = 0; i < count; ++i) {
      boost::json::object body{{"entity_type", "TASK"}, {"type", "ONCE"},
                               {"due_date", plannora::LocalDateTime{first.addDays(i % days).date, (7 + i % 12) * 3'600'000LL}.toIso()},
                               {"meta_data", {{"title", "Task " + std::to_string(i)}, {"description", "Read chapter " + std::to_string(i % 40)}}}};
      store.create(user, plannora::normaliseDefinition(body, db, user, "UTC"), now);
    }
  });
}

// A parent linked to three students, each with 50 entries over the two weeks around today:
// a lesson a day at four hours of the day, a task a day and an exam every other day.
std::string seedFamily(plannora::Database& db, plannora::AccountStore& accounts, plannora::ScheduleStore& store,
                       const plannora::LocalDateTime& today, std::int64_t now) {
  const std::string parent = accounts.createUser("parent@example.com", "", "Pat", "", "email", "PARENT", true);
  db.transaction([&] {
    for (int k = 0; k < 3; ++k) {
      const std::string student = accounts.createUser("child" + std::to_string(k) + "@example.com", "", "Child",
                                                      std::to_string(k), "email", "USER", true);
      db.exec("INSERT INTO parent_links(parent_id, student_id, connected_at) VALUES (?,?,?)", {parent, student, now + k});
      for (int i = 0; i < 50; ++i) {
        const auto day = today.addDays(i % 14 - 7);
        const std::int64_t at = (8 + i % 10) * 3'600'000LL;
        const char* kind = i % 5 == 4 ? "EXAM" : i % 5 == 3 ? "TASK" : "CLASS";
        boost::json::object body{{"entity_type", kind}, {"type", "ONCE"},
                                 {"meta_data", {{"module", "Module " + std::to_string(i % 7)}, {"title", "Task " + std::to_string(i)}}}};
        if (std::string(kind) == "TASK") {
          body["due_date"] = plannora::LocalDateTime{day.date, at}.toIso();
        } else {
          body["start_time"] = plannora::LocalDateTime{day.date, at}.toIso();
          body["end_time"] = plannora::LocalDateTime{day.date, at + 50 * 60'000}.toIso();
        }
        store.create(student, plannora::normaliseDefinition(body, db, student, "UTC"), now);
      }
    }
  });
  return accounts.startSession(parent).accessToken;
}

// A student with six daily classes around today and eight tasks, written straight into the
// database file before the server opens it.
Seeded seed(const std::string& dbPath) {
  plannora::initSecrets();
  plannora::Database db(dbPath);
  plannora::createSchema(db);
  plannora::ServerClock clock;
  plannora::AccountStore accounts(db, clock, 24 * 3600);
  const std::string user = accounts.createUser("bench@example.com", "", "Bench", "", "email", "USER", true);
  Seeded out{accounts.startSession(user).accessToken, {}};
  plannora::ScheduleStore store(db);
  const auto today = plannora::wallTimeAt(clock.nowMicros(), "UTC").startOfDay();
  for (int i = 0; i < 6; ++i) {
    const auto first = today.addDays(-3);
    boost::json::object body{{"entity_type", "CLASS"}, {"type", "WEEKLY"},
                             {"start_time", plannora::LocalDateTime{first.date, (8 + i) * 3'600'000LL}.toIso()},
                             {"end_time", plannora::LocalDateTime{first.date, (8 + i) * 3'600'000LL + 50 * 60'000}.toIso()},
                             {"days", boost::json::array{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"}},
                             {"meta_data", {{"module", "Module " + std::to_string(i)}, {"room", "R" + std::to_string(i)}}}};
    store.create(user, plannora::normaliseDefinition(body, db, user, "UTC"), clock.nowMicros());
  }
  for (int i = 0; i < 8; ++i) {
    boost::json::object body{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", today.addDays(i % 3 - 1).toIso()},
                             {"meta_data", {{"title", "Task " + std::to_string(i)}}}};
    const std::string id = store.create(user, plannora::normaliseDefinition(body, db, user, "UTC"), clock.nowMicros());
    if (auto item = store.firstItem(user, id)) out.taskIds.emplace_back(item->at("id").as_string());
  }
  const std::int64_t now = clock.nowMicros();
  const std::string heavy = accounts.createUser("heavy@example.com", "", "Heavy", "", "email", "USER", true);
  out.heavyToken = accounts.startSession(heavy).accessToken;
  db.transaction([&] {
    for (int i = 0; i < 8; ++i) {
      const auto first = today.addDays(-180);
      boost::json::object body{{"entity_type", "CLASS"}, {"type", "WEEKLY"},
                               {"start_time", plannora::LocalDateTime{first.date, (8 + i) * 3'600'000LL}.toIso()},
                               {"end_time", plannora::LocalDateTime{first.date, (8 + i) * 3'600'000LL + 50 * 60'000}.toIso()},
                               {"days", boost::json::array{"MON", "TUE", "WED", "THU", "FRI"}},
                               {"meta_data", {{"module", "Module " + std::to_string(i)}, {"room", "R" + std::to_string(i)}}}};
      store.create(heavy, plannora::normaliseDefinition(body, db, heavy, "UTC"), now);
    }
  });
  addTasks(db, store, heavy, today.addDays(-365), 365, 3650, now);  // a year of history before this month
  addTasks(db, store, heavy, today, 30, 300, now);
  out.parentToken = seedFamily(db, accounts, store, today, now);
  const std::string flood = accounts.createUser("flood@example.com", "", "Flood", "", "email", "USER", true);
  out.floodToken = accounts.startSession(flood).accessToken;
  addTasks(db, store, flood, today, 30, 3000, now);
  return out;
}

// plannora-backend beside this program's build directory, started on a free port.
class ServerProcess {
 public:
  ServerProcess(const std::string& dbPath, std::string binary) {
    if (binary.empty()) {
      const auto self = std::filesystem::read_symlink("/proc/self/exe");
      binary = (self.parent_path().parent_path() / "backend" / "plannora-backend").string();
    }
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(binary.c_str(), binary.c_str(), "--port", "0", "--db", dbPath.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[256];
    while (port_ == 0 && std::fgets(line, sizeof line, out)) std::sscanf(line, "listening on 127.0.0.1:%d", &port_);
    std::fclose(out);
    if (port_ == 0) throw std::runtime_error("plannora-backend did not start: " + binary);
  }
  ~ServerProcess() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  int port() const { return port_; }
  double residentMiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    long kib = 0;
    while (status >> key)
      if (key == "VmRSS:" && status >> kib) break;
    return kib / 1024.0;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

using PathFor = std::function<std::string(int client, std::size_t n)>;

// `clients` kept-alive connections, each asking for path(client, n) as fast as it can, until
// `duration` has passed or `total` requests were sent (whichever limit is set).
Load measure(int port, const std::string& token, int clients, const PathFor& path, duration<double> duration,
             std::size_t total = 0) {
  std::vector<std::vector<double>> latencies(clients);
  std::atomic<int> failures{0};
  std::atomic<std::size_t> sent{0};
  const auto start = steady_clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);  // as the app's HTTP client does
      httplib::Headers headers{{"Authorization", "Bearer " + token}, {"Time-Zone", "UTC"}};
      latencies[c].reserve(total ? total / clients + 1 : 100'000);
      for (std::size_t n = 0;; ++n) {
        if (total ? sent.fetch_add(1) >= total : steady_clock::now() - start >= duration) break;
        const std::string p = path(c, n);
        const auto t0 = steady_clock::now();
        auto res = client.Get(p.c_str(), headers);
        if (!res || res->status >= 500 || res->status == 401) ++failures;
        latencies[c].push_back(std::chrono::duration<double, std::milli>(steady_clock::now() - t0).count());
      }
    });
  }
  for (auto& t : threads) t.join();
  Load load;
  load.seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  load.requests = all.size();
  load.p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
  load.p50 = all.empty() ? 0 : all[all.size() / 2];
  load.failures = failures.load();
  return load;
}

// The mixed requests of one student: mostly reads, and one task ticked done and not done
// again (so the data set stays flat).
PathFor mixedFor(const Seeded& data) {
  const auto today = plannora::wallTimeAt(plannora::ServerClock().nowMicros(), "UTC").startOfDay();
  const std::string week =
      "/user-calendar/calendar?start_date=" + today.addDays(-3).toIso() + "&end_date=" + today.addDays(4).toIso();
  const std::vector<std::string> reads = {"/user-calendar/dashboard", "/user/profile", "/setting", week,
                                          "/user-calendar/activities?entity_type=TASK&limit=10", "/user-subject/",
                                          "/academic-year"};
  return [reads, tasks = data.taskIds](int client, std::size_t n) {
    const std::size_t k = n % 10;
    if (k == 8 || k == 9) {
      const std::string& task = tasks[static_cast<std::size_t>(client) % tasks.size()];
      return std::string(k == 8 ? "/user-calendar/task-completed/" : "/user-calendar/task-incompleted/") + task;
    }
    return reads[(n + static_cast<std::size_t>(client)) % reads.size()];
  };
}

struct ExportTimes {
  double median = 0, slowest = 0;
  int status = 0;
  std::size_t bytes = 0;
};

// The heavy user's month as a PDF, asked for one after another while 32 clients send the mix:
// the same month each time, or (`fresh`) each time another of the year's past months, so that
// every PDF is drawn anew (at most twelve).
ExportTimes exportUnderMix(int port, const Seeded& data, duration<double> each, bool fresh = false) {
  const auto today = plannora::wallTimeAt(plannora::ServerClock().nowMicros(), "UTC").startOfDay();
  auto pathOf = [&](int n) {
    const auto first = fresh ? today.addDays(-30 * (n + 1)) : today;
    return "/exports?start_date=" + first.toIso() + "&end_date=" + first.addDays(30).toIso() + "&type=MONTHLY&start_day=Mon";
  };
  std::atomic<bool> done{false};
  ExportTimes out;
  std::vector<double> times;
  std::thread exporter([&] {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    httplib::Headers headers{{"Authorization", "Bearer " + data.heavyToken}, {"Time-Zone", "UTC"}};
    std::this_thread::sleep_for(milliseconds(200));  // the mix is under way
    for (int n = 0; !done && (!fresh || n < 12); ++n) {
      const std::string path = pathOf(n);
      const auto t0 = steady_clock::now();
      auto res = client.Get(path.c_str(), headers);
      times.push_back(std::chrono::duration<double, std::milli>(steady_clock::now() - t0).count());
      if (res) {
        out.status = res->status;
        out.bytes = res->body.size();
      }
    }
  });
  measure(port, data.token, 32, mixedFor(data), each);
  done = true;
  exporter.join();
  std::sort(times.begin(), times.end());
  if (!times.empty()) {
    out.median = times[times.size() / 2];
    out.slowest = times.back();
  }
  return out;
}

// A seeded database and a server on it.
struct Subject {
  std::filesystem::path dbPath;
  Seeded data;
  std::unique_ptr<ServerProcess> server;

  Subject(const std::string& name, const std::string& binary)
      : dbPath(std::filesystem::temp_directory_path() /
               ("plannora-dashboard-bench-" + name + "-" + std::to_string(getpid()) + ".db")) {
    std::filesystem::remove(dbPath);
    data = seed(dbPath.string());
    server = std::make_unique<ServerProcess>(dbPath.string(), binary);
  }
  ~Subject() {
    server.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dbPath.string() + suffix);
  }
};

struct Throughput {
  double dashboardAt32 = 0, dashboardP99At32 = 0, profileAt32 = 0, ceilingAt32 = 0;
  double parentDashboardAt32 = 0, parentDashboardP99At32 = 0, parentDayAt32 = 0, parentDayP99At32 = 0;
};

Throughput throughput(const char* label, const Subject& subject, duration<double> each, int& failures) {
  struct Route {
    const char* name;
    std::string path;
    const std::string& token;
    double* at32;
    double* p99At32;
  };
  Throughput out;
  const std::string day = plannora::wallTimeAt(plannora::ServerClock().nowMicros(), "UTC").toIso().substr(0, 10);
  const Route routes[] = {
      {"trivial (ceiling)", "/bench/unrouted", subject.data.token, &out.ceilingAt32, nullptr},
      {"profile", "/user/profile", subject.data.token, &out.profileAt32, nullptr},
      {"dashboard", "/user-calendar/dashboard", subject.data.token, &out.dashboardAt32, &out.dashboardP99At32},
      {"parent dashboard", "/parent/dashboard?timeline=today", subject.data.parentToken, &out.parentDashboardAt32,
       &out.parentDashboardP99At32},
      {"parent day", "/parent/schedule?date=" + day, subject.data.parentToken, &out.parentDayAt32, &out.parentDayP99At32}};
  for (int clients : {1, 8, 32}) {
    for (const Route& route : routes) {
      const Load load = measure(subject.server->port(), route.token, clients,
                                [&](int, std::size_t) { return route.path; }, each);
      std::printf("%-9s %-18s %2d clients: %8.0f requests/s  p50 %6.2f ms  p99 %6.2f ms  (%zu requests, %d failures)\n",
                  label, route.name, clients, load.perSecond(), load.p50, load.p99, load.requests, load.failures);
      if (route.path != "/bench/unrouted") failures += load.failures;
      if (clients != 32) continue;
      *route.at32 = load.perSecond();
      if (route.p99At32) *route.p99At32 = load.p99;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const double secondsEach = argc > 1 ? std::atof(argv[1]) : 2.0;
  const std::string binary = argc > 2 ? argv[2] : "";
  const std::string baselineBinary = argc > 3 ? argv[3] : "";
  const duration<double> each(secondsEach);
  int failures = 0;

  std::optional<Throughput> before;
  std::optional<ExportTimes> exportBefore, freshBefore;
  if (!baselineBinary.empty()) {
    Subject baseline("baseline", baselineBinary);
    before = throughput("baseline", baseline, each, failures);
    exportBefore = exportUnderMix(baseline.server->port(), baseline.data, each);
    std::printf("baseline  export of a month under the 32-client mix: status %d, %zu bytes, median %.1f ms, slowest %.1f ms\n",
                exportBefore->status, exportBefore->bytes, exportBefore->median, exportBefore->slowest);
    freshBefore = exportUnderMix(baseline.server->port(), baseline.data, each, true);
    std::printf("baseline  export of another month each time under the mix: median %.1f ms, slowest %.1f ms\n",
                freshBefore->median, freshBefore->slowest);
  }

  Subject current("current", binary);
  const Subject& subject = current;
  const ServerProcess& server = *subject.server;
  const Seeded& data = subject.data;
  std::printf("backend started: %.1f MiB resident\n", server.residentMiB());
  const Throughput now = throughput("this", subject, each, failures);
  plannora::bench::reportFigure({.name = "dashboard",
                                 .what = "GET /user-calendar/dashboard, 32 clients",
                                 .value = now.dashboardAt32,
                                 .unit = "requests/s",
                                 .baselineWhat = before ? "the baseline program's" : "the profile",
                                 .baseline = before ? before->dashboardAt32 : now.profileAt32});
  plannora::bench::reportFigure({.name = "dashboard-p99",
                                 .what = "GET /user-calendar/dashboard, 32 clients, 99th percentile",
                                 .value = now.dashboardP99At32,
                                 .unit = "ms",
                                 .goalBelow = 5,
                                 .baselineWhat = before ? "the baseline program's" : "the baseline program",
                                 .baseline = before ? before->dashboardP99At32 : 0});
  plannora::bench::reportFigure({.name = "profile",
                                 .what = "GET /user/profile, 32 clients",
                                 .value = now.profileAt32,
                                 .unit = "requests/s",
                                 .baselineWhat = "the trivial route (the load generator's ceiling)",
                                 .baseline = now.ceilingAt32});

  plannora::bench::reportFigure({.name = "parent-dashboard",
                                 .what = "GET /parent/dashboard (3 students x 50 entries), 32 clients",
                                 .value = now.parentDashboardAt32,
                                 .unit = "requests/s",
                                 .baselineWhat = "the student's dashboard",
                                 .baseline = now.dashboardAt32});
  plannora::bench::reportFigure({.name = "parent-dashboard-p99",
                                 .what = "GET /parent/dashboard, 32 clients, 99th percentile",
                                 .value = now.parentDashboardP99At32,
                                 .unit = "ms",
                                 .goalBelow = 10,
                                 .baselineWhat = "the student's dashboard",
                                 .baseline = now.dashboardP99At32});
  plannora::bench::reportFigure({.name = "parent-day",
                                 .what = "GET /parent/schedule (3 students x 50 entries), 32 clients",
                                 .value = now.parentDayAt32,
                                 .unit = "requests/s",
                                 .baselineWhat = "the student's dashboard",
                                 .baseline = now.dashboardAt32});
  plannora::bench::reportFigure({.name = "parent-day-p99",
                                 .what = "GET /parent/schedule, 32 clients, 99th percentile",
                                 .value = now.parentDayP99At32,
                                 .unit = "ms",
                                 .goalBelow = 10,
                                 .baselineWhat = "the student's dashboard",
                                 .baseline = now.dashboardP99At32});
  plannora::bench::reportFigure({.name = "profile-vs-dashboard",
                                 .what = "GET /user/profile, 32 clients",
                                 .value = now.profileAt32,
                                 .unit = "requests/s",
                                 .baselineWhat = "the student's dashboard",
                                 .baseline = now.dashboardAt32});

  // The calendar over one month: a heavy user's, and one with 3,000 tasks in it.
  const auto today = plannora::wallTimeAt(plannora::ServerClock().nowMicros(), "UTC").startOfDay();
  const std::string month = "/user-calendar/calendar?start_date=" + today.toIso() + "&end_date=" + today.addDays(30).toIso();
  for (const auto& [name, token] : {std::pair{"heavy user", data.heavyToken}, std::pair{"3,000 tasks", data.floodToken}}) {
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(30, 0);
    httplib::Headers headers{{"Authorization", "Bearer " + token}, {"Time-Zone", "UTC"}};
    std::vector<double> times;
    std::size_t bytes = 0;
    int status = 0;
    for (int i = 0; i < 10; ++i) {
      const auto t0 = steady_clock::now();
      auto res = client.Get(month.c_str(), headers);
      times.push_back(std::chrono::duration<double, std::milli>(steady_clock::now() - t0).count());
      if (res) {
        bytes = res->body.size();
        status = res->status;
      }
    }
    std::sort(times.begin(), times.end());
    std::printf("calendar month, %-11s: status %d, %zu bytes, median %.1f ms, max %.1f ms\n", name, status, bytes,
                times[times.size() / 2], times.back());
  }

  const ExportTimes exported = exportUnderMix(server.port(), data, each);
  std::printf("this      export of a month under the 32-client mix: status %d, %zu bytes, median %.1f ms, slowest %.1f ms\n",
              exported.status, exported.bytes, exported.median, exported.slowest);
  plannora::bench::reportFigure({.name = "export",
                                 .what = "GET /exports of a month under the 32-client mix, median",
                                 .value = exported.median,
                                 .unit = "ms",
                                 .goalBelow = 200,
                                 .baselineWhat = exportBefore ? "the baseline program's" : "the baseline program",
                                 .baseline = exportBefore ? exportBefore->median : 0});

  // The month above is drawn once and served as drawn after that; each of these is drawn anew.
  const ExportTimes fresh = exportUnderMix(server.port(), data, each, true);
  std::printf("this      export of another month each time under the mix: median %.1f ms, slowest %.1f ms\n", fresh.median,
              fresh.slowest);
  plannora::bench::reportFigure({.name = "export-drawn",
                                 .what = "GET /exports of another month each time under the 32-client mix, median",
                                 .value = fresh.median,
                                 .unit = "ms",
                                 .baselineWhat = freshBefore ? "the baseline program's" : "the baseline program",
                                 .baseline = freshBefore ? freshBefore->median : 0});

  // Memory on a flat data set: every write undoes itself within a few requests.
  const PathFor mixed = mixedFor(data);
  std::printf("mixed requests (8 clients), resident set size after each 10,000:");
  for (int round = 0; round < 10; ++round) {
    const Load load = measure(server.port(), data.token, 8, mixed, duration<double>(0), 10'000);
    failures += load.failures;
    std::printf(" %.1f", server.residentMiB());
    std::fflush(stdout);
  }
  std::printf(" MiB\n");
  std::printf("failures: %d\n", failures);
  return failures == 0 ? 0 : 1;
}
