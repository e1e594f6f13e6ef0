#pragma once
// The one way every benchmark program reports: Google Benchmark's console table while the
// benchmarks run, then one figure line per headline number, always as the measured value, its
// goal when it has one, and its ratio to a baseline measured in the same run:
//
//   json figure: parse + typed read of 1,000 records 412.3 us (3.10x the plain parse baseline, 133.0 us)
//
// Lifetime: values. Threading: the program's main thread.
//
//   int main(int argc, char** argv) {
//     auto times = bench::runBenchmarks(argc, argv);
//     if (!times) return 1;
//     bench::reportTimes(*times, "BM_Read", "BM_ParseBaseline",
//                        {.name = "json", .what = "parse + typed read", .baselineWhat = "the plain parse baseline"});
//   }
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace plannora::bench {

struct Figure {
  std::string name;  // the figure's short name, first on its line
  std::string what;  // what the value measures
  double value = 0;
  std::string unit = "us";
  std::optional<double> goalBelow;  // in unit; the value should stay under it
  std::string baselineWhat;         // what the baseline measures
  double baseline = 0;              // in unit
};

// Prints the figure's line: "<name> figure: <what> <value> <unit> (goal < <goal> <unit>;
// <value / baseline>x <baselineWhat>, <baseline> <unit>)".
void reportFigure(const Figure& figure);

// Each benchmark's real time per iteration, in microseconds, keyed by its name.
using BenchmarkTimes = std::map<std::string, double, std::less<>>;

// Runs the benchmarks the command line selects with the console output; std::nullopt when
// the command line has arguments Google Benchmark does not know (it has said so).
std::optional<BenchmarkTimes> runBenchmarks(int& argc, char** argv);

// Reports the time of `measured` against the time of `baseline` (value and baseline taken from
// times, in microseconds); prints nothing when a filter left either out.
void reportTimes(const BenchmarkTimes& times, std::string_view measured, std::string_view baseline, Figure figure);

}  // namespace plannora::bench
