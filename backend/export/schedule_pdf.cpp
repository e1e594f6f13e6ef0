// Draws the schedule's PDF: A4 landscape pages (seven days side by side need the width) with
// print margins, each with the period, the student's name and its page number.
#include "backend/export/pdf_document.h"
#include "backend/export/schedule_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace plannora {

namespace {

using Days = std::chrono::sys_days;
using std::chrono::days;

constexpr double kMargin = 36;  // half an inch: inside what any printer can reach
constexpr std::int64_t kHourMs = 3'600'000, kDayMs = 24 * kHourMs;

constexpr Rgb kInk{0.13, 0.13, 0.15};
constexpr Rgb kMuted{0.40, 0.42, 0.47};
constexpr Rgb kRule{0.76, 0.78, 0.82};
constexpr Rgb kFaint{0.90, 0.91, 0.93};
constexpr Rgb kOutside{0.95, 0.95, 0.96};  // days of a week outside the period
constexpr Rgb kHoliday{1.00, 0.94, 0.80};  // holidays, shaded
constexpr Rgb kHolidayInk{0.55, 0.36, 0.05};
constexpr Rgb kAccent{0.16, 0.36, 0.75};
// Stands in when an entry's colour is empty or is not a hex colour; see colourOf().
constexpr Rgb kNoSubject{0.45, 0.50, 0.60};

// The empty first name lets weekdays 1 to 7, and months 1 to 12 below, index their tables
// directly.
constexpr std::array kDayNames = {"", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr std::array kMonthNames = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                    "July", "August",  "September", "October", "November", "December"};

int weekdayOf(Days day) { return LocalDateTime{day, 0}.weekday(); }
unsigned dayOf(Days day) { return static_cast<unsigned>(std::chrono::year_month_day{day}.day()); }
unsigned monthOf(Days day) { return static_cast<unsigned>(std::chrono::year_month_day{day}.month()); }
int yearOf(Days day) { return static_cast<int>(std::chrono::year_month_day{day}.year()); }

// 34,200,000 ms is 9 whole hours with 1,800,000 ms left, or 30 minutes: "09:30". Seconds are
// dropped, not rounded.
std::string hhmm(std::int64_t millisOfDay) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(millisOfDay / kHourMs),
                static_cast<int>(millisOfDay % kHourMs / 60'000));
  return buf;
}

// "09:00–10:30", or "09:00" for an entry without length.
std::string timesOf(const ExportEntry& e) {
  // These are the entry's own times, not the part on one day: a block from 22:00 to 02:00 reads
  // "22:00–02:00" on both of its days.
  if (e.end == e.start) return hhmm(e.start.millisOfDay);
  return hhmm(e.start.millisOfDay) + "–" + hhmm(e.end.millisOfDay);
}

std::string shortMonth(Days day) { return std::string(kMonthNames[monthOf(day)]).substr(0, 3); }

std::string fullDate(Days day) {
  return std::to_string(dayOf(day)) + " " + kMonthNames[monthOf(day)] + " " + std::to_string(yearOf(day));
}

// "10 – 16 March 2025", "24 February – 2 March 2025", "29 December 2025 – 4 January 2026".
std::string rangeLabel(Days from, Days to) {
  if (from == to) return fullDate(from);
  // The year is compared before the month, since March 2025 and March 2026 have equal month
  // numbers.
  if (yearOf(from) != yearOf(to)) return fullDate(from) + " – " + fullDate(to);
  if (monthOf(from) != monthOf(to))
    return std::to_string(dayOf(from)) + " " + kMonthNames[monthOf(from)] + " – " + fullDate(to);
  return std::to_string(dayOf(from)) + " – " + fullDate(to);
}

Rgb colourOf(const ExportEntry& e) { return Rgb::fromHex(e.colour, kNoSubject); }

// Decides what goes into the hour grid of a week page: classes, exams and activities. Tasks go to
// the band under the grid and holidays to the strip above it.
bool isTimed(const ExportEntry& e) {
  return e.kind != ExportEntry::Kind::Task && e.kind != ExportEntry::Kind::Holiday;
}

// The part of `day` an entry covers, in milliseconds of the day.
std::pair<std::int64_t, std::int64_t> spanOn(const ExportEntry& e, Days day) {
  // An entry from 22:00 to 01:30 covers 22:00 to 24:00 on its first day and 00:00 to 01:30 on its
  // second. The day must be one the entry shows on, as neither end is checked against days before
  // or after it.
  const std::int64_t from = e.start.date < day ? 0 : e.start.millisOfDay;
  const std::int64_t to = e.end.date > day ? kDayMs : e.end.millisOfDay;
  return {from, std::max(from, to)};
}

// Walks only the days that the entry and the period share, so a very long entry costs no more than
// the period's length. Asking showsOn() for each day drops an entry that merely ends at the
// midnight the period begins with.
bool showsInPeriod(const ExportEntry& e, const ScheduleExport& s) {
  for (Days d = std::max(e.start.date, s.from.date); d <= std::min(e.end.date, s.to.date); d += days{1})
    if (showsOn(e, d)) return true;
  return false;
}

// Draws one schedule once: finish() inside render() throws on a second call. It keeps a reference
// to the schedule and pointers into its entries, so the schedule must outlive it and its entries
// must not change meanwhile. Its PdfDocument member holds the process-wide drawing lock for as
// long as the Renderer lives.
class Renderer {
 public:
  explicit Renderer(const ScheduleExport& s) : s_(s), pdf_(kA4Landscape) {
    for (const ExportEntry& e : s.entries)
      if (inPeriod(e)) entries_.push_back(&e);
    // Order by start, then end, with equal entries left in their given order. on() keeps this
    // order, so the month cells and the task lists need no sorting of their own.
    std::stable_sort(entries_.begin(), entries_.end(), [](const ExportEntry* a, const ExportEntry* b) {
      return std::pair{a->start, a->end} < std::pair{b->start, b->end};
    });
    // The total is needed before the first page is drawn, because each footer prints it.
    // pageCount() must therefore agree with the pages render() makes; a change to one needs the
    // same change in the other.
    pages_ = pageCount(s);
    pdf_.setTitle((s.layout == ExportLayout::Weekly ? "Weekly schedule, " : "Monthly schedule, ") +
                  rangeLabel(s.from.date, s.to.date));
    if (!s.studentName.empty()) pdf_.setAuthor(s.studentName);
  }

  std::string render() {
    const Days firstWeek = firstWeekStart(s_);
    if (entries_.empty()) {
      emptyPage();
    } else {
      if (s_.layout == ExportLayout::Monthly) monthPage(firstWeek);
      // Every week of the period gets its page, even one without entries, as pageCount() assumes.
      for (int w = 0; w < weekCount(s_); ++w) weekPage(firstWeek + days{7 * w}, w);
    }
    return pdf_.finish();
  }

 private:
  double pageWidth() const { return pdf_.size().width; }
  double pageHeight() const { return pdf_.size().height; }
  double contentBottom() const { return pageHeight() - kMargin; }
  bool inRange(Days day) const { return day >= s_.from.date && day <= s_.to.date; }
  bool inPeriod(const ExportEntry& e) const { return showsInPeriod(e, s_); }
  // Gives nothing for a day outside the period, even when an entry runs on into it. The greyed
  // days of the first and last week thus stay empty on both kinds of page.
  std::vector<const ExportEntry*> on(Days day) const {
    std::vector<const ExportEntry*> out;
    if (!inRange(day)) return out;
    for (const ExportEntry* e : entries_)
      if (showsOn(*e, day)) out.push_back(e);
    return out;
  }
  // With several holidays on a day, the answer is the first in sort order, the one that started
  // earliest. The pointer leads into the schedule, not into the temporary list from on(), so it
  // stays valid after the call.
  const ExportEntry* holidayOn(Days day) const {
    for (const ExportEntry* e : on(day))
      if (e->kind == ExportEntry::Kind::Holiday) return e;
    return nullptr;
  }

  // Title and period on the left, the student's name on the right, a rule under them; the page
  // number at the foot. Answers where the page's content starts.
  double beginPage(const std::string& title, const std::string& subtitle) {
    // The page must be open before anything is drawn on it, and page_ must be raised before the
    // footer prints it.
    pdf_.newPage();
    ++page_;
    const double width = pageWidth() - 2 * kMargin;
    pdf_.text(title, {kMargin, kMargin, width * 0.65, 22}, {.size = 16, .bold = true, .colour = kInk,
                                                           .fit = TextStyle::Fit::Ellipsis});
    pdf_.text(subtitle, {kMargin, kMargin + 21, width * 0.65, 14},
              {.size = 9.5, .colour = kMuted, .fit = TextStyle::Fit::Ellipsis});
    // The heading takes 65% of the width and the name the other 35%, both cut with an ellipsis, so
    // a long name cannot run into a long title.
    const Box right{kMargin + width * 0.65, kMargin + 3, width * 0.35, 16};
    pdf_.text(s_.studentName, right,
              {.size = 11, .bold = true, .colour = kInk, .align = TextStyle::Align::End, .fit = TextStyle::Fit::Ellipsis});
    pdf_.text("Plannora", {right.x, right.y + 17, right.width, 12},
              {.size = 8, .colour = kMuted, .align = TextStyle::Align::End});
    pdf_.line(kMargin, kMargin + 40, pageWidth() - kMargin, kMargin + 40, kAccent, 1.2);

    // The footer sits in the bottom margin, 12 points below contentBottom(), so page content may
    // use everything down to that line.
    const double footY = pageHeight() - kMargin + 12;
    pdf_.text((s_.layout == ExportLayout::Weekly ? "Weekly schedule · " : "Monthly schedule · ") +
                  rangeLabel(s_.from.date, s_.to.date),
              {kMargin, footY, width * 0.6, 12}, {.size = 7.5, .colour = kMuted, .fit = TextStyle::Fit::Ellipsis});
    pdf_.text("Page " + std::to_string(page_) + " of " + std::to_string(pages_), {kMargin, footY, width, 12},
              {.size = 7.5, .colour = kMuted, .align = TextStyle::Align::End});
    // The rule lies 40 points below the margin; the content starts 10 points under it, at 86 from
    // the top of the page.
    return kMargin + 50;
  }

  void emptyPage() {
    const bool weekly = s_.layout == ExportLayout::Weekly;
    const double top = beginPage(rangeLabel(s_.from.date, s_.to.date), weekly ? "Weekly schedule" : "Monthly schedule");
    const double width = pageWidth() - 2 * kMargin;
    const double middle = top + (contentBottom() - top) / 2 - 40;
    pdf_.fillRect({kMargin + width * 0.2, middle - 24, width * 0.6, 104}, kFaint.towardsWhite(0.5));
    pdf_.text(weekly ? "Nothing planned for this week" : "Nothing planned for this period",
              {kMargin, middle, width, 28}, {.size = 18, .bold = true, .colour = kInk, .align = TextStyle::Align::Centre});
    pdf_.text("No classes, exams, tasks, activities or holidays from " + fullDate(s_.from.date) + " to " +
                  fullDate(s_.to.date) + ".",
              {kMargin + width * 0.22, middle + 32, width * 0.56, 32},
              {.size = 10.5, .colour = kMuted, .align = TextStyle::Align::Centre});
    pdf_.text("Add them in Plannora and export again to print your timetable.", {kMargin, middle + 52, width, 16},
              {.size = 10.5, .colour = kMuted, .align = TextStyle::Align::Centre});
  }

  // The month at a glance: one row per week, each day's entries, "+N more" when they overflow.
  void monthPage(Days firstWeek) {
    const Days from = s_.from.date, to = s_.to.date;
    // The period is a whole month when it starts on the 1st and the day after its end is in
    // another month. 1 to 31 March 2025 is titled "March 2025", while 1 to 30 March keeps its
    // dates.
    const bool wholeMonth = dayOf(from) == 1 && monthOf(from) == monthOf(to) && yearOf(from) == yearOf(to) &&
                            monthOf(to + days{1}) != monthOf(to);
    const std::string title =
        wholeMonth ? std::string(kMonthNames[monthOf(from)]) + " " + std::to_string(yearOf(from)) : rangeLabel(from, to);
    const double top = beginPage(title, "Monthly schedule · " + rangeLabel(from, to));
    const int rows = weekCount(s_);
    const double left = kMargin, width = pageWidth() - 2 * kMargin;
    const double colW = width / 7, headH = 16;
    // The rows share the height left on the page, so more weeks mean lower cells and fewer entries
    // in each.
    const double rowH = (contentBottom() - top - headH) / rows;

    for (int c = 0; c < 7; ++c) {
      // Turns a column into a weekday from 1 to 7. With weeks from Sunday (7), column 0 gives 6 %
      // 7 + 1 = 7 and column 1 gives 7 % 7 + 1 = 1, Monday.
      const int weekday = (s_.firstWeekday - 1 + c) % 7 + 1;
      pdf_.text(kDayNames[static_cast<std::size_t>(weekday)], {left + c * colW, top + 2, colW, headH},
                {.size = 8.5, .bold = true, .colour = kMuted, .align = TextStyle::Align::Centre});
    }
    const double gridTop = top + headH;
    constexpr double kLine = 9.6;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < 7; ++c) {
        const Days day = firstWeek + days{7 * r + c};
        const Box cell{left + c * colW, gridTop + r * rowH, colW, rowH};
        const ExportEntry* holiday = holidayOn(day);
        // Fills come first: Cairo paints in call order, so a later fill would cover the texts.
        if (!inRange(day)) pdf_.fillRect(cell, kOutside);
        else if (holiday) pdf_.fillRect(cell, kHoliday);
        // The month's name appears in the first cell and on each 1st, so a grid that spans two or
        // three months can still be read.
        const std::string number = dayOf(day) == 1 || (r == 0 && c == 0)
                                       ? std::to_string(dayOf(day)) + " " + shortMonth(day)
                                       : std::to_string(dayOf(day));
        pdf_.text(number, {cell.x + 4, cell.y + 3, 40, 12},
                  {.size = 9, .bold = true, .colour = inRange(day) ? kInk : kRule});
        // The first 40 points of the cell belong to the day's number; the holiday's title gets the
        // rest of that line.
        if (holiday)
          pdf_.text(holiday->title, {cell.x + 40, cell.y + 4, cell.width - 44, 11},
                    {.size = 7, .italic = true, .colour = kHolidayInk, .align = TextStyle::Align::End,
                     .fit = TextStyle::Fit::Ellipsis});

        // Holidays are already named at the head of the cell, so they take no line here and do not
        // count towards "+N more".
        std::vector<const ExportEntry*> shown;
        for (const ExportEntry* e : on(day))
          if (e->kind != ExportEntry::Kind::Holiday) shown.push_back(e);
        // With six weeks a cell is about 76.2 points high: (76.2 - 17) / 9.6 gives 6 lines. Six
        // entries fill them; with eight, one line is given up for the note, so 5 entries are
        // drawn, followed by "+3 more".
        const int fits = std::max(0, static_cast<int>((cell.height - 17) / kLine));
        const int drawn = static_cast<int>(shown.size()) <= fits ? static_cast<int>(shown.size()) : fits - 1;
        double y = cell.y + 16;
        for (int i = 0; i < drawn; ++i, y += kLine) {
          const ExportEntry& e = *shown[static_cast<std::size_t>(i)];
          pdf_.fillRect({cell.x + 4, y + 2.6, 3.6, 3.6}, colourOf(e));
          // The hour stands only on the day the entry starts. On later days of a longer entry, and
          // for a task without an hour, the line begins with the title or its label.
          std::string line = e.hasTime && e.start.date == day ? hhmm(e.start.millisOfDay) + " " : "";
          if (e.kind == ExportEntry::Kind::Task) line += e.completed ? "✓ " : "Due: ";
          if (e.kind == ExportEntry::Kind::Exam) line += "Exam: ";
          pdf_.text(line + e.title, {cell.x + 10, y, cell.width - 13, kLine},
                    {.size = 7, .colour = e.completed ? kMuted : kInk, .fit = TextStyle::Fit::Ellipsis});
        }
        if (drawn < static_cast<int>(shown.size()))
          pdf_.text("+" + std::to_string(shown.size() - static_cast<std::size_t>(drawn)) + " more",
                    {cell.x + 10, y, cell.width - 13, kLine}, {.size = 7, .bold = true, .colour = kAccent});
      }
    }
    // Drawn after all the cells, since the fills of neighbouring cells would cover half of each
    // line.
    for (int r = 0; r <= rows; ++r) pdf_.line(left, gridTop + r * rowH, left + width, gridTop + r * rowH, kRule, 0.6);
    for (int c = 0; c <= 7; ++c) pdf_.line(left + c * colW, gridTop, left + c * colW, gridTop + rows * rowH, kRule, 0.6);
  }

  // One entry's block in one day's column. lane counts from 0 and is less than lanes, the number
  // of lanes its whole cluster shares; placeInLanes() sets both.
  struct Placed {
    const ExportEntry* entry;
    std::int64_t from, to;  // ms of the day
    int lane = 0, lanes = 1;
  };

  // Side by side where entries overlap: each cluster of overlapping entries shares the column.
  static std::vector<Placed> placeInLanes(std::vector<Placed> blocks) {
    // Earlier starts come first and, among equal starts, the longer entry, which so takes the lane
    // further left. The single pass below depends on the starts being in order.
    std::sort(blocks.begin(), blocks.end(), [](const Placed& a, const Placed& b) {
      return std::pair{a.from, -a.to} < std::pair{b.from, -b.to};
    });
    std::size_t clusterStart = 0;
    // Starts are 0 or more, so the first block opens a cluster at once, and close(0) then has
    // nothing to set.
    std::int64_t clusterEnd = -1;
    std::vector<std::int64_t> laneEnds;
    // The number of lanes is known only when a cluster is complete, so it is written back to all
    // of its blocks at that point.
    auto close = [&](std::size_t end) {
      for (std::size_t i = clusterStart; i < end; ++i) blocks[i].lanes = static_cast<int>(laneEnds.size());
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      // Short entries still take room on the page, so they count with their drawn length.
      const std::int64_t drawnEnd = std::max(blocks[i].to, blocks[i].from + 20 * 60'000);
      // An entry that starts exactly when the cluster ends does not overlap it and begins a new
      // one, with the full column width to share out again.
      if (blocks[i].from >= clusterEnd) {
        close(i);
        clusterStart = i;
        laneEnds.clear();
      }
      // Takes the leftmost lane that is free by now. With 09:00–10:30, 09:30–10:00 and
      // 10:00–11:00, the first two get lanes 0 and 1. The third finds lane 0 busy until 10:30 but
      // lane 1 free at 10:00, so all three are drawn in two lanes.
      std::size_t lane = 0;
      while (lane < laneEnds.size() && laneEnds[lane] > blocks[i].from) ++lane;
      if (lane == laneEnds.size()) laneEnds.push_back(drawnEnd);
      else laneEnds[lane] = drawnEnd;
      blocks[i].lane = static_cast<int>(lane);
      clusterEnd = std::max(clusterEnd, drawnEnd);
    }
    // The last cluster has no successor to close it.
    close(blocks.size());
    return blocks;
  }

  // One week as a timetable: days across, hours down, then the tasks due under each day.
  void weekPage(Days weekStart, int index) {
    const Days weekEnd = weekStart + days{6};
    const std::string subtitle =
        s_.layout == ExportLayout::Weekly
            ? "Weekly schedule"
            : "Monthly schedule · week " + std::to_string(index + 1) + " of " + std::to_string(weekCount(s_));
    // The heading names the full week, including days outside the period; the footer from
    // beginPage() gives the period itself.
    const double top = beginPage(rangeLabel(weekStart, weekEnd), subtitle);
    const double gutter = 34, left = kMargin + gutter, width = pageWidth() - 2 * kMargin - gutter;
    const double colW = width / 7, headH = 26;

    // Hours shown: 08:00-18:00, widened to every entry of the week.
    std::int64_t firstHour = 8, lastHour = 18;
    bool anyHoliday = false;
    // Both arrays are indexed by column, 0 being the first day of the week as the schedule starts
    // it. They are filled before anything is placed, because the hours shown and the height of the
    // task band depend on the whole week.
    std::array<std::vector<Placed>, 7> blocks;
    std::array<std::vector<const ExportEntry*>, 7> tasks;
    for (int c = 0; c < 7; ++c) {
      const Days day = weekStart + days{c};
      std::vector<Placed> placed;
      for (const ExportEntry* e : on(day)) {
        if (e->kind == ExportEntry::Kind::Holiday) anyHoliday = true;
        if (e->kind == ExportEntry::Kind::Task) tasks[static_cast<std::size_t>(c)].push_back(e);
        if (!isTimed(*e)) continue;
        // An entry that crosses midnight becomes one block per day, each with its own part of the
        // time.
        auto [from, to] = spanOn(*e, day);
        placed.push_back({e, from, to});
        // The start is rounded down to the hour: 07:45 opens the grid at 07:00.
        firstHour = std::min(firstHour, from / kHourMs);
        // The end is rounded up, so 18:30 closes the grid at 19:00. Short entries count as 20
        // minutes, as in placeInLanes(), and the cap of 24 holds one at 23:50, which would
        // otherwise ask for hour 25.
        lastHour = std::max(lastHour, std::min<std::int64_t>(24, (std::max(to, from + 20 * 60'000) + kHourMs - 1) / kHourMs));
      }
      blocks[static_cast<std::size_t>(c)] = placeInLanes(std::move(placed));
    }

    // Tasks take the height their longest day needs, up to a third of the page.
    const TextStyle taskStyle{.size = 7.5, .colour = kInk};
    // Leaves 10 points on the left for the coloured square and 4 on the right. Measuring and
    // drawing must use the same width and style, or the lines would wrap differently from what was
    // measured.
    const double taskWidth = colW - 14;
    double tasksH = 0;
    for (int c = 0; c < 7; ++c) {
      double h = 0;
      for (const ExportEntry* e : tasks[static_cast<std::size_t>(c)]) h += pdf_.measure(taskLine(*e), taskWidth, taskStyle) + 2;
      tasksH = std::max(tasksH, h);
    }
    const double tasksCap = (contentBottom() - top) / 3;
    // The extra 18 points are room around the list. A week without tasks keeps a height of 0 and
    // has no band at all, so its hours get the space.
    if (tasksH > 0) tasksH = std::min(tasksH + 18, tasksCap);

    const double allDayH = anyHoliday ? 16 : 0;
    const double gridTop = top + headH + allDayH;
    const double gridBottom = contentBottom() - tasksH;
    // The hours share what the header, the holiday strip and the tasks leave. The divisor is at
    // least 10, as the range starts from 08:00 to 18:00 and only widens. Without tasks or holidays
    // an hour is 447.28 / 10, about 44.7 points.
    const double hourH = (gridBottom - gridTop) / static_cast<double>(lastHour - firstHour);
    // Maps a time of day to its height on the page: 09:30 in a grid from 08:00 lies 1.5 hours
    // below gridTop, about 67 points. The time must lie within the hours shown, which the loop
    // above has widened for each block.
    auto yOf = [&](std::int64_t ms) {
      return gridTop + (static_cast<double>(ms) / kHourMs - static_cast<double>(firstHour)) * hourH;
    };

    // Backgrounds: days outside the period greyed, holidays shaded from head to foot.
    for (int c = 0; c < 7; ++c) {
      const Days day = weekStart + days{c};
      // The column runs from the header to the foot of the page, so the shading also covers the
      // holiday strip and the task band.
      const Box column{left + c * colW, top, colW, contentBottom() - top};
      if (!inRange(day)) pdf_.fillRect(column, kOutside);
      else if (holidayOn(day)) pdf_.fillRect(column, kHoliday);
    }
    // The loop includes lastHour to draw the closing line, but that line gets no label, since the
    // label would hang below the grid.
    for (std::int64_t h = firstHour; h <= lastHour; ++h) {
      const double y = yOf(h * kHourMs);
      pdf_.line(left, y, left + width, y, h == firstHour || h == lastHour ? kRule : kFaint, 0.5);
      if (h < lastHour)
        pdf_.text(hhmm(h * kHourMs), {kMargin, y - 1, gutter - 5, 10},
                  {.size = 7, .colour = kMuted, .align = TextStyle::Align::End});
    }
    if (anyHoliday)
      pdf_.text("Holiday", {kMargin, top + headH + 3, gutter - 5, 10},
                {.size = 6.5, .colour = kMuted, .align = TextStyle::Align::End});
    for (int c = 0; c < 7; ++c) {
      const Days day = weekStart + days{c};
      const double x = left + c * colW;
      pdf_.text(kDayNames[static_cast<std::size_t>(weekdayOf(day))], {x, top + 2, colW, 12},
                {.size = 9, .bold = true, .colour = inRange(day) ? kInk : kMuted, .align = TextStyle::Align::Centre});
      pdf_.text(std::to_string(dayOf(day)) + " " + shortMonth(day), {x, top + 13, colW, 11},
                {.size = 8, .colour = kMuted, .align = TextStyle::Align::Centre});
      if (const ExportEntry* holiday = holidayOn(day))
        pdf_.text(holiday->title, {x + 3, top + headH + 2, colW - 6, 12},
                  {.size = 7.5, .italic = true, .colour = kHolidayInk, .align = TextStyle::Align::Centre,
                   .fit = TextStyle::Fit::Ellipsis});
      // Blocks go over the backgrounds and hour lines drawn before; the column rules and the frame
      // come after them.
      for (const Placed& b : blocks[static_cast<std::size_t>(c)]) drawBlock(b, x, colW, yOf);
    }
    pdf_.line(left, top + headH, left + width, top + headH, kRule, 0.6);
    for (int c = 0; c <= 7; ++c) pdf_.line(left + c * colW, top, left + c * colW, contentBottom(), kRule, 0.6);

    if (tasksH > 0) {
      const double tasksTop = gridBottom + 2;
      pdf_.text("Tasks due", {kMargin - 2, tasksTop + 4, gutter + 2, 20}, {.size = 6.5, .bold = true, .colour = kMuted});
      for (int c = 0; c < 7; ++c) {
        const auto& list = tasks[static_cast<std::size_t>(c)];
        const double x = left + c * colW;
        double y = tasksTop + 5;
        for (std::size_t i = 0; i < list.size(); ++i) {
          // The same text, width and style as in the first measuring, so the heights agree with
          // those the band was sized for.
          const double h = pdf_.measure(taskLine(*list[i]), taskWidth, taskStyle);
          const bool last = i + 1 == list.size();
          // A task that is not the last is drawn only if 11 points stay free below it for the "+N
          // more" line. If the second of three does not fit, i is 1 and the note reads "+2 more",
          // counting the task that was left out here.
          if (y + h > contentBottom() - (last ? 0 : 11)) {
            pdf_.text("+" + std::to_string(list.size() - i) + " more", {x + 10, y, taskWidth, 11},
                      {.size = 7.5, .bold = true, .colour = kAccent});
            break;
          }
          pdf_.fillRect({x + 4, y + 3, 3.6, 3.6}, colourOf(*list[i]));
          TextStyle style = taskStyle;
          if (list[i]->completed) style.colour = kMuted;
          pdf_.text(taskLine(*list[i]), {x + 10, y, taskWidth, h + 1}, style);
          y += h + 2;
        }
      }
    }
    pdf_.strokeRect({left, top, width, contentBottom() - top}, kRule, 0.8);
  }

  // Used for measuring as well as for drawing, so both see the same text. Unlike the month's cells
  // it has no "Due: ", as the band is headed "Tasks due".
  static std::string taskLine(const ExportEntry& e) {
    std::string line = e.completed ? "✓ " : "";
    if (e.hasTime) line += hhmm(e.start.millisOfDay) + " ";
    return line + e.title;
  }

  // A template because yOf is a lambda of weekPage(), whose type has no name. It must be the
  // mapping of the grid the block is drawn in.
  template <class YOf>
  void drawBlock(const Placed& b, double columnX, double colW, const YOf& yOf) {
    const ExportEntry& e = *b.entry;
    // Two points stay free on each side of the column and the lanes split the rest: a column of
    // 105 points with two lanes gives 50.5 for each.
    const double laneW = (colW - 4) / b.lanes;
    const double x = columnX + 2 + b.lane * laneW;
    const double y = yOf(b.from) + 0.6;
    // Gives a very short entry at least 11 points, less the 1.2 that separate it from the block
    // below.
    const double h = std::max(yOf(b.to) - yOf(b.from), 11.0) - 1.2;
    const Box box{x, y, laneW - 1.2, h};
    const Rgb colour = colourOf(e);
    pdf_.fillRect(box, colour.towardsWhite(0.78));
    pdf_.fillRect({x, y, 2.6, h}, colour);
    if (e.kind == ExportEntry::Kind::Exam) pdf_.strokeRect(box, colour, 0.9);

    std::string details = timesOf(e);
    if (e.kind == ExportEntry::Kind::Exam) details += " · Exam";
    if (e.kind == ExportEntry::Kind::Activity) details += " · Activity";
    // Title, times and room are escaped one by one, since an ampersand or angle bracket in a title
    // would otherwise be read as markup. The span stays open until the optional room has been
    // added, so that line is small too.
    std::string markup = "<b>" + escapeMarkup(e.title) + "</b>\n<span size=\"smaller\">" + escapeMarkup(details);
    if (!e.room.empty()) markup += "\n" + escapeMarkup(e.room);
    markup += "</span>";
    // The text keeps clear of the coloured bar on the left and is clipped to the block; in a low
    // block the room or the times may be cut off.
    pdf_.markup(markup, {x + 4.5, y + 1.5, box.width - 5.5, h - 2}, {.size = 7.5, .colour = kInk});
  }

  const ScheduleExport& s_;
  PdfDocument pdf_;
  std::vector<const ExportEntry*> entries_;
  int page_ = 0, pages_ = 0;
};

}  // namespace

// Uses the same test as the Renderer does for its entries, so both agree on when there is just the
// one page for an empty period. For March 2025 with weeks from Monday, six weeks make 6 pages, or
// 7 with the month grid.
int pageCount(const ScheduleExport& schedule) {
  const bool any = std::ranges::any_of(schedule.entries, [&](const ExportEntry& e) { return showsInPeriod(e, schedule); });
  if (!any) return 1;
  return weekCount(schedule) + (schedule.layout == ExportLayout::Monthly ? 1 : 0);
}

// The temporary Renderer lives to the end of this statement and holds the drawing lock meanwhile,
// so exports from several threads are drawn one after another. The caller must not have a
// PdfDocument of its own open on this thread.
std::string renderSchedulePdf(const ScheduleExport& schedule) { return Renderer(schedule).render(); }

}  // namespace plannora
