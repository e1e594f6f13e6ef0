// The schedule's PDF export, warm: a month with 300 entries (classes, exams, activities, tasks and a
// holiday, titles in several scripts) drawn as the month grid and its six weeks, against the
// fixed cost of a document (an empty period's single page).
#include "backend/export/schedule_export.h"
#include "bench/figures.h"

#include <benchmark/benchmark.h>

#include <array>

// Fontconfig keeps its font cache until the process ends, and Cairo's PDF font subsetter drops a
// small buffer when a document is finished: not this program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libcairo.so\n"; }

namespace {

using plannora::ExportEntry;
using plannora::ExportLayout;
using plannora::LocalDateTime;
using plannora::ScheduleExport;

ScheduleExport busyMonth() {
  ScheduleExport month{.layout = ExportLayout::Monthly,
                       .from = LocalDateTime::of(2025, 3, 1),
                       .to = LocalDateTime::of(2025, 3, 31, 23, 59, 59),
                       .firstWeekday = 1,
                       .studentName = "Demo Student"};
  constexpr std::array kSubjects = {"Mathematics", "English", "Biology", "History", "Art", "数学 演習",
                                    "Ελληνικά", "Физика", "Résumé writing", "Chemistry"};
  constexpr std::array kColours = {"#1E88E5", "#E53935", "#43A047", "#FB8C00", "#8E24AA",
                                   "#5E35B1", "#00897B", "#6D4C41", "#3949AB", "#C0CA33"};
  using Kind = ExportEntry::Kind;
  for (int i = 0; month.entries.size() < 300; ++i) {
    const int day = 1 + i % 31, slot = i / 31;
    ExportEntry e;
    e.kind = slot % 5 == 4 ? Kind::Task : slot % 7 == 3 ? Kind::Exam : slot % 6 == 5 ? Kind::Activity : Kind::Class;
    e.title = kSubjects[static_cast<std::size_t>(i) % kSubjects.size()];
    if (e.kind == Kind::Task) e.title = "Homework: " + e.title;
    e.colour = kColours[static_cast<std::size_t>(i) % kColours.size()];
    e.room = "Room " + std::to_string(1 + i % 12);
    e.start = LocalDateTime::of(2025, 3, day, 8 + slot, slot % 2 * 15);
    e.end = e.kind == Kind::Task ? e.start : LocalDateTime::of(2025, 3, day, 8 + slot, 50);
    month.entries.push_back(e);
  }
  ExportEntry holiday;
  holiday.kind = Kind::Holiday;
  holiday.title = "Spring break";
  holiday.start = LocalDateTime::of(2025, 3, 27);
  holiday.end = LocalDateTime::of(2025, 3, 28, 23, 59, 59);
  month.entries.push_back(holiday);
  return month;
}

void BM_EmptyPeriodBaseline(benchmark::State& state) {
  ScheduleExport empty = busyMonth();
  empty.entries.clear();
  for (auto _ : state) benchmark::DoNotOptimize(plannora::renderSchedulePdf(empty));
}
BENCHMARK(BM_EmptyPeriodBaseline)->Unit(benchmark::kMicrosecond);

void BM_Month300(benchmark::State& state) {
  const ScheduleExport month = busyMonth();
  // The process's first export also loads the fonts of each script it meets (about half a
  // second, once); the figure is the cost of every export after that.
  plannora::renderSchedulePdf(month);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string pdf = plannora::renderSchedulePdf(month);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf);
  }
  state.counters["pages"] = plannora::pageCount(month);
  state.counters["kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_Month300)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto times = plannora::bench::runBenchmarks(argc, argv);
  if (!times) return 1;
  plannora::bench::reportTimes(*times, "BM_Month300", "BM_EmptyPeriodBaseline",
                               {.name = "schedule pdf",
                                .what = "PDF export of a month with 300 entries (month grid + 6 weeks)",
                                .goalBelow = 200'000,
                                .baselineWhat = "an empty period's one page"});
  return 0;
}
