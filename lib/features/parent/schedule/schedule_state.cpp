/*
 * Derives what the views draw from the plain data a ScheduleState holds. The eventData overloads
 * turn day answers, range answers and iCal entries into one form, ScheduleEventData; the first two
 * share fillShared, which lays the parent's overrides over the fetched values. The list methods
 * filter by isSelected before they convert, so an entry of an unselected student costs no
 * conversion. Student colours come from slotFor throughout, which keeps a student's tint the same
 * in entries, avatars and the week view. No method changes the state in place: copyWith and
 * toggledSelection return new values.
 */
#include "lib/features/parent/schedule/schedule_state.h"

#include <algorithm>
#include <functional>

#include "lib/ui_common/student_color_changed_notifier.h"
#include "lib/features/parent/schedule/calendar_rules.h"
#include "platform/core/date_time.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

namespace {

// An absent value and a blank one both come out empty, so callers need to test for empty alone.
std::string trimOpt(const std::optional<std::string>& s) { return s ? trimmedText(*s) : std::string(); }

}  // namespace

std::string studentInitialOf(const std::string& name) {
  const std::string t = trimmedText(name);
  if (t.empty()) return "?";
  const auto lead = static_cast<unsigned char>(t[0]);
  // The lead byte of a UTF-8 character tells its length, so a letter is not cut in the middle: É
  // starts with 0xC3, which is below 0xE0, and keeps its 2 bytes.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  std::string first = t.substr(0, length);
  // toupper works on one byte, so it is applied to ASCII letters alone; a longer character is
  // returned as it stands.
  if (length == 1) first[0] = static_cast<char>(std::toupper(lead));
  return first;
}

namespace {

std::string capitalised(std::string s) {
  // The cast matters: toupper is undefined for a negative char, which a byte of a non-ASCII letter
  // can be.
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// Skips empty parts, so no separator is left hanging: "Room 4" and an empty teacher give "Room 4",
// not "Room 4 · ".
std::string joinNonEmpty(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += separator;
    out += p;
  }
  return out;
}

// The fields a day answer and a range answer share.
template <class Api>
void fillShared(ScheduleEventData& out, const Api& event, const ScheduleState& state) {
  out.kind = eventTypeOf(event.entityType);
  out.subjectName = event.subject ? capitalised(event.subject->name) : std::string();
  // A class from the timetable often has no name of its own: it is its subject's lesson.
  out.title = event.displayTitle();
  if (out.title.empty()) out.title = out.subjectName;
  out.durationMinutes = event.durationMinutes.value_or(0);
  out.location = event.location.value_or("");
  out.completed = event.completed;
  for (const auto& s : event.subtasks) out.subtasks.push_back({s.id, s.title, s.completed});
  const auto& meta = event.metaData;
  std::string room = trimOpt(meta.room);
  // The room in the metadata wins, and the entry's location stands in when there is none.
  if (room.empty()) room = trimmedText(out.location);
  out.roomTeacher = joinNonEmpty({room, trimOpt(meta.teacher)}, " · ");
  const std::string topic = trimOpt(meta.description);
  // The prefix is added only to a real topic, so views can still test the field for empty.
  out.todayTopic = topic.empty() ? std::string() : "Today: " + topic;
  out.details = trimOpt(meta.details);
  out.activityType = trimOpt(meta.eventType);
  out.examScore = trimOpt(meta.score);
  out.examScoreType = trimOpt(meta.scoreType);
  out.id = event.id;
  // Being in the map decides, not the value: an override of false hides a fetched true, and for
  // the note below an override of empty text hides a fetched note.
  auto flag = state.followUpOverrides.find(event.id);
  out.followUp = flag != state.followUpOverrides.end() ? flag->second : event.followUp;
  auto note = state.noteOverrides.find(event.id);
  out.note = note != state.noteOverrides.end() ? note->second : event.note;
  out.parentName = event.parentName;
  out.parentEmail = event.parentEmail;
}

// Empty both for an empty id and for one that matches no linked student; the caller picks the
// fallback.
std::string scheduleName(const std::vector<StudentsItem>& children, const std::string& id) {
  if (id.empty()) return {};
  for (const auto& c : children)
    if (c.id == id) return c.name;
  return {};
}

// The name is stored before the initial is read from it, because the parameter has been moved from
// by then. Without a name the initial is "?", and an id that matches nobody still gets a tint from
// slotFor.
void setStudent(ScheduleEventData& out, const ScheduleState& state, const std::string& id, std::string name) {
  out.studentId = id;
  out.studentName = std::move(name);
  out.studentInitial = studentInitialOf(out.studentName);
  out.avatarBackground = state.slotFor(id).tint;
}

}  // namespace

// Matching ignores case, and whatever is not listed, an empty type included, becomes an activity,
// so a new type from the server still shows.
EventType eventTypeOf(std::string_view entityType) {
  std::string kind(entityType);
  std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::toupper(c); });
  if (kind == "EXAM") return EventType::exam;
  if (kind == "TASK") return EventType::task;
  if (kind == "XTRA" || kind == "EXTRA") return EventType::xtra;
  if (kind == "CLASS") return EventType::classSession;
  if (kind == "HOLIDAY") return EventType::holiday;
  return EventType::activity;
}

std::string scheduleTimeLabel(const std::string& isoText) {
  auto t = DateTime::tryParse(isoText);
  if (!t) return {};
  const DateTime local = t->toLocal();
  const int hour = local.hour(), minute = local.minute();
  // Hours 0 and 12 both read as 12: 00:05 gives "12:05 AM", 12:30 gives "12:30 PM" and 17:07 gives
  // "5:07 PM".
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(shown) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) + (hour < 12 ? " AM" : " PM");
}

// A field absent from the changes keeps its value, while one present but empty clears it. The
// colour notifier is not among the changes and is carried over by the copy. A new field needs a
// line here and a term in operator==, or changes to it are lost or go unnoticed.
ScheduleState ScheduleState::copyWith(const Changes& c) const {
  ScheduleState s = *this;
  if (c.isLoading) s.isLoading = *c.isLoading;
  if (c.isFetchingSchedule) s.isFetchingSchedule = *c.isFetchingSchedule;
  if (c.hasLoadError) s.hasLoadError = *c.hasLoadError;
  if (c.children) s.children = *c.children;
  if (c.selectedChildIds) s.selectedChildIds = *c.selectedChildIds;
  if (c.viewMode) s.viewMode = *c.viewMode;
  if (c.scheduleData) s.scheduleData = *c.scheduleData;
  if (c.selectedDate) s.selectedDate = *c.selectedDate;
  if (c.calendarEvents) s.calendarEvents = *c.calendarEvents;
  if (c.icalEvents) s.icalEvents = *c.icalEvents;
  if (c.followUpOverrides) s.followUpOverrides = *c.followUpOverrides;
  if (c.noteOverrides) s.noteOverrides = *c.noteOverrides;
  if (c.colorRevision) s.colorRevision = *c.colorRevision;
  return s;
}

bool ScheduleState::operator==(const ScheduleState& o) const {
  // Given both ends of both ranges, std::equal also returns false for lists of different length.
  const auto sameChildren = std::equal(children.begin(), children.end(), o.children.begin(), o.children.end(),
                                       [](const StudentsItem& a, const StudentsItem& b) {
                                         return a.id == b.id && a.name == b.name && a.secondary == b.secondary;
                                       });
  // The notifier pointer is not compared; colorRevision stands for a colour change.
  return isLoading == o.isLoading && isFetchingSchedule == o.isFetchingSchedule && hasLoadError == o.hasLoadError &&
         sameChildren && selectedChildIds == o.selectedChildIds && viewMode == o.viewMode &&
         scheduleData == o.scheduleData && selectedDate == o.selectedDate && calendarEvents == o.calendarEvents &&
         icalEvents == o.icalEvents && followUpOverrides == o.followUpOverrides && noteOverrides == o.noteOverrides &&
         colorRevision == o.colorRevision;
}

bool ScheduleState::isSelected(const std::string& studentId) const {
  return std::find(selectedChildIds.begin(), selectedChildIds.end(), studentId) != selectedChildIds.end();
}

// None both when nobody is selected and when several are.
std::optional<std::string> ScheduleState::singleSelectedChildId() const {
  if (selectedChildIds.size() == 1) return selectedChildIds.front();
  return std::nullopt;
}

// Worded to end a sentence such as "no events for either student".
std::string ScheduleState::studentsPhrase() const {
  if (children.size() == 1) return "your student";
  if (children.size() == 2) return "either student";
  return "any of your students";
}

bool ScheduleState::isViewingAllStudents() const {
  // all_of is true for an empty list, so without the first test a parent with no students would
  // count as viewing all of them.
  return !children.empty() &&
         std::all_of(children.begin(), children.end(), [&](const StudentsItem& c) { return isSelected(c.id); });
}

std::string ScheduleState::selectedStudentsLabel() const {
  std::vector<std::string> names;
  for (const auto& c : children)
    if (isSelected(c.id)) names.push_back(c.name);
  if (names.empty()) return {};
  // Comparing the counts works because names holds at most one name for each linked student. A
  // single linked student who is selected therefore reads "All students".
  if (names.size() == children.size()) return "All students";
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " & ") + n;
  return out;
}

const StudentColor& ScheduleState::slotFor(const std::string& studentId) const {
  if (colors) {
    std::vector<std::string> ids;
    for (const auto& c : children) ids.push_back(c.id);
    return studentColor(colors->resolveIndexFor(studentId, ids));
  }
  // Without a notifier the position decides: the third student gets slot 2. An id that is not
  // found shares slot 0 with the first student.
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i].id == studentId) return studentColor(static_cast<int>(i));
  return studentColor(0);
}

// Keeps the order of the linked students, so toggling one does not reorder the others.
std::vector<WeekStudent> ScheduleState::visibleStudentsForWeek() const {
  std::vector<WeekStudent> out;
  for (const auto& c : children) {
    if (!isSelected(c.id)) continue;
    const auto& slot = slotFor(c.id);
    out.push_back({c.id, c.name, slot.swatch, slot.tint});
  }
  return out;
}

// Unlike the week's list, this one ignores the selection.
std::vector<ScheduleStudentAvatar> ScheduleState::allStudentAvatars() const {
  std::vector<ScheduleStudentAvatar> out;
  for (const auto& c : children) {
    const auto& slot = slotFor(c.id);
    out.push_back({c.name, c.id, slot.tint, slot.ink});
  }
  return out;
}

ScheduleEventData ScheduleState::eventData(const ScheduleApiEvent& event) const {
  ScheduleEventData out;
  fillShared(out, event, *this);
  out.timeLabel = scheduleTimeLabel(event.time);
  // The linked student's name wins over the name in the answer, which serves only when the id
  // matches nobody or the student has no name.
  std::string name = scheduleName(children, event.childId);
  setStudent(out, *this, event.childId, name.empty() ? event.childName : name);
  // An overnight or multi-day entry keeps its own dates.
  out.start = event.startTime;
  out.end = event.endTime;
  return out;
}

ScheduleEventData ScheduleState::eventData(const CalendarApiEvent& event) const {
  ScheduleEventData out;
  fillShared(out, event, *this);
  setStudent(out, *this, event.userId, scheduleName(children, event.userId));
  // Converting to local time puts an entry on the day the parent sees: at UTC+2,
  // 2024-03-05T23:00:00Z becomes 01:00 on 6 March. Text that does not parse is passed on as it
  // came.
  const auto local = [](const std::string& text) {
    auto t = DateTime::tryParse(text);
    return t ? t->toLocal().toIso8601String() : text;
  };
  out.start = local(event.startTime);
  out.end = local(event.endTime);
  // Read from the converted start, so it must follow the assignment to out.start.
  out.timeLabel = scheduleTimeLabel(out.start);
  return out;
}

ScheduleEventData ScheduleState::eventData(const ICalData& event) const {
  ScheduleEventData out;
  out.timeLabel = scheduleTimeLabel(event.startTime);
  out.title = event.title;
  setStudent(out, *this, event.userId, scheduleName(children, event.userId));
  out.kind = EventType::activity;
  out.start = event.startTime;
  out.end = event.endTime;
  out.location = event.location;
  // The id is made from the title and the start, so it changes when either does. std::hash
  // promises equal results only within one run of the program, so the id must not be stored.
  out.id = std::to_string(std::hash<std::string>{}("ical_" + event.title + "_" + event.startTime));
  return out;
}

std::vector<ScheduleEventData> ScheduleState::restOfDayEvents() const {
  std::vector<ScheduleEventData> out;
  // The unfiltered size is an upper bound, so the list does not move its entries while it fills.
  out.reserve(scheduleData.restOfDay.size());
  for (const auto& e : scheduleData.restOfDay)
    if (isSelected(e.childId)) out.push_back(eventData(e));
  return out;
}

std::vector<ScheduleEventData> ScheduleState::ongoingEventsData() const {
  std::vector<ScheduleEventData> out;
  out.reserve(scheduleData.ongoing.size());
  for (const auto& e : scheduleData.ongoing)
    if (isSelected(e.childId)) out.push_back(eventData(e));
  return out;
}

std::vector<ScheduleEventData> ScheduleState::calendarEventsData() const {
  // Room for every entry up front: an entry is large, and moving the list as it grows was a
  // quarter of a week view's frame.
  std::vector<ScheduleEventData> out;
  out.reserve(calendarEvents.size() + icalEvents.size());
  for (const auto& e : calendarEvents)
    if (isSelected(e.userId)) out.push_back(eventData(e));
  // iCal entries follow all the calendar entries; the joined list is not sorted by time.
  for (const auto& e : icalEvents)
    if (isSelected(e.userId)) out.push_back(eventData(e));
  return out;
}

bool ScheduleState::hasEvents() const {
  // Until the data is in, the answer is yes, so that a day is not called empty too early.
  if (isLoading) return true;
  // One helper serves lists of different item types; idOf tells where an item keeps its student's
  // id.
  const auto selected = [&](const auto& list, auto idOf) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return isSelected(idOf(e)); });
  };
  const auto eventChild = [](const ScheduleApiEvent& e) { return e.childId; };
  // The cheap id checks come first: calendarEventsData converts every selected entry just to be
  // tested for empty, and is reached only when the other lists have nothing.
  return selected(scheduleData.ongoing, eventChild) || selected(scheduleData.restOfDay, eventChild) ||
         selected(scheduleData.schoolDay, [](const SchoolDayItem& s) { return s.childId; }) ||
         !calendarEventsData().empty();
}

std::optional<std::vector<std::string>> ScheduleState::toggledSelection(const std::string& studentId) const {
  // Works on a copy, so a refused toggle leaves no trace. With s1 and s2 selected, toggling s1
  // gives s2 alone, and toggling s3 gives all three, the new id last; a fourth is then refused.
  std::vector<std::string> next = selectedChildIds;
  auto it = std::find(next.begin(), next.end(), studentId);
  if (it != next.end()) {
    if (next.size() <= 1) return std::nullopt;
    next.erase(it);
  } else {
    if (next.size() >= kMaxSelectedStudents) return std::nullopt;
    next.push_back(studentId);
  }
  return next;
}

}  // namespace plannora
