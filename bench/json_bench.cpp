// Parse and typed read of a 1,000-element JSON list of small records, against a baseline of
// Boost.JSON parsing alone measured in the same run. Prints the figure at the end.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/figures.h"
#include "platform/core/json.h"

namespace {

using namespace plannora;

// One element of the list, with a field for each key makeList writes. It owns its strings and
// tags, so the records stay valid once the parsed JSON is gone.
struct Record {
  std::int64_t id = 0;
  std::string title;
  bool done = false;
  double progress = 0;
  std::optional<DateTime> due;
  std::vector<std::string> tags;
};

// Every value derives from i alone, so each run of the program measures the same text.
std::string makeList(int count) {
  boost::json::array list;
  for (int i = 0; i < count; ++i) {
    json::ObjectWriter w(json::KeyPolicy::OmitAbsent);
    w.put("id", i)
        .put("title", fmt::format("Read chapter {}", i))
        .put("done", i % 3 == 0)
        .put("progress", i / 7.0)
        .put("due", fmt::format("2025-03-{:02}T09:{:02}:00Z", i % 28 + 1, i % 60))
        .put("tags", boost::json::array{"maths", "homework"});
    list.push_back(w.take());
  }
  return json::encode(list);
}

// Built at the first call and then shared, so both benchmarks parse the same string.
const std::string& listText() {
  static const std::string text = makeList(1000);
  return text;
}

std::vector<Record> readRecords(const boost::json::value& value) {
  std::vector<Record> records;
  const auto& list = json::asArray(value);
  // Sized up front, so regrowing the vector adds nothing to the measured time.
  records.reserve(list.size());
  for (const auto& item : list) {
    const auto& obj = json::asObject(item);
    Record r;
    r.id = json::optInt(obj, "id", 0);
    r.title = json::optString(obj, "title", "");
    r.done = json::optBool(obj, "done", false);
    r.progress = json::optNum(obj, "progress", 0);
    r.due = json::optDateTime(obj, "due");
    if (const auto* tags = json::optList(obj, "tags")) {
      for (const auto& t : *tags) r.tags.emplace_back(t.as_string());
    }
    records.push_back(std::move(r));
  }
  return records;
}

void BM_ParseOnlyBaseline(benchmark::State& state) {
  for (auto _ : state) {
    auto value = boost::json::parse(listText());
    benchmark::DoNotOptimize(value);
  }
  // The 1000 repeats the count given to makeList in listText; change them together or the items
  // per second will be wrong.
  state.SetItemsProcessed(state.iterations() * 1000);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(listText().size()));
}
BENCHMARK(BM_ParseOnlyBaseline)->Unit(benchmark::kMicrosecond);

void BM_ParseAndTypedRead(benchmark::State& state) {
  for (auto _ : state) {
    auto records = readRecords(json::decode(listText()));
    benchmark::DoNotOptimize(records);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ParseAndTypedRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto times = plannora::bench::runBenchmarks(argc, argv);
  if (!times) return 1;
  // The names must match the registered functions exactly. Giving a benchmark an argument would
  // append a suffix to its name, and the figure would silently disappear.
  plannora::bench::reportTimes(*times, "BM_ParseAndTypedRead", "BM_ParseOnlyBaseline",
                               {.name = "json",
                                .what = "parse + typed read of 1,000 records",
                                .baselineWhat = "the plain parse baseline"});
  return 0;
}
