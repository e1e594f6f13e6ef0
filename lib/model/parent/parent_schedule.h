/*
 * Declares the values that the fromJson readers fill, nested the way the response is. A caller
 * starts at ParentSchedule or UserCalendar and gets the whole tree from one call; nothing needs a
 * second step. The two entry types carry a common set of fields, and both take their title from
 * metaData and entityType. Equality goes member by member except on ScheduleApiEvent, which
 * compares five chosen fields, and that choice carries through to the types that contain it.
 */
#pragma once
// ParentSchedule: the backend's answer for one child's day (week strip, ongoing and later
// entries, school-day summary); UserCalendar: the entries of a calendar range.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/parent/parent_entry_fields.h"

namespace plannora {

// Every field is optional so that an absent key differs from an empty text; displayTitle depends
// on this when it falls back from one field to the next.
struct ScheduleApiEventMeta {
  std::optional<std::string> title, name, module, room, teacher, description, details, eventType, score, scoreType;

  static ScheduleApiEventMeta fromJson(const boost::json::value& json);
  // By entry kind (upper-cased): TASK title else name; EXAM module else title else name;
  // others name else title else module; empty when none is present.
  std::string displayTitle(std::string_view entityType) const;
  bool operator==(const ScheduleApiEventMeta&) const = default;
};

// Has no optional fields: a missing name or colour is an empty string. An entry with no subject at
// all is expressed by the optional around this type.
struct ScheduleApiSubject {
  std::string name;
  std::string color;
  static ScheduleApiSubject fromJson(const boost::json::value& json);
  bool operator==(const ScheduleApiSubject&) const = default;
};

using ScheduleApiSubtask = ParentEntrySubtask;

// An entry of the day view. It is tied to a child by childId and childName, where CalendarApiEvent
// carries a userId.
struct ScheduleApiEvent {
  std::string id;
  std::string entityType;
  std::string startTime;
  std::string endTime;
  std::string time;
  bool isOngoing = false;
  std::string childId;
  std::string childName;
  // Not an optional, unlike subject: an entry without meta data looks the same as one whose meta
  // fields are all unset.
  ScheduleApiEventMeta metaData;
  std::optional<ScheduleApiSubject> subject;
  std::optional<int> durationMinutes;
  std::optional<std::string> location;
  bool completed = false;
  std::vector<ScheduleApiSubtask> subtasks;
  bool followUp = false;
  std::string note;
  std::string parentName;
  std::string parentEmail;

  static ScheduleApiEvent fromJson(const boost::json::value& json);
  std::string displayTitle() const { return metaData.displayTitle(entityType); }
  // Entries that differ only in, say, note, completed or startTime compare equal, so this cannot
  // detect such an edit. An entry that becomes ongoing does compare unequal, and the same entry
  // listed under two children stays two entries.
  bool operator==(const ScheduleApiEvent& o) const {
    return id == o.id && entityType == o.entityType && time == o.time && isOngoing == o.isOngoing &&
           childId == o.childId;
  }
};

// The fields from metaData down must keep the names and types they have in ScheduleApiEvent, since
// one template fills both types by member name.
struct CalendarApiEvent {
  std::string id;
  std::string entityType;
  std::string startTime;
  std::string endTime;
  std::string userId;
  ScheduleApiEventMeta metaData;
  std::optional<ScheduleApiSubject> subject;
  std::optional<int> durationMinutes;
  std::optional<std::string> location;
  bool completed = false;
  std::vector<ScheduleApiSubtask> subtasks;
  bool followUp = false;
  std::string note;
  std::string parentName;
  std::string parentEmail;

  static CalendarApiEvent fromJson(const boost::json::value& json);
  std::string displayTitle() const { return metaData.displayTitle(entityType); }
  // Covers every field, so here a changed note does make two entries unequal, unlike in
  // ScheduleApiEvent.
  bool operator==(const CalendarApiEvent&) const = default;
};

struct ScheduleStripRange {
  std::string startDate;
  std::string endDate;
  static ScheduleStripRange fromJson(const boost::json::value& json);
  bool operator==(const ScheduleStripRange&) const = default;
};

struct WeekStripDay {
  std::string date;
  std::string weekdayLetter;
  std::string dayNumber;
  bool isSelected = false;
  bool hasEvents = false;
  static WeekStripDay fromJson(const boost::json::value& json);
  bool operator==(const WeekStripDay&) const = default;
};

// One child's summary of the school day. The member order matters, because the reader fills this
// type by position.
struct SchoolDayItem {
  std::string childId;
  std::string name;
  int classCount = 0;
  std::optional<std::string> startsAt;
  std::optional<std::string> endsAt;
  std::optional<std::string> statusLabel;
  int classesRemaining = 0;
  static SchoolDayItem fromJson(const boost::json::value& json);
  bool operator==(const SchoolDayItem&) const = default;
};

struct ParentScheduleData {
  std::string date;
  std::string dayLabel;
  int eventCount = 0;
  ScheduleStripRange stripRange;
  std::vector<WeekStripDay> weekStrip;
  std::vector<ScheduleApiEvent> ongoing;
  std::vector<ScheduleApiEvent> restOfDay;
  std::vector<SchoolDayItem> schoolDay;
  static ParentScheduleData fromJson(const boost::json::value& json);
  // The two event lists are compared with ScheduleApiEvent's own equality, so two days that differ
  // only in an entry's note are equal.
  bool operator==(const ParentScheduleData&) const = default;
};

struct ParentSchedule {
  ParentScheduleData data;
  static ParentSchedule fromJson(const boost::json::value& json);
  bool operator==(const ParentSchedule&) const = default;
};

struct UserCalendar {
  std::vector<CalendarApiEvent> events;
  // "data" when it is a list; anything else gives no events.
  static UserCalendar fromJson(const boost::json::value& json);
  bool operator==(const UserCalendar&) const = default;
};

}  // namespace plannora
