/*
 * Turns counts, weekly ranges and academic years into short display texts, where an empty string
 * means there is nothing to show. The functions keep no state, and the current time is passed in,
 * so tests can fix it.
 */
#include "lib/features/manage_subject/subject_texts.h"

namespace plannora {

namespace {

std::string counted(int n, const char* one, const char* other) {
  return n == 1 ? std::string("1 ") + one : std::to_string(n) + " " + other;
}

// Whether the span's dates both parse and start <= now < end + one day.
bool covers(const AcademicYearModel& span, const DateTime& now) {
  const auto start = span.parsedStartYear();
  const auto end = span.parsedEndYear();
  if (!start || !end) return false;
  return !now.isBefore(*start) && now.isBefore(end->add(std::chrono::hours(24)));
}

}  // namespace

std::string subjectClassesLabel(const std::optional<SubjectUsageModel>& usage) {
  if (!usage) return "";
  // With either bound missing, only a class count of zero gets a text; 3 classes with just a
  // minimum give "".
  if (!usage->minClassesPerWeek || !usage->maxClassesPerWeek) return usage->classes == 0 ? "No classes yet" : "";
  const int min = *usage->minClassesPerWeek, max = *usage->maxClassesPerWeek;
  if (min != max) return std::to_string(min) + "–" + std::to_string(max) + " classes a week";
  return max == 1 ? "1 class a week" : std::to_string(max) + " classes a week";
}

std::string subjectUsageCounts(const SubjectUsageModel& usage) {
  std::vector<std::string> parts;
  if (usage.classes) parts.push_back(counted(usage.classes, "class", "classes"));
  if (usage.tasks) parts.push_back(counted(usage.tasks, "task", "tasks"));
  if (usage.exams) parts.push_back(counted(usage.exams, "exam", "exams"));
  if (parts.empty()) return "";
  if (parts.size() == 1) return parts[0];
  std::string head;
  // Joins all parts but the last with commas: for 1 class, 1 task and 2 exams, head becomes "1
  // class, 1 task".
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) head += (i ? ", " : "") + parts[i];
  return head + " and " + parts.back();
}

std::string subjectCountText(std::size_t count) {
  return count == 1 ? "1 subject" : std::to_string(count) + " subjects";
}

std::string currentTermName(const std::vector<AcademicYearModel>& years, const DateTime& now) {
  for (const AcademicYearModel& year : years) {
    // The first year covering now decides. A covering term without a title is passed over, and the
    // year's text is used.
    if (!covers(year, now)) continue;
    for (const AcademicYearModel& term : year.terms)
      if (covers(term, now) && !term.title.empty()) return term.title;
    return year.displayValue();
  }
  return "";
}

}  // namespace plannora
