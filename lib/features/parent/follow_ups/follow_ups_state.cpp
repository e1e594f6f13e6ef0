/*
 * Holds the backend's answer untouched and derives what the tab draws from it each time it is
 * asked, so nothing derived is cached and nothing can go stale. filteredFollowUps does the main
 * work: it joins the answer with the linked students, the colour slots and the overrides, and both
 * empty-list checks are built on its result. The summary line and the filter counts skip that step
 * and read the answer's own figures, which the overrides do not alter. State changes go through
 * copyWith, and operator== decides whether two states count as different.
 */
#include "lib/features/parent/follow_ups/follow_ups_state.h"

#include <algorithm>
#include <cctype>

#include "lib/design/student_color_palette.h"
#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

namespace {

// Any key not named here falls through to this week, so both "week" and an unknown "later" give
// thisWeek instead of failing.
DueDateUrgency urgencyOf(const std::string& groupKey) {
  if (groupKey == "overdue") return DueDateUrgency::overdue;
  if (groupKey == "tonight") return DueDateUrgency::soonToday;
  if (groupKey == "tomorrow") return DueDateUrgency::tomorrow;
  return DueDateUrgency::thisWeek;
}

// The status is read from the display label: lowercased, "In progress" contains "progress" and
// gives inProgress, while any label without that word gives notStarted. The colour starts as the
// student's and is replaced only when the subject has both a name and a colour.
FollowUpTask taskOf(const FollowUpsApiTask& t, const std::string& groupKey, ui::Color studentColor) {
  FollowUpTask out{.title = t.title,
                   .subjectName = t.subject ? t.subject->name : std::string(),
                   .subjectColor = studentColor,
                   .dueLabel = t.dueLabel,
                   .urgency = urgencyOf(groupKey),
                   .status = asciiLower(t.statusLabel).find("progress") != std::string::npos ? TaskStatus::inProgress
                                                                                          : TaskStatus::notStarted,
                   .entryKind = t.entityType,
                   .start = t.startTime,
                   .end = t.endTime,
                   .roomTeacher = t.roomTeacher,
                   .todayTopic = t.todayTopic,
                   .details = t.details,
                   .eventType = t.eventType,
                   .entryId = t.id,
                   .followUp = t.followUp,
                   .note = t.note,
                   .parentName = t.parentName,
                   .parentEmail = t.parentEmail};
  // The backend sends an empty subject for an entry without one: that takes the student's colour.
  if (t.subject && !t.subject->name.empty() && !t.subject->color.empty())
    out.subjectColor = ui::Color{Utils::hexToColor(t.subject->color).value};
  for (const auto& s : t.subtasks) out.subtasks.push_back({s.title, s.completed});
  return out;
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new filter. The value all leaves the switch and takes the final return.
std::string filterLabel(FilterOption filter) {
  switch (filter) {
    case FilterOption::tonight: return "Tonight";
    case FilterOption::tomorrow: return "Tomorrow";
    case FilterOption::thisWeek: return "This week";
    case FilterOption::overdue: return "Overdue";
    case FilterOption::all: break;
  }
  return "All";
}

// These strings must match the keys of the answer's filters, since filterCounts finds a filter by
// comparing against them. Note that thisWeek is "week" here, unlike its label.
std::string filterValue(FilterOption filter) {
  switch (filter) {
    case FilterOption::tonight: return "tonight";
    case FilterOption::tomorrow: return "tomorrow";
    case FilterOption::thisWeek: return "week";
    case FilterOption::overdue: return "overdue";
    case FilterOption::all: break;
  }
  return "all";
}

std::string taskStatusLabel(TaskStatus status) {
  return status == TaskStatus::inProgress ? "In progress" : "Not started";
}

// An unset member of the changes keeps the current value. The colour notifier is not among the
// changes, so it travels with the initial copy.
FollowUpsState FollowUpsState::copyWith(const Changes& c) const {
  FollowUpsState s = *this;
  if (c.isLoading) s.isLoading = *c.isLoading;
  if (c.hasLoadError) s.hasLoadError = *c.hasLoadError;
  if (c.children) s.children = *c.children;
  if (c.isViewingAllStudents) s.isViewingAllStudents = *c.isViewingAllStudents;
  if (c.selectedStudentView) s.selectedStudentView = *c.selectedStudentView;
  // Two optionals are nested here: an unset outer one keeps the chosen student, while a set outer
  // one holding nullopt goes back to no chosen student.
  if (c.selectedChildId) s.selectedChildId = *c.selectedChildId;
  if (c.activeFilter) s.activeFilter = *c.activeFilter;
  if (c.followUpsData) s.followUpsData = *c.followUpsData;
  if (c.fetchCount) s.fetchCount = *c.fetchCount;
  if (c.followUpOverrides) s.followUpOverrides = *c.followUpOverrides;
  if (c.noteOverrides) s.noteOverrides = *c.noteOverrides;
  if (c.colorRevision) s.colorRevision = *c.colorRevision;
  return s;
}

// The colour notifier is not compared, so a recoloured student makes states differ only through
// colorRevision.
bool FollowUpsState::operator==(const FollowUpsState& o) const {
  // Every fetch counts as a change: the list's tasks compare by their first fields only.
  return isLoading == o.isLoading && hasLoadError == o.hasLoadError &&
         std::ranges::equal(children, o.children, [](const StudentsItem& a, const StudentsItem& b) {
           // Other fields of a linked student are ignored: a change in those alone leaves the
           // states equal.
           return a.id == b.id && a.name == b.name;
         }) &&
         isViewingAllStudents == o.isViewingAllStudents && selectedStudentView == o.selectedStudentView &&
         selectedChildId == o.selectedChildId && activeFilter == o.activeFilter && followUpsData == o.followUpsData &&
         fetchCount == o.fetchCount && followUpOverrides == o.followUpOverrides && noteOverrides == o.noteOverrides &&
         colorRevision == o.colorRevision;
}

// Sections follow the order of the answer, while the fallback colours follow the order of the
// linked students, so the ids are collected first. No task is dropped for its flag, which is why
// an untagged one stays in the list.
std::vector<StudentFollowUpsData> FollowUpsState::filteredFollowUps() const {
  std::vector<std::string> ids;
  for (const auto& c : children) ids.push_back(c.id);
  std::vector<StudentFollowUpsData> out;
  for (const FollowUpsApiChild& child : followUpsData.children) {
    // A student may come with groups that are all empty, so having groups is not enough to earn a
    // section.
    const bool hasTasks = std::ranges::any_of(child.groups, [](const FollowUpsApiGroup& g) { return !g.tasks.empty(); });
    if (!hasTasks) continue;
    // One colour per student on every parent screen: the stored one, else the student's place
    // among the linked students.
    int slot = 0;
    if (colors) {
      slot = colors->resolveIndexFor(child.childId, ids);
    } else if (auto it = std::ranges::find(ids, child.childId); it != ids.end()) {
      // With linked students s1, s2 and s3, s3 gets slot 2 whatever its place in the answer. A
      // student who is not linked stays at slot 0.
      slot = static_cast<int>(it - ids.begin());
    }
    // In the Today tab's softer palette, as the student dropdown above the list draws them.
    const TodayStudentColors& colour = todayStudentColors(slot);
    StudentFollowUpsData student{.studentId = child.childId, .name = child.name, .lightColor = colour.avatar,
                                 .strongColor = colour.dot, .activeCount = child.activeCount};
    // The linked student's name wins over the answer's; the answer's stays when the student is not
    // linked or the linked name is empty.
    for (const auto& c : children)
      if (c.id == child.childId && !c.name.empty()) student.name = c.name;
    // Must come after the name is settled: an answer's "Maya L" linked as "Maya" gets the initials
    // of "Maya".
    student.initials = studentViewInitials(student.name);
    for (const FollowUpsApiGroup& group : child.groups) {
      if (group.tasks.empty()) continue;
      TaskGroup shown{.label = group.label};
      for (const FollowUpsApiTask& t : group.tasks) {
        FollowUpTask task = taskOf(t, group.key, colour.dot);
        // Overrides are looked up by entry id and replace the fetched value even when they hold
        // false or an empty note, so a cleared note shows as cleared. Entries without an override
        // keep what the answer said.
        if (auto flag = followUpOverrides.find(task.entryId); flag != followUpOverrides.end()) task.followUp = flag->second;
        if (auto note = noteOverrides.find(task.entryId); note != noteOverrides.end()) task.note = note->second;
        shown.tasks.push_back(std::move(task));
      }
      student.groups.push_back(std::move(shown));
    }
    out.push_back(std::move(student));
  }
  return out;
}

// Differs from isFilteredEmpty only in the filter, so at most one of the two is true, and neither
// is while loading. Each call builds the whole list.
bool FollowUpsState::isAllCaughtUp() const {
  return !isLoading && activeFilter == FilterOption::all && filteredFollowUps().empty();
}

bool FollowUpsState::isFilteredEmpty() const {
  return !isLoading && activeFilter != FilterOption::all && filteredFollowUps().empty();
}

// Filters the answer does not mention get no entry, so a caller has to allow for a missing key.
std::map<FilterOption, int> FollowUpsState::filterCounts() const {
  std::map<FilterOption, int> out;
  for (const FollowUpsApiFilter& f : followUpsData.filters) {
    FilterOption option = FilterOption::all;
    // A key that matches no filter leaves the option at all, and a later entry overwrites an
    // earlier one: "all" with 3 followed by "someday" with 9 ends as 9 under all.
    for (FilterOption o : kFilterOptions)
      if (o != FilterOption::all && filterValue(o) == f.key) option = o;
    out[option] = f.count;
  }
  return out;
}

// With three linked students all in view, 4 active, none tonight and 2 tomorrow, this gives "4
// active across 3 students · 2 tomorrow". The student count is that of the linked students,
// including those without tasks; zero due counts are left out.
std::string FollowUpsState::summaryText() const {
  if (fetchCount == 0) return {};
  const FollowUpsSummary& s = followUpsData.summary;
  std::string text = std::to_string(s.activeAcrossStudents) + " active";
  // The counts are those of the students on show: one chosen student's are not "across" all.
  if (isViewingAllStudents && studentsCount() > 1) text += " across " + std::to_string(studentsCount()) + " students";
  if (s.dueTonight > 0) text += " · " + std::to_string(s.dueTonight) + " due tonight";
  if (s.dueTomorrow > 0) text += " · " + std::to_string(s.dueTomorrow) + " tomorrow";
  return text;
}

}  // namespace plannora
