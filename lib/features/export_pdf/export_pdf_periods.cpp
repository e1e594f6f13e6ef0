/*
 * Turns a month and a year given as text into a list of selectable weeks, and a chosen period into
 * the text dates of an export query. Both paths find the month by its English name and parse the
 * year with the same helper, so they accept the same spellings. A week from the generated list can
 * be handed back to exportQuery, which uses its two dates as they are and does not compare them
 * with the month. Nothing is shared between calls except constant tables.
 */
#include "lib/features/export_pdf/export_pdf_periods.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

namespace plannora {

namespace {

constexpr std::array<const char*, 12> kShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kDayCodes{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Monday = 1 .. Sunday = 7; an unset day counts as Monday.
int weekdayNumber(DayOfWeekEnum day) {
  // Relies on the enum counting the real days from Monday = 0, so that adding one matches
  // DateTime::weekday().
  return day == DayOfWeekEnum::none ? 1 : static_cast<int>(day) + 1;
}

// Accepts a text only if all of it is one integer. "20x5" parses as 20 and stops at the x, so the
// end check refuses it; an empty or too large number fails through ec.
std::optional<int> number(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string shortDate(const DateTime& day) {
  return fmt::format("{} {}", kShortMonths[static_cast<std::size_t>(day.month() - 1)], day.day());
}

}  // namespace

std::string exportTimeFilterLabel(ExportPDFScreenTimeFilter kind) {
  return kind == ExportPDFScreenTimeFilter::monthly ? "Monthly" : "Weekly";
}

std::vector<ExportYearModel> exportYearChoices(int currentYear) {
  std::vector<ExportYearModel> years;
  for (int year = currentYear - 2; year <= currentYear + 5; ++year) years.push_back({std::to_string(year), year});
  return years;
}

const std::vector<ExportMonthModel>& exportMonthChoices() {
  static const std::vector<ExportMonthModel> months{
      {"January", 1}, {"February", 2}, {"March", 3},     {"April", 4},    {"May", 5},       {"June", 6},
      {"July", 7},    {"August", 8},   {"September", 9}, {"October", 10}, {"November", 11}, {"December", 12}};
  return months;
}

// The match is exact, capital letter included, so "march" finds nothing.
std::optional<ExportMonthModel> exportMonthNamed(const std::string& name) {
  for (const ExportMonthModel& month : exportMonthChoices())
    if (month.label == name) return month;
  return std::nullopt;
}

std::vector<WeekRangeModel> generateWeekRangesForMonth(const DayOfWeekModel& startDay, const std::string& monthName,
                                                       const std::string& yearName) {
  const auto month = exportMonthNamed(monthName);
  const auto year = number(yearName);
  if (!month || !year || *year < 1 || *year > 9999) return {};
  const DateTime first = DateTime::local(*year, month->value, 1);
  const DateTime last = DateTime::local(*year, month->value, DateTime::daysInMonth(*year, month->value));
  // Days to step back from the 1st to the start day; adding 7 keeps the value from going negative.
  // 1 March 2025 is a Saturday (6): from Monday (6 - 1 + 7) % 7 = 5 gives 24 February, from Sunday
  // (6 - 7 + 7) % 7 = 6 gives 23 February.
  const int back = (first.weekday() - weekdayNumber(startDay.value) + 7) % 7;
  std::vector<WeekRangeModel> weeks;
  // The test is on the week's first day, so a week that starts on the last day still counts: 31
  // March is listed, 7 April ends the loop.
  for (DateTime start = first.addDays(-back); start.dateOnly() <= last; start = start.addDays(7)) {
    const DateTime end = start.addDays(6);
    weeks.push_back({shortDate(start) + " - " + shortDate(end), start, end});
  }
  return weeks;
}

std::string exportDateText(const DateTime& day, int hour, int minute, int second) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.000", day.year(), day.month(), day.day(), hour, minute, second);
}

ExportPDFParams exportQuery(ExportPDFScreenTimeFilter kind, const std::optional<WeekRangeModel>& week,
                            const std::string& monthName, const std::string& yearName, const DayOfWeekModel& startDay) {
  ExportPDFParams params;
  // Weekly without a week falls through to the whole month. If the month or year cannot be read
  // either, both dates keep their initial values while type and start day are still filled in.
  if (kind == ExportPDFScreenTimeFilter::weekly && week) {
    params.startDate = exportDateText(week->startDate, 0, 0, 0);
    params.endDate = exportDateText(week->endDate, 23, 59, 59);
  } else if (const auto month = exportMonthNamed(monthName); month && number(yearName)) {
    const int year = *number(yearName);
    params.startDate = exportDateText(DateTime::local(year, month->value, 1), 0, 0, 0);
    params.endDate = exportDateText(DateTime::local(year, month->value, DateTime::daysInMonth(year, month->value)), 23, 59, 59);
  }
  params.type = kind == ExportPDFScreenTimeFilter::monthly ? "MONTHLY" : "WEEKLY";
  params.startDay = kDayCodes[static_cast<std::size_t>(weekdayNumber(startDay.value) - 1)];
  return params;
}

}  // namespace plannora
