/*
 * Turns the done flags of an exam's revision tasks and a task's subtasks into a fraction and a "%
 * done" text, and builds the sample records. Both kinds of list go through one template, so they
 * count and round alike. The values are worked out from the list on every call and stored nowhere,
 * so they can't fall out of step with it.
 */
#include "lib/features/parent/details/entry_detail_records.h"

#include <algorithm>
#include <cmath>

namespace plannora {

namespace {

// Works for any item type with a bool done. The empty list returns early, as 0 / 0 would give NaN
// and lround has no defined result for that.
template <class Item>
double doneFraction(const std::vector<Item>& items) {
  if (items.empty()) return 0;
  const auto done = std::count_if(items.begin(), items.end(), [](const Item& i) { return i.done; });
  // Without the casts this would be integer division, and 1 of 2 would give 0 instead of 0.5.
  return static_cast<double>(done) / static_cast<double>(items.size());
}

DetailStudent sampleStudent() { return {"Sample Student", "SS", ui::Color{0xFFC7D6EE}}; }

}  // namespace

// Two of three done gives 66.67, which rounds to "67% done".
std::string progressLabel(double fraction) { return std::to_string(std::lround(fraction * 100)) + "% done"; }

double ExamDetailsData::revisionProgress() const { return doneFraction(revisionTasks); }
std::string ExamDetailsData::revisionProgressLabel() const { return progressLabel(revisionProgress()); }
double TaskDetailsData::subtasksProgress() const { return doneFraction(subtasks); }
std::string TaskDetailsData::subtasksProgressLabel() const { return progressLabel(subtasksProgress()); }

// The sample records stand in when a route is opened without a record of its own.
ClassDetailsData ClassDetailsData::sample() {
  return {.student = sampleStudent(), .title = "Maths", .subtitle = "Algebra", .timeRange = "9:00 AM – 10:00 AM",
          .roomTeacher = "Room 4 · Ms Green"};
}
ExamDetailsData ExamDetailsData::sample() {
  return {.student = sampleStudent(), .title = "Chemistry", .subtitle = "End of term", .dateLine = "Mon, 10 Mar · 9:00 AM",
          .durationLine = "1h", .revisionTasks = {{"Read chapter 3", true}, {"Practice paper", false}}};
}
// The subtasks stay empty here, so the sample page shows the banner text in their place.
TaskDetailsData TaskDetailsData::sample() {
  return {.student = sampleStudent(), .title = "Essay", .subtitle = "English", .dueLine = "Due Mon, 10 Mar · 5:00 PM",
          .emptySubtasksText = "No subtasks added yet. Your student can break this down in their app."};
}
XtraDetailsData XtraDetailsData::sample() {
  return {.student = sampleStudent(), .title = "Football", .dateLine = "Mon, 10 Mar · 4:00 PM – 5:30 PM",
          .activityTypeLine = "Non-Academic", .emptyLogisticsText = "No logistics added yet."};
}

}  // namespace plannora
