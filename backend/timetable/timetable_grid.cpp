#include "backend/timetable/timetable_grid.h"

#include "backend/schedule/local_date_time.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace plannora {

namespace {

struct Box {
  double left, top, right, bottom;
  double cx() const { return (left + right) / 2; }
  double cy() const { return (top + bottom) / 2; }
};

Box boxOf(const OcrWord& word) {
  return {static_cast<double>(word.left), static_cast<double>(word.top), static_cast<double>(word.right),
          static_cast<double>(word.bottom)};
}

Box transposed(const Box& b) { return {b.top, b.left, b.bottom, b.right}; }

Box unite(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A header along the day axis (a day name, or a clock range), at `at` across that axis.
struct Anchor {
  double at;
  Box box;
  int day = 0;
  ClockRange range{};
};

// Only table rules and stray marks ("|", "—" read as "-", dots): nothing a class could be
// named. "&" and "+" stay: "Design & Tech".
bool isMark(const std::string& text) {
  return std::ranges::all_of(text, [](char c) { return std::string_view("|[]_-=~.,:;'\"`!").find(c) != std::string_view::npos; });
}

// The bounds of each anchor's band along one axis: halfway to its neighbours; the outer
// bands reach as far out as half the usual gap (any distance when there is one anchor).
std::vector<std::pair<double, double>> bands(const std::vector<Anchor>& sorted) {
  std::vector<std::pair<double, double>> out;
  double gap = std::numeric_limits<double>::infinity();
  if (sorted.size() > 1) {
    std::vector<double> gaps;
    for (std::size_t i = 1; i < sorted.size(); ++i) gaps.push_back(sorted[i].at - sorted[i - 1].at);
    std::ranges::nth_element(gaps, gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2));
    gap = gaps[gaps.size() / 2];
  }
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const double lo = i == 0 ? sorted[i].at - gap / 2 : (sorted[i - 1].at + sorted[i].at) / 2;
    const double hi = i + 1 == sorted.size() ? sorted[i].at + gap / 2 : (sorted[i].at + sorted[i + 1].at) / 2;
    out.emplace_back(lo, hi);
  }
  return out;
}

// Whether `next` goes on from `word` on one line: OCR's own line, or side by side at the
// same height with no more than a letter's gap (OCR may set each word of a table apart).
bool sameRun(const OcrWord& word, const OcrWord& next) {
  if (word.line == next.line) return true;
  const int height = std::max(word.bottom - word.top, next.bottom - next.top);
  const bool sameHeight = std::min(word.bottom, next.bottom) - std::max(word.top, next.top) > height / 2;
  return sameHeight && next.left >= word.left && next.left - word.right < height * 3 / 2;
}

int bandOf(const std::vector<std::pair<double, double>>& bounds, double at) {
  for (std::size_t i = 0; i < bounds.size(); ++i)
    if (at >= bounds[i].first && at < bounds[i].second) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<TimetableClass> readTimetable(const std::vector<OcrWord>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += words[i].line == words[i - 1].line ? " " : "\n";
    text += words[i].text;
  }
  auto lines = readTimetableText(text);
  if (!lines.empty()) return lines;
  return readTimetableGrid(words);
}

std::vector<TimetableClass> readTimetableGrid(const std::vector<OcrWord>& words) {
  // Clock ranges: one to five neighbouring words ("09:00-10:00", "9:00 - 10:00",
  // "1:00 - 1:50 PM"). The longest run that reads as a range wins: "1:00 - 1:50" already is
  // one, but the "PM" after it makes it afternoon.
  std::vector<bool> used(words.size(), false);
  std::vector<Anchor> times;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string joined;
    Box box = boxOf(words[i]);
    std::optional<Anchor> found;
    std::size_t last = i;
    for (std::size_t j = i; j < words.size() && j < i + 5 && (j == i || sameRun(words[j - 1], words[j])); ++j) {
      joined += (j > i ? " " : "") + words[j].text;
      box = unite(box, boxOf(words[j]));
      if (auto range = readClockRange(joined)) {
        found = Anchor{0, box, 0, *range};
        last = j;
      }
    }
    if (!found) continue;
    times.push_back(*found);
    std::fill(used.begin() + static_cast<std::ptrdiff_t>(i), used.begin() + static_cast<std::ptrdiff_t>(last) + 1, true);
    i = last;
  }
  // Day names: the first of each day counts.
  std::vector<Anchor> days;
  std::set<int> seen;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (used[i]) continue;
    const int day = dayFromName(words[i].text);
    if (day == 0 || !seen.insert(day).second) continue;
    days.push_back({0, boxOf(words[i]), day, {}});
    used[i] = true;
  }
  if (days.empty() || times.empty()) return {};

  // Days across the top (a header row) or down the side (a first column): whichever way
  // they spread; with one day, across the clock ranges' spread.
  auto spread = [](const std::vector<Anchor>& anchors, bool across) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const auto& a : anchors) {
      const double at = across ? a.box.cx() : a.box.cy();
      lo = std::min(lo, at);
      hi = std::max(hi, at);
    }
    return hi - lo;
  };
  const bool daysAcross = days.size() > 1 ? spread(days, true) >= spread(days, false)
                                          : spread(times, false) >= spread(times, true);
  auto canonical = [&](const Box& box) { return daysAcross ? box : transposed(box); };
  double headerEnd = -std::numeric_limits<double>::infinity();
  for (auto& d : days) {
    d.box = canonical(d.box);
    d.at = d.box.cx();
    headerEnd = std::max(headerEnd, d.box.bottom);
  }
  double timesEnd = -std::numeric_limits<double>::infinity();
  for (auto& t : times) {
    t.box = canonical(t.box);
    t.at = t.box.cy();
    timesEnd = std::max(timesEnd, t.box.right);
  }
  std::ranges::sort(days, {}, &Anchor::at);
  std::ranges::sort(times, {}, &Anchor::at);
  const auto columns = bands(days);
  const auto rows = bands(times);

  // Each cell's words, in reading order.
  std::map<std::pair<int, int>, std::string> cells;  // (row, column) -> text
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (used[i] || isMark(words[i].text)) continue;
    const Box box = canonical(boxOf(words[i]));
    if (box.cy() <= headerEnd || box.cx() <= timesEnd) continue;  // the headers' own edges
    const int column = bandOf(columns, box.cx());
    const int row = bandOf(rows, box.cy());
    if (column < 0 || row < 0) continue;
    // A table rule that touches a word is read as a bar stuck to it.
    std::string_view text = words[i].text;
    while (!text.empty() && (text.front() == '|' || text.front() == '[')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '|' || text.back() == ']')) text.remove_suffix(1);
    if (text.empty()) continue;
    std::string& cell = cells[{row, column}];
    if (!cell.empty()) cell += ' ';
    cell += text;
  }
  // Row by row, then day by day, so a subject's first appearance leads.
  std::vector<TimetableClass> classes;
  for (const auto& [at, text] : cells) {
    const Anchor& time = times[static_cast<std::size_t>(at.first)];
    const Anchor& day = days[static_cast<std::size_t>(at.second)];
    classes.push_back({{weekdayCode(day.day)}, time.range.startMinutes, time.range.endMinutes, text});
  }
  return mergeSameClasses(std::move(classes));
}

}  // namespace plannora
