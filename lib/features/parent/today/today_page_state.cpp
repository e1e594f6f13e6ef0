/*
 * Turns the state of the Today tab into the texts and colours the page draws, and defines how one
 * state replaces another. Changes go through copyWith, which returns a new value, and operator==
 * tells whether two states differ. The row builders and the subtitle are worked out afresh from
 * the stored dashboard answer on each call, so nothing derived is cached or can go stale. Colours
 * follow one path: a student id and a position go to slotOf, and the slot goes to paletteOf. The
 * overrides are laid over the dashboard's items when the rows are built; the stored answer itself
 * stays unchanged.
 */
#include "lib/features/parent/today/today_page_state.h"

#include <algorithm>
#include <cctype>

#include "lib/design/parent_portal_colors.h"
#include "lib/design/student_color_palette.h"
#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

namespace {

std::string dueTonightText(int n) {
  if (n == 0) return "nothing due tonight";
  return std::to_string(n) + " due tonight";
}

std::string overdueText(int n) { return n == 0 ? "nothing overdue" : std::to_string(n) + " overdue"; }

// The colours a student is drawn in, from the student's colour slot.
struct StudentPaletteRow {
  ui::Color background, ink, soft, dot;
};
// The braces fill the fields by position: avatar becomes background and pill becomes soft.
// Reordering StudentPaletteRow would swap colours without a compile error.
StudentPaletteRow paletteOf(int slot) {
  const TodayStudentColors& colour = todayStudentColors(slot);
  return {colour.avatar, colour.ink, colour.pill, colour.dot};
}

// A stored slot wins; without one the caller's position is the slot. With {"s1": 4}, "s1" at
// position 0 gives 4, and an id missing from the map at position 2 gives 2.
int slotOf(const std::map<std::string, int>& slots, const std::string& id, std::size_t position) {
  auto found = slots.find(id);
  return found != slots.end() ? found->second : static_cast<int>(position);
}

// The four-iterator form of std::equal also compares lengths, so lists of different size are
// unequal and neither is read past its end. Order counts: the same students in another order are
// not equal.
bool sameStudents(const std::vector<StudentsItem>& a, const std::vector<StudentsItem>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StudentsItem& x, const StudentsItem& y) {
    return x.id == y.id && x.name == y.name && x.secondary == y.secondary;
  });
}

}  // namespace

const std::vector<HomeFilters>& homeFilters() {
  // Built once on first use, so the returned reference stays valid for later callers. The order
  // matters: TodayPageState takes front() as its default filter, so "Today" has to stay first.
  static const std::vector<HomeFilters> filters{{HomeFilterType::today, "Today"},
                                                {HomeFilterType::week, "This Week"},
                                                {HomeFilterType::month, "This Month"}};
  return filters;
}

std::string timelineOf(HomeFilterType type) {
  switch (type) {
    case HomeFilterType::week: return "week";
    case HomeFilterType::month: return "month";
    // Breaks to the return after the switch, which also answers for a value outside the
    // enumerators. With no default label, compilers that check switches can point out an added
    // enumerator.
    case HomeFilterType::today: break;
  }
  return "today";
}

// The id "-1" marks that nobody is chosen, while "" belongs to the entry for everyone.
// greetingSubtitle compares against this id, so the two must stay different.
StudentsItem placeholderStudent() { return {"Please Select", "", "-1"}; }
StudentsItem allStudentsItem() { return {"All students", "", ""}; }

UrgencyColors urgencyColors(const std::string& urgency) {
  const ParentPortalColors& c = ParentPortalColors::defaults();
  // Lower-cased first, so "HIGH" and "high" match alike. An empty or unknown urgency falls through
  // to the accent pair.
  const std::string u = asciiLower(urgency);
  if (u == "high") return {c.alert, c.alertSoft};
  if (u == "medium") return {c.reminder, c.reminderSoft};
  return {c.accentStrong, c.accentSoft};
}

std::string greetingFor(int hour) {
  if (hour < 12) return "Good morning";
  if (hour < 17) return "Good afternoon";
  return "Good evening";
}

// An unset optional keeps the old value; a set one replaces it even when it holds something empty,
// so passing an empty map clears the overrides. A new field that may change needs an entry in
// Changes, a line here and a term in operator==.
TodayPageState TodayPageState::copyWith(const Changes& c) const {
  TodayPageState s = *this;
  if (c.selectedStudent) s.selectedStudent = *c.selectedStudent;
  if (c.dashboardData) s.dashboardData = *c.dashboardData;
  if (c.scheduleData) s.scheduleData = *c.scheduleData;
  if (c.children) s.children = *c.children;
  if (c.childrenData) s.childrenData = *c.childrenData;
  if (c.selectedStudentView) s.selectedStudentView = *c.selectedStudentView;
  if (c.isLoading) s.isLoading = *c.isLoading;
  if (c.hasLoadError) s.hasLoadError = *c.hasLoadError;
  if (c.hasScheduleLoaded) s.hasScheduleLoaded = *c.hasScheduleLoaded;
  if (c.isOffline) s.isOffline = *c.isOffline;
  if (c.isViewingAllStudents) s.isViewingAllStudents = *c.isViewingAllStudents;
  if (c.isDashboardRefreshing) s.isDashboardRefreshing = *c.isDashboardRefreshing;
  if (c.followUpOverrides) s.followUpOverrides = *c.followUpOverrides;
  if (c.noteOverrides) s.noteOverrides = *c.noteOverrides;
  if (c.colourSlots) s.colourSlots = *c.colourSlots;
  return s;
}

// The selected student is wrapped in a one-element list so that it goes through the same
// comparison as the children. A field missing from this chain would let two states that differ
// only there count as equal.
bool TodayPageState::operator==(const TodayPageState& o) const {
  // Students are compared by every field here: a renamed student must be drawn again.
  return filter == o.filter && sameStudents({selectedStudent}, {o.selectedStudent}) &&
         dashboardData == o.dashboardData && scheduleData == o.scheduleData && date == o.date &&
         sameStudents(children, o.children) && childrenData == o.childrenData &&
         selectedStudentView == o.selectedStudentView && isLoading == o.isLoading && hasLoadError == o.hasLoadError &&
         hasScheduleLoaded == o.hasScheduleLoaded && isOffline == o.isOffline &&
         isViewingAllStudents == o.isViewingAllStudents && isDashboardRefreshing == o.isDashboardRefreshing &&
         followUpOverrides == o.followUpOverrides && noteOverrides == o.noteOverrides &&
         colourSlots == o.colourSlots;
}

bool TodayPageState::isCaughtUp() const {
  const auto& d = dashboardData.data;
  // std::all_of is true for an empty range, so without the check on d.children an answer with no
  // students would count as caught up. hasScheduleLoaded keeps the state before loading from
  // counting too.
  return hasScheduleLoaded && d.needsYou.empty() && !d.children.empty() &&
         std::all_of(d.children.begin(), d.children.end(), [](const DashboardChild& c) { return c.todayItems.empty(); });
}

std::string TodayPageState::greetingSubtitle() const {
  // The number of items decides first, whoever is selected; a student's name is used only when
  // there are none.
  const std::size_t n = dashboardData.data.needsYou.size();
  if (n == 1) return "1 thing needs your attention.";
  if (n > 1) return std::to_string(n) + " things need your attention.";
  // The placeholder has a name of its own, so it is recognised by id; otherwise the text would
  // read "for Please Select".
  if (isViewingAllStudents || selectedStudent.name.empty() || selectedStudent.id == placeholderStudent().id)
    return "Here's what matters today.";
  return "Here's what matters for " + selectedStudent.name + " today.";
}

std::vector<int> TodayPageState::childrenColourSlots() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < children.size(); ++i) out.push_back(slotOf(colourSlots, children[i].id, i));
  return out;
}

std::vector<OverviewStudentData> TodayPageState::overviewStudents() const {
  std::vector<OverviewStudentData> out;
  const auto& kids = dashboardData.data.children;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const DashboardChild& child = kids[i];
    // The fallback position is the index in the dashboard's list, which need not be the index in
    // `children`.
    const StudentPaletteRow palette = paletteOf(slotOf(colourSlots, child.childId, i));
    out.push_back({.name = child.name,
                   .initials = studentViewInitials(child.name),
                   .subtitle = dueTonightText(child.summary.dueTonight) + " · " + overdueText(child.summary.overdue),
                   .statusLabel = child.status.label,
                   .avatarBackground = palette.background,
                   .avatarText = palette.ink,
                   .pillBackground = palette.soft,
                   .pillDot = palette.dot,
                   .pillText = palette.ink});
  }
  return out;
}

std::vector<NeedsYouItemData> TodayPageState::needsYouItems() const {
  std::vector<NeedsYouItemData> out;
  const auto& items = dashboardData.data.needsYou;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const NeedsYouItem& item = items[i];
    std::string name;
    // The linked student's name is preferred to the one in the item, which serves only when no
    // linked student matches or the match has no name.
    for (const auto& child : children)
      if (child.id == item.childId) name = child.name;
    if (name.empty()) name = item.childName;
    // The student's colour slot; an item of a student not (or no longer) linked takes the
    // colours of its own position.
    std::size_t position = i;
    for (std::size_t k = 0; k < childrenData.size(); ++k)
      if (childrenData[k].childId == item.childId) {
        position = k;
        break;
      }
    const StudentPaletteRow palette = paletteOf(slotOf(colourSlots, item.childId, position));
    const UrgencyColors urgency = urgencyColors(item.urgency);
    NeedsYouItemData d{.entityType = item.entityType,
                       .studentName = name,
                       .subjectName = capitalize(item.subjectName),
                       .completed = item.completed,
                       .start = item.dueAt.value_or(""),
                       .end = item.endTime.value_or(""),
                       .duration = item.duration,
                       .locationLine = item.roomTeacher,
                       .description = item.todayTopic,
                       .details = item.details,
                       .eventType = item.eventType,
                       .score = item.score,
                       .scoreType = item.scoreType,
                       .id = item.id,
                       .followUp = item.followUp,
                       .note = item.note,
                       .parentName = item.parentName,
                       .parentEmail = item.parentEmail,
                       .title = item.title.empty() ? item.subjectName : item.title,
                       .metaLine = name + " · " + item.actionLabel,
                       .initials = studentViewInitials(name),
                       .avatarBackground = palette.background,
                       .avatarText = palette.ink,
                       .dueLabel = item.trailingLabel,
                       .urgencyAccent = urgency.accent,
                       .urgencyTint = urgency.tint,
                       .dueLabelColor = urgency.accent};
    for (const auto& sub : item.subtasks) d.subtasks.push_back({sub.title, sub.completed});
    // Applied after the row is filled so that an override wins over the dashboard's value.
    // Presence in the map decides, so a stored false or empty note replaces the item's value as
    // well.
    if (auto f = followUpOverrides.find(item.id); f != followUpOverrides.end()) d.followUp = f->second;
    if (auto n = noteOverrides.find(item.id); n != noteOverrides.end()) d.note = n->second;
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace plannora
