/*
 * Formats ISO texts and minute counts as display labels and splits exam scores. The time labels
 * build on each other: localOf parses, detailTimeLabel formats one time, detailTimeRange joins
 * two, and the date lines put datePart in front. Text that does not parse becomes an empty string,
 * which the callers test instead of an error.
 */
#include "lib/features/parent/details/entry_detail_labels.h"

#include <cctype>

#include "platform/core/date_format.h"
#include "platform/core/date_time.h"

namespace plannora {

namespace {

std::string trimmedLabel(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

std::optional<DateTime> localOf(const std::string& iso) {
  if (iso.empty()) return std::nullopt;
  auto d = DateTime::tryParse(iso);
  if (!d) return std::nullopt;
  return d->toLocal();
}

std::string datePart(const DateTime& d) { return DateFormat("EEE, d MMM").format(d); }

}  // namespace

std::string detailTimeLabel(const std::string& iso) {
  auto d = localOf(iso);
  if (!d) return "";
  // Hour 0 gives 12, 9 stays 9, 12 gives 12 and 15 gives 3.
  const int h = d->hour() % 12 == 0 ? 12 : d->hour() % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d %s", h, d->minute(), d->hour() < 12 ? "AM" : "PM");
  return text;
}

std::string detailTimeRange(const std::string& start, const std::string& end) {
  const std::string from = detailTimeLabel(start);
  if (from.empty()) return "";
  const std::string to = detailTimeLabel(end);
  // A missing or unreadable end leaves the start alone, without a dash.
  return to.empty() ? from : from + " – " + to;
}

std::string detailDateTimeLabel(const std::string& start) {
  auto d = localOf(start);
  if (!d) return "";
  return datePart(*d) + " · " + detailTimeLabel(start);
}

std::string detailActivityDateTimeLabel(const std::string& start, const std::string& end) {
  auto d = localOf(start);
  if (!d) return "";
  return datePart(*d) + " · " + detailTimeRange(start, end);
}

std::string detailDurationLabel(int minutes) {
  if (minutes <= 0) return "";
  if (minutes < 60) return std::to_string(minutes) + " minutes";
  // 90 minutes give h = 1 and m = 30, so "1 hr 30 min"; 120 give m = 0 and "2 hours".
  const int h = minutes / 60, m = minutes % 60;
  if (m == 0) return std::to_string(h) + (h == 1 ? " hour" : " hours");
  return std::to_string(h) + " hr " + std::to_string(m) + " min";
}

std::string activityTypeLabel(const std::string& eventType) {
  std::string lower = eventType;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "academic") return "Academic";
  if (lower == "nonacademic") return "Non-Academic";
  // Returns the original text, not the lowercased copy used for comparing.
  return eventType;
}

// completed matters only while the score is empty; a score of any form counts as graded.
ExamScoreParts parseExamScore(const std::string& score, const std::string& scoreType, bool completed) {
  if (score.empty()) return {"", "", completed ? ExamStatus::submitted : ExamStatus::upcoming};
  if (scoreType == "number") {
    const auto slash = score.find('/');
    // Exactly one slash is required: "7 / 10" gives "7" and "10", while "1/2/3" is kept whole.
    if (slash != std::string::npos && score.find('/', slash + 1) == std::string::npos)
      return {trimmedLabel(score.substr(0, slash)), trimmedLabel(score.substr(slash + 1)), ExamStatus::graded};
  }
  return {score, "", ExamStatus::graded};
}

}  // namespace plannora
