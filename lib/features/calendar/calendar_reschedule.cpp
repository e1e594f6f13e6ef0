/*
 * Turns a calendar drop into the parameter object that an update call for that entry kind needs.
 * calendarMoveFor formats both dropped times once through calendarDropText, then switches on the
 * entry's kind and copies the fields that kind's update carries into one alternative of
 * CalendarMove. The small helpers settle the optional parts first: which occurrence type to send
 * and whether a child goes along. Nothing is sent or stored here, so the result depends on the
 * arguments and, because times are written as local fields, on the device's time zone.
 */
#include "lib/features/calendar/calendar_reschedule.h"

#include <fmt/format.h>

namespace plannora {

namespace {

// The entry's own type text wins, and the occurrence model's wire string is the fallback when it
// is empty. An entry with type "WEEKLY_V2" therefore sends "WEEKLY_V2" even though its model only
// says repeating.
std::string occurrenceType(const ScheduleItem& e) {
  if (!e.type.empty()) return e.type;
  return std::string(wireString(e.occurrenceModel.value));
}

// An empty id becomes an absent value rather than an empty string, so the update's query carries
// no child at all instead of a blank one.
std::optional<std::string> child(const std::string& id) {
  return id.empty() ? std::nullopt : std::optional<std::string>(id);
}

std::string textOr(AllScheduleTaskType type) { return std::string(wireString(type)); }

}  // namespace

std::string calendarDropText(const DateTime& value) {
  // Converting first matters because the fields below are read one by one: a UTC 07:05:09 in
  // Berlin in winter must be written as 08:05:09. Milliseconds are cut, not rounded, so
  // 14:00:00.250 gives "14:00:00".
  const DateTime t = value.toLocal();
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year(), t.month(), t.day(), t.hour(), t.minute(),
                     t.second());
}

std::optional<CalendarMove> calendarMoveFor(const ScheduleItem& e, const DateTime& start, const DateTime& end,
                                            const std::string& childId) {
  // Four of the kinds take these texts. The holiday branch ignores them and passes DateTime values
  // instead.
  const std::string from = calendarDropText(start), to = calendarDropText(end);
  const auto& m = e.metaData;
  switch (e.entityType) {
    case ScheduleItemType::subject:
      // The designated initializers here and in the other branches must follow the declaration
      // order of the parameter struct, so a new field goes in at its declared place.
      return UpdateClassParams{.id = e.id,
                               .entityType = "CLASS",
                               .metaData = {.mode = std::string(wireString(m.mode.value)),
                                            .module = m.module,
                                            .onlineUrl = m.onlineUrl,
                                            .teacher = m.teacher,
                                            .teacherEmail = m.teacherEmail,
                                            .room = m.room,
                                            .building = m.building,
                                            .note = m.note},
                               .startTime = from,
                               .endTime = to,
                               .type = occurrenceType(e),
                               .onlyThisEvent = true,
                               .subjectId = e.subjectId,
                               .childId = child(childId)};
    case ScheduleItemType::extras:
      // An extra is sent as not repeating whatever the entry says, since the update addresses this
      // one occurrence. Only academic and nonAcademic yield an event type; other values go out as
      // an empty string.
      return UpdateXtraParams{.onlyThisEvent = true,
                              .id = e.id,
                              .type = occurrenceType(e),
                              .metaData = {.eventType = m.eventType == AllScheduleTaskType::academic ? "academic"
                                                        : m.eventType == AllScheduleTaskType::nonAcademic
                                                            ? "nonAcademic"
                                                            : "",
                                           .name = m.name,
                                           .details = m.details,
                                           .photo = m.photo},
                              .isReoccuring = false,
                              .academic = e.academic,
                              .startTime = from,
                              .endTime = to,
                              .childId = child(childId)};
    case ScheduleItemType::exam:
      // A type of none is sent as an empty string rather than as the wire string of none. The task
      // branch does the same.
      return ExamsUpdateParams{.id = e.id,
                               .entityType = "EXAM",
                               .type = occurrenceType(e),
                               .metaData = {.resit = m.resit,
                                            .type = m.type == AllScheduleTaskType::none ? "" : textOr(m.type),
                                            .mode = std::string(wireString(m.mode.value)),
                                            .module = m.module,
                                            .seat = m.seat,
                                            .room = m.room,
                                            .duration = m.duration,
                                            .onlineUrl = m.onlineUrl,
                                            .platformName = m.platformName,
                                            .scoreType = std::string(wireString(m.scoreType.value)),
                                            .score = m.score,
                                            .note = m.note},
                               .startTime = from,
                               .endTime = to,
                               .subjectId = e.subjectId,
                               .childId = child(childId),
                               .pinned = e.pinned};
    case ScheduleItemType::task:
      // The due date follows the new start, so moving a task to 14:00 makes it due at 14:00. It is
      // marked as having a time even if the entry had none before, because the drop gave it one.
      return UpdateTasksParams{.id = e.id,
                               .subjectId = e.subjectId,
                               .title = m.title,
                               .description = m.description,
                               .taskType = m.type == AllScheduleTaskType::none ? "" : textOr(m.type),
                               .occurrence = e.occurrenceModel.value,
                               .dueDate = from,
                               .startTime = from,
                               .endTime = to,
                               .childId = child(childId),
                               .onlyThisEvent = true,
                               .pinned = e.pinned,
                               .taskHasTime = true};
    case ScheduleItemType::holiday: {
      // Rebuilds the time from its local fields down to the second, which drops milliseconds just
      // as calendarDropText does: 14:00:00.250 becomes 14:00:00.000.
      const auto local = [](const DateTime& t) {
        const DateTime l = t.toLocal();
        return DateTime::local(l.year(), l.month(), l.day(), l.hour(), l.minute(), l.second());
      };
      return UpdateHolidayParams{.id = e.id,
                                 .metaData = {.name = m.name, .photo = m.photo, .details = m.details},
                                 .startTime = local(start),
                                 .endTime = local(end),
                                 .childId = child(childId)};
    }
    // Kinds without an update end here, and callers must check the optional before reading the
    // variant.
    default: return std::nullopt;
  }
}

}  // namespace plannora
