// Decoding the dashboard's answer: a day of 200 entries (classes, tasks, exams, activities, as
// the backend's store writes them) read into HomeScreenResponseModel in one pass from the text
// (HomeScreenResponseModel::fromText, no document tree), against a baseline of Boost.JSON
// parsing the same bytes alone, measured in the same run. Prints the figure at the end (goal:
// within 1.2x the baseline).
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include <unistd.h>

#include <filesystem>

#include "backend/store/account_store.h"
#include "backend/store/database.h"
#include "backend/schedule/local_date_time.h"
#include "backend/schedule/schedule_definition.h"
#include "backend/store/schedule_store.h"
#include "backend/store/schema.h"
#include "backend/accounts/secrets.h"
#include "backend/store/server_clock.h"
#include "bench/figures.h"
#include "lib/features/home/services/home_page_api_params.h"
#include "platform/core/json.h"

namespace {

using namespace plannora;

constexpr int kEntries = 200;

// One day of 200 entries (classes, tasks, exams and activities with their metadata) written by
// the backend's own store, so the bytes are the ones the dashboard route sends: each entry
// carries its subject, its sub-tasks and its parent definition.
boost::json::array backendDay() {
  const auto dbPath = std::filesystem::temp_directory_path() / ("dashboard_decode_bench_" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(dbPath);
  boost::json::array items;
  {
    initSecrets();
    Database db(dbPath.string());
    createSchema(db);
    ServerClock clock;
    AccountStore accounts(db, clock, 24 * 3600);
    const std::string user = accounts.createUser("decode@example.com", "", "Bench", "", "email", "USER", true);
    ScheduleStore store(db);
    const LocalDateTime day = LocalDateTime::of(2025, 3, 10);
    static const char* kinds[] = {"CLASS", "TASK", "EXAM", "EXTRA"};
    db.transaction([&] {
      for (int i = 0; i < kEntries; ++i) {
        const std::string kind = kinds[i % 4];
        const LocalDateTime start{day.date, (7 + i % 12) * 3'600'000LL};
        const LocalDateTime end{day.date, (7 + i % 12) * 3'600'000LL + 50 * 60'000};
        boost::json::object body{{"entity_type", kind}, {"type", "ONCE"},
                                 {"meta_data", {{"title", fmt::format("Read chapter {} and answer the questions", i)},
                                                {"name", fmt::format("Entry {}", i)},
                                                {"module", "Algebra"},
                                                {"room", fmt::format("B{}", i % 30)},
                                                {"teacher", "Ms Lovelace"},
                                                {"description", "Bring the workbook and a calculator."}}}};
        if (kind == "TASK") {
          body["due_date"] = start.toIso();
          body["task_has_time"] = true;
        } else {
          body["start_time"] = start.toIso();
          body["end_time"] = end.toIso();
        }
        store.create(user, normaliseDefinition(body, db, user, "UTC"), clock.nowMicros());
      }
    });
    items = store.items(user, "", {});
  }
  std::filesystem::remove(dbPath);
  return items;
}

const std::string& answerText() {
  static const std::string text = [] {
    boost::json::array schedules = backendDay();
    if (schedules.size() != kEntries) throw std::runtime_error("the backend wrote " + std::to_string(schedules.size()) + " entries");
    boost::json::object data{{"schedules", std::move(schedules)},
                             {"ical", boost::json::array{}},
                             {"classCount", kEntries / 4},
                             {"examCount", kEntries / 4},
                             {"taskCount", kEntries / 4},
                             {"icalCount", 0},
                             {"isHoliday", false}};
    return json::encode(boost::json::object{
        {"success", true}, {"statusCode", 200}, {"path", "/user-calendar/dashboard"}, {"message", "Success"},
        {"data", std::move(data)}});
  }();
  return text;
}

void BM_ParseOnlyBaseline(benchmark::State& state) {
  for (auto _ : state) {
    auto value = boost::json::parse(answerText());
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(answerText().size()));
}
BENCHMARK(BM_ParseOnlyBaseline)->Unit(benchmark::kMicrosecond);

void BM_DecodeDashboardAnswer(benchmark::State& state) {
  for (auto _ : state) {
    auto answer = HomeScreenResponseModel::fromText(answerText());
    benchmark::DoNotOptimize(answer);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_DecodeDashboardAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto times = plannora::bench::runBenchmarks(argc, argv);
  if (!times) return 1;
  plannora::bench::reportTimes(*times, "BM_DecodeDashboardAnswer", "BM_ParseOnlyBaseline",
                               {.name = "dashboard decode",
                                .what = "decode of a 200-entry dashboard answer",
                                .baselineWhat = "the plain parse baseline"});
  return 0;
}
