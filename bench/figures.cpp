#include "bench/figures.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include <fmt/format.h>

namespace plannora::bench {

namespace {

// The console table as usual, keeping each benchmark's time for the figures.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
 public:
  TimeKeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      // The time comes in the benchmark's own unit; the multiplier turns seconds into it.
      const double micros = run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Iteration) {
        times[run.benchmark_name()] = micros;
      } else if (run.aggregate_name == "median") {
        // With repetitions the figure is the median (it follows the repetitions it sums up).
        times[run.run_name.str()] = micros;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  BenchmarkTimes times;
};

// Figures are read by people: at most one decimal, none for large values.
std::string number(double value) { return value >= 10'000 ? fmt::format("{:.0f}", value) : fmt::format("{:.1f}", value); }

}  // namespace

void reportFigure(const Figure& figure) {
  std::string line = fmt::format("{} figure: {} {} {} (", figure.name, figure.what, number(figure.value), figure.unit);
  if (figure.goalBelow) line += fmt::format("goal < {} {}; ", number(*figure.goalBelow), figure.unit);
  if (figure.baseline > 0) {
    line += fmt::format("{:.2f}x {}, {} {})", figure.value / figure.baseline, figure.baselineWhat,
                        number(figure.baseline), figure.unit);
  } else {
    line += fmt::format("{} not measured)", figure.baselineWhat);
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::optional<BenchmarkTimes> runBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return std::nullopt;
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return std::move(reporter.times);
}

void reportTimes(const BenchmarkTimes& times, std::string_view measured, std::string_view baseline, Figure figure) {
  const auto value = times.find(measured);
  const auto base = times.find(baseline);
  if (value == times.end() || base == times.end()) return;
  figure.value = value->second;
  figure.baseline = base->second;
  reportFigure(figure);
}

}  // namespace plannora::bench
